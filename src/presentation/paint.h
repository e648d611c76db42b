// The paint canvas some rooms place: drops thrown from the hero leave splats on a sheet that
// is seen only through the shapes of the solid things of the room.
//
//   room.place<o_SURF>(0, 0);                    // in a room's layout
//   if (paint_canvas_exists(room)) throw_paint_drops(room, hero.x, hero.y);
#pragma once
#include <cstddef>
#include <vector>

#include "core/palette.h"
#include "engine/draw.h"
#include "engine/instance.h"

// What paint sticks to: drops splat on it, and the canvas shows its splats through its shape.
// The run's solid blocks belong to this family, so the paint needs nothing of the run.
class o_par_solid : public eng::Instance {};

// Both canvases are cleared to the shaft's own colour.
inline constexpr eng::Colour MAIN_COLOUR = shaft_colour;

class o_SURF final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_SURF"; }
    void on_create() override;
    void on_update() override;
    void on_step_end() override;  // the frame's splats become marks on the sheet
    void on_draw(eng::Draw& d) override;

    // A splat as it lands: where, how it lies, and the paint's colour at the time.
    struct Mark {
        eng::SpriteId sprite;
        double x, y, xscale, yscale, angle;
        eng::Colour colour;
    };

    eng::Canvas surf;       // the paint, as large as the room; none until first drawn
    eng::Canvas mask_surf;  // see-through where the solid things stood when it was made
    int colour_timer = 0;   // 0 to 255, a step a frame
    // The paint's colour now.
    eng::Colour colour_change = eng::c_black;
    std::vector<Mark> marks;  // every splat of the room, in the order they landed

private:
    void draw_paint(eng::Draw& d);
    void draw_mask(eng::Draw& d);

    std::size_t painted = 0;  // the marks already on the sheet: drawing's own count
};

// A paint drop, thrown mostly upwards; it splats on the first solid thing it overlaps.
class o_drop final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_drop"; }
    void on_create() override;
    void on_update() override;
    void on_draw(eng::Draw& d) override;
};

// A mark landing on the sheet; at the frame's end it joins the sheet's marks, which the
// drawing paints. It shows nothing itself.
class o_splat final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_splat"; }
    void on_create() override;
    void on_draw(eng::Draw&) override {}
};

inline constexpr int paint_drops_per_throw = 10;

bool paint_canvas_exists(eng::Room& room);
// A handful of drops from (x, y).
void throw_paint_drops(eng::Room& room, double x, double y);
