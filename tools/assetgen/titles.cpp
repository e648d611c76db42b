#include "makers.h"
#include "text.h"

namespace ag {

void make_titles(Output& out, const Fonts& fonts) {
    out.sprite("s_MAIN_LOGO", 600, 200, {300, 100}, [&](Canvas& c) {
        const Mask m = text_mask(fonts.title, 150, "VORLIN");
        c.fill(m, {300.0 - m.width / 2.0, 100.0 - m.height / 2.0}, solid(white()));
    });
    out.sprite("s_eff_lets_do", 400, 140, {200, 70}, [&](Canvas& c) {
        c.fill(rounded_rect({200, 70}, {190, 60}, 30), rgb(255, 90, 120));
        const Mask m = text_mask(fonts.title, 60, "LET'S DO IT");
        c.fill(m, {200.0 - m.width / 2.0, 70.0 - m.height / 2.0}, solid(white()));
    });
}

}  // namespace ag
