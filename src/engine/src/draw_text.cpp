#include "draw_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace eng {

namespace {

// Enough for every label of a screen plus a score that changes every few frames.
constexpr std::size_t cache_capacity = 256;

int ttf_align(HAlign align) {
    switch (align) {
        case HAlign::centre: return TTF_WRAPPED_ALIGN_CENTER;
        case HAlign::right: return TTF_WRAPPED_ALIGN_RIGHT;
        case HAlign::left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (const int part : {k.font, k.raster_size, k.wrap, static_cast<int>(k.align)})
        h = h * 1000003u ^ static_cast<std::size_t>(part);
    return h;
}

TextRenderer::~TextRenderer() { close_all(); }

void TextRenderer::close_all() {
    for (auto& entry : entries_) SDL_DestroyTexture(entry.rendered.texture);
    entries_.clear();
    index_.clear();
    for (auto& font : fonts_) {
        if (font.measure) TTF_CloseFont(font.measure);
        if (font.raster) TTF_CloseFont(font.raster);
    }
    fonts_.clear();
}

bool TextRenderer::load(const std::filesystem::path& dir, const std::vector<FontInfo>& fonts) {
    close_all();
    bool all = true;
    for (const auto& info : fonts) {
        const auto path = (dir / info.file).string();
        Font font{.point_size = info.point_size, .raster_size = info.point_size};
        font.measure = TTF_OpenFont(path.c_str(), info.point_size);
        font.raster = TTF_OpenFont(path.c_str(), info.point_size);
        if (!font.measure || !font.raster) {
            std::fprintf(stderr, "font %s: cannot open %s: %s\n", info.name.c_str(), path.c_str(),
                         TTF_GetError());
            if (font.measure) TTF_CloseFont(font.measure);
            if (font.raster) TTF_CloseFont(font.raster);
            font.measure = font.raster = nullptr;
            all = false;
        }
        fonts_.push_back(font);
    }
    return all;
}

const char* TextRenderer::c_string(std::string_view s) {
    scratch_.assign(s);
    return scratch_.c_str();
}

double TextRenderer::width(FontId f, std::string_view s) {
    if (f < 0 || f >= static_cast<int>(fonts_.size()) || !fonts_[f].measure || s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(fonts_[f].measure, c_string(s), &w, &h) != 0) return 0;
    return w;
}

double TextRenderer::height(FontId f) const {
    if (f < 0 || f >= static_cast<int>(fonts_.size()) || !fonts_[f].measure) return 0;
    return TTF_FontHeight(fonts_[f].measure);
}

TTF_Font* TextRenderer::raster_font(Font& font, int size) {
    // Resizing drops SDL_ttf's glyph cache, but the size only changes with the window's scale.
    if (size != font.raster_size && TTF_SetFontSize(font.raster, size) == 0) font.raster_size = size;
    return font.raster;
}

const TextRenderer::Rendered* TextRenderer::render(FontId f, std::string_view s, double view_scale,
                                                   double wrap_width, HAlign align) {
    if (f < 0 || f >= static_cast<int>(fonts_.size()) || !fonts_[f].raster || s.empty()) return nullptr;
    Font& font = fonts_[f];
    const int size = std::max(1, static_cast<int>(std::lround(font.point_size * view_scale)));
    const double pixels_per_unit = static_cast<double>(size) / font.point_size;

    lookup_.font = f;
    lookup_.raster_size = size;
    lookup_.wrap =
        wrap_width > 0 ? std::max(1, static_cast<int>(std::lround(wrap_width * pixels_per_unit))) : 0;
    // Alignment only changes the picture when lines are broken.
    lookup_.align = lookup_.wrap > 0 ? align : HAlign::left;
    lookup_.text.assign(s);

    if (const auto hit = index_.find(lookup_); hit != index_.end()) {
        entries_.splice(entries_.begin(), entries_, hit->second);
        return &hit->second->rendered;
    }
    raster_font(font, size);
    return create(font);
}

const TextRenderer::Rendered* TextRenderer::create(Font& font) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (lookup_.wrap > 0) {
        TTF_SetFontWrappedAlign(font.raster, ttf_align(lookup_.align));
        surface = TTF_RenderUTF8_Blended_Wrapped(font.raster, lookup_.text.c_str(), white,
                                                 static_cast<Uint32>(lookup_.wrap));
    } else {
        surface = TTF_RenderUTF8_Blended(font.raster, lookup_.text.c_str(), white);
    }
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    if (entries_.size() >= cache_capacity) {
        SDL_DestroyTexture(entries_.back().rendered.texture);
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    const double pixels_per_unit = static_cast<double>(lookup_.raster_size) / font.point_size;
    entries_.push_front({lookup_, {texture, w, h, pixels_per_unit}});
    index_.emplace(lookup_, entries_.begin());
    return &entries_.front().rendered;
}

}  // namespace eng
