// The dungeon object: construction of its members and its Lua state, the
// preparation for the requested dungeon, drawing by priority, the hooks'
// calls and the tear-down.
#include "game/dungeon/dungeon.h"

#include <algorithm>
#include <optional>

#include <lua.hpp>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/attack/spellcardmethod.h"
#include "game/battle/battleservices.h"
#include "game/anim/animcontainer.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorhooks.h"
#include "game/dungeon/dungeonshop.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/messagelogview.h"
#include "game/dungeon/playercontrolrules.h"
#include "game/dungeon/routescripttables.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/gameobjcommand.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/storyscenes.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/visitscreens.h"
#include "game/files/filesystem.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemservices.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/render/timestopfilter.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptbudget.h"
#include "game/script/scriptlimits.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "vx/system/logging.h"

namespace {

// Holds the current visit and builds, prepares, draws and tears down a dungeon object. Initialize
// makes the parts and the Lua state, Create then loads the requested dungeon into them, and
// Shutdown releases them in an order that respects who points at whom. The rest of the game
// reaches the visit through callbacks placed in the shared service records; these capture the
// dungeon, so each set is cleared again before the object goes. Script hooks are looked up as Lua
// globals and run on one coroutine, and drawing is queued by priority instead of being done at
// once.
CDungeon* g_current = nullptr;

// Dungeon d's files are sub-list d + 2 of the dungeon script archive.
constexpr int32_t kDungeonSubListBase = 2;

// Pushes the hook's function and true; false, with nothing pushed, when the
// scripts do not define it. An undefined hook is skipped quietly; one set to a
// value that cannot be called is a script's mistake, warned of once (`warned`).
bool PushHook(lua_State* L, const char* name, std::set<std::string>& warned) {
  lua_getfield(L, LUA_GLOBALSINDEX, name);
  if (lua_isfunction(L, -1)) return true;
  // insert().second is true only the first time a name goes in, so a hook called on many floors
  // gives one warning. The value is still on the stack here because luaL_typename reads it.
  if (!lua_isnil(L, -1) && warned.insert(name).second) {
    VX_LOG_WARNING << "Dungeon: hook \"" << name << "\" is a " << luaL_typename(L, -1)
                   << ", not a function; it is not called";
  }
  lua_pop(L, 1);
  return false;
}

// The tests run in order: a set run bit refuses, then an unset progress bit accepts, and only what
// passes both reaches the draw. Without a play record the second test is skipped and the draw
// decides.
bool CutInDecision(int cutIn, uint32_t chance) {
  const GameServices& services = GameServices::getInstance();
  const GameData* game = services.gameData;
  if (game && game->run.TestCutInBit(cutIn)) return false;
  if (services.playRecord && !services.playRecord->TestProgressBit(cutIn)) return true;
  // The remainder is 0 to 99, so a chance of 3 accepts 0, 1 and 2, while a chance of 100 accepts
  // every draw yet still takes a number from the generator.
  return GameRandom::Instance().nextUInt32() % 100 < chance;
}

}  // namespace

bool ShouldPlayCutIn(int cutIn) { return CutInDecision(cutIn, 3); }
bool ShouldPlayCutInOnce(int cutIn) { return CutInDecision(cutIn, 100); }

CDungeon* CurrentDungeon() { return g_current; }
// Everything is cleared before anything is set, so passing null, or changing to another dungeon,
// leaves no callback that still captures the previous one.
void SetCurrentDungeon(CDungeon* dungeon) {
  g_current = dungeon;
  // The item and action rules reach the current visit through their services.
  ItemServices& services = ItemServices::getInstance();
  services.refreshEquipmentFrames = nullptr;
  services.setVisitOutcome = nullptr;
  services.unlockTrophy = nullptr;
  services.startStory = nullptr;
  services.visitFloor = nullptr;
  if (dungeon == nullptr) return;
  services.refreshEquipmentFrames = [dungeon](int32_t which) {
    if (IVisitScreens* screens = dungeon->GetScreens()) screens->RefreshEquipmentFrames(which);
  };
  services.setVisitOutcome = [dungeon](uint32_t flags) { dungeon->SetOutcome(flags); };
  // The host is looked up at the time of the call, so a host set after this point is the one used,
  // and an empty field does nothing.
  services.unlockTrophy = [dungeon](int32_t trophy) {
    if (dungeon->GetHost().unlockTrophy) dungeon->GetHost().unlockTrophy(trophy);
  };
  services.startStory = [dungeon](const char* script, const std::vector<int32_t>& args) {
    return dungeon->StartAdventure(script, args);
  };
  services.visitFloor = [dungeon] { return dungeon->GetMap(); };
}

CDungeon::CDungeon() : animationObjects_(&CAnimContainer::getInstance()) {}

CDungeon::CDungeon(std::unique_ptr<IVisitScreens> screens)
    : screens_(std::move(screens)), animationObjects_(&CAnimContainer::getInstance()) {}

// Shutdown is a no-op if it has already run. The global and the service callbacks are cleared only
// when they belong to this dungeon, so destroying an older visit leaves a newer one connected.
CDungeon::~CDungeon() {
  Shutdown();
  if (g_current == this) SetCurrentDungeon(nullptr);
}

// Null before Initialize has made the script manager and after Shutdown has dropped it.
lua_State* CDungeon::GetLuaState() const { return scripts_ ? scripts_->GetState() : nullptr; }

CAdventureSystem* CDungeon::GetAdventure() const { return screens_ ? screens_->Story() : nullptr; }
HUDController* CDungeon::GetHud() const { return screens_ ? screens_->Hud() : nullptr; }
DungeonMenuController* CDungeon::GetMenus() const { return screens_ ? screens_->Menus() : nullptr; }

void CDungeon::SetHudHidden(bool hidden) {
  if (screens_) screens_->SetHudHidden(hidden);
}

void CDungeon::CloseMenuDialog() {
  if (screens_) screens_->CloseMenuDialog();
}

bool CDungeon::Initialize() {
  if (initialized_) {
    VX_LOG_ERROR << "Dungeon: Initialize called twice";
    return false;
  }
  // Checked before initialized_ is set: Shutdown relies on that flag to mean that screens_ is not
  // null.
  if (!screens_) {
    VX_LOG_ERROR << "Dungeon: Initialize without screens";
    return false;
  }
  // Set before the parts are made, so that Shutdown still tears down a visit whose later step
  // failed. It also means a failed Initialize cannot be tried again on the same object.
  initialized_ = true;
  desc_ = std::make_unique<DungeonDescSet>();
  scripts_ = std::make_unique<ScriptManager>();
  camera_ = std::make_unique<CDungeonCamera>();
  map_ = std::make_unique<CDungeonMap>();
  // The map keeps working with the camera through a plain pointer, which is why Shutdown drops the
  // map before the camera.
  map_->SetCamera(camera_.get());
  InstallVisitShop(*this);
  InstallRunHooks();
  spellCards_ = std::make_unique<SpellCardTable>();
  spellCards_->CreateSpellCardTable();
  // The table is tested on each call, so a lookup while there is no table gives null.
  ItemServices::getInstance().spellCard = [this](int32_t index) { return spellCards_ ? spellCards_->Get(index) : nullptr; };
  CActionManager::GetInstance();
  logView_ = std::make_unique<MessageLogView>();
  MessageLog& log = MessageLog::getInstance();
  if (!screens_->Build(*this)) return false;
  logView_->Initialize(log.GetScreenBox());
  log.SetView(logView_.get());
  if (!CGameObjManager::GetInstance()->Initialize(map_.get())) {
    VX_LOG_ERROR << "Dungeon: the game-object manager cannot be initialised";
    return false;
  }
  // The steps from here on need the state: the budget, the libraries, the story module and the
  // command modules are all applied to it, and PublishScripts runs scripts that may use them.
  if (!scripts_->Initialize()) {
    VX_LOG_ERROR << "Dungeon: the Lua state cannot be made";
    return false;
  }
  ScriptBudget::Apply(*scripts_);
  scripts_->OpenLibraries(ScriptManager::LibTable);
  if (!screens_->StartStories(*scripts_)) return false;
  // The item library comes after the dungeon's own modules.
  if (!AddScriptLibrary(new DungeonCommand(this)) ||
      !AddScriptLibrary(new GameObjCommand(CGameObjManager::GetInstance())) || !AddScriptLibrary(new ItemCommand())) {
    return false;
  }
  if (!PublishScripts()) return false;
  // The counter is returned by reference and restarts at 0 for each visit.
  ObjectHandleCounter() = 0;
  animationObjects_.Clear();
  return true;
}

// The lambdas capture this and read the members when called, not now, so they follow the player,
// route and descriptions as these change. RemoveRunHooks must clear every hook set here.
void CDungeon::InstallRunHooks() {
  if (GameData* game = GameServices::getInstance().gameData) {
    game->SetMaxBarrageSource([this]() -> std::optional<uint32_t> {
      const CActor* player = map_ ? map_->GetViewer() : nullptr;
      if (!player) return std::nullopt;
      // A negative value would wrap in the unsigned cast: -1 would become 4294967295. The clamp
      // turns it into 0.
      return static_cast<uint32_t>(std::max(player->GetMaxBarrage(), 0));
    });
  }
  BattleServices::getInstance().everyHitLands = [this] {
    const RouteDesc* route = GetCurrentDungeonRecord();
    // A puzzle route is enough by itself; otherwise the descriptions decide, and without them the
    // answer is no.
    return (route && route->puzzle) || (desc_ && !desc_->IsMissEnabled());
  };
  BattleServices::getInstance().theftTotals = RecordedTheftTotals;
  BattleServices::getInstance().raceKillerTarget = RaceKillerRaceOf;
  ActorServices::getInstance().changeHudActor = [this](int32_t actorType) {
    if (screens_) screens_->ChangeHudActor(actorType);
  };
}

void CDungeon::RemoveRunHooks() {
  if (GameData* game = GameServices::getInstance().gameData) game->SetMaxBarrageSource(nullptr);
  BattleServices::getInstance().everyHitLands = nullptr;
  BattleServices::getInstance().theftTotals = nullptr;
  BattleServices::getInstance().raceKillerTarget = nullptr;
  ActorServices::getInstance().changeHudActor = nullptr;
}

// Takes ownership of the raw pointer at once, so a refused module is deleted on return. One that
// is accepted but fails to publish stays with the manager.
bool CDungeon::AddScriptLibrary(IScriptCommand* command) {
  // The module is the manager's once it takes it; until then it is ours to drop.
  std::unique_ptr<IScriptCommand> module(command);
  if (!scripts_->AddCommand(command)) {
    VX_LOG_ERROR << "Dungeon: the script manager refused a library module";
    return false;
  }
  // Without the release both the local pointer and the manager would delete the module.
  static_cast<void>(module.release());
  // The state is built already, so the module publishes itself now.
  lua_State* L = scripts_->GetState();
  if (!command->Register(L) || !command->RegisterFunctions(L)) {
    VX_LOG_ERROR << "Dungeon: a library module could not be published";
    return false;
  }
  return true;
}

// The route tables go into the state first, so that the common scripts can read them while they
// run; the route records are loaded last.
bool CDungeon::PublishScripts() {
  PublishRouteScriptTables(scripts_->GetState());
  if (!scripts_->RunArchiveScripts(FileGroup::Dungeon, 0)) {
    VX_LOG_ERROR << "Dungeon: the common dungeon scripts (sub-list 0 of the dungeon archive) do not run";
    return false;
  }
  if (!routes_.Load(scripts_.get())) {
    VX_LOG_ERROR << "Dungeon: the route records do not load";
    return false;
  }
  return true;
}

// Reads the run's dungeon, which Create sets, and not the requested one in currentDungeon.
const RouteDesc* CDungeon::GetCurrentDungeonRecord() const {
  const GameData* game = GameServices::getInstance().gameData;
  return game ? routes_.GetRoute(game->run.dungeon) : nullptr;
}

bool CDungeon::Create() {
  GameData* game = GameServices::getInstance().gameData;
  if (!initialized_ || !game) {
    VX_LOG_ERROR << "Dungeon: Create without an initialised dungeon or a game";
    return false;
  }
  const int32_t id = game->currentDungeon;
  // The id is checked before it is narrowed to 16 bits below, so an unknown id leaves the run's
  // dungeon unchanged.
  if (!routes_.GetRoute(id)) {
    VX_LOG_ERROR << "Dungeon: dungeon " << id << " is not among the " << routes_.GetRouteCount() << " route records";
    return false;
  }
  game->run.dungeon = static_cast<uint16_t>(id);
  // Dungeon 3, for example, reads sub-list 5. LoadDungeon is reached only when Init has succeeded.
  if (!desc_->Init(FileGroup::Dungeon, id + kDungeonSubListBase, scripts_.get()) || !desc_->LoadDungeon()) {
    VX_LOG_ERROR << "Dungeon: the descriptions of dungeon " << id << " do not load";
    return false;
  }
  // What the dungeon's own scripts define is where every floor's hooks start.
  KeepDungeonHooks(scripts_->GetState());
  generators_ = CreateGeneratorTable();
  if (!screens_->CreateMenus(*this)) return false;
  screens_->ChangeHudActor(game->PlayerCharacter());
  MessageLog::getInstance().AttachRenderer();
  CGameObjManager::GetInstance()->RefreshPlayerLook(game->PlayerCharacter());
  if (ScreenFade* fade = GameServices::getInstance().screenFade) fade->SetCovered(ScreenFade::Colour{});
  created_ = true;
  return true;
}

void CDungeon::ResumeSuspended() {
  GameData* game = GameServices::getInstance().gameData;
  if (!game) return;
  // Clears script variables 0 to 4, both ends included.
  for (int v = 0; v <= 4; ++v) game->vars.SetVar(v, 0);
  const RouteDesc* route = GetCurrentDungeonRecord();
  CDungeonItemManager::GetInstance()->SetupRunIdentification(route ? route->unidentifiedItems : 0);
}

void CDungeon::ForwardAdventureInput(int32_t, int32_t, int32_t) {
  // The adventure scene reads its keys itself; nothing is forwarded yet.
}

void CDungeon::OnSceneResume() {
  if (screens_) screens_->ResumeStory();
  // The scene above may have drawn with other targets.
  MessageLog::getInstance().AttachRenderer();
}

// The null pointer selects the private overload and means that no argument is passed, which keeps
// it distinct from an argument of 0.
bool CDungeon::CallHook(const char* name) { return CallHook(name, nullptr); }

bool CDungeon::CallHook(const char* name, int32_t argument) { return CallHook(name, &argument); }

bool CDungeon::CallHook(const char* name, const int32_t* argument) {
  if (!coroutine_ || !coroutine_->thread) return false;
  lua_State* L = coroutine_->thread;
  // The height before the hook is pushed serves twice: the error handler ends up at top + 1, and
  // the final lua_settop returns to it on success and failure alike.
  const int top = lua_gettop(L);
  if (!PushHook(L, name, hooksNotFunctions_)) return false;
  // The handler below the hook names the script's line of any error.
  lua_pushcfunction(L, LuaErrorWithPosition);
  // Moves the handler beneath the function. With top at 4 the handler is at 5, the function at 6
  // and an argument at 7, as lua_pcall needs the function directly below its arguments.
  lua_insert(L, -2);
  if (argument) lua_pushinteger(L, *argument);
  int status = 0;
  {
    // The inner scope ends this object as soon as the hook returns, before the error is read and
    // logged.
    const ScriptCall call(L);
    status = lua_pcall(L, argument ? 1 : 0, 0, top + 1);
  }
  if (status != 0) {
    // Copied into a string while the message is still on the stack; lua_settop below discards it.
    const std::string why = ScriptLimits::ErrorText(L, -1);
    const GameData* game = GameServices::getInstance().gameData;
    VX_LOG_ERROR << "Dungeon " << (game ? game->run.dungeon : -1) << " floor "
                 << (game ? game->run.floor + 1 : 0) << ": hook \"" << name << "\" failed: " << why;
  }
  lua_settop(L, top);
  return status == 0;
}

bool CDungeon::StartAdventure(const char* name, const std::vector<int32_t>& args) {
  IStoryScenes* stories = screens_ ? screens_->Stories() : nullptr;
  if (!coroutine_ || !stories) return false;
  lua_State* L = coroutine_->thread;
  // Used only to test that the function exists. It is popped again because StartStory is given the
  // name, not the function.
  if (!PushHook(L, name, hooksNotFunctions_)) return false;
  lua_pop(L, 1);
  std::vector<ScriptValue> values;
  for (int32_t a : args) values.push_back(ScriptValue::FromInt(a));
  return stories->StartStory(coroutine_, name, values);
}

void CDungeon::SetGlobalNil(const char* name) {
  if (lua_State* L = GetLuaState()) {
    lua_pushnil(L);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
  }
}

void CDungeon::RecreateCoroutine() {
  FreeCoroutine();
  if (scripts_) coroutine_ = scripts_->CreateCoroutine();
}

// The coroutine is destroyed by the manager that made it, so this must run while scripts_ still
// exists. Calling it with no coroutine does nothing.
void CDungeon::FreeCoroutine() {
  if (coroutine_ && scripts_) scripts_->DestroyCoroutine(coroutine_);
  coroutine_ = nullptr;
}

// Only queues callbacks; the queue orders them by priority, so the order of the Push calls here is
// not the drawing order. They hold plain pointers to the visit's parts, which must still exist
// when the queue draws.
void CDungeon::RegisterDraw() {
  if (!running_) return;
  GameServices& services = GameServices::getInstance();
  if (!services.renderQueue) return;
  Orrin::Graphics::QzRenderQueue& queue = *services.renderQueue;
  IVisitScreens* screens = screens_.get();
  if (AdventureFullScreen()) {
    queue.Push(eDrawPriority::LogWindow, [screens] { screens->DrawStory(); });
    return;
  }
  if (AdventureRunning()) screens->PrepareStoryFilters();
  // The floor, the head-up display and the layers under the story are still
  // queued (their callbacks may push more), but not drawn.
  if (AdventureCoversScreen()) queue.HideBehind(eDrawPriority::LogWindow);
  // While time stands still everything up to the head-up display is drawn
  // through the screen filter: it begins as the queue's first draw, beyond
  // every priority, and the overlay's draw ends it.
  if ((GetFloorFlags() & FloorFlagTimeStopped) != 0) {
    Orrin::Graphics::IOrrinSpriteDraw* sprites = services.sprites;
    // Both paths below queue DrawOverlay, which ends the filter.
    queue.Push(eDrawPriority::MaxPriority, [sprites] { TimeStopFilter::Begin(sprites); });
  }
  const GameData* game = services.gameData;
  // With this flag set, the floor, its objects and the action drawing are left out; the overlay
  // and a running story remain.
  if (game && (game->stateFlags & GameData::kFloorSetupFlag)) {
    queue.Push(eDrawPriority::HeadupDisplay, [this] { DrawOverlay(); });
    if (AdventureRunning()) queue.Push(eDrawPriority::LogWindow, [screens] { screens->DrawStory(); });
    return;
  }
  if (!floorHidden_) RegisterFloorDraw(queue);
  queue.Push(eDrawPriority::HeadupDisplay, [this] { DrawOverlay(); });
  // A hidden floor loses its effects, popups and objects as well, but the overlay, the story and
  // the actions are still queued.
  if (!floorHidden_) {
    CDungeonCamera* camera = camera_.get();
    Orrin::Graphics::IOrrinSpriteDraw* sprites = services.sprites;
    queue.Push(eDrawPriority::ScreenEffect, [camera, sprites] {
      CGameObjManager::GetInstance()->DrawScreenEffects(sprites, *camera);
    });
    queue.Push(eDrawPriority::DamagePopup, [camera, sprites] {
      CGameObjManager::GetInstance()->DrawPopups(sprites, *camera);
    });
    queue.Push(eDrawPriority::GameObj, [camera, sprites] {
      CGameObjManager::GetInstance()->DrawObjects(sprites, *camera);
    });
  }
  if (AdventureRunning()) queue.Push(eDrawPriority::LogWindow, [screens] { screens->DrawStory(); });
  if (CActionManager* actions = CActionManager::FindInstance()) actions->Draw();
}

void CDungeon::RegisterFloorDraw(Orrin::Graphics::QzRenderQueue& queue) {
  // A map without cells has nothing built to draw.
  if (map_ && map_->GetCellCount() > 0) map_->QueueDraw(queue, *camera_, GameServices::getInstance().sprites);
}

void CDungeon::DrawOverlay() {
  // Comes first so that nothing drawn below passes through the filter. It is called on every
  // overlay draw, whether or not time is stopped.
  TimeStopFilter::End(GameServices::getInstance().sprites);
  const GameData* game = GameServices::getInstance().gameData;
  const bool ended = game && (game->stateFlags & GameData::kFloorSetupFlag);
  if (!ended) {
    screens_->DrawHud();
    // The log and the menus exclude each other: with menus closed the HUD and the log are drawn,
    // with menus open the HUD and the menus. When the setup flag is set, only open menus are
    // drawn.
    if (!screens_->MenusOpen()) {
      logView_->Draw();
      return;
    }
  }
  if (screens_->MenusOpen()) screens_->DrawMenus();
}

void CDungeon::Shutdown() {
  // Makes an explicit call followed by the destructor's run the tear-down once, and skips a visit
  // that was never initialised and so may have no screens.
  if (shutDown_ || !initialized_) return;
  shutDown_ = true;
  EndTextureBatch();
  nextFloorAhead_.Release();
  // The story scenes' options window goes with the menus.
  screens_->ReleaseMenus();
  RemoveTurnRules();
  // FindInstance is used because the manager may not exist. The objects are released and destroyed
  // while the map, the camera and the Lua state are still there.
  if (CGameObjManager* objects = CGameObjManager::FindInstance()) {
    objects->ReleaseAll(false);
    objects->DestroyReleased(nullptr);
  }
  CGameObjManager::DestroyInstance();
  CActionManager::DestroyInstance();
  screens_->ReleaseHud();
  // The log outlives the visit, so its pointer is cleared before the view is deleted, but only if
  // it still points to this visit's view.
  if (MessageLog::getInstance().GetView() == logView_.get()) MessageLog::getInstance().SetView(nullptr);
  logView_.reset();
  screens_->EndStory();
  FreeCoroutine();
  RemoveVisitShop(*this);
  // Must precede the resets below, since these hooks read the map, the descriptions and the
  // screens.
  RemoveRunHooks();
  ItemServices::getInstance().spellCard = nullptr;
  if (spellCards_) spellCards_->DestroySpellCardTable();
  spellCards_.reset();
  map_.reset();
  camera_.reset();
  // The adventure scene's module stays with the script manager: the state goes first.
  if (scripts_) scripts_->Shutdown();
  screens_->ReleaseStories();
  // The manager object itself goes only after ReleaseStories, because it still refers to the story
  // module.
  scripts_.reset();
  desc_.reset();
  animationObjects_.Clear();
  if (host_.stopAllEffects) host_.stopAllEffects();
  for (auto& generator : generators_) generator.reset();
  if (host_.purgeTextures) host_.purgeTextures();
}
