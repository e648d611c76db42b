/*
 * Reads scripted input from text, plays it onto input samples, and records played input back into
 * the same text. parse fills a map from frame to events, and apply looks a frame up there and sets
 * the sample's fields in list order. InputRecorder goes the other way: record compares the sample
 * before and after a frame and keeps the difference as events, which save writes as lines and
 * since hands over renumbered. A new event type has to be taught to parse, apply, record and save
 * together.
 */
#include "shell/input_script.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/numbers.h"
#include "engine/read_file.h"

namespace {

// Hours of recorded play; a script past this would only fill the memory.
constexpr std::size_t largest_script = 256u << 20;

using Type = InputEvent::Type;

// Read both ways, by name_of for saving and by type_of for parsing, so a saved name is one that
// parse knows.
constexpr std::pair<Type, std::string_view> type_names[] = {
    {Type::press, "press"}, {Type::move, "move"}, {Type::release, "release"}, {Type::secondary, "secondary"},
    {Type::key, "key"},     {Type::hold, "hold"}, {Type::unhold, "unhold"},   {Type::interrupt, "interrupt"},
};

std::string_view name_of(Type type) {
    for (const auto& [t, name] : type_names)
        if (t == type) return name;
    return "";
}

std::optional<Type> type_of(const std::string& word) {
    for (const auto& [t, name] : type_names)
        if (name == word) return t;
    return std::nullopt;
}

bool takes_position(Type t) {
    return t == Type::press || t == Type::move || t == Type::release || t == Type::secondary;
}

template <class T>
bool number(const std::string& word, T& out) {
    return eng::parse_number(word, out);
}

// from_chars reads "nan" and "inf" as well, and no pointer can be there.
bool coordinate(const std::string& word, double& out) { return number(word, out) && std::isfinite(out); }

std::string format(double v) { return eng::format_number(v); }

}  // namespace

// Stops at the first bad line and drops the events gathered so far. Text with no events at all
// gives a valid, empty script.
std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& name,
                                              std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number_of_line = 1; std::getline(lines, line); ++number_of_line) {
        // Cut before the words are counted, so "260 interrupt # lost" still has two words.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number_of_line) + ": " + what;
            return std::nullopt;
        };
        long frame = 0;
        if (!number(w[0], frame) || frame < 0)
            return fail("the frame \"" + w[0] + "\" is not a whole number >= 0");
        if (w.size() < 2) return fail("an event is missing after the frame");
        const auto type = type_of(w[1]);
        if (!type)
            return fail("unknown event \"" + w[1] +
                        "\" (press, move, release, secondary, key, hold, unhold, interrupt)");
        InputEvent e{*type};
        if (takes_position(*type)) {
            if (w.size() != 4) return fail(w[1] + " takes two numbers, X and Y");
            if (!coordinate(w[2], e.x) || !coordinate(w[3], e.y))
                return fail(w[1] + ": X and Y must be finite numbers");
        } else if (*type == Type::interrupt) {
            if (w.size() != 2) return fail("interrupt takes nothing more");
        } else {
            if (w.size() != 3) return fail(w[1] + " takes one key name");
            const auto key = key_from_name(w[2]);
            if (!key)
                return fail("unknown key \"" + w[2] +
                            "\" (R, L, SPACE, LEFT, RIGHT, UP, DOWN, BACK, ESCAPE, P)");
            e.key = *key;
        }
        // Lines may name frames in any order: the map sorts them, and lines of one frame keep
        // their order in the file.
        script.events_[frame].push_back(e);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    const eng::FileText read = eng::read_file(file, largest_script);
    if (read.status != eng::FileStatus::read) {
        error = file.string() + ": cannot be read: " + read.why;
        return std::nullopt;
    }
    return parse(read.bytes, file.string(), error);
}

// Changes just the fields its events name and clears none of the one-frame flags, so the caller
// carries one sample along and resets pressed, released and the like between frames.
void InputScript::apply(long frame, eng::InputSample& s) const {
    const auto it = events_.find(frame);
    if (it == events_.end()) return;
    for (const InputEvent& e : it->second) {
        const int k = static_cast<int>(e.key);
        switch (e.type) {
            // A press and a release in one frame set both flags, and the later of the two decides
            // held.
            case Type::press: s.x = e.x, s.y = e.y, s.pressed = true, s.held = true; break;
            case Type::move: s.x = e.x, s.y = e.y; break;
            case Type::release: s.x = e.x, s.y = e.y, s.released = true, s.held = false; break;
            case Type::secondary: s.x = e.x, s.y = e.y, s.secondary_pressed = true; break;
            case Type::key: s.key_pressed[k] = true; break;
            case Type::hold: s.key_pressed[k] = true, s.key_held[k] = true; break;
            case Type::unhold: s.key_held[k] = false; break;
            case Type::interrupt: s.interrupted = true; break;
        }
    }
}

void InputRecorder::record(long frame, const eng::InputSample& before, const eng::InputSample& after) {
    std::vector<InputEvent> now;
    const auto at = [&](Type type) { now.push_back({type, after.x, after.y}); };
    const bool moved = after.x != before.x || after.y != before.y;
    // A move is written only when no press, release or secondary carries the new position already:
    // going from 192,400 to 192,380 while releasing gives just "release 192 380".
    if (after.pressed)
        at(Type::press);
    else if (moved && !after.released && !after.secondary_pressed)
        at(Type::move);
    if (after.secondary_pressed) at(Type::secondary);
    if (after.released) at(Type::release);
    if (after.interrupted) now.push_back({Type::interrupt});
    // Pressed and still down is a hold, pressed and up again by the frame's end is a key, and down
    // before but not now is an unhold. A key that merely stays down adds nothing.
    for (int k = 0; k < key_count; ++k) {
        if (after.key_pressed[k])
            now.push_back({after.key_held[k] ? Type::hold : Type::key, 0, 0, eng::KeyCode(k)});
        else if (before.key_held[k] && !after.key_held[k])
            now.push_back({Type::unhold, 0, 0, eng::KeyCode(k)});
    }
    // Quiet frames get no entry; read_replay refuses a frame listed with no events.
    if (!now.empty()) events_[frame] = std::move(now);
}

// The header goes in as it is, so for parse to read the file back it must be empty or made of #
// lines ending in a newline.
bool InputRecorder::save(const std::filesystem::path& file, const std::string& header) const {
    std::string text = header;
    for (const auto& [frame, events] : events_)
        for (const InputEvent& e : events) {
            text += std::to_string(frame) + " " + std::string(name_of(e.type));
            if (takes_position(e.type))
                text += " " + format(e.x) + " " + format(e.y);
            else if (e.type != Type::interrupt)
                text += " " + std::string(key_name(e.key));
            text += "\n";
        }
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out);
}

InputEvents InputRecorder::since(long first_frame) const {
    InputEvents out;
    // With first_frame 120, an event at frame 130 comes out at 10, and those before 120 are left
    // out.
    for (auto it = events_.lower_bound(first_frame); it != events_.end(); ++it)
        out[it->first - first_frame] = it->second;
    return out;
}
