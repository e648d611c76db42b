/*
 * Covers the way of the saved map from disk to the game and back. load_save_map reads the value
 * from SAV.sav, takes what pairs it can from the text, fills in defaults and reports the file's
 * condition through its second argument; write_save_map stores the map again. Files that cannot be
 * read whole are set aside as damaged copies, which the tests find by listing the folder. The text
 * functions save_map_from_text and save_map_to_text are also tested without a file, and save_int
 * for how it turns a stored value into an int.
 */
#include "save/save_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "save/save_file.h"
#include "temp_folder.h"

namespace {

using SaveMapTest = TempFolderTest;

// Compared as text, so the order of the keys counts as well as their values: a new map must list
// them in this order.
const std::string kDefaultsText =
    R"({"GAME_VERSION":"1.0.0","COINS":0,"TOP_SCORE":0,"TOP_SCORE_TIME":0,"SKINS":-1,"MY_SKIN":0,)"
    R"("TUTORIAL":1,"MUSIC_ON":1,"SOUND_ON":1,"REMIND_BUTTONS_SHOP":0,"LIKE_B":-1})";

// The same eleven keys as in kDefaultsText. A new default has to be added to both, and the sizes
// 11 and 14 expected further down change with it.
const char* const kKeys[] = {"GAME_VERSION", "COINS",    "TOP_SCORE", "TOP_SCORE_TIME", "SKINS",
                             "MY_SKIN",      "TUTORIAL", "MUSIC_ON",  "SOUND_ON",       "REMIND_BUTTONS_SHOP",
                             "LIKE_B"};

// A played-in map: every known key off its default, plus values the reader must drop or keep.
SaveMap played_map() {
    // Fourteen pairs: the eleven known ones plus NESTED, RATE and FLAG, placed between known keys
    // so that a cut through the text can land in them too. SKINS is a string that itself holds
    // JSON text, which is why its quotes are escaped.
    return SaveMap::parse(
        R"({"GAME_VERSION":"1.0.0","COINS":12345,"TOP_SCORE":987,"TOP_SCORE_TIME":-1,)"
        R"("SKINS":"[[-1,3,\"x\"],[7,-1,2]]","MY_SKIN":17,"TUTORIAL":-1,"MUSIC_ON":0,"SOUND_ON":0,)"
        R"("NESTED":{"a":[1,2]},"RATE":2.5,"FLAG":true,"REMIND_BUTTONS_SHOP":4,"LIKE_B":1})");
}

TEST_F(SaveMapTest, FirstStartWritesTheElevenDefaults) {
    // Set to a state the call must change, so an argument left untouched is noticed.
    SavFileState file = SavFileState::read;
    const SaveMap map = load_save_map(dir, file);
    EXPECT_EQ(file, SavFileState::missing);
    EXPECT_EQ(save_map_to_text(map), kDefaultsText);
    EXPECT_EQ(read_sav_value(dir), kDefaultsText);
}

TEST_F(SaveMapTest, ResetRestoresKnownKeysAndKeepsOthers) {
    SaveMap map = played_map();
    sv_sub_reset_system(map);
    for (const char* key : kKeys) EXPECT_EQ(map[key], SaveMap::parse(kDefaultsText)[key]) << key;
    EXPECT_EQ(map["RATE"], 2.5);
    // Eleven known keys plus the three others.
    EXPECT_EQ(map.size(), 14u);
}

TEST_F(SaveMapTest, OlderFileIsUpgradedInMemoryAndReachesTheFileAtTheNextWrite) {
    const std::string old_text =
        R"({"GAME_VERSION":"0.9.0","COINS":120,"TOP_SCORE":33,"TOP_SCORE_TIME":7,"SKINS":"grid",)"
        R"("MY_SKIN":4,"TUTORIAL":-1,"MUSIC_ON":0,"SOUND_ON":0,"OLD_KEY":5})";
    ASSERT_TRUE(write_sav_value(dir, old_text));

    SavFileState file = SavFileState::missing;
    const SaveMap map = load_save_map(dir, file);
    EXPECT_EQ(file, SavFileState::read);
    // The version is raised, the stored values stay, even the text in SKINS, and the two keys the
    // old file lacked are added at the end, after OLD_KEY.
    const SaveMap expected = SaveMap::parse(
        R"({"GAME_VERSION":"1.0.0","COINS":120,"TOP_SCORE":33,"TOP_SCORE_TIME":7,"SKINS":"grid",)"
        R"("MY_SKIN":4,"TUTORIAL":-1,"MUSIC_ON":0,"SOUND_ON":0,"OLD_KEY":5,"REMIND_BUTTONS_SHOP":0,"LIKE_B":-1})");
    EXPECT_EQ(map, expected);
    // Loading left the old text on disk; the write below is what replaces it.
    EXPECT_EQ(read_sav_value(dir), old_text);

    ASSERT_TRUE(write_save_map(dir, map));
    EXPECT_EQ(read_sav_value(dir), save_map_to_text(expected));
}

TEST_F(SaveMapTest, EmptyValueGivesDefaultsWithoutWriting) {
    const std::string content = "[MAIN]\nSAV=\n";
    write_file(dir / "SAV.sav", content);
    SavFileState file = SavFileState::missing;
    const SaveMap map = load_save_map(dir, file);
    // A file with an empty value counts as read, not as missing, which is why the defaults stay in
    // memory here while a first start writes them.
    EXPECT_EQ(file, SavFileState::read);
    EXPECT_EQ(save_map_to_text(map), kDefaultsText);
    EXPECT_EQ(read_file(dir / "SAV.sav"), content);
}

// The SAV.sav.damaged-<time> copies in the folder, oldest first.
std::vector<std::string> damaged_copies(const std::set<std::string>& names) {
    std::vector<std::string> copies;
    // The set hands out names in sorted order, so the order by age rests on the time in the name
    // sorting as text.
    for (const std::string& name : names)
        if (name.starts_with("SAV.sav.damaged-")) copies.push_back(name);
    return copies;
}

// One damaged byte must not cost the player their progress: whatever cannot be read whole is
// kept aside byte for byte before anything is written, and play goes on from what could be
// read. A save that is whole behind stray bytes is simply read, and nothing is set aside.
TEST_F(SaveMapTest, AFileThatCannotBeReadWholeIsKeptAsideAndWhatCanBeReadPlaysOn) {
    // Holds three of the eleven keys, so a loaded size of 11 shows that the defaults were filled
    // in around whatever was recovered.
    const std::string map = R"({"GAME_VERSION":"1.0.0","COINS":77,"TUTORIAL":-1})";
    const struct {
        const char* what;
        // The NUL row passes its length, 11, because a plain literal would end at the NUL. The
        // torn row keeps 37 bytes, up to the "T of TUTORIAL: the comma after 77 is still there, so
        // COINS is recovered. The last row is over 2 MiB, past the size limit, so its coins read
        // as 0 although the map at its start is intact.
        std::string content;
        SavFileState state;
        int coins;  // what play goes on with
    } cases[] = {
        {"a mistyped section", "[MAIM]\nSAV=" + map + "\n", SavFileState::damaged, 77},
        {"a mistyped key", "[MAIN]\nSAW=" + map + "\n", SavFileState::damaged, 77},
        {"a NUL in the header", std::string("[MA\0N]\nSAV=", 11) + map + "\n", SavFileState::damaged, 77},
        {"[ for the first {", "[MAIN]\nSAV=[" + map.substr(1) + "\n", SavFileState::damaged, 0},
        {"torn mid-map", "[MAIN]\nSAV=" + map.substr(0, 37), SavFileState::damaged, 77},
        {"no save at all", "\x89PNG\r\n\x1a\n", SavFileState::damaged, 0},
        {"a stray prefix", std::string(4096, '\0') + "[MAIN]\nSAV=" + map + "\n", SavFileState::read, 77},
        {"a stray suffix", "[MAIN]\nSAV=" + map + "\x01\x02 junk\n\xff", SavFileState::read, 77},
        {"larger than any save", "[MAIN]\nSAV=" + map + "\n" + std::string(2 << 20, '\0'),
         SavFileState::damaged, 0},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the copies counted below come from this case alone.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        write_file(dir / "SAV.sav", c.content);
        testing::internal::CaptureStderr();
        SavFileState file = SavFileState::missing;
        const SaveMap loaded = load_save_map(dir, file);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(file, c.state) << c.what;
        EXPECT_EQ(loaded["COINS"], c.coins) << c.what;
        EXPECT_EQ(loaded.size(), 11u) << c.what;
        const std::vector<std::string> copies = damaged_copies(entries());
        if (c.state == SavFileState::read) {
            EXPECT_TRUE(copies.empty()) << c.what;
            EXPECT_EQ(read_file(dir / "SAV.sav"), c.content) << c.what << ": written at the next save";
            EXPECT_EQ(err, "") << c.what;
            continue;
        }
        // Has to be an ASSERT, since the lines after it index copies[0].
        ASSERT_EQ(copies.size(), 1u) << c.what;
        EXPECT_EQ(read_file(dir / copies[0]), c.content) << c.what;
        // SAV.sav already holds the recovered map after the load, without waiting for the game's
        // next save.
        EXPECT_EQ(save_map_from_text(read_sav_value(dir)), loaded) << c.what << ": written at once";
        EXPECT_NE(err.find(copies[0]), std::string::npos) << c.what << "\n" << err;
    }
}

// Saves a player edited or an older game wrote are read as they are: never set aside.
TEST_F(SaveMapTest, ATolerableFileIsNeverSetAside) {
    // Valid JSON is enough to count as whole: an unknown key, an old version, or text where COINS
    // needs a number is no damage. Neither is an empty file.
    const std::string contents[] = {
        "[MAIN]\nSAV={\"GAME_VERSION\":\"0.1\",\"COINS\":3,\"NEW\":{\"k\":[1]}}\n",
        "\xEF\xBB\xBF; mine\r\n[MAIN]\r\nSAV = {\"COINS\":\"lots\"}\r\n[OTHER]\r\nX=1\r\n",
        "[MAIN]\nSAV=\n",
        "",
    };
    for (const std::string& content : contents) {
        write_file(dir / "SAV.sav", content);
        SavFileState file = SavFileState::missing;
        load_save_map(dir, file);
        EXPECT_EQ(file, SavFileState::read) << content;
        EXPECT_EQ(entries(), (std::set<std::string>{"SAV.sav"})) << content;
    }
}

TEST_F(SaveMapTest, OnlyTheNewestFiveDamagedSavesAreKept) {
    // Seven damaged files leave seven copies, of which the two oldest go, so copy i holds text i +
    // 2. The loop runs quickly, so the names must stay distinct and in order even for copies made
    // close together.
    for (int i = 0; i < 7; ++i) {
        write_file(dir / "SAV.sav", "damaged " + std::to_string(i));
        SavFileState file;
        testing::internal::CaptureStderr();
        load_save_map(dir, file);
        testing::internal::GetCapturedStderr();
    }
    const std::vector<std::string> copies = damaged_copies(entries());
    ASSERT_EQ(copies.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(read_file(dir / copies[i]), "damaged " + std::to_string(i + 2));
}

TEST_F(SaveMapTest, GarbageReadsAsNothingAndLoadsAsDefaults) {
    const std::string garbage[] = {
        "garbage",
        "[1,2,3]",
        "42",
        "\"text\"",
        "null",
        "{",
        "}",
        "}{",
        std::string("\xff\xfe\x00{", 4),
        R"({"COINS")",
        R"({"COINS":})",
        R"({"COINS":"\ud800"})",
        R"({"COINS":1e999})",
    };
    for (const std::string& text : garbage) {
        // A new SaveMap is null, not an empty object, so the comparison below also proves that the
        // assignment took place.
        SaveMap map;
        EXPECT_NO_THROW(map = save_map_from_text(text)) << text;
        EXPECT_EQ(map, SaveMap::object()) << text;

        ASSERT_TRUE(write_sav_value(dir, text));
        SavFileState file;
        EXPECT_EQ(save_map_to_text(load_save_map(dir, file)), kDefaultsText) << text;
    }
}

// Keys the game does not know are carried along as they stand, whatever they hold.
TEST_F(SaveMapTest, ValuesOfEveryKindAreCarriedAlongVerbatim) {
    const std::string text =
        R"({"A":1,"B":[1,{"x":2,"y":[]}],"C":{"D":3,"E":{}},"F":null,"G":false,"H":"e"})";
    const SaveMapText read = read_save_map_text(text);
    EXPECT_TRUE(read.whole);
    // Comparing text checks the order of the keys and the way each value is written, which
    // comparing maps might not.
    EXPECT_EQ(save_map_to_text(read.map), text);
}

// Every cut of the text: whatever is read must be exactly what was stored (a number cut short
// must not come back as a smaller number), and every pair that ends before the cut is kept.
TEST_F(SaveMapTest, TornTextKeepsExactlyTheWholePairsBeforeTheCut) {
    const SaveMap full = played_map();
    const std::string text = save_map_to_text(full);
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        // With COINS at 12345, a cut after "123" must drop the key: keeping 123 would be a wrong
        // value that looks right.
        const SaveMap partial = save_map_from_text(text.substr(0, cut));
        for (const auto& [key, value] : partial.items())
            EXPECT_EQ(value, full[key]) << "cut " << cut << " " << key;
        for (const auto& [key, value] : full.items()) {
            // Rebuilds the pair as it stands in the text, which relies on save_map_to_text writing
            // the same compact form as dump().
            const std::string pair = SaveMap(key).dump() + ":" + value.dump();
            // Strictly less, because the byte after the pair must have survived too. "COINS":12345
            // ends at byte 37; with a cut at 37 nothing shows that more digits did not follow,
            // while a cut at 38 includes the comma that closes the number.
            if (text.find(pair) + pair.size() < cut) {
                EXPECT_TRUE(partial.contains(key)) << "cut " << cut << " " << key;
            }
        }
    }
}

TEST_F(SaveMapTest, TornFileLoadsTheKeysBeforeTheCutAndDefaultsForTheRest) {
    const std::string text = save_map_to_text(played_map());
    const std::string cut_after = R"("SKINS":"[[-1,3,\"x\"],[7,-1,2]]",)";
    // Five bytes past the comma leaves "MY_S, so the tear falls inside the name of the next key.
    // MY_SKIN and everything after it is lost and takes its default, and NESTED, RATE and FLAG are
    // gone.
    ASSERT_TRUE(write_sav_value(dir, text.substr(0, text.find(cut_after) + cut_after.size() + 5)));

    SavFileState file;
    const SaveMap map = load_save_map(dir, file);
    const SaveMap expected = SaveMap::parse(
        R"({"GAME_VERSION":"1.0.0","COINS":12345,"TOP_SCORE":987,"TOP_SCORE_TIME":-1,)"
        R"("SKINS":"[[-1,3,\"x\"],[7,-1,2]]","MY_SKIN":0,"TUTORIAL":1,"MUSIC_ON":1,"SOUND_ON":1,)"
        R"("REMIND_BUTTONS_SHOP":0,"LIKE_B":-1})");
    EXPECT_EQ(map, expected);
}

TEST_F(SaveMapTest, TextFormRoundTripsEveryValueExactlyOnOneLine) {
    SaveMap map = SaveMap::object();
    map["QUOTES"] = "say \"hi\" \\ back";
    // Written raw, this would add lines to the save file that look like a comment and a second
    // section.
    map["INI"] = "; not a comment\n# nor this\r\n[MAIN]\nSAV=x";
    map["UTF8"] = "V\xc3\xb6rlin \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac";
    map["SKINS"] = std::string(200 * 1024, '7') + "\"-1\"";
    map["MINUS"] = -1;
    // The ends of the 64-bit range would lose digits if they passed through a double on the way.
    map["LARGEST"] = INT64_MAX;
    map["SMALLEST"] = INT64_MIN;
    map["REAL"] = 0.1;

    const std::string text = save_map_to_text(map);
    // The file gives the value a single line, so line breaks inside strings have to come out
    // escaped.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const SaveMap back = save_map_from_text(text);
    EXPECT_EQ(back, map);
    EXPECT_EQ(save_map_to_text(back), text);
    // The type must survive as well: -1 may not come back as -1.0.
    EXPECT_TRUE(back["MINUS"].is_number_integer());

    ASSERT_TRUE(write_save_map(dir, map));
    SavFileState file;
    const SaveMap loaded = load_save_map(dir, file);
    // Walks the keys of the stored map rather than comparing the two, since loading also adds the
    // defaults it did not have.
    for (const auto& [key, value] : map.items()) EXPECT_EQ(loaded[key], value) << key;
}

TEST(SaveInt, GivesAnIntForAnyStoredValue) {
    // Fractions are cut toward zero, 7.9 to 7 and -1.5 to -1, and numbers outside the range stop
    // at INT_MAX or INT_MIN. Text is not parsed: "12" under COINS gives that key's default, 0, and
    // text under SKINS gives -1. GAME_VERSION has a default that is text itself, so it ends at 0,
    // as does an unknown key.
    const struct {
        const char* key;
        // nullopt stands for a key that is absent from the map, which is a different thing from a
        // stored JSON null.
        std::optional<SaveMap> stored;
        int expected;
    } cases[] = {
        {"COINS", 7, 7},
        {"COINS", 7.9, 7},
        {"COINS", -1.5, -1},
        {"COINS", 1e30, INT_MAX},
        {"COINS", -1e30, INT_MIN},
        {"COINS", UINT64_MAX, INT_MAX},
        {"COINS", "12", 0},
        {"TUTORIAL", true, 1},
        {"TUTORIAL", std::nullopt, 1},
        {"SKINS", "grid text", -1},
        {"SKINS", std::nullopt, -1},
        {"GAME_VERSION", "1.0.0", 0},
        {"UNKNOWN", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SaveMap map = SaveMap::object();
        if (c.stored) map[c.key] = *c.stored;
        EXPECT_EQ(save_int(map, c.key), c.expected)
            << c.key << " " << (c.stored ? c.stored->dump() : "missing");
    }
}

}  // namespace
