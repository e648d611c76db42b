/*
 * Pins down how INI text is parsed and how unusable files are read. A table of small texts goes
 * through parse_ini and find, where a null pointer means the key is not there. Real files in a
 * temporary folder then go through read_ini_file, which must answer with no values for the bad
 * ones.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ini.h"

TEST(Ini, ReadsSectionsKeysAndValuesAndSkipsWhatItCannotRead) {
    struct Case {
        const char* name;
        const char* text;
        const char* section;
        const char* key;
        const char* value;  // null: not there
    };
    const Case cases[] = {
        {"plain", "[a]\nk=v\n", "a", "k", "v"},
        {"spaces trimmed", "[ a ]\n  k  =  some value  \r\n", "a", "k", "some value"},
        {"before any section", "k=v\n[a]\n", "", "k", "v"},
        {"byte-order mark", "\xEF\xBB\xBF[a]\nk=v", "a", "k", "v"},
        {"comments", "[a]\n; k=x\n# k=y\n", "a", "k", nullptr},
        {"equals in the value", "[a]\nk=x=y\n", "a", "k", "x=y"},
        {"last one wins", "[a]\nk=1\nk=2\n", "a", "k", "2"},
        {"other section", "[a]\nk=v\n", "b", "k", nullptr},
        {"torn section line", "[a\nk=v\n", "", "k", "v"},
        {"line without equals", "[a]\nk\nj=v\n", "a", "k", nullptr},
        {"empty key", "[a]\n=v\n", "a", "", nullptr},
        {"empty value", "[a]\nk=\n", "a", "k", ""},
    };
    for (const Case& c : cases) {
        const eng::Ini ini = eng::parse_ini(c.text);
        const std::string* v = ini.find(c.section, c.key);
        // An empty string is still a value: "k=" must be found and hold "", unlike a key that is
        // not there.
        if (c.value) {
            ASSERT_NE(v, nullptr) << c.name;
            EXPECT_EQ(*v, c.value) << c.name;
        } else {
            EXPECT_EQ(v, nullptr) << c.name;
        }
    }
}

TEST(Ini, AFileThatIsMissingNotAFileOrTooLargeReadsAsEmpty) {
    char pattern[] = "/tmp/vorlin-ini-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so pattern has to be a writable array.
    const std::filesystem::path dir = mkdtemp(pattern);
    std::ofstream(dir / "ok.ini") << "[a]\nk=v\n";
    // 8 bytes of text and 200 semicolons make 208 bytes, over the limit of 100 passed below.
    std::ofstream(dir / "large.ini") << "[a]\nk=v\n" << std::string(200, ';');
    std::filesystem::create_directory(dir / "folder.ini");

    EXPECT_EQ(*eng::read_ini_file(dir / "ok.ini").find("a", "k"), "v");
    EXPECT_TRUE(eng::read_ini_file(dir / "missing.ini").values.empty());
    EXPECT_TRUE(eng::read_ini_file(dir / "folder.ini").values.empty());
    EXPECT_TRUE(eng::read_ini_file(dir / "large.ini", 100).values.empty());
    std::filesystem::remove_all(dir);
}
