// Status recalculation: the derived values from the base values, conditions,
// equipment orbs and the landform underfoot.
#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/dungeon/landformkinds.h"
#include "game/dictionaries/landformtable.h"
#include "game/state/gamedata.h"

namespace {


// Landforms that change an enemy's attack.
constexpr int kPoisonswampLandform = static_cast<int>(eLandformType::Poisonswamp);
constexpr int kPoisonFogLandform = static_cast<int>(eLandformType::PoisonFog);
// Held as int64_t so that std::min and std::clamp see the same type as the 64-bit sums in
// RecalcMaxHp.
constexpr int64_t kMaxHp = kMaxActorHp;

}  // namespace

// RecalcInnateConditions comes before RecalcSpeed and RecalcDrawScale because those two read
// conditions it may add or remove, Sealed among them.
void CActor::RecalcStatus() {
  RecalcMaxHp();
  RecalcPower();
  attack_ = RecalcAttack();
  RecalcDefense();
  RecalcAddAttack();
  RecalcAddDefense();
  RecalcInnateConditions();
  RecalcSpeed();
  RecalcDrawScale();
}

// Adds the conditions that the status record or a worn orb gives and marks them Innate. The mark
// is set only on a slot that is active after Add, so a condition that did not take hold is left
// unmarked.
void CActor::RecalcInnateConditions() {
  const auto markInnate = [this](eConditionType type) {
    ConditionSlot* slot = conditions_.GetSlot(static_cast<int>(type));
    if (slot && slot->IsActive()) slot->flags |= ConditionSlotFlag::Innate;
  };
  for (uint8_t listed : GetStatusRecord().conditions) {
    const auto type = static_cast<eConditionType>(listed);
    conditions_.Add(listed, -1, false);
    markInnate(type);
  }
  // Equipment-given conditions: the orb's own, whatever else gave them, go with the orb.
  ConditionSlot* speedrun = conditions_.GetSlot(static_cast<int>(eConditionType::Speedrun));
  if (FindEquipOrb(OrbId(eOrbType::Shortening))) {
    conditions_.Add(static_cast<int>(eConditionType::Speedrun), -1, false);
    markInnate(eConditionType::Speedrun);
  } else {
    speedrun->flags &= static_cast<uint16_t>(~ConditionSlotFlag::Innate);
    conditions_.Remove(static_cast<int>(eConditionType::Speedrun));
  }
  ConditionSlot* sealed = conditions_.GetSlot(static_cast<int>(eConditionType::Sealed));
  if (FindEquipOrb(OrbId(eOrbType::Wedge))) {
    conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, false);
    markInnate(eConditionType::Sealed);
  } else if ((sealed->flags & ConditionSlotFlag::Innate) != 0) {
    sealed->flags &= static_cast<uint16_t>(~ConditionSlotFlag::Innate);
    conditions_.Remove(static_cast<int>(eConditionType::Sealed));
  }
}

void CActor::RecalcMaxHp() {
  uint32_t rate = 0;
  uint32_t value = 0;
  GetEquippedRateValueOrb(OrbId(eOrbType::LifeBooster), this, rate, value);
  // The order decides the result. With base 150, rate 20 and value 10: 150 * 120 / 100 = 180,
  // Neurotoxin halves it to 90, the flat value makes 100, Giant doubles it to 200 and Flower to
  // 400. The flat value thus escapes the halving but not the doubling.
  int64_t m = (int64_t{rate} + 100) * std::max(baseMaxHp_, 0) / 100;
  if (HasCondition(eConditionType::Neurotoxin)) m >>= 1;
  m += value;
  if (HasCondition(eConditionType::Giant)) m = std::min(m * 2, kMaxHp);
  if (HasCondition(eConditionType::Flower)) m = std::min(m * 2, kMaxHp);
  maxHp_ = static_cast<int32_t>(std::clamp<int64_t>(m, 1, kMaxHp));
  // HP follows a falling maximum down but does not rise with it again.
  hp_ = std::clamp(hp_, 0, maxHp_);
}

// Works on copies, so power_ and maxPower_ keep their base values and the effects vanish once
// their cause does. Only Giant's doubling is held to 15: 5 of 8 becomes 10 of 15. Flower and the
// orb add on top and may pass 15.
void CActor::RecalcPower() {
  int m = maxPower_;
  int p = power_;
  if (HasCondition(eConditionType::Giant)) {
    m = std::min(2 * m, int{kMaxActorPower});
    p = std::min(2 * p, m);
  }
  if (HasCondition(eConditionType::Flower)) {
    ++m;
    ++p;
  }
  const auto strength = static_cast<int>(std::min<uint32_t>(GetEquippedOrbValue(OrbId(eOrbType::StrBooster), this), 255));
  m += strength;
  p += strength;
  // Comes after the bonuses so that nothing raises it again; the maximum is left alone.
  if (HasCondition(eConditionType::Flaccid)) p = 1;
  effMaxPower_ = static_cast<uint8_t>(std::clamp(m, 1, 255));
  effPower_ = static_cast<uint8_t>(std::clamp(p, 1, 255));
}

// Landforms touch only actors off the player side that lack PoisonProof. From a base of 100, a
// poison lover gets 120 on either landform; others get 85 in the swamp and stay at 100 in the fog.
// Division rounds down, hence the floor of 1.
int CActor::RecalcAttack() {
  int64_t a = baseAttack_;
  const auto& landformUnder = ActorServices::getInstance().landformUnder;
  if (!IsPlayerSide() && !HasTrait(*this, Trait::PoisonProof) && landformUnder) {
    const bool lover = IsPoisonLover(*this);
    const int landform = landformUnder(*this);
    if (landform == kPoisonswampLandform) {
      a = lover ? a * 6 / 5 : a * 17 / 20;
    } else if (landform == kPoisonFogLandform && lover) {
      a = a * 6 / 5;
    }
  }
  return static_cast<int>(std::clamp<int64_t>(a, 1, INT32_MAX));
}

void CActor::RecalcDefense() { defense_ = std::max(baseDefense_, 0); }
void CActor::RecalcAddAttack() { addAttack_ = std::max(baseAddAttack_, 0); }
void CActor::RecalcAddDefense() { addDefense_ = std::max(baseAddDefense_, 0); }

void CActor::RecalcSpeed() {
  auto s = static_cast<int>(baseSpeedType_);
  const int quick = static_cast<int>(eSpeedType::Quick);
  const int quick2 = static_cast<int>(eSpeedType::Quick2);
  const int slow = static_cast<int>(eSpeedType::Slow);
  const int slow2 = static_cast<int>(eSpeedType::Slow2);
  // Sealed cancels quickness, whether from a condition or the base speed, but not slowness.
  // Without it Quick2 beats Quick and Quick beats Slow, whatever the base: a Quick2 actor with the
  // Slow condition ends up Slow. A base of Quick2 or Slow2 is not weakened by the lesser condition
  // of its own kind.
  if (HasCondition(eConditionType::Sealed)) {
    if (HasCondition(eConditionType::Slow)) {
      if (s != slow2) s = slow;
    } else if (s == quick || s == quick2) {
      s = static_cast<int>(eSpeedType::Normal);
    }
  } else if (HasCondition(eConditionType::Quick2)) {
    s = quick2;
  } else if (HasCondition(eConditionType::Quick)) {
    if (s != quick2) s = quick;
  } else if (HasCondition(eConditionType::Slow)) {
    if (s != slow2) s = slow;
  }
  // Load takes the base speed from a raw byte, and the result indexes kFactor, so it must stay
  // within 0 to 4.
  speedType_ = static_cast<eSpeedType>(std::clamp(s, 0, SpeedTypeCount - 1));
  UpdateWalkAnimSpeed();
}

void CActor::UpdateWalkAnimSpeed() {
  // Walking and idle animations are numbered by direction, the idle ones 33 on.
  constexpr float kFactor[SpeedTypeCount] = {1.0f, 1.5f, 2.0f, 0.5f, 0.25f};
  constexpr int kIdleAnimBase = 33;
  // Facing 4, only animations 4 and 37 count; anything else plays at 1.0. The result depends on
  // curAnim_, facing_ and speedType_, so it goes stale when one of them changes.
  const bool walking = curAnim_ == facing_ || curAnim_ == facing_ + kIdleAnimBase;
  animSpeed_ = walking ? kFactor[static_cast<size_t>(speedType_)] : 1.0f;
}

// Starts from the record each time, so repeated calls do not compound. Pygmy and Giant together
// give 0.6 * 1.4 = 0.84 of it.
void CActor::RecalcDrawScale() {
  float scale = GetStatusRecord().scaling;
  if (HasCondition(eConditionType::Pygmy)) scale *= 0.6f;
  if (HasCondition(eConditionType::Giant)) scale *= 1.4f;
  scaling_ = {scale, scale};
}

void CActor::SetSatiety(int value) {
  const uint8_t before = satiety_;
  satiety_ = value < 0 ? 0 : static_cast<uint8_t>(std::min(value, int{maxSatiety_}));
  // The warning is set only for the Player, and only when the value asked for is not below the old
  // one. Going from 5 to 15 gives level 1, from 5 to 30 level 0; a drop leaves the warning as it
  // was.
  if (category_ != eActorCategory::Player || value < before) return;
  uint16_t level = 0;
  if (satiety_ == 0) {
    level = 3;
  } else if (satiety_ <= 10) {
    level = 2;
  } else if (satiety_ <= 20) {
    level = 1;
  }
  SetHungerWarning(0, level);
}

void CActor::SetMaxPower(int value) {
  maxPower_ = static_cast<uint8_t>(std::clamp(value, 1, int{kMaxActorPower}));
  power_ = std::min(power_, maxPower_);
}

// Power stops at 1, where satiety can reach 0. effPower_ changes only at the next RecalcPower.
void CActor::SetPower(int value) { power_ = value > 0 ? static_cast<uint8_t>(std::min(value, int{maxPower_})) : 1; }

int CActor::GetMaxBarrage() const {
  const uint64_t bonus = GetEquippedOrbValue(OrbId(eOrbType::ShootgaugeBooster), this);
  return static_cast<int>(std::min<uint64_t>(uint64_t{kBaseMaxBarrage} + bonus, INT32_MAX));
}

void CActor::RecalcMaxBarrage() {
  GameData* data = ActorServices::getInstance().gameData;
  if (category_ != eActorCategory::Player || HasState(ActorState::Hidden) || data == nullptr) return;
  const auto most = static_cast<uint32_t>(GetMaxBarrage());
  // Only trims: a stock below the maximum is not filled up when the maximum grows.
  if (data->BarrageStock() >= most) data->SetPower(most);
}

uint32_t ScaleBarrageCost(uint32_t cost, uint32_t excess, uint32_t economy) {
  if (excess == 0 && economy == 0) return cost;
  // Adding 9999 rounds up: cost 10 with excess 50 and economy 30 is 10.5 and becomes 11. A nonzero
  // cost therefore stays at least 1 until economy reaches 100, which makes it 0. Capping economy
  // at 100 keeps the unsigned subtraction from wrapping.
  const uint64_t scaled = (uint64_t{cost} * (100 + uint64_t{excess}) * (100 - std::min<uint64_t>(economy, 100)) + 9999) / 10000;
  return static_cast<uint32_t>(std::min<uint64_t>(scaled, UINT32_MAX));
}

uint32_t CActor::ApplyBarrageCostOrbs(uint32_t cost) const {
  return ScaleBarrageCost(cost, GetEquippedOrbRate(OrbId(eOrbType::Excess), this),
                          GetEquippedOrbRate(OrbId(eOrbType::Economy), this));
}

uint32_t CActor::BarrageSlotCost(const IActorImpl* behaviour, int slot) const {
  if (behaviour == nullptr) return 0;
  // A negative cost becomes 0 before the cast, which would otherwise turn it into a huge unsigned
  // number.
  return ApplyBarrageCostOrbs(static_cast<uint32_t>(std::max(0, behaviour->GetBarrageCost(slot))));
}
