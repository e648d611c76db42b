// A small INI reader for settings files: "[section]" lines, "key = value" lines, and comment
// lines that begin with ';' or '#'. Keys before the first section belong to the section "".
//
//   const eng::Ini ini = eng::read_ini_file(dir / "settings.ini");
//   if (const std::string* name = ini.find("credits", "art")) ...
//
// Reading never fails: a missing, unreadable or oversized file reads as empty, and a line
// that is none of the above is skipped.
#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

struct Ini {
    // (section, key) to value, both names and value trimmed of spaces; a key given twice
    // keeps its last value.
    std::map<std::pair<std::string, std::string>, std::string> values;

    const std::string* find(std::string_view section, std::string_view key) const;
};

Ini parse_ini(std::string_view text);
// Only a regular file is read, and only up to max_bytes; anything else reads as empty.
Ini read_ini_file(const std::filesystem::path& file, std::size_t max_bytes = 64 * 1024);

}  // namespace eng
