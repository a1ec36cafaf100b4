/*
 * Keeps the dummy unarmed and in place by giving its own cell as the destination, and refills its
 * HP after a damage result without looking at the amount.
 */
#include "game/actor/chars/sandbag.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/dictionaries/actortypes.h"

void Sandbag::Setup() {
  charsteps::ReportMissingLooks(*GetActor(), "Sandbag", ActorTypeOf(eActorType::Sandbag));
  ClearAttackMethods();
}

std::optional<Orrin::Primitive::QzPoint> Sandbag::GetMoveDestination() {
  const CActor* owner = GetActor();
  // Without an owner there is no cell to name.
  if (owner == nullptr) return std::nullopt;
  return owner->GetPoints();
}

void Sandbag::OnDamaged(const DamageResult& result) {
  (void)result;
  CActor* owner = GetActor();
  if (owner == nullptr) return;
  owner->hp_ = std::max(owner->maxHp_, 0);
}
