// A recorded demo: a folder under tests/demos holding the input a replay plays (input.txt),
// the save folder it starts from (save/, when there is one) and demo.txt, which says what the
// run is, its seed and length, and the end state a replay reaches.
//
//   demo.txt:   # A Time run that climbs until the time is up.
//               seed 5
//               frames 1400
//               room r_menu_just          <- from here on, what a replay ends in
//               digest 8c2f...
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

struct DemoFile {
    std::string about;  // the comment lines, kept as they are
    std::uint64_t seed = 0;
    long frames = 0;
    std::map<std::string, std::string> expected;  // each name's value, as written

    static DemoFile read(const std::filesystem::path& file) {
        DemoFile demo;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            if (line[0] == '#') {
                demo.about += line + "\n";
                continue;
            }
            const auto space = line.find(' ');
            const std::string name = line.substr(0, space);
            const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
            if (name == "seed")
                demo.seed = std::stoull(value);
            else if (name == "frames")
                demo.frames = std::stol(value);
            else
                demo.expected[name] = value;
        }
        return demo;
    }

    bool write(const std::filesystem::path& file) const {
        std::ofstream out(file);
        out << about << "seed " << seed << "\nframes " << frames << "\n";
        for (const auto& [name, value] : expected) out << name << " " << value << "\n";
        return static_cast<bool>(out);
    }
};

// The digest of a state dump: 64-bit FNV-1a of the file's bytes, in hex. The dump holds no
// path, time or other value of the machine or the moment, so its bytes are its canonical form.
inline std::string demo_digest(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    std::ostringstream hex;
    hex << std::hex;
    hex.width(16);
    hex.fill('0');
    hex << h;
    return hex.str();
}
