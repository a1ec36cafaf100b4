#pragma once
// CAdventureScene: the adventure scene as a dungeon visit holds it: the scene
// (adventuresystem.h) joined to the stage it draws (advstage.h, with the
// shader of its rule wipes) and the movie player of play_movie (advmovie.h).
// The visit makes one, calls Initialize once with its script manager, and
// then drives GetSystem() as the scene's own header tells.
//
//   CAdventureScene adventure;
//   if (!adventure.Initialize(&manager)) ...;    // AdvSys and the enumerations published
//   adventure.GetSystem().StartScript(co, "prologue");
//
// Main thread only. The script manager keeps the AdvSys module, which points
// at the scene: its scripts must not call AdvSys once the scene is gone.
#include "game/adventure/advmovie.h"
#include "game/adventure/advstage.h"
#include "game/adventure/adventuresystem.h"
#include "game/menu/menuhelpbar.h"

class ScriptManager;
namespace Orrin::Graphics {
class QzRenderer;
}

class CAdventureScene {
 public:
  CAdventureScene() = default;
  CAdventureScene(const CAdventureScene&) = delete;
  CAdventureScene& operator=(const CAdventureScene&) = delete;

  // Hands the scene its key-help bar, makes the rule-wipe shader with
  // `renderer` (the services record's when null; without one rule wipes
  // cross-fade), joins stage and movie player to the scene, initialises it
  // with its AdvSys module over `manager` and publishes the scene's
  // enumerations into the manager's state. False when the scene cannot be
  // initialised (logged by the scene).
  bool Initialize(ScriptManager* manager, Orrin::Graphics::QzRenderer* renderer = nullptr);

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
