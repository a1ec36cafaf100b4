/*
 * Lets the common strike prepare itself first, then replaces the effect and sound of its first hit
 * entry when the user is an actor without a weapon.
 */
#include "game/actor/chars/slashattack.h"

#include "game/actor/actor.h"
#include "game/dungeon/effecttypes.h"
#include "game/sound/setypes.h"

void SlashAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CStrikeAttack::Prepare(user, target, sequence);
  const CActor* actor = AsActor(user);
  if (actor == nullptr || actor->GetEquipment(eEquipSlot::Weapon) != nullptr) return;
  hitEffects_[0].look.effectId = EffectTypeOf(eEffectType::hit_rotationB);
  hitEffects_[0].seId = SETypeOf(eSEType::SE0141);
}
