// What sets a room's run apart from a plain climb. The room decides it, never the run: a
// lesson's room as it is set up, the menu room as it is set up or when the hero's tap starts
// its run, as the first lesson may begin there. A plain run keeps the defaults.
//
//   if (!lesson_run()) cull_below_limit();
#pragma once

struct RunTraits {
    // A lesson raises no best, joins no board, races no ghost and reports no loss; its failure
    // is the lesson's to show, its score stays off the HUD, the shaft adds no rows and keeps
    // what falls below the limit, its blocks turn back short of the hero, and the lesson hears
    // of the moments it teaches.
    bool lesson = false;
    // Each colour asked for is the first block's, so the lesson's blocks are hooked in order.
    bool asks_first_block = false;
    // The room's top is the goal: the view opens on it before it pans down to the hero, and its
    // point line is drawn as the goal's.
    bool goal_at_top = false;
    // A kept best run played again for the player to watch: it is shown, never counted. It
    // picks up no coin, raises no best, leaves no ghost, joins no board, and is reported to no
    // service.
    bool watched = false;
};
