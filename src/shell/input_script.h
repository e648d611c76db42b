// Scripted input: one event per line, "FRAME EVENT [ARGS]", coordinates in view pixels.
//
//   120 press 192 400
//   130 release 192 200
//   200 key BACK
//   260 interrupt          # the window lost focus
//
// Parsing checks the whole file first, so a bad line stops the program before anything runs.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/keys.h"
#include "engine/input.h"

struct InputEvent {
    enum class Type { press, move, release, secondary, key, hold, unhold, interrupt } type;
    double x = 0, y = 0;
    eng::KeyCode key = Key::R;
};

// The events of a run by frame, each frame's in the order they apply.
using InputEvents = std::map<long, std::vector<InputEvent>>;

class InputScript {
public:
    explicit InputScript(InputEvents events = {}) : events_(std::move(events)) {}
    // Null with error = "FILE:LINE: what was wrong" when a line cannot be read.
    static std::optional<InputScript> parse(const std::string& text, const std::string& name,
                                            std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    // Applies the events of this frame, in file order, to the frame's sample.
    void apply(long frame, eng::InputSample& sample) const;

private:
    InputEvents events_;
};

// Keeps a played run as the events that change the sample, and writes it in the same format.
class InputRecorder {
public:
    void record(long frame, const eng::InputSample& before, const eng::InputSample& after);
    bool save(const std::filesystem::path& file, const std::string& header) const;
    // The events from first_frame on, counted from it.
    InputEvents since(long first_frame) const;

private:
    InputEvents events_;
};
