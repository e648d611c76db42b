/*
 * Splits a board URL into host and port by stripping the scheme and one trailing slash, then
 * cutting at the last colon. Each check that fails fills why and returns none; on success why is
 * left untouched.
 */
#include "services/board_address.h"

#include <charconv>

namespace {

constexpr std::string_view scheme = "http://";
constexpr int largest_port = 65535;
constexpr std::size_t longest_host = 253;  // the longest name DNS holds

bool host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

std::optional<BoardAddress> parse_board_url(std::string_view url, std::string& why) {
    if (!url.starts_with(scheme)) {
        why = "it must begin with http://";
        return std::nullopt;
    }
    url.remove_prefix(scheme.size());
    if (url.ends_with('/')) url.remove_suffix(1);
    const std::size_t colon = url.rfind(':');
    if (colon == std::string_view::npos) {
        why = "it must give a port (http://host:port)";
        return std::nullopt;
    }
    const std::string_view host = url.substr(0, colon), port = url.substr(colon + 1);
    if (host.empty() || host.size() > longest_host || host.front() == '.' || host.front() == '-') {
        why = "it must name a host";
        return std::nullopt;
    }
    for (const char c : host)
        if (!host_char(c)) {
            why = "a host is letters, digits, '-' and '.' only";
            return std::nullopt;
        }
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is no digit, so the end test is what refuses
    // "8380x"; a number too large for int comes back as an error.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > largest_port) {
        why = "the port must be a number from 1 to 65535, with nothing after it";
        return std::nullopt;
    }
    return BoardAddress{std::string(host), number};
}
