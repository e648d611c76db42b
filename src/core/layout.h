// The screen the game is laid out for: a desktop window of up to 600 x 800 showing a view 384
// wide, as high as the display's proportions make it (512 on the desktop). Everything the rules
// place "in the middle" stands on the view's centre line.
#pragma once

inline constexpr int window_w = 600, window_h = 800;
inline constexpr double view_w = 384, view_h = 512;
inline constexpr double view_centre_x = view_w / 2;

// A view at most this high is a short screen: menu buttons sit closer together on it.
inline constexpr double short_screen_h = 512;

// The play rooms: the hero starts in the middle, near the bottom, between walls at the edges.
inline constexpr int play_room_height = 1024;
inline constexpr double hero_start_x = view_centre_x, hero_start_y = 768;
inline constexpr double wall_left_x = 0, wall_right_x = view_w;
// The walls' inner faces, where the shaft ends.
inline constexpr double wall_half_width = 7;
inline constexpr double wall_face_left_x = wall_left_x + wall_half_width;
inline constexpr double wall_face_right_x = wall_right_x - wall_half_width;
