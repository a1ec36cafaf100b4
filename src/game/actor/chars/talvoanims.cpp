#include "game/actor/chars/talvoanims.h"

#include "game/actor/actoranim.h"
#include "game/actor/chars/charstance.h"

namespace {

// Her own frames (sheets 264 and 265) on the stance cells' layout: her poses
// on frame-table page 6, her equipment stances on page 7.
using stancecells::kOwnPage;
using stancecells::Own;
namespace cell {
constexpr uint16_t FidgetToss = 0;
constexpr uint16_t FidgetCatch = 1;
constexpr uint16_t Card = 2;
constexpr uint16_t Orb = 3;
constexpr uint16_t Amulets = 4;
constexpr uint16_t Needle = 5;
constexpr uint16_t Barrier = 6;
constexpr uint16_t Strike = 7;
}  // namespace cell

// Where each stance cell holds the gear, facing south, both hands in front
// of her. Sheet 265 (the TalvoR costume) is sheet 264 coloured anew, so its
// edition holds the same grips.
constexpr float kQ = stancecells::kQuarterTurn;
constexpr stancecells::Grips kTalvoGrips = {
    {
        {{38.0f, -48.0f, 0.0f, 1}, {-38.0f, -48.0f, 0.0f, 1}},         // DualRest
        {{38.0f, -62.0f, kQ, 1}, {-38.0f, -42.0f, 0.0f, 1}},           // DualStrike
        {{38.0f, -52.0f, 0.0f, 1}, {28.0f, -46.0f, 0.0f, 1}},          // TwoHandRest
        {{38.0f, -59.5f, kQ, 1}, {34.0f, -54.0f, kQ, 1}},              // TwoHandThrust
        {{-22.0f, -117.0f, -kQ, 1}, {-12.0f, -117.0f, -kQ, 1}},        // TwoHandSwing
        {{38.0f, -46.0f, 0.0f, 1}, {-38.0f, -48.0f, 0.0f, 1}},         // OneHandRest
        {{42.0f, -64.0f, kQ, 1}, {-36.0f, -48.0f, 0.0f, 1}},           // OneHandStrike
        {{34.0f, -46.0f, 0.0f, 1}, {-34.0f, -42.0f, 0.0f, 1}},         // GearStep
    },
    6.0f,
};

// [edition][case]: the two editions hold the same shapes.
struct OverlayTables {
  stancecells::StanceSets Sets() const {
    return {&TalvoStanceAnims(eTalvoStanceSet::TwoWeapons), &TalvoStanceAnims(eTalvoStanceSet::TwoHandedPlain),
            &TalvoStanceAnims(eTalvoStanceSet::TwoHandedSwung), &TalvoStanceAnims(eTalvoStanceSet::OneHanded)};
  }
  stancecells::StanceOverlays editions[2] = {{Sets(), kTalvoGrips, eOverlaySide::PlayerSide},
                                             {Sets(), kTalvoGrips, eOverlaySide::PlayerSide}};
};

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
  using namespace stancecells;
  static const TalvoStanceRecords sets[] = {Stance(12, 18, 6, DualRest, DualStrike),
                                            Stance(9, 10, 5, TwoHandRest, TwoHandSwing),
                                            Stance(9, 13, 5, TwoHandRest, TwoHandThrust),
                                            Stance(10, 15, 6, OneHandRest, OneHandStrike)};
  return sets[static_cast<int>(set)];
}

TalvoOverlays TalvoOverlaySet(eTalvoOverlayCase stance, int slot, bool costumeR) {
  static const OverlayTables tables;
  const stancecells::StanceOverlays& edition = tables.editions[costumeR ? 1 : 0];
  const auto c = static_cast<stancecells::eStanceOverlayCase>(stance);
  return TalvoOverlays{&edition.At(c, slot, eOverlayKind::Idle), &edition.At(c, slot, eOverlayKind::Walk),
                       &edition.At(c, slot, eOverlayKind::Attack)};
}
