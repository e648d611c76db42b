// The two buttons in the view's top-left corner, outside the menu-button family: the pause
// button during a run and the back button of the shop and settings rooms. They follow the
// view, light up while pressed, act on a release over them and then go. The back key does
// what they do, without the click.
#pragma once
#include "engine/instance.h"

class TopLeftButton : public eng::Instance {
public:
    void on_end_update() override;
    void on_draw(eng::Draw& d) override;

    double opacity = 0.75;

    // What the button does, after which it goes.
    virtual void use() = 0;

protected:
    void corner_create(eng::SpriteId picture);
};

class o_button_fast_menu final : public TopLeftButton {
public:
    const char* kind_name() const override { return "o_button_fast_menu"; }
    void on_create() override;
    void use() override;
};

class o_button_fast_back final : public TopLeftButton {
public:
    const char* kind_name() const override { return "o_button_fast_back"; }
    void on_create() override;
    void use() override;
};

// The back key: pauses a run, leaves the shop or settings room, goes home from an open pause
// or game-over screen or from a run that has ended, or takes the award screen's press. False
// when none of these is up: the key then quits the game.
bool answer_back_key();

// The pause key (P on a desktop): pauses a run as the pause button does and resumes it from
// the pause screen as its play button does, both silently; nothing anywhere else, during a
// fade, or once the run is over (those buttons then do nothing either).
void answer_pause_key();

// The window lost focus or the app went to the background: a run pauses as the back key
// pauses it, and the save is written at once, since a phone may end the app unseen. Nothing
// happens outside a run; only the player's press resumes it.
void answer_interruption();
