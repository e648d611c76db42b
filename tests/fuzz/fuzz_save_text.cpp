// The save file's two text forms: SAV.sav as an INI file, and the save map inside it. Any
// bytes read as a map that the game can use, and what the game then writes reads back as
// written, nested values and all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ini.h"
#include "fuzz_check.h"
#include "save/save_map.h"

namespace {

void check_map_text(const std::string& text) {
    SaveMap map = save_map_from_text(text);
    FUZZ_CHECK(map.is_object());
    sv_update_system_version(map);
    for (const auto& [key, value] : map.items()) (void)save_int(map, key.c_str());

    const std::string written = save_map_to_text(map);
    FUZZ_CHECK(written.find('\n') == std::string::npos);
    FUZZ_CHECK(save_map_to_text(save_map_from_text(written)) == written);
    const eng::Ini file = eng::parse_ini("[MAIN]\nSAV=" + written + "\n");
    const std::string* stored = file.find("MAIN", "SAV");
    FUZZ_CHECK(stored && *stored == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const eng::Ini file = eng::parse_ini(bytes);
    const std::string* value = file.find("MAIN", "SAV");
    check_map_text(value ? *value : std::string());
    check_map_text(bytes);
    return 0;
}
