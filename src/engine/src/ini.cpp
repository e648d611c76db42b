/*
 * Parses INI text into a map from section and key to value, skipping lines it cannot use. Keys
 * before the first header belong to the empty section, and a repeated key keeps its last value.
 */
#include "engine/ini.h"

#include "engine/read_file.h"

namespace eng {

namespace {

// Editors on some systems put one in front of every text file they save.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    // Lines are cut at the newline alone, so the carriage return of a CRLF ending is trimmed here.
    constexpr std::string_view blanks = " \t\r";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

const std::string* Ini::find(std::string_view section, std::string_view key) const {
    const auto it = values.find(std::pair<std::string, std::string>(section, key));
    return it == values.end() ? nullptr : &it->second;
}

Ini parse_ini(std::string_view text) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    Ini ini;
    std::string section;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // A header with no closing bracket leaves the previous section in force.
            if (close != std::string_view::npos) section = trim(line.substr(1, close - 1));
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // The first equals sign splits the line: a=b=c gives key a and value b=c.
        const std::string_view key = trim(line.substr(0, equals));
        if (!key.empty()) ini.values[{section, std::string(key)}] = trim(line.substr(equals + 1));
    }
    return ini;
}

Ini read_ini_file(const std::filesystem::path& file, std::size_t max_bytes) {
    return parse_ini(read_file(file, max_bytes).bytes);
}

}  // namespace eng
