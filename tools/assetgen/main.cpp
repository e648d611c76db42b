// assetgen OUT_DIR [TITLE_FONT [LABEL_FONT]]
// Draws every sprite and synthesises every sound of the game into OUT_DIR, with the manifest
// the game loads. The output depends on nothing but this code and the two fonts.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <exception>

#include "makers.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUT_DIR [TITLE_FONT [LABEL_FONT]]\n", argv[0]);
        return 2;
    }
    const ag::Fonts fonts{argc > 2 ? argv[2]
                                   : "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
                          argc > 3 ? argv[3] : "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"};
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: cannot start SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    try {
        ag::Output out(argv[1]);
        ag::make_fonts(out, fonts);
        ag::make_hero(out);
        ag::make_eyes(out);
        ag::make_blocks(out);
        ag::make_hud(out);
        ag::make_marks(out);
        ag::make_buttons(out);
        ag::make_switches(out);
        ag::make_shop_areas(out);
        ag::make_perks(out);
        ag::make_effects(out);
        ag::make_backdrops(out);
        ag::make_paint(out);
        ag::make_titles(out, fonts);
        ag::make_share(out, fonts);
        ag::make_tutorial(out);
        ag::make_sounds(out);
        ag::make_music(out);
        ag::make_icons(out);
        out.finish();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        TTF_Quit();
        return 1;
    }
    TTF_Quit();
    return 0;
}
