// For drawing tests: a throwaway asset folder with PNGs painted by the test, and a way to
// look at the pixels of a software target.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets.h"
#include "engine/draw.h"

namespace eng::draw_support {

// An absolute path, so tests that add a font need it installed there.
inline constexpr const char* test_font_file = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Painter: RGBA of the strip pixel (x, y), strip being FRAMES frames side by side.
using Painter = std::function<SDL_Color(int x, int y)>;

// Owns a folder for the length of a test. Sprites and fonts are collected as manifest lines, and
// load_into writes them out and loads them, so add everything before calling it.
class TempAssets {
public:
    // Must be made inside a running test, as the folder is named after it. The process id keeps
    // parallel runs apart, but two of these in one test would share a folder, the second clearing
    // the first's files.
    TempAssets() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            std::filesystem::temp_directory_path() / ("vorlin-" + std::string(test->test_suite_name()) + "-" +
                                                      test->name() + "-" + std::to_string(::getpid()));
        // A run that crashed may have left a folder of the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~TempAssets() { std::filesystem::remove_all(dir_); }

    const std::filesystem::path& dir() const { return dir_; }

    // Paints the strip, saves it as a PNG and adds its page and sprite lines. A failed ASSERT
    // leaves this method only, and the calling test goes on.
    void sprite(const std::string& name, int frames, int w, int h, double ox, double oy,
                const Painter& paint) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * frames, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * frames; ++x) {
                const SDL_Color c = paint(x, y);
                // The pitch is the length of a row in bytes and may include padding, so it gives
                // the row's start, divided by 4 for pixels of four bytes.
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        ASSERT_EQ(IMG_SavePNG(s, (dir_ / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
        // Each sprite on a page of its own, its frames side by side.
        manifest_ += "page " + name + ".png " + std::to_string(w * frames) + " " + std::to_string(h) + "\n";
        manifest_ += "sprite " + name + " " + std::to_string(frames) + " " + std::to_string(w) + " " +
                     std::to_string(h) + " " + std::to_string(ox) + " " + std::to_string(oy);
        // Each frame is a page number with the x and y of its corner. Two frames 16 wide on the
        // first page add 0 0 0 and 0 16 0.
        for (int i = 0; i < frames; ++i)
            manifest_ += " " + std::to_string(pages_) + " " + std::to_string(i * w) + " 0";
        manifest_ += "\n";
        // Raised after the frames are written, so they name this sprite's page and the next sprite
        // gets the following number.
        ++pages_;
    }
    void font(const std::string& name, int point_size) {
        manifest_ += "font " + name + " " + test_font_file + " " + std::to_string(point_size) + "\n";
    }
    // Replaces the whole file with the given text, which lets a test write a manifest by hand. The
    // stream is a temporary, so the file is closed on return.
    void write_manifest(const std::string& text) const { std::ofstream(dir_ / "manifest.txt") << text; }

    // Writes the manifest of everything added so far and loads it into draw.
    void load_into(Draw& draw) const {
        write_manifest(manifest_);
        std::string error;
        const auto manifest = load_manifest(dir_, error);
        ASSERT_TRUE(manifest) << error;
        ASSERT_TRUE(draw.load_assets(dir_, *manifest));
    }

private:
    std::filesystem::path dir_;
    std::string manifest_;
    // The number the next sprite's page gets, counted from 0 in the order of the page lines.
    int pages_ = 0;
};

inline SDL_Color opaque_white(int, int) { return {255, 255, 255, 255}; }

struct Box {
    // The starting values are beyond any pixel, so the first lit one sets all four sides. Being
    // inclusive, a box from x 3 to 7 is 5 wide.
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
    bool empty() const { return x2 < x1; }
};

// The last finished frame of a target, read back through save_png as a player's screenshot is.
class Shot {
public:
    // The picture is held in memory afterwards, so a later shot may write over the same scratch
    // file.
    Shot(const Draw& draw, const std::filesystem::path& scratch) {
        const auto file = scratch / "shot.png";
        EXPECT_TRUE(draw.save_png(file));
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded) {
            // Brought to four bytes a pixel whatever the PNG was loaded as, because at() reads
            // 32-bit values.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        // The test goes on after a failure here, so the methods below take a missing picture as
        // one of size 0.
        EXPECT_NE(surface_, nullptr);
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    // A copy would free the same surface a second time.
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    Colour at(int x, int y) const {
        // Outside the picture reads as black, so lit() is false there.
        if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c_black;
        const Uint32 p = static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
        return {r, g, b};
    }
    bool lit(int x, int y) const {
        const Colour c = at(x, y);
        // The sum of the channels must pass 96: (32, 32, 32) is still dark and (33, 32, 32) is
        // lit.
        return c.r + c.g + c.b > 96;
    }
    // The smallest box around the lit pixels, or an empty one when the frame is dark.
    Box lit_box() const {
        Box box;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (lit(x, y)) {
                    box.x1 = std::min(box.x1, x);
                    box.y1 = std::min(box.y1, y);
                    box.x2 = std::max(box.x2, x);
                    box.y2 = std::max(box.y2, y);
                }
        return box;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// Channels within tolerance, for blended colours that are not exact.
inline ::testing::AssertionResult near_colour(Colour got, Colour want, int tolerance = 3) {
    // The tolerance itself still passes: with 3, channels 3 apart are near and 4 apart are not.
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (!off(got.r, want.r) && !off(got.g, want.g) && !off(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "), want (" << int(want.r)
           << "," << int(want.g) << "," << int(want.b) << ")";
}

}  // namespace eng::draw_support
