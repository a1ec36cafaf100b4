/*
 * Converts between level and total experience in both directions, by a table up to level 99 and a
 * quadratic above it. LevelForExp inverts ExpForLevel and calls it to correct its own rounding, so
 * a changed table or formula has to be matched in both.
 */
#include "game/actor/experience.h"

#include <algorithm>
#include <cmath>

namespace {

// Entry k: the experience needed for level k + 1.
constexpr uint32_t kExpTable[99] = {
    0,       4,       13,      28,      51,      84,      129,     189,     269,     372,     501,     660,
    864,     1118,    1432,    1821,    2300,    2890,    3600,    4440,    5425,    6575,    7910,    9445,
    11205,   13215,   15500,   18085,   21070,   24505,   28440,   32925,   38010,   43745,   50180,   57365,
    65350,   74185,   83920,   94700,   106480,  119260,  133040,  147920,  164000,  181080,  199160,  218440,
    239020,  261020,  284420,  309220,  335420,  363020,  392020,  422520,  454520,  488020,  523020,  559620,
    597820,  637620,  679020,  722020,  766720,  813120,  861220,  911020,  962520,  1015820, 1070920, 1127820,
    1186520, 1247020, 1309420, 1373720, 1439920, 1508020, 1578020, 1650020, 1724020, 1800020, 1878020, 1958020,
    2040020, 2124020, 2210020, 2298020, 2388020, 2488020, 2598020, 2718020, 2848020, 2988020, 3138020, 3298020,
    3468020, 3648020, 4000000};

constexpr uint32_t kTableLevels = 99;
constexpr uint32_t kMaxLevel = 99999999;
constexpr uint64_t kTableTop = 4000000;

}  // namespace

uint64_t ExpForLevel(uint32_t level) {
  if (level == 0) return 0;
  if (level >= kMaxLevel) return ~uint64_t{0};
  if (level < kTableLevels) return kExpTable[level - 1];
  const uint64_t above = level - kTableLevels;
  // Level 99 would give 8000 x 500 = 4,000,000, the last table entry, so table and formula meet;
  // level 100 gives (1 x 402 + 8000) x 500 = 4,201,000. The 64-bit product stays near 5 x 10^18 at
  // the highest levels and fits.
  return (above * (above + 401) + 8000) * 500;
}

int LevelForExp(uint64_t exp) {
  if (exp == 0) return 1;
  if (exp <= kTableTop) {
    // An experience of 13 lies between entries 13 and 28, so the level is 3; 4,000,000 itself
    // falls through to 99.
    for (uint32_t k = 0; k + 1 < kTableLevels; ++k) {
      if (kExpTable[k] <= exp && exp < kExpTable[k + 1]) return static_cast<int>(k + 1);
    }
    return static_cast<int>(kTableLevels);
  }
  const double d = static_cast<double>(exp - kTableTop);
  // Solves the quadratic for the levels above 99: 4,201,000 leaves d = 201,000, the square root is
  // 201,500, and (201,500 - 200,500) / 1000 = 1 gives level 100.
  const double root = std::trunc((std::sqrt(2000.0 * d + 40200250000.0) - 200500.0) / 1000.0) + kTableLevels;
  auto level = static_cast<uint32_t>(std::clamp(root, static_cast<double>(kTableLevels), static_cast<double>(kMaxLevel)));
  // The square root in doubles can land a level off next to a threshold:
  // the level is the highest whose experience is reached.
  while (level > kTableLevels && level < kMaxLevel && ExpForLevel(level) > exp) --level;
  while (level + 1 < kMaxLevel && ExpForLevel(level + 1) <= exp) ++level;
  return static_cast<int>(level);
}
