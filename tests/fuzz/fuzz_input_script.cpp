// The input-script reader: any text is read whole or refused with the line at fault, and a
// script read only ever puts finite positions into the frames' samples.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "shell/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto script =
        InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!script) {
        FUZZ_CHECK(error.rfind("fuzz:", 0) == 0);
        return 0;
    }
    eng::InputSample sample;
    for (long frame = 0; frame < 64; ++frame) {
        script->apply(frame, sample);
        FUZZ_CHECK(std::isfinite(sample.x) && std::isfinite(sample.y));
        sample.next_frame();
    }
    return 0;
}
