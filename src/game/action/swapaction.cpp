/*
 * Exchanges two actors' cells at once in Start, then slides their pictures across in Update. The
 * cells are stored on construction, because after Start GetPoints gives each actor's new cell and
 * the slide needs the old one. Begin turns the stored cells into pixel positions and one shared
 * offset; Update adds it for one actor and subtracts it for the other. End restores the stand
 * poses and handles what lies in the new cells.
 */
#include "game/action/swapaction.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/events.h"
#include "game/dungeon/turnmanager.h"

CSwapAction::CSwapAction(CActor* actor, CActor* other)
    : MoveAction(actor),
      other_(other),
      actorCell_(actor != nullptr ? actor->GetPoints() : Orrin::Primitive::QzPoint{}),
      otherCell_(other != nullptr ? other->GetPoints() : Orrin::Primitive::QzPoint{}) {}

bool CSwapAction::Start() {
  if (actor_ == nullptr || other_ == nullptr || map_ == nullptr) return false;
  if (actor_->HasCondition(eConditionType::Bind)) {
    actor_->facing_ = CDungeonMap::GetDirection(actorCell_, otherCell_);
    actor_->PlayStandAnim(actor_->facing_);
    return false;
  }
  if (!map_->SwapGameObjs(actor_, other_)) return false;
  // Reached only after the exchange has succeeded, so a failed swap does not use up the other
  // actor's action or list him as having acted.
  other_->ConsumeAction();
  if (TurnManager* turns = TurnManager::FindInstance()) turns->GetRunner().AddActedActor(other_);
  return true;
}

void CSwapAction::Begin() {
  running_ = true;
  elapsed_ = 0.0f;
  duration_ = kDuration;
  actor_->CellToPixel(actorStart_, actorCell_);
  other_->CellToPixel(otherStart_, otherCell_);
  delta_ = FloatPoint{otherStart_.x - actorStart_.x, otherStart_.y - actorStart_.y};
  actor_->facing_ = CDungeonMap::GetDirection(actorCell_, otherCell_);
  other_->facing_ = CDungeonMap::GetOppositeDirection(actor_->facing_);
  for (CActor* who : {actor_, other_}) {
    if (who->curAnim_ != AnimIndex::Walk + who->facing_) who->SetAnim(AnimIndex::Walk + who->facing_);
    if (who->IsPlayerSide() && map_ != nullptr) {
      const Orrin::Primitive::QzPoint& from = who == actor_ ? actorCell_ : otherCell_;
      map_->MarkExplored(who->GetPoints(), &from);
    }
    who->animSpeed_ = 1.5f;
  }
}

// With duration 0.11 and 0.055 elapsed, t is 0.5 and both are halfway. The clamp on elapsed_ makes
// the last step land on t = 1, however long the frame was.
bool CSwapAction::Update(float dt) {
  elapsed_ = std::min(elapsed_ + dt, duration_);
  const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
  actor_->pixelPos_ = FloatPoint{actorStart_.x + t * delta_.x, actorStart_.y + t * delta_.y};
  other_->pixelPos_ = FloatPoint{otherStart_.x - t * delta_.x, otherStart_.y - t * delta_.y};
  return elapsed_ >= duration_;
}

void CSwapAction::End() {
  for (CActor* who : {actor_, other_}) {
    who->PlayStandAnim(who->facing_);
    who->UpdateWalkAnimSpeed();
  }
  if (map_ != nullptr && actor_->category_ == eActorCategory::Player) map_->OnStepOnItem(actor_);
  // An actor whose new cell holds an item gets no stop message.
  for (CActor* who : {actor_, other_}) {
    const CCell* cell = map_ != nullptr ? map_->GetCellAt(who->GetPoints()) : nullptr;
    if (cell == nullptr || cell->GetObj(eGameObjType::Item) == nullptr) PostStopMessage(*who);
  }
  running_ = false;
}
