// The two ways to play. The values are the rules' own (-1 Classic, 1 Time), which the state
// dump shows.
#pragma once

enum class GameMode { classic = -1, time = 1 };

inline GameMode other_mode(GameMode m) { return m == GameMode::time ? GameMode::classic : GameMode::time; }
inline int mode_value(GameMode m) { return static_cast<int>(m); }
