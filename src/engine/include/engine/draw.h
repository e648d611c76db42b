// Drawing facade over SDL_Renderer.
//
//   auto draw = Draw::create_software(width, height);  // or create_window(...)
//   draw->load_assets(asset_dir, manifest);
//   draw->begin_frame(clear_colour, /*render=*/true);
//   draw->set_view({view_x, view_y, view_w, view_h});  // room rectangle shown on the target
//   draw->sprite(draw->sprite_id("s_hero"), 0, x, y, 0.5, 0.5, 0, tint, 1);
//   draw->end_frame();                                  // presents (window) or keeps pixels (software)
//
// With render=false every drawing call returns at once; measuring calls (text_width) still
// work, so the game's draw handlers can run every frame headless at almost no cost.
//
// A target of another shape than the view shows the view letterboxed: in the largest
// rectangle of the view's shape, centred, with bands of the band colour beside it
// (engine/screen_map.h); a window's pointer goes through the same map (screen_map()).
//
// Offscreen canvases keep what is drawn into them from frame to frame:
//   Canvas paint = draw->make_canvas(384, 1024);            // room units, transparent
//   draw->clear(paint, colour, 1);
//   draw->draw_into(paint, [&] { draw->sprite(...); });     // room point (0, 0) at its corner
//   draw->erase(paint, sprite, 0, x, y, 0.5, 0.5, 0);       // see-through where the sprite is
//   draw->canvas(paint, 0, 0, 1);                           // onto the frame
//   if (!paint) ...                                         // never made, or lost: make it again
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/screen_map.h"
#include "engine/types.h"
#include "engine/window_place.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {
struct SdlCall;
}

namespace eng {

using SpriteId = int;  // index into the manifest's sprites; -1 = none
using FontId = int;    // index into the manifest's fonts;   -1 = none

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };

struct ViewRect {
    double x = 0, y = 0, w = 0, h = 0;
};

// Where a text's ink lies, from the top-left corner of the box it is drawn in (the font's line
// box), in room pixels at scale 1. Empty (right < left) for a text that leaves no mark.
struct InkBox {
    double left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    double centre_x() const { return (left + right) / 2; }
    double centre_y() const { return (top + bottom) / 2; }
};

// Maps a point of the sprite's frame, in [-1, 1] on both axes around the frame centre,
// to where it should be drawn, in the same units. Used for CPU "shaders" such as the
// eye's bend-and-blink.
using Warp = std::function<Vec2(Vec2)>;

// A picture as RGBA bytes, row after row with no padding, for effects worked out on the CPU.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
using PixelEffect = std::function<void(Pixels&)>;

struct CanvasPicture;

// An offscreen picture measured in room units. Copies share one picture, which goes with the
// last of them. The renderer may drop every offscreen picture at once (a reset of its render
// targets or of the whole device); a canvas then reads as false, as one never made does.
class Canvas {
public:
    explicit operator bool() const;

private:
    friend class Draw;
    std::shared_ptr<CanvasPicture> picture_;
};

class Draw {
public:
    // A real window at place (accelerated renderer if available), drawn at its full pixel
    // size on a high-density screen. Null on failure.
    static std::unique_ptr<Draw> create_window(const char* title, const WindowPlace& place,
                                               bool resizable = false);
    // An offscreen software surface of w x h pixels; works with SDL_VIDEODRIVER=dummy.
    static std::unique_ptr<Draw> create_software(int w, int h);
    ~Draw();

    // Loads every sprite and font of the manifest from dir. Missing files are reported on
    // stderr and leave that asset undrawable; returns false if anything was missing.
    bool load_assets(const std::filesystem::path& dir, const Manifest& manifest);
    SpriteId sprite_id(std::string_view name) const;
    FontId font_id(std::string_view name) const;

    void begin_frame(Colour clear, bool render);
    void end_frame();
    bool rendering() const { return rendering_; }
    // The last finished frame of a software target. A window keeps no copy: there it saves
    // what has been drawn so far, so call it before end_frame.
    bool save_png(const std::filesystem::path& file) const;

    void set_view(const ViewRect& view);  // room rectangle shown on the target, letterboxed
    const ViewRect& view() const;
    int target_width() const;  // the whole output, bands and all
    int target_height() const;
    // Where the screen's view lies on the target, and where the pointer lies in the view.
    ScreenMap screen_map() const;
    // The bands around a letterboxed view; the view itself is cleared to begin_frame's colour.
    void set_band_colour(Colour colour);

    // A window's place, the size it has out of full screen, whether it is in full screen; and
    // the window manager's frame around it (none known: all 0). A software target has none.
    WindowPlace window_place();
    void set_window_place(const WindowPlace& place);
    Borders window_borders() const;
    void toggle_full_screen();

    // Sprite frame with its manifest origin at (x, y); rotation in degrees counter-clockwise.
    void sprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double rotation,
                Colour tint, double alpha) {
        // The commonest call of all, and free in a frame that discards its pixels.
        if (rendering_) put_sprite(s, frame, x, y, xscale, yscale, rotation, tint, alpha);
    }
    // The same, with the frame's mesh bent by warp (grid of cells x cells quads).
    void sprite_warped(SpriteId s, int frame, double x, double y, double xscale, double yscale, Colour tint,
                       double alpha, const Warp& warp, int cells = 8);
    void rect(double x1, double y1, double x2, double y2, Colour colour, double alpha);
    void line(double x1, double y1, double x2, double y2, double width, Colour colour, double alpha);
    void circle(double x, double y, double radius, Colour colour, double alpha);
    // Text at (x, y) aligned as asked; scale 1 is the font's loaded size in room pixels.
    // wrap_width > 0 breaks lines at that width (unscaled).
    void text(FontId f, std::string_view s, double x, double y, HAlign h, VAlign v, double scale,
              Colour colour, double alpha, double wrap_width = -1);
    // The same on one line, xscale across and yscale down: a label that squeezes as it rolls.
    void text_stretched(FontId f, std::string_view s, double x, double y, HAlign h, VAlign v, double xscale,
                        double yscale, Colour colour, double alpha);
    double text_width(FontId f, std::string_view s) const;  // at scale 1
    double text_height(FontId f) const;                     // line height at scale 1
    // The line box's height leaves room for accents and descenders, so the ink of digits sits
    // above its middle: a number centred by its ink needs this.
    InkBox text_ink(FontId f, std::string_view s) const;

    // A transparent canvas of w x h room units, at the target's resolution (or less, where
    // the renderer cannot make a picture that large); false if none can be made.
    Canvas make_canvas(double w, double h);
    // A transparent canvas of w x h pixels, one a room unit whatever the target's resolution:
    // a picture that leaves the program, as a file of a size of its own.
    Canvas make_pixel_canvas(int w, int h);
    void clear(const Canvas& c, Colour colour, double alpha);
    // Everything steps draws lands in the canvas, room point (0, 0) on its top-left corner.
    // This works in frames that discard their pixels too: the canvas keeps what it is given.
    void draw_into(const Canvas& c, const std::function<void()>& steps);
    // Takes opacity away wherever the sprite, drawn so, is opaque; the colours stay as they were.
    void erase(const Canvas& c, SpriteId s, int frame, double x, double y, double xscale, double yscale,
               double rotation);
    // Draws the canvas with its top-left corner at (x, y).
    void canvas(const Canvas& c, double x, double y, double alpha);
    // What the frame has drawn so far, passed through effect, as a canvas the size of the
    // view. False in a frame that discards its pixels, as there is nothing to take.
    Canvas capture(const PixelEffect& effect);
    bool save_png(const Canvas& c, const std::filesystem::path& file);

    // Every SDL call that drawing makes from now on is appended to log (see engine/sdl_calls.h);
    // null stops. Reading pixels back (erase, capture) is not recorded.
    void record_sdl_calls(std::vector<SdlCall>* log);
    SDL_Renderer* sdl_renderer() const;

private:
    struct Impl;
    explicit Draw(std::unique_ptr<Impl> impl);
    void put_sprite(SpriteId s, int frame, double x, double y, double xscale, double yscale, double rotation,
                    Colour tint, double alpha);
    void put_text(FontId f, std::string_view s, double x, double y, HAlign h, VAlign v, double xscale,
                  double yscale, Colour colour, double alpha, double wrap_width);
    std::unique_ptr<Impl> impl_;
    bool rendering_ = false;
};

}  // namespace eng
