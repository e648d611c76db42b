#include "engine/draw.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

#include "draw_text.h"
#include "engine/read_file.h"
#include "engine/sdl_calls.h"
#include "engine/whole_file.h"

namespace eng {

namespace {

constexpr int circle_segments = 48;
// An atlas page is a few megabytes at most; a page file past this is no page.
constexpr std::size_t largest_page = 256u << 20;

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

struct PageTexture {
    std::string path;
    SDL_Texture* texture = nullptr;  // null until read, and on an offscreen target
    SDL_Surface* pixels = nullptr;   // an offscreen target's page once read, to cut sprites from
    int width = 0, height = 0;       // as the manifest gives them
    bool failed = false;             // missing, unreadable or not of its size
};

// One frame of a sprite as the renderer sees it: the page it lies on and where.
struct Picture {
    const PageTexture* page = nullptr;
    SDL_Rect source{};
};

Uint8 alpha_byte(double alpha) { return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)); }

// Animation counters run on past the last frame; they wrap.
int wrap_frame(int frame, int frames) { return ((frame % frames) + frames) % frames; }

// Canvases and the CPU's copies of them share one byte order on every platform.
constexpr Uint32 canvas_format = SDL_PIXELFORMAT_RGBA32;
constexpr int bytes_per_pixel = 4, alpha_byte_at = 3;

// SDL_image writing to a file takes no notice of a failed write (a full disk, a size limit) and
// leaves a torn picture behind: the picture is encoded in memory, then written whole.
Sint64 bytes_size(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 bytes_seek(SDL_RWops* rw, Sint64, int whence) { return whence == RW_SEEK_SET ? -1 : bytes_size(rw); }
size_t bytes_write(SDL_RWops* rw, const void* from, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(from), size * count);
    return count;
}
int bytes_close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool write_png(SDL_Surface* image, const std::filesystem::path& file) {
    if (!image) return false;
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->size = bytes_size;
    rw->seek = bytes_seek;
    rw->write = bytes_write;
    rw->close = bytes_close;
    rw->hidden.unknown.data1 = &bytes;
    const bool encoded = IMG_SavePNG_RW(image, rw, 1) == 0;
    if (!encoded || bytes.empty()) return false;
    if (const std::string why = write_file_whole(file, bytes); !why.empty()) {
        std::fprintf(stderr, "picture: %s\n", why.c_str());
        return false;
    }
    return true;
}

}  // namespace

struct CanvasPicture {
    SDL_Texture* texture = nullptr;  // null once the renderer dropped it
    double w = 0, h = 0;             // room units
    int pixel_w = 0, pixel_h = 0;

    CanvasPicture() = default;
    CanvasPicture(const CanvasPicture&) = delete;
    CanvasPicture& operator=(const CanvasPicture&) = delete;
    ~CanvasPicture() { drop(); }
    void drop() {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
};

Canvas::operator bool() const { return picture_ && picture_->texture; }

struct Draw::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the software target's pixels
    bool owns_video = false, owns_ttf = false;
    int width = 0, height = 0;

    ViewRect view;         // where drawing goes now: the frame's view, or a canvas's
    ViewRect screen_view;  // the frame's
    PixelRect area;        // where the frame's view lies on the target, in its pixels
    Colour band_colour = c_black;
    WindowPlace windowed;  // the window's place when last seen out of full screen
    double scale_x = 1, scale_y = 1;
    bool render = false, frame_kept = false;

    // Every canvas made, so that all of them can be dropped when the renderer loses them.
    std::vector<std::weak_ptr<CanvasPicture>> canvases;
    std::shared_ptr<CanvasPicture> scratch;    // where erase works out a sprite's coverage
    int max_texture_w = 0, max_texture_h = 0;  // 0: no limit
    // Set by SDL's event watch, which may run on whichever thread reported the reset.
    std::atomic<bool> targets_lost{false};

    std::vector<SpriteInfo> sprites;
    std::vector<PageTexture> pages;
    std::vector<bool> sprite_whole;  // every frame of the sprite lies on a page that is there
    // An offscreen target draws each sprite from a strip of its own frames, cut from the pages
    // when first drawn. The software renderer rebuilds a texture's blitter whenever its tint
    // changes, which on one shared page would happen at almost every sprite; texture changes,
    // which batching renderers pay for, cost it nothing.
    std::vector<PageTexture> strips;
    // The white square, on renderers where texture changes cost draw calls; null elsewhere,
    // and shapes are filled directly.
    std::optional<Picture> white;
    NameIndex sprite_names, font_names;
    std::unique_ptr<TextRenderer> text;

    // Reused by every geometry call so drawing does not allocate once warmed up.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SdlCall>* log = nullptr;

    // Each noted only while a log is kept; callers test log first, so that drawing pays one
    // branch for it.
    void note(SdlCall::Kind kind, SDL_Texture* texture, SDL_Color colour = {},
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        SdlCall& c = log->emplace_back();
        c.kind = kind;
        c.texture = texture;
        c.colour = colour;
        c.blend = blend;
    }
    void note_copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, SDL_Color mods,
                   SDL_RendererFlip flip = SDL_FLIP_NONE) {
        note(SdlCall::Kind::copy, texture, mods);
        SdlCall& c = log->back();
        c.no_source = !source;
        if (source) c.source = *source;
        c.dest = dest;
        c.flip = flip;
    }
    void note_fill(const SDL_FRect& dest, SDL_Color colour, SDL_BlendMode blend) {
        note(SdlCall::Kind::fill, nullptr, colour, blend);
        log->back().dest = dest;
    }

    ~Impl() {
        SDL_DelEventWatch(watch_events, this);
        text.reset();
        free_sprites();
        // The renderer frees its textures with it; canvases still held elsewhere must not.
        drop_canvases();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (owns_ttf) TTF_Quit();
        if (owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void free_sprites() {
        for (auto* list : {&pages, &strips})
            for (auto& p : *list) {
                if (p.texture) SDL_DestroyTexture(p.texture);
                SDL_FreeSurface(p.pixels);
            }
        pages.clear();
        strips.clear();
        sprite_whole.clear();
        white.reset();
    }

    static int SDLCALL watch_events(void* impl, SDL_Event* e) {
        if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
            static_cast<Impl*>(impl)->targets_lost = true;
        return 0;
    }

    void drop_canvases() {
        for (const auto& weak : canvases)
            if (const auto picture = weak.lock()) picture->drop();
        canvases.clear();
        scratch.reset();
    }

    // Where drawing went before drawing into a canvas, to go back to.
    struct Aim {
        SDL_Texture* target;
        ViewRect view;
        double scale_x, scale_y;
        bool render;
    };
    Aim aim_at(const CanvasPicture& p) {
        const Aim before{SDL_GetRenderTarget(renderer), view, scale_x, scale_y, render};
        SDL_SetRenderTarget(renderer, p.texture);
        if (log) note(SdlCall::Kind::target, p.texture);
        view = {0, 0, p.w, p.h};
        scale_x = p.pixel_w / p.w;
        scale_y = p.pixel_h / p.h;
        render = true;
        return before;
    }
    void aim_back(const Aim& a) {
        SDL_SetRenderTarget(renderer, a.target);
        if (log) note(SdlCall::Kind::target, a.target);
        view = a.view;
        scale_x = a.scale_x;
        scale_y = a.scale_y;
        render = a.render;
    }

    std::shared_ptr<CanvasPicture> make_picture(double w, double h, int pixel_w, int pixel_h) {
        auto p = std::make_shared<CanvasPicture>();
        p->texture = SDL_CreateTexture(renderer, canvas_format, SDL_TEXTUREACCESS_TARGET, pixel_w, pixel_h);
        if (!p->texture) {
            std::fprintf(stderr, "draw: cannot make a %d x %d canvas: %s\n", pixel_w, pixel_h,
                         SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p->texture, SDL_ScaleModeLinear);
        p->w = w;
        p->h = h;
        p->pixel_w = pixel_w;
        p->pixel_h = pixel_h;
        std::erase_if(canvases, [](const auto& weak) { return weak.expired(); });
        canvases.push_back(p);
        fill(*p, nullptr, c_black, 0);
        return p;
    }

    // Sets the pixels of area (all of them when null) to the colour, opacity included.
    void fill(const CanvasPicture& p, const SDL_Rect* area, Colour colour, double alpha) {
        const Aim before = aim_at(p);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, alpha_byte(alpha));
        SDL_RenderFillRect(renderer, area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (log) {
            const SDL_Rect size = target_area(), all{0, 0, size.w, size.h}, r = area ? *area : all;
            note_fill({float(r.x), float(r.y), float(r.w), float(r.h)},
                      {colour.r, colour.g, colour.b, alpha_byte(alpha)}, SDL_BLENDMODE_NONE);
        }
        aim_back(before);
    }

    // The current target's pixels in area.
    std::vector<Uint8> read(const SDL_Rect& area) const {
        std::vector<Uint8> bytes(static_cast<std::size_t>(area.w) * area.h * bytes_per_pixel);
        if (SDL_RenderReadPixels(renderer, &area, canvas_format, bytes.data(), area.w * bytes_per_pixel) != 0)
            bytes.clear();
        return bytes;
    }

    // The canvas pixels a sprite drawn so may touch, with a pixel to spare for filtering.
    SDL_Rect sprite_area(const CanvasPicture& p, const SpriteInfo& info, double x, double y, double xscale,
                         double yscale, double rotation) const {
        const double radians = rotation * std::numbers::pi / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        const double kx = p.pixel_w / p.w, ky = p.pixel_h / p.h;
        double x0 = p.pixel_w, y0 = p.pixel_h, x1 = 0, y1 = 0;
        for (const double fx : {0.0, static_cast<double>(info.frame_w)})
            for (const double fy : {0.0, static_cast<double>(info.frame_h)}) {
                const double lx = (fx - info.origin_x) * xscale, ly = (fy - info.origin_y) * yscale;
                const double px = (x + lx * c + ly * s) * kx, py = (y - lx * s + ly * c) * ky;
                x0 = std::min(x0, px);
                y0 = std::min(y0, py);
                x1 = std::max(x1, px);
                y1 = std::max(y1, py);
            }
        const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        const int right = std::min(p.pixel_w, static_cast<int>(std::ceil(x1)) + 1);
        const int bottom = std::min(p.pixel_h, static_cast<int>(std::ceil(y1)) + 1);
        return {left, top, right - left, bottom - top};
    }

    // The current target's drawn area in its pixels: a canvas's whole picture, the frame's view.
    SDL_Rect target_area() const {
        SDL_Rect size{area.x, area.y, area.w, area.h};
        if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
            size.x = size.y = 0;
            SDL_QueryTexture(target, nullptr, nullptr, &size.w, &size.h);
        }
        return size;
    }

    // The frame's view fills the letterbox; SDL keeps this viewport for the frame's target
    // while drawing goes into a canvas, and gives it back after.
    void aim_at_area() {
        area = letterbox({double(width), double(height)}, {screen_view.w, screen_view.h});
        if (SDL_GetRenderTarget(renderer)) return;
        const SDL_Rect viewport{area.x, area.y, area.w, area.h};
        SDL_RenderSetViewport(renderer, &viewport);
    }
    bool letterboxed() const { return area != PixelRect{0, 0, width, height}; }

    SDL_FPoint to_screen(double x, double y) const {
        return {static_cast<float>((x - view.x) * scale_x), static_cast<float>((y - view.y) * scale_y)};
    }

    void vertex(double x, double y, SDL_Color colour, float u = 0, float v = 0) {
        vertices.push_back({to_screen(x, y), colour, {u, v}});
    }

    void flush_geometry(const PageTexture* page) {
        SDL_Texture* texture = page ? page->texture : nullptr;
        // The tint travels in the vertex colours; a colour mod left by a blit would apply twice.
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        if (log) {
            note(SdlCall::Kind::geometry, texture);
            log->back().vertices = vertices;
            log->back().indices = indices;
        }
        vertices.clear();
        indices.clear();
    }

    // What both kinds of target need once they have a renderer.
    bool start() {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "draw: TTF_Init failed: %s\n", TTF_GetError());
            return false;
        }
        owns_ttf = true;
        // Without this, untextured shapes ignore their alpha.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            max_texture_w = info.max_texture_width;
            max_texture_h = info.max_texture_height;
        }
        text = std::make_unique<TextRenderer>(renderer);
        SDL_AddEventWatch(watch_events, this);
        return true;
    }

    // A plain blit: the software renderer's fastest path, and it filters linearly.
    void copy_upright(const Picture& p, const SpriteInfo& info, double x, double y, double xscale,
                      double yscale, Colour tint, double alpha) {
        // SDL mirrors inside the destination rectangle, so a flipped sprite's origin is
        // measured from the opposite edge.
        const double origin_x = xscale < 0 ? info.frame_w - info.origin_x : info.origin_x;
        const double origin_y = yscale < 0 ? info.frame_h - info.origin_y : info.origin_y;
        const double w = std::abs(xscale) * scale_x, h = std::abs(yscale) * scale_y;
        const SDL_FPoint at = to_screen(x, y);
        const SDL_FRect dest{static_cast<float>(at.x - origin_x * w), static_cast<float>(at.y - origin_y * h),
                             static_cast<float>(info.frame_w * w), static_cast<float>(info.frame_h * h)};
        const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(p.page->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(p.page->texture, alpha_byte(alpha));
        SDL_RenderCopyExF(renderer, p.page->texture, &p.source, &dest, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        if (log)
            note_copy(p.page->texture, &p.source, dest, {tint.r, tint.g, tint.b, alpha_byte(alpha)},
                      static_cast<SDL_RendererFlip>(flip));
    }

    // Turned sprites go through geometry: the software renderer's rotated blit rebuilds
    // surfaces on every call and erodes small sprites to nothing.
    void quad_turned(const Picture& p, const SpriteInfo& info, double x, double y, double xscale,
                     double yscale, double rotation, Colour tint, double alpha) {
        const double radians = rotation * std::numbers::pi / 180;
        const double c = std::cos(radians), s = std::sin(radians);
        const SDL_Color colour{tint.r, tint.g, tint.b, alpha_byte(alpha)};
        const float u0 = static_cast<float>(p.source.x) / p.page->width;
        const float u1 = static_cast<float>(p.source.x + p.source.w) / p.page->width;
        const float v0 = static_cast<float>(p.source.y) / p.page->height;
        const float v1 = static_cast<float>(p.source.y + p.source.h) / p.page->height;
        const auto corner = [&](double fx, double fy, float u, float v) {
            const double lx = (fx - info.origin_x) * xscale, ly = (fy - info.origin_y) * yscale;
            // Counter-clockwise on a screen whose y axis points down.
            vertex(x + lx * c + ly * s, y - lx * s + ly * c, colour, u, v);
        };
        corner(0, 0, u0, v0);
        corner(info.frame_w, 0, u1, v0);
        corner(info.frame_w, info.frame_h, u1, v1);
        corner(0, info.frame_h, u0, v1);
        indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
        flush_geometry(p.page);
    }

    bool drawable(SpriteId s) const {
        return s >= 0 && s < static_cast<int>(sprite_whole.size()) && sprite_whole[s];
    }
    // The frame of a drawable sprite, its page read if it was not yet; animation counters run
    // on past the last frame and wrap. Null when the page cannot be read.
    std::optional<Picture> picture(SpriteId s, int frame) {
        const SpriteInfo& info = sprites[s];
        const int f = wrap_frame(frame, info.frames);
        if (surface) {
            PageTexture& strip = strips[s];
            if (!strip.texture && (strip.failed || !cut_strip(s, strip))) return std::nullopt;
            return Picture{&strip, {f * info.frame_w, 0, info.frame_w, info.frame_h}};
        }
        const AtlasSpot& spot = info.spots[f];
        PageTexture& page = pages[spot.page];
        if (!page.texture) return std::nullopt;
        return Picture{&page, {spot.x, spot.y, info.frame_w, info.frame_h}};
    }

    static void filter(SDL_Texture* texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Rotated and scaled-down sprites look jagged with the default nearest filter.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }

    // Reads the page: into a texture for a window, into pixels for an offscreen target.
    bool read(PageTexture& page) {
        if (page.texture || page.pixels || page.failed) return !page.failed;
        const FileText file = read_file(page.path, largest_page);
        SDL_Surface* image = nullptr;
        if (file.status == FileStatus::read)
            image =
                IMG_Load_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
        else
            SDL_SetError("%s", file.why.c_str());
        if (image && (image->w != page.width || image->h != page.height)) {
            SDL_SetError("it is %d x %d, not %d x %d", image->w, image->h, page.width, page.height);
            SDL_FreeSurface(image);
            image = nullptr;
        }
        if (image && surface) {
            page.pixels = image;
        } else if (image) {
            page.texture = SDL_CreateTextureFromSurface(renderer, image);
            SDL_FreeSurface(image);
            if (page.texture) filter(page.texture);
        }
        if (!page.texture && !page.pixels) {
            std::fprintf(stderr, "atlas page %s: cannot load: %s\n", page.path.c_str(), SDL_GetError());
            page.failed = true;
        }
        return !page.failed;
    }

    bool cut_strip(SpriteId s, PageTexture& strip) {
        const SpriteInfo& info = sprites[s];
        strip.failed = true;
        SDL_Surface* cut =
            SDL_CreateRGBSurfaceWithFormat(0, strip.width, strip.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!cut) return false;
        for (int f = 0; f < info.frames; ++f) {
            PageTexture& page = pages[info.spots[f].page];
            if (!read(page)) {
                SDL_FreeSurface(cut);
                return false;
            }
            SDL_Rect from{info.spots[f].x, info.spots[f].y, info.frame_w, info.frame_h};
            SDL_Rect to{f * info.frame_w, 0, info.frame_w, info.frame_h};
            SDL_SetSurfaceBlendMode(page.pixels, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(page.pixels, &from, cut, &to);
        }
        strip.texture = SDL_CreateTextureFromSurface(renderer, cut);
        SDL_FreeSurface(cut);
        if (!strip.texture) return false;
        filter(strip.texture);
        strip.failed = false;
        return true;
    }

    // Untextured geometry, or geometry textured with the white square where there is one.
    void flush_shape() {
        if (white) {
            const SDL_Rect& w = white->source;
            const float u = (w.x + w.w / 2.0f) / white->page->width,
                        v = (w.y + w.h / 2.0f) / white->page->height;
            for (SDL_Vertex& vertex : vertices) vertex.tex_coord = {u, v};
            flush_geometry(white->page);
        } else {
            flush_geometry(nullptr);
        }
    }
};

Draw::Draw(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Draw::~Draw() = default;

namespace {

// Until told otherwise, a target shows one room pixel per pixel.
std::unique_ptr<Draw> with_whole_view(std::unique_ptr<Draw> draw) {
    draw->set_view(
        {0, 0, static_cast<double>(draw->target_width()), static_cast<double>(draw->target_height())});
    return draw;
}

}  // namespace

std::unique_ptr<Draw> Draw::create_window(const char* title, const WindowPlace& place, bool resizable) {
    auto impl = std::make_unique<Impl>();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "draw: SDL video failed: %s\n", SDL_GetError());
            return nullptr;
        }
        impl->owns_video = true;
    }
    const int x = place.centred ? SDL_WINDOWPOS_CENTERED : place.x,
              y = place.centred ? SDL_WINDOWPOS_CENTERED : place.y;
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI |
                         (resizable ? SDL_WINDOW_RESIZABLE : 0) |
                         (place.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->window = SDL_CreateWindow(title, x, y, place.w, place.h, flags);
    if (!impl->window) {
        std::fprintf(stderr, "draw: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL stops batching when a renderer is named (SDL_RENDER_DRIVER) unless told to keep it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // No vsync: the desktop loop does its own waiting, and vsync under Xvfb throttles tests.
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        std::fprintf(stderr, "draw: no renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererOutputSize(impl->renderer, &impl->width, &impl->height);
    impl->windowed = place;
    if (!impl->start()) return nullptr;
    return with_whole_view(std::unique_ptr<Draw>(new Draw(std::move(impl))));
}

std::unique_ptr<Draw> Draw::create_software(int w, int h) {
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        std::fprintf(stderr, "draw: no software target: %s\n", SDL_GetError());
        return nullptr;
    }
    impl->width = w;
    impl->height = h;
    if (!impl->start()) return nullptr;
    return with_whole_view(std::unique_ptr<Draw>(new Draw(std::move(impl))));
}

bool Draw::load_assets(const std::filesystem::path& dir, const Manifest& manifest) {
    auto& d = *impl_;
    d.free_sprites();
    d.sprites = manifest.sprites;
    d.sprite_names.clear();
    d.font_names.clear();
    bool all = true;
    // A window reads every page now, so that no frame of play waits for one. An offscreen
    // target reads a page when a sprite on it is first drawn: a headless run makes pixels only
    // for the odd screenshot, and most never need a page at all.
    const bool read_now = !d.surface;
    for (const AtlasPage& info : manifest.pages) {
        PageTexture page{.path = (dir / info.file).string(), .width = info.width, .height = info.height};
        if (!std::filesystem::is_regular_file(page.path)) {
            std::fprintf(stderr, "atlas page %s: missing\n", page.path.c_str());
            page.failed = true;
        }
        d.pages.push_back(page);
        if (read_now) d.read(d.pages.back());
        all = all && !d.pages.back().failed;
    }
    const auto on_page = [&](const AtlasSpot& spot, int w, int h) {
        const PageTexture& page = d.pages[spot.page];
        return !page.failed && spot.x + w <= page.width && spot.y + h <= page.height;
    };
    for (std::size_t i = 0; i < d.sprites.size(); ++i) {
        const auto& info = d.sprites[i];
        d.sprite_names.emplace(info.name, static_cast<int>(i));
        const bool whole = std::all_of(info.spots.begin(), info.spots.end(), [&](const AtlasSpot& spot) {
            return on_page(spot, info.frame_w, info.frame_h);
        });
        if (!whole) {
            std::fprintf(stderr, "sprite %s: a frame lies off its atlas page\n", info.name.c_str());
            all = false;
        }
        d.sprite_whole.push_back(whole);
        if (d.surface)
            d.strips.push_back(
                {.path = info.name, .width = info.frames * info.frame_w, .height = info.frame_h});
    }
    // The software renderer fills shapes faster than it stretches a texture over them, and a
    // texture change costs it nothing.
    constexpr int white_size = 2;
    if (!d.surface && manifest.white && on_page(*manifest.white, white_size, white_size))
        d.white = Picture{&d.pages[manifest.white->page],
                          {manifest.white->x, manifest.white->y, white_size, white_size}};
    for (std::size_t i = 0; i < manifest.fonts.size(); ++i)
        d.font_names.emplace(manifest.fonts[i].name, static_cast<int>(i));
    const bool fonts = d.text->load(dir, manifest.fonts);
    // Texts share the first page with the sprites where batching pays, as the white square does.
    if (const auto& area = manifest.text_area; d.white && area && on_page(area->at, area->w, area->h))
        d.text->use_area(d.pages[area->at.page].texture, {area->at.x, area->at.y, area->w, area->h});
    return fonts && all;
}

SpriteId Draw::sprite_id(std::string_view name) const {
    const auto it = impl_->sprite_names.find(name);
    return it == impl_->sprite_names.end() ? -1 : it->second;
}

FontId Draw::font_id(std::string_view name) const {
    const auto it = impl_->font_names.find(name);
    return it == impl_->font_names.end() ? -1 : it->second;
}

void Draw::begin_frame(Colour clear, bool render) {
    auto& d = *impl_;
    if (d.targets_lost.exchange(false)) d.drop_canvases();
    if (d.window) {
        // A window may be resized under the game (by the player, a browser page, a move to a
        // screen of another density): the view then fills as much of its new size as it can.
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(d.renderer, &w, &h) == 0 && (w != d.width || h != d.height)) {
            d.width = w;
            d.height = h;
            set_view(d.screen_view);
        }
    }
    d.render = rendering_ = render;
    if (!render) return;
    // A clear takes in the whole target, bands and all.
    const Colour whole = d.letterboxed() ? d.band_colour : clear;
    SDL_SetRenderDrawColor(d.renderer, whole.r, whole.g, whole.b, 255);
    SDL_RenderClear(d.renderer);
    if (d.log) d.note(SdlCall::Kind::clear, nullptr, {whole.r, whole.g, whole.b, 255});
    if (d.letterboxed()) rect(d.view.x, d.view.y, d.view.x + d.view.w, d.view.y + d.view.h, clear, 1);
}

void Draw::end_frame() {
    auto& d = *impl_;
    if (!d.render) return;
    if (d.window)
        SDL_RenderPresent(d.renderer);
    else
        SDL_RenderFlush(d.renderer);
    d.frame_kept = true;
}

bool Draw::save_png(const std::filesystem::path& file) const {
    const auto& d = *impl_;
    if (d.surface) return d.frame_kept && write_png(d.surface, file);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, d.width, d.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return false;
    // The whole window, bands and all: SDL reads only inside the viewport.
    SDL_RenderSetViewport(d.renderer, nullptr);
    const bool read =
        SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    const SDL_Rect viewport{d.area.x, d.area.y, d.area.w, d.area.h};
    SDL_RenderSetViewport(d.renderer, &viewport);
    const bool ok = read && write_png(shot, file);
    SDL_FreeSurface(shot);
    return ok;
}

void Draw::set_view(const ViewRect& view) {
    auto& d = *impl_;
    d.view = d.screen_view = view;
    d.aim_at_area();
    d.scale_x = d.area.w / view.w;
    d.scale_y = d.area.h / view.h;
}

const ViewRect& Draw::view() const { return impl_->view; }
int Draw::target_width() const { return impl_->width; }
int Draw::target_height() const { return impl_->height; }

ScreenMap Draw::screen_map() const {
    const auto& d = *impl_;
    Size window{double(d.width), double(d.height)}, output = window;
    if (d.window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(d.window, &w, &h);
        window = {double(w), double(h)};
        if (SDL_GetRendererOutputSize(d.renderer, &w, &h) == 0) output = {double(w), double(h)};
    }
    return ScreenMap(window, output, {d.screen_view.w, d.screen_view.h});
}

void Draw::set_band_colour(Colour colour) { impl_->band_colour = colour; }

WindowPlace Draw::window_place() {
    auto& d = *impl_;
    if (!d.window) return {};
    if (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) {
        WindowPlace place = d.windowed;
        place.full_screen = true;
        return place;
    }
    WindowPlace& place = d.windowed;
    place.centred = place.full_screen = false;
    SDL_GetWindowPosition(d.window, &place.x, &place.y);
    SDL_GetWindowSize(d.window, &place.w, &place.h);
    return place;
}

void Draw::set_window_place(const WindowPlace& place) {
    auto& d = *impl_;
    if (!d.window) return;
    SDL_SetWindowSize(d.window, place.w, place.h);
    if (place.centred)
        SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    else
        SDL_SetWindowPosition(d.window, place.x, place.y);
}

Borders Draw::window_borders() const {
    Borders b;
    if (impl_->window && SDL_GetWindowBordersSize(impl_->window, &b.top, &b.left, &b.bottom, &b.right) != 0)
        b = {};
    return b;
}

void Draw::toggle_full_screen() {
    auto& d = *impl_;
    if (!d.window) return;
    const bool full = window_place().full_screen;  // notes the windowed place before it goes
    SDL_SetWindowFullscreen(d.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Draw::put_sprite(SpriteId s, int frame, double x, double y, double xscale, double yscale,
                      double rotation, Colour tint, double alpha) {
    auto& d = *impl_;
    if (!d.drawable(s) || xscale == 0 || yscale == 0 || alpha <= 0) return;
    const SpriteInfo& info = d.sprites[s];
    const std::optional<Picture> p = d.picture(s, frame);
    if (!p) return;
    if (std::fmod(rotation, 360) == 0)
        d.copy_upright(*p, info, x, y, xscale, yscale, tint, alpha);
    else
        d.quad_turned(*p, info, x, y, xscale, yscale, rotation, tint, alpha);
}

void Draw::sprite_warped(SpriteId s, int frame, double x, double y, double xscale, double yscale, Colour tint,
                         double alpha, const Warp& warp, int cells) {
    auto& d = *impl_;
    if (!d.render || !d.drawable(s) || alpha <= 0) return;
    const SpriteInfo& info = d.sprites[s];
    const std::optional<Picture> picture = d.picture(s, frame);
    if (!picture) return;
    const Picture& p = *picture;
    const int n = std::max(1, cells);
    const SDL_Color colour{tint.r, tint.g, tint.b, alpha_byte(alpha)};

    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const double fx = static_cast<double>(i) / n, fy = static_cast<double>(j) / n;
            const Vec2 plain{fx * 2 - 1, fy * 2 - 1};
            const Vec2 bent = warp ? warp(plain) : plain;
            const double px = (bent.x + 1) / 2 * info.frame_w - info.origin_x;
            const double py = (bent.y + 1) / 2 * info.frame_h - info.origin_y;
            d.vertex(x + px * xscale, y + py * yscale, colour,
                     static_cast<float>((p.source.x + fx * info.frame_w) / p.page->width),
                     static_cast<float>((p.source.y + fy * info.frame_h) / p.page->height));
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, e = c + 1;
            d.indices.insert(d.indices.end(), {a, b, c, b, e, c});
        }
    }
    d.flush_geometry(p.page);
}

void Draw::rect(double x1, double y1, double x2, double y2, Colour colour, double alpha) {
    auto& d = *impl_;
    if (!d.render || alpha <= 0) return;
    const SDL_FPoint a = d.to_screen(std::min(x1, x2), std::min(y1, y2));
    const SDL_FPoint b = d.to_screen(std::max(x1, x2), std::max(y1, y2));
    if (d.white) {
        const SDL_Color c{colour.r, colour.g, colour.b, alpha_byte(alpha)};
        for (const SDL_FPoint& corner : {a, SDL_FPoint{b.x, a.y}, b, SDL_FPoint{a.x, b.y}})
            d.vertices.push_back({corner, c, {0, 0}});
        d.indices.insert(d.indices.end(), {0, 1, 2, 0, 2, 3});
        d.flush_shape();
        return;
    }
    const SDL_FRect area{a.x, a.y, b.x - a.x, b.y - a.y};
    SDL_SetRenderDrawColor(d.renderer, colour.r, colour.g, colour.b, alpha_byte(alpha));
    SDL_RenderFillRectF(d.renderer, &area);
    if (d.log) d.note_fill(area, {colour.r, colour.g, colour.b, alpha_byte(alpha)}, SDL_BLENDMODE_BLEND);
}

void Draw::line(double x1, double y1, double x2, double y2, double width, Colour colour, double alpha) {
    auto& d = *impl_;
    if (!d.render || alpha <= 0 || width <= 0) return;
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (length == 0) return;
    const double nx = -(y2 - y1) / length * width / 2, ny = (x2 - x1) / length * width / 2;
    const SDL_Color c{colour.r, colour.g, colour.b, alpha_byte(alpha)};
    d.vertex(x1 + nx, y1 + ny, c);
    d.vertex(x1 - nx, y1 - ny, c);
    d.vertex(x2 - nx, y2 - ny, c);
    d.vertex(x2 + nx, y2 + ny, c);
    d.indices.insert(d.indices.end(), {0, 1, 2, 0, 2, 3});
    d.flush_shape();
}

void Draw::circle(double x, double y, double radius, Colour colour, double alpha) {
    auto& d = *impl_;
    if (!d.render || alpha <= 0 || radius <= 0) return;
    const SDL_Color c{colour.r, colour.g, colour.b, alpha_byte(alpha)};
    d.vertex(x, y, c);
    for (int i = 0; i < circle_segments; ++i) {
        const double a = 2 * std::numbers::pi * i / circle_segments;
        d.vertex(x + radius * std::cos(a), y + radius * std::sin(a), c);
        d.indices.insert(d.indices.end(), {0, 1 + i, 1 + (i + 1) % circle_segments});
    }
    d.flush_shape();
}

void Draw::text(FontId f, std::string_view s, double x, double y, HAlign h, VAlign v, double scale,
                Colour colour, double alpha, double wrap_width) {
    put_text(f, s, x, y, h, v, scale, scale, colour, alpha, wrap_width);
}

void Draw::text_stretched(FontId f, std::string_view s, double x, double y, HAlign h, VAlign v, double xscale,
                          double yscale, Colour colour, double alpha) {
    put_text(f, s, x, y, h, v, xscale, yscale, colour, alpha, -1);
}

void Draw::put_text(FontId f, std::string_view s, double x, double y, HAlign h, VAlign v, double xscale,
                    double yscale, Colour colour, double alpha, double wrap_width) {
    auto& d = *impl_;
    if (!d.render || alpha <= 0 || xscale <= 0 || yscale <= 0) return;
    const auto* t = d.text->render(f, s, std::min(d.scale_x, d.scale_y), wrap_width, h);
    if (!t) return;
    const double w = t->width * xscale / t->pixels_per_unit, ht = t->height * yscale / t->pixels_per_unit;
    const double left = x - (h == HAlign::centre ? w / 2 : h == HAlign::right ? w : 0);
    const double top = y - (v == VAlign::middle ? ht / 2 : v == VAlign::bottom ? ht : 0);
    const SDL_FPoint at = d.to_screen(left, top);
    const SDL_FRect dest{at.x, at.y, static_cast<float>(w * d.scale_x), static_cast<float>(ht * d.scale_y)};
    SDL_SetTextureColorMod(t->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(t->texture, alpha_byte(alpha));
    SDL_RenderCopyF(d.renderer, t->texture, &t->source, &dest);
    if (d.log) d.note_copy(t->texture, &t->source, dest, {colour.r, colour.g, colour.b, alpha_byte(alpha)});
}

double Draw::text_width(FontId f, std::string_view s) const { return impl_->text->width(f, s); }
double Draw::text_height(FontId f) const { return impl_->text->height(f); }
InkBox Draw::text_ink(FontId f, std::string_view s) const { return impl_->text->ink(f, s); }

Canvas Draw::make_canvas(double w, double h) {
    auto& d = *impl_;
    Canvas c;
    if (w <= 0 || h <= 0) return c;
    double pixel_w = std::max(1.0, std::round(w * d.area.w / d.screen_view.w));
    double pixel_h = std::max(1.0, std::round(h * d.area.h / d.screen_view.h));
    // A tall room on a sharp screen may outgrow the renderer's largest picture: it then gets
    // fewer pixels, not none.
    double fit = 1;
    if (d.max_texture_w > 0) fit = std::min(fit, d.max_texture_w / pixel_w);
    if (d.max_texture_h > 0) fit = std::min(fit, d.max_texture_h / pixel_h);
    pixel_w = std::max(1.0, std::floor(pixel_w * fit));
    pixel_h = std::max(1.0, std::floor(pixel_h * fit));
    c.picture_ = d.make_picture(w, h, static_cast<int>(pixel_w), static_cast<int>(pixel_h));
    return c;
}

Canvas Draw::make_pixel_canvas(int w, int h) {
    Canvas c;
    if (w > 0 && h > 0) c.picture_ = impl_->make_picture(w, h, w, h);
    return c;
}

void Draw::clear(const Canvas& c, Colour colour, double alpha) {
    if (c) impl_->fill(*c.picture_, nullptr, colour, alpha);
}

void Draw::draw_into(const Canvas& c, const std::function<void()>& steps) {
    auto& d = *impl_;
    if (!c) return;
    const Impl::Aim before = d.aim_at(*c.picture_);
    rendering_ = true;
    steps();
    d.aim_back(before);
    rendering_ = before.render;
}

void Draw::erase(const Canvas& c, SpriteId s, int frame, double x, double y, double xscale, double yscale,
                 double rotation) {
    auto& d = *impl_;
    if (!c || !d.drawable(s) || xscale == 0 || yscale == 0) return;
    CanvasPicture& p = *c.picture_;
    const SDL_Rect area = d.sprite_area(p, d.sprites[s], x, y, xscale, yscale, rotation);
    if (area.w <= 0 || area.h <= 0) return;
    // No blend mode every renderer offers takes opacity away, so the sprite's coverage is drawn
    // onto a clear scratch picture and the canvas's opacity is scaled by what it lets through.
    // The scratch holds just the sprite's area, and grows to the largest asked for.
    if (!d.scratch || !d.scratch->texture || d.scratch->pixel_w < area.w || d.scratch->pixel_h < area.h) {
        const int w = std::max(area.w, d.scratch ? d.scratch->pixel_w : 0);
        const int h = std::max(area.h, d.scratch ? d.scratch->pixel_h : 0);
        d.scratch = d.make_picture(w, h, w, h);
        if (!d.scratch) return;
    }
    const SDL_Rect corner{0, 0, area.w, area.h};
    d.fill(*d.scratch, &corner, c_black, 0);
    const Impl::Aim before = d.aim_at(*d.scratch);
    // Drawn as onto the canvas, shifted so that the area's corner lands on the scratch's.
    d.scale_x = p.pixel_w / p.w;
    d.scale_y = p.pixel_h / p.h;
    d.view = {area.x / d.scale_x, area.y / d.scale_y, area.w / d.scale_x, area.h / d.scale_y};
    put_sprite(s, frame, x, y, xscale, yscale, rotation, c_white, 1);
    const std::vector<Uint8> cover = d.read(corner);
    d.aim_at(p);
    std::vector<Uint8> pixels = d.read(area);
    if (!cover.empty() && pixels.size() == cover.size()) {
        for (std::size_t i = alpha_byte_at; i < pixels.size(); i += bytes_per_pixel)
            pixels[i] = static_cast<Uint8>((pixels[i] * (255 - cover[i]) + 127) / 255);
        SDL_UpdateTexture(p.texture, &area, pixels.data(), area.w * bytes_per_pixel);
    }
    d.aim_back(before);
}

void Draw::canvas(const Canvas& c, double x, double y, double alpha) {
    auto& d = *impl_;
    if (!d.render || !c || alpha <= 0) return;
    const CanvasPicture& p = *c.picture_;
    const SDL_FPoint at = d.to_screen(x, y);
    const SDL_FRect dest{at.x, at.y, static_cast<float>(p.w * d.scale_x),
                         static_cast<float>(p.h * d.scale_y)};
    SDL_SetTextureAlphaMod(p.texture, alpha_byte(alpha));
    SDL_RenderCopyF(d.renderer, p.texture, nullptr, &dest);
    if (d.log) d.note_copy(p.texture, nullptr, dest, {255, 255, 255, alpha_byte(alpha)});
}

Canvas Draw::capture(const PixelEffect& effect) {
    auto& d = *impl_;
    Canvas c;
    if (!d.render) return c;
    const SDL_Rect area = d.target_area();
    Pixels shot{area.w, area.h, d.read(area)};
    if (shot.rgba.empty()) return c;
    if (effect) effect(shot);
    if (shot.rgba.size() != static_cast<std::size_t>(shot.width) * shot.height * bytes_per_pixel) return c;
    c.picture_ = d.make_picture(d.view.w, d.view.h, shot.width, shot.height);
    if (c) SDL_UpdateTexture(c.picture_->texture, nullptr, shot.rgba.data(), shot.width * bytes_per_pixel);
    return c;
}

bool Draw::save_png(const Canvas& c, const std::filesystem::path& file) {
    auto& d = *impl_;
    if (!c) return false;
    const CanvasPicture& p = *c.picture_;
    const Impl::Aim before = d.aim_at(p);
    std::vector<Uint8> pixels = d.read({0, 0, p.pixel_w, p.pixel_h});
    d.aim_back(before);
    if (pixels.empty()) return false;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), p.pixel_w, p.pixel_h, 32,
                                                            p.pixel_w * bytes_per_pixel, canvas_format);
    const bool ok = write_png(image, file);
    SDL_FreeSurface(image);
    return ok;
}

void Draw::record_sdl_calls(std::vector<SdlCall>* log) { impl_->log = log; }
SDL_Renderer* Draw::sdl_renderer() const { return impl_->renderer; }

}  // namespace eng
