/*
 * Moves an actor's sprite along path_, while the actor's cell changes ahead of it, in the
 * TakeFinalStep call made by Start and AppendStep. An unseen move is completed inside Start; a
 * seen one goes on to Begin, which shares the time out among the steps, and to Update, which has
 * BeginStep prepare each step and then slides the sprite. Cells have to be appended before Begin,
 * because the step count is fixed there. walking_ records that this walk set the actor's moving
 * flag, so the destructor knows whether to clear it.
 */
#include "game/action/cellmoveaction.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditionset.h"
#include "game/condition/damageconditions.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/turnmanager.h"

using Orrin::Primitive::QzPoint;

namespace {

// ThreeStepKiller counts the steps its holder walks.
void AdvanceStepCounter(CActor& actor, int steps) {
  if (!actor.HasCondition(eConditionType::ThreeStepKiller)) return;
  if (auto* killer = dynamic_cast<ThreeStepKillerCondition*>(
          actor.conditions_.Find(static_cast<int>(eConditionType::ThreeStepKiller)))) {
    killer->AddSteps(steps);
  }
}

// The floor's handling of what lies on a cell the player has walked onto.
void ArriveAt(CActor& actor, const QzPoint& cell, bool last) {
  if (actor.category_ != eActorCategory::Player) return;
  if (const auto& hook = CCellMoveAction::PlayerArrivalHook(); hook) hook(actor, cell, last);
}

// False when no service is set, so stealth then counts as hidden.
bool StealthRevealed() {
  const auto& revealed = ActorServices::getInstance().stealthRevealed;
  return revealed && revealed();
}

}  // namespace

// One hook serves all walks; it is returned by reference so that the floor can assign it.
std::function<void(CActor& player, const QzPoint& cell, bool last)>& CCellMoveAction::PlayerArrivalHook() {
  static std::function<void(CActor& player, const QzPoint& cell, bool last)> hook;
  return hook;
}

CCellMoveAction::CCellMoveAction(CActor* actor, const QzPoint& destination) : MoveAction(actor) {
  // With a null actor the path holds the destination alone, and Start refuses it.
  if (actor != nullptr) path_.push_back(actor->GetPoints());
  path_.push_back(destination);
}

CCellMoveAction::~CCellMoveAction() {
  if (!walking_ || actor_ == nullptr) return;
  // The actor may have gone with its floor before the queue was cleared.
  const CGameObjManager* objects = CGameObjManager::FindInstance();
  // The pointers are compared before actor_ is dereferenced, so an actor that is no longer
  // registered is not touched.
  if (objects != nullptr && objects->FindByHandle(actorHandleId_) == actor_) actor_->moving_ = false;
}

bool CCellMoveAction::Start() {
  if (actor_ == nullptr || path_.size() < 2) return false;
  if (map_ == nullptr) map_ = actor_->floorMap_;
  if (!TakeFinalStep()) return false;
  shown_ = false;
  if (map_ != nullptr) {
    // One visible cell is enough, be it the start or the destination; without a map the move
    // counts as unseen.
    shown_ = std::any_of(path_.begin(), path_.end(), [this](const QzPoint& point) { return map_->IsVisible(point, actor_); });
  }
  if (shown_) {
    if (StealthRevealed() || !actor_->HasCondition(eConditionType::Stealth)) {
      const CActor* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
      if (TurnManager* turns = TurnManager::FindInstance(); turns != nullptr && viewer != nullptr) {
        turns->GetMessages().Post(eFloorMessage::WalkSpeed, viewer->GetHandle());
      }
    }
    return true;
  }
  // An unseen move does at once what the walk would spread over its steps: sprite position,
  // explored cells and step counter.
  const QzPoint& from = path_[path_.size() - 2];
  const QzPoint& last = path_.back();
  actor_->PlayStandAnim(actor_->facing_);
  actor_->CellToPixel(actor_->pixelPos_, last);
  if (map_ != nullptr && actor_->IsPlayerSide()) map_->MarkExplored(last, &from);
  AdvanceStepCounter(*actor_, static_cast<int>(path_.size()) - 1);
  return false;
}

bool CCellMoveAction::TakeFinalStep() {
  const QzPoint& from = path_[path_.size() - 2];
  const QzPoint& last = path_.back();
  const int direction = CDungeonMap::GetDirection(from, last);
  // This check comes before the cell change, so a bound actor turns but stays where it is.
  if (actor_->HasCondition(eConditionType::Bind)) {
    actor_->facing_ = direction;
    actor_->PlayStandAnim(direction);
    return false;
  }
  if (map_ != nullptr) map_->SetGameObjCell(last.x, last.y, actor_);
  actor_->facing_ = direction;
  return true;
}

void CCellMoveAction::Begin() {
  MoveAction::Begin();
  stepElapsed_ = 0.0f;
  stepState_ = 0;
  stepIndex_ = 0;
  stepCount_ = static_cast<int32_t>(path_.size()) - 1;
  // A path of four cells has three steps of about 0.057 seconds each, so the whole walk still
  // takes 0.17.
  stepDuration_ = stepCount_ > 0 ? kStepSeconds / static_cast<float>(stepCount_) : kStepSeconds;
}

std::optional<QzPoint> CCellMoveAction::GetLastPathCell() const {
  if (path_.empty()) return std::nullopt;
  return path_.back();
}

bool CCellMoveAction::AppendStep(const QzPoint& destination) {
  if (actor_ == nullptr || path_.empty()) return false;
  // The cell goes on first because TakeFinalStep reads the last two cells: with A, B on the path
  // and C appended, it takes the step from B to C.
  path_.push_back(destination);
  // The move is queued, so it is seen and the viewer has been told: only the
  // step itself is taken. A refused step must not stay on the path, or the
  // walk would lead the sprite past the actor's cell.
  if (TakeFinalStep()) return true;
  path_.pop_back();
  return false;
}

void CCellMoveAction::BeginStep() {
  const CActor* viewer = map_ != nullptr ? map_->GetViewer() : nullptr;
  // The viewer's dash shortens any actor's walk. With five cells, cells 1 to 3 are arrived on
  // here, stepIndex_ becomes 3 and the full elapsed time lets the same Update finish the step onto
  // cell 4.
  if (viewer != nullptr && viewer->dashing_) {
    // The cells the walk jumps over are still arrived on, each once.
    for (int32_t passed = stepIndex_ + 1; passed < stepCount_; ++passed) {
      ArriveAt(*actor_, path_[static_cast<size_t>(passed)], false);
    }
    stepIndex_ = stepCount_ - 1;
    stepElapsed_ = stepDuration_;
  }
  const QzPoint& from = path_[static_cast<size_t>(stepIndex_)];
  const QzPoint& to = path_[static_cast<size_t>(stepIndex_) + 1];
  const int direction = CDungeonMap::GetDirection(from, to);
  actor_->facing_ = direction;
  const int walk = AnimIndex::Walk + direction;
  if (actor_->curAnim_ != walk) {
    const float speed = actor_->animSpeed_;
    const bool walking = actor_->curAnim_ >= AnimIndex::Walk && actor_->curAnim_ < AnimIndex::Walk + 8;
    const float phase = actor_->animTime_;
    actor_->SetAnim(walk);
    // Turning mid-walk keeps the walk cycle's phase.
    if (walking) actor_->animTime_ = std::clamp(phase, 0.0f, std::max(0.0f, actor_->GetAnimDuration(walk)));
    actor_->animSpeed_ = speed;
  }
  if (map_ != nullptr && actor_->IsPlayerSide()) map_->MarkExplored(to, &from);
  actor_->CellToPixel(stepOrigin_, from);
  FloatPoint end;
  actor_->CellToPixel(end, to);
  stepDelta_ = FloatPoint{end.x - stepOrigin_.x, end.y - stepOrigin_.y};
  actor_->moving_ = true;
  walking_ = true;
  stepState_ = 1;
}

bool CCellMoveAction::Update(float dt) {
  if (actor_ == nullptr || stepCount_ <= 0) return true;
  if (stepState_ == 0) BeginStep();
  // The cap makes a long frame end exactly on the cell; leftover time is dropped, so one Update
  // completes at most one step.
  stepElapsed_ = std::min(stepElapsed_ + dt, stepDuration_);
  const float t = stepDuration_ > 0.0f ? stepElapsed_ / stepDuration_ : 1.0f;
  actor_->pixelPos_ = FloatPoint{stepOrigin_.x + stepDelta_.x * t, stepOrigin_.y + stepDelta_.y * t};
  if (stepElapsed_ < stepDuration_) return false;
  AdvanceStepCounter(*actor_, 1);
  // The index moves on first, so it names the cell just reached: with three cells, the first step
  // arrives on cell 1 with last false, the second on cell 2 with last true.
  ++stepIndex_;
  ArriveAt(*actor_, path_[static_cast<size_t>(stepIndex_)], stepIndex_ >= stepCount_);
  if (stepIndex_ >= stepCount_) {
    actor_->moving_ = false;
    walking_ = false;
    return true;
  }
  stepElapsed_ = 0.0f;
  // State 0 makes the next Update set up the following step.
  stepState_ = 0;
  return false;
}
