// The guides a finger draws: dots along an aim, dashes along a cut. The tutorial's hands draw
// the same ones, so what a hand shows is what the player will see.
#pragma once
#include "engine/draw.h"
#include "engine/types.h"

void draw_aim_dots(eng::Draw& d, eng::Vec2 from, eng::Vec2 to);
void draw_cut_dashes(eng::Draw& d, eng::Vec2 from, eng::Vec2 to, double alpha);
