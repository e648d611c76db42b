#include "tutorial/hands.h"

#include "engine/room.h"
#include "play/hook.h"

void o_tut_hand_0::on_create() {
    // The room's starting hooks are the first two it holds.
    int seen = 0;
    room().each<o_hook>([&](o_hook& h) {
        if (seen == 0) start_hook_1 = h.id;
        if (seen == 1) start_hook_2 = h.id;
        ++seen;
    });
}
