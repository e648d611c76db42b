/*
 * Each update drains the advert events that the services layer has gathered, passes them one at a
 * time to answer(), which picks a handler by the event's type text, and then steps the pause
 * countdown. The handlers are free functions that reach the rest of the game through
 * G.reward_loaded, the music switch and the room's fast menu controller.
 */
#include "menus/advert_control.h"

#include <string>

#include "core/globals.h"
#include "core/process.h"
#include "core/sound.h"
#include "engine/runtime.h"
#include "menus/fast_menu.h"
#include "save/save_store.h"
#include "services/json_text.h"
#include "services/platform.h"
#include "services/services.h"

namespace {

using nlohmann::json;

// Counted down once per update after a pause: 5 goes to 4, 3, 2, 1, so the resume fix runs on the
// fourth update that finds the application running.
constexpr int paused_count = 5;

std::string text_of(const json& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : "";
}

// True or false; a number counts as the rules read numbers, and anything else, or nothing, as 0.
bool truth_of(const json& event, const char* key) {
    const auto it = event.find(key);
    if (it == event.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return it->is_number() && truth(it->get<double>());
}

}  // namespace

void objControlADVERT::on_create() {
    services().adverts_initialise(process.settings.advert_publisher_id, advert_network_mode);
    PAUSE_FIX = is_os_ios() ? 1 : 0;
    G.reward_loaded = false;
}

void objControlADVERT::on_update() {
    for (const json& event : services().take_advert_events()) answer(event);
    pause_fix();
}

void objControlADVERT::answer(const json& event) {
    if (!event.is_object()) {
        services().debug("Advert event data is corrupt");
        return;
    }
    // The network's texts are its own: a broken one is shown, not trusted.
    services().debug("Advert event: " + json_text(event));
    // Neither read throws on a missing key or a value of the wrong kind. A reward_result event
    // without a value counts as false, so the reward is withheld.
    const std::string type = text_of(event, "type");
    const bool value = truth_of(event, "value");
    if (type == advert_event::reward_result)
        AD_reward_result(value);
    else if (type == advert_event::video_loaded)
        AD_reward_loaded(value);
    else if (type == advert_event::video_shown)
        music_set_on(false);
    else if (type == advert_event::video_hidden)
        AD_music_on();
    else if (type == advert_event::video_clicked)
        AD_reward_clicked();
}

void objControlADVERT::pause_fix() {
    if (PAUSE_FIX <= 0) return;
    // Set again on each paused update, so the count starts from the end of the pause. At rest the
    // value is 1 and fails the test below, which keeps the fix to one run for each pause.
    if (services().application_paused())
        PAUSE_FIX = paused_count;
    else if (PAUSE_FIX > 1 && --PAUSE_FIX == 1)
        services().advert_resume_fix();
}

void AD_reward_result(bool granted) {
    if (!granted) {
        services().debug("NO Reward!");
        return;
    }
    if (auto* menu = process.rt->room().first<o_FAST_MENU_CONTROL>()) menu->open_award_screen();
}

void AD_reward_loaded(bool ready) {
    G.reward_loaded = ready;
    services().debug(ready ? "Reward loaded!" : "Reward failed to load!");
}

void AD_music_on() {
    if (truth(sv_sound_get(true))) music_set_on(true);
}

void AD_reward_clicked() { services().debug("Reward clicked!"); }
