// What the rooms of the lessons hold besides what every play room holds, and the menu room's
// share of the tutorial: the first lesson can begin there too.
#pragma once
#include "engine/room.h"

// Among the room's placements, after its hero and starting hooks.
void place_lesson(eng::Room& room, int lesson);
// Once every placed instance has been created.
void set_up_lesson(eng::Room& room, int lesson);
// The menu room: the first lesson starts in place when the hero is tapped.
void place_menu_lesson(eng::Room& room);
// While the first lesson is due, the menu room's run is the lesson's from the room's start.
void set_up_menu_lesson(eng::Room& room);
// The hero was tapped there: the run becomes the first lesson, with its block above the hero.
void start_menu_lesson(eng::Room& room);
