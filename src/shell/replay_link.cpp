/*
 * Decodes the base64url part of an address into replay bytes and has read_replay and unwatchable
 * judge them, each check leaving its reason in error.
 */
#include "shell/replay_link.h"

#include <cstdint>

#include "shell/best_replays.h"

namespace {

// The value of a base64url digit; -1 for any other character.
int digit_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Each digit adds 6 bits and a byte leaves once 8 are held: "QQ" is 010000 010000, which gives
// 01000001, "A", and drops the last 4 bits.
std::optional<std::string> from_base64url(std::string_view text) {
    while (text.ends_with('=')) text.remove_suffix(1);
    if (text.size() % 4 == 1) return std::nullopt;  // no whole byte ends there
    std::string bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const int v = digit_value(c);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>((bits >> held) & 0xff);
        }
    }
    return bytes;
}

}  // namespace

std::optional<Replay> replay_from_link(std::string_view fragment, std::string& error) {
    // Cleared first, as null with an empty error means the address shares no replay.
    error.clear();
    if (!fragment.starts_with(replay_link_key)) return std::nullopt;
    fragment.remove_prefix(replay_link_key.size());
    if (fragment.size() > longest_replay_link) {
        error = "the link is " + std::to_string(fragment.size()) +
                " characters long, more than a shared replay's " + std::to_string(longest_replay_link);
        return std::nullopt;
    }
    const auto bytes = from_base64url(fragment);
    if (!bytes) {
        error = "the link is cut or changed: it is not base64url";
        return std::nullopt;
    }
    auto replay = read_replay(*bytes, error);
    // The reason from unwatchable is stored and tested in one step; an empty one lets the replay
    // through.
    if (replay && !(error = unwatchable(*replay)).empty()) return std::nullopt;
    return replay;
}
