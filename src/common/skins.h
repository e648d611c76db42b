// How many eye skins there are: the shop sells them, the hero wears one, the save keeps the
// chosen one's number, which must name one of them.
#pragma once

inline constexpr int skin_count = 45;
