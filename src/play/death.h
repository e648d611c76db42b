// The end of a run. The caller sets REASON (and the red clear colour where it applies) first.
#pragma once

void hero_dead();
// Ends the run for this reason unless it has already ended, so that a second fatal event
// leaves the first reason on the game-over screen. red paints the room's clear colour first.
void hero_dead(const char* reason, bool red);
// A confirmed fall: the same ending without an explosion, as the fall check carries it out.
void hero_fallen();
