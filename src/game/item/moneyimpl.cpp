/*
 * Carries a coin amount through saving, copying, stacking and throwing. For plain money the amount
 * is the source of a cached name, so code that changes amount_ also calls Refresh or copies the
 * name along with it. Refresh is virtual, which lets the endowed kind share these paths without
 * building a name. Validate tests the amount's upper bound after a load, and Combine caps its sum
 * at the same bound.
 */
#include "game/item/moneyimpl.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/item/itemthrow.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

// The partner that catches thrown money (Talvo) is healed by a tenth of her
// maximum HP plus what the coins would have dealt.
constexpr int kCatchHealPercent = 10;

}  // namespace

bool IsMoneyItem(const IItemImpl& item) {
  return item.IsCategory(eItemCategory::Other) && (item.type_ == Money::kType || item.type_ == EndowedMoney::kType);
}

void Money::Save(BinaryWriter& writer) const { writer.WriteU32(amount_); }

void Money::Load(BinaryReader& reader) {
  amount_ = reader.ReadU32();
  // The record holds no name, so it is built again from the loaded amount.
  Refresh();
}

bool Money::Validate() {
  if (!IItemImpl::Validate()) return false;
  if (amount_ <= kMaxAmount) return true;
  VX_LOG_WARNING << "Item record: item " << int{category_} << "/" << type_ << " holds " << amount_
                 << " coins, above " << kMaxAmount;
  return false;
}

bool Money::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  if (const auto* money = dynamic_cast<const Money*>(&other)) {
    amount_ = money->amount_;
    // The name comes across with the amount, so no Refresh is needed.
    name_ = money->name_;
  }
  return true;
}

bool Money::IsSameItem(const IItemImpl& other) const {
  const auto* money = dynamic_cast<const Money*>(&other);
  return IItemImpl::IsSameItem(other) && money != nullptr && money->amount_ == amount_;
}

bool Money::CanCombine(const IItemImpl* other) const {
  return other != nullptr && other->category_ == category_ && other->type_ == type_;
}

bool Money::Combine(IItemImpl* other) {
  const auto* money = dynamic_cast<const Money*>(other);
  if (!CanCombine(other) || money == nullptr) return false;
  // Added in 64 bits so that the sum cannot wrap before it is compared. For example, 999999900 and
  // 200 make 1000000100, which is held at 999999999.
  const uint64_t sum = uint64_t{amount_} + money->amount_;
  if (sum > kMaxAmount) {
    VX_LOG_WARNING << "Money: " << amount_ << " and " << money->amount_ << " coins make more than " << kMaxAmount
                   << "; the rest is lost";
  }
  amount_ = static_cast<uint32_t>(std::min<uint64_t>(sum, kMaxAmount));
  Refresh();
  return true;
}

void Money::Refresh() { name_ = FormatConstText("OtherImpl_188", {amount_}); }

bool Money::CalcThrowDamage(ItemThrowHit& hit) {
  if (hit.target == nullptr) return false;
  // Cleared first, so an early return leaves no old heal value in the hit.
  hit.heal = 0;
  if (hit.target->HasStable(static_cast<int>(eStableState::InvalidMoney))) {
    hit.hit = false;
    hit.damage = 0;
    return true;
  }
  // The base result must come first, because the catch below turns its damage into healing. A
  // cursed item returns before the catch.
  const bool answered = IItemImpl::CalcThrowDamage(hit);
  if (HasFlags(ItemStateFlags::Cursed)) return answered;
  CActor& target = *hit.target;
  if (HasTrait(target, Trait::CatchesMoney) &&
      target.category_ == eActorCategory::Friend && !target.HasCondition(eConditionType::Sealed)) {
    // With 250 maximum HP and 150 damage the heal is 25 + 150 = 175. The product is taken in 64
    // bits and the sum held to the int32_t range.
    hit.heal = static_cast<int32_t>(
        std::min<int64_t>(int64_t{target.maxHp_} * kCatchHealPercent / 100 + hit.damage, INT32_MAX));
    hit.damage = 0;
  }
  return answered;
}

bool Money::LoadDesc() {
  SetAmount(static_cast<uint32_t>(GameRandom::Range(100, 300)));
  return true;
}

void Money::SetAmount(uint32_t amount) {
  amount_ = amount;
  Refresh();
}

bool EndowedMoney::LoadDesc() {
  // SetAmount reaches the empty Refresh of this class, so the new amount builds no name.
  SetAmount(static_cast<uint32_t>(GameRandom::Range(1, 100)));
  return true;
}
