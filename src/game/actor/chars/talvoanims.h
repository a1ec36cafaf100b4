#pragma once
// Talvo's animation records and equipment overlays: the groups her Setup
// writes into the actor's table by category, and the walk, attack and idle
// records and overlay sets of each equipment stance, in two editions (the
// TalvoR costume's and everyone else's). Constant after first use; main
// thread only.
#include <array>

#include "game/actor/actoranimdef.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/chars/charstance.h"

struct TalvoRecords {
  AnimDef fidget;
  AnimDef cast;
  std::array<AnimDef, 5> skills;   // Sk1 .. Sk5
  std::array<AnimDef, 2> costume;  // Co1, Co2 (TalvoR)
  std::array<AnimDef, 2> enemy;    // En1, En2
};
const TalvoRecords& TalvoAnimRecords();

// One stance's records, eight directions each.
using TalvoStanceRecords = stancecells::StanceRecords;
enum class eTalvoStanceSet { TwoWeapons, TwoHandedPlain, TwoHandedSwung, OneHanded };
const TalvoStanceRecords& TalvoStanceAnims(eTalvoStanceSet set);

// A stance's overlays of one slot (0 weapon, 1 shield): idle, walk, attack.
struct TalvoOverlays {
  const EquipOverlaySet* idle;
  const EquipOverlaySet* walk;
  const EquipOverlaySet* attack;
};
enum class eTalvoOverlayCase { TwoWeapons, TwoHandedPlain, TwoHandedSwung, OneHanded, Plain };
TalvoOverlays TalvoOverlaySet(eTalvoOverlayCase stance, int slot, bool costumeR);
