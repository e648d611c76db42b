// Coins and perk pickups, and the perks they start.
#pragma once
#include "engine/instance.h"

class o_par_collect : public eng::Instance {
public:
    void on_create() override;
};

#define VORLIN_PICKUP(kind)                                                \
    class kind final : public o_par_collect {                              \
    public:                                                                \
        const char* kind_name() const override { return #kind; }           \
    };
VORLIN_PICKUP(o_top_coin)
VORLIN_PICKUP(o_perk_colourless)
VORLIN_PICKUP(o_perk_extra)
VORLIN_PICKUP(o_perk_fast)
VORLIN_PICKUP(o_perk_jump)
VORLIN_PICKUP(o_perk_minus)
VORLIN_PICKUP(o_perk_colourdance)
#undef VORLIN_PICKUP

// Collects a pickup the hero touched.
void collect(o_par_collect& pickup);
void coin_add();
void perks_fatal_reset();
void perks_reset();
// The run controller's per-frame perk work: the countdown, then the colour dance.
void perks_countdown();
void colour_dance();
