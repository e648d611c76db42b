/*
 * Expands the sprite and font lists so that each field's own name is also its manifest key, both
 * for filling the ids and for checking them.
 */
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

std::string Art::missing_from(const eng::Manifest& m) {
// A negative index means the manifest lacks the name.
#define VORLIN_CHECK(name) \
    if (m.sprite_index(#name) < 0) return "the sprite " #name;
    VORLIN_SPRITES(VORLIN_CHECK)
#undef VORLIN_CHECK
#define VORLIN_CHECK(name) \
    if (m.font_index(#name) < 0) return "the font " #name;
    VORLIN_FONTS(VORLIN_CHECK)
#undef VORLIN_CHECK
    return {};
}
