// The partner's controller: the enemy's decision bent to keep the partner
// beside the player, its steps by tactics, its regeneration, its level with
// the growth of its status record, and its monster-house entry.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorstatus.h"
#include "game/actor/actorturnservices.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/controllersteps.h"
#include "game/actor/experience.h"
#include "game/dungeon/dungeonmap.h"

namespace {

using Orrin::Primitive::QzPoint;
using controllersteps::CannotSee;
using controllersteps::ConfusedRandomTurn;
using controllersteps::Roll;

// Actor types of the form change on a new floor.
constexpr int kTypeZevudere = ActorTypeOf(eActorType::Zevudere);
constexpr int kTypeSarveth = ActorTypeOf(eActorType::Sarveth);

// Lies below the int32_t maximum of 2,147,483,647, so ApplyLevel can narrow the clamped sum
// without loss.
constexpr int64_t kMaxPartnerBaseHp = 999999999;

// Wider than the enemies' test: a tripped partner also moves and attacks by the confusion rolls.
bool IsPartnerMindBent(const CActor& actor) {
  return actor.HasCondition(eConditionType::Confusion) || actor.HasCondition(eConditionType::Trip) ||
         actor.HasCondition(eConditionType::Scapegoat);
}

bool BlocksRegeneration(const CActor& actor) {
  return actor.HasCondition(eConditionType::Debility) || actor.HasCondition(eConditionType::BloodFeeding) ||
         actor.HasCondition(eConditionType::Poisoning);
}

ePartnerTactics TacticsOf(const CActor& actor) { return static_cast<ePartnerTactics>(actor.partnerTactics_); }

// The player the partner keeps to, on the partner's floor.
const CActor* PlayerOf(const CActor& partner) {
  // Gives null when the partner is on no floor, so callers that test the player have tested the
  // map as well.
  return partner.floorMap_ ? partner.floorMap_->GetViewer() : nullptr;
}

// A growth curve's power as a status value: 1..kMaxActorPower.
int64_t PowerValue(uint32_t value) { return std::clamp<uint32_t>(value, 1, kMaxActorPower); }

}  // namespace

// Tells whether a partner standing on q would count as beside the player; q may be a cell it only
// considers stepping to. Inside one room adjacency is enough. Elsewhere a step from q to the
// player's cell must also be possible, so two adjacent cells with a blocked way between them do
// not count. The partner must be on a floor.
bool CFriendController::IsNextToPlayer(const CActor& player, const QzPoint& q) const {
  const CDungeonMap* map = actor_->floorMap_;
  const QzPoint& at = player.GetPoints();
  if (!CDungeonMap::IsAdjacent(q, at)) return false;
  const int room = map->GetRoomIndex(q.x, q.y);
  if (room >= 0 && room == map->GetRoomIndex(at.x, at.y)) return true;
  const CCell* from = map->GetCellAt(q);
  return from && map->CanMoveStep(map->GetCellAt(at), from, actor_, true);
}

// True when the player is about to get away and the partner can still close up this turn: near the
// player's present or previous cell, not beside the player, and with an open cell roughly in that
// direction. DecideAttack then gives up an attack for the step.
bool CFriendController::ShouldCatchUp() const {
  const CActor* player = PlayerOf(*actor_);
  const CDungeonMap* map = actor_->floorMap_;
  if (!player) return false;
  // The previous cell matters when the player has just moved: with the partner at (5, 5) and the
  // player gone from (6, 5) to (7, 5), the old cell is still near although the new one is not.
  if (!map->IsObjInRange(player->GetPoints(), actor_, 1) && !map->IsObjInRange(player->GetPrevPoints(), actor_, 1)) {
    return false;
  }
  const QzPoint& own = actor_->GetPoints();
  if (IsNextToPlayer(*player, own)) return false;
  const CCell* origin = map->GetCellAt(own);
  if (!origin) return false;
  const QzPoint& at = player->GetPoints();
  const int toward = CDungeonMap::DirectionFromDelta({at.x - own.x, at.y - own.y});
  for (int turn : {-1, 0, 1}) {
    // Tries the direction toward the player and its two neighbours. The mask wraps around the
    // eight directions: 0 - 1 becomes 7 and 7 + 1 becomes 0.
    const CCell* step = origin->GetNeighbour((toward + turn) & 7);
    if (map->CanMoveStep(step, origin, actor_, false)) return true;
  }
  return false;
}

// Returns the step that keeps the partner with the player, or null to stay where it is. Away from
// the player it closes up; already beside the player it moves only to get at a chosen target.
CCell* CFriendController::FollowStep(IActorImpl& behaviour) const {
  const CActor* player = PlayerOf(*actor_);
  if (!player) return nullptr;
  const CDungeonMap* map = actor_->floorMap_;
  MoveAI& ai = behaviour.GetMoveAI();
  const QzPoint& at = player->GetPoints();
  if (!map->IsObjInRange(at, actor_, 1) || !IsNextToPlayer(*player, actor_->GetPoints())) return ai.StepToward(at);
  const ActorTargetEntry* chosen = behaviour.GetChosenTarget();
  if (!chosen || !chosen->target) return nullptr;
  const QzPoint& foe = chosen->target->GetPoints();
  // Only a target that touches the player and is still out of the partner's own reach is worth
  // leaving the cell for.
  if (!CDungeonMap::IsAdjacent(foe, at) || CDungeonMap::IsAdjacent(foe, actor_->GetPoints())) return nullptr;
  CCell* step = ai.StepToward(foe);
  // The step toward the target is dropped if it would take the partner away from the player's
  // side.
  return step && IsNextToPlayer(*player, step->GetPoint()) ? step : nullptr;
}

int CFriendController::DecideAttack(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return 0;
  const bool decided = behaviour->FindTargetAndDecide();
  if (IsPartnerMindBent(*actor_)) return decided && Roll() >= CEnemyController::kConfusedAttackRoll ? 1 : 0;
  if (actor_->HasCondition(eConditionType::Berserk) || actor_->HasCondition(eConditionType::Sealed)) {
    return decided ? 1 : 0;
  }
  const int own = behaviour->DecideAttack();
  // Catching up overrules even a definite attack answer, but comes after the conditions above, so
  // a confused, berserk or sealed partner ignores it.
  if (TacticsOf(*actor_) == ePartnerTactics::Follow && actor_->floorMap_ && ShouldCatchUp()) return 0;
  if (own >= 0) return own != 0 ? 1 : 0;
  return decided ? 1 : 0;
}

// Picks a step by condition first and by tactics second. Blindness is looked at only in the free
// and idle branch, so a blinded partner that follows within range still follows.
bool CFriendController::Move(IActorImpl* behaviour) {
  if (!behaviour || !actor_ || !actor_->floorMap_) return false;
  CCell* step = nullptr;
  if (IsPartnerMindBent(*actor_)) {
    step = ConfusedRandomTurn() ? behaviour->GetMoveAI().RandomNeighbourCell() : behaviour->StepToDestination();
  } else if (actor_->HasCondition(eConditionType::Berserk)) {
    step = behaviour->StepToDestination();
  } else {
    ePartnerTactics tactics = TacticsOf(*actor_);
    if (tactics == ePartnerTactics::Follow) {
      const CActor* player = PlayerOf(*actor_);
      if (player && actor_->floorMap_->IsObjInRange(player->GetPoints(), actor_, kFollowRange)) {
        step = FollowStep(*behaviour);
      } else {
        // Too far from the player, the partner acts as Free for this turn; only the local copy
        // changes, so following resumes once it is back in range. The test below must stay a
        // separate if, since this value has to reach it.
        tactics = ePartnerTactics::Free;
      }
    }
    if (tactics == ePartnerTactics::FollowWhenIdle || tactics == ePartnerTactics::Free) {
      if (CannotSee(*actor_)) {
        step = behaviour->GetMoveAI().RandomNeighbourCell();
      } else if (tactics == ePartnerTactics::FollowWhenIdle && behaviour->GetCandidates().empty()) {
        step = FollowStep(*behaviour);
      } else {
        return behaviour->MoveStep();
      }
    }
  }
  return behaviour->QueueStep(step);  // no step: false
}

bool CFriendController::Attack(IActorImpl* behaviour) {
  if (!behaviour || !actor_) return false;
  // Stealth ends before the attack is tried, and so ends even if PerformAttack then returns false.
  actor_->conditions_.Remove(static_cast<int>(eConditionType::Stealth));
  behaviour->ChooseSkill(false);
  return behaviour->PerformAttack();
}

void CFriendController::OnEnterRoom(IActorImpl* behaviour, int room) {
  if (behaviour) behaviour->ChooseWanderTarget();
  const auto& playEvent = ActorTurnServices::getInstance().playMonsterHouseEvent;
  if (playEvent) playEvent(room);
}

void CFriendController::OnLeaveRoom(IActorImpl* behaviour, int) {
  if (behaviour) behaviour->SetWanderCell(nullptr);
}

void CFriendController::OnFloorChange() {
  // The type is replaced before ApplyLevel, which therefore reads its starting curves from the new
  // type. The forced call runs SetActorType even when the rank stays the same.
  if (!actor_ || actor_->actorType_ != kTypeZevudere) return;
  actor_->actorType_ = kTypeSarveth;
  ApplyLevel(actor_->level_, true);
}

// Collects regeneration in hundredths of a hit point, at a rate equal to the capped maximum. With
// a maximum of 45 under the cap, the stock goes 45, 90, 135; the third phase heals 1 and keeps 35.
// A blocked phase neither adds to the stock nor clears it.
void CFriendController::OnPhaseEndNotify() {
  if (!actor_) return;
  const CDungeonMap* map = actor_->floorMap_;
  if ((map && map->floorType_ == eFloorType::Stronghold) || BlocksRegeneration(*actor_)) return;
  regeneration_ += std::clamp(actor_->maxHp_, 0, kRegenerationCapHundredths);
  const int32_t whole = regeneration_ / 100;
  if (whole <= 0) return;
  // Added in 64 bits so that hp_ near the int32_t limit cannot overflow before it is capped.
  const int64_t hp = std::min<int64_t>(int64_t{actor_->hp_} + whole, actor_->maxHp_);
  actor_->hp_ = static_cast<int32_t>(std::max<int64_t>(hp, 0));
  // The whole points are spent even if the partner was at full health, so no healing is saved up
  // for later.
  regeneration_ -= whole * 100;
}

// Changes the level while keeping what the partner gained beyond its growth curve: the new value
// is the old one plus the difference between the curves. With a base of 60 where the old curve
// gave 50 and the new one gives 58, the result is 68.
void CFriendController::ApplyLevel(int level, bool force) {
  CActor& partner = *actor_;
  // The old curves and values have to be read before the level, rank and type change below, since
  // the status record is looked up by type, category and rank.
  const ActorStatusData& before = ActorStatusTable::Instance().GetStatus(partner.actorType_, partner.category_, partner.rank_);
  const int64_t curveHp = before.hp.Evaluate(partner.level_);
  const int64_t curvePower = PowerValue(before.pow.Evaluate(partner.level_));
  const int64_t oldBaseHp = partner.baseMaxHp_;
  const int64_t oldMaxPower = partner.maxPower_;
  const int64_t oldPower = partner.power_;

  partner.level_ = std::clamp(level, 0, kMaxActorLevel);
  bool rebuild = force;
  const IActorImpl* behaviour = partner.GetBehaviour();
  if (behaviour && behaviour->RankFollowsLevel()) {
    const int rank = RankForLevel(partner.level_);
    // Compared before SetRank, which would make the two equal and hide the need for a rebuild.
    rebuild = rebuild || rank != partner.rank_;
    partner.SetRank(rank);
  }
  if (rebuild) partner.SetActorType(partner.actorType_, true);

  partner.InitFromStatus(partner);
  const int64_t baseHp = std::clamp<int64_t>(oldBaseHp + partner.baseMaxHp_ - curveHp, 1, kMaxPartnerBaseHp);
  partner.baseMaxHp_ = static_cast<int32_t>(baseHp);
  const int64_t maxPower = std::clamp<int64_t>(oldMaxPower + partner.maxPower_ - curvePower, 1, kMaxActorPower);
  // Current power moves by the same difference as its maximum, then is held between 1 and that
  // maximum: with the curve rising from 10 to 13, a power of 7 out of 12 becomes 10 out of 15.
  const int64_t power = oldPower + partner.power_ - curvePower;
  partner.maxPower_ = static_cast<uint8_t>(maxPower);
  partner.power_ = static_cast<uint8_t>(power > 0 ? std::min(power, maxPower) : 1);
  partner.RecalcStatus();
  // Growth heals by the amount gained, up to the recalculated maximum: a base going from 60 to 68
  // lifts 20 hit points to 28. A shrinking base takes nothing off here.
  if (baseHp > oldBaseHp) {
    const int64_t hp = std::min<int64_t>(int64_t{partner.hp_} + (baseHp - oldBaseHp), partner.maxHp_);
    partner.hp_ = static_cast<int32_t>(std::max<int64_t>(hp, 0));
  }
}

// Returns the partner's experience, cut to INT_MAX, and not its level.
int CFriendController::SetLevel(int level) {
  if (!actor_) return 0;
  const int old = actor_->level_;
  ApplyLevel(level, false);
  const int now = actor_->level_;
  if (now < old) {
    // After a drop the experience stops one short of the next level: down to level 3 it becomes 28
    // - 1 = 27. Otherwise it is raised to the level's threshold at least, and a higher amount is
    // kept.
    actor_->exp_ = ExpForLevel(static_cast<uint32_t>(now + 1)) - 1;
  } else {
    actor_->exp_ = std::max(actor_->exp_, ExpForLevel(static_cast<uint32_t>(now)));
  }
  return static_cast<int>(std::min<uint64_t>(actor_->exp_, INT_MAX));
}
