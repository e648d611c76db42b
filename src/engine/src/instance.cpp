#include "engine/instance.h"

#include "engine/room.h"
#include "engine/runtime.h"

namespace eng {

Runtime& Instance::runtime() const { return room_->runtime(); }

void Instance::move_to(double nx, double ny) {
    x = nx;
    y = ny;
    if (body) room_->world().set_position(body, {nx, ny});
}

void Instance::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // A process-wide instance points at the current room, whose sweep then simply finds nothing.
    if (room_) ++room_->awaiting_sweep_;
    if (created_) on_destroy();
}

void Instance::draw_self(Draw& d) const {
    if (sprite_index < 0) return;
    d.sprite(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale, image_angle,
             image_blend, image_alpha);
}

}  // namespace eng
