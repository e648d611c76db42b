/*
 * Checks that a room's lookups by kind, its visits and its drawing order stay right while
 * instances come, go and change depth. The fixture starts a runtime on a one-room table before
 * each test, and the tests then work on that room directly, without stepping frames. Lookups go by
 * C++ type, so asking for a base class finds its derived kinds too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime.h"

namespace {

// Common base that gives Left and Right a shared type to be looked up by.
struct Family : eng::Instance {};
struct Left final : Family {
    const char* kind_name() const override { return "Left"; }
};
struct Right final : Family {
    const char* kind_name() const override { return "Right"; }
};
// Spawns a Left while the room visits every Family, and notes what it drew.
struct Spawner final : eng::Instance {
    const char* kind_name() const override { return "Spawner"; }
    void on_update() override {
        room().each<Family>([&](Family&) { room().create<Left>(0, 0); });
    }
    void on_draw(eng::Draw&) override { drawn->push_back(depth); }
    // Not owned; has to be set before the room is drawn, since on_draw writes through it
    // unchecked.
    std::vector<int>* drawn = nullptr;
};

std::vector<eng::RoomDef> one_room() {
    eng::RoomDef def;
    def.name = "r_test";
    return {def};
}

struct RoomFixture : ::testing::Test {
    eng::Manifest manifest;
    // Built from manifest, which therefore has to be declared above it.
    eng::Runtime rt{one_room(), manifest, {384, 512}, 1};
    eng::Room& room() { return rt.room(); }
    void SetUp() override { rt.start("r_test"); }
};

TEST_F(RoomFixture, KindLookupsFollowEveryCreationAndDestruction) {
    EXPECT_EQ(room().first<Family>(), nullptr);
    Right* right = room().create<Right>(0, 0);
    EXPECT_EQ(room().first<Family>(), right);
    EXPECT_EQ(room().first<Left>(), nullptr);
    Left* left = room().create<Left>(0, 0);
    EXPECT_EQ(room().first<Left>(), left);
    EXPECT_EQ(room().count<Family>(), 2);

    right->destroy();  // gone at once for lookups, before any sweep
    EXPECT_EQ(room().first<Family>(), left);
    room().sweep();
    EXPECT_EQ(room().count<Family>(), 1);
    EXPECT_EQ(room().first<Right>(), nullptr);
}

TEST_F(RoomFixture, InstancesMadeDuringAVisitWaitForTheNextOne) {
    room().create<Left>(0, 0);
    room().create<Right>(0, 0);
    int visited = 0;
    room().each<Family>([&](Family&) {
        ++visited;
        room().create<Left>(0, 0);
        // A nested visit of the same family sees the newcomers without upsetting this one.
        EXPECT_GE(room().count<Family>(), 3);
    });
    // The visit covers the two present at its start; each call adds one Left, hence 4 afterwards.
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(room().count<Family>(), 4);
}

TEST_F(RoomFixture, DrawOrderFollowsDepthChangesAndNewcomers) {
    auto draw = eng::Draw::create_software(384, 512);
    ASSERT_TRUE(draw);
    std::vector<int> drawn;
    auto* a = room().create<Spawner>(0, 0);
    auto* b = room().create<Spawner>(0, 0);
    a->drawn = b->drawn = &drawn;
    a->depth = 1, b->depth = 2;
    rt.draw(*draw, false);
    // Greater depth is drawn first, so it ends up behind.
    EXPECT_EQ(drawn, (std::vector<int>{2, 1}));

    drawn.clear();
    // A plain write to the field, with no call to tell the room; the next draw must still pick up
    // the new order.
    a->depth = 3;
    rt.draw(*draw, false);
    EXPECT_EQ(drawn, (std::vector<int>{3, 2}));

    drawn.clear();
    auto* c = room().create<Spawner>(0, 0);
    c->drawn = &drawn;
    c->depth = 5;
    rt.draw(*draw, false);
    EXPECT_EQ(drawn, (std::vector<int>{5, 3, 2}));
}

}  // namespace
