// The replay reader: any bytes are read whole or refused with a reason, and a replay read
// writes back to the very bytes it came from (in the current format) and only ever holds input within its
// run.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "shell/replay_file.h"

namespace {

constexpr std::size_t format_at = 4;  // the byte after "VRPL"

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = read_replay(bytes, error);
    if (!replay) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // A file of the first format is written back in the current one, which reads back the same.
    const std::string written = replay_bytes(*replay);
    if (bytes[format_at] == written[format_at]) {
        FUZZ_CHECK(written == bytes);
    } else {
        const auto again = read_replay(written, error);
        FUZZ_CHECK(again && replay_bytes(*again) == written);
    }
    for (const auto& [frame, events] : replay->input) {
        FUZZ_CHECK(frame >= 0 && frame < replay->frames);
        for (const InputEvent& e : events) FUZZ_CHECK(std::isfinite(e.x) && std::isfinite(e.y));
    }
    return 0;
}
