// The generated atlas pages, for tests that look at a sprite's own pictures or swap them for
// patterns: frames are read and painted as one strip, side by side, however the atlas laid
// them out.
//
//   AtlasPages pages(asset_dir, manifest);
//   auto strip = pages.strip(*manifest.sprite("b_gap"));      // RGBA, frames side by side
//   pages.paint(*manifest.sprite("b_gap"), painter);          // then pages.save()
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets.h"

using Image = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class AtlasPages {
public:
    // Colour of strip pixel (x, y), the strip being w x h.
    using Painter = std::function<SDL_Color(int x, int y, int w, int h)>;

    AtlasPages(std::filesystem::path dir, const eng::Manifest& manifest) : dir_(std::move(dir)) {
        for (const eng::AtlasPage& page : manifest.pages) {
            const std::string& file = page.file;
            files_.push_back(file);
            const Image loaded(IMG_Load((dir_ / file).c_str()), SDL_FreeSurface);
            if (!loaded) ADD_FAILURE() << file << ": " << IMG_GetError();
            pages_.emplace_back(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                                       : nullptr,
                                SDL_FreeSurface);
        }
    }

    Image strip(const eng::SpriteInfo& s) const {
        Image out(SDL_CreateRGBSurfaceWithFormat(0, s.frames * s.frame_w, s.frame_h, 32,
                                                 SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
        for (int i = 0; i < s.frames; ++i) {
            const eng::AtlasSpot& spot = s.spots[static_cast<std::size_t>(i)];
            SDL_Surface* page = pages_.at(static_cast<std::size_t>(spot.page)).get();
            if (!page) return Image(nullptr, SDL_FreeSurface);
            SDL_Rect from{spot.x, spot.y, s.frame_w, s.frame_h}, to{i * s.frame_w, 0, s.frame_w, s.frame_h};
            SDL_SetSurfaceBlendMode(page, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(page, &from, out.get(), &to);
        }
        return out;
    }

    // Paints the frames and the border of edge pixels the atlas keeps around each, so that
    // filtering at a frame's edge sees the pattern too.
    void paint(const eng::SpriteInfo& s, const Painter& painter) {
        const int w = s.frames * s.frame_w, h = s.frame_h;
        for (int i = 0; i < s.frames; ++i) {
            const eng::AtlasSpot& spot = s.spots[static_cast<std::size_t>(i)];
            SDL_Surface* page = pages_.at(static_cast<std::size_t>(spot.page)).get();
            if (!page) return;
            for (int y = -1; y <= s.frame_h; ++y)
                for (int x = -1; x <= s.frame_w; ++x) {
                    const int px = spot.x + x, py = spot.y + y;
                    if (px < 0 || py < 0 || px >= page->w || py >= page->h) continue;
                    const SDL_Color c = painter(i * s.frame_w + std::clamp(x, 0, s.frame_w - 1),
                                                std::clamp(y, 0, s.frame_h - 1), w, h);
                    static_cast<Uint32*>(page->pixels)[py * page->pitch / 4 + px] =
                        SDL_MapRGBA(page->format, c.r, c.g, c.b, c.a);
                }
        }
        touched_.resize(pages_.size());
        for (const eng::AtlasSpot& spot : s.spots) touched_[static_cast<std::size_t>(spot.page)] = true;
    }

    // Writes the pages that were painted back to their files.
    void save() const {
        for (std::size_t p = 0; p < touched_.size(); ++p)
            if (touched_[p]) {
                EXPECT_EQ(IMG_SavePNG(pages_[p].get(), (dir_ / files_[p]).c_str()), 0);
            }
    }

private:
    std::filesystem::path dir_;
    std::vector<std::string> files_;
    std::vector<Image> pages_;
    std::vector<bool> touched_;
};
