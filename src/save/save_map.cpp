#include "save/save_map.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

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

// Collects the scalar pairs of the top-level object as the parser meets them, so that when the
// text breaks off, everything before the break is still there.
class TopLevelPairs {
public:
    explicit TopLevelPairs(std::string_view text) : text_(text) {}

    SaveMap pairs = SaveMap::object();

    bool null() { return depth_ > 0; }  // null is no value the game stores: the key is left out
    bool boolean(bool value) { return scalar(value, false); }
    bool number_integer(SaveMap::number_integer_t value) { return scalar(value, true); }
    bool number_unsigned(SaveMap::number_unsigned_t value) { return scalar(value, true); }
    bool number_float(SaveMap::number_float_t value, const SaveMap::string_t&) { return scalar(value, true); }
    bool string(SaveMap::string_t& value) { return scalar(std::move(value), false); }
    bool binary(SaveMap::binary_t&) { return depth_ > 0; }

    bool start_object(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return depth_ > 0 && open(); }
    bool end_array() { return close(); }

    bool key(SaveMap::string_t& name) {
        if (depth_ == 1) {
            commit();
            key_ = std::move(name);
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
    bool open() {
        ++depth_;
        return true;
    }
    bool close() {
        if (--depth_ == 0) commit();
        return true;
    }
    template <typename T>
    bool scalar(T&& value, bool is_number) {
        if (depth_ == 0) return false;  // a bare value is not a save map
        if (depth_ == 1) {
            pending_ = std::forward<T>(value);
            has_pending_ = true;
            pending_is_number_ = is_number;
        }
        return true;
    }
    // A value is only taken once the parser has moved past it.
    void commit() {
        if (has_pending_) pairs[key_] = std::move(pending_);
        has_pending_ = false;
    }

    std::string_view text_;
    int depth_ = 0;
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

SaveMap save_map_from_text(const std::string& text) {
    TopLevelPairs reader(text);
    SaveMap::sax_parse(text, &reader);
    return std::move(reader.pairs);
}

SaveMap load_save_map(const std::filesystem::path& dir, SavFileState& file) {
    SaveMap map = SaveMap::object();
    const SavFileText read = read_sav_file(dir);
    file = read.state;
    if (read.state == SavFileState::missing) {
        sv_sub_reset_system(map);
        write_save_map(dir, map);
        return map;
    }
    if (read.value.empty()) {
        sv_sub_reset_system(map);
        return map;
    }
    map = save_map_from_text(read.value);
    // The upgrade changes nothing in a whole map of this version, so running it every time
    // also gives every key to a map from a damaged file, whatever version that file claims.
    sv_update_system_version(map);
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
