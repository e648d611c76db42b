#include "engine/persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

void persist_files() {
#ifdef __EMSCRIPTEN__
    // The page's script owns the store and queues a sync that comes while one is running.
    EM_ASM(Module.persistFiles(););
#endif
}

}  // namespace eng
