// The asset folder being written: every sprite, sound and font goes in through here, and
// finish() packs the sprites onto atlas pages and writes the manifest the game reads.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "atlas.h"
#include "canvas.h"

namespace ag {

using DrawFrame = std::function<void(Canvas&, int frame)>;

class Output {
public:
    explicit Output(std::filesystem::path dir);

    // Draws each frame on its own canvas; finish() puts them on the atlas.
    void sprite(const std::string& name, int frames, int frame_w, int frame_h, Vec origin,
                const DrawFrame& draw);
    void sprite(const std::string& name, int frame_w, int frame_h, Vec origin,
                const std::function<void(Canvas&)>& draw);
    // A picture for the system rather than the game (the program's icon): saved as FILE,
    // a path inside the folder, and left out of the manifest.
    void picture(const std::filesystem::path& file, int w, int h, const std::function<void(Canvas&)>& draw);
    void sound(const std::string& name, const std::vector<float>& samples);
    // Copies the font file in once, however many entries share it.
    void font(const std::string& name, const std::filesystem::path& source, int point_size);

    // Packs and writes the atlas and the manifest, then removes what an older generator left
    // in the folder (a sound or page in a former format), which would otherwise ship too.
    void finish();

private:
    void remove_leftovers() const;

    struct SpriteEntry {
        std::string name;
        int frames, frame_w, frame_h;
        Vec origin;
    };
    std::filesystem::path dir_;
    Atlas atlas_;
    std::vector<SpriteEntry> sprites_;  // numbered as in the atlas
    std::vector<std::string> lines_;    // fonts and sounds
    std::vector<std::filesystem::path> copied_;
    std::vector<std::string> written_;  // file names at the folder's top
};

}  // namespace ag
