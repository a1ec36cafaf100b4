/*
 * Fits one character out for the form her actor is in, with animation records, attack methods and
 * weapon stances, and adds helpers that trace a shot along a line of cells and describe a hit
 * flash. Setup chooses by the owner's category and copies records from one shared table built on
 * first use; categories other than player and friend get just the strike-only methods. The fidget
 * and motion indices it fills are the ones the idle timer, the standing test and MotionIndex rely
 * on later, so they must change together. The stance rows come from the same table.
 */
#include "game/actor/chars/playermorlevan.h"

#include <array>
#include <cstddef>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/attack/attackmethod.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/landform.h"

namespace {

// The two ball skills take their range from their own classes, so the table follows when a class
// constant changes; the other reaches are written out here.
constexpr SkillRow kMorlevanPlayerRows[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<SalamandraBall>(eSkillId::SalamandraBall, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                               SalamandraBall::kRange, 10),
    SkillRowOf<TriUndine>(eSkillId::TriUndine, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Line,
                          TriUndine::kRange, 10),
    SkillRowOf<SylphyYell>(eSkillId::SylphyYell, eAttackType::Skill, eDamageFormula::Normal, eReachShape::Diamond, 2,
                           10),
    SkillRowOf<GnomeSnore>(eSkillId::GnomeSnore, eAttackType::Skill, eDamageFormula::Skill, eReachShape::Diamond, 3, 0),
};

constexpr SkillRow kMorlevanPartnerRows[] = {
    BasicRow<CGeneralAttack>(),
    SkillRowOf<FairyBarrage>(eSkillId::Barrage, eAttackType::Barrage, eDamageFormula::Skill, eReachShape::Diamond, 3,
                             15),
    SkillRowOf<SupportFairyPartner>(eSkillId::SupportFairy, eAttackType::Skill, eDamageFormula::Normal,
                                    eReachShape::SameRoom, 1, 10),
    SkillRowOf<FourSeasonsFairies>(eSkillId::FourSeasonsFairies, eAttackType::Skill, eDamageFormula::Fixed,
                                   eReachShape::SameRoom, 1, 5),
};

AnimDef MorlevanTimed(int index, int fps, int count) { return charsteps::TimedAnim(index, fps, count); }

// Her records: the standard table, the fidget, the seven skill motions and
// the stance sets, on the shared layout of her sheet.
struct MorlevanTables {
  std::array<AnimDef, AnimIndex::Max> base;
  AnimDef fidget;
  std::array<AnimDef, PlayerMorlevan::kMotionCount> motions;
  charsteps::DirAnims ownAttack, oneHandAttack, dualWalk, dualIdle, dualAttack, twoHandWalk, twoHandIdle, twoHandAttack,
      twoHandSwungAttack;

  MorlevanTables() {
    // Defaults go in first for every index, and the loop below then replaces walk, attack and
    // idle. The other way round would wipe out her own timings.
    for (int i = 0; i < AnimIndex::Max; ++i) base[static_cast<size_t>(i)] = DefaultAnimDef(i);
    for (int d = 0; d < DirectionCount; ++d) {
      const size_t i = static_cast<size_t>(d);
      base[static_cast<size_t>(AnimIndex::Walk + d)] = MorlevanTimed(AnimIndex::Walk + d, 20, 12);
      base[static_cast<size_t>(AnimIndex::Attack + d)] = MorlevanTimed(AnimIndex::Attack + d, 30, 8);
      base[static_cast<size_t>(AnimIndex::Idle + d)] = MorlevanTimed(AnimIndex::Idle + d, 15, 12);
      ownAttack[i] = base[static_cast<size_t>(AnimIndex::Attack + d)];
      // The stances reuse the same frames and differ in pace: eight attack frames last 0.25 s at
      // 32 a second here, but about 0.33 s at 24 in the two-handed set.
      oneHandAttack[i] = MorlevanTimed(AnimIndex::Attack + d, 32, 8);
      dualWalk[i] = MorlevanTimed(AnimIndex::Walk + d, 20, 12);
      dualIdle[i] = MorlevanTimed(AnimIndex::Idle + d, 15, 12);
      dualAttack[i] = MorlevanTimed(AnimIndex::Attack + d, 28, 8);
      twoHandWalk[i] = MorlevanTimed(AnimIndex::Walk + d, 18, 12);
      twoHandIdle[i] = MorlevanTimed(AnimIndex::Idle + d, 12, 12);
      twoHandAttack[i] = MorlevanTimed(AnimIndex::Attack + d, 24, 8);
      twoHandSwungAttack[i] = MorlevanTimed(AnimIndex::Attack + d, 26, 8);
    }
    // The fidget: her idle facing south, played once at a slower pace.
    fidget = MorlevanTimed(AnimIndex::Idle + 4, 10, 24);
    // At 10 frames a second the 24 frames take 2.4 s, against 0.8 s for one round of her normal
    // idle.
    fidget.loops = 1;
    for (int k = 0; k < PlayerMorlevan::kMotionCount; ++k) {
      AnimDef& m = motions[static_cast<size_t>(k)];
      // Motion k uses the skill attack record k places on, with the remainder keeping it inside a
      // group of eight. Twelve frames at 15 a second last 0.8 s.
      m = MorlevanTimed(AnimIndex::SkillAttack + (k % 8), 15, 12);
      m.loops = 1;
    }
  }
};

const MorlevanTables& MorlevanRowTables() {
  // Built on the first call and then kept for the rest of the program, so references and pointers
  // into it stay valid.
  static const MorlevanTables tables;
  return tables;
}

void MorlevanSetRows(CActor& owner, int count, int fidgetAt, int motionsAt) {
  const MorlevanTables& t = MorlevanRowTables();
  // The standard rows go in first, so the fidget and the motions would win if their indices fell
  // below `count`.
  for (int i = 0; i < count; ++i) owner.SetAnimation(i, t.base[static_cast<size_t>(i)]);
  owner.SetAnimation(fidgetAt, t.fidget);
  for (int k = 0; k < PlayerMorlevan::kMotionCount; ++k) {
    owner.SetAnimation(motionsAt + k, t.motions[static_cast<size_t>(k)]);
  }
}

}  // namespace

void PlayerMorlevan::Setup() {
  // Clearing first keeps a repeated Setup from adding the same skills twice.
  ClearAttackMethods();
  CActor* owner = GetActor();
  charsteps::ReportMissingLooks(*owner, "PlayerMorlevan", kActorType);
  switch (owner->category_) {
    case eActorCategory::Player:
      MorlevanSetRows(*owner, AnimIndex::Max, kPlayerFidget, kPlayerMotions);
      AddSkills(*this, kMorlevanPlayerRows);
      break;
    case eActorCategory::Friend:
      // The partner receives the standard records below Starvation, where the player receives the
      // whole table.
      MorlevanSetRows(*owner, AnimIndex::Starvation, kPartnerFidget, kPartnerMotions);
      AddSkills(*this, kMorlevanPartnerRows);
      break;
    default:
      AddSkills(*this, kStrikeOnlyMethods);
      break;
  }
}

void PlayerMorlevan::OnUpdate(float dt) {
  IActorImpl::OnUpdate(dt);
  UpdateIdleAnimTimer(idleTimer_, dt, kPlayerFidget, kPartnerFidget);
}

bool PlayerMorlevan::IsStandingAnim() const {
  // Adds the fidget to what the base already counts as standing, but only the fidget of the
  // owner's own form: the same index in the other form is not one.
  if (IActorImpl::IsStandingAnim()) return true;
  const CActor* owner = GetActor();
  return (owner->category_ == eActorCategory::Player && owner->curAnim_ == kPlayerFidget) ||
         (owner->category_ == eActorCategory::Friend && owner->curAnim_ == kPartnerFidget);
}

void PlayerMorlevan::RefreshEquipAnimations() {
  CActor* owner = GetActor();
  if (owner->category_ == eActorCategory::Enemy) return;
  // Built once and shared by every owner. Its pointer to the table's attack set is sound because
  // that table is never destroyed while the game runs.
  static const CharacterStanceRows rows = [] {
    const MorlevanTables& t = MorlevanRowTables();
    CharacterStanceRows r = StanceRowsOf(t, t.base);
    r.armedAttack = &t.ownAttack;
    return r;
  }();
  ApplyCharacterStance(*owner, rows);
}

int PlayerMorlevan::MotionIndex(const CActor& owner, int k) {
  // `k` counts from 1, so 1 gives the first motion record and kMotionCount the last; 0 would fall
  // one before the block.
  return (owner.category_ == eActorCategory::Player ? kPlayerMotions : kPartnerMotions) + k - 1;
}

namespace morlevanline {

// Steps cell by cell until something stops the shot or the range runs out. A missing start cell or
// a range of zero returns the trace as it was created.
Trace TraceShot(const CDungeonMap& floor, const CActor& user, int direction, int range, bool wallsPass) {
  Trace out;
  CCell* at = floor.GetCellAt(user.GetPoints());
  for (int step = 0; at != nullptr && step < range; ++step) {
    CCell* next = at->GetNeighbour(direction & 7);
    if (next == nullptr) break;
    // Set before the wall test, so a blocked shot still tells which cell stopped it: with a wall
    // in front of the third cell, `examined` is the third and `reached` the second.
    out.examined = next;
    if (!wallsPass && !floor.CanReachNeighbour(at, next)) break;
    out.reached = next;
    at = next;
    // A living actor ends the shot on its own cell, and is looked for before the landform, so
    // someone standing on a blocking landform is still hit.
    if (CActor* actor = AsActor(next->GetObj(eGameObjType::Actor)); actor != nullptr && actor->IsAlive()) {
      out.target = actor;
      break;
    }
    const auto* landform = static_cast<const CLandform*>(next->GetObj(eGameObjType::Landform));
    // The landform is tested after the cell was entered, so `reached` is the landform's own cell.
    // Passing walls does not lift this stop.
    if (landform != nullptr && landform->GetImpl() != nullptr && !landform->GetImpl()->IsBarragePassable()) break;
  }
  return out;
}

HitFlashLook HitLook(eEffectType effect, float scale, FloatPoint offset, int blend) {
  HitFlashLook look;
  look.effectId = EffectTypeOf(effect);
  look.scale = scale;
  look.offset = offset;
  look.speed = 1.0f;
  look.blend = blend;
  return look;
}

}  // namespace morlevanline
