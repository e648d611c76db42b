// How a run reaches the tutorial, which sits above play: through a parent kind that play owns
// and the tutorial's lesson kind derives from, as with the overlay. Every room where a run is
// played holds one; play calls it only while TUTORIAL is true.
//
//   if (truth(G.TUTORIAL))
//       if (o_par_lesson* l = lesson()) l->jump_perk_taken();
#pragma once
#include "core/process.h"
#include "engine/instance.h"
#include "engine/runtime.h"

class o_hook;
class o_block_colour;

class o_par_lesson : public eng::Instance {
public:
    // The hero was tapped in the menu room, and the first lesson's block is in place.
    virtual void first_lesson_started() = 0;
    // A hook has just clamped a colour block of its own colour.
    virtual void block_clamped(o_hook& hook, o_block_colour& block) = 0;
    virtual void jump_perk_taken() = 0;
    // A death or a fall: the lesson's failure takes the place of the game-over screen.
    virtual void lesson_failed() = 0;
};

inline o_par_lesson* lesson() { return process.rt->room().first<o_par_lesson>(); }
