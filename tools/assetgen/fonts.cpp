#include "makers.h"

namespace ag {

// The game opens each font at twice the size it shows, since it draws text at scale 0.5.
void make_fonts(Output& out, const Fonts& fonts) {
    out.font("fn_score", fonts.title, 96);
    out.font("fn_bonus_timer", fonts.title, 48);
    // The game-over screen sets its crown 10 pixels further left for each digit of the best
    // score, and 5 back after a leading 1: a digit is 10 pixels wide at scale 0.5, a 1 half that.
    out.font("fn_final_score", fonts.title, 34);
    out.font("fn_score_type", fonts.label, 24);
    out.font("fn_reason", fonts.label, 56);
    out.font("fn_credits_title", fonts.label, 32);
    out.font("fn_credits_name", fonts.title, 44);
    out.font("fn_score_share", fonts.title, 110);  // drawn at scale 1 on the shared picture
}

}  // namespace ag
