// A room owns its instances, its physics world, its view and its particle systems.
//
//   ParticleSystem& sparks = room.make_particles(/*depth=*/-10);  // the room's until it goes
//   room.each<o_block_colour>([&](o_block_colour& b) { ... });   // creation order, skips the dead
//   if (auto* hero = room.first<o_hero>()) { ... }
//   if (auto* block = room.first_overlapping<o_par_block>(*hook)) { ... }
//
// Rooms are built from a RoomDef: its place function puts instances in without running their
// creation; the runtime then runs every creation step in placement order, then the set-up.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw.h"
#include "engine/instance.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"

namespace eng {

struct RoomDef;

class Room {
public:
    // seed: of the room's own random stream, which its rules draw from while it lives.
    Room(Runtime& runtime, const RoomDef& def, std::uint64_t seed);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& name() const { return name_; }
    const RoomDef& def() const { return *def_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Runtime& runtime() const { return *runtime_; }
    PhysicsWorld& world() { return world_; }
    Random& rng() { return rng_; }
    std::uint64_t seed() const { return seed_; }
    // The runtime's frame the room's first frame is.
    long first_frame() const { return first_frame_; }

    ViewRect view;
    Colour clear_colour;
    bool persistent = false;

    // Creates an instance now and runs its creation step.
    template <class T>
    T* create(double x, double y) {
        T* t = adopt(std::make_unique<T>(), x, y);
        run_create(*t);
        return t;
    }
    // Puts an instance in without running its creation step (room layouts only).
    template <class T>
    T* place(double x, double y) {
        return adopt(std::make_unique<T>(), x, y);
    }

    template <class T, class F>
    void each(F&& f) {
        // A snapshot: instances created while visiting wait for the next visit.
        const auto members = members_of<T>();
        for (Instance* inst : *members)
            if (!inst->destroyed_) f(*static_cast<T*>(inst));
    }
    template <class T>
    T* first() {
        for (Instance* inst : current_members<T>())
            if (!inst->destroyed_) return static_cast<T*>(inst);
        return nullptr;
    }
    template <class T>
    bool exists() {
        return first<T>() != nullptr;
    }
    template <class T>
    int count() {
        int n = 0;
        each<T>([&](T&) { ++n; });
        return n;
    }
    template <class T>
    T* first_overlapping(const Instance& who) {
        for (Instance* inst : current_members<T>())
            if (!inst->destroyed_ && inst != &who && who.overlaps(*inst)) return static_cast<T*>(inst);
        return nullptr;
    }
    template <class T>
    T* first_at(double px, double py) {
        for (Instance* inst : current_members<T>())
            if (!inst->destroyed_ && mask_contains(inst->placed_mask(), px, py)) return static_cast<T*>(inst);
        return nullptr;
    }
    template <class T>
    void destroy_all() {
        each<T>([](T& t) { t.destroy(); });
    }

    Instance* find(Id id) const;
    template <class T>
    T* find(Id id) const {
        return dynamic_cast<T*>(find(id));
    }
    bool alive(Id id) const { return find(id) != nullptr; }

    const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }
    // The instances whose kinds handle the phase, in creation order like instances().
    const std::vector<Instance*>& in_phase(Phase p) const { return in_phase_[static_cast<int>(p)]; }

    // A particle system of the room's own, drawn by depth among the instances. It lives as
    // long as the room unless released sooner, so the end of the instance that asked for it
    // leaves nothing dangling, and its particles fly on until they die.
    ParticleSystem& make_particles(int depth);
    // For a maker done with its system before the room is; the reference is gone after it.
    void release_particles(const ParticleSystem& system);
    const std::vector<std::unique_ptr<ParticleSystem>>& particle_systems() const { return particles_; }

    // Removes the marked instances and their bodies; called by the runtime between phases.
    void sweep();
    // Changes whenever an instance or a particle system joins or leaves the room.
    std::uint64_t population() const { return population_; }
    void run_create(Instance& inst);

private:
    friend class Instance;
    using Members = std::shared_ptr<const std::vector<Instance*>>;
    // The instances of a kind or family, in creation order, worked out once per change of the
    // room's population: rules ask "the first hero" or "every block" many times a frame.
    struct KindCache {
        std::uint64_t population = ~std::uint64_t{0};
        Members members;
    };
    static std::size_t next_kind_slot();
    template <class T>
    static std::size_t kind_slot() {
        static const std::size_t slot = next_kind_slot();
        return slot;
    }
    // For lookups that run no game code while they walk the list.
    template <class T>
    const std::vector<Instance*>& current_members() {
        return *kind_cache<T>().members;
    }
    template <class T>
    Members members_of() {
        return kind_cache<T>().members;
    }
    template <class T>
    KindCache& kind_cache() {
        const std::size_t slot = kind_slot<T>();
        if (slot >= kinds_.size()) kinds_.resize(slot + 1);
        KindCache& cache = kinds_[slot];
        if (cache.population != population_) {
            auto members = std::make_shared<std::vector<Instance*>>();
            for (auto& p : instances_)
                if (dynamic_cast<T*>(p.get())) members->push_back(p.get());
            cache.members = std::move(members);
            cache.population = population_;
        }
        return cache;
    }

    template <class T>
    T* adopt(std::unique_ptr<T> t, double x, double y) {
        T* raw = t.get();
        raw->phases_ = handled_phases<T>();
        attach(std::move(t), x, y);
        return raw;
    }
    void attach(std::unique_ptr<Instance> inst, double x, double y);

    Runtime* runtime_;
    const RoomDef* def_;
    std::string name_;
    int width_, height_;
    PhysicsWorld world_;
    // Before the instances, so they go first and none outlives a system it was given.
    std::vector<std::unique_ptr<ParticleSystem>> particles_;
    std::vector<std::unique_ptr<Instance>> instances_;
    std::array<std::vector<Instance*>, phase_count> in_phase_;
    std::unordered_map<Id, Instance*> by_id_;
    std::uint64_t population_ = 0;
    int awaiting_sweep_ = 0;  // destroyed instances not yet removed
    std::vector<KindCache> kinds_;
    std::uint64_t seed_;
    Random rng_;
    long first_frame_;
};

struct RoomDef {
    std::string name;
    int width = 0, height = 0;  // pixels; the game gives each room its size
    bool persistent = false;
    Colour clear_colour = c_black;
    double pixels_per_metre = 32, gravity = 1600;  // gravity in pixels per second squared
    std::function<void(Room&)> place;              // puts the layout's instances in
    std::function<void(Room&)> setup;              // runs after every placed instance was created
};

}  // namespace eng
