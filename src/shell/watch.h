// Watching a kept run. The room the player is in is set aside as it stands, the replay's room
// is entered with its seed and its view as its run entered it, and the replay's input plays in place of the
// player's, at one, two or four times real speed as the player taps. It ends when the input
// runs out (a moment later, so the end is seen), when the replayed run leaves its room, or
// when the player presses the back key or the close button; the player's room then comes back
// as it was.
//
// Nothing the watched run does is kept: the run is marked watched, so it reports and stores
// nothing; the save map is held, with every write, and put back; and the process's state that
// rooms share (the pointer, the particle presets, the run state, the main controller's values)
// is put back as it stood.
//
//   Watch watch(replay);                       // between frames
//   while (watch.tick(player_input)) draw();   // false once it has ended
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/game_mode.h"
#include "core/globals.h"
#include "core/main_control.h"
#include "engine/input.h"
#include "play/run_state.h"
#include "shell/input_script.h"
#include "shell/replay_file.h"

class Watch {
public:
    explicit Watch(const Replay& replay);
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch();

    // One frame of the watcher's; false once the watch has ended and the player's room is back.
    bool tick(const eng::InputSample& player);
    // Ends it at once (the game is quitting, or going to the background).
    void end();
    // The score the run stood at when the replay's input ran out; none before, or if it was
    // cut short.
    std::optional<int> score_at_end() const { return score_at_end_; }

private:
    void step_once();
    // The main controller's values that rooms carry from one to the next.
    struct Carried {
        Fade fade;
        std::string my_room;
        double black_alpha;
        bool visible;
        std::string ROOM_PREV;
        bool ROOM_MENU_ON;
        std::string ROOM_LINE_STRING_DS;
        GameMode GAME_MODE;
        std::uint32_t DAILY_DAY;
        std::function<bool()> answer_back_key;
    };

    Replay replay_;
    InputScript script_;
    eng::InputSample sample_;
    long played_ = 0;  // frames of the watched room
    int speed_ = 1;
    bool over_ = false;
    std::optional<int> score_at_end_;
    Globals globals_;
    RunState run_;
    Carried carried_;
    bool dev_keys_acted_;
    double players_view_h_;  // rooms built after the watched one take the player's screen's view
};
