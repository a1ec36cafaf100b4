// The behaviour's base turn: which attack method on which target, queuing
// the attack, and the one cell move toward where the actor heads.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/action/cellmoveaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actortargeting.h"
#include "game/actor/attackmethod.h"
#include "game/dungeon/dungeonmap.h"

namespace {

using actortargeting::Chebyshev;
using actortargeting::kSightRange;
using actortargeting::Qualifies;

// One method's share of the weight total: [lower, upper).
struct ChoiceEntry {
  // Not owned: it points to an entry of methods_.
  CAttackMethod* method = nullptr;
  // Null for an untargeted method, else an entry of candidates_.
  const ActorTargetEntry* target = nullptr;
  // Shares follow one another without gaps: weights 30 and 20 give [0, 30) and [30, 50), so a roll
  // of 30 falls to the second method.
  int lower = 0;
  int upper = 0;
};

// The nearest qualifying entry of the list (the first on ties), or null.
const ActorTargetEntry* NearestQualifying(const std::vector<ActorTargetEntry>& list, const CAttackMethod& method,
                                          CActor* user, int& bestDistance) {
  const ActorTargetEntry* best = nullptr;
  for (const ActorTargetEntry& entry : list) {
    if (!Qualifies(method, user, entry)) continue;
    const int distance = Chebyshev(entry.target->GetPoints(), user->GetPoints());
    // bestDistance goes in as well as out. An entry must beat the distance the caller brings, so
    // calling this for list after list with the same variable yields the nearest of them all, and
    // null for a list that holds nothing nearer.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &entry;
    }
  }
  return best;
}

}  // namespace

// Leaves the turn's choice in chosenMethod_ and chosenTarget_ for PerformAttack; both stay null if
// nothing can be used. The basic attack is methods_[0] and has no weight here. The other methods
// share the roll by weight, and the basic attack takes what they leave of 100.
void IActorImpl::ChooseSkill(bool force) {
  chosenTarget_ = nullptr;
  chosenMethod_ = nullptr;
  candidates_.clear();
  CDungeonMap* map = Floor();
  if (methods_.empty() || !actor_ || !map) return;
  CollectTargets(targets_);

  // The first of buckets 0 and 1 with an entry in some kind of sight becomes the focus. Bucket 2
  // is the fallback and is taken without a sight test, even when empty.
  int focus = 2;
  for (int d = 0; d < 2; ++d) {
    const std::vector<ActorTargetEntry>& bucket = targets_[static_cast<size_t>(d)];
    if (std::any_of(bucket.begin(), bucket.end(),
                    [&](const ActorTargetEntry& entry) { return SightOf(*entry.target) != TargetSight::Unseen; })) {
      focus = d;
      break;
    }
  }
  // Copied whole, unseen entries too; reach and targeting are tested per method below.
  candidates_ = targets_[static_cast<size_t>(focus)];
  // Room for an out-of-focus target per method: no entry moves once pointed to.
  candidates_.reserve(candidates_.size() + methods_.size());

  const bool restricted = IsActionRestricted();
  const Orrin::Primitive::QzPoint position = actor_->GetPoints();
  std::optional<ChoiceEntry> basicEntry;
  CAttackMethod* basic = methods_[0];
  if (basic && basic->CanUse(actor_)) {
    int best = INT_MAX;
    const ActorTargetEntry* found = nullptr;
    for (const ActorTargetEntry& entry : candidates_) {
      if (!BasicAttackAccepts(*basic, entry, restricted)) continue;
      const int distance = Chebyshev(entry.target->GetPoints(), position);
      if (distance < best) {
        best = distance;
        found = &entry;
      }
    }
    // The empty range [0, 0) keeps the basic attack out of the roll's shares; it is chosen by name
    // instead.
    if (found) basicEntry = ChoiceEntry{basic, found, 0, 0};
  }
  const auto choose = [this](const ChoiceEntry& entry) {
    chosenMethod_ = entry.method;
    chosenTarget_ = entry.target;
  };
  // A restricted actor has the basic attack or nothing; no random number is drawn for it.
  if (restricted) {
    if (basicEntry) choose(*basicEntry);
    return;
  }

  std::vector<ChoiceEntry> entries;
  entries.reserve(methods_.size());
  int total = 0;
  for (size_t i = 1; i < methods_.size(); ++i) {
    CAttackMethod* method = methods_[i];
    const int weight = method->weight_;
    if (weight <= 0 || !method->CanUse(actor_)) continue;
    const ActorTargetEntry* target = nullptr;
    if (!method->IsUntargeted()) {
      int best = INT_MAX;
      target = NearestQualifying(candidates_, *method, actor_, best);
      if (!target && method->CanTargetOutOfFocus()) {
        // Only less urgent buckets are searched, so with focus 2 the loop does not run. Since best
        // carries over, a later bucket replaces the find only with a strictly nearer target.
        for (int d = focus + 1; d < 3; ++d) {
          if (const ActorTargetEntry* found = NearestQualifying(targets_[static_cast<size_t>(d)], *method, actor_, best)) {
            target = found;
          }
        }
        if (target) {
          // Kept with the candidates so the choice outlives the buckets.
          candidates_.push_back(*target);
          target = &candidates_.back();
        }
      }
      // A method that needs a target and has none adds no weight, which leaves its share to the
      // others.
      if (!target) continue;
    }
    entries.push_back({method, target, total, total + weight});
    total += weight;
  }
  if (total == 0) {
    if (basicEntry) choose(*basicEntry);
    return;
  }
  // Rolling over the total makes a skill certain; rolling over 100 leaves room for the basic
  // attack. With a basic target and a total of 40, rolls 0 to 39 pick a skill and 40 to 99 the
  // basic attack. The total is not zero here, so the modulus is valid.
  const bool overSkills = !basicEntry || total >= 100 || IsUnhinged() || force;
  const int roll = static_cast<int>(AiRandomNext() % static_cast<uint32_t>(overSkills ? total : 100));
  if (roll < total) {
    for (const ChoiceEntry& entry : entries) {
      if (entry.lower <= roll && roll < entry.upper) {
        choose(entry);
        return;
      }
    }
  }
  // Reached when a roll out of 100 lands at or above the total, which happens only with a basic
  // target at hand.
  if (basicEntry) choose(*basicEntry);
}

// Needs the choice ChooseSkill has just made: chosenTarget_ points into candidates_, which the
// next CollectTargets empties.
bool IActorImpl::PerformAttack() {
  if (!chosenMethod_) return false;
  IGameObj* target = nullptr;
  if (!chosenMethod_->IsUntargeted()) {
    if (!chosenTarget_) return false;
    target = chosenTarget_->target;
  }
  // A refusal (the target died since the choice) leaves the turn unused; the
  // action itself knows why.
  return CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(actor_, target, chosenMethod_)) !=
         ActionAdded::Refused;
}

bool IActorImpl::MoveStep() {
  if (destinationStepSearched_) return false;  // MoveTowardDestination found no step just now
  return QueueStep(StepToDestination());
}

// Not a plain query: GetMoveDestination may count a step, forget the remembered cell or pick a new
// cell to wander to.
CCell* IActorImpl::StepToDestination() { return moveAI_.StepToward(GetMoveDestination()); }

bool IActorImpl::QueueStep(const CCell* step) {
  if (!step || !actor_) return false;
  return CActionManager::GetInstance()->Add(std::make_unique<CCellMoveAction>(actor_, step->GetPoint())) !=
         ActionAdded::Refused;
}

bool IActorImpl::MoveTowardDestination() {
  if (const CCell* step = StepToDestination()) return QueueStep(step);
  // The flag tells MoveStep that the search has failed already. A second search would run
  // GetMoveDestination's side effects twice in one move. It is cleared afterwards so that a
  // MoveStep called on its own searches again.
  destinationStepSearched_ = true;
  const bool moved = MoveStep();
  destinationStepSearched_ = false;
  return moved;
}

// Tries the remembered cell first, then the chosen target, then the cell it wanders to, and last a
// new one.
std::optional<Orrin::Primitive::QzPoint> IActorImpl::GetMoveDestination() {
  CDungeonMap* map = Floor();
  if (!actor_ || !map) return std::nullopt;
  const Orrin::Primitive::QzPoint position = actor_->GetPoints();
  if (rememberedCell_) {
    const Orrin::Primitive::QzPoint remembered = rememberedCell_->GetPoint();
    // The memory holds until the actor stands on the cell, the cell is out of sight range or it
    // cannot be entered.
    if (remembered != position && map->IsInRange(remembered, position, kSightRange) &&
        map->CanEnter(rememberedCell_, actor_, false)) {
      // For the first kSureSteps steps the actor does not waver and draws no random number; after
      // that each call gives up with a chance of 1 in 8.
      const bool givesUp = steps_ >= kSureSteps && (AiRandomNext() & 7u) == 0;
      if (!givesUp) {
        // Stops at 255: wrapping to 0 would make the actor sure of its memory again.
        if (steps_ < UINT8_MAX) ++steps_;
        return remembered;
      }
    }
    rememberedCell_ = nullptr;
    rememberedTarget_ = -1;
  }
  if (chosenTarget_) return chosenTarget_->target->GetPoints();
  if (wanderCell_) {
    if (wanderCell_->GetPoint() == position) {
      // On arrival there is no destination for this call; the next one may pick a new cell.
      wanderCell_ = nullptr;
      return std::nullopt;
    }
    return wanderCell_->GetPoint();
  }
  if (CCell* cell = ChooseWanderTarget()) return cell->GetPoint();
  return std::nullopt;
}

// Stored as well as returned, so later calls keep heading there until it is reached. Null if no
// exit was found.
CCell* IActorImpl::ChooseWanderTarget() {
  wanderCell_ = moveAI_.RandomRoomExit();
  return wanderCell_;
}
