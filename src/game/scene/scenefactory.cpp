#include "game/scene/scenefactory.h"

#include "game/scene/initscene.h"

std::shared_ptr<Orrin::SceneController::QzSceneBase> CSceneFactory::createScene(int32_t sceneId) {
  switch (sceneId) {
    case InitScene:
      return std::make_shared<CInitScene>();
    case TitleScene:
      return std::make_shared<CTitleScene>(titleHost_);
    case DungeonScene:
      return std::make_shared<CDungeonScene>(dungeonHooks_);
    // Any other id names no scene.
    default:
      return nullptr;
  }
}
