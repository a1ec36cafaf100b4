#include "game/item/trapimpl.h"

#include "game/state/gamerandom.h"

bool CTrapImpl::RollActivation(CActor* /*actor*/) {
  const uint32_t chance = IsDetected() ? kDetectedChance : kUndetectedChance;
  return GameRandom::Instance().nextUInt32() % 100 < chance;
}
