// Start-up: sizes the view for the device, leaves for the menu room, signs in and starts
// analytics. Runs once, in the start room.
#pragma once
#include "engine/instance.h"

class o_START_SETTINGS final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_START_SETTINGS"; }
    void on_create() override;
};

// The view for a display of w x h pixels: 384 wide, as high as the display's proportions say.
eng::ViewRect view_for_display(double w, double h);
