/*
 * Supplies the random draws of the battle rules, forwarding them to the game generator unless a
 * replacement source is set in the file's one shared pointer.
 */
#include "game/battle/battlerandom.h"

#include "game/state/gamerandom.h"

namespace {

class GameDraws final : public IBattleRandom {
 public:
  uint32_t Raw() override { return GameRandom::Instance().nextUInt32(); }
  int32_t Range(int32_t lo, int32_t hi) override { return GameRandom::Range(lo, hi); }
  float RangeFloat(float lo, float hi) override { return RandomFacade::Instance().RangeFloat(lo, hi); }
};

IBattleRandom* g_replacement = nullptr;

}  // namespace

IBattleRandom& GameBattleRandom() {
  static GameDraws draws;
  return g_replacement != nullptr ? *g_replacement : draws;
}

// The source is not owned: keep it alive while installed, and pass the returned pointer back to
// restore the previous one.
IBattleRandom* ReplaceBattleRandom(IBattleRandom* source) {
  IBattleRandom* previous = g_replacement;
  g_replacement = source;
  return previous;
}
