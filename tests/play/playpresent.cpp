/*
 * Queues a versus or caution action on the running floor and follows one presentation through the
 * single record gFollowed. Queue fills that record once the action manager has accepted the
 * action. OnFrame then looks for the record's type in the manager's batch and queue, and writes a
 * line when it starts and when it is gone. While nothing is followed, OnFrame takes up a versus
 * action it finds there by itself.
 */
#include "play/playpresent.h"

#include <memory>
#include <string>

#include "game/action/actionmanager.h"
#include "game/action/presentationactions.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeon.h"
#include "play/playvisit.h"

namespace play_present {
namespace {

// The presentation being followed.
struct Followed {
  // None marks the record as free: OnFrame then looks for a scripted versus screen, and returns if
  // there is none.
  eActionType type = eActionType::None;
  std::string name;  // "versus 1", "caution 2"
  bool playing = false;
  int64_t frames = 0;  // frames it has been playing
};
Followed gFollowed;

// Matches by type alone, so a second action of the same type keeps the presentation going. The
// batch is searched first, so a playing action wins over a waiting one.
bool IsQueuedOrPlaying(const CActionManager& actions, eActionType type, bool& playing) {
  playing = false;
  for (size_t i = 0; i < actions.GetBatchSize(); ++i) {
    if (actions.GetBatchAction(i)->GetType() == type) {
      playing = true;
      return true;
    }
  }
  for (size_t i = 0; i < actions.GetQueueSize(); ++i) {
    if (actions.GetQueued(i)->GetType() == type) return true;
  }
  return false;
}

}  // namespace

void Queue(const KeyScriptStep& step) {
  const bool versus = step.present == KeyScriptPresentation::Versus;
  const std::string name = std::string(versus ? "versus " : "caution ") + std::to_string(step.presentValue);
  CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  CActionManager* actions = CActionManager::FindInstance();
  if (dungeon == nullptr || dungeon->GetState() != CDungeon::FloorPlayState || actions == nullptr) {
    PlayOut("present: no floor to queue " + name + " on");
    return;
  }
  std::unique_ptr<CAction> action;
  if (versus) action = std::make_unique<CBattleMatchingAction>(step.presentValue);
  else action = std::make_unique<CCautionAction>(step.presentValue);
  // Read before the move below, which leaves the pointer empty.
  const eActionType type = action->GetType();
  if (!actions->AddAction(std::move(action))) {
    PlayOut("present: refused " + name);
    return;
  }
  PlayOut("present: queued " + name);
  gFollowed = {type, name, false, 0};
}

namespace {

// A versus screen the floor's own script queued: followed as the steps' are.
void FollowScriptedVersus(const CActionManager& actions) {
  const auto follow = [](const CAction* action) {
    if (action->GetType() != eActionType::BattleMatching) return false;
    const int kind = static_cast<const CBattleMatchingAction*>(action)->GetKind();
    gFollowed = {eActionType::BattleMatching, "versus " + std::to_string(kind), false, 0};
    return true;
  };
  for (size_t i = 0; i < actions.GetBatchSize(); ++i) {
    if (follow(actions.GetBatchAction(i))) return;
  }
  for (size_t i = 0; i < actions.GetQueueSize(); ++i) {
    if (follow(actions.GetQueued(i))) return;
  }
}

}  // namespace

void OnFrame() {
  const CActionManager* actions = CActionManager::FindInstance();
  if (gFollowed.type == eActionType::None && actions != nullptr) FollowScriptedVersus(*actions);
  if (gFollowed.type == eActionType::None) return;
  bool playing = false;
  if (actions != nullptr && IsQueuedOrPlaying(*actions, gFollowed.type, playing)) {
    if (playing && !gFollowed.playing) PlayOut("present: " + gFollowed.name + " plays");
    gFollowed.playing = gFollowed.playing || playing;
    // Counts calls from the first one that finds it in the batch: found there in three calls and
    // gone in the fourth gives "ended after 3 frames". One that leaves the queue without being
    // seen in the batch ends after 0.
    if (gFollowed.playing) ++gFollowed.frames;
    return;
  }
  PlayOut("present: " + gFollowed.name + " ended after " + std::to_string(gFollowed.frames) + " frames");
  gFollowed = {};
}

}  // namespace play_present
