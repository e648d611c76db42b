#include "core/art.h"

Art Art::from(const eng::Manifest& m) {
    Art a;
#define VORLIN_LOOKUP(name) a.name = m.sprite_index(#name);
    VORLIN_SPRITES(VORLIN_LOOKUP)
#undef VORLIN_LOOKUP
#define VORLIN_LOOKUP(name) a.name = m.font_index(#name);
    VORLIN_FONTS(VORLIN_LOOKUP)
#undef VORLIN_LOOKUP
    return a;
}
