#include "game/actor/chars/talvoanims.h"

#include <initializer_list>
#include <vector>

#include "game/actor/actoranim.h"

namespace {

// Cells of her own frames (sheets 264 and 265): frame-table page 6 holds her
// poses, page 7 her equipment stances; the shared layout of the default
// animations fills the pages before them.
constexpr uint16_t kOwnPage = 6;
constexpr uint16_t kStancePage = 7;
namespace cell {
constexpr uint16_t FidgetToss = 0;
constexpr uint16_t FidgetCatch = 1;
constexpr uint16_t Card = 2;
constexpr uint16_t Orb = 3;
constexpr uint16_t Amulets = 4;
constexpr uint16_t Needle = 5;
constexpr uint16_t Barrier = 6;
constexpr uint16_t Strike = 7;
// On the stance page.
constexpr uint16_t DualRest = 0;
constexpr uint16_t DualStrike = 1;
constexpr uint16_t TwoHandRest = 2;
constexpr uint16_t TwoHandThrust = 3;
constexpr uint16_t TwoHandSwing = 4;
constexpr uint16_t OneHandRest = 5;
constexpr uint16_t OneHandStrike = 6;
constexpr uint16_t GearStep = 7;
}  // namespace cell

// The standard record at the index (its length, so timings stay), played at
// its own speed over her cells: frame i shows cells[(i / 2) % size].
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

// One direction's overlay records, moved by (dx, dy) and turned by `tilt`.
EquipOverlaySet Shifted(const EquipOverlaySet& base, float dx, float dy, float tilt) {
  EquipOverlaySet out = base;
  for (std::vector<EquipFrameRecord>& frames : out.directions) {
    for (EquipFrameRecord& r : frames) {
      r.x += dx;
      r.y += dy;
      r.rotation += tilt;
    }
  }
  return out;
}

// Where each stance holds the gear, by edition: the TalvoR costume's wide
// sleeves put the hands a little lower and further out.
struct Hold {
  float dx, dy, tilt;
};
constexpr Hold kHolds[5][2] = {
    {{-6.0f, -2.0f, -0.10f}, {-8.0f, 2.0f, -0.12f}},  // two weapons
    {{4.0f, -8.0f, 0.35f}, {6.0f, -4.0f, 0.30f}},     // two-handed
    {{4.0f, -4.0f, 0.20f}, {6.0f, 0.0f, 0.18f}},      // two-handed, thrust or blow
    {{2.0f, 0.0f, 0.0f}, {3.0f, 3.0f, 0.0f}},         // one-handed
    {{0.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f}},         // plain
};

struct OverlayTables {
  // [case][edition][slot][idle, walk, attack]
  EquipOverlaySet sets[5][2][2][3];
  OverlayTables() {
    for (int c = 0; c < 5; ++c) {
      const bool swung = c == static_cast<int>(eTalvoOverlayCase::TwoHandedSwung);
      for (int e = 0; e < 2; ++e) {
        const Hold& h = kHolds[c][e];
        const eOverlaySide side = eOverlaySide::PlayerSide;
        sets[c][e][0][0] = Shifted(WeaponOverlay(eOverlayKind::Idle, side), h.dx, h.dy, h.tilt);
        sets[c][e][0][1] = Shifted(WeaponOverlay(eOverlayKind::Walk, side), h.dx, h.dy, h.tilt);
        sets[c][e][0][2] = Shifted(WeaponOverlay(eOverlayKind::Attack, side, swung || c == 0), h.dx, h.dy, h.tilt);
        // The second hand mirrors the first in the two-weapon stance.
        const float sx = c == 0 ? -h.dx : h.dx * 0.5f;
        sets[c][e][1][0] = Shifted(ShieldOverlay(eOverlayKind::Idle, side), sx, h.dy, -h.tilt);
        sets[c][e][1][1] = Shifted(ShieldOverlay(eOverlayKind::Walk, side), sx, h.dy, -h.tilt);
        sets[c][e][1][2] = Shifted(c == 0 ? WeaponOverlay(eOverlayKind::Attack, side, swung)
                                          : ShieldOverlay(eOverlayKind::Attack, side),
                                   sx, h.dy, -h.tilt);
      }
    }
  }
};

TalvoStanceRecords Stance(int walkFps, int attackFps, int idleFps, uint16_t rest, uint16_t strike) {
  TalvoStanceRecords out;
  for (int d = 0; d < 8; ++d) {
    const auto i = static_cast<size_t>(d);
    out.walk[i] = Own(AnimIndex::Walk + d, walkFps, -1, kStancePage, {rest, cell::GearStep});
    out.attack[i] = Own(AnimIndex::Attack + d, attackFps, 1, kStancePage, {strike});
    out.idle[i] = Own(AnimIndex::Idle + d, idleFps, -1, kStancePage, {rest});
  }
  return out;
}

}  // namespace

const TalvoRecords& TalvoAnimRecords() {
  static const TalvoRecords records = [] {
    TalvoRecords r;
    r.fidget = Own(AnimIndex::Idle + 4, 4, 3, kOwnPage, {cell::FidgetToss, cell::FidgetCatch});
    r.cast = Own(AnimIndex::SpellCardBrandish, 14, 1, kOwnPage, {cell::Card});
    constexpr uint16_t kSkillCells[5] = {cell::Orb, cell::Amulets, cell::Needle, cell::Barrier, cell::Card};
    for (int i = 0; i < 5; ++i) {
      r.skills[static_cast<size_t>(i)] = Own(AnimIndex::SkillAttack + i, 16 + i, 1, kOwnPage, {kSkillCells[i]});
    }
    r.costume[0] = Own(AnimIndex::SkillAttack + 5, 13, 1, kOwnPage, {cell::Orb, cell::Amulets});
    r.costume[1] = Own(AnimIndex::SkillAttack + 6, 15, 1, kOwnPage, {cell::Barrier, cell::Card});
    r.enemy[0] = Own(AnimIndex::SkillAttack, 11, 1, kOwnPage, {cell::Strike});
    r.enemy[1] = Own(AnimIndex::SkillAttack + 1, 12, 1, kOwnPage, {cell::Barrier});
    return r;
  }();
  return records;
}

const TalvoStanceRecords& TalvoStanceAnims(eTalvoStanceSet set) {
  // The dual wielder walks briskly and swings fast; the two-handed weapon is heavy.
  static const TalvoStanceRecords sets[] = {
      Stance(12, 18, 6, cell::DualRest, cell::DualStrike), Stance(9, 10, 5, cell::TwoHandRest, cell::TwoHandSwing),
      Stance(9, 13, 5, cell::TwoHandRest, cell::TwoHandThrust),
      Stance(10, 15, 6, cell::OneHandRest, cell::OneHandStrike)};
  return sets[static_cast<int>(set)];
}

TalvoOverlays TalvoOverlaySet(eTalvoOverlayCase stance, int slot, bool costumeR) {
  static const OverlayTables tables;
  const int c = static_cast<int>(stance);
  const int s = slot == 1 ? 1 : 0;
  const auto& row = tables.sets[c][costumeR ? 1 : 0][s];
  return TalvoOverlays{&row[0], &row[1], &row[2]};
}
