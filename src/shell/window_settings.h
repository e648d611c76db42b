// The desktop window as the player left it: its place, its size and full screen, kept in a
// file of its own in the save folder and written whole, never in the save. At the first start,
// or when what is kept lies on no display any more, the window is the largest of the view's
// shape, up to the layout's size, that fits the screen with its frame, in the middle.
//
//   eng::WindowPlace place = opening_window_place(save_dir);   // SDL's video must be up
//   auto draw = eng::Draw::create_window("Vorlin", place, true);
//   WindowKeeper keeper(save_dir, *draw, place);
//   keeper.watch(*draw, frame);                                  // once a frame
//   keeper.write_now(*draw);                                     // at quit
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw.h"
#include "engine/window_place.h"

inline constexpr const char* window_file_name = "window.ini";

// What the file keeps; none when it is damaged or holds what no window could be.
std::optional<eng::WindowPlace> parse_window_file(std::string_view text);
std::string window_file_text(const eng::WindowPlace& place);

// The window at start, from what is kept where it still lies on one of displays, otherwise
// fitted to usable (the first display's, less its task bars) with borders guessed.
eng::WindowPlace choose_window_place(const std::optional<eng::WindowPlace>& kept,
                                     const std::vector<eng::PixelRect>& displays,
                                     const eng::PixelRect& usable, const eng::Borders& borders);
eng::WindowPlace opening_window_place(const std::filesystem::path& save_dir);

// Writes the window's place once it has stayed put for a moment after a move, a resize or a
// toggle, and at once when asked (at quit).
class WindowKeeper {
public:
    WindowKeeper(std::filesystem::path save_dir, eng::Draw& draw, const eng::WindowPlace& opened);
    // Once a frame. In the first frames it also places the window again once the size of its
    // frame is known, which the guess it was opened with may have missed.
    void watch(eng::Draw& draw, long frame);
    void write_now(eng::Draw& draw);

private:
    void write(const eng::WindowPlace& place);
    std::filesystem::path file_;
    eng::WindowPlace opened_;
    bool fitted_;          // opened fitted to the screen, not where it was left
    bool framed_ = false;  // the frame's size is known and the window placed with it
    std::optional<eng::WindowPlace> written_;
    eng::WindowPlace seen_;
    long seen_since_ = 0;
};
