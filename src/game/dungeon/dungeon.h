#pragma once
// CDungeon: the object of one dungeon visit. The dungeon scene makes it
// (Initialize: the Lua state with its libraries and enumerations, the route
// records, the floor, camera and log view, and the screens its owner handed in),
// prepares it for the requested dungeon (Create: its descriptions and
// generators), updates it once a frame (Update: floor set-up through the
// floor script's hooks, then floor play), registers its drawing by priority
// (RegisterDraw) and tears it down (Shutdown). One at a time; main thread only.
//
// The visit reaches the rest of the game through the services record
// (gameservices.h) and its host (below), so a test can run it without a
// game manager. Hooks are global Lua functions of the visit's state called
// through its coroutine: a hook the scripts do not define is skipped; one that
// fails or runs too long is logged once (dungeon, floor, hook, reason) and
// skipped, and the visit goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/dictionaries/routedesc.h"
#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/nextfloorpictures.h"
#include "game/dungeon/qzpoint.h"
#include "game/map/generators/generatortable.h"
#include "game/state/visitoutcome.h"

class CAdventureSystem;
class CDungeonCamera;
class CDungeonMap;
class DungeonDescSet;
class DungeonMenuController;
class HUDController;
class MessageLogView;
class IScriptCommand;
class IVisitScreens;
class IItemImpl;
class ScriptCoroutine;
class ScriptManager;
class SpellCardTable;
struct MonsterHouseDesc;
struct lua_State;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
class QzRenderQueue;
}  // namespace Orrin::Graphics

// What the visit asks of the program around it beyond the services record.
// Every field may be empty: no scene change, saves accepted at once, no
// texture batch, the skip key never pressed.
//
// The texture batch: the floor's set-up begins it once and ends it once on
// every path (played, failed, sent to the title, shut down); the title step
// waits for textureBatchDone, which answers true once the batch's textures
// have loaded.
struct DungeonHost {
  std::function<void(int32_t sceneId)> changeScene;
  // Saves the current slot; true when the save was accepted.
  std::function<bool()> saveSlot;
  std::function<bool()> saveBusy;
  // The saving indicator: shown after an accepted save until the save thread
  // is idle.
  std::function<void()> showSaveIndicator;
  // The next floor seed (the game manager's seed generator).
  std::function<uint32_t()> nextFloorSeed;
  std::function<void()> beginTextureBatch;
  std::function<void()> endTextureBatch;
  std::function<bool()> textureBatchDone;
  std::function<bool()> skipKeyPressed;
  // The game speed (1 by default).
  std::function<float()> gameSpeed;
  // Effect animations: play set with script arguments, whether it plays, stop it.
  std::function<void(int32_t set, const std::vector<int32_t>& args)> playEffect;
  std::function<bool(int32_t set)> effectPlaying;
  std::function<void(int32_t set)> stopEffect;
  std::function<void()> stopAllEffects;
  std::function<void(int32_t id)> playBgm;
  std::function<void(float fadeSeconds)> stopBgm;
  // Puts a prize item into the current storage; empty while the game has no
  // storage (the prizes are then dropped, logged).
  std::function<void(IItemImpl* item)> storeItem;
  // Unlocks a trophy (none inside a dungeon whose record forbids them).
  std::function<void(int32_t trophy)> unlockTrophy;
  // The same after a delay in seconds (0 or less: now), as scripts ask for it.
  std::function<void(int32_t trophy, float delaySeconds)> unlockTrophyLater;
  // The application's version as run results record it (major << 16 | minor).
  uint32_t gameVersion = 0;
};

// Scene ids the visit asks for.
inline constexpr int32_t kTitleSceneId = 2;
inline constexpr int32_t kDungeonSceneId = 3;

class CDungeon {
 public:
  enum State : int32_t { FloorSetupState = 0, FloorPlayState = 1, FloorExitState = 2 };
  // Effect animations the visit plays.
  static constexpr int32_t kAnnounceEffect = 1;
  static constexpr int32_t kFloorTitleEffect = 2;
  static constexpr int32_t kRoomEventEffectA = 7;
  static constexpr int32_t kRoomEventEffectB = 9;
  // Unlocked by entering a monster house while its event is pending.
  static constexpr int32_t kMonsterHouseTrophy = 31;
  // A visit without screens cannot be initialised (a test of its records may
  // still make one); the owner hands them in for play.
  CDungeon();
  explicit CDungeon(std::unique_ptr<IVisitScreens> screens);
  ~CDungeon();
  CDungeon(const CDungeon&) = delete;
  CDungeon& operator=(const CDungeon&) = delete;

  void SetHost(DungeonHost host) { host_ = std::move(host); }
  DungeonHost& GetHost() { return host_; }

  // Scene initialisation: false (logged) at the first step that fails.
  bool Initialize();
  // The first scene update: the requested dungeon becomes the current one and
  // its descriptions and generators are read. False (logged) for a dungeon
  // outside the route records or descriptions that do not load.
  bool Create();
  // The fresh-entry preparation of a run entering the dungeon.
  void ResumeSuspended();
  void Update(float dt);
  void RegisterDraw();
  void Shutdown();
  // The program is ending under the visit (its window closed): the run is
  // saved as it stands, in the slot a restart continues. On a floor under
  // way: the party as it stands, this floor's number, a new floor seed and
  // the in-dungeon mark (its load counts as an interruption). A run that has
  // ended (a fatal blow included, its result screen showing or not) is
  // settled as though its result had been seen without a retry. Nothing
  // before the floor is built or once the visit has saved on its way out.
  void KeepRunOnClose();
  void ForwardAdventureInput(int32_t a, int32_t b, int32_t c);
  void OnSceneResume();

  // The record of the current dungeon; null outside the route records.
  const RouteDesc* GetCurrentDungeonRecord() const;
  const RouteDescSet& GetRoutes() const { return routes_; }
  ScriptManager* GetScriptManager() const { return scripts_.get(); }
  lua_State* GetLuaState() const;
  CDungeonMap* GetMap() const { return map_.get(); }
  CDungeonCamera* GetCamera() const { return camera_.get(); }
  DungeonDescSet* GetDescriptions() const { return desc_.get(); }
  const NextFloorPictures& GetNextFloorAhead() const { return nextFloorAhead_; }
  // The screens handed in, and the concrete ones for the owner and the tests
  // (each null without screens).
  IVisitScreens* GetScreens() const { return screens_.get(); }
  CAdventureSystem* GetAdventure() const;
  HUDController* GetHud() const;
  MessageLogView* GetLogView() const { return logView_.get(); }
  DungeonMenuController* GetMenus() const;
  // What the floor's scripts ask of its screens, so that they need not see them.
  void SetHudHidden(bool hidden);
  void CloseMenuDialog();

  // Visit state.
  int32_t GetState() const { return state_; }
  int32_t GetSubState() const { return subState_; }
  uint32_t GetOutcome() const { return outcome_; }
  void SetOutcome(uint32_t flags) { outcome_ |= flags; }
  void ClearOutcome(uint32_t flags) { outcome_ &= ~flags; }
  // Carries the player to the teleport target in the relay (a teleporter's,
  // or Dungeon.teleport's): another floor layout raises the Teleport outcome,
  // the fixed layout this floor was built from moves him there with the warp
  // (dungeonteleport.cpp).
  void Teleport();
  bool IsRunning() const { return running_; }
  bool IsPrologueShown() const { return prologueShown_; }
  bool IsTeleportTarget() const { return teleportTarget_; }
  bool IsFloorHidden() const { return floorHidden_; }
  void SetFloorHidden(bool hidden) { floorHidden_ = hidden; }
  // A floor that could not be built ends the visit (the floor is never played).
  bool HasFailed() const { return failed_; }
  // Where the last floor set-up's time went, in seconds of the system clock,
  // for the benchmarks. Parts after a failed step stay 0.
  struct SetupTimes {
    double describe = 0.0;  // the floor's description, its scripts and "setup_flags"
    double build = 0.0;     // the layout, its layers and the minimap
    double place = 0.0;     // the party on its cell, "init"
    double populate = 0.0;  // characters, enemies, items, landforms, shop, "setup"
    double present = 0.0;   // camera, darkness, the HUD, the prologue's start, animations
  };
  const SetupTimes& GetSetupTimes() const { return setupTimes_; }

  // Calls the global hook through the visit's coroutine (a missing one is
  // skipped). False when it failed (logged) or is not defined.
  bool CallHook(const char* name);
  // The same with one integer argument ("spawn_event" with the new actor's handle).
  bool CallHook(const char* name, int32_t argument);
  // Starts the adventure script of the name (a global function of the
  // scripts) with integer arguments; false when it is not defined or did not start.
  bool StartAdventure(const char* name, const std::vector<int32_t>& args = {});
  // The floor entry: the room event under the player (once), the floor
  // music, the waiting prizes. Run by the set-up and at the start of play.
  void OnFloorEntered();
  // GameData's floor music: the floor's, or the room event's under the player.
  void SelectFloorBgm();
  // A player-side actor entered the room during play: on a normal floor, the
  // room's pending monster-house event plays (its music unless the floor's
  // thief flag is set, its text, the room-event effects), is used up, and
  // the monster-house trophy unlocks. False (nothing happens) otherwise.
  bool PlayMonsterHouseEvent(int room);

  // The floor scripts' animation objects: effect sets pinned to map pixels,
  // moved with the camera.
  AnimationObjectList& GetAnimationObjects() { return animationObjects_; }

  // The host's game speed; 1 without one or for a speed of 0 or less.
  float GameSpeed() const;

  // The story's background hides the whole screen: nothing under it is drawn.
  bool AdventureCoversScreen() const;

 private:
  // The relay's teleport target is the fixed layout this floor was built from.
  bool TeleportsWithinFloor() const;
  bool PublishScripts();
  // Adds a library module to the visit's built state and publishes it; false
  // (logged) when the manager refuses it. Takes the module either way.
  bool AddScriptLibrary(IScriptCommand* command);
  bool CallHook(const char* name, const int32_t* argument);
  void RecreateCoroutine();
  void FreeCoroutine();
  void SetGlobalNil(const char* name);
  void RegisterFloorDraw(Orrin::Graphics::QzRenderQueue& queue);
  void DrawOverlay();
  void RequestFixedFrame() const;
  bool FadeSettled() const;
  void FadeInBlack(float seconds) const;
  void CoverScreen() const;
  bool AdventureRunning() const;
  bool AdventureFullScreen() const;

  // Visit (dungeonvisit.cpp).
  int32_t FloorSetup(float dt);
  int32_t FloorPlay(float dt);
  int32_t FloorExit(float dt);
  int32_t BuildFloor();
  void ApplyCarriedParty(bool freshEntry, bool stronghold);
  void PopulateFloor();
  void PrepareActorsForPlay(bool stronghold);
  void ResetPuzzleParty();
  // The index of the room under the player; -1 outside rooms or without him.
  int PlayerRoom() const;
  // The room event of a room: a monster house with its event still pending
  // whose description exists; null otherwise (also for a room below 0).
  const MonsterHouseDesc* FindRoomEvent(int room) const;
  // On a normal floor: one delayed message to the player for each of the
  // dungeon's turn limits still ahead, due on that turn, valued 0..2.
  void PostTurnLimitWarnings();
  // Floor play and the exit (dungeonfloorplay.cpp).
  void InstallTurnRules();
  // Takes the visit's hooks out of the turn manager and unbinds it.
  void RemoveTurnRules();
  // What the game state and the battle rules ask of the visit for its whole
  // life: the player's maximum barrage count (the cap of the barrage stock)
  // and whether every hit lands (a puzzle route, a floor without misses).
  void InstallRunHooks();
  void RemoveRunHooks();
  // What the events and the floor's stepping reach of the visit while a floor is played.
  void InstallEventHooks();
  void RemoveEventHooks();
  // The outcome just raised, as floor play takes it: a clear on the last
  // floor, the fade, the music, a loss dropping the clear, the clear prizes.
  void ResolveOutcome();
  void CallReturnHome();
  int32_t SettleFloor();
  // Run settlement (runsettlement.cpp).
  // The floor's turns into the run's and the character's totals, and the
  // thief's record when the floor's shop was robbed.
  void RecordFloorStatistics();
  // On leaving for another floor: the theft bit kept only for a thief, the
  // floor's dwimble ("lupsy_upper") carried.
  void CloseFloorStatus();
  // The party's state and items on the way into the dungeon `next`.
  void PrepareNextDungeon(const RouteDesc* current, const RouteDesc* next);
  // The party's items and the partners at the dungeon's exit.
  void SettleExitParty(bool lost, const RouteDesc* route);
  // A puzzle dungeon left for good keeps nothing: no equipment, bags, money,
  // dwimble, entry mark or materials.
  void StripPuzzleParty();
  // The item into the current storage; deleted, with one warning for the
  // batch, while the game has no storage.
  void StoreOrDelete(IItemImpl* item, bool& warned);
  // Tears the floor down; keepPlayer keeps the player and partners alive off
  // the floor, purge clears the shop and frozen flags of the items kept.
  void LeaveFloor(bool keepPlayer, bool purge);
  // The dungeon exit's steps: the run's result recorded; the result menu
  // opened; once it has closed, the closing hooks, the settlement, the save
  // and (with changeScene) the next scene.
  void BeginExit();
  void ShowResult();
  int32_t EndExit(bool changeScene);
  // The run saved on the floor under way (KeepRunOnClose).
  void SaveInPlace();
  // Saves the slot; the save indicator shows only for an accepted save, a
  // refused one is logged.
  void SaveRun(bool inProgress);
  void FailFloor();
  void BeginTextureBatch();
  void EndTextureBatch();
  // While the player is at the stair menu, or the floor is being left for
  // another (its closing story included), the next floor's pictures load in
  // the background; they are let go once that floor is set up, or when the
  // stair menu closes without a way taken.
  void LoadNextFloorAhead();
  void UpdateFloor(float dt);
  void AdvanceAdventure(float dt);
  bool ActionsIdle() const;
  bool PlacePlayer(const Orrin::Primitive::QzPoint& start, int32_t facing, bool& existed);

  DungeonHost host_;
  std::unique_ptr<ScriptManager> scripts_;
  ScriptCoroutine* coroutine_ = nullptr;
  std::unique_ptr<DungeonDescSet> desc_;
  std::unique_ptr<CDungeonCamera> camera_;
  std::unique_ptr<CDungeonMap> map_;
  std::unique_ptr<IVisitScreens> screens_;
  std::unique_ptr<MessageLogView> logView_;
  GeneratorTable generators_;
  std::unique_ptr<SpellCardTable> spellCards_;
  RouteDescSet routes_;
  AnimationObjectList animationObjects_;
  NextFloorPictures nextFloorAhead_;
  bool initialized_ = false;
  bool created_ = false;

  int32_t state_ = 0;
  int32_t subState_ = 0;
  float playTimeFraction_ = 0.0f;
  float titleTimer_ = 0.0f;
  uint32_t outcome_ = 0;
  bool running_ = false;
  bool prologueShown_ = false;
  bool teleportTarget_ = false;
  bool floorHidden_ = false;
  bool failed_ = false;
  SetupTimes setupTimes_;
  // Hooks the scripts set to something other than a function, each warned of once.
  std::set<std::string> hooksNotFunctions_;
  bool backToTitle_ = false;
  bool freshEntry_ = false;
  bool stronghold_ = false;
  bool shutDown_ = false;
  bool leaving_ = false;
  int32_t titleEffect_ = -1;
  float batchWait_ = 0.0f;
  bool textureBatchOpen_ = false;
};

// Whether a skill's cut-in picture plays: never when the floor has shown it
// (its floor bit), always when the play record has never seen it, else with
// 3 chances in 100 (ShouldPlayCutIn) or always (ShouldPlayCutInOnce), one draw
// of the game random generator either way.
bool ShouldPlayCutIn(int cutIn);
bool ShouldPlayCutInOnce(int cutIn);

// The visit in progress, null outside one (the dungeon scene sets it). Its
// screens take the item rules' equipment-frame refreshes
// (ItemServices::refreshEquipmentFrames) while it is the current one.
CDungeon* CurrentDungeon();
void SetCurrentDungeon(CDungeon* dungeon);
