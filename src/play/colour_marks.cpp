/*
 * Finds a tint's place among the room's block colours and draws the mark frame with that index, or
 * nothing when there is none. The switch is process.colour_marks: show_colour_marks sets it and
 * writes the settings file, while load_colour_marks only returns what the file says and leaves the
 * switch as it was.
 */
#include "play/colour_marks.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "core/process.h"
#include "engine/read_file.h"
#include "engine/whole_file.h"
#include "play/colours.h"

namespace {

constexpr double mark_art_width = 64;
// The file holds one word; anything much longer was not written by the game.
constexpr std::size_t largest_setting = 4096;

}  // namespace

std::optional<int> colour_mark(eng::Colour tint) {
    const o_colour_request* holder = colour_holder();
    if (!holder || !process.colour_marks) return std::nullopt;
    for (int k = 0; k < block_colour_count; ++k)
        if (holder->colour[k] == tint) return k;
    return std::nullopt;
}

void draw_colour_mark(eng::Draw& d, eng::Colour tint, double x, double y, double size) {
    const auto frame = colour_mark(tint);
    if (!frame) return;
    // The art is scaled by its width: a size of 26 gives 26 / 64, about 0.41.
    const double s = size / mark_art_width;
    d.sprite(process.art.s_colour_mark, *frame, x, y, s, s, 0, eng::c_white, 1);
}

bool load_colour_marks(const std::filesystem::path& save_dir) {
    const std::filesystem::path file = save_dir / colour_marks_file_name;
    const eng::FileText read = eng::read_file(file, largest_setting);
    if (read.status == eng::FileStatus::too_large || read.status == eng::FileStatus::unreadable)
        std::fprintf(stderr, "colour marks: cannot read \"%s\": %s; they stay on\n", file.c_str(),
                     read.why.c_str());
    std::istringstream in(read.bytes);
    std::string word;
    // Only the exact first word "off" gives false; no word at all, or "OFF", gives true.
    return !(in >> word) || word != "off";
}

void show_colour_marks(bool on) {
    process.colour_marks = on;
    const std::string why =
        eng::write_file_whole(process.save_dir / colour_marks_file_name, on ? "on\n" : "off\n");
    // The switch has already changed by now, so a failed write is reported and not undone.
    if (!why.empty()) std::fprintf(stderr, "colour marks: %s\n", why.c_str());
}
