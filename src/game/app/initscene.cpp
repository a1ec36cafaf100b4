/*
 * Runs a small state machine, one onUpdate call at a time, with step_ carrying the progress
 * between frames and initialize setting it back to the start.
 */
#include "game/app/initscene.h"

#include "engine/scene/scenecontroller.h"
#include "game/app/gamemanager.h"
#include "game/app/scenefactory.h"

CTrophyManager& CInitScene::trophies() {
  return trophies_ ? *trophies_ : CGameManager::GetInstance()->getTrophyManager();
}

bool CInitScene::initialize(Orrin::SceneController::QzSceneController*) {
  step_ = RequestStats;
  return true;
}

bool CInitScene::onUpdate(float) {
  using Orrin::SceneController::QzSceneController;
  // Control goes on into the switch in the same update, so with statistics at hand update 1 ends
  // in Idle, update 2 in ChangeScene, and update 3 makes the request.
  if (step_ == RequestStats) {
    static_cast<void>(trophies().requestStats());
    step_ = WaitForStats;
  }
  switch (step_) {
    case WaitForStats: {
      bool ready = false;
      if (trophies().isStatsReady(ready) && ready) step_ = Idle;
      break;
    }
    case Idle:
      step_ = ChangeScene;
      break;
    case ChangeScene:
      if (QzSceneController* controller = getSceneController()) {
        controller->request(QzSceneController::Change, CSceneFactory::TitleScene);
      }
      break;
    default:
      break;
  }
  return true;
}
