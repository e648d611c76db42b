// The screen the game is laid out for: a view 384 wide, as high as the display's proportions
// make it; the desktop's window of up to 600 x 800 shows 384 x 512. Everything the rules place
// "in the middle" stands on the view's centre line. The view's height is the room's (its view),
// chosen at boot: rules that need it read it there.
#pragma once

inline constexpr int window_w = 600, window_h = 800;
inline constexpr double view_w = 384, desktop_view_h = 512;
inline constexpr double view_centre_x = view_w / 2;
// The tallest view the rooms are built for: a play room is this high, and its walls' picture
// reaches a little further. A taller screen shows this view with bands.
inline constexpr double tallest_view_h = 1024;

// The menu anchor's y while no menu has been called up: far below every view.
inline constexpr double menu_anchor_parked_y = 3000;

// A view at most this high is a short screen: menu buttons sit closer together on it.
inline constexpr double short_screen_h = desktop_view_h;

// The play rooms: the hero starts in the middle, near the bottom, between walls at the edges.
inline constexpr int play_room_height = 1024;
inline constexpr double hero_start_x = view_centre_x, hero_start_y = 768;
inline constexpr double wall_left_x = 0, wall_right_x = view_w;
// The walls stand centred on the view's edges, so half of each shows; their inner faces are
// where the shaft ends.
inline constexpr double wall_width = 14, wall_half_width = wall_width / 2;
inline constexpr double wall_face_left_x = wall_left_x + wall_half_width;
inline constexpr double wall_face_right_x = wall_right_x - wall_half_width;
