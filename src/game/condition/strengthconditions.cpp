/*
 * Applies the battle modifiers from a small rule: which opposite to remove, how to start and which
 * owner values to recalculate. ModifierCondition does this for the plain kinds, and both Apply and
 * OnRemove finish with Recalculate, so the owner's values follow the condition in both directions.
 * Critical adds its own icon drawing; Flower replaces Apply and the icon and acts on the owner's
 * death.
 */
#include "game/condition/strengthconditions.h"

#include <numbers>

#include "game/condition/conditionkind.h"
#include "game/condition/conditiontypes.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"

namespace {

using T = eConditionType;
using conditionkind::Type;

constexpr int kFlowerKampoLimit = 6;
constexpr int kFlowerPartyDefault = 100;
// A death under Flower leaves a Flowering on a roll below this.
constexpr uint32_t kFloweringChance = 5;
constexpr int kFloweringLandform = static_cast<int>(eLandformType::Flowering);
// Critical's icon stands this far beside the owner.
constexpr float kCriticalIconSide = 35.0f;

// The icon time run back and forth over the period.
float PingPong(float time, float period) { return time <= period * 0.5f ? time : period - time; }

}  // namespace

// Recalculates after every start mode, also when the condition was already active, and returns
// true once there is a slot.
bool ModifierCondition::Apply(int duration) {
  if (!HasSlot()) return false;
  if (rule_.opposite) RemoveFromOwner(Type(*rule_.opposite));
  const bool party = owner_ != nullptr && owner_->IsPlayerSide();
  switch (rule_.start) {
    case ModifierStart::Standard: StartStandard(duration, rule_.fallback); break;
    case ModifierStart::Restart: StartRestart(duration, rule_.fallback); break;
    case ModifierStart::Party:
      if (party) {
        StartStandard(duration, rule_.fallback);
      } else {
        // The requested duration is ignored here, even a positive one; RestartParty below goes
        // endless only for a negative one.
        Take(1, ConditionSlotFlag::NoExpiry);
      }
      break;
    case ModifierStart::RestartParty: {
      const Hold hold = duration < 0 && !party ? Take(1, ConditionSlotFlag::NoExpiry)
                                               : Take(duration == -1 ? rule_.fallback : duration);
      if (hold == Hold::Kept) SetElapsed(0.0f);
      break;
    }
    // Folds values such as -5 into -1, the value that stands for the default.
    case ModifierStart::AnyNegative: StartStandard(duration < 0 ? -1 : duration, rule_.fallback); break;
    case ModifierStart::Replace:
      Start(duration >= 0 ? duration : rule_.fallback);
      break;
  }
  Recalculate();
  return true;
}

void ModifierCondition::OnRemove() {
  Condition::OnRemove();
  Recalculate();
}

// The bits are tested one by one, so a rule may ask for several values, as Giant does, or for
// none.
void ModifierCondition::Recalculate() {
  if (owner_ == nullptr) return;
  if ((rule_.recalc & ModifierRecalc::MaxHp) != 0) owner_->RecalcMaxHp();
  if ((rule_.recalc & ModifierRecalc::Power) != 0) owner_->RecalcPower();
  if ((rule_.recalc & ModifierRecalc::DrawScale) != 0) owner_->RecalcDrawScale();
}

// ---- Critical ---------------------------------------------------------------

CriticalCondition::CriticalCondition() : ModifierCondition({T::Critical, 10, ModifierStart::AnyNegative}) {}

void CriticalCondition::DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) {
  if (icon_ < 0 || owner_ == nullptr) return;
  // Facings 0 to 3 put the icon at x + 35, the others at x - 35. The second icon takes the other
  // side with the opposite quarter turn.
  const float side = owner_->facing_ >= 0 && owner_->facing_ <= 3 ? kCriticalIconSide : -kCriticalIconSide;
  const float quarter = std::numbers::pi_v<float> * 0.5f;
  DrawConditionIcon(drawer, iconTexture_.resolve(), x + side, y, icon_, iconTime_, owner_, 1.0f, quarter);
  const IItemImpl* shield = owner_->GetEquipment(eEquipSlot::Shield);
  if (shield != nullptr && shield->GetCategory() == eItemCategory::Weapon) {
    DrawConditionIcon(drawer, iconTexture_.resolve(), x - side, y, icon_, iconTime_, owner_, 1.0f, -quarter);
  }
}

// ---- Flower -----------------------------------------------------------------

FlowerCondition::FlowerCondition()
    : ModifierCondition({T::Flower, kFlowerPartyDefault, ModifierStart::Standard, std::nullopt,
                         ModifierRecalc::MaxHp | ModifierRecalc::Power}) {}

void FlowerCondition::Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot, std::optional<uint32_t> iconDraw) {
  Condition::Attach(owner, set, slot, iconDraw);
  // PingPong runs forward in the first half and back in the second, so doubling leaves the forward
  // run its full length. A period of 1 becomes 2: time 0.25 stays 0.25, time 1.5 gives 0.5.
  iconPeriod_ *= 2.0f;
}

// Does not use the rule's start mode. The orb is tested first, so its limit also binds actors that
// would otherwise keep Flower without end, and a missing owner is treated like the player side.
bool FlowerCondition::Apply(int duration) {
  Hold hold = Hold::None;
  if (owner_ != nullptr && owner_->FindEquipOrb(static_cast<int>(eOrbType::Kampo))) {
    // Compared unsigned: the default and every negative value give the limit too.
    const auto asked = static_cast<unsigned>(duration);
    // A duration of 4 stays 4 and 10 becomes 6; -1 turns into the largest unsigned value and so
    // becomes 6.
    hold = Take(asked > static_cast<unsigned>(kFlowerKampoLimit) ? kFlowerKampoLimit : duration);
  } else if (owner_ == nullptr || owner_->IsPlayerSide()) {
    hold = Take(duration < 0 ? kFlowerPartyDefault : duration);
  } else {
    hold = Take(1, ConditionSlotFlag::NoExpiry);
  }
  if (hold == Hold::None) return false;
  // Already active means the owner's values already include Flower, so nothing is recalculated.
  if (hold == Hold::Kept) return true;
  Recalculate();
  return true;
}

bool FlowerCondition::OnOwnerDeath(const DeadInfo&) {
  // The roll comes first in the condition, so each call draws one random number even without a
  // map; reordering the tests would shift later rolls.
  if (GameRandom::Instance().nextUInt32() % 100 < kFloweringChance && owner_ != nullptr &&
      owner_->floorMap_ != nullptr) {
    owner_->floorMap_->CreateLandform(kFloweringLandform, owner_->GetPoints(), 0);
  }
  return false;
}

void FlowerCondition::DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) {
  if (icon_ < 0) return;
  const float scale = owner_ != nullptr ? owner_->scaling_.y : 1.0f;
  // The record's vertical offset grows with the owner: shift by the difference.
  const ConditionIconRecord* record = GetConditionIconRecord(icon_);
  // An offset of -40 at scale 1.5 gives -20. At scale 1, or without a record, the icon is not
  // shifted.
  const float lift = record != nullptr ? static_cast<float>(record->offsetY) * (scale - 1.0f) : 0.0f;
  DrawConditionIcon(drawer, iconTexture_.resolve(), x, y + lift, icon_, PingPong(iconTime_, iconPeriod_), owner_,
                    scale, 0.0f);
}
