/*
 * Gives the player a lasting random id, kept as one line of text in the save folder. board_player
 * returns the stored id if it passes is_board_player; otherwise it draws a new one and writes it
 * over whatever was there.
 */
#include "services/board_player.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <stdexcept>

#include "engine/read_file.h"
#include "engine/whole_file.h"

namespace {

// From the system's own source of randomness (getrandom, or the browser's crypto), never a
// seeded stream: another device must never come to the same id.
std::string new_player() {
    // One byte makes two digits, high half first: 0x3f becomes "3f".
    std::array<std::uint8_t, board_player_digits / 2> bits{};
    if (getentropy(bits.data(), bits.size()) != 0) throw std::runtime_error("no source of randomness");
    constexpr std::string_view digits = "0123456789abcdef";
    std::string id;
    for (const std::uint8_t b : bits) {
        id += digits[b >> 4];
        id += digits[b & 0xf];
    }
    return id;
}

}  // namespace

bool is_board_player(std::string_view text) {
    if (text.size() != board_player_digits) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string board_player(const std::filesystem::path& save_dir) {
    const std::filesystem::path file = save_dir / board_player_file_name;
    // The two extra bytes leave room for a line end of "\r\n", which is then stripped before the
    // exact length test.
    std::string kept = eng::read_file(file, board_player_digits + 2).bytes;
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r')) kept.pop_back();
    if (is_board_player(kept)) return kept;
    const std::string id = new_player();
    // A failed write still returns the id, so the next start draws a different one.
    if (const std::string why = eng::write_file_whole(file, id + "\n"); !why.empty())
        std::cerr << "world board: the player id is this session's only: " << why << "\n";
    return id;
}
