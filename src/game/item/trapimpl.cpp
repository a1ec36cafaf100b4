#include "game/item/trapimpl.h"

#include "game/dictionaries/routedesc.h"
#include "game/item/itemservices.h"
#include "game/state/gamerandom.h"

CTrapImpl* AsTrap(IItemImpl* impl) {
  return impl && impl->IsCategory(eItemCategory::Trap) ? dynamic_cast<CTrapImpl*>(impl) : nullptr;
}

bool CTrapImpl::RollActivation(CActor* /*actor*/) {
  const uint32_t chance = IsDetected() ? kDetectedChance : kUndetectedChance;
  return GameRandom::Instance().nextUInt32() % 100 < chance;
}

bool CTrapImpl::IsPlayersTrapDungeon() {
  const auto& route = ItemServices::Get().currentRoute;
  const RouteDesc* desc = route ? route() : nullptr;
  return desc && desc->trapAvailable;
}

void CTrapImpl::ApplyDungeonTrapRule() {
  if (IsPlayersTrapDungeon()) placed_ = 1;
}
