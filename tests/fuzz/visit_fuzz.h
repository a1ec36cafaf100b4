#pragma once
// Shared set-up of the fuzz targets that visit the sample dungeon: the built
// data folder mounted (ORRIN_FUZZ_DATA in the environment, else the folder
// the target was built with, by default the test build's run folder), the
// game services a visit reaches, handed to GameServices, and a visit played
// into its floor's play.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/action/actionmanager.h"
#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/files/filesystem.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/script/scriptbudget.h"
#include "game/resource/bmpfont.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "vx/system/logging.h"

#ifndef ORRIN_FUZZ_DATA
#define ORRIN_FUZZ_DATA "build/test/run/data/default/"
#endif

namespace visit_fuzz {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Services {
  PlayRecord record;
  GameData game{record, [] { return 3u; }};
  ScreenFade fade;
  Orrin::Graphics::QzRenderQueue queue;
  // Empty fonts with no pictures (no pages).
  Orrin::FontLib::CBmpFont fonts[GameServices::kFontCount] = {
      Orrin::FontLib::CBmpFont(nullptr), Orrin::FontLib::CBmpFont(nullptr), Orrin::FontLib::CBmpFont(nullptr)};
};
static_assert(GameServices::kFontCount == 3, "one empty font for each of the game's fonts");

// Mounts the data folder's archives; aborts when their file list cannot be
// made, as no input could then be run.
inline void MountData() {
  const char* folder = std::getenv("ORRIN_FUZZ_DATA");
  std::string base = folder ? folder : ORRIN_FUZZ_DATA;
  if (base.empty() || base.back() != '/') base += '/';
  FileSystem& files = FileSystem::Instance();
  for (const char* name : kArchiveNames) files.addBaseMount(base, name);
  if (!files.createMountFileList()) std::abort();
}

inline void Install(Services& services) {
  GameServices& game = GameServices::getInstance();
  game.fonts = services.fonts;
  game.gameData = &services.game;
  game.playRecord = &services.record;
  game.screenFade = &services.fade;
  game.renderQueue = &services.queue;
}

// What a visit target's LLVMFuzzerInitialize does first: logging kept quiet
// (damaged input logs a line at every step), the data mounted, the services
// made and installed, the scripts' hook budget set. The services live for the
// whole run.
inline Services* StartServices() {
  vx::Logging::setOutputMode(0);
  MountData();
  auto* services = new Services();
  Install(*services);
  ScriptBudget::SetPerFrame(200000);
  return services;
}

// Whether the action manager still holds an action, queued or running.
inline bool ActionsLeft() {
  const CActionManager* actions = CActionManager::FindInstance();
  return actions != nullptr && (actions->GetQueueSize() > 0 || actions->GetBatchSize() > 0 ||
                                actions->GetConcurrentCount() > 0 || actions->GetPendingConcurrentCount() > 0);
}

// The game data of a fresh entry into dungeon 1 at `floor` with the main
// character (the party is left to the caller), the relay emptied.
inline void EnterDungeonOne(GameData& game, int32_t floor) {
  game.SelectCharacter(GameData::kMainCharacter);
  game.currentDungeon = 1;
  game.run.floor = floor;
  game.floorSeed = 4242;
  game.stateFlags = GameData::kSuspendedRun;
  DungeonRelay::getInstance().Reset();
}

// Sets a visit of the game data's dungeon and floor up and plays it until the
// floor is in play, one frame further, so that its events reach the scripts.
// Nobody reads or loads here: the floor's story scene is cut short and
// texture batches count as loaded. False when the visit failed or the floor
// is not in play after maxFrames frames.
inline bool PlayIntoFloor(Services& services, CDungeon& dungeon, int maxFrames = 3000) {
  DungeonHost host;
  host.effectPlaying = [](int32_t) { return false; };
  host.textureBatchDone = [] { return true; };
  dungeon.SetHost(host);
  if (!dungeon.Initialize() || !dungeon.Create()) return false;
  for (int frame = 0; frame < maxFrames && dungeon.GetState() != CDungeon::FloorPlayState && !dungeon.HasFailed();
       ++frame) {
    services.fade.Finish();
    dungeon.Update(kFrame);
    if (CAdventureSystem* story = dungeon.GetAdventure(); story && story->IsRunning()) story->End();
  }
  if (dungeon.HasFailed()) return false;
  services.fade.Finish();
  dungeon.Update(kFrame);
  return !dungeon.HasFailed() && dungeon.GetState() == CDungeon::FloorPlayState;
}

// PlayIntoFloor for a target whose every input needs the floor in play: a
// floor that does not get there ends the run, naming the floor and the state.
inline void PlayIntoFloorOrAbort(Services& services, CDungeon& dungeon, int maxFrames = 3000) {
  if (visit_fuzz::PlayIntoFloor(services, dungeon, maxFrames)) return;
  std::fprintf(stderr, "the sample floor %d did not reach its play (state %d)\n", services.game.run.floor,
               dungeon.GetState());
  std::abort();
}

// While it lives, the input's visit is the game's current one, as the dungeon
// scene makes it: the player's demise ends the floor, and the code that asks
// for the current floor (throws, fires, scripts) finds its map.
class CurrentVisit {
 public:
  explicit CurrentVisit(CDungeon& dungeon) { SetCurrentDungeon(&dungeon); }
  ~CurrentVisit() { SetCurrentDungeon(nullptr); }
  CurrentVisit(const CurrentVisit&) = delete;
  CurrentVisit& operator=(const CurrentVisit&) = delete;
};

// The start every input of a first-floor target makes: the game data reset,
// a fresh entry into dungeon 1, and the visit played into its first floor
// (PlayIntoFloorOrAbort).
inline void PlayFreshFirstFloor(Services& services, CDungeon& dungeon, int maxFrames) {
  services.game.Reset();
  EnterDungeonOne(services.game, 0);
  PlayIntoFloorOrAbort(services, dungeon, maxFrames);
}

}  // namespace visit_fuzz
