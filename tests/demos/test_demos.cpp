// Replays every recorded demo with the real program and compares the end state with the one
// recorded. A change that alters a demo's end state updates it on purpose
// (scripts/record_demos.sh), and its commit says why. Each demo is replayed a second time
// without drawing, which must end in the very same state: drawing changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo_files.h"
#include "program.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> demo_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(VORLIN_DEMO_DIR))
        if (fs::exists(entry.path() / "demo.txt")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What demo.txt holds of an end state: a few values a person can read, and the digest of all.
std::map<std::string, std::string> end_values(const std::string& dump_text) {
    const nlohmann::json s = nlohmann::json::parse(dump_text);
    return {{"room", s["room"].get<std::string>()},
            {"score", std::to_string(s["SCORE"].get<int>())},
            {"coins", std::to_string(s["save"]["COINS"].get<int>())},
            {"reason", s["REASON"].get<std::string>().empty() ? "none" : s["REASON"].get<std::string>()},
            {"screen", std::to_string(s["MENU"].get<int>())},
            {"sounds", std::to_string(s["sounds"].size())},
            {"digest", demo_digest(dump_text)}};
}

// The top-level fields of two dumps that differ, one a line.
std::string fields_that_differ(const std::string& a_text, const std::string& b_text) {
    if (b_text.empty()) return "  (no dump)\n";
    const nlohmann::json a = nlohmann::json::parse(a_text), b = nlohmann::json::parse(b_text);
    std::string out;
    for (const auto& [name, value] : a.items())
        if (!b.contains(name) || b[name] != value) out += "  " + name + "\n";
    return out;
}

}  // namespace

class Demos : public Program, public ::testing::WithParamInterface<std::string> {
protected:
    fs::path demo() const { return fs::path(VORLIN_DEMO_DIR) / GetParam(); }

    // The demo played by the program from its own save folder; the dump's text, or "" when
    // the program failed.
    std::string replay(const DemoFile& d, const std::string& run, std::vector<std::string> more = {}) {
        const fs::path saves_here = dir / ("saves-" + run), dump = dir / ("dump-" + run + ".json");
        fs::create_directories(saves_here);
        if (fs::exists(demo() / "save")) fs::copy(demo() / "save", saves_here, fs::copy_options::recursive);
        std::vector<std::string> args = {"--headless",
                                         "--seed",
                                         std::to_string(d.seed),
                                         "--frames",
                                         std::to_string(d.frames),
                                         "--input",
                                         (demo() / "input.txt").string(),
                                         "--save-dir",
                                         saves_here.string(),
                                         "--dump-state",
                                         dump.string()};
        args.insert(args.end(), more.begin(), more.end());
        const Finished end = this->run(args);
        EXPECT_EQ(end.exit_code, 0) << end.err;
        return end.exit_code == 0 ? read_file(dump) : "";
    }
};

TEST_P(Demos, EndsInTheRecordedState) {
    DemoFile d = DemoFile::read(demo() / "demo.txt");
    ASSERT_GT(d.frames, 0) << "no length in " << (demo() / "demo.txt");
    const std::string drawn = replay(d, "drawn");
    ASSERT_FALSE(drawn.empty());
    const auto got = end_values(drawn);
    const std::string undrawn = replay(d, "undrawn", {"--no-draw"});
    EXPECT_EQ(undrawn == drawn, true)
        << "without drawing, the demo " << GetParam() << " ends elsewhere; the fields that differ:\n"
        << fields_that_differ(drawn, undrawn);

    if (std::getenv("VORLIN_RECORD_DEMOS")) {
        d.expected = got;
        ASSERT_TRUE(d.write(demo() / "demo.txt"));
        return;
    }
    std::string differences;
    for (const auto& [name, value] : got) {
        const auto want = d.expected.find(name);
        const std::string wanted = want == d.expected.end() ? "(nothing)" : want->second;
        if (wanted != value)
            differences += "  " + name + ": recorded " + wanted + ", replayed " + value + "\n";
    }
    if (differences.empty()) return;
    const fs::path kept = fs::temp_directory_path() / ("vorlin-demo-" + GetParam() + ".json");
    fs::copy_file(dir / "dump-drawn.json", kept, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "the demo " << GetParam() << " ends in another state:\n"
                  << differences << "The replay's state dump is kept in " << kept.string()
                  << ".\nIf the change is meant, record the demos again (scripts/record_demos.sh) "
                     "and say in the commit why their end states changed.";
}

INSTANTIATE_TEST_SUITE_P(Recorded, Demos, ::testing::ValuesIn(demo_names()),
                         [](const auto& info) { return info.param; });
