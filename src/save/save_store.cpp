#include "save/save_store.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/calendar.h"
#include "common/skins.h"
#include "save/save_file.h"
#include "save/save_map.h"

namespace {

// Whether the file may be written. One that was there at start-up but could not be read may
// still hold the player's progress, so the game then plays on without ever writing over it.
enum class Writes { allowed, withheld, withheld_and_said };

// One store per process: the map lives from start-up to the end, with no other copy in memory.
struct Store {
    std::filesystem::path dir;
    SaveMap map;
    Writes writes = Writes::allowed;
    bool failing = false;         // the last write failed, and said so
    std::optional<SaveMap> held;  // the map as it stood when a watch began
} store;

// A folder that cannot be written fails every write alike: it is said once, not at every room
// left, and again only after a write has gone through since.
void write_allowed() {
    const std::string failed = try_write_sav_value(store.dir, save_map_to_text(store.map));
    if (!failed.empty() && !store.failing)
        std::fprintf(stderr, "save: %s; playing on, progress is kept until it can be saved\n",
                     failed.c_str());
    store.failing = !failed.empty();
}

void write_to_file() {
    if (store.held) return;
    switch (store.writes) {
        case Writes::allowed: write_allowed(); break;
        case Writes::withheld:
            std::fprintf(
                stderr,
                "save: progress is not saved, so as not to write over \"%s\", which could not be read\n",
                sav_file_path(store.dir).c_str());
            store.writes = Writes::withheld_and_said;
            break;
        case Writes::withheld_and_said: break;
    }
}

int get(const char* key) { return save_int(store.map, key); }
void set(const char* key, int value) { store.map[key] = value; }
// A count below zero can only come from an edited or damaged file.
int count(const char* key) { return std::max(0, get(key)); }

const char* topscore_key(GameMode mode) { return mode == GameMode::time ? "TOP_SCORE_TIME" : "TOP_SCORE"; }

constexpr const char* daily_bests_key = "DAILY_BESTS";

// A day's key in the daily bests: its YYYYMMDD number as text, since JSON keys are texts.
std::optional<std::uint32_t> day_of_key(const std::string& key) {
    std::uint32_t day = 0;
    if (key.empty() || key.size() > 8) return std::nullopt;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        day = day * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return valid_day(day) ? std::optional(day) : std::nullopt;
}

}  // namespace

void sv_load(const std::filesystem::path& dir) {
    store.dir = dir;
    store.held.reset();
    SavFileState file = SavFileState::missing;
    store.map = load_save_map(dir, file);
    store.writes = file == SavFileState::unreadable ? Writes::withheld : Writes::allowed;
    // A first start, or a damaged file set aside, writes the new file at once; if that failed,
    // it has said so.
    store.failing = (file == SavFileState::missing || file == SavFileState::damaged) && !sav_file_exists(dir);
}

SaveMap& SAV_MAP() { return store.map; }

void sv_new_file() {
    sv_sub_reset_system(store.map);
    write_to_file();
}

// A file that vanished since start-up is simply written again from the map in memory: the
// player's coins, skins and best scores live there, and a missing file is no reason to
// throw them away.
void sv_update() { write_to_file(); }

void sv_hold() {
    if (!store.held) store.held = store.map;
}

void sv_release() {
    if (!store.held) return;
    store.map = std::move(*store.held);
    store.held.reset();
}

void sv_fatal_reset() { sv_new_file(); }

int sv_coins_get() { return count("COINS"); }
void sv_coins_set(int coins) { set("COINS", coins); }

int sv_topscore_get(GameMode mode) { return count(topscore_key(mode)); }
void sv_topscore_set(GameMode mode, int score) { set(topscore_key(mode), score); }

int sv_daily_best_get(std::uint32_t day) {
    const auto bests = store.map.find(daily_bests_key);
    if (bests == store.map.end() || !bests->is_object()) return 0;
    return std::max(0, save_int(*bests, std::to_string(day).c_str()));
}

void sv_daily_best_set(std::uint32_t day, int score) {
    SaveMap& bests = store.map[daily_bests_key];
    if (!bests.is_object()) bests = SaveMap::object();
    bests[std::to_string(day)] = score;
    // A day later than this one stays: a clock set back must not throw a best away.
    const long oldest_kept = days_since_epoch(day) - (days_in_week - 1);
    for (auto it = bests.begin(); it != bests.end();) {
        const auto kept = day_of_key(it.key());
        if (!kept || days_since_epoch(*kept) < oldest_kept)
            it = bests.erase(it);
        else
            ++it;
    }
}

void sv_skins_update(const std::string& grid_text) {
    store.map["SKINS"] = grid_text;
    sv_update();
}

std::optional<std::string> sv_skins_grid_load() {
    const auto it = store.map.find("SKINS");
    if (it == store.map.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A number that names no skin (an edited file, another version's) shows the first one, which
// every player owns, rather than an eye the player never bought.
int sv_my_skin_get() {
    const int skin = get("MY_SKIN");
    return skin >= 0 && skin < skin_count ? skin : 0;
}
void sv_my_skin_set(int skin) { set("MY_SKIN", skin); }

int sv_tutorial_get() { return get("TUTORIAL"); }
void sv_tutoral_done() { set("TUTORIAL", -1); }

int sv_sound_get(bool music) { return get(music ? "MUSIC_ON" : "SOUND_ON"); }
void sv_sound_set(int value, bool music) { set(music ? "MUSIC_ON" : "SOUND_ON", value); }

int sv_remind_get() { return get("REMIND_BUTTONS_SHOP"); }
void sv_remind_set(int n) { set("REMIND_BUTTONS_SHOP", n); }
