#include "makers.h"

namespace ag {

void make_perks(Output& out) {
    for (const char* name : {"s_perk_extra", "s_perk_minus", "s_perk_colourless", "s_perk_fast",
                             "s_perk_jump", "s_perk_colourdance"})
        out.sprite(name, 64, 64, {32, 32}, [](Canvas& c) { c.fill(circle({32, 32}, 28), white()); });
}

}  // namespace ag
