// The game's version, given once by the build.
#pragma once

inline constexpr const char* GAME_VERSION = VORLIN_VERSION;
