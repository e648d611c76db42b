// Where the world board listens, from settings.ini's [board] url: plain HTTP to a host and a
// port, nothing more (TLS is the proxy's in front of the board, and a path or a user would be
// something the board never asks for).
//
//   std::string why;
//   if (auto at = parse_board_url("http://127.0.0.1:8380", why)) at->host, at->port ...
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct BoardAddress {
    std::string host;
    int port = 0;

    // "http://host:port", as requests and the browser's origin rules name it.
    std::string url() const { return "http://" + host + ":" + std::to_string(port); }
};

// None, with why saying what is wrong, for anything but "http://HOST:PORT" (a trailing "/" is
// allowed); HOST is a name or an IPv4 address, PORT 1 to 65535.
std::optional<BoardAddress> parse_board_url(std::string_view url, std::string& why);
