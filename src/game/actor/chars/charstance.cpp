#include "game/actor/chars/charstance.h"

#include <cstddef>

#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/chars/talvo.h"
#include "game/item/item.h"

namespace {

void SetBase(CActor& owner, const CharacterStanceRows& rows, int first, int last) {
  for (int i = first; i <= last; ++i) owner.SetAnimation(i, (*rows.base)[static_cast<size_t>(i)]);
}

}  // namespace

void ApplyCharacterStance(CActor& owner, const CharacterStanceRows& rows) {
  const TalvoGear gear = TalvoGearOf(owner.GetEquipment(eEquipSlot::Weapon), owner.GetEquipment(eEquipSlot::Shield));
  const bool player = owner.category_ == eActorCategory::Player;
  using enum eOverlayKind;
  const eOverlaySide side = player ? eOverlaySide::PlayerSide : eOverlaySide::Monster;
  const auto weaponOverlays = [&](int slot, bool swungThird) {
    owner.SetEquipOverlayA(slot, &WeaponOverlay(Idle, side));
    owner.SetEquipOverlayB(slot, &WeaponOverlay(Walk, side));
    owner.SetEquipOverlayC(slot, &WeaponOverlay(Attack, side, swungThird));
  };
  const auto shieldOverlays = [&]() {
    owner.SetEquipOverlayA(1, &ShieldOverlay(Idle, side));
    owner.SetEquipOverlayB(1, &ShieldOverlay(Walk, side));
    owner.SetEquipOverlayC(1, &ShieldOverlay(Attack, side));
  };
  if (!player) {
    if (gear.weapon && !gear.thrustOrBlow) {
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.armedAttack);
    } else if (rows.bareAttack != nullptr) {
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.bareAttack);
    } else {
      SetBase(owner, rows, AnimIndex::Attack, AnimIndex::Attack + DirectionCount - 1);
    }
    if (gear.weapon) weaponOverlays(0, gear.thrustOrBlow);
    if (gear.shieldSlotItem) shieldOverlays();
    return;
  }
  switch (TalvoStanceOf(gear)) {
    case eTalvoStance::OneHanded:
      SetBase(owner, rows, AnimIndex::Walk, AnimIndex::Walk + DirectionCount - 1);
      SetBase(owner, rows, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.oneHandAttack);
      weaponOverlays(0, false);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
    case eTalvoStance::TwoWeapons:
      charsteps::SetDirAnims(owner, AnimIndex::Walk, *rows.dualWalk);
      charsteps::SetDirAnims(owner, AnimIndex::Idle, *rows.dualIdle);
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.dualAttack);
      weaponOverlays(0, false);
      weaponOverlays(1, false);
      break;
    case eTalvoStance::TwoHanded:
      charsteps::SetDirAnims(owner, AnimIndex::Walk, *rows.twoHandWalk);
      charsteps::SetDirAnims(owner, AnimIndex::Idle, *rows.twoHandIdle);
      charsteps::SetDirAnims(owner, AnimIndex::Attack,
                             gear.thrustOrBlow ? *rows.twoHandSwungAttack : *rows.twoHandAttack);
      weaponOverlays(0, gear.thrustOrBlow);
      if (rows.twoHandedShowsShieldSlot || gear.shieldSlotItem) shieldOverlays();
      break;
    case eTalvoStance::Plain:
      SetBase(owner, rows, 0, AnimIndex::Attack + DirectionCount - 1);
      SetBase(owner, rows, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      if (gear.weapon) weaponOverlays(0, true);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
  }
}
