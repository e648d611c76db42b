// Why the player's progress may not be kept: raised where the trouble is found (the save
// store, the leaderboard, the browser's storage) and told on the menu, once each, because a
// player started from the desktop's menu never sees standard error.
//
//   progress_problems().raise(ProgressProblem::disk_full);   // raised again: nothing new
//   if (const auto p = progress_problems().untold()) show(*p);
//   progress_problems().told(*p);                            // never shown again this process
#pragma once
#include <optional>
#include <vector>

enum class ProgressProblem {
    damaged_save_kept,     // SAV.sav could not be read whole: it was set aside, play goes on
    unreadable_save_left,  // something unreadable holds SAV.sav's place: nothing is written over it
    folder_refuses,        // the save folder refuses the write
    disk_full,             // no room left for the write
    damaged_board_kept,    // leaderboard.json could not be read: it was set aside
    browser_refuses,       // the browser has no lasting storage, or refuses the write
};

class ProgressProblems {
public:
    void raise(ProgressProblem p) {
        if (!entry(p)) raised_.push_back({p});
    }
    // The first one raised that has not been told yet.
    std::optional<ProgressProblem> untold() const {
        for (const Entry& e : raised_)
            if (e.telling == Telling::untold) return e.problem;
        return std::nullopt;
    }
    void told(ProgressProblem p) {
        if (Entry* e = entry(p)) e->telling = Telling::told;
    }
    void clear() { raised_.clear(); }

private:
    enum class Telling { untold, told };
    struct Entry {
        ProgressProblem problem;
        Telling telling = Telling::untold;
    };
    Entry* entry(ProgressProblem p) {
        for (Entry& e : raised_)
            if (e.problem == p) return &e;
        return nullptr;
    }
    std::vector<Entry> raised_;  // in the order they were raised
};

// One list per process, cleared when a game boots.
inline ProgressProblems& progress_problems() {
    static ProgressProblems problems;
    return problems;
}
