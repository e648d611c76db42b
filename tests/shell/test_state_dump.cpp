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

// A session of any length holds only the newest sounds and service calls, the latest last.
TEST(StateDump, TheLogsKeepTheirNewestEntriesOnly) {
    GameHarness g;
    g.run(3);
    const int many = 3000;
    for (int i = 0; i < many; ++i) {
        s_play("sn_coin");
        services().event("Test", "Step", i, "step");
        services().post_score("board", i);
        services().request_reward_video();
        services().open_link("https://example.org/" + std::to_string(i));
    }
    const nlohmann::json state = g.state();
    for (const char* log : {"sounds", "analytics", "game_services", "adverts", "sharing"}) {
        ASSERT_TRUE(state[log].is_array()) << log;
        EXPECT_GE(state[log].size(), 100u) << log;
        EXPECT_LE(state[log].size(), 1000u) << log;
    }
    EXPECT_EQ(state["analytics"].back()["value"], many - 1);
    EXPECT_EQ(state["game_services"].back()["score"], many - 1);
    EXPECT_EQ(state["sharing"].back()["address"], "https://example.org/" + std::to_string(many - 1));
}
