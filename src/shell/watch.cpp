#include "shell/watch.h"

#include "core/keys.h"
#include "core/process.h"
#include "core/room_table.h"
#include "engine/runtime.h"
#include "menus/replay_mark.h"
#include "play/control.h"
#include "save/save_store.h"

namespace {

// After the input runs out, the run's end plays on this long before the player is back.
constexpr long linger_frames = 60;
constexpr int fastest = 4;

o_replay_mark* mark() { return process.rt->room().first<o_replay_mark>(); }

}  // namespace

Watch::Watch(const Replay& replay)
    : replay_(replay),
      script_(replay.input),
      globals_(G),
      run_(run_state()),
      dev_keys_acted_(process.dev_keys_acted),
      players_view_h_(process.rt->view_h()) {
    o_MAIN_CONTROL& main = *process.main;
    carried_ = {main.fade,      main.my_room,        main.black_alpha,         main.visible,
                main.ROOM_PREV, main.ROOM_MENU_ON,   main.ROOM_LINE_STRING_DS, main.GAME_MODE,
                main.DAILY_DAY, main.answer_back_key};
    sv_hold();
    // The run starts as it did when it was kept: a player past the tutorial, in its mode, come
    // from the menu, and (unless it began at the menu) under the fade that led to its room.
    G.TUTORIAL = -1;
    const RoomRole role = replay.from_menu                 ? RoomRole::menu
                          : replay.mode == GameMode::time  ? RoomRole::time
                          : replay.mode == GameMode::daily ? RoomRole::daily
                                                           : RoomRole::classic;
    const std::string room(room_name(role));
    // A daily run's mode is the calendar's, never the switch's.
    if (replay.mode != GameMode::daily) main.GAME_MODE = replay.mode;
    main.DAILY_DAY = replay.day;
    main.ROOM_PREV = room_name(RoomRole::menu);
    main.ROOM_MENU_ON = false;
    main.fade = replay.from_menu ? Fade::none : Fade::clearing;
    main.black_alpha = replay.from_menu ? 0 : 1;
    main.my_room = replay.from_menu ? "" : room;
    main.visible = !replay.from_menu;
    // The replayed back key does what the menus make of it, and never quits the game.
    main.answer_back_key = [menus = carried_.answer_back_key] {
        if (menus) menus();
        return true;
    };
    process.rt->seed_next_room(replay.room_seed);
    process.rt->set_view_size(view_w, replay.view_h);
    process.rt->enter_setting_aside(room);
    process.rt->set_view_size(view_w, players_view_h_);
    if (o_control* control = run_controller()) control->set_run({.watched = true});
    process.rt->room().create<o_replay_mark>(0, 0);
}

Watch::~Watch() { end(); }

bool Watch::tick(const eng::InputSample& player) {
    if (over_) return false;
    if (player.key_pressed_now(Key::BACK) || player.key_pressed_now(Key::ESCAPE) || player.interrupted ||
        (player.released && on_replay_close(player.x, player.y))) {
        end();
        return false;
    }
    if (player.released) {
        speed_ = speed_ == fastest ? 1 : speed_ * 2;
        if (o_replay_mark* m = mark()) m->speed = speed_;
    }
    for (int i = 0; i < speed_ && !over_; ++i) step_once();
    return !over_;
}

void Watch::step_once() {
    eng::Runtime& rt = *process.rt;
    if (played_ < replay_.frames) script_.apply(played_, sample_);
    rt.step(sample_);
    sample_.next_frame();
    ++played_;
    const o_control* control = run_controller();
    // The replayed run asked to leave its room (home, restart): that was its end.
    const bool leaving = process.main->fade == Fade::darkening;
    if ((played_ == replay_.frames || leaving) && !score_at_end_)
        score_at_end_ = control ? control->SCORE : 0;
    if (leaving || played_ >= replay_.frames + linger_frames || rt.quitting()) end();
}

void Watch::end() {
    if (over_) return;
    over_ = true;
    process.rt->return_to_set_aside();
    G = globals_;
    run_state() = run_;
    o_MAIN_CONTROL& main = *process.main;
    main.fade = carried_.fade;
    main.my_room = carried_.my_room;
    main.black_alpha = carried_.black_alpha;
    main.visible = carried_.visible;
    main.ROOM_PREV = carried_.ROOM_PREV;
    main.ROOM_MENU_ON = carried_.ROOM_MENU_ON;
    main.ROOM_LINE_STRING_DS = carried_.ROOM_LINE_STRING_DS;
    main.GAME_MODE = carried_.GAME_MODE;
    main.DAILY_DAY = carried_.DAILY_DAY;
    main.answer_back_key = carried_.answer_back_key;
    sv_release();
    process.dev_keys_acted = dev_keys_acted_;
}
