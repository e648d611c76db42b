#include "shell/start_settings.h"

#include "engine/runtime.h"
#include "services/achievements.h"
#include "services/analytics_events.h"
#include "shell/globals.h"

namespace {
constexpr double view_width = 384;
constexpr double desktop_window_w = 600, desktop_window_h = 800;
}  // namespace

eng::ViewRect view_for_display(double w, double h) { return {0, 0, view_width, view_width * h / w}; }

void o_START_SETTINGS::on_create() {
    // Phones report their display; the desktop window is fixed, so its view is 384 x 512.
    const eng::ViewRect v = view_for_display(desktop_window_w, desktop_window_h);
    runtime().set_view_size(v.w, v.h);
    runtime().goto_room(runtime().next_room_name());
    if (!G.services->signed_in()) G.services->sign_in();
    AN_start();
}
