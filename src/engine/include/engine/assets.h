// The asset manifest written by tools/assetgen: which sprites, fonts and sounds exist,
// their files, frame sizes and origins. Parsing it needs no renderer or sound device, so the
// game's rules (animation lengths, overlap sizes) work the same headless.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SpriteInfo {
    std::string name, file;
    int frames = 1, frame_w = 1, frame_h = 1;
    double origin_x = 0, origin_y = 0;
};

struct FontInfo {
    std::string name, file;
    int point_size = 32;
};

struct SoundInfo {
    std::string name, file;
};

struct Manifest {
    std::vector<SpriteInfo> sprites;
    std::vector<FontInfo> fonts;
    std::vector<SoundInfo> sounds;

    int sprite_index(std::string_view name) const;  // -1 when absent
    int font_index(std::string_view name) const;
    const SpriteInfo* sprite(std::string_view name) const;
};

// Reads dir/manifest.txt; an error names the line that could not be read.
std::optional<Manifest> load_manifest(const std::filesystem::path& dir, std::string& error);

}  // namespace eng
