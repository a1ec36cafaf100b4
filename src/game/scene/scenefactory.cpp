/*
 * Turns a scene id into a newly made scene object and hands it the services, hooks or host that
 * its constructor takes.
 */
#include "game/scene/scenefactory.h"

#include "game/anim/animcontainer.h"
#include "game/scene/initscene.h"
#include "game/scene/movietestscene.h"
#include "game/scene/resultscene.h"
#include "game/scene/soundtestscene.h"
#include "game/services/gameservices.h"

std::shared_ptr<Orrin::SceneController::QzSceneBase> CSceneFactory::createScene(int32_t sceneId) {
  switch (sceneId) {
    case InitScene:
      // The services are read at this moment, so the record has to be filled before the scene is
      // asked for.
      return std::make_shared<CInitScene>(GameServices::getInstance().trophies, CAnimContainer::getInstance(),
                                          GameServices::getInstance().textures);
    case TitleScene:
      // The host is passed as a copy, so the factory keeps its own for the next title scene.
      return std::make_shared<CTitleScene>(titleHost_);
    case DungeonScene:
      return std::make_shared<CDungeonScene>(dungeonHooks_);
    case ResultScene:
      return std::make_shared<CResultScene>();
    case MovieTestScene:
      return std::make_shared<CMovieTestScene>();
    case SoundTestScene:
      return std::make_shared<CSoundTestScene>(GameServices::getInstance().sounds, GameServices::getInstance().keys);
    // Any other id names no scene.
    default:
      return nullptr;
  }
}
