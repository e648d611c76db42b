// The title object of the menu screen: puts the room in menu mode, shows logo and best score.
#pragma once
#include "play/overlay.h"

class o_THIS_IS_MENU final : public o_par_title {
public:
    const char* kind_name() const override { return "o_THIS_IS_MENU"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_step_end() override;  // the title goes once its menu has shrunk away
    void on_draw(eng::Draw& d) override;

    bool armed = false;
};
