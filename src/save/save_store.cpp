#include "save/save_store.h"

#include <algorithm>
#include <cstdio>

#include "play/control.h"
#include "play/hero.h"
#include "save/save_file.h"
#include "save/save_map.h"
#include "shell/globals.h"
#include "shell/sound.h"

namespace {

// Whether the file may be written. One that was there at start-up but could not be read may
// still hold the player's progress, so the game then plays on without ever writing over it.
enum class Writes { allowed, withheld, withheld_and_said };
Writes writes = Writes::allowed;

void write_to_file() {
    switch (writes) {
        case Writes::allowed:
            write_save_map(G.save_dir, G.SAV_MAP);
            break;
        case Writes::withheld:
            std::fprintf(stderr, "save: progress is not saved, so as not to write over \"%s\", which could not be read\n",
                         sav_file_path(G.save_dir).c_str());
            writes = Writes::withheld_and_said;
            break;
        case Writes::withheld_and_said:
            break;
    }
}

int get(const char* key) { return save_int(G.SAV_MAP, key); }
void set(const char* key, int value) { G.SAV_MAP[key] = value; }
// A count below zero can only come from an edited or damaged file.
int count(const char* key) { return std::max(0, get(key)); }

bool time_mode() {
    const o_control* control = G.rt->room().first<o_control>();
    return control && truth(control->MODE_TYPE);
}

const char* topscore_key() { return time_mode() ? "TOP_SCORE_TIME" : "TOP_SCORE"; }

}  // namespace

void sv_load() {
    SavFileState file = SavFileState::missing;
    G.SAV_MAP = load_save_map(G.save_dir, file);
    writes = file == SavFileState::unreadable ? Writes::withheld : Writes::allowed;
}

void sv_new_file() {
    sv_sub_reset_system(G.SAV_MAP);
    write_to_file();
}

// A file that vanished since start-up is simply written again from the map in memory: the
// player's coins, skins and best scores live there, and a missing file is no reason to
// throw them away.
void sv_update() { write_to_file(); }

void sv_fatal_reset() {
    sv_new_file();
    G.TUTORIAL = get("TUTORIAL");
}

int sv_coins_get() { return count("COINS"); }
void sv_coins_set(int coins) { set("COINS", coins); }

int sv_topscore_get() { return count(topscore_key()); }

void sv_topscore_set(int score) {
    if (!truth(G.TUTORIAL)) set(topscore_key(), score);
}

void sv_skins_update(const std::string& grid_text) {
    G.SAV_MAP["SKINS"] = grid_text;
    sv_update();
}

std::optional<std::string> sv_skins_grid_load() {
    const auto it = G.SAV_MAP.find("SKINS");
    if (it == G.SAV_MAP.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

int sv_my_skin_get() { return get("MY_SKIN"); }

void sv_my_skin_set(int skin) {
    set("MY_SKIN", skin);
    if (o_hero* hero = G.rt->room().first<o_hero>()) hero->SKIN_image = skin;
}

int sv_tutorial_get() { return get("TUTORIAL"); }
void sv_tutoral_done() { set("TUTORIAL", -1); }

int sv_sound_get(bool music) { return get(music ? "MUSIC_ON" : "SOUND_ON"); }

void sv_sound_set(int value, bool music) {
    if (music) {
        music_set_on(value == 1);
        G.MUSIC_ON = value;
    } else {
        G.SOUND_ON = value;
    }
    set(music ? "MUSIC_ON" : "SOUND_ON", value);
}

int sv_remind_get() { return get("REMIND_BUTTONS_SHOP"); }
void sv_remind_set(int n) { set("REMIND_BUTTONS_SHOP", n); }
