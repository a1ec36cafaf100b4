// A party member's growth carried between dungeon visits, applied to its actor.
#include <algorithm>

#include "game/actor/actor.h"
#include "game/state/gamedata.h"

void GrowthRecord::Apply(CActor& actor) const {
  actor.level_ = std::clamp(level, 0, kMaxActorLevel);
  actor.exp_ = experience > 0 ? static_cast<uint64_t>(experience) : 0;
  actor.baseMaxHp_ = std::clamp(baseMaxHp, 1, kMaxActorHp);
  actor.SetMaxSatiety(maxSatiety);
  const int power = std::clamp<int>(maxPower, 1, kMaxActorPower);
  actor.SetMaxPower(power);
  actor.SetPower(power);
  actor.RecalcStatus();
  actor.hp_ = std::max(actor.maxHp_, 0);
  if (actor.category_ == eActorCategory::Player) actor.satiety_ = actor.maxSatiety_;
}
