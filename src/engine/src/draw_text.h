// Private to draw.cpp: the fonts of the manifest and a bounded cache of rendered texts.
// Texts are rendered white and tinted when drawn, so a colour change never re-renders. Given
// an area of an atlas page, texts that fit go there, so that a batching renderer draws them
// with the sprites around them; the others, and every text without an area, get textures of
// their own.
#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets.h"
#include "engine/draw.h"

namespace eng {

class TextRenderer {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};           // where on texture
        bool own_texture = true;     // false: a place in the area
        int width = 0, height = 0;   // texture pixels
        double pixels_per_unit = 1;  // texture pixels per room pixel at text scale 1
    };

    explicit TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool load(const std::filesystem::path& dir, const std::vector<FontInfo>& fonts);
    // Texts go into area of texture from now on, where they fit; a null texture stops that.
    void use_area(SDL_Texture* texture, const SDL_Rect& area);
    double width(FontId f, std::string_view s);
    double height(FontId f) const;
    InkBox ink(FontId f, std::string_view s);

    // The text rasterised for a target that shows view_scale screen pixels per room pixel;
    // null when there is nothing to draw. Valid until the next call.
    const Rendered* render(FontId f, std::string_view s, double view_scale, double wrap_width, HAlign align);

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Font {
        TTF_Font* measure = nullptr;  // at the manifest's size: room pixels at scale 1
        TTF_Font* raster = nullptr;   // resized to the target's resolution, so text stays crisp
        int point_size = 0, raster_size = 0;
        std::shared_ptr<const std::string> file;  // read whole: both faces read from it as long as they live
        // Layouts ask the width of the same few labels every frame, and shaping one costs
        // more than the rest of the frame.
        std::unordered_map<std::string, double, TextHash, std::equal_to<>> widths;
    };
    struct Key {
        FontId font = -1;
        int raster_size = 0, wrap = 0;
        HAlign align = HAlign::left;
        std::string text;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        Rendered rendered;
    };

    // Rows of texts filling the area from the top, each as tall as its first text.
    struct Shelf {
        int y = 0, h = 0, x = 0;
    };

    TTF_Font* raster_font(Font& font, int size);
    const Rendered* create(Font& font);
    bool place_in_area(SDL_Surface* text, Rendered& out);
    bool find_place(int w, int h, SDL_Point& at);
    void drop(const Entry& entry);
    void empty_area();
    void close_all();
    const char* c_string(std::string_view s);

    SDL_Renderer* renderer_;
    std::vector<Font> fonts_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    Key lookup_;           // reused so a cache hit does not allocate
    std::string scratch_;  // NUL-terminated copy for SDL_ttf
    SDL_Texture* area_texture_ = nullptr;
    SDL_Rect area_{};
    std::vector<Shelf> shelves_;
};

}  // namespace eng
