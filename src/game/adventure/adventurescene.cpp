#include "game/adventure/adventurescene.h"

#include "engine/graphics/renderer.h"
#include "game/adventure/adventurecommand.h"
#include "game/app/gamemanager.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

bool CAdventureScene::Initialize(ScriptManager* manager, Orrin::Graphics::QzRenderer* renderer) {
  if (renderer == nullptr) {
    if (CGameManager* game = CGameManager::FindInstance()) renderer = game->getRenderer();
  }
  movie_.SetRenderer(renderer);
  if (renderer == nullptr || !stage_.GetBackground().InitTransblend(renderer)) {
    VX_LOG_WARNING << "adventure: no rule-wipe shader; background rule switches cross-fade";
  }
  system_.SetStage(&stage_);
  system_.SetMovie(&movie_);
  if (manager == nullptr || !system_.Initialize(manager, new CAdventureCommand(&system_))) return false;
  if (lua_State* L = manager->GetState()) CAdventureSystem::RegisterEnums(L);
  return true;
}
