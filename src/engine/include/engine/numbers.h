// Reads a whole text as a number, as std::from_chars does: no leading space or '+', nothing
// left over, nothing out of range; and writes a number in the fewest digits that read back
// exactly, as std::to_chars does.
//
//   double x;
//   if (!eng::parse_number("12.5", x)) ...
//   eng::format_number(0.1)   // "0.1"
#pragma once
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace eng {

template <typename Number>
bool parse_number(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

#ifdef __cpp_lib_to_chars
inline std::string format_number(double value) {
    char text[32];
    const auto [stop, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, stop);
}
#else
// Emscripten's standard library reads and writes only integers with from_chars and to_chars.
inline bool parse_number(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &stop);
    if (errno == ERANGE || stop != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

inline std::string format_number(double value) {
    char text[32];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (digits == 17 || std::strtod(text, nullptr) == value) return text;
    }
}
#endif

}  // namespace eng
