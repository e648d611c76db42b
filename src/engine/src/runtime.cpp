#include "engine/runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace eng {

Runtime::Runtime(std::vector<RoomDef> rooms, const Manifest& manifest, ViewSize view, std::uint64_t seed)
    : defs_(std::move(rooms)), manifest_(manifest), seeds_(seed), view_(view) {
    for (const SpriteInfo& s : manifest_.sprites) sprite_frames_.push_back(s.frames);
}

Runtime::~Runtime() {
    // Process-wide instances may hold handles into the current room; drop them first.
    for (auto& g : globals_) g->body = Body{};
    globals_.clear();
}

const RoomDef* Runtime::room_def(const std::string& name) const {
    for (const auto& d : defs_)
        if (d.name == name) return &d;
    return nullptr;
}

// A name missing from the room table is a fault of the caller's: it fails where it is asked
// for, not a frame later in the middle of a room switch.
const RoomDef& Runtime::require_room(const std::string& name) const {
    const RoomDef* def = room_def(name);
    if (!def) throw std::invalid_argument("no room named \"" + name + "\" in the room table");
    return *def;
}

std::string Runtime::next_room_name() const {
    for (size_t i = 0; i + 1 < defs_.size(); ++i)
        if (room_ && defs_[i].name == room_->name()) return defs_[i + 1].name;
    return "";
}

int Runtime::sprite_frames(SpriteId s) const {
    if (s < 0 || s >= static_cast<int>(sprite_frames_.size())) return 1;
    return sprite_frames_[s];
}

double Runtime::pointer_room_x() const { return room_->view.x + input_.x; }
double Runtime::pointer_room_y() const { return room_->view.y + input_.y; }

void Runtime::adopt_global(std::unique_ptr<Instance> inst, double x, double y) {
    Instance& g = *inst;
    g.room_ = room_.get();
    g.id = next_id();
    g.x = x;
    g.y = y;
    globals_.push_back(std::move(inst));
    ++globals_version_;
    g.created_ = true;
    g.on_create();
}

template <class F>
void Runtime::for_all(F&& f) {
    const size_t ng = globals_.size();
    for (size_t i = 0; i < ng; ++i)
        if (!globals_[i]->destroyed_) f(*globals_[i]);
    // Instances created during the phase wait for the next one.
    const auto& instances = room_->instances();
    const size_t n = instances.size();
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *instances[i];
        if (!inst.destroyed_) f(inst);
    }
}

template <class F>
void Runtime::for_phase(Phase p, F&& f) {
    const Phases bit = phase_bit(p);
    const size_t ng = globals_.size();
    for (size_t i = 0; i < ng; ++i)
        if (!globals_[i]->destroyed_ && (globals_[i]->phases_ & bit)) f(*globals_[i]);
    // Instances created during the phase wait for the next one.
    const std::vector<Instance*>& members = room_->in_phase(p);
    const size_t n = members.size();
    for (size_t i = 0; i < n; ++i) {
        Instance& inst = *members[i];
        if (!inst.destroyed_) f(inst);
    }
}

void Runtime::sweep() {
    room_->sweep();
    if (std::erase_if(globals_, [](const auto& g) { return g->destroyed_; }) > 0) ++globals_version_;
}

void Runtime::start(const std::string& first_room) { enter(first_room, true); }

void Runtime::goto_room(const std::string& name) {
    require_room(name);
    pending_ = name;
    pending_restart_ = false;
}

void Runtime::restart_room() {
    pending_ = room_->name();
    pending_restart_ = true;
}

void Runtime::enter(const std::string& name, bool rebuild) {
    auto saved = suspended_.find(name);
    if (!rebuild && saved != suspended_.end()) {
        room_ = std::move(saved->second);
        suspended_.erase(saved);
        ++room_entries_;
        for (auto& g : globals_) g->room_ = room_.get();
        for_phase(Phase::room_start, [](Instance& i) { i.on_room_start(); });
        sweep();
        return;
    }
    const RoomDef& def = require_room(name);
    suspended_.erase(name);
    const std::uint64_t seed = next_room_seed_ ? *next_room_seed_ : seeds_.seed_draw();
    next_room_seed_.reset();
    room_ = std::make_unique<Room>(*this, def, seed);
    ++room_entries_;
    for (auto& g : globals_) g->room_ = room_.get();
    if (def.place) def.place(*room_);
    // Every placed instance exists before the first creation step runs.
    const size_t placed = room_->instances().size();
    for (size_t i = 0; i < placed; ++i) room_->run_create(*room_->instances()[i]);
    if (def.setup) def.setup(*room_);
    sweep();
    for_phase(Phase::room_start, [](Instance& i) { i.on_room_start(); });
    sweep();
}

void Runtime::switch_room() {
    const std::string target = *pending_;
    const bool restart = pending_restart_;
    pending_.reset();
    suspending_ = room_->persistent && !restart;
    for_phase(Phase::room_end, [](Instance& i) { i.on_room_end(); });
    sweep();
    std::unique_ptr<Room> left = std::move(room_);
    if (suspending_) suspended_[left->name()] = std::move(left);
    suspending_ = false;
    // A room left for good is thrown away without destruction handlers, as the player sees
    // nothing of it any more; its bodies go with its world.
    enter(target, restart);
}

void Runtime::point_globals_here() {
    for (auto& g : globals_) g->room_ = room_.get();
}

void Runtime::end_room(bool suspending) {
    suspending_ = suspending;
    for_phase(Phase::room_end, [](Instance& i) { i.on_room_end(); });
    sweep();
    suspending_ = false;
}

void Runtime::enter_setting_aside(const std::string& name) {
    require_room(name);
    set_aside_ = std::move(room_);
    // A press before the room was set aside pairs with none in the fresh one.
    double_tap_ = {};
    enter(name, true);
}

void Runtime::return_to_set_aside() {
    if (!set_aside_) return;
    end_room(false);
    room_ = std::move(set_aside_);
    double_tap_ = {};
    ++room_entries_;
    point_globals_here();
}

void Runtime::shutdown() {
    if (!room_) return;
    end_room(false);
    // A room set aside is left for good too, once the one in front of it has ended.
    if (set_aside_) {
        room_ = std::move(set_aside_);
        point_globals_here();
        end_room(false);
    }
    // The rooms kept for a return are left for good now: their own instances end them again,
    // this time not suspending (a run paused for a visit to the shop ends with the process).
    for (auto& entry : suspended_) {
        std::swap(room_, entry.second);
        for (auto& g : globals_) g->room_ = room_.get();
        for (Instance* inst : room_->in_phase(Phase::room_end))
            if (!inst->destroyed_) inst->on_room_end();
        room_->sweep();
        std::swap(room_, entry.second);
    }
    for (auto& g : globals_) g->room_ = room_.get();
}

void Runtime::animate(Instance& inst) {
    if (inst.sprite_index < 0 || inst.image_speed == 0) return;
    inst.image_index += inst.image_speed;
    const int frames = sprite_frames(inst.sprite_index);
    if (inst.image_index >= frames) {
        inst.image_index -= frames;
        if (inst.image_index >= frames) inst.image_index = std::fmod(inst.image_index, frames);
        inst.on_animation_end();
    }
}

void Runtime::step(const InputSample& input) {
    input_ = input;
    double_tap_.take(input_, frame_);
    Room& r = *room_;

    // Begin update: the run controller samples the pointer here for everyone else.
    for_phase(Phase::begin_update, [](Instance& i) { i.on_begin_update(); });
    sweep();

    // Timers, 0 to 10 for each instance in turn.
    for_phase(Phase::timer, [](Instance& i) {
        if (i.timers_held()) return;
        for (int n = 0; n < timer_count; ++n) {
            int& t = i.timer[n];
            if (t <= 0 || --t != 0) continue;
            t = -1;
            i.on_timer(n);
            if (i.destroyed_) return;
        }
    });
    sweep();

    // Key presses.
    for (int k = 0; k < max_keys; ++k)
        if (input_.key_pressed[k])
            for_phase(Phase::key_press, [k](Instance& i) { i.on_key_press(KeyCode(k)); });
    sweep();

    // Update.
    for_phase(Phase::update, [](Instance& i) { i.on_update(); });
    sweep();

    // Physics: the world steps alone; positions and contacts reach the instances afterwards.
    r.world().step();
    for_all([&r](Instance& i) {
        if (i.body && r.world().may_have_moved(i.body)) {
            const Vec2 p = r.world().position(i.body);
            i.x = p.x;
            i.y = p.y;
        }
    });
    for (const Contact& c : r.world().contacts()) {
        Instance* a = r.find(c.a);
        Instance* b = r.find(c.b);
        if (a && b) {
            a->on_contact(c, *b);
            if (!b->destroyed() && !a->destroyed()) b->on_contact(c, *a);
        }
    }
    sweep();

    // End update: followers place themselves after the bodies moved; then sprites animate.
    for_phase(Phase::end_update, [](Instance& i) { i.on_end_update(); });
    for_all([this](Instance& i) { animate(i); });
    sweep();

    for (const auto& p : r.particle_systems()) p->step();
    ++frame_;

    // Step end: the frame's outcome settles before anything draws it.
    for_phase(Phase::step_end, [](Instance& i) { i.on_step_end(); });
    sweep();

    // The room switch: a room asked for in this frame is entered before the frame is drawn,
    // its start handlers seeing no press of the frame that led there.
    input_.next_frame();
    if (pending_) switch_room();
}

bool Runtime::draw_order_current() const {
    if (drawn_from_ != DrawSource{room_entries_, room_->population(), globals_version_}) return false;
    for (const DrawItem& item : draw_order_)
        if (item.depth != (item.instance ? item.instance->depth : item.particles->depth())) return false;
    return true;
}

void Runtime::sort_for_drawing() {
    if (draw_order_current()) return;
    // Larger depth first; instances and particle systems share one order. Ties keep
    // creation order (globals first), so the sort must be stable.
    draw_order_.clear();
    for (auto& g : globals_)
        if (!g->destroyed_) draw_order_.push_back({g->depth, g.get(), nullptr});
    for (auto& i : room_->instances())
        if (!i->destroyed_) draw_order_.push_back({i->depth, i.get(), nullptr});
    for (const auto& p : room_->particle_systems()) draw_order_.push_back({p->depth(), nullptr, p.get()});
    std::stable_sort(draw_order_.begin(), draw_order_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    late_order_.clear();
    overlay_order_.clear();
    for (const DrawItem& item : draw_order_) {
        if (!item.instance) continue;
        if (item.instance->phases_ & phase_bit(Phase::late_draw)) late_order_.push_back(item.instance);
        if (item.instance->phases_ & phase_bit(Phase::overlay_draw)) overlay_order_.push_back(item.instance);
    }
    drawn_from_ = {room_entries_, room_->population(), globals_version_};
}

void Runtime::draw(Draw& d, bool render) {
    Room& r = *room_;
    d.begin_frame(r.clear_colour, render || std::exchange(render_next_draw_, false));
    d.set_view(r.view);
    sort_for_drawing();
    for (const DrawItem& item : draw_order_) {
        if (item.particles)
            item.particles->draw(d);
        else if (!item.instance->destroyed_ && item.instance->visible)
            item.instance->on_draw(d);
    }
    for (Instance* inst : late_order_)
        if (!inst->destroyed_ && inst->visible) inst->on_late_draw(d);
    d.set_view({0, 0, view_.w, view_.h});
    for (Instance* inst : overlay_order_)
        if (!inst->destroyed_ && inst->visible) inst->on_overlay_draw(d);
    d.end_frame();
}

}  // namespace eng
