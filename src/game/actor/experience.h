#pragma once
// Experience and level of player-side actors: a fixed table up to level 99
// and a closed formula above it, up to level 99,999,999. Pure functions.
#include <cstdint>

// The experience needed for a level; the all-ones value for 99,999,999 and
// above (no such level).
uint64_t ExpForLevel(uint32_t level);
// The level an experience reaches, 1..99,999,999.
int LevelForExp(uint64_t exp);
