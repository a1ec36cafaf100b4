#include "game/item/powerimpl.h"

#include <algorithm>

#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/item/itemservices.h"
#include "game/files/binaryio.h"
#include "game/state/gamedata.h"

void CPowerImpl::Save(BinaryWriter& writer) const { writer.WriteU32(value_); }

void CPowerImpl::Load(BinaryReader& reader) { value_ = reader.ReadU32(); }

bool CPowerImpl::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  if (const auto* power = dynamic_cast<const CPowerImpl*>(&other)) value_ = power->value_;
  return true;
}

bool CPowerImpl::IsSameItem(const IItemImpl& other) const {
  const auto* power = dynamic_cast<const CPowerImpl*>(&other);
  return power && IItemImpl::IsSameItem(other) && power->value_ == value_;
}

void CPowerImpl::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosen*/, float delay) {
  // Bound to the virtual, so the fuel kind's own ApplyPower runs.
  sequence.Push(std::make_unique<CCmdCallFunction>(MakeDelegator(this, &CPowerImpl::ApplyPower, user), delay));
}

void CPowerImpl::ApplyPower(CActor* actor) {
  GameData* game = ItemServices::getInstance().gameData;
  if (!game) return;
  // Summed wide: a stock near the record's limit must not wrap round to a
  // small number (the cap then holds it at the maximum).
  uint32_t power = uint32_t{game->BarrageStock()} + (value_ & 0xFFFFu);
  if (actor) power = std::min(power, static_cast<uint32_t>(std::max(actor->GetMaxBarrage(), 0)));
  game->SetPower(power);
}

bool CQuibPointImpl::LoadDesc() {
  constexpr int16_t kLargeFuelType = 2;
  value_ = type_ == kLargeFuelType ? 2 : 1;
  return true;
}

void CQuibPointImpl::ApplyPower(CActor* /*actor*/) {
  GameData* game = ItemServices::getInstance().gameData;
  if (!game) return;
  const uint64_t fuel = uint64_t{game->FuelCarried()} + value_;
  game->SetFuel(static_cast<uint32_t>(std::min<uint64_t>(fuel, GameData::kFuelCarriedLimit)));
}
