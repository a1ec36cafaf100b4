#pragma once
// CAdventureScene: the adventure scene as a dungeon visit holds it: the scene
// (adventuresystem.h) joined to the stage it draws (advstage.h, with the
// shader of its rule wipes) and the movie player of play_movie (advmovie.h).
// The visit makes one, calls Initialize once with its script manager and the
// game's services, and then drives GetSystem() as the scene's own header tells.
//
//   const GameServices& game = GameServices::getInstance();
//   CAdventureScene adventure(game.textures);
//   if (!adventure.Initialize(&manager, AdventureServicesOf(game), game.renderer)) ...;
//   adventure.GetSystem().StartScript(co, "prologue");
//
// Main thread only. The script manager keeps the AdvSys module, which points
// at the scene: its scripts must not call AdvSys once the scene is gone.
#include "game/adventure/advmovie.h"
#include "game/adventure/advstage.h"
#include "game/adventure/adventuresystem.h"
#include "game/menu/menuhelpbar.h"

class ScriptManager;
struct GameServices;
namespace Orrin::Graphics {
class QzRenderer;
}

// The scene's services taken from the game's record: its keys, settings,
// screen fade, sound manager, sprite drawer, fonts, frame skip, common
// textures and the wait for the texture container's loads.
AdventureServices AdventureServicesOf(const GameServices& game);

class CAdventureScene {
 public:
  // `textures`: where the stage's pictures and the scene's filters come from.
  explicit CAdventureScene(CTextureContainer* textures) : stage_(textures), system_(textures) {}
  CAdventureScene(const CAdventureScene&) = delete;
  CAdventureScene& operator=(const CAdventureScene&) = delete;

  // Hands the scene `services` with its key-help bar (drawn with the
  // services' sprite drawer), makes the rule-wipe shader with `renderer`
  // (without one rule wipes cross-fade and movies show no picture), joins
  // stage and movie player to the scene, initialises it with its AdvSys module
  // over `manager` and publishes the scene's enumerations into the manager's
  // state. False when the scene cannot be initialised (logged by the scene).
  bool Initialize(ScriptManager* manager, AdventureServices services, Orrin::Graphics::QzRenderer* renderer);

  CAdventureSystem& GetSystem() { return system_; }
  CAdvStage& GetStage() { return stage_; }
  CAdvMovie& GetMovie() { return movie_; }
  // The key-help line the scene hands its message window and backlog.
  IHelpBar& GetHelpBar() { return helpBar_; }

 private:
  CAdvStage stage_;
  CAdvMovie movie_;
  MenuHelpBar helpBar_;      // the message window's and the backlog's key-help line
  CAdventureSystem system_;  // last: it goes first, while the stage and the player still exist
};
