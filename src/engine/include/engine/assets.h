// The asset manifest written by tools/assetgen: the atlas pages, which sprites, fonts and
// sounds exist, where each sprite frame lies on its page, frame sizes and origins. Parsing it
// needs no renderer or sound device, so the game's rules (animation lengths, overlap sizes)
// work the same headless.
//
//   page atlas_0.webp 2048 1990           FILE WIDTH HEIGHT; numbered from 0 in the order listed
//   white 0 2 2                           an opaque white 2 x 2 square: PAGE X Y
//   text 0 6 2 1024 384                   an area kept clear for texts: PAGE X Y W H
//   sprite s_hero 2 64 64 32 32 0 10 4 0 76 4
//                                         NAME FRAMES FRAME_W FRAME_H ORIGIN_X ORIGIN_Y, then
//                                         PAGE X Y of each frame's top-left corner
//   font fn_score LeagueSpartan-Bold.otf 40
//   sound sn_coin sn_coin.ogg                Ogg Vorbis or WAV
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Where a picture lies on the atlas: its page and its top-left corner there, in pixels.
struct AtlasSpot {
    int page = 0, x = 0, y = 0;
};

struct AtlasPage {
    std::string file;
    int width = 0, height = 0;
};

struct SpriteInfo {
    std::string name;
    int frames = 1, frame_w = 1, frame_h = 1;
    double origin_x = 0, origin_y = 0;
    std::vector<AtlasSpot> spots;  // one a frame
};

struct FontInfo {
    std::string name, file;
    int point_size = 32;
};

struct SoundInfo {
    std::string name, file;
};

struct Manifest {
    std::vector<AtlasPage> pages;
    // Lines and filled shapes are drawn from this square, so that they share a texture, and
    // so a batch, with the sprites around them.
    std::optional<AtlasSpot> white;
    // Texts drawn at run time are put here, for the same reason.
    struct Area {
        AtlasSpot at;
        int w = 0, h = 0;
    };
    std::optional<Area> text_area;
    std::vector<SpriteInfo> sprites;
    std::vector<FontInfo> fonts;
    std::vector<SoundInfo> sounds;

    int sprite_index(std::string_view name) const;  // -1 when absent
    int font_index(std::string_view name) const;
    const SpriteInfo* sprite(std::string_view name) const;
};

// Reads dir/manifest.txt; an error names the line that could not be read.
std::optional<Manifest> load_manifest(const std::filesystem::path& dir, std::string& error);

// "" when every page, font and sound the manifest lists is a file in dir; otherwise which is
// not ("the atlas page DIR/atlas_1.webp is missing"), so that a broken install stops at the
// start rather than playing a blank game.
std::string missing_asset(const std::filesystem::path& dir, const Manifest& manifest);

}  // namespace eng
