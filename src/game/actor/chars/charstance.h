#pragma once
// The equipment stances of the characters whose walk, attack and idle rows
// follow their gear as the main character's do (TalvoStanceOf): which of
// their own row sets each stance wears and which gear overlays (the shared
// shapes) each slot shows. Main thread only.
#include <array>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/chars/charsteps.h"

class CActor;

// A character's rows for the stances; every pointer is to her static tables.
struct CharacterStanceRows {
  // The plain rows 0 .. 49 her Setup writes for the player.
  const std::array<AnimDef, AnimIndex::Max>* base = nullptr;
  const charsteps::DirAnims* oneHandAttack = nullptr;
  const charsteps::DirAnims* dualWalk = nullptr;
  const charsteps::DirAnims* dualIdle = nullptr;
  const charsteps::DirAnims* dualAttack = nullptr;
  const charsteps::DirAnims* twoHandWalk = nullptr;
  const charsteps::DirAnims* twoHandIdle = nullptr;
  const charsteps::DirAnims* twoHandAttack = nullptr;
  const charsteps::DirAnims* twoHandSwungAttack = nullptr;
  // A partner's or bystander's attack rows bare-handed or with a thrust or
  // blow weapon (null: the plain rows), and with any other weapon.
  const charsteps::DirAnims* bareAttack = nullptr;
  const charsteps::DirAnims* armedAttack = nullptr;
  // Whether the two-handed stance shows the shield slot's overlays with
  // nothing worn there.
  bool twoHandedShowsShieldSlot = true;
};

// The stance sets of a character's tables that name them as the fields
// above (oneHandAttack, dualWalk, ... twoHandSwungAttack), over her plain rows.
template <class Tables>
CharacterStanceRows StanceRowsOf(const Tables& t, const std::array<AnimDef, AnimIndex::Max>& base) {
  CharacterStanceRows r;
  r.base = &base;
  r.oneHandAttack = &t.oneHandAttack;
  r.dualWalk = &t.dualWalk;
  r.dualIdle = &t.dualIdle;
  r.dualAttack = &t.dualAttack;
  r.twoHandWalk = &t.twoHandWalk;
  r.twoHandIdle = &t.twoHandIdle;
  r.twoHandAttack = &t.twoHandAttack;
  r.twoHandSwungAttack = &t.twoHandSwungAttack;
  return r;
}

// Writes the stance of the owner's gear: for the player by TalvoStanceOf,
// for any other category the attack rows alone (the callers leave out the
// categories whose rows never follow their gear).
void ApplyCharacterStance(CActor& owner, const CharacterStanceRows& rows);
