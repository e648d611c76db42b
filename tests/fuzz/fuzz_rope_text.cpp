// The rope registry's text form, carried across a visit to the shop: any text gives a list
// of ids, and a list written reads back the same, in the same order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "play/rope_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto ids = rope_ids_from_text(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(rope_ids_from_text(rope_ids_to_text(ids)) == ids);
    return 0;
}
