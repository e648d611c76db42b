#include "shell/window_settings.h"

#include <SDL.h>

#include <cstdio>

#include "core/layout.h"
#include "engine/ini.h"
#include "engine/numbers.h"
#include "engine/read_file.h"
#include "engine/whole_file.h"

namespace {

constexpr const char* section = "window";
// A handful of short lines; anything much longer was not written by the game.
constexpr std::size_t largest_file = 4096;
// No screen is larger; a window outside this was not left so by a player.
constexpr int largest_side = 16384, farthest = 100000;
constexpr int smallest_side = 64;
// Frames a window must stay as it is before it is written: a drag or a resize is one write.
constexpr long settle_frames = 30;
// How long the window manager is given to tell the size of the window's frame.
constexpr long frame_wait = 120;
// A frame's size before the window exists to tell it: a title bar and thin sides, as most
// desktops draw them, a little more than less.
constexpr eng::Borders guessed_borders{40, 4, 4, 4};

bool read_int(const eng::Ini& ini, const char* key, int least, int most, int& out) {
    const std::string* text = ini.find(section, key);
    return text && eng::parse_number(*text, out) && out >= least && out <= most;
}

std::vector<eng::PixelRect> displays() {
    std::vector<eng::PixelRect> all;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) all.push_back({r.x, r.y, r.w, r.h});
    }
    return all;
}

eng::PixelRect usable_area() {
    SDL_Rect r{0, 0, window_w, window_h};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    return {r.x, r.y, r.w, r.h};
}

}  // namespace

std::optional<eng::WindowPlace> parse_window_file(std::string_view text) {
    const eng::Ini ini = eng::parse_ini(text);
    eng::WindowPlace place;
    int full = 0;
    if (!read_int(ini, "width", smallest_side, largest_side, place.w) ||
        !read_int(ini, "height", smallest_side, largest_side, place.h) ||
        !read_int(ini, "full_screen", 0, 1, full))
        return std::nullopt;
    place.full_screen = full == 1;
    const bool has_x = ini.find(section, "x"), has_y = ini.find(section, "y");
    if (has_x || has_y) {
        if (!read_int(ini, "x", -farthest, farthest, place.x) ||
            !read_int(ini, "y", -farthest, farthest, place.y))
            return std::nullopt;
        place.centred = false;
    }
    return place;
}

std::string window_file_text(const eng::WindowPlace& place) {
    std::string text = "[window]\n";
    if (!place.centred) text += "x = " + std::to_string(place.x) + "\ny = " + std::to_string(place.y) + "\n";
    text += "width = " + std::to_string(place.w) + "\nheight = " + std::to_string(place.h) +
            "\nfull_screen = " + (place.full_screen ? "1" : "0") + "\n";
    return text;
}

eng::WindowPlace choose_window_place(const std::optional<eng::WindowPlace>& kept,
                                     const std::vector<eng::PixelRect>& displays,
                                     const eng::PixelRect& usable, const eng::Borders& borders) {
    eng::WindowPlace fitted = eng::fit_window(usable, borders, window_w, window_h);
    if (!kept) return fitted;
    if (!kept->centred && eng::on_a_display(*kept, displays)) return *kept;
    // Kept with no place (it never left full screen), or where no display is now (one
    // unplugged, say): in the middle, at its size if the screen holds it.
    fitted.full_screen = kept->full_screen;
    if (kept->w <= usable.w && kept->h <= usable.h) {
        fitted.x = usable.x + (usable.w - kept->w) / 2;
        fitted.y = usable.y + (usable.h - kept->h) / 2;
        fitted.w = kept->w;
        fitted.h = kept->h;
    }
    return fitted;
}

eng::WindowPlace opening_window_place(const std::filesystem::path& save_dir) {
    const std::filesystem::path file = save_dir / window_file_name;
    const eng::FileText read = eng::read_file(file, largest_file);
    std::optional<eng::WindowPlace> kept;
    if (read.status == eng::FileStatus::read) kept = parse_window_file(read.bytes);
    if (read.status != eng::FileStatus::missing && !kept)
        std::fprintf(stderr,
                     "window: \"%s\" is not as the game writes it%s%s; the window opens in the middle\n",
                     file.c_str(), read.why.empty() ? "" : ": ", read.why.c_str());
    return choose_window_place(kept, displays(), usable_area(), guessed_borders);
}

WindowKeeper::WindowKeeper(std::filesystem::path save_dir, eng::Draw& draw, const eng::WindowPlace& opened)
    : file_(save_dir / window_file_name),
      opened_(opened),
      fitted_(opened == eng::fit_window(usable_area(), guessed_borders, window_w, window_h)),
      seen_(draw.window_place()) {}

void WindowKeeper::watch(eng::Draw& draw, long frame) {
    if (!framed_ && frame < frame_wait) {
        // The window manager tells the frame's size a little after the window shows, and until
        // then a place asked for is the frame's, not the window's: placed again once known, the
        // window stands where it was left, or fits with its real frame.
        const eng::Borders real = draw.window_borders();
        framed_ = real.top + real.left + real.bottom + real.right > 0;
        if (framed_ && !opened_.full_screen)
            draw.set_window_place(fitted_ ? eng::fit_window(usable_area(), real, window_w, window_h)
                                          : opened_);
    }
    const eng::WindowPlace now = draw.window_place();
    if (!(now == seen_)) {
        seen_ = now;
        seen_since_ = frame;
    }
    if (frame - seen_since_ >= settle_frames && !(written_ && *written_ == seen_)) write(seen_);
}

void WindowKeeper::write_now(eng::Draw& draw) {
    const eng::WindowPlace now = draw.window_place();
    if (!(written_ && *written_ == now)) write(now);
}

void WindowKeeper::write(const eng::WindowPlace& place) {
    written_ = place;
    if (const std::string why = eng::write_file_whole(file_, window_file_text(place)); !why.empty())
        std::fprintf(stderr, "window: %s\n", why.c_str());
}
