#pragma once
// ItemThrowHit: the record the throw action hands to IItemImpl::CalcThrowDamage
// when a thrown item reaches an actor. The action fills the thrower, the
// target and the kinds of the hit check and the damage; the item answers the
// hit outcome and the damage. Main thread only.
#include <cstdint>

#include "game/battle/battlecontext.h"

class CActor;

struct ItemThrowHit {
  CActor* thrower = nullptr;
  CActor* target = nullptr;
  eAttackType hitKind = eAttackType::Throw;
  eDamageFormula damageKind = eDamageFormula::Item;
  // Where the hit and damage draws come from; null: the game's generator.
  IBattleRandom* random = nullptr;

  bool hit = false;     // out: the throw hits
  int32_t damage = 0;   // out: the damage to apply when CalcThrowDamage answers true
  int32_t heal = 0;     // out: HP the target gains instead (money caught by its partner)
};

class IItemImpl;

// The battle rules' hit roll for the thrown item into hit.hit; the damage
// starts at 0. Answers the hit.
bool RollThrowHit(IItemImpl& item, ItemThrowHit& hit);
// For items whose OnThrowHit acts instead of damage: the hit roll, then 1
// damage when the item is cursed (answering true), none otherwise.
bool CursedOnlyThrowDamage(IItemImpl& item, ItemThrowHit& hit);

// The throw hits but deals no damage here: the item's OnThrowHit acts instead.
inline bool ForceHitWithoutDamage(ItemThrowHit& hit) {
  hit.hit = true;
  hit.damage = 0;
  return false;
}
