// The end of a run. The caller sets REASON (and the red clear colour where it applies) first.
#pragma once

void hero_dead();
// A confirmed fall: the same ending without an explosion, as the fall check carries it out.
void hero_fallen();
