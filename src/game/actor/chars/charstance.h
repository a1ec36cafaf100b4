#pragma once
// The equipment stances of the characters whose walk, attack and idle rows
// follow their gear as the main character's do (TalvoStanceOf): which of
// their own row sets each stance wears and which gear overlays (the shared
// shapes) each slot shows. Main thread only.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/chars/charsteps.h"

class CActor;

// The stance cells of a sheet laid out as the main character's: frame-table
// page 6 holds a character's own poses, page 7 her eight stance cells drawn
// four times, once for each way she is seen (entry 8 v + c for view v's cell c).
namespace stancecells {
inline constexpr uint16_t kOwnPage = 6;
inline constexpr uint16_t kStancePage = 7;
inline constexpr uint16_t kViewCells = 8;
// The cells, as she faces south.
enum Cell : uint16_t {
  DualRest,
  DualStrike,
  TwoHandRest,
  TwoHandThrust,
  TwoHandSwing,
  OneHandRest,
  OneHandStrike,
  GearStep,
};

// The standard record at the index (its length, so timings stay), played at
// its own speed over the cells of the page: frame i shows cells[(i / 2) % size].
AnimDef Own(int index, int fps, int8_t loops, uint16_t page, std::initializer_list<uint16_t> cells);
// The stance page's entry of the cell as the direction (north .. north-west) shows it.
uint16_t InView(uint16_t cell, int direction);

// Where a stance cell holds the gear of slot 0 (the weapon) and slot 1 (the
// second weapon or the shield), facing south: from her feet (the frame's
// bottom middle) in logical pixels, the blade's turn (0 upright, a quarter
// turn clockwise points it east) and the layer (1 in front of the body, -1
// behind). Side on, the far hand (slot 1) reaches `farHandStep` further out.
struct Grip {
  float x, y, turn;
  int32_t layer;
};
struct Grips {
  Grip south[kViewCells][2];
  float farHandStep;
};
inline constexpr float kQuarterTurn = 1.5707964f;
// The grip of a stance entry (8 v + c) as the sheet draws it: her back turned
// (north) the south grips mirrored behind her; facing east a grip on the west
// side swings round to her front and the far hand sits behind her; facing
// west is east mirrored.
Grip CellGrip(const Grips& grips, uint16_t entry, int slot);

// One stance's records, eight directions each: the walk between the resting
// cell and the step, the strike, the rest.
struct StanceRecords {
  std::array<AnimDef, 8> walk;
  std::array<AnimDef, 8> attack;
  std::array<AnimDef, 8> idle;
};
StanceRecords Stance(int walkFps, int attackFps, int idleFps, uint16_t rest, uint16_t strike);

// The slot's overlay over stance records: frame i of direction d sits on the
// grip of the cell that direction's record shows at frame i; scale and
// picture half come from the shared set of the same motion.
EquipOverlaySet OnCells(const EquipOverlaySet& shared, const std::array<AnimDef, 8>& records, int slot,
                        const Grips& grips);

// A character's overlay triples (idle, walk, attack) of each stance and slot
// over her stance cells; the plain stance and the one-handed idle and walk
// play the standard frames and wear the shared sets.
enum class eStanceOverlayCase { TwoWeapons, TwoHandedPlain, TwoHandedSwung, OneHanded, Plain };
inline constexpr int kStanceOverlayCases = 5;
struct StanceSets {
  const StanceRecords* dual;
  const StanceRecords* twoHandPlain;
  const StanceRecords* twoHandSwung;
  const StanceRecords* oneHand;
};
struct StanceOverlays {
  EquipOverlaySet sets[kStanceOverlayCases][2][3];
  StanceOverlays(const StanceSets& stances, const Grips& grips, eOverlaySide side);
  const EquipOverlaySet& At(eStanceOverlayCase stance, int slot, eOverlayKind kind) const {
    return sets[static_cast<int>(stance)][slot == 1 ? 1 : 0][static_cast<int>(kind)];
  }
};
}  // namespace stancecells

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
  // Whether a partner, bystander or boss takes the player's stances too.
  bool stancesInEveryCategory = false;
  // Her own overlays over her stance cells, for the player and for the
  // other categories (null: the shared shapes).
  const stancecells::StanceOverlays* playerOverlays = nullptr;
  const stancecells::StanceOverlays* otherOverlays = nullptr;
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
