/*
 * Lays a strip with two lines of text over the top of the view, telling where a picture was kept
 * or why it was not. show_share_note clears any earlier note, creates a new one and fills in its
 * strings. From then on timer[0] runs the note: on_draw takes the fade from it and on_timer ends
 * the note. The detail line is cut to width once, as it is filled in, not at each draw.
 */
#include "menus/share_note.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/layout.h"
#include "core/palette.h"
#include "core/process.h"
#include "engine/runtime.h"
#include "menus/menu_buttons.h"

namespace {

constexpr int note_depth = menu_buttons_depth - 50;  // over the buttons, under the board's card
constexpr int shown_frames = 240, fade_frames = 30;
constexpr double strip_h = 46, headline_y = 14, detail_y = 32;
constexpr double strip_alpha = 0.75, text_scale = 0.5, detail_width = 360;
constexpr const char* elided = "...";

eng::Room& room() { return process.rt->room(); }

// A line too long for the strip loses its beginning: the end of a path, nearest the file, tells most.
std::string fitted(std::string line) {
    // With no draw there is nothing to measure by, so the line passes uncut.
    const auto too_wide = [](const std::string& s) {
        return process.draw &&
               process.draw->text_width(process.art.fn_score_type, s) * text_scale > detail_width;
    };
    if (!too_wide(line)) return line;
    // In UTF-8 the later bytes of a character have the form 10xxxxxx. They go with its first byte,
    // so the cut leaves no broken character behind: é, bytes C3 A9, loses both.
    const auto continues_a_character = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (line.size() > 1 && too_wide(elided + line)) {
        line.erase(0, 1);
        while (!line.empty() && continues_a_character(line.front())) line.erase(0, 1);
    }
    return elided + line;
}

}  // namespace

void show_share_note(const KeptPicture& kept) {
    room().destroy_all<o_share_note>();
    o_share_note* note = room().create<o_share_note>(0, 0);
    if (kept.file.empty()) {
        note->headline = "The picture could not be saved";
        note->detail = fitted(kept.failure);
    } else {
        note->headline = "Picture saved as " + kept.file.filename().string();
        std::error_code unknown;  // then the folder is told as the game was given it
        const std::filesystem::path folder = std::filesystem::absolute(kept.file.parent_path(), unknown);
        note->detail = fitted("in " + (unknown ? kept.file.parent_path() : folder).string());
    }
}

void o_share_note::on_create() {
    depth = note_depth;
    timer[0] = shown_frames;
}

void o_share_note::on_timer(int n) {
    if (n == 0) destroy();
}

void o_share_note::on_draw(eng::Draw& d) {
    const eng::ViewRect& v = room().view;
    // The fade takes the last 30 of the 240 frames: at 240 the quotient 8 is held to 1, at 15
    // alpha is 0.5.
    const double alpha = std::min(1.0, static_cast<double>(timer[0]) / fade_frames);
    d.rect(v.x, v.y, v.x + v.w, v.y + strip_h, eng::c_black, strip_alpha * alpha);
    using eng::HAlign, eng::VAlign;
    const Art& art = process.art;
    d.text(art.fn_credits_title, headline, v.x + view_centre_x, v.y + headline_y, HAlign::centre,
           VAlign::middle, text_scale, c_yellow, alpha);
    d.text(art.fn_score_type, detail, v.x + view_centre_x, v.y + detail_y, HAlign::centre, VAlign::middle,
           text_scale, colour_n, alpha);
}
