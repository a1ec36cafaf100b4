/*
 * Joins the parts of one adventure scene: the game's service record becomes the scene's own, and
 * Initialize() hands the stage, the movie player and the help bar to the system before
 * initialising it over the script manager.
 */
#include "game/adventure/adventurescene.h"

#include "engine/graphics/renderer.h"
#include "game/adventure/adventurecommand.h"
#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "vx/system/logging.h"

AdventureServices AdventureServicesOf(const GameServices& game) {
  AdventureServices services;
  services.keys = game.keys;
  services.setting = game.setting;
  services.globalFade = game.screenFade;
  services.sounds = game.sounds;
  services.sprites = game.sprites;
  services.fonts = game.fonts;
  // Without a texture container the callback stays empty, which the scene reads as nothing
  // loading.
  if (CTextureContainer* textures = game.textures) services.texturesLoading = [textures] { return textures->isBusy(); };
  services.skipDrawing = game.skipDrawing;
  services.window.setting = game.setting;
  services.window.keys = game.keys;
  services.window.sprites = game.sprites;
  services.window.commonTextures = game.commonTextures;
  return services;
}

bool CAdventureScene::Initialize(ScriptManager* manager, AdventureServices services,
                                 Orrin::Graphics::QzRenderer* renderer) {
  movie_.SetRenderer(renderer);
  movie_.SetFont(services.fonts != nullptr ? services.fonts + CMoviePlayer::kLineFont : nullptr);
  if (renderer == nullptr || !stage_.GetBackground().InitTransblend(renderer)) {
    VX_LOG_WARNING << "adventure: no rule-wipe shader; background rule switches cross-fade";
  }
  helpBar_.SetSprites(services.sprites);
  // Set before SetServices(), which copies the record: a help bar filled in later would not reach
  // the scene.
  services.window.helpBar = &helpBar_;
  system_.SetServices(services);
  system_.SetStage(&stage_);
  system_.SetMovie(&movie_);
  // The null test comes first, so no module is allocated when there is no manager to take it.
  if (manager == nullptr ||
      !system_.Initialize(manager, new CAdventureCommand(&system_), services.fonts, GameServices::kFontCount)) {
    return false;
  }
  if (lua_State* L = manager->GetState()) CAdventureSystem::RegisterEnums(L);
  return true;
}
