// One function per group of related assets; each writes its files through the Output.
#pragma once
#include <filesystem>

#include "output.h"

namespace ag {

struct Fonts {
    std::filesystem::path title;  // League Spartan Bold: numbers and titles
    std::filesystem::path label;  // Quicksand Bold: labels
};

void make_hero(Output& out);
void make_eyes(Output& out);
void make_blocks(Output& out);
void make_hud(Output& out);
void make_marks(Output& out);
void make_buttons(Output& out);
void make_switches(Output& out);
void make_shop_areas(Output& out);
void make_perks(Output& out);
void make_effects(Output& out);
void make_backdrops(Output& out);
void make_paint(Output& out);
void make_titles(Output& out, const Fonts& fonts);
void make_share(Output& out, const Fonts& fonts);
void make_tutorial(Output& out);
void make_fonts(Output& out, const Fonts& fonts);
void make_sounds(Output& out);
void make_music(Output& out);
void make_icons(Output& out);

}  // namespace ag
