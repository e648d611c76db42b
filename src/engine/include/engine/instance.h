// Instances and kinds.
//
//   struct o_hook final : eng::Instance {
//       const char* kind_name() const override { return "o_hook"; }
//       void on_create() override { timer[0] = 30; }
//       void on_timer(int n) override { if (n == 0) destroy(); }
//   };
//   o_hook* hook = room.create<o_hook>(x, y);   // runs on_create at once
//   eng::Id id = hook->id;  ...  if (room.alive(id)) ...
//
// A family is a plain base class: struct o_par_block : Instance {}; room.each<o_par_block>(...)
// visits every kind derived from it. Destruction marks the instance and runs on_destroy at
// once; the object itself is swept after the current phase, so iteration stays safe.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/draw.h"
#include "engine/input.h"
#include "engine/mask.h"
#include "engine/physics.h"
#include "engine/types.h"

namespace eng {

class Room;
class Runtime;

inline constexpr int timer_count = 11;

// The phases that walk the instances for a handler most kinds leave empty. A kind is walked
// only through those it has a handler for, so a frame does not touch every block eight times
// to run nothing. Its timers count only if it handles them.
enum class Phase : std::uint8_t {
    room_start,
    room_end,
    begin_update,
    timer,
    key_press,
    update,
    end_update,
    step_end,
    late_draw,
    overlay_draw,
};
inline constexpr int phase_count = 10;
using Phases = std::uint16_t;
constexpr Phases phase_bit(Phase p) { return static_cast<Phases>(1u << static_cast<unsigned>(p)); }

class Instance {
public:
    virtual ~Instance() = default;
    virtual const char* kind_name() const = 0;

    // Event handlers, in the order a frame calls them.
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_room_start() {}
    virtual void on_room_end() {}
    virtual void on_begin_update() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_key_press(KeyCode /*k*/) {}
    virtual void on_update() {}
    virtual void on_contact(const Contact& /*c*/, Instance& /*other*/) {}
    virtual void on_end_update() {}
    virtual void on_animation_end() {}
    // After everything of the frame has moved and before it is drawn: what the frame settles
    // (a fade, a room asked for) is decided here, so that drawing only shows it.
    virtual void on_step_end() {}
    // Drawing reads the state and changes none of it: a run that skips the draw passes ends
    // where one that draws does.
    virtual void on_draw(Draw& d) { draw_self(d); }
    virtual void on_late_draw(Draw& /*d*/) {}
    virtual void on_overlay_draw(Draw& /*d*/) {}
    // While true the instance's timers stand still, neither counting down nor firing.
    virtual bool timers_held() const { return false; }

    // Moves the instance and its body, if it has one.
    void move_to(double nx, double ny);
    void destroy();
    bool destroyed() const { return destroyed_; }
    void draw_self(Draw& d) const;
    PlacedMask placed_mask() const { return {mask, x, y, image_angle, image_xscale, image_yscale}; }
    bool overlaps(const Instance& other) const {
        const PlacedMask a = placed_mask(), b = other.placed_mask();
        return a.mask.kind != Mask::Kind::none && b.mask.kind != Mask::Kind::none && !masks_far_apart(a, b) &&
               masks_overlap(a, b);
    }

    Room& room() const { return *room_; }
    Runtime& runtime() const;

private:
    friend class Room;
    friend class Runtime;
    // What every phase reads of every instance comes first, with the timers the timer phase
    // counts down, so that walking the instances touches one cache line of each.
    bool destroyed_ = false;
    bool created_ = false;
    Phases phases_ = static_cast<Phases>(~0u);  // those its kind has handlers for

public:
    // Countdown timers in frames: set n > 0 and on_timer(i) runs n frames later; -1 is stopped.
    // They count only in a kind that has an on_timer.
    std::array<int, timer_count> timer{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool visible = true;
    int depth = 0;  // smaller is drawn in front
    Id id = no_id;
    double x = 0, y = 0;
    SpriteId sprite_index = -1;
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1, image_angle = 0;
    Colour image_blend = c_white;
    double image_alpha = 1;
    Body body;
    Mask mask;

private:
    Room* room_ = nullptr;
};

namespace detail {
template <class Member>
struct declaring_class;
template <class C, class R, class... A>
struct declaring_class<R (C::*)(A...)> {
    using type = C;
};
template <class C, class R, class... A>
struct declaring_class<R (C::*)(A...) const> {
    using type = C;
};
// A handler named through a kind belongs to Instance unless the kind or one of its bases
// declares its own.
template <auto handler>
constexpr bool declared_below_instance =
    !std::is_same_v<typename declaring_class<decltype(handler)>::type, Instance>;
}  // namespace detail

template <class T>
constexpr Phases handled_phases() {
    using detail::declared_below_instance;
    const std::pair<bool, Phase> handlers[] = {
        {declared_below_instance<&T::on_room_start>, Phase::room_start},
        {declared_below_instance<&T::on_room_end>, Phase::room_end},
        {declared_below_instance<&T::on_begin_update>, Phase::begin_update},
        {declared_below_instance<&T::on_timer>, Phase::timer},
        {declared_below_instance<&T::on_key_press>, Phase::key_press},
        {declared_below_instance<&T::on_update>, Phase::update},
        {declared_below_instance<&T::on_end_update>, Phase::end_update},
        {declared_below_instance<&T::on_step_end>, Phase::step_end},
        {declared_below_instance<&T::on_late_draw>, Phase::late_draw},
        {declared_below_instance<&T::on_overlay_draw>, Phase::overlay_draw},
    };
    Phases phases = 0;
    for (const auto& [declared, phase] : handlers)
        if (declared) phases |= phase_bit(phase);
    return phases;
}

}  // namespace eng
