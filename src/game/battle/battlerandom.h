#pragma once
// The draws of the battle calculation: a raw 32-bit draw (rolls and draws
// modulo m), a ranged integer and a ranged float. The game's source takes
// them from the game generator (gamerandom.h); a test scripts its own to see
// which draws a rule takes and in what order.
#include <cstdint>

class IBattleRandom {
 public:
  virtual ~IBattleRandom() = default;
  virtual uint32_t Raw() = 0;
  // Uniform in [lo, hi], the bounds in either order.
  virtual int32_t Range(int32_t lo, int32_t hi) = 0;
  // Uniform between the two bounds.
  virtual float RangeFloat(float lo, float hi) = 0;

  // A roll of n percent: the next raw draw modulo 100 below n.
  bool Roll(int64_t percent) { return static_cast<int64_t>(Raw() % 100u) < percent; }
};

// The draws of the battle rules: the game generator's (GameRandom,
// RandomFacade), or the source a test put in its place.
IBattleRandom& GameBattleRandom();
// Puts a source in the game generator's place (null: the generator again);
// answers the source it replaced (null for the generator).
IBattleRandom* ReplaceBattleRandom(IBattleRandom* source);
