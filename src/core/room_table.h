// Every room of the game in room order, with what the rules need to know of it. Rules ask a
// room's traits instead of comparing its name; the shell builds each room's layout from its
// role.
//
//   if (room_traits(room()).role == RoomRole::time) ...
//   room_trans(room_name(RoomRole::classic), true);
#pragma once
#include <string_view>

#include "engine/room.h"

enum class RoomRole { start, menu, shop, settings, classic, lesson, time, daily };

struct RoomTraits {
    std::string_view name;
    RoomRole role;
    int lesson = -1;  // the tutorial's lessons: 0 to 3
};

// Words count the lessons from 1, code from 0: Lesson 1, the first, is lesson 0, played in
// r_tut_0 (or in the menu room) with o_tut_hand_0; Lesson 4, the last, is lesson 3 in r_tut_3.
// The rooms' and kinds' names are the rules' own, recorded in state dumps and demos, so they
// keep their numbers.

inline constexpr int lesson_count = 4;
inline constexpr int last_lesson = lesson_count - 1;

inline constexpr RoomTraits room_table[] = {
    {"r_start", RoomRole::start},       {"r_menu_just", RoomRole::menu},   {"r_shop_skin", RoomRole::shop},
    {"r_settings", RoomRole::settings}, {"r_game", RoomRole::classic},     {"r_tut_0", RoomRole::lesson, 0},
    {"r_tut_1", RoomRole::lesson, 1},   {"r_tut_2", RoomRole::lesson, 2},  {"r_tut_3", RoomRole::lesson, 3},
    {"r_time_game", RoomRole::time},    {"r_daily_game", RoomRole::daily},
};

// The traits of a room of the table; an unknown name is a fault in the game and stops it.
const RoomTraits& room_traits(std::string_view name);
inline const RoomTraits& room_traits(const eng::Room& room) { return room_traits(room.name()); }
// The first room of a role, and the room of a lesson.
std::string_view room_name(RoomRole role);
std::string_view lesson_room(int lesson);
// The rooms a player visits from another and comes back from, which resumes the other.
inline bool is_visit(RoomRole role) { return role == RoomRole::shop || role == RoomRole::settings; }
