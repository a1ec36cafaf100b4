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
// On the stance page, as she faces south.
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

// The stance page holds each stance cell four times, once for each way she
// is drawn facing: view v's cell c is entry 8 v + c.
enum class eTalvoView : uint16_t { South, North, East, West };
constexpr uint16_t kTalvoViewCells = 8;
// The view each direction (north, north-east, ... north-west) shows, as the
// standard sheet draws them: no direction is mirrored from another.
constexpr eTalvoView kTalvoViewOf[8] = {eTalvoView::North, eTalvoView::North, eTalvoView::East,
                                        eTalvoView::South, eTalvoView::South, eTalvoView::South,
                                        eTalvoView::West,  eTalvoView::West};
constexpr uint16_t InView(uint16_t cell, int direction) {
  return static_cast<uint16_t>(static_cast<uint16_t>(kTalvoViewOf[direction]) * kTalvoViewCells + cell);
}

// Where each stance cell holds the gear: the grip of slot 0 (the weapon) and
// slot 1 (the second weapon or the shield), from her feet (the frame's bottom
// middle) in logical pixels, the blade's turn (0 upright, a quarter turn
// clockwise points it east) and the layer (1 in front of the body, -1
// behind). Sheet 265 (the TalvoR costume) is sheet 264 coloured anew, so its
// edition holds the same grips.
struct TalvoGrip {
  float x, y, turn;
  int32_t layer;
};
constexpr float kTalvoQuarterTurn = 1.5707964f;
// Facing south, both hands in front of her.
constexpr TalvoGrip kTalvoSouthGrips[kTalvoViewCells][2] = {
    {{38.0f, -48.0f, 0.0f, 1}, {-38.0f, -48.0f, 0.0f, 1}},                                // DualRest
    {{38.0f, -62.0f, kTalvoQuarterTurn, 1}, {-38.0f, -42.0f, 0.0f, 1}},                   // DualStrike
    {{38.0f, -52.0f, 0.0f, 1}, {28.0f, -46.0f, 0.0f, 1}},                                 // TwoHandRest
    {{38.0f, -59.5f, kTalvoQuarterTurn, 1}, {34.0f, -54.0f, kTalvoQuarterTurn, 1}},       // TwoHandThrust
    {{-22.0f, -117.0f, -kTalvoQuarterTurn, 1}, {-12.0f, -117.0f, -kTalvoQuarterTurn, 1}},  // TwoHandSwing
    {{38.0f, -46.0f, 0.0f, 1}, {-38.0f, -48.0f, 0.0f, 1}},                                // OneHandRest
    {{42.0f, -64.0f, kTalvoQuarterTurn, 1}, {-36.0f, -48.0f, 0.0f, 1}},                   // OneHandStrike
    {{34.0f, -46.0f, 0.0f, 1}, {-34.0f, -42.0f, 0.0f, 1}},                                // GearStep
};
// Side on, the far hand (slot 1) reaches this much further out than the near one.
constexpr float kTalvoFarHandStep = 6.0f;

// The grip of a stance cell (8 v + c) as the sheet draws it. Her back turned
// (north), the south grips show mirrored, behind her body. Facing east, a
// grip on the west side swings round to her front, and the far hand sits a
// step further out behind her; facing west is east mirrored.
TalvoGrip TalvoCellGrip(uint16_t entry, int slot) {
  const auto view = static_cast<eTalvoView>((entry / kTalvoViewCells) % 4);
  TalvoGrip g = kTalvoSouthGrips[entry % kTalvoViewCells][slot];
  if (view == eTalvoView::South) return g;
  if (view == eTalvoView::North) return {-g.x, g.y, -g.turn, -1};
  if (g.x < 0.0f) g.x = -g.x, g.turn = -g.turn;
  if (slot == 1) g.x += kTalvoFarHandStep;
  g.layer = slot == 0 ? 1 : -1;
  if (view == eTalvoView::West) g.x = -g.x, g.turn = -g.turn;
  return g;
}

// The slot's overlay over one of her stance motions: frame i of direction d
// sits on the grip of the cell that direction's record shows at frame i.
// Scale and picture half come from the shared set of the same motion.
EquipOverlaySet OnHerCells(const EquipOverlaySet& shared, const std::array<AnimDef, 8>& records, int slot) {
  EquipOverlaySet out;
  for (size_t d = 0; d < out.directions.size(); ++d) {
    const std::vector<EquipFrameRecord>& base = shared.directions[d];
    const AnimDef& record = records[d];
    std::vector<EquipFrameRecord>& frames = out.directions[d];
    for (size_t i = 0; i < record.frames.size(); ++i) {
      EquipFrameRecord r = base.empty() ? EquipFrameRecord{} : base[i % base.size()];
      const TalvoGrip g = TalvoCellGrip(record.frames[i], slot);
      r.x = g.x;
      r.y = g.y;
      r.rotation = g.turn;
      r.layer = g.layer;
      r.flags = static_cast<uint16_t>((r.flags & EquipRecordFlags::RightHalf) | EquipRecordFlags::Hand);
      frames.push_back(r);
    }
  }
  return out;
}

// [case][edition][slot][idle, walk, attack]. The stance cases wear her
// stance cells' grips; where a motion plays the standard frames (the
// one-handed idle and walk, every plain motion) the shared sets apply.
struct OverlayTables {
  EquipOverlaySet sets[5][2][2][3];
  OverlayTables() {
    const eOverlaySide side = eOverlaySide::PlayerSide;
    for (int c = 0; c < 5; ++c) {
      const auto stance = static_cast<eTalvoOverlayCase>(c);
      for (int e = 0; e < 2; ++e) {
        for (int slot = 0; slot < 2; ++slot) {
          const bool weapon = slot == 0 || stance == eTalvoOverlayCase::TwoWeapons;
          const bool swung = stance == eTalvoOverlayCase::TwoHandedSwung;
          const EquipOverlaySet& idle =
              weapon ? WeaponOverlay(eOverlayKind::Idle, side) : ShieldOverlay(eOverlayKind::Idle, side);
          const EquipOverlaySet& walk =
              weapon ? WeaponOverlay(eOverlayKind::Walk, side) : ShieldOverlay(eOverlayKind::Walk, side);
          const EquipOverlaySet& attack =
              weapon ? WeaponOverlay(eOverlayKind::Attack, side, swung) : ShieldOverlay(eOverlayKind::Attack, side);
          EquipOverlaySet(&out)[3] = sets[c][e][slot];
          out[0] = idle, out[1] = walk, out[2] = attack;
          if (stance == eTalvoOverlayCase::Plain) continue;
          if (stance == eTalvoOverlayCase::OneHanded) {
            out[2] = OnHerCells(attack, TalvoStanceAnims(eTalvoStanceSet::OneHanded).attack, slot);
            continue;
          }
          const bool dual = stance == eTalvoOverlayCase::TwoWeapons;
          const TalvoStanceRecords& held =
              TalvoStanceAnims(dual ? eTalvoStanceSet::TwoWeapons : eTalvoStanceSet::TwoHandedPlain);
          const TalvoStanceRecords& strikes =
              TalvoStanceAnims(dual    ? eTalvoStanceSet::TwoWeapons
                               : swung ? eTalvoStanceSet::TwoHandedSwung
                                       : eTalvoStanceSet::TwoHandedPlain);
          out[0] = OnHerCells(idle, held.idle, slot);
          out[1] = OnHerCells(walk, held.walk, slot);
          out[2] = OnHerCells(attack, strikes.attack, slot);
        }
      }
    }
  }
};

TalvoStanceRecords Stance(int walkFps, int attackFps, int idleFps, uint16_t rest, uint16_t strike) {
  TalvoStanceRecords out;
  for (int d = 0; d < 8; ++d) {
    const auto i = static_cast<size_t>(d);
    const uint16_t atRest = InView(rest, d);
    out.walk[i] = Own(AnimIndex::Walk + d, walkFps, -1, kStancePage, {atRest, InView(cell::GearStep, d)});
    out.attack[i] = Own(AnimIndex::Attack + d, attackFps, 1, kStancePage, {InView(strike, d)});
    out.idle[i] = Own(AnimIndex::Idle + d, idleFps, -1, kStancePage, {atRest});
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
