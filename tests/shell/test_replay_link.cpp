// A replay shared in a page's address: the link's bytes are read as a kept file is, so a cut,
// changed, overlong or foreign link is refused with a reason, and an address that shares no
// replay is no error at all.
#include <gtest/gtest.h>

#include <string>

#include "common/version.h"
#include "shell/replay_file.h"
#include "shell/replay_link.h"

namespace {

// Makes links from a replay with an encoder of its own and gives them to replay_from_link, so the
// decoder is checked against a second writing of the same alphabet. shared_run supplies the small
// run that link_of encodes after replay_link_key, and the tests pad, cut or alter that link. Three
// outcomes are told apart: a replay, no replay and no error, or no replay with a reason.
std::string base64url(const std::string& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    unsigned bits = 0;
    int held = 0;
    for (const unsigned char b : bytes) {
        bits = (bits << 8) | b;
        held += 8;
        while (held >= 6) text += digits[(bits >> (held -= 6)) & 63];
    }
    // Two or four bits can be left over; they are filled up with zeros on the right, and no = is
    // added. A single byte 0xFF gives _ for its first six bits, then 110000, which is 48, w.
    if (held > 0) text += digits[(bits << (6 - held)) & 63];
    return text;
}

Replay shared_run() {
    Replay r;
    // It must be this build's version, since a link from another one is refused.
    r.game_version = GAME_VERSION;
    r.room_seed = 0x1234'5678'9abc'def0;
    r.frames = 900;
    r.score = 7;
    r.input[60] = {{InputEvent::Type::press, 192, 282}};
    r.input[61] = {{InputEvent::Type::release, 192, 282}};
    return r;
}

std::string link_of(const Replay& r) { return std::string(replay_link_key) + base64url(replay_bytes(r)); }

TEST(ReplayLink, ALinkPlaysTheReplayItShares) {
    const std::string link = link_of(shared_run());
    // The outer % 4 turns a padding of four into none: an encoded length of 10 gets two =, a
    // length of 12 none.
    for (const std::string& address : {link, link + std::string((4 - (link.size() - 8) % 4) % 4, '=')}) {
        std::string error = "stale";
        const auto replay = replay_from_link(address, error);
        ASSERT_TRUE(replay) << address << ": " << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(replay->room_seed, shared_run().room_seed);
        EXPECT_EQ(replay->score, 7);
        EXPECT_EQ(replay->frames, 900);
        EXPECT_EQ(replay->input.size(), 2u);
    }
}

TEST(ReplayLink, AnAddressWithoutAReplayIsNoError) {
    for (const std::string address : {"", "#", "#board", "#replay"}) {
        std::string error = "stale";
        EXPECT_FALSE(replay_from_link(address, error)) << address;
        EXPECT_EQ(error, "") << address;
    }
}

TEST(ReplayLink, ABadLinkIsRefusedWithItsReason) {
    const std::string link = link_of(shared_run());
    std::string changed = link;
    // Not the last character, whose low bits may be filler that changes no byte. An A becomes B,
    // so the text differs in either case.
    changed[changed.size() - 3] = changed[changed.size() - 3] == 'A' ? 'B' : 'A';
    Replay older = shared_run();
    older.game_version = "0.0.1";
    const struct {
        const char* what;
        std::string address;
        const char* reason;
    } cases[] = {
        {"cut short", link.substr(0, link.size() - 6), ""},
        {"a byte changed", changed, ""},
        {"not base64url", link.substr(0, 20) + "+/" + link.substr(22), "base64url"},
        {"past a link's length", std::string(replay_link_key) + std::string(longest_replay_link + 4, 'A'),
         "8000"},
        {"another version's", link_of(older), "recorded by version 0.0.1"},
        {"nothing after the key", std::string(replay_link_key), ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(replay_from_link(c.address, error)) << c.what;
        EXPECT_NE(error, "") << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
