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
#include <vector>

#include "core/keys.h"
#include "engine/input.h"

struct InputEvent {
    enum class Type { press, move, release, secondary, key, hold, unhold, interrupt } type;
    double x = 0, y = 0;
    eng::KeyCode key = Key::R;
};

class InputScript {
public:
    // Null with error = "FILE:LINE: what was wrong" when a line cannot be read.
    static std::optional<InputScript> parse(const std::string& text, const std::string& name,
                                            std::string& error);
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    // Applies the events of this frame, in file order, to the frame's sample.
    void apply(long frame, eng::InputSample& sample) const;

private:
    std::map<long, std::vector<InputEvent>> events_;
};

// Writes a played run in the same format, as the events that change the sample.
class InputRecorder {
public:
    void record(long frame, const eng::InputSample& before, const eng::InputSample& after);
    bool save(const std::filesystem::path& file, const std::string& header) const;

private:
    std::string text_;
};
