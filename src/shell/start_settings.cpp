#include "shell/start_settings.h"

#include "core/layout.h"
#include "core/process.h"
#include "engine/runtime.h"
#include "services/achievements.h"
#include "services/analytics_events.h"
#include "services/services.h"

eng::ViewRect view_for_display(double w, double h) { return {0, 0, view_w, view_w * h / w}; }

void o_START_SETTINGS::on_create() {
    // Phones report their display; the desktop window is fixed, so its view is 384 x 512.
    const eng::ViewRect v = view_for_display(window_w, window_h);
    runtime().set_view_size(v.w, v.h);
    runtime().goto_room(runtime().next_room_name());
    if (!services().signed_in()) services().sign_in();
    AN_start(services(), process.settings.analytics_tracking_id, process.settings.application_id);
}
