// The board server's command line: where it listens, where it keeps the boards, and its limits,
// each with a safe default.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/replay_file.h"

struct BoardOptions {
    std::string listen = "127.0.0.1";
    int port = 8380;  // 0: any free port, which the server prints
    std::string db = "sqlite:vorlin-board.db";
    std::filesystem::path game;         // empty: the vorlin beside this program
    std::optional<std::uint32_t> date;  // the day the server takes as today (for tests)
    std::size_t max_body = largest_replay_file;
    long max_frames = longest_replay_frames;
    int verify_seconds = 10;
    int workers = 2;
    int queue = 16;
    int rate_per_minute = 120;
    int read_timeout_seconds = 5;
    int max_headers = 64;
    std::vector<std::string> cors_origins;
    bool help = false;
};

extern const char* const board_usage;

// Null, with why, for a malformed command line.
std::optional<BoardOptions> parse_board_options(const std::vector<std::string>& args, std::string& error);
