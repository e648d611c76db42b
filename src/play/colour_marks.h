// Colour is never the only cue: each of the four block colours carries a shape of its own
// (circle, triangle, square, diamond), drawn wherever a tint says which block a hook takes.
// The wall colour and the neutral colour carry none. A player may switch them off in the
// settings; the choice is kept in a file of its own beside the save.
//
//   draw_colour_mark(d, block.image_blend, block.x, block.y, block_mark_size * scale_n);
//   show_colour_marks(false);        // applied at once and written down
#pragma once
#include <filesystem>
#include <optional>

#include "engine/draw.h"

// The frame of s_colour_mark this tint shows, by its place in the room's block palette; none
// while the marks are switched off.
std::optional<int> colour_mark(eng::Colour tint);

// Marks are on unless the file beside the save says "off"; a missing or damaged file leaves
// them on.
bool load_colour_marks(const std::filesystem::path& save_dir);
void show_colour_marks(bool on);
inline constexpr const char* colour_marks_file_name = "colour-marks.txt";

// Upright whatever it marks, so a shape reads the same on a block that turns; size is the
// mark's width in room pixels.
void draw_colour_mark(eng::Draw& d, eng::Colour tint, double x, double y, double size);

inline constexpr double block_mark_size = 26, hero_mark_size = 11, hook_mark_size = 8, slot_mark_size = 10;
