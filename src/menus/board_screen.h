// A desktop's leaderboard: this machine's ten best runs of each mode on a card over whatever
// screen the leaderboard button was pressed on. It springs open; a press anywhere or the back
// key shrinks it away, and nothing under it feels that press. Under a mode whose best run is
// kept, a press on "WATCH BEST" plays that run instead, and the card is there again after it.
// Where a world board is set, two tabs under the title turn between this machine's runs and
// the World page (menus/board_world_page.h); a press on a tab or a board's name stays on the card.
//
//   open_board_screen();                 // the leaderboard button, with no game service
//   if (close_board_screen()) return;    // the back key closes the card first
#pragma once
#include <optional>
#include <string>

#include "engine/instance.h"
#include "menus/board_world_page.h"

class o_board_screen final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_board_screen"; }
    void on_create() override;
    void on_begin_update() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;

    // Shrinks away; the pointer stays held by the card until it is let go.
    void close() { phase = Phase::closing; }

    enum class Phase { open, closing };
    Phase phase = Phase::open;
    enum class Page { this_computer, world };
    Page page = Page::this_computer;
    WorldChoice world_choice = WorldChoice::daily;
    double spring_timer = 0, card_scale = 0, shade = 0;

private:
    // The board of the watch button a press at this view point lands on, once the card has
    // sprung open; none elsewhere, or for a mode with no best run kept.
    std::optional<std::string> watch_pressed(double view_x, double view_y) const;
    // A press on a tab or, on the World page, a board's name: true if it landed on one.
    bool page_pressed(double view_x, double view_y);
    void draw_tabs(eng::Draw& d, double cx, double cy, double k) const;
};

void open_board_screen();
// True if a card was open.
bool close_board_screen();
