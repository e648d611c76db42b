// A fresh, empty folder per test, removed afterwards, with small helpers for raw file access.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

// Gives each test its own directory: SetUp creates it and keeps its path in dir, which entries()
// lists and TearDown deletes with all its contents. The read and write helpers ignore dir and take
// whole paths.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlin-save-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so dir can only be set after it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string read_file(const std::filesystem::path& path) {
        // A file that can't be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write_file(const std::filesystem::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text can be read back at
        // once.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::set<std::string> entries() const {
        // Bare names, subfolders included but not entered.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename());
        return names;
    }

    std::filesystem::path dir;
};
