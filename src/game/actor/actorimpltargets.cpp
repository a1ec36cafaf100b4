// The behaviour's view of the other actors: which are targets and how
// urgent, and the common decision whether to attack this turn.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actortargeting.h"
#include "game/actor/actorservices.h"
#include "game/actor/attackmethod.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"

namespace {

// Actor types the classification names (values of eActorType).
constexpr int kTypeBramolt = 79;
constexpr int kTypeDravosk = 131;
constexpr int kTypeBossDravosk = 146;
constexpr int kTypeSandbag = 158;

using actortargeting::Chebyshev;
using actortargeting::kScapegoatRange;
using actortargeting::kSightRange;
using actortargeting::Qualifies;

bool IsPlayerSideCategory(eActorCategory c) { return c == eActorCategory::Player || c == eActorCategory::Friend; }
bool IsHostileCategory(eActorCategory c) { return c == eActorCategory::Enemy || c == eActorCategory::Boss; }

// Decides which pool FindTargetAndDecide tests: a wide method gets the whole focus bucket, unseen
// entries included, a short one only candidates_, the entries found in sight.
bool LooksWide(const CAttackMethod& method) {
  return method.sightRange_ > 1 || method.reachShape_ == eReachShape::Anywhere;
}

}  // namespace

uint32_t AiRandomNext() { return GameBattleRandom().Raw(); }

// The actor's own floor comes first; map_ serves while it has none. May be null.
CDungeonMap* IActorImpl::Floor() const { return actor_ && actor_->floorMap_ ? actor_->floorMap_ : map_; }

// False means the target is left out altogether, and relation and bucket are then not set. A lower
// bucket is more urgent. The tests run from what hides a target from anyone to what depends on the
// sides, so their order matters.
bool IActorImpl::ClassifyTarget(uint8_t& relation, int& bucket, CActor* target) {
  CActor* viewer = actor_;
  const CDungeonMap* map = Floor();
  if (!viewer || !target || !map) return false;
  if (target->HasCondition(eConditionType::Sheltered)) return false;
  if (!viewer->HasStable(static_cast<int>(eStableState::InvalidTargetlost)) &&
      target->HasCondition(eConditionType::Stealth)) {
    // Stealth is seen through only by the player's side, and only while the service says so. A
    // missing service counts as not revealed.
    const auto& revealed = ActorServices::getInstance().stealthRevealed;
    const bool seen = IsPlayerSideCategory(viewer->category_) && revealed && revealed();
    if (!seen) return false;
  }
  // Stands outside the test above, so InvalidTargetlost does not help against StealthEx.
  if (target->HasCondition(eConditionType::StealthEx)) return false;
  if (viewer->HasCondition(eConditionType::Blind) || viewer->HasState(ActorState::Darkened)) {
    // A viewer that cannot see still notices its neighbours.
    if (!CDungeonMap::IsAdjacent(viewer->GetPoints(), target->GetPoints())) return false;
  }
  const CCell* cell = map->GetCellAt(target->GetPoints());
  if (!cell) return false;
  // A target inside a wall counts only for a viewer whose own terrain value for walls is above 0.
  if (cell->IsWall() && viewer->GetTerrainValue(kWallTerrainClass) <= 0) return false;
  const bool berserk = viewer->HasCondition(eConditionType::Berserk);
  if (berserk && (target->actorType_ == kTypeDravosk || target->actorType_ == kTypeBossDravosk)) return false;
  // These viewers take friend and foe alike, so the side tests and IsExcludedAsTarget below are
  // skipped; the hiding tests above still hold.
  if (berserk || viewer->HasCondition(eConditionType::Confusion) || viewer->HasCondition(eConditionType::Scapegoat)) {
    relation = 0;
    bucket = 1;
    return true;
  }
  if (target->IsExcludedAsTarget()) return false;
  if (IsPlayerSideCategory(viewer->category_)) return ClassifyTargetAsPlayerSide(relation, bucket, target);
  if (IsHostileCategory(viewer->category_)) return ClassifyTargetAsHostileSide(relation, bucket, target);
  // A viewer of neither side has no targets unless one of the conditions above applies.
  return false;
}

bool IActorImpl::ClassifyTargetAsPlayerSide(uint8_t& relation, int& bucket, CActor* target) {
  if (!IsHostileCategory(target->category_)) return false;
  if (target->actorType_ == kTypeSandbag) return false;
  if (target->actorType_ == kTypeBramolt) {
    const IActorImpl* behaviour = target->GetBehaviour();
    // This type is left alone until its behaviour says it was provoked; without a behaviour it is
    // no target.
    if (!behaviour || !behaviour->IsProvoked()) return false;
  }
  relation = 0;
  bucket = 2;
  return true;
}

bool IActorImpl::ClassifyTargetAsHostileSide(uint8_t& relation, int& bucket, CActor* target) {
  // Comes before the side test, so a scapegoat draws hostile actors even if it is one of their
  // own. Bucket 1 puts it ahead of the ordinary targets in bucket 2.
  if (target->HasCondition(eConditionType::Scapegoat) ||
      target->HasStable(static_cast<int>(eStableState::Scapegoat))) {
    relation = 0;
    bucket = 1;
    return true;
  }
  if (!IsPlayerSideCategory(target->category_)) return false;
  relation = 0;
  bucket = 2;
  return true;
}

// Sorts the living actors into the three buckets. The old choice is dropped first because
// chosenTarget_ points into candidates_, which is emptied here.
void IActorImpl::CollectTargets(TargetBuckets& buckets) {
  chosenTarget_ = nullptr;
  chosenMethod_ = nullptr;
  candidates_.clear();
  const ObjectList& actors = CGameObjManager::GetInstance()->GetList(eGameObjType::Actor);
  // Reserved up front: entries never move while this turn's pointers are held.
  const size_t count = static_cast<size_t>(std::max(actors.count, 0));
  candidates_.reserve(count);
  for (std::vector<ActorTargetEntry>& bucket : buckets) {
    bucket.clear();
    bucket.reserve(count);
  }
  for (IGameObj* obj : actors) {
    auto* other = static_cast<CActor*>(obj);
    if (other == actor_ || !other->IsAlive() || other->IsReleased()) continue;
    uint8_t relation = 0;
    int bucket = 2;
    if (!ClassifyTarget(relation, bucket, other)) continue;
    // The bucket is clamped because it is used as an index.
    buckets[static_cast<size_t>(std::clamp(bucket, 0, 2))].push_back({other, relation, 0});
  }
}

// The order sets which answer wins: a scapegoat within sight range is InView, not Drawn. Needs
// actor_ and a floor, which the callers check.
IActorImpl::TargetSight IActorImpl::SightOf(const CActor& target) const {
  const CDungeonMap* map = Floor();
  const Orrin::Primitive::QzPoint position = actor_->GetPoints();
  const Orrin::Primitive::QzPoint at = target.GetPoints();
  if (actor_->HasStable(static_cast<int>(eStableState::FloorView)) || map->IsInRange(at, position, kSightRange)) {
    return TargetSight::InView;
  }
  const Orrin::Primitive::QzPoint previous = target.GetPrevPoints();
  // Catches a target that has just stepped out of range. The adjacency test leaves out one that
  // got further away at once, as its previous cell gives no trail to follow.
  if (CDungeonMap::IsAdjacent(previous, at) && map->IsInRange(previous, position, kSightRange)) {
    return TargetSight::Leaving;
  }
  if (target.HasCondition(eConditionType::Scapegoat) && map->IsInRange(at, position, kScapegoatRange)) {
    return TargetSight::Drawn;
  }
  return TargetSight::Unseen;
}

bool IActorImpl::BasicAttackAccepts(CAttackMethod& basic, const ActorTargetEntry& entry, bool restricted) const {
  if (entry.relation != 0 || !basic.IsInReach(actor_, entry.target) || !basic.CanTarget(actor_, entry.target)) {
    return false;
  }
  if (!restricted) return true;
  const CDungeonMap* map = Floor();
  // A restricted actor must also be able to step from its own cell to the target's, so being in
  // reach is not enough.
  return map->CanStepTo(map->GetCellAt(actor_->GetPoints()), map->GetCellAt(entry.target->GetPoints()));
}

// Returns whether to attack this turn; the method itself is picked by ChooseSkill. chosenTarget_
// stays set even on false, so GetMoveDestination can head for it.
bool IActorImpl::FindTargetAndDecide() {
  CollectTargets(targets_);
  CDungeonMap* map = Floor();
  if (!map || !actor_) return false;
  const Orrin::Primitive::QzPoint position = actor_->GetPoints();
  const CCell* own = map->GetCellAt(position);
  // A position without a cell is treated like a corridor.
  const bool inCorridor = !own || own->GetRoomIndex() < 0;

  int decision = 2;
  for (int d = 0; d < 3; ++d) {
    int best = INT_MAX;
    for (const ActorTargetEntry& entry : targets_[static_cast<size_t>(d)]) {
      CActor* target = entry.target;
      const TargetSight sight = SightOf(*target);
      if (sight == TargetSight::Unseen) continue;
      // The pointer taken below stays valid because CollectTargets reserved room for every actor
      // and each is in one bucket at most.
      candidates_.push_back({target, entry.relation, static_cast<uint8_t>(sight == TargetSight::Drawn ? 1 : 0)});
      // Still a candidate, but in a corridor it is neither chosen nor remembered.
      if (entry.relation == 1 && inCorridor) continue;
      const int distance = Chebyshev(target->GetPoints(), position);
      if (distance >= best) continue;
      best = distance;
      chosenTarget_ = &candidates_.back();
      if (sight == TargetSight::InView) {
        RememberTarget(target->GetPoints(), target);
      } else if (sight == TargetSight::Leaving) {
        // The cell it left is the last one within sight range, so the actor walks there. A Drawn
        // target is not remembered.
        RememberTarget(target->GetPrevPoints(), target);
      }
    }
    if (chosenTarget_) {
      decision = d;
      // Less urgent buckets are not looked at once one has given a target, so candidates_ ends
      // with this bucket.
      break;
    }
  }

  if (methods_.empty()) return false;
  const bool restricted = IsActionRestricted();
  const std::vector<ActorTargetEntry>& focus = targets_[static_cast<size_t>(decision)];
  CAttackMethod* basic = methods_[0];
  if (basic && basic->CanUse(actor_)) {
    const std::vector<ActorTargetEntry>& pool = LooksWide(*basic) ? focus : candidates_;
    if (std::any_of(pool.begin(), pool.end(),
                    [&](const ActorTargetEntry& entry) { return BasicAttackAccepts(*basic, entry, restricted); })) {
      // A basic attack that can land settles it without a roll.
      return true;
    }
  }
  if (restricted) return false;

  int sum = 0;
  for (size_t i = 1; i < methods_.size(); ++i) {
    CAttackMethod* method = methods_[i];
    const int weight = method->weight_;
    if (weight <= 0 || !method->CanUse(actor_)) continue;
    bool counts = method->IsUntargeted();
    if (!counts && method->CanTargetOutOfFocus()) {
      // Starts at the focus bucket and goes on to the less urgent ones; one qualifying entry is
      // enough.
      for (int d = decision; d < 3 && !counts; ++d) {
        for (const ActorTargetEntry& entry : targets_[static_cast<size_t>(d)]) {
          if (Qualifies(*method, actor_, entry)) {
            counts = true;
            break;
          }
        }
      }
    } else if (!counts) {
      const std::vector<ActorTargetEntry>& pool = LooksWide(*method) ? focus : candidates_;
      counts = std::any_of(pool.begin(), pool.end(),
                           [&](const ActorTargetEntry& entry) { return Qualifies(*method, actor_, entry); });
    }
    if (counts) sum += weight;
  }
  // No usable skill and no basic attack: the turn is free for moving.
  if (sum <= 0) return false;
  // The sum is a chance out of 100: weights 30 and 20 attack on rolls 0 to 49, and a sum of 100 or
  // more on every roll. An unhinged actor attacks without a draw.
  return IsUnhinged() || static_cast<int>(AiRandomNext() % 100u) < sum;
}
