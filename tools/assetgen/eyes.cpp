#include "makers.h"

namespace ag {

void make_eyes(Output& out) {
    out.sprite("s_skin_eye", 45, 72, 72, {36, 36}, [](Canvas& c, int frame) {
        c.fill(circle({36, 36}, 22), white());
        c.fill(circle({36, 36}, 12), rgb(40 + frame * 4, 120, 200 - frame * 3));
        c.fill(circle({36, 36}, 6), rgb(20, 10, 20));
    });
}

}  // namespace ag
