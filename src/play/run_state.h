// What the run in play carries beside its controller's own score and camera: whether it has
// begun, the ropes it has registered, the perks in force and where the overlay's menu is
// anchored. There is one for the process; each room's run controller starts it afresh as the
// controller is created, and the boot does the same, so a test's game starts as a player's.
//
//   if (run_state().at_menu) return;               // no run has begun in this room
//   run_state().perks.jump = true;
#pragma once
#include <vector>

#include "core/layout.h"
#include "engine/types.h"

struct Perks {
    bool fast = false;          // PERK_FAST: the blocks drift faster
    int extra_ropes = 0;        // PERK_EXTRA: one rope more (1) or one fewer (-1)
    bool colourless = false;    // PERK_COLOURLESS: blocks and hooks of one neutral colour
    bool jump = false;          // PERK_JUMP: the hero is carried up and shoots no hook
    bool colour_dance = false;  // PERK_COLOURDANCE: the blocks change colour now and then
};

// Where the overlay's screens hang and how far they have grown; parked far below the view
// until the menu first opens.
struct MenuAnchor {
    double x = view_centre_x;         // FMENU_X
    double y = menu_anchor_parked_y;  // FMENU_Y
    double scale = 0;                 // FMENU_SCALE
};

struct RunState {
    bool at_menu = true;                    // GEN: 1 while the room waits at its menu, 0 once a run began
    std::vector<eng::Id> rope_hooks;        // DS_LINE_LIST: hooks whose rope records are registered, in order
    std::vector<eng::Colour> rope_colours;  // HOOK_DONE: the colours of the ropes, as the HUD shows them
    double block_speed = 1;                 // SPEED_BLOCK
    Perks perks;                            // PERK_*
    MenuAnchor menu;                        // FMENU_*
    bool hero_settling = false;             // DONTPLAY: the hero's first frames, when no hook sounds
};

RunState& run_state();
// The run as a room starts it: waiting at the menu, or begun at once (a restart, a lesson).
void reset_run_state(bool at_menu);
