/*
 * Owns a room's instances, particle systems and physics world, with an id map and phase lists that
 * point at the same instances. attach enters an instance in all of them; once marked destroyed it
 * stays there, skipped by find, until sweep removes it. population_ moves on with each such
 * change, which tells the runtime that its draw order is stale.
 */
#include "engine/room.h"

#include <algorithm>

#include "engine/runtime.h"

namespace eng {

Room::Room(Runtime& runtime, const RoomDef& def, std::uint64_t seed)
    : view{0, 0, runtime.view_w(), runtime.view_h()},
      clear_colour(def.clear_colour),
      persistent(def.persistent),
      runtime_(&runtime),
      def_(&def),
      name_(def.name),
      width_(def.width),
      height_(def.height),
      world_(def.pixels_per_metre, def.gravity),
      seed_(seed),
      rng_(seed),
      first_frame_(runtime.frame()) {}

Room::~Room() {
    // Bodies go with the world; instances only hold handles to them.
    for (auto& inst : instances_) inst->body = Body{};
}

// Does not run the creation step: Runtime::enter calls run_create once all placed instances exist.
void Room::attach(std::unique_ptr<Instance> inst, double x, double y) {
    inst->room_ = this;
    inst->id = runtime_->next_id();
    inst->x = x;
    inst->y = y;
    by_id_[inst->id] = inst.get();
    // The lists are filled from phases_ here, so it must be set before attaching.
    for (int p = 0; p < phase_count; ++p)
        if (inst->phases_ & phase_bit(Phase(p))) in_phase_[p].push_back(inst.get());
    instances_.push_back(std::move(inst));
    ++population_;
}

std::size_t Room::next_kind_slot() {
    static std::size_t slots = 0;
    return slots++;
}

void Room::run_create(Instance& inst) {
    if (inst.destroyed_ || inst.created_) return;
    // Set before the handler, so a nested call cannot run creation twice.
    inst.created_ = true;
    inst.on_create();
}

Instance* Room::find(Id id) const {
    auto it = by_id_.find(id);
    if (it == by_id_.end() || it->second->destroyed_) return nullptr;
    return it->second;
}

// The reference survives growth of the vector, since each system has its own allocation, and ends
// with release_particles.
ParticleSystem& Room::make_particles(int depth) {
    particles_.push_back(std::make_unique<ParticleSystem>(depth));
    ++population_;
    return *particles_.back();
}

void Room::release_particles(const ParticleSystem& system) {
    std::erase_if(particles_, [&](const auto& p) { return p.get() == &system; });
    // Counts up on removal too: it is a version, not a head count.
    ++population_;
}

void Room::sweep() {
    if (awaiting_sweep_ == 0) return;
    awaiting_sweep_ = 0;
    bool any = false;
    for (auto& p : instances_) {
        if (!p->destroyed_) continue;
        any = true;
        if (p->body) world_.destroy_body(p->body);
        by_id_.erase(p->id);
    }
    if (!any) return;
    // remove_if keeps the survivors in creation order, which iteration relies on.
    for (auto& members : in_phase_) std::erase_if(members, [](const Instance* i) { return i->destroyed_; });
    // Freed last, because the phase lists hold plain pointers and their own clearing reads
    // destroyed_ through them.
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(),
                                    [](const auto& p) { return p->destroyed_; }),
                     instances_.end());
    ++population_;
}

}  // namespace eng
