#pragma once
// The game's scene factory: a new scene object for a scene id, for the scene
// controller. The game only ever asks for a change: initial (1) -> title (2)
// -> dungeon (3) -> title or a fresh dungeon. Ids without a scene give an
// empty pointer, and the controller's change then fails. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/scene/scenebase.h"
#include "game/scene/dungeonscene.h"
#include "game/scene/titlescene.h"

class CSceneFactory : public Orrin::SceneController::IOrrinSceneFactory {
 public:
  enum SceneId : int32_t {
    InitScene = 1,
    TitleScene = 2,
    DungeonScene = 3,
    ResultScene = 5,
    MovieTestScene = 6,
    SoundTestScene = 8,
  };

  // The dungeon scene's hooks (dungeonscene.h), by default its own, and what
  // the title scene needs of the program (titlescene.h).
  explicit CSceneFactory(DungeonSceneHooks dungeonHooks = {}, TitleSceneHost titleHost = {})
      : dungeonHooks_(std::move(dungeonHooks)), titleHost_(std::move(titleHost)) {}

  // Constructed only: the controller sets its controller and initialises it.
  std::shared_ptr<Orrin::SceneController::QzSceneBase> createScene(int32_t sceneId) override;

 private:
  DungeonSceneHooks dungeonHooks_;
  TitleSceneHost titleHost_;
};
