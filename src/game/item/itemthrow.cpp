// IItemImpl::CalcThrowDamage's base rule: the battle rules' hit roll, then 1
// for a cursed item, nothing for drugs, tags and traps, the item damage otherwise.
#include "game/item/itemthrow.h"

#include "game/actor/actor.h"
#include "game/item/item.h"

bool RollThrowHit(IItemImpl& item, ItemThrowHit& hit) {
  BattleContext context;
  context.InitForItem(hit.thrower, hit.target, &item);
  if (hit.random != nullptr) context.random = hit.random;
  hit.damage = 0;
  hit.hit = hit.thrower != nullptr && hit.target != nullptr && context.CheckHit(hit.hitKind, -1);
  return hit.hit;
}

bool CursedOnlyThrowDamage(IItemImpl& item, ItemThrowHit& hit) {
  RollThrowHit(item, hit);
  if (!item.HasFlags(ItemStateFlags::Cursed)) return false;
  hit.damage = 1;
  return true;
}

bool IItemImpl::CalcThrowDamage(ItemThrowHit& hit) {
  // The damage below comes from the context that rolled the hit.
  BattleContext context;
  context.InitForItem(hit.thrower, hit.target, this);
  if (hit.random != nullptr) context.random = hit.random;
  hit.damage = 0;
  hit.hit = hit.thrower != nullptr && hit.target != nullptr && context.CheckHit(hit.hitKind, -1);
  if (HasFlags(ItemStateFlags::Cursed)) {
    hit.damage = 1;
    return true;
  }
  if (IsCategory(eItemCategory::Drug) || IsCategory(eItemCategory::Tag) || IsCategory(eItemCategory::Trap)) {
    return false;
  }
  hit.damage = context.CalcDamage(hit.damageKind);
  return true;
}
