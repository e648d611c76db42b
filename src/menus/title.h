// The title object of the menu screen: puts the room in menu mode, shows logo and best score.
#pragma once
#include "engine/instance.h"

class o_THIS_IS_MENU final : public eng::Instance {
public:
    const char* kind_name() const override { return "o_THIS_IS_MENU"; }
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(eng::Draw& d) override;

    int my_score = 0;
    bool armed = false;
};
