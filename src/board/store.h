// Where the boards are kept: every verified run once (by the hash of its bytes) and each
// player's best entry on each board. SQLite by default, PostgreSQL for several servers on one
// database; both answer the same way.
//
//   auto store = open_store("sqlite:/var/lib/vorlin-board/board.db", error);
//   const Standing s = store->post({.board = "classic", .player = id, .score = 14, .hash = h});
#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct VerifiedRun {
    std::string board;  // BoardKey::stored_name()
    std::string player;
    int score = 0;
    std::string hash;  // of the posted bytes
};

// Where the run's player stands once it is kept.
struct Standing {
    bool counted = true;  // false: the same run was posted before and counts once
    int best = 0;         // the player's entry on the board: their best
    long rank = 0;        // 1 + the entries scoring more
    long of = 0;          // entries on the board
};

struct BoardEntry {
    long rank = 0;
    std::string player;
    int score = 0;
};

struct BoardPage {
    std::vector<BoardEntry> top;
    long of = 0;
    std::optional<BoardEntry> you;   // the asked player's entry, when they have one
    std::vector<BoardEntry> around;  // the entries just above and below it, it included
};

// The database cannot be reached or refused the work now: the server answers 503 and the next
// request tries again.
struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Store {
public:
    virtual ~Store() = default;
    // Kept for good once it returns (the answer goes out after the commit).
    virtual Standing post(const VerifiedRun& run) = 0;
    virtual BoardPage page(const std::string& board, int limit, const std::optional<std::string>& around) = 0;
    virtual bool healthy() = 0;
};

// "sqlite:PATH" or "postgresql://..."; null with why otherwise or when it cannot be opened.
std::unique_ptr<Store> open_store(std::string_view address, std::string& error);

// How many entries on each side of a player their neighbours show.
inline constexpr int neighbours_each_side = 2;
