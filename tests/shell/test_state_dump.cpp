#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game_harness.h"
#include "state_dump_fields.h"

namespace {

// Field name → JSON kind ("number", "string", "array", ...) of every field a dump must have.
std::map<std::string, std::string> kinds(const nlohmann::json& state) {
    std::map<std::string, std::string> out;
    for (const char* field : state_dump_fields)
        out[field] = state.contains(field) ? state[field].type_name() : "missing";
    const nlohmann::json hero = state.value("hero", nlohmann::json::object());
    for (const char* field : state_dump_hero_fields)
        out[std::string("hero.") + field] = hero.contains(field) ? hero[field].type_name() : "missing";
    return out;
}

}  // namespace

// The start room has no run controller, overlay or hero, yet its dump reads like any other.
TEST(StateDump, EveryFieldIsThereWithOneTypeInEveryRoomFromFrameZero) {
    GameHarness g;
    const nlohmann::json start = g.state();
    ASSERT_TRUE(g.enter_play());
    const auto play_kinds = kinds(g.state());
    for (const auto& [field, kind] : play_kinds) EXPECT_NE(kind, "missing") << field;
    ASSERT_EQ(kinds(start), play_kinds);
    EXPECT_EQ(start["room"], "r_start");
    EXPECT_EQ(start["frame"], 0);
    EXPECT_EQ(start["hero"]["visible"], false);
}
