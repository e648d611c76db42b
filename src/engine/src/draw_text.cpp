/*
 * Turns strings into white textures and reports their width, height and inked box. render() fills
 * lookup_ with font, raster size, wrap width, alignment and text; a match in index_ moves to the
 * front of entries_, otherwise create() rasterises the text, puts it in the shared area or a
 * texture of its own, and files it. Measuring uses a second face that stays at the manifest's
 * size, so widths do not depend on the view scale. Font ids index fonts_, so load() comes first,
 * and use_area() after it, since loading forgets the area.
 */
#include "draw_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/read_file.h"

namespace eng {

namespace {

// Enough for every label of a screen plus a score that changes every few frames.
constexpr std::size_t cache_capacity = 256;
constexpr std::size_t largest_font = 64u << 20;  // a font of every script there is

int ttf_align(HAlign align) {
    switch (align) {
        case HAlign::centre: return TTF_WRAPPED_ALIGN_CENTER;
        case HAlign::right: return TTF_WRAPPED_ALIGN_RIGHT;
        case HAlign::left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

// Multiplying before each mix makes the order of the fields count, so swapped raster size and wrap
// do not cancel out. Unsigned overflow just wraps.
std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    for (const int part : {k.font, k.raster_size, k.wrap, static_cast<int>(k.align)})
        h = h * 1000003u ^ static_cast<std::size_t>(part);
    return h;
}

TextRenderer::~TextRenderer() { close_all(); }

// Frees only a texture of the entry's own; the area's texture is shared by other entries. The
// caller still has to take the entry out of entries_ and index_.
void TextRenderer::drop(const Entry& entry) {
    if (entry.rendered.own_texture) SDL_DestroyTexture(entry.rendered.texture);
}

void TextRenderer::close_all() {
    for (auto& entry : entries_) drop(entry);
    entries_.clear();
    index_.clear();
    shelves_.clear();
    area_texture_ = nullptr;
    // The faces are closed before fonts_.clear() releases the file bytes they read from.
    for (auto& font : fonts_) {
        if (font.measure) TTF_CloseFont(font.measure);
        if (font.raster) TTF_CloseFont(font.raster);
    }
    fonts_.clear();
}

// A font that fails to open still takes its slot, with both faces null, so the ids of the fonts
// after it stay right. The result is false if even one failed, but the others remain usable.
bool TextRenderer::load(const std::filesystem::path& dir, const std::vector<FontInfo>& fonts) {
    close_all();
    bool all = true;
    for (const auto& info : fonts) {
        const auto path = (dir / info.file).string();
        Font font;
        font.point_size = font.raster_size = info.point_size;
        FileText read = read_file(path, largest_font);
        font.file = std::make_shared<const std::string>(std::move(read.bytes));
        // The argument 1 hands the stream to SDL_ttf, which closes it even when opening fails. The
        // bytes sit behind a shared pointer, so their address holds when Font is copied into
        // fonts_ or the vector grows.
        const auto open = [&] {
            return read.status != FileStatus::read
                       ? nullptr
                       : TTF_OpenFontRW(SDL_RWFromConstMem(font.file->data(),
                                                           static_cast<int>(font.file->size())),
                                        1, info.point_size);
        };
        font.measure = open();
        font.raster = open();
        if (!font.measure || !font.raster) {
            std::fprintf(stderr, "font %s: cannot open %s: %s\n", info.name.c_str(), path.c_str(),
                         read.status == FileStatus::read ? TTF_GetError() : read.why.c_str());
            if (font.measure) TTF_CloseFont(font.measure);
            if (font.raster) TTF_CloseFont(font.raster);
            font.measure = font.raster = nullptr;
            all = false;
        }
        fonts_.push_back(font);
    }
    return all;
}

void TextRenderer::use_area(SDL_Texture* texture, const SDL_Rect& area) {
    // Entries in the old area point at the old texture, so they go before it is replaced. Texts
    // with their own textures stay cached.
    empty_area();
    area_texture_ = texture;
    area_ = area;
}

// Forgets every text in the area, which starts empty again; texts still wanted are rendered
// anew the next time they are drawn.
void TextRenderer::empty_area() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->rendered.own_texture) {
            ++it;
            continue;
        }
        // The index entry goes first, because its key is read from the list node erased next.
        index_.erase(it->key);
        it = entries_.erase(it);
    }
    shelves_.clear();
}

// Takes the first shelf that is tall enough and has room, else opens one below the last. In an
// area 100 wide, a 60x12 text opens a shelf at y 0, a 30x10 one joins it at x 60, and a 20x10 one
// would end at 110, so it opens a shelf at y 12.
bool TextRenderer::find_place(int w, int h, SDL_Point& at) {
    for (Shelf& shelf : shelves_)
        if (h <= shelf.h && shelf.x + w <= area_.w) {
            at = {area_.x + shelf.x, area_.y + shelf.y};
            shelf.x += w;
            return true;
        }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().h;
    if (top + h > area_.h || w > area_.w) return false;
    shelves_.push_back({top, h, w});
    at = {area_.x, area_.y + top};
    return true;
}

bool TextRenderer::place_in_area(SDL_Surface* text, Rendered& out) {
    // A clear pixel all round, so filtering at a text's edge never reads its neighbour.
    const int w = text->w + 2, h = text->h + 2;
    // A text too large even for an empty area is turned away here, before it could make the others
    // be thrown out.
    if (!area_texture_ || w > area_.w || h > area_.h) return false;
    SDL_Point at;
    if (!find_place(w, h, at)) {
        // Single places are not reclaimed; a full area is emptied whole. This is why a Rendered
        // from an earlier render() call must not be kept.
        empty_area();
        if (!find_place(w, h, at)) return false;
    }
    // SDL_UpdateTexture copies raw pixels without converting them, so the padded copy must have
    // the texture's own format.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(area_texture_, &format, nullptr, nullptr, nullptr);
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!padded) return false;
    SDL_Rect inside{1, 1, text->w, text->h};
    // With blending on, the blit would mix the white glyph edges with the clear black below and
    // darken them; switched off, it copies colour and alpha as they are.
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(text, nullptr, padded, &inside);
    const SDL_Rect place{at.x, at.y, w, h};
    const bool ok = SDL_UpdateTexture(area_texture_, &place, padded->pixels, padded->pitch) == 0;
    SDL_FreeSurface(padded);
    if (!ok) return false;
    out.texture = area_texture_;
    out.source = {at.x + 1, at.y + 1, text->w, text->h};
    out.own_texture = false;
    return true;
}

// A string_view need not end in NUL, which SDL_ttf requires. The pointer holds only until the next
// call, which reuses scratch_.
const char* TextRenderer::c_string(std::string_view s) {
    scratch_.assign(s);
    return scratch_.c_str();
}

double TextRenderer::width(FontId f, std::string_view s) {
    if (f < 0 || f >= static_cast<int>(fonts_.size()) || !fonts_[f].measure || s.empty()) return 0;
    Font& font = fonts_[f];
    if (const auto known = font.widths.find(s); known != font.widths.end()) return known->second;
    int w = 0, h = 0;
    // A failed measurement returns 0 without being cached, so the next call tries again.
    if (TTF_SizeUTF8(font.measure, c_string(s), &w, &h) != 0) return 0;
    // A score that keeps changing would fill it without end.
    if (font.widths.size() >= cache_capacity) font.widths.clear();
    font.widths.emplace(s, w);
    return w;
}

double TextRenderer::height(FontId f) const {
    if (f < 0 || f >= static_cast<int>(fonts_.size()) || !fonts_[f].measure) return 0;
    return TTF_FontHeight(fonts_[f].measure);
}

InkBox TextRenderer::ink(FontId f, std::string_view s) {
    InkBox box;
    if (f < 0 || f >= static_cast<int>(fonts_.size()) || !fonts_[f].measure || s.empty()) return box;
    // The glyphs' own metrics leave out kerning and hinting; the rendered pixels do not.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(fonts_[f].measure, c_string(s), white);
    if (!rendered) return box;
    // In this format alpha is the fourth byte of each pixel whatever the machine's byte order,
    // which the scan below relies on.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!pixels) return box;
    SDL_LockSurface(pixels);
    // The bounds start inside out, so the first inked pixel sets all four. If right is still -1
    // afterwards, nothing was inked, as with a text of spaces, and the default box is returned.
    // Ink in columns 2 to 5 gives a left of 2 and a right of 6.
    int left = pixels->w, top = pixels->h, right = -1, bottom = -1;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x)
            if (row[x * 4 + 3] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    SDL_UnlockSurface(pixels);
    SDL_FreeSurface(pixels);
    // A pixel covers the unit from its corner: the ink ends at the far side of the last one.
    if (right >= 0) box = {static_cast<double>(left), static_cast<double>(top), right + 1.0, bottom + 1.0};
    return box;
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
    // Font sizes are whole and at least 1, so the scale in effect can differ from view_scale.
    // Point size 12 at 1.3 gives 15.6, rounded to 16, hence 16 / 12 pixels per unit, and a wrap
    // width of 90 becomes 120.
    const int size = std::max(1, static_cast<int>(std::lround(font.point_size * view_scale)));
    const double pixels_per_unit = static_cast<double>(size) / font.point_size;

    lookup_.font = f;
    lookup_.raster_size = size;
    // 0 means no wrapping, so a tiny positive width is raised to 1 rather than rounded down to it.
    lookup_.wrap =
        wrap_width > 0 ? std::max(1, static_cast<int>(std::lround(wrap_width * pixels_per_unit))) : 0;
    // Alignment only changes the picture when lines are broken.
    lookup_.align = lookup_.wrap > 0 ? align : HAlign::left;
    lookup_.text.assign(s);

    if (const auto hit = index_.find(lookup_); hit != index_.end()) {
        // Splicing moves the node without invalidating its iterator, so index_ needs no update.
        entries_.splice(entries_.begin(), entries_, hit->second);
        return &hit->second->rendered;
    }
    // create() rasterises at whatever size the face has, so the size must match lookup_ before the
    // call.
    raster_font(font, size);
    return create(font);
}

// Expects lookup_ to be filled in and font.raster already resized. On failure it returns null and
// caches nothing.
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
    Rendered rendered;
    rendered.width = surface->w;
    rendered.height = surface->h;
    rendered.source = {0, 0, surface->w, surface->h};
    rendered.pixels_per_unit = static_cast<double>(lookup_.raster_size) / font.point_size;
    if (!place_in_area(surface, rendered)) {
        rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (rendered.texture) {
            // Set explicitly because a texture takes over its surface's blend mode, which
            // place_in_area() may have switched off before failing.
            SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(rendered.texture, SDL_ScaleModeLinear);
        }
    }
    SDL_FreeSurface(surface);
    if (!rendered.texture) return nullptr;

    // Checked after placing, which may itself have emptied the area and shortened the list.
    // Evicting a text in the area frees its entry but not its pixels' place.
    if (entries_.size() >= cache_capacity) {
        drop(entries_.back());
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front({lookup_, rendered});
    index_.emplace(lookup_, entries_.begin());
    return &entries_.front().rendered;
}

}  // namespace eng
