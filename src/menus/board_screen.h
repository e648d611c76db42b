// A desktop's leaderboard: this machine's ten best runs of each mode on a card over whatever
// screen the leaderboard button was pressed on. It springs open; a press anywhere or the back
// key shrinks it away, and nothing under it feels that press.
//
//   open_board_screen();                 // the leaderboard button, with no game service
//   if (close_board_screen()) return;    // the back key closes the card first
#pragma once
#include "engine/instance.h"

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
    double spring_timer = 0, card_scale = 0, shade = 0;
};

void open_board_screen();
// True if a card was open.
bool close_board_screen();
