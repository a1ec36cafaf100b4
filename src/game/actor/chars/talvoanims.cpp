#include "game/actor/chars/talvoanims.h"

#include <vector>

#include "game/actor/actoranim.h"

namespace {

// A record of the standard table's motion at the index, played at its own speed.
AnimDef Paced(int index, int fps, int8_t loops = 1) {
  AnimDef def = DefaultAnimDef(index);
  def.fps = static_cast<int8_t>(fps);
  def.loops = loops;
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

TalvoStanceRecords Stance(int walkFps, int attackFps, int idleFps) {
  TalvoStanceRecords out;
  for (int d = 0; d < 8; ++d) {
    out.walk[static_cast<size_t>(d)] = Paced(AnimIndex::Walk + d, walkFps, -1);
    out.attack[static_cast<size_t>(d)] = Paced(AnimIndex::Attack + d, attackFps);
    out.idle[static_cast<size_t>(d)] = Paced(AnimIndex::Idle + d, idleFps, -1);
  }
  return out;
}

}  // namespace

const TalvoRecords& TalvoAnimRecords() {
  static const TalvoRecords records = [] {
    TalvoRecords r;
    r.fidget = Paced(AnimIndex::Idle + 4, 4, 3);
    r.cast = Paced(AnimIndex::SpellCardBrandish, 14);
    for (int i = 0; i < 5; ++i) r.skills[static_cast<size_t>(i)] = Paced(AnimIndex::SkillAttack + i, 16 + i);
    r.costume[0] = Paced(AnimIndex::SkillAttack + 5, 13);
    r.costume[1] = Paced(AnimIndex::SkillAttack + 6, 15);
    r.enemy[0] = Paced(AnimIndex::SkillAttack, 11);
    r.enemy[1] = Paced(AnimIndex::SkillAttack + 1, 12);
    return r;
  }();
  return records;
}

const TalvoStanceRecords& TalvoStanceAnims(eTalvoStanceSet set) {
  // The dual wielder walks briskly and swings fast; the two-handed weapon is heavy.
  static const TalvoStanceRecords sets[] = {Stance(12, 18, 6), Stance(9, 10, 5), Stance(9, 13, 5),
                                            Stance(10, 15, 6)};
  return sets[static_cast<int>(set)];
}

TalvoOverlays TalvoOverlaySet(eTalvoOverlayCase stance, int slot, bool costumeR) {
  static const OverlayTables tables;
  const int c = static_cast<int>(stance);
  const int s = slot == 1 ? 1 : 0;
  const auto& row = tables.sets[c][costumeR ? 1 : 0][s];
  return TalvoOverlays{&row[0], &row[1], &row[2]};
}
