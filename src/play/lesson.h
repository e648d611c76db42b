// How a run reaches the tutorial, which sits above play: through a parent kind that play owns
// and the tutorial's lesson kind derives from, as with the overlay. The menu room and every
// lesson's room hold one; play tells it of a run's moments only while the run is a lesson's.
//
//   if (lesson_run())
//       if (o_par_lesson* l = lesson()) l->jump_perk_taken();
#pragma once
#include "core/process.h"
#include "engine/instance.h"
#include "engine/runtime.h"

class o_hook;
class o_block_colour;

class o_par_lesson : public eng::Instance {
public:
    // The tutorial waits for the player: the menu room's next run is its first lesson.
    virtual bool first_lesson_due() const = 0;
    // The hero was tapped in the menu room while the first lesson was due: the lesson takes
    // the run and places what it teaches with.
    virtual void first_lesson_started() = 0;
    // A hook has just clamped a colour block of its own colour.
    virtual void block_clamped(o_hook& hook, o_block_colour& block) = 0;
    virtual void jump_perk_taken() = 0;
    // A death or a fall: the lesson's failure takes the place of the game-over screen.
    virtual void lesson_failed() = 0;
};

inline o_par_lesson* lesson() { return process.rt->room().first<o_par_lesson>(); }
