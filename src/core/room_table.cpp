/*
 * Each lookup scans room_table from the top and gives the first match; one that finds nothing
 * prints what was asked for and aborts, so callers never get an empty answer.
 */
#include "core/room_table.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void unknown_room(std::string_view what) {
    std::fprintf(stderr, "vorlin: no room %s in the room table\n", std::string(what).c_str());
    std::abort();
}

}  // namespace

const RoomTraits& room_traits(std::string_view name) {
    for (const RoomTraits& t : room_table)
        if (t.name == name) return t;
    unknown_room(name);
}

// RoomRole::lesson gives "r_tut_0", the first of four; lesson_room tells them apart.
std::string_view room_name(RoomRole role) {
    for (const RoomTraits& t : room_table)
        if (t.role == role) return t.name;
    unknown_room("of that role");
}

std::string_view lesson_room(int lesson) {
    for (const RoomTraits& t : room_table)
        if (t.role == RoomRole::lesson && t.lesson == lesson) return t.name;
    unknown_room("for lesson " + std::to_string(lesson));
}
