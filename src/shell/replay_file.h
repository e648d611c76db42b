// A run kept as what makes it: the build, the mode, the room's seed and the input of every frame
// from the room's start, with the score it ended on, in a small binary file (.vorlin-replay).
//
//   const std::string bytes = replay_bytes(replay);
//   std::string error;
//   if (auto back = read_replay(bytes, error)) ...      // else error says why it was refused
//
// Little-endian: "VRPL", the format (1 byte), the CRC-32 of everything after it (4 bytes),
// then the game's version and the build that recorded it (each its length and text), the mode (1 byte: 0
// Classic, 1 Time, 2 Daily), the day of a daily run (0 for none), the room seed (8 bytes), the frames, the
// final score, the flags (1 byte: 1 a development key acted, 2 begun at the menu), the height of the view
// its room was played in (an 8-byte double; the first format has none, its runs all played in the
// desktop's), and the frames that have
// events: each as the frames since the one before, its event count, and each event's type (1 byte) with its
// position (two 8-byte doubles) or its key (1 byte). Every other number is 7 bits a byte.
//
// The build names what a run's floating point depends on, as words apart: the kind ("native",
// or "wasm" for the browser's), the processor, the compiler and its version, and the C library
// whose mathematics it links, e.g. "native x86_64 gcc 12.2 glibc 2.36" or
// "wasm wasm32 clang 14.0 musl": 1 to 48 printable characters (the version: 1 to 32). Every
// build verifies every other's replays; the name says which disagree, should two ever do.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/game_mode.h"
#include "core/layout.h"
#include "shell/input_script.h"

// The build this game is, as a replay names it.
std::string_view this_build();

struct Replay {
    std::string game_version;
    std::string build{this_build()};  // of the game that recorded it
    GameMode mode = GameMode::classic;
    std::uint32_t day = 0;  // of a daily run; 0 for the endless shaft
    std::uint64_t room_seed = 0;
    long frames = 0;
    int score = 0;
    bool dev_run = false;
    // The run began at the menu, the first room of a session, rather than in the mode's room.
    bool from_menu = false;
    // The room's view is as high as the player's screen made it, and the run's camera and
    // input depend on it: the run plays again only in a view of this height.
    double view_h = desktop_view_h;
    InputEvents input;  // by frame from the room's start, only frames with events
};

// Anything larger was not written by this game: half an hour of play takes far less.
inline constexpr std::size_t largest_replay_file = 256u * 1024;
inline constexpr long longest_replay_frames = 30L * 60 * 60;

std::string replay_bytes(const Replay& replay);
// Null, with error saying why, for bytes that are torn, changed, too large or of a newer format.
std::optional<Replay> read_replay(std::string_view bytes, std::string& error);
std::optional<Replay> load_replay(const std::filesystem::path& file, std::string& error);
// "" once written whole; otherwise why not.
std::string save_replay(const std::filesystem::path& file, const Replay& replay);
