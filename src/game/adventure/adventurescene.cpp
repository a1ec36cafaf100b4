#include "game/adventure/adventurescene.h"

#include "engine/graphics/renderer.h"
#include "game/adventure/adventurecommand.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "vx/system/logging.h"

bool CAdventureScene::Initialize(ScriptManager* manager, Orrin::Graphics::QzRenderer* renderer) {
  if (renderer == nullptr) renderer = GameServices::Get().renderer;
  movie_.SetRenderer(renderer);
  if (renderer == nullptr || !stage_.GetBackground().InitTransblend(renderer)) {
    VX_LOG_WARNING << "adventure: no rule-wipe shader; background rule switches cross-fade";
  }
  AdventureServices services;
  services.window.helpBar = &helpBar_;
  system_.SetServices(services);
  system_.SetStage(&stage_);
  system_.SetMovie(&movie_);
  if (manager == nullptr || !system_.Initialize(manager, new CAdventureCommand(&system_))) return false;
  if (lua_State* L = manager->GetState()) CAdventureSystem::RegisterEnums(L);
  return true;
}
