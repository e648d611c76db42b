#include "makers.h"
#include "synth.h"

namespace ag {

void make_sounds(Output& out) {
    const char* names[] = {"sn_button", "sn_coin", "sn_colour_dance", "sn_cut", "sn_dead_0",
                           "sn_dead_1", "sn_game_start", "sn_hero_hit_0", "sn_hero_hit_1",
                           "sn_hero_hit_2", "sn_hero_hit_3", "sn_hook_fix", "sn_hook_shoot",
                           "sn_perk", "sn_perk_fast", "sn_perk_jump", "sn_score", "sn_skin_buy",
                           "sn_skin_denied", "sn_tut_bad", "sn_tut_good"};
    int i = 0;
    for (const char* name : names) {
        Samples s = silence(0.2);
        add(s, Voice{.freq = note(60 + i++), .length = 0.2, .decay = 0.05});
        normalise(s, -3);
        out.sound(name, s);
    }
}

}  // namespace ag
