// The world board as the game sees it: runs that beat the player's best are posted to it, and
// the board card's World page reads a board from it. Nothing here ever waits: calls go through
// the board link and their answers are taken once a frame (pump).
//
//   WorldBoard world(open_board_link(address), save_dir);
//   world.send_waiting(today());                      // at start: the runs the outbox holds
//   world.submit({"classic", 0}, replay_bytes);       // a new best
//   world.ask({"daily", today()});                    // the World page opens
//   world.pump();                                     // each frame
//   if (world.page() == WorldPage::shown) world.standing().top ...
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/board_link.h"
#include "services/board_outbox.h"

enum class WorldPage { loading, shown, unreachable };

struct WorldEntry {
    int rank = 0;
    std::string name;
    int score = 0;
};

struct WorldStanding {
    std::vector<WorldEntry> top;
    std::optional<WorldEntry> you;  // none: the player has no run on this board
    int of = 0;                     // entries on the board
};

class WorldBoard {
public:
    static constexpr int top_shown = 10;

    WorldBoard(std::unique_ptr<BoardLink> link, const std::filesystem::path& save_dir);

    // Sends every run the outbox holds; a daily run whose day is over is dropped unsent.
    void send_waiting(std::uint32_t today);
    // Into the outbox first, written whole, then sent: it leaves the outbox only once the board
    // has taken it or refused it for good.
    void submit(const WorldBoardName& name, const std::string& replay_bytes);
    void ask(const WorldBoardName& name);
    const WorldBoardName& asked() const { return asked_; }
    WorldPage page() const { return page_; }
    const WorldStanding& standing() const { return standing_; }
    const std::string& player() const { return player_; }

    void pump();
    // At quit: the answers to the calls in flight, where the platform can wait for them.
    void finish();

private:
    void post(const std::filesystem::path& file, std::string bytes);
    void take(int ticket, const BoardAnswer& answer);

    std::unique_ptr<BoardLink> link_;
    BoardOutbox outbox_;
    std::string player_;
    int next_ticket_ = 1;
    std::map<int, std::filesystem::path> posts_;  // a post in flight: its outbox file
    int read_ticket_ = 0;                         // the World page's call in flight, if any
    WorldBoardName asked_;
    WorldPage page_ = WorldPage::loading;
    WorldStanding standing_;
};
