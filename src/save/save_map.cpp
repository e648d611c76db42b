#include "save/save_map.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "common/progress_problems.h"
#include "common/version.h"

namespace {

constexpr const char* kVersionKey = "GAME_VERSION";

const std::vector<std::pair<const char*, SaveMap>>& defaults() {
    static const std::vector<std::pair<const char*, SaveMap>> table = {
        {kVersionKey, GAME_VERSION},
        {"COINS", 0},
        {"TOP_SCORE", 0},
        {"TOP_SCORE_TIME", 0},
        {"SKINS", -1},
        {"MY_SKIN", 0},
        {"TUTORIAL", 1},
        {"MUSIC_ON", 1},
        {"SOUND_ON", 1},
        {"REMIND_BUTTONS_SHOP", 0},
        {"LIKE_B", -1},
    };
    return table;
}

int default_int(std::string_view key) {
    for (const auto& [name, value] : defaults())
        if (key == name && value.is_number()) return value.get<int>();
    return 0;
}

// Collects the pairs of the top-level object as the parser meets them, so that when the text
// breaks off, everything before the break is still there. A pair is taken whole or not at all:
// a nested value cut short is dropped with its key.
class TopLevelPairs {
public:
    explicit TopLevelPairs(std::string_view text) : text_(text) {}

    SaveMap pairs = SaveMap::object();
    bool whole = false;  // the top-level object was closed: nothing was lost before its end

    bool null() { return value(nullptr, false); }
    bool boolean(bool v) { return value(v, false); }
    bool number_integer(SaveMap::number_integer_t v) { return value(v, true); }
    bool number_unsigned(SaveMap::number_unsigned_t v) { return value(v, true); }
    bool number_float(SaveMap::number_float_t v, const SaveMap::string_t&) { return value(v, true); }
    bool string(SaveMap::string_t& v) { return value(std::move(v), false); }
    bool binary(SaveMap::binary_t&) { return false; }  // JSON text holds none

    bool start_object(std::size_t) {
        if (!top_open_) return top_open_ = true;
        return open(SaveMap::object());
    }
    bool start_array(std::size_t) { return top_open_ && open(SaveMap::array()); }  // a bare list is no map
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(SaveMap::string_t& name) {
        if (nested_.empty()) {
            commit();
            key_ = std::move(name);
        } else {
            nested_.back().key = std::move(name);
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        // A number that runs to the very end may have been cut short ("12345" torn to "12"),
        // so only keep it when something came after it. Texts and flags are whole once read.
        const bool may_be_torn = pending_is_number_ && !text_.empty() &&
                                 std::string_view("0123456789").find(text_.back()) != std::string_view::npos;
        if (!may_be_torn) commit();
        return false;
    }

private:
    // Deeper than any value a save holds; a text nested without end is damage, and writing it
    // back out would recurse as deep.
    static constexpr std::size_t max_nesting = 64;

    struct Open {
        SaveMap value;
        SaveMap::string_t key;  // of the member being read, in an object
    };

    template <typename T>
    bool value(T&& v, bool is_number) {
        if (!top_open_) return false;  // a bare value is not a save map
        if (!nested_.empty()) {
            add(SaveMap(std::forward<T>(v)));
        } else {
            pending_ = std::forward<T>(v);
            has_pending_ = true;
            pending_is_number_ = is_number;
        }
        return true;
    }
    bool open(SaveMap container) {
        if (nested_.size() >= max_nesting) return false;
        nested_.push_back({std::move(container), {}});
        return true;
    }
    bool close() {
        if (nested_.empty()) {
            commit();
            whole = true;
            return true;
        }
        SaveMap done = std::move(nested_.back().value);
        nested_.pop_back();
        return value(std::move(done), false);
    }
    void add(SaveMap v) {
        Open& into = nested_.back();
        if (into.value.is_array())
            into.value.push_back(std::move(v));
        else
            into.value[into.key] = std::move(v);
    }
    // A value is only taken once the parser has moved past it.
    void commit() {
        if (has_pending_) pairs[key_] = std::move(pending_);
        has_pending_ = false;
    }

    std::string_view text_;
    bool top_open_ = false;
    std::vector<Open> nested_;  // the values opened inside the current pair, innermost last
    SaveMap::string_t key_;
    SaveMap pending_;
    bool has_pending_ = false;
    bool pending_is_number_ = false;
};

}  // namespace

void sv_sub_reset_system(SaveMap& map) {
    for (const auto& [key, value] : defaults()) map[key] = value;
}

void sv_update_system_version(SaveMap& map) {
    for (const auto& [key, value] : defaults())
        if (!map.contains(key)) map[key] = value;
    map[kVersionKey] = GAME_VERSION;
}

std::string save_map_to_text(const SaveMap& map) {
    // Replacing bad UTF-8 instead of throwing: a save must never stop the game.
    return map.dump(-1, ' ', false, SaveMap::error_handler_t::replace);
}

SaveMapText read_save_map_text(const std::string& text) {
    TopLevelPairs reader(text);
    SaveMap::sax_parse(text, &reader);
    return {std::move(reader.pairs), reader.whole};
}

SaveMap save_map_from_text(const std::string& text) { return read_save_map_text(text).map; }

SaveMap load_save_map(const std::filesystem::path& dir, SavFileState& file) {
    SaveMap map = SaveMap::object();
    const SavFileText read = read_sav_file(dir);
    file = read.state;
    if (read.state == SavFileState::unreadable)
        progress_problems().raise(ProgressProblem::unreadable_save_left);
    if (read.state == SavFileState::missing || read.state == SavFileState::unreadable ||
        (read.state == SavFileState::read && read.value.empty())) {
        sv_sub_reset_system(map);
        if (read.state == SavFileState::missing) write_save_map(dir, map);
        return map;
    }
    SaveMapText text = read_save_map_text(read.value);
    map = std::move(text.map);
    // The upgrade changes nothing in a whole map of this version, so running it every time
    // also gives every key to a map from a damaged file, whatever version that file claims.
    sv_update_system_version(map);
    if (read.state == SavFileState::read && text.whole) return map;

    // Whatever could not be read may still be recovered from the file, so it is kept before
    // anything is written; play goes on from what was read, written at once as a first start's.
    if (!set_aside_sav_file(dir)) {
        file = SavFileState::unreadable;
        progress_problems().raise(ProgressProblem::unreadable_save_left);
        return map;
    }
    file = SavFileState::damaged;
    progress_problems().raise(ProgressProblem::damaged_save_kept);
    write_save_map(dir, map);
    return map;
}

bool write_save_map(const std::filesystem::path& dir, const SaveMap& map) {
    return write_sav_value(dir, save_map_to_text(map));
}

int save_int(const SaveMap& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number()) return default_int(key);
    const double value = found->get<double>();
    if (std::isnan(value)) return default_int(key);
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
