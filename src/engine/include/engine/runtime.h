// The runtime: the room table, the current room, process-wide instances and the frame.
//
//   Runtime rt(room_defs, manifest, {view_w, view_h}, seed);
//   rt.start("r_start");
//   while (!rt.quitting()) {
//       rt.step(input_sample);        // begin update .. step end, then a requested room switch
//       rt.draw(*draw, render);       // draw, late draw, overlay (may be skipped: it changes nothing)
//   }
//   rt.shutdown();                    // room end handlers run, as when the player quits, also
//                                     // those of the rooms suspended for a return
//
// Nothing in here waits or sleeps: the caller owns the loop and its timing.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/double_tap.h"
#include "engine/draw.h"
#include "engine/frame_rate.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/room.h"

namespace eng {

// How much of a room the view shows, in room pixels.
struct ViewSize {
    double w = 0, h = 0;
};

class Runtime {
public:
    // seed: of the process's random stream, from which every room built draws its own seed.
    Runtime(std::vector<RoomDef> rooms, const Manifest& manifest, ViewSize view, std::uint64_t seed);
    ~Runtime();

    // A name the room table does not have throws std::invalid_argument, here as in goto_room.
    void start(const std::string& first_room);
    void step(const InputSample& input);
    void draw(Draw& draw, bool render);
    void shutdown();
    // For an instance that reads back what has been drawn: the next draw pass renders its
    // pixels even if the caller would have discarded them.
    void render_next_draw() { render_next_draw_ = true; }

    Room& room() { return *room_; }
    const RoomDef* room_def(const std::string& name) const;
    const std::vector<RoomDef>& room_defs() const { return defs_; }

    // The room switch happens at the end of the current frame's step; an unknown name throws
    // std::invalid_argument at once, naming the room.
    void goto_room(const std::string& name);
    void restart_room();
    // True while the end handlers run of a room that is kept to be resumed later, rather than
    // left for good (a restart, a room that is not persistent, the end of the process).
    bool suspending_room() const { return suspending_; }
    // Between frames: sets the current room aside as it stands, telling none of its instances,
    // and enters name afresh, even a room of the same name; return_to_set_aside() ends that
    // room for good and brings back the one set aside as it was left.
    void enter_setting_aside(const std::string& name);
    void return_to_set_aside();
    bool has_set_aside() const { return set_aside_ != nullptr; }
    // The room after the current one in room order ("" after the last).
    std::string next_room_name() const;

    // An instance that lives for the whole process, outside any room's lists; it takes part
    // in every room's phases before the room's own instances.
    template <class T>
    T* create_global(double x, double y) {
        auto t = std::make_unique<T>();
        T* raw = t.get();
        raw->phases_ = handled_phases<T>();
        adopt_global(std::move(t), x, y);
        return raw;
    }
    const std::vector<std::unique_ptr<Instance>>& globals() const { return globals_; }

    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

    const InputSample& input() const { return input_; }
    // Pointer position in room coordinates of the current view.
    double pointer_room_x() const;
    double pointer_room_y() const;

    long frame() const { return frame_; }
    double millis() const { return frame_ * 1000.0 / frames_per_second; }
    // The current room's stream.
    Random& rng() { return room_->rng(); }
    // The next room built gets this seed instead of one drawn, as a replay's room must.
    void seed_next_room(std::uint64_t seed) { next_room_seed_ = seed; }
    const Manifest& manifest() const { return manifest_; }
    int sprite_frames(SpriteId s) const;

    // Size of the view of every room built from now on.
    void set_view_size(double w, double h) { view_ = {w, h}; }
    double view_w() const { return view_.w; }
    double view_h() const { return view_.h; }

    Id next_id() { return ++last_id_; }

private:
    template <class F>
    void for_all(F&& f);
    template <class F>
    void for_phase(Phase p, F&& f);
    void adopt_global(std::unique_ptr<Instance> inst, double x, double y);
    const RoomDef& require_room(const std::string& name) const;
    void enter(const std::string& name, bool rebuild);
    void switch_room();
    void point_globals_here();
    void end_room(bool suspending);
    void animate(Instance& inst);
    void sort_for_drawing();
    void sweep();

    std::vector<RoomDef> defs_;
    const Manifest& manifest_;
    std::vector<int> sprite_frames_;  // by sprite id: every instance animates every frame
    Random seeds_;
    std::optional<std::uint64_t> next_room_seed_;
    std::unique_ptr<Room> room_;
    std::map<std::string, std::unique_ptr<Room>> suspended_;
    std::unique_ptr<Room> set_aside_;
    std::vector<std::unique_ptr<Instance>> globals_;
    std::optional<std::string> pending_;
    bool pending_restart_ = false;
    bool suspending_ = false;
    bool quitting_ = false;
    bool render_next_draw_ = false;
    InputSample input_;
    DoubleTap double_tap_;
    long frame_ = 0;
    ViewSize view_;
    Id last_id_ = 0;
    struct DrawItem {
        int depth;
        Instance* instance;
        const ParticleSystem* particles;
    };
    std::vector<DrawItem> draw_order_;                   // kept while nothing joins, leaves or changes depth
    std::vector<Instance*> late_order_, overlay_order_;  // those of it that draw in these passes
    // What the kept order was sorted from: the room (by its entry), its population and the
    // process-wide instances.
    struct DrawSource {
        std::uint64_t room_entry = 0, population = 0, globals = 0;
        friend bool operator==(const DrawSource&, const DrawSource&) = default;
    };
    DrawSource drawn_from_;
    std::uint64_t room_entries_ = 0, globals_version_ = 0;
    bool draw_order_current() const;
};

}  // namespace eng
