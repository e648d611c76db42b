// The fields every state dump has, in any room and at any frame; tests and benchmarks read them.
#pragma once

inline constexpr const char* state_dump_fields[] = {
    "frame",         "room",         "GEN",          "TUTORIAL",  "GAME_MODE",      "MODE_TYPE",
    "SCORE",         "SCORE_TOP",    "END",          "REASON",    "COINS",          "MENU",
    "button_toggle", "black_toggle", "lines_number", "HOOK_DONE", "request_colour", "PERK_SPRITE",
    "PERK_TIMER",    "hero",         "view_top",     "LIMIT",     "blocks",         "hooks",
    "pickups",       "instances",    "sounds",       "analytics", "game_services",  "sharing",
    "dev_run",
};

inline constexpr const char* state_dump_hero_fields[] = {"x", "y", "visible"};
