// Runs waiting for the world board: each one a replay file of its own in the save folder,
// written whole, so that a run the board could not be reached for is sent at the next start.
// A file is named after its board, its day and its bytes
// (outbox-daily-20261226-<hash>.vorlin-replay), so the same run waits once. They lie in the
// save folder itself, not a folder of their own: the browser's store keeps the folder's files.
//
//   BoardOutbox outbox(save_dir);
//   auto file = outbox.add({"daily", 20261226}, bytes);
//   for (const WaitingRun& run : outbox.waiting(today)) send(run);   // past days are dropped
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view board_outbox_prefix = "outbox-";
// Whether a file of this name in the save folder is a run waiting for the board.
bool is_board_outbox_name(std::string_view name);

// A board of the world: "classic", "time" or "daily", with its day (0 for the endless ones).
struct WorldBoardName {
    std::string board;
    std::uint32_t day = 0;
};

struct WaitingRun {
    std::filesystem::path file;
    WorldBoardName name;
};

class BoardOutbox {
public:
    explicit BoardOutbox(std::filesystem::path save_dir) : dir_(std::move(save_dir)) {}

    // The file it waits in; none, with a line on standard error, when the folder cannot take it.
    std::optional<std::filesystem::path> add(const WorldBoardName& name, const std::string& bytes);
    // What waits, oldest first. A daily run of a day that is neither today nor yesterday can no
    // longer be ranked: its file is removed.
    std::vector<WaitingRun> waiting(std::uint32_t today);
    static void remove(const std::filesystem::path& file);

private:
    std::filesystem::path dir_;
};
