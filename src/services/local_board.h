// The desktop's own leaderboard: the ten best runs of each mode on this machine, in
// leaderboard.json in the save folder, apart from the save itself.
//
//   LocalBoard board = LocalBoard::load(save_dir);
//   board.record(GameMode::time, 12);          // writes the file if the run made the ten
//   for (int score : board.best(GameMode::classic)) ...   // best first
//
// The file is one JSON object, {"classic":[31,20,4],"time":[12]}, written whole to a
// temporary file and renamed over the old one. A file that cannot be read or is not such an
// object is left alone and the board starts empty; the first run recorded after that sets it
// aside as leaderboard.json.unreadable-<time> (the newest five such copies are kept) before
// writing the new board, so nothing it held is written over.
#pragma once
#include <cstddef>
#include <filesystem>
#include <vector>

#include "common/game_mode.h"

class LocalBoard {
public:
    static constexpr std::size_t kept = 10;  // runs of each mode

    // With no folder, the board holds this session's runs only.
    LocalBoard() = default;
    // Never fails: a missing or unreadable file gives an empty board.
    static LocalBoard load(const std::filesystem::path& dir);

    const std::vector<int>& best(GameMode mode) const { return mode == GameMode::time ? time_ : classic_; }
    void record(GameMode mode, int score);
    // A best that the board holds no run of (it was set before the board kept every run)
    // joins it; a best of 0 is no run.
    void seed(GameMode mode, int best);

private:
    std::vector<int>& runs(GameMode mode) { return mode == GameMode::time ? time_ : classic_; }
    void write();

    std::filesystem::path dir_;
    std::vector<int> classic_, time_;
    bool unreadable_file_ = false;  // something is there that was not read: keep it
};

inline constexpr const char* local_board_file_name = "leaderboard.json";
