// Start-up: leaves for the menu room, gives the game services
// their identifiers, signs in and starts analytics. Runs once, in the start room.
#pragma once
#include "core/settings.h"
#include "engine/instance.h"
#include "services/game_services.h"

class o_START_SETTINGS final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_START_SETTINGS"; }
    void on_create() override;
};

// The view for a display of w x h pixels: 384 wide, as high as the display's proportions say.
eng::ViewRect view_for_display(double w, double h);
// The Android identifiers of the settings, as the game services take them.
AndroidGameIds android_ids_from(const GameSettings& s);
