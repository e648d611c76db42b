#include "save/save_store.h"

#include "save/save_file.h"

namespace {

// One store per process: the map lives from start-up to the end, with no other copy in memory.
struct Store {
    std::filesystem::path dir;
    SaveMap map;
} store;

int get(const char* key) { return save_int(store.map, key); }
void set(const char* key, int value) { store.map[key] = value; }

const char* topscore_key(GameMode mode) { return mode == GameMode::time ? "TOP_SCORE_TIME" : "TOP_SCORE"; }

}  // namespace

void sv_load(const std::filesystem::path& dir) {
    store.dir = dir;
    bool created = false;
    store.map = load_save_map(dir, created);
}

SaveMap& SAV_MAP() { return store.map; }

void sv_new_file() {
    sv_sub_reset_system(store.map);
    write_save_map(store.dir, store.map);
}

// A file that vanished since start-up is simply written again from the map in memory: the
// player's coins, skins and best scores live there, and a missing file is no reason to
// throw them away.
void sv_update() { write_save_map(store.dir, store.map); }

void sv_fatal_reset() { sv_new_file(); }

int sv_coins_get() { return get("COINS"); }
void sv_coins_set(int coins) { set("COINS", coins); }

int sv_topscore_get(GameMode mode) { return get(topscore_key(mode)); }
void sv_topscore_set(GameMode mode, int score) { set(topscore_key(mode), score); }

void sv_skins_update(const std::string& grid_text) {
    store.map["SKINS"] = grid_text;
    sv_update();
}

std::optional<std::string> sv_skins_grid_load() {
    const auto it = store.map.find("SKINS");
    if (it == store.map.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

int sv_my_skin_get() { return get("MY_SKIN"); }
void sv_my_skin_set(int skin) { set("MY_SKIN", skin); }

int sv_tutorial_get() { return get("TUTORIAL"); }
void sv_tutoral_done() { set("TUTORIAL", -1); }

int sv_sound_get(bool music) { return get(music ? "MUSIC_ON" : "SOUND_ON"); }
void sv_sound_set(int value, bool music) { set(music ? "MUSIC_ON" : "SOUND_ON", value); }

int sv_remind_get() { return get("REMIND_BUTTONS_SHOP"); }
void sv_remind_set(int n) { set("REMIND_BUTTONS_SHOP", n); }
