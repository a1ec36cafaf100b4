/*
 * Turns the gear an actor wears into animation rows and overlay sets. The stancecells part builds
 * the data: Stance makes records over the stance page, CellGrip says where a hand is in one of its
 * cells, and OnCells and StanceOverlays join the two, so gear sits on the hands frame by frame.
 * ApplyCharacterStance then picks among such tables and writes them into the actor. It rewrites
 * the rows a previous stance may have changed, so it can run again after each change of gear.
 */
#include "game/actor/chars/charstance.h"

#include <cstddef>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/chars/talvo.h"
#include "game/item/item.h"

namespace stancecells {

// The frame count comes from the standard record, and each cell is held for two frames: six frames
// over cells {a, b} show a a b b a a. The list needs at least one cell, because its size is the
// divisor.
AnimDef Own(int index, int fps, int8_t loops, uint16_t page, std::initializer_list<uint16_t> cells) {
  AnimDef def = DefaultAnimDef(index);
  def.fps = static_cast<int8_t>(fps);
  def.loops = loops;
  const std::vector<uint16_t> pick(cells);
  def.frames.assign(static_cast<size_t>(def.frameCount), 0);
  def.pages.assign(static_cast<size_t>(def.frameCount), page);
  for (size_t i = 0; i < def.frames.size(); ++i) def.frames[i] = pick[(i / 2) % pick.size()];
  return def;
}

namespace {

enum class eView : uint16_t { South, North, East, West };
// The view each direction (north, north-east, ... north-west) shows, as the
// standard sheet draws them: no direction is mirrored from another.
constexpr eView kViewOf[8] = {eView::North, eView::North, eView::East, eView::South,
                              eView::South, eView::South, eView::West, eView::West};

}  // namespace

// The mask wraps a direction past 7 back into the table. GearStep (7) seen in direction 2 is the
// east view, so the entry is 2 * 8 + 7 = 23.
uint16_t InView(uint16_t cell, int direction) {
  return static_cast<uint16_t>(static_cast<uint16_t>(kViewOf[direction & 7]) * kViewCells + cell);
}

// Undoes InView: entry 23 is view 23 / 8 = 2 (east) and cell 23 % 8 = 7. Only south grips are
// stored; the other three views are derived from them here.
Grip CellGrip(const Grips& grips, uint16_t entry, int slot) {
  const auto view = static_cast<eView>((entry / kViewCells) % 4);
  Grip g = grips.south[entry % kViewCells][slot == 1 ? 1 : 0];
  if (view == eView::South) return g;
  if (view == eView::North) return {-g.x, g.y, -g.turn, -1};
  // East is worked out first for both side views. A grip at x = -6 swings to 6, and with a
  // farHandStep of 4 slot 1 ends at 10.
  if (g.x < 0.0f) g.x = -g.x, g.turn = -g.turn;
  if (slot == 1) g.x += grips.farHandStep;
  g.layer = slot == 0 ? 1 : -1;
  // Mirroring has to come last, so that the far hand's extra step is mirrored too: the 10 of the
  // east view becomes -10, still further out from the body.
  if (view == eView::West) g.x = -g.x, g.turn = -g.turn;
  return g;
}

StanceRecords Stance(int walkFps, int attackFps, int idleFps, uint16_t rest, uint16_t strike) {
  StanceRecords out;
  for (int d = 0; d < 8; ++d) {
    const auto i = static_cast<size_t>(d);
    const uint16_t atRest = InView(rest, d);
    // With two cells the walk holds rest for two frames and the step for two. The strike and the
    // idle have one cell each, so their whole record shows a single picture and only its length
    // and speed matter.
    out.walk[i] = Own(AnimIndex::Walk + d, walkFps, -1, kStancePage, {atRest, InView(GearStep, d)});
    out.attack[i] = Own(AnimIndex::Attack + d, attackFps, 1, kStancePage, {InView(strike, d)});
    out.idle[i] = Own(AnimIndex::Idle + d, idleFps, -1, kStancePage, {atRest});
  }
  return out;
}

EquipOverlaySet OnCells(const EquipOverlaySet& shared, const std::array<AnimDef, 8>& records, int slot,
                        const Grips& grips) {
  EquipOverlaySet out;
  for (size_t d = 0; d < out.directions.size(); ++d) {
    const std::vector<EquipFrameRecord>& base = shared.directions[d];
    const AnimDef& record = records[d];
    std::vector<EquipFrameRecord>& frames = out.directions[d];
    for (size_t i = 0; i < record.frames.size(); ++i) {
      // The shared set may have fewer records than the animation has frames, so it is repeated:
      // with four records, frame 5 takes record 1. An empty direction starts from a default
      // record, which still gets the grip below.
      EquipFrameRecord r = base.empty() ? EquipFrameRecord{} : base[i % base.size()];
      const Grip g = CellGrip(grips, record.frames[i], slot);
      r.x = g.x;
      r.y = g.y;
      r.rotation = g.turn;
      r.layer = g.layer;
      // Of the shared flags only the picture half survives; Hand is then added to every record.
      r.flags = static_cast<uint16_t>((r.flags & EquipRecordFlags::RightHalf) | EquipRecordFlags::Hand);
      frames.push_back(r);
    }
  }
  return out;
}

StanceOverlays::StanceOverlays(const StanceSets& stances, const Grips& grips, eOverlaySide side) {
  for (int c = 0; c < kStanceOverlayCases; ++c) {
    const auto stance = static_cast<eStanceOverlayCase>(c);
    for (int slot = 0; slot < 2; ++slot) {
      // Slot 0 holds a weapon in every case, while slot 1 holds one only with two weapons and the
      // shield otherwise. This choice decides which family of shared shapes the slot starts from.
      const bool weapon = slot == 0 || stance == eStanceOverlayCase::TwoWeapons;
      const bool swung = stance == eStanceOverlayCase::TwoHandedSwung;
      const EquipOverlaySet& idle =
          weapon ? WeaponOverlay(eOverlayKind::Idle, side) : ShieldOverlay(eOverlayKind::Idle, side);
      const EquipOverlaySet& walk =
          weapon ? WeaponOverlay(eOverlayKind::Walk, side) : ShieldOverlay(eOverlayKind::Walk, side);
      const EquipOverlaySet& attack =
          weapon ? WeaponOverlay(eOverlayKind::Attack, side, swung) : ShieldOverlay(eOverlayKind::Attack, side);
      // At() casts eOverlayKind to the last index, so the order idle, walk, attack here has to
      // match that enum. The shared sets go in first, and the cases below replace just the motions
      // that are drawn on stance cells.
      EquipOverlaySet(&out)[3] = sets[c][slot];
      out[0] = idle, out[1] = walk, out[2] = attack;
      if (stance == eStanceOverlayCase::Plain) continue;
      if (stance == eStanceOverlayCase::OneHanded) {
        out[2] = OnCells(attack, stances.oneHand->attack, slot, grips);
        continue;
      }
      const bool dual = stance == eStanceOverlayCase::TwoWeapons;
      const StanceRecords& held = dual ? *stances.dual : *stances.twoHandPlain;
      // A swung two-handed weapon differs in the strike alone; its idle and walk use the plain
      // two-handed records. All four pointers in StanceSets get read by this constructor, so none
      // may be null.
      const StanceRecords& strikes = dual ? *stances.dual : swung ? *stances.twoHandSwung : *stances.twoHandPlain;
      out[0] = OnCells(idle, held.idle, slot, grips);
      out[1] = OnCells(walk, held.walk, slot, grips);
      out[2] = OnCells(attack, strikes.attack, slot, grips);
    }
  }
}

}  // namespace stancecells

namespace {

// Both ends are included, which is why callers pass first + DirectionCount - 1 for one motion.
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
  // Her own triples over her stance cells where she has them.
  const stancecells::StanceOverlays* own = player ? rows.playerOverlays : rows.otherOverlays;
  const auto ownOverlays = [&](stancecells::eStanceOverlayCase stance, int slot) {
    owner.SetEquipOverlayA(slot, &own->At(stance, slot, Idle));
    owner.SetEquipOverlayB(slot, &own->At(stance, slot, Walk));
    owner.SetEquipOverlayC(slot, &own->At(stance, slot, Attack));
  };
  using stancecells::eStanceOverlayCase;
  if (!player && !rows.stancesInEveryCategory) {
    // A thrust or blow weapon counts as unarmed here and shares the attack rows of bare hands,
    // although its overlay is still shown further down.
    const bool armed = gear.weapon && !gear.thrustOrBlow;
    if (armed) {
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.armedAttack);
    } else if (rows.bareAttack != nullptr) {
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.bareAttack);
    } else {
      // Without a bare-handed set the plain rows are written back; otherwise the armed rows would
      // stay after the weapon is taken off.
      SetBase(owner, rows, AnimIndex::Attack, AnimIndex::Attack + DirectionCount - 1);
    }
    if (armed && own != nullptr) {
      ownOverlays(eStanceOverlayCase::OneHanded, 0);
      if (gear.shieldSlotItem) ownOverlays(eStanceOverlayCase::OneHanded, 1);
      return;
    }
    if (gear.weapon) weaponOverlays(0, gear.thrustOrBlow);
    if (gear.shieldSlotItem) shieldOverlays();
    return;
  }
  switch (TalvoStanceOf(gear)) {
    case eTalvoStance::OneHanded:
      // Walk and idle are reset because the two-weapon and two-handed stances overwrite them, and
      // this stance has its own rows for the attack only.
      SetBase(owner, rows, AnimIndex::Walk, AnimIndex::Walk + DirectionCount - 1);
      SetBase(owner, rows, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.oneHandAttack);
      if (own != nullptr) {
        ownOverlays(eStanceOverlayCase::OneHanded, 0);
        if (gear.shieldSlotItem) ownOverlays(eStanceOverlayCase::OneHanded, 1);
        break;
      }
      weaponOverlays(0, false);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
    case eTalvoStance::TwoWeapons:
      charsteps::SetDirAnims(owner, AnimIndex::Walk, *rows.dualWalk);
      charsteps::SetDirAnims(owner, AnimIndex::Idle, *rows.dualIdle);
      charsteps::SetDirAnims(owner, AnimIndex::Attack, *rows.dualAttack);
      if (own != nullptr) {
        ownOverlays(eStanceOverlayCase::TwoWeapons, 0);
        ownOverlays(eStanceOverlayCase::TwoWeapons, 1);
        break;
      }
      weaponOverlays(0, false);
      weaponOverlays(1, false);
      break;
    case eTalvoStance::TwoHanded: {
      charsteps::SetDirAnims(owner, AnimIndex::Walk, *rows.twoHandWalk);
      charsteps::SetDirAnims(owner, AnimIndex::Idle, *rows.twoHandIdle);
      charsteps::SetDirAnims(owner, AnimIndex::Attack,
                             gear.thrustOrBlow ? *rows.twoHandSwungAttack : *rows.twoHandAttack);
      // The flag makes the shield slot's overlays appear even when nothing is worn there; with the
      // flag off, the slot's item decides.
      const bool shieldSlot = rows.twoHandedShowsShieldSlot || gear.shieldSlotItem;
      if (own != nullptr) {
        const auto stance = gear.thrustOrBlow ? eStanceOverlayCase::TwoHandedSwung : eStanceOverlayCase::TwoHandedPlain;
        ownOverlays(stance, 0);
        if (shieldSlot) ownOverlays(stance, 1);
        break;
      }
      weaponOverlays(0, gear.thrustOrBlow);
      if (shieldSlot) shieldOverlays();
      break;
    }
    case eTalvoStance::Plain:
      // Resets everything from row 0 to the last attack direction, then idle. The character's own
      // overlays are not used in this stance, since its rows play standard frames rather than
      // stance cells.
      SetBase(owner, rows, 0, AnimIndex::Attack + DirectionCount - 1);
      SetBase(owner, rows, AnimIndex::Idle, AnimIndex::Idle + DirectionCount - 1);
      if (gear.weapon) weaponOverlays(0, true);
      if (gear.shieldSlotItem) shieldOverlays();
      break;
  }
}
