// The strike's preparation, target walk and resolution of every blow.
#include "game/attack/strikeattack.h"

#include <algorithm>

#include "game/action/damagesequences.h"
#include "game/actor/actor.h"
#include "game/attack/strikeorbs.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/landform.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"

namespace {

// Resolves a strike into plain records without showing any of it. Prepare resets the values of the
// last use and reads the weapon and orbs into them, so it has to run before CanExecute, which
// relies on map_, flags_, hitsPerSwing_ and hitEffects_. CanExecute then has SelectTargets fill
// targets_, makes one record per target in the same order, and rolls every blow into those records
// with its time in seconds. The order of targets_ therefore also fixes the order of the random
// draws.
bool IsLiveActor(const IGameObj* obj) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr && actor->IsAlive();
}

}  // namespace

CStrikeAttack::CStrikeAttack() = default;

CStrikeAttack::~CStrikeAttack() = default;

void CStrikeAttack::Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) {
  CAttackMethod::Prepare(user, target, sequence);
  criticalRate_ = 0;
  attackAnim_ = kAttackAnim;
  swingSe_ = kSwingSe;
  noRush_ = false;
  hitEffects_[0] = kNormalHit;
  hitEffects_[1] = kCriticalHit;
  targetCount_ = 0;
  strikeTotalDamage_ = 0;
  CActor* actor = AsActor(user);
  if (actor == nullptr) return;
  // Filled in only while still null; without a map SelectTargets finds nothing.
  if (map_ == nullptr) map_ = actor->floorMap_;
  // The weapon's rank records its hit and swing; the critical hit is the same for all.
  if (const auto* weapon = dynamic_cast<const CEquipImpl*>(actor->GetEquipment(eEquipSlot::Weapon))) {
    // Effect and sound are tested apart, so a weapon may replace just one; a negative number keeps
    // the default set above, while 0 is a valid number.
    if (const EquipEffectDesc* hit = weapon->GetHitEffectRankDesc()) {
      if (hit->effect >= 0) {
        hitEffects_[0].look.effectId = hit->effect;
        hitEffects_[0].look.colour = HitColourOf(*hit);
      }
      if (hit->se >= 0) hitEffects_[0].seId = hit->se;
    }
    if (const EquipRankDesc* rank = weapon->GetRankDesc(); rank != nullptr && rank->swing.se >= 0) {
      swingSe_ = rank->swing.se;
    }
  }
  const uint32_t multiple = GetEquippedOrbValue(OrbType(eOrbType::MultipleAttack), actor);
  // No orb value means one blow. The cap of 65535 keeps the doubling below far inside int32_t.
  hitsPerSwing_ = multiple == 0 ? 1 : static_cast<int32_t>(std::min<uint32_t>(multiple, 0xFFFF));
  const IItemImpl* second = actor->GetEquipment(eEquipSlot::Shield);
  // A second weapon in the shield slot doubles the passes: a value of 3 gives 6. The count was
  // assigned afresh just above, so repeated calls do not keep doubling it.
  if (second != nullptr && second->IsCategory(eItemCategory::Weapon)) hitsPerSwing_ *= 2;
  if (actor->FindEquipOrb(OrbType(eOrbType::Liberation))) {
    flags_ |= MethodFlags::IgnoreWalls;
  } else {
    flags_ &= static_cast<uint8_t>(~MethodFlags::IgnoreWalls);
  }
  // The charge is still held when SelectTargets tests it again; ApplyFrontCellEffects removes it
  // later.
  if (IsThreeStepCharged(*actor)) criticalRate_ = 100;
}

// Keeps targets_ free of duplicates in first-found order, so an object found twice still gets one
// record and one set of blows.
void CStrikeAttack::AddTarget(IGameObj* obj) {
  if (std::find(targets_.begin(), targets_.end(), obj) == targets_.end()) targets_.push_back(obj);
}

// Takes opponents only, unless one of the three conditions makes the user strike anybody. A user
// on neither side passes both tests, so it strikes everyone around too.
void CStrikeAttack::CollectChargedTargets(CActor& user) {
  const bool anyone = user.HasCondition(eConditionType::Confusion) || user.HasCondition(eConditionType::Scapegoat) ||
                      user.HasCondition(eConditionType::Berserk);
  ForEachActorAround(*map_, user, [&](CActor& other) {
    if (!anyone) {
      if (user.IsPlayerSide() && !other.IsHostileSide()) return;
      if (user.IsHostileSide() && !other.IsPlayerSide()) return;
    }
    AddTarget(&other);
  });
}

// Goes outward cell by cell. Walls and blocked steps are tested before the next cell is searched,
// but an impassable landform stops the walk only afterwards, so that the landform itself and an
// actor standing on it can still be struck.
void CStrikeAttack::WalkDirection(CActor& user, int direction, int reach, eReachShape shape, uint8_t walkFlags,
                                  int widen) {
  const bool ignoreWalls = (walkFlags & MethodFlags::IgnoreWalls) != 0;
  const bool isPlayer = user.category_ == eActorCategory::Player;
  CCell* cell = map_->GetCellAt(user.GetPoints());
  for (int k = 0; k < reach && cell != nullptr; ++k) {
    CCell* next = cell->GetNeighbour(direction);
    if (next == nullptr) break;
    if (!ignoreWalls) {
      if (next->IsWall()) break;
      // A widened strike skips the step tests within its own range and applies them only to cells
      // added beyond it. With range_ 1, reach 2 and widen 1, the first cell (k = 0) is taken
      // untested and the second (k = 1) is tested.
      if (widen == 0 || k >= range_) {
        if (shape == eReachShape::Adjacent && !map_->CanStepTo(cell, next)) break;
        if (shape == eReachShape::Line && !map_->CanReachNeighbour(cell, next)) break;
      }
    }
    IGameObj* standing = next->GetObj(eGameObjType::Actor);
    if (standing != &user && IsLiveActor(standing)) AddTarget(standing);
    auto* landform = static_cast<CLandform*>(next->GetObj(eGameObjType::Landform));
    const ILandformImpl* kind = landform != nullptr ? landform->GetImpl() : nullptr;
    if (isPlayer && kind != nullptr && (kind->IsBreakable() || kind->CanBeAttacked(&user))) AddTarget(landform);
    // Tests the occupant and not whether it was added, so a dead actor in the cell ends the walk
    // as well.
    if (standing != nullptr && standing != &user && (walkFlags & MethodFlags::PierceActors) == 0) break;
    if (!ignoreWalls && kind != nullptr) {
      if (shape == eReachShape::Adjacent && !kind->IsPassable()) break;
      if (shape == eReachShape::Line && !kind->IsPassable() && !kind->IsShotPassable()) break;
    }
    cell = next;
  }
}

int CStrikeAttack::SelectTargets(IGameObj* user, IGameObj* target) {
  targets_.clear();
  CActor* actor = AsActor(user);
  if (actor == nullptr || map_ == nullptr) return 0;
  if (IsThreeStepCharged(*actor)) {
    CollectChargedTargets(*actor);
    return static_cast<int>(targets_.size());
  }
  // Worked on as copies: changing the fields here would lengthen the reach again at each call.
  eReachShape shape = reachShape_;
  int reach = range_;
  uint8_t walkFlags = flags_;
  if (shape == eReachShape::Adjacent && actor->FindEquipOrb(OrbType(eOrbType::Lengthen))) {
    reach += 1;
    walkFlags |= MethodFlags::PierceActors;
    shape = eReachShape::Line;
  }
  const int widen = actor->FindEquipOrb(OrbType(eOrbType::BroadRange)) ? 1 : 0;
  // Without a target, or with one on the user's own cell, there is no direction to take, so the
  // facing decides.
  const int centre = target != nullptr && !(target->GetPoints() == actor->GetPoints())
                         ? CDungeonMap::GetDirection(actor->GetPoints(), target->GetPoints())
                         : actor->facing_ & 7;
  // The + 8 keeps the value from going negative before the mask wraps it: centre 0 gives -1, 0, 1,
  // which become 7, 0, 1.
  for (int d = centre - widen; d <= centre + widen; ++d) WalkDirection(*actor, (d + 8) & 7, reach, shape, walkFlags, widen);
  return static_cast<int>(targets_.size());
}

// A negative count leaves no records. Visibility is read once here, so later movement does not
// change what is shown.
void CStrikeAttack::InitTargetRecords(int count) {
  targetRecords_.assign(static_cast<size_t>(std::max(count, 0)), StrikeTargetRecord{});
  for (int i = 0; i < count && i < static_cast<int>(targets_.size()); ++i) {
    StrikeTargetRecord& record = targetRecords_[static_cast<size_t>(i)];
    record.target = targets_[static_cast<size_t>(i)];
    record.visible = map_ != nullptr && map_->IsVisible(record.target->GetPoints(), record.target);
  }
}

int CStrikeAttack::GetTotalHitCount() const {
  int total = 0;
  for (int i = 0; i < targetCount_ && i < static_cast<int>(targetRecords_.size()); ++i) {
    total += targetRecords_[static_cast<size_t>(i)].hitCount;
  }
  return total;
}

// Acts on the landform at once, while the strike is being resolved; no deferred call follows for
// it. A strike that TakePlayerStrike answers with true does not count as a hit.
bool CStrikeAttack::StrikeLandform(IGameObj* obj) {
  auto* landform = static_cast<CLandform*>(obj);
  if (landform->TakePlayerStrike(user_)) return false;
  if (landform->GetImpl() != nullptr && landform->GetImpl()->IsBreakable()) landform->TakeHit(user_);
  return true;
}

bool CStrikeAttack::CanExecute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  // Only a dead actor as target refuses the strike; no target, or a landform, is accepted.
  if (target_ != nullptr && target_->GetGameObjType() == eGameObjType::Actor && !IsLiveActor(target_)) return false;
  targetCount_ = SelectTargets(user_, target_);
  InitTargetRecords(targetCount_);
  strikeTotalDamage_ = 0;

  const float normalDuration = CEffect::GetDuration(hitEffects_[0].look.effectId);
  const float criticalDuration = CEffect::GetDuration(hitEffects_[1].look.effectId);
  swings_.assign(static_cast<size_t>(std::max(swingCount_, 0)), SwingRecord{});
  const int blows = !user->IsPlayerSide() && user->HasCondition(eConditionType::Sealed) ? 1 : hitsPerSwing_;
  const bool destruction = user->FindEquipOrb(OrbType(eOrbType::Destruction));

  float clock = 0.0f;
  for (SwingRecord& swing : swings_) {
    swing.startTime = clock;
    const float t = clock + kFirstBlow;
    float offset = 0.0f;
    float longest = 0.0f;
    for (int pass = 0; pass < blows; ++pass) {
      bool passHit = false;
      for (StrikeTargetRecord& record : targetRecords_) {
        const float blowTime = t + offset;
        DamageResult result = DamageResult::Initial(false, false, GetSkillId(), blowTime);
        bool critical = false;
        bool hit = false;
        if (record.target->GetGameObjType() == eGameObjType::Actor) {
          result = ComputeMethodHit(user, record.target, *this, pass == 0, kNoSwingSlot, false, blowTime, &critical);
          hit = result.hit != 0;
          if (hit) {
            ++record.hitCount;
            record.totalDamage += result.damage;
            strikeTotalDamage_ += result.damage;
            swing.anyHit = true;
          }
        } else if (record.target->GetGameObjType() == eGameObjType::Landform && !destruction) {
          // With the Destruction orb landforms are not struck here; the initial result is still
          // recorded, so every target has one entry per blow.
          hit = StrikeLandform(record.target);
          result.hit = hit ? 1 : 0;
          result.target = record.target;
        }
        if (hit) {
          passHit = true;
          if (record.firstHitTime < 0.0f) record.firstHitTime = blowTime;
        }
        const bool shownCritical = hit && critical;
        longest = std::max(longest, shownCritical ? criticalDuration : normalDuration);
        record.results.push_back(result);
        // Pushed together with the result, since ExecuteAnimated reads both lists by the same
        // index. The shake count is drawn only for a critical hit.
        record.criticalShakes.push_back(shownCritical ? static_cast<uint8_t>(DrawShakeCount()) : 0);
      }
      // A pass that misses everyone takes no time, so the next one lands at the same moment.
      if (passHit) offset += kBlowGap;
    }
    swing.endTime = t + offset;
    // The last gap is taken off again. Two hitting passes land at 0.16 and 0.21 and leave offset
    // 0.10; with a longest effect of 0.5 the next swing starts at 0.16 + 0.05 + 0.5 - 0.1 = 0.61.
    clock = t + (offset - kBlowGap) + longest - kSwingOverlap;
  }
  // A strike that finds nothing still swings at the air.
  return true;
}
