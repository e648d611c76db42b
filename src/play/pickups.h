// Coins and perk pickups, and the perks they start.
#pragma once
#include "engine/instance.h"

// Pickups have no motion of their own; the hero collects one by touching it.
class o_par_collect : public eng::Instance {};

class o_top_coin final : public o_par_collect {
public:
    const char* kind_name() const override { return "o_top_coin"; }
    void on_create() override;
};

// In the order in which the generator's uniform draw picks them.
enum class Perk { colourless, extra, fast, jump, minus, colourdance };
inline constexpr int perk_kinds = 6;

// The picture that stands for a perk, on its pickup and in the HUD.
eng::SpriteId perk_icon(Perk perk);

class o_par_perk : public o_par_collect {
public:
    void on_create() override;
    virtual Perk perk() const = 0;
};

#define VORLIN_PERK_PICKUP(kind, which)                          \
    class kind final : public o_par_perk {                       \
    public:                                                      \
        const char* kind_name() const override { return #kind; } \
        Perk perk() const override { return Perk::which; }       \
    };
VORLIN_PERK_PICKUP(o_perk_colourless, colourless)
VORLIN_PERK_PICKUP(o_perk_extra, extra)
VORLIN_PERK_PICKUP(o_perk_fast, fast)
VORLIN_PERK_PICKUP(o_perk_jump, jump)
VORLIN_PERK_PICKUP(o_perk_minus, minus)
VORLIN_PERK_PICKUP(o_perk_colourdance, colourdance)
#undef VORLIN_PERK_PICKUP

// Collects a pickup the hero touched.
void collect(o_par_collect& pickup);
void coin_add();
// Ends the running perk as the run's end or a new perk ends it.
void perks_fatal_reset();
void perks_reset();
// The run controller's per-frame perk work: the countdown, then the colour dance.
void perks_countdown();
void colour_dance();
