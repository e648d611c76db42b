// The end of a run: a death, with an explosion and a reason, or a confirmed fall. Both take
// one path; a run ends once, so a second fatal event leaves the first reason on the
// game-over screen.
#pragma once

// red paints the room's clear colour first.
void hero_dead(const char* reason, bool red);
// A death whose caller has already set REASON (and the clear colour where it applies).
void hero_dead();
// A confirmed fall: the same ending without an explosion, as the fall check carries it out.
void hero_fallen();
