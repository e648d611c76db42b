// Packs the sprites' frames onto a few atlas pages, so that the game draws most of a frame
// from one texture and the renderer can batch it.
//
//   Atlas atlas;
//   const auto hero = atlas.add("s_hero", frames);   // every frame of a sprite
//   atlas.pack();                                    // decides the pages
//   atlas.write_pages(dir);                          // atlas_0.webp, atlas_1.webp, ...
//   atlas.spots(hero)[0];                            // where frame 0 landed
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ag {

// A picture as straight RGBA bytes, row after row.
struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

struct Spot {
    int page = 0, x = 0, y = 0;
};

class Atlas {
public:
    static constexpr int page_size = 2048;  // the largest texture every phone GPU takes
    static constexpr int white_size = 2;
    // Kept clear on the first page for the texts the game draws, so that they share the
    // sprites' texture and batch with them.
    static constexpr int text_w = 1024, text_h = 384;

    // Returns the sprite's number, in the order added.
    std::size_t add(const std::string& sprite, std::vector<Frame> frames);
    void pack();
    // Writes every page and returns their file names, in page order.
    std::vector<std::string> write_pages(const std::filesystem::path& dir) const;

    const std::vector<Spot>& spots(std::size_t sprite) const;
    Spot white() const { return white_; }
    Spot text_area() const { return text_; }
    int page_count() const { return static_cast<int>(pages_.size()); }
    int page_height(int page) const { return pages_.at(static_cast<std::size_t>(page)).height; }

private:
    struct Sprite {
        std::string name;
        std::vector<Frame> frames;
        std::vector<Spot> spots;
    };
    struct Page {
        int height = 0;  // rows in use
    };
    std::vector<Sprite> sprites_;
    std::vector<Page> pages_;
    Spot white_, text_;
};

}  // namespace ag
