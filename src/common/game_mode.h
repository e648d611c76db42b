// The ways to play. The values are the rules' own (-1 Classic, 1 Time), which the state
// dump shows; Daily (2) plays Classic's rules on the day's shaft.
#pragma once

enum class GameMode { classic = -1, time = 1, daily = 2 };

// The menu's switch turns between Classic and Time; Daily is reached by a button of its own.
inline GameMode other_mode(GameMode m) { return m == GameMode::time ? GameMode::classic : GameMode::time; }
inline int mode_value(GameMode m) { return static_cast<int>(m); }
// Classic's rules: the perks, the blocks' drift. Only Time has rules of its own.
inline bool classic_rules(GameMode m) { return m != GameMode::time; }
