#pragma once
// The first scene of every run: it asks the store for the user's
// statistics, waits until they have arrived, waits one frame more and then
// asks for the title scene, every frame until the controller serves the
// change. With statistics at hand at once, the change is asked for in the
// third update and the title starts in the fourth frame; a store that never
// answers keeps the game here. It draws nothing of its own. Main thread only.
#include <cstdint>

#include "engine/scene/scenebase.h"

class CTrophyManager;

class CInitScene : public Orrin::SceneController::QzSceneBase {
 public:
  enum Step : int32_t { RequestStats = 0, WaitForStats = 1, Idle = 4, ChangeScene = 6 };

  // `trophies` null: the game manager's.
  explicit CInitScene(CTrophyManager* trophies = nullptr) : trophies_(trophies) {}

  bool initialize(Orrin::SceneController::QzSceneController* controller) override;
  bool onUpdate(float frameSeconds) override;
  Step getStep() const { return step_; }

 private:
  CTrophyManager& trophies();

  CTrophyManager* trophies_;
  Step step_ = RequestStats;
};
