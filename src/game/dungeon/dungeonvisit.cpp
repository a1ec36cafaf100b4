// The visit's per-frame update and its state machine: floor set-up through
// the floor script's hooks (build, placement, prologue, title, "loaded"),
// then floor play.
#include <algorithm>
#include <cmath>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelogview.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/startcell.h"
#include "game/dungeon/storyscenes.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/visitscreens.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorhooks.h"
#include "game/dungeon/floorsetup.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/partyrecord.h"
#include "game/dungeon/visualdimness.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/map/layers/maplayer.h"
#include "game/render/screenfade.h"
#include "game/script/luahelpers.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "game/state/playtime.h"
#include "vx/platform/clock.h"
#include "vx/system/logging.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr float kFadeSeconds = 0.42f;
// Both times are upper limits: the title also ends when its effect finishes or the skip key is
// pressed.
constexpr float kAnnounceSeconds = 6.0f;
constexpr float kTitleSeconds = 4.0f;
constexpr float kCameraLift = 75.0f;
constexpr float kBatchWaitSeconds = 10.0f;

GameData* Game() { return GameServices::getInstance().gameData; }

// The total stops at kMaxShownPlayTime instead of growing past it.
int64_t AddPlayTime(int64_t total, int64_t seconds) {
  return std::min(total + seconds, static_cast<int64_t>(kMaxShownPlayTime));
}

bool InventoryEmpty(const CActor* actor) { return !actor || !actor->inventory_ || actor->inventory_->Size() == 0; }

void IdentifyInventory(CActor* actor) {
  if (actor && actor->inventory_) actor->inventory_->IdentifyAll();
}

}  // namespace

float CDungeon::GameSpeed() const {
  // A missing callback, zero or a negative speed all give 1, so scaled time neither stops nor runs
  // backwards.
  const float speed = host_.gameSpeed ? host_.gameSpeed() : 1.0f;
  return speed > 0.0f ? speed : 1.0f;
}

void CDungeon::RequestFixedFrame() const {
  if (const auto& fix = GameServices::getInstance().fixFrameTime) fix();
}

// False only while a fade is between its two ends. Without a fade service the answer is true, so
// the set-up steps that wait on it do not hang.
bool CDungeon::FadeSettled() const {
  const ScreenFade* fade = GameServices::getInstance().screenFade;
  return !fade || fade->IsOff() || fade->IsCovered();
}

void CDungeon::FadeInBlack(float seconds) const {
  if (ScreenFade* fade = GameServices::getInstance().screenFade) fade->FadeIn(seconds, ScreenFade::Colour{});
}

void CDungeon::CoverScreen() const {
  if (ScreenFade* fade = GameServices::getInstance().screenFade) fade->SetCovered(ScreenFade::Colour{});
}

bool CDungeon::AdventureRunning() const {
  const IStoryScenes* stories = screens_ ? screens_->Stories() : nullptr;
  return stories != nullptr && stories->StoryRunning();
}

// A movie covers the whole screen: the floor is neither updated nor drawn.
bool CDungeon::AdventureFullScreen() const { return screens_ && screens_->StoryFullScreen(); }

bool CDungeon::AdventureCoversScreen() const {
  // Without a frame queue nothing of the visit is drawn, the story neither.
  return running_ && GameServices::getInstance().renderQueue != nullptr && AdventureRunning() && !AdventureFullScreen() &&
         screens_->StoryCoversScreen();
}

bool CDungeon::ActionsIdle() const {
  // FindInstance may give null, which counts as idle. Queued, batched, concurrent and pending
  // concurrent actions must all be gone, otherwise the set-up would go on while something still
  // plays.
  const CActionManager* actions = CActionManager::FindInstance();
  return !actions || (actions->GetQueueSize() == 0 && actions->GetBatchSize() == 0 &&
                      actions->GetConcurrentCount() == 0 && actions->GetPendingConcurrentCount() == 0);
}

void CDungeon::AdvanceAdventure(float dt) {
  // screens_ is not tested here; FloorSetup calls this only after AdventureRunning has returned
  // true, which implies it is set.
  screens_->UpdateStory(dt);
}

// Runs one frame: the state handler first, then the play clock, the floor and the game objects. A
// handler returns the next state, or -1 to stay. Once failed_ or leaving_ is set, nothing more is
// updated.
void CDungeon::Update(float dt) {
  if (failed_ || leaving_ || !created_) return;
  int32_t next = -1;
  switch (state_) {
    case FloorSetupState: next = FloorSetup(dt); break;
    case FloorPlayState: next = FloorPlay(dt); break;
    default: next = FloorExit(dt); break;
  }
  if (next >= 0 && !failed_) {
    state_ = next;
    // Each state starts at step 0. Steps within a state change subState_ themselves and return -1,
    // so that this reset does not undo them.
    subState_ = 0;
  }
  const float scaled = dt * GameSpeed();
  if (running_) {
    if (state_ != FloorExitState) {
      // Play time counts real seconds, not scaled ones. The fraction is carried over: 0.7 plus a
      // frame of 0.5 makes 1.2, so 1 second is added to both totals and 0.2 stays.
      playTimeFraction_ += dt;
      if (playTimeFraction_ > 1.0f) {
        const auto whole = static_cast<int64_t>(playTimeFraction_);
        playTimeFraction_ = std::fmod(playTimeFraction_, 1.0f);
        if (GameData* game = Game()) {
          game->run.playTime = AddPlayTime(game->run.playTime, whole);
          if (CharacterPlayRecord* record = game->CurrentPlayRecord()) {
            record->playTime = AddPlayTime(record->playTime, whole);
          }
        }
      }
    }
    if (AdventureFullScreen()) return;
    UpdateFloor(dt);
  }
  // The objects are updated even when running_ is false; only a full-screen story holds them
  // still.
  if (!AdventureFullScreen()) CGameObjManager::GetInstance()->Update(scaled);
}

void CDungeon::UpdateFloor(float dt) {
  // The HUD and the menus take real time, while the log view, the layers, the dimness and the
  // camera follow the game speed.
  const float scaled = dt * GameSpeed();
  screens_->UpdateHud(dt);
  logView_->Update(scaled);
  map_->UpdateMapLayers(scaled);
  if (VisualDimness* dimness = map_->GetVisualDimness()) dimness->Update(scaled);
  camera_->Update(scaled);
  screens_->UpdateMenus(dt);
  // Comes after the camera's own update, so the objects are given the camera as it stands for this
  // frame.
  animationObjects_.Update(camera_.get());
}

void CDungeon::BeginTextureBatch() {
  // The flag pairs each begin with one end: a second call while a batch is open does nothing, and
  // without a begin callback no batch counts as open.
  if (textureBatchOpen_ || !host_.beginTextureBatch) return;
  host_.beginTextureBatch();
  textureBatchOpen_ = true;
}

void CDungeon::EndTextureBatch() {
  if (!textureBatchOpen_) return;
  textureBatchOpen_ = false;
  if (host_.endTextureBatch) host_.endTextureBatch();
}

// Ends the visit from any point of the set-up without saving. The texture batch is closed first,
// so it does not stay open behind the title scene.
void CDungeon::FailFloor() {
  EndTextureBatch();
  failed_ = true;
  running_ = false;
  DungeonRelay::getInstance().flags |= DungeonRelay::kLeftForTitle;
  if (host_.changeScene) host_.changeScene(kTitleSceneId);
}

bool CDungeon::PlacePlayer(const QzPoint& start, int32_t facing, bool& existed) {
  bool placed = false;
  // existed reports on the last attempt made. BuildFloor uses it to decide whether the carried
  // party still has to be applied to the actors.
  existed = map_->PlacePlayerParty(start, facing, &placed);
  if (placed) return true;
  // The start cell would not take him: any cell he may enter.
  existed = map_->PlacePlayerParty({-1, -1}, facing, &placed);
  return placed;
}

// Builds the whole floor in one call and returns -1 on every path. Success is shown by subState_
// 1, failure by failed_, and a return to the title by leaving_. The order counts: description,
// flags and route, map, party, then contents, since each step uses what the earlier ones set up.
int32_t CDungeon::BuildFloor() {
  GameData* game = Game();
  DungeonRelay& relay = DungeonRelay::getInstance();
  setupTimes_ = {};
  int64_t partStart = vx::systemClock().nowNanoseconds();
  // The time since the last part ended into `part`.
  const auto endPart = [&partStart](double& part) {
    const int64_t now = vx::systemClock().nowNanoseconds();
    // Nanoseconds become seconds: 250000000 gives 0.25.
    part = double(now - partStart) * 1e-9;
    partStart = now;
  };
  outcome_ = 0;
  // Seeding comes before the description is loaded and the map is built, so their draws from this
  // generator start from the run's stored floorSeed.
  GameRandom::Instance().setSeed(game->floorSeed);
  BeginTextureBatch();

  int32_t script = relay.pendingFloorScript;
  // Kept in a member because the relay is reset below, while FloorSetup still needs to know on
  // later frames that no title is due. A teleport's script wins over a pending floor script.
  teleportTarget_ = relay.teleportFloorScript >= 0;
  if (teleportTarget_) script = relay.teleportFloorScript;
  // The floor's script defines its own hooks; none of the last floor's stay.
  RestoreDungeonHooks(GetLuaState());
  if (!desc_->LoadFloor(game->run.floor, script)) {
    VX_LOG_ERROR << "Dungeon " << game->run.dungeon << " floor " << game->run.floor + 1
                 << ": the floor description does not load; the visit ends";
    FailFloor();
    return -1;
  }
  QzPoint start;
  desc_->GetPlayerPoint(start.x, start.y);
  bool describedStart = true;
  int32_t facing = Dir(eDirectionType::South);
  // The relay's position and facing count only when a script was asked for. If either coordinate
  // is negative, the described start stays; a direction of -1 keeps South, and others wrap to 0 to
  // 7, so 9 becomes 1.
  if (script >= 0) {
    if (relay.teleportColumn >= 0 && relay.teleportRow >= 0) {
      start = {relay.teleportColumn, relay.teleportRow};
      describedStart = false;
    }
    if (relay.teleportDirection != -1) facing = relay.teleportDirection & 7;
  }
  // The requests are used up here, after the last read of the script and the target cell; left in
  // place they would steer the next floor as well.
  relay.ResetFloorScripts();

  RecreateCoroutine();
  game->vars.SetFlag(eGF::invalid_suspend, false);
  backToTitle_ = game->vars.GetFlag(eGF::back_to_title);
  // The bit is read and then cleared, so it marks a fresh entry for one floor only.
  freshEntry_ = (game->stateFlags & GameData::kSuspendedRun) != 0;
  game->stateFlags &= static_cast<uint8_t>(~GameData::kSuspendedRun);
  relay.pendingNextDungeon = -1;

  // The hook runs before the route switches are refreshed from the same variables, so flags it
  // sets can still affect the route record fetched next.
  CallHook("setup_flags");
  routes_.RefreshRouteSwitches(game->vars);
  const RouteDesc* route = GetCurrentDungeonRecord();
  stronghold_ = route && route->stronghold;

  FloorPopulation population;
  population.desc = desc_.get();
  population.route = route;
  population.game = game;
  population.objects = CGameObjManager::GetInstance();
  population.items = CDungeonItemManager::GetInstance();
  population.spawnEvent = [this](int32_t handle) { CallHook("spawn_event", handle); };
  population.makeLandform = [](int32_t type) { return CGameObjManager::GetInstance()->CreateLandform(type); };
  // The population and the changed-player hook are handed over before Setup and the placement. The
  // lambdas that capture this need the visit to outlive their use by the map.
  map_->SetPopulation(population);
  map_->SetPlayerChangedHook([this](CActor& viewer) {
    CGameObjManager::GetInstance()->RefreshPlayerLook(viewer.actorType_);
    screens_->ChangeHudActor(viewer.actorType_);
  });
  FloorSetupContext context;
  context.desc = desc_.get();
  context.generators = &generators_;
  context.objects = population.objects;
  context.nonCorridor = route && route->nonCorridor;
  context.floorFlags = game->run.floorState.floorRuleFlags;
  context.dungeonId = game->run.dungeon;
  context.minimapOrbQuery = [](const CActor& actor, int orb) { return actor.HasEquipSplashOrb(orb); };
  // The floor draws and loads through the game's drawer and container.
  context.textures = GameServices::getInstance().textures;
  const MapLayerServices layers{GameServices::getInstance().sprites, context.textures};
  context.layerServices = &layers;
  endPart(setupTimes_.describe);
  const eFloorSetup built = map_->Setup(context);
  endPart(setupTimes_.build);
  if (built == eFloorSetup::BuildFailed) {
    VX_LOG_ERROR << "Dungeon " << game->run.dungeon << " floor " << game->run.floor + 1
                 << ": the floor could not be built; the visit ends without saving";
    FailFloor();
    return -1;
  }
  // A drawn layout knows nothing of the described start: the party starts
  // as near to it as the layout allows (a start asking for a random room
  // cell, or a floor without any room floor, leaves it to the placement).
  QzPoint nearest;
  // A teleport's cell is left as given; only a described start on a procedural map is moved to the
  // nearest cell found.
  if (describedStart && map_->mapType_ == eMapType::ProceduralMap && FindPartyStart(*map_, start, nearest)) {
    start = nearest;
  }
  bool existed = false;
  if (!PlacePlayer(start, facing, existed)) {
    VX_LOG_ERROR << "Dungeon " << game->run.dungeon << " floor " << game->run.floor + 1
                 << ": no cell takes the player; the visit ends";
    FailFloor();
    return -1;
  }
  // A party that was already on the map keeps its state; applying the carried record again would
  // overwrite it.
  if (!existed) ApplyCarriedParty(freshEntry_, stronghold_);
  if (route && route->puzzle) ResetPuzzleParty();
  CallHook("init");
  endPart(setupTimes_.place);
  if (backToTitle_) {
    DungeonRelay::getInstance().flags |= DungeonRelay::kLeftForTitle;
    // The flag is cleared before SaveRun, so the saved game does not send the player back to the
    // title again. The relay, the batch and the save are settled before the scene changes, and
    // leaving_ then stops further updates.
    game->vars.SetFlag(eGF::back_to_title, false);
    EndTextureBatch();
    SaveRun(false);
    if (host_.changeScene) host_.changeScene(kTitleSceneId);
    leaving_ = true;
    return -1;
  }
  PopulateFloor();
  CallHook("retrieve_items");
  CallHook("supply_items");
  // The shop is stocked after the general items and the two item hooks have run.
  map_->GetShop().CreateMerchandise(GetLuaState());
  SelectFloorBgm();
  TurnManager::getInstance()->ResetForFloor(map_.get());
  CallHook("setup");
  endPart(setupTimes_.populate);

  CActor* player = map_->GetViewer();
  camera_->Setup(1, 1280, 720, player);
  camera_->lift_ = kCameraLift;
  map_->ResetDimnessAt(player->GetPoints());
  map_->UpdateVisualDimness();
  screens_->ShowFloorFrame(player);
  screens_->SetMenuPlayer(player);
  RequestFixedFrame();

  // Set before the call and tested again after it, so the prologue counts as shown only if it
  // started and nothing cleared the flag meanwhile.
  prologueShown_ = true;
  if (StartAdventure("prologue") && prologueShown_) {
    FadeInBlack(kFadeSeconds);
  } else {
    prologueShown_ = false;
    CoverScreen();
  }
  PrepareActorsForPlay(stronghold_);
  endPart(setupTimes_.present);
  // Lets Update run the floor, and with it the play clock, while the prologue plays. Set only now,
  // when map, camera and screens are ready for UpdateFloor.
  running_ = true;
  RequestFixedFrame();
  subState_ = 1;
  return -1;
}

void CDungeon::ApplyCarriedParty(bool freshEntry, bool stronghold) {
  GameData* game = Game();
  CActor* player = map_->GetViewer();
  PartySnapshot& party = game->run.party;
  if (stronghold) game->ClearParty();
  // The saved status is left out in one case only, a fresh entry into a stronghold. A later
  // stronghold floor or an ordinary dungeon applies it.
  const bool withStatus = !(freshEntry && stronghold);
  ApplyActorSnapshot(party.player, *player, withStatus);
  size_t i = 0;
  for (CActor* actor : map_->GetFriends()) {
    // Partners are matched by order, not by type. Friends beyond the end of the record are left as
    // they were placed.
    if (i < party.partners.size()) ApplyActorSnapshot(party.partners[i++], *actor, withStatus);
  }
  const RouteDesc* route = GetCurrentDungeonRecord();
  // What the stronghold's bag cannot hold goes to the storage, in bag order.
  if (stronghold && route && player->inventory_) {
    bool warned = false;
    while (player->inventory_->Size() > route->inventoryCapacity) {
      // Removing at the capacity index takes the first item that does not fit. With a capacity of
      // 20 and 23 items, index 20 is taken three times and items 0 to 19 stay. The warned flag is
      // shared by the whole loop.
      StoreOrDelete(player->inventory_->RemoveAt(route->inventoryCapacity), warned);
    }
  }
  // What follows belongs to the entry alone; on later floors it would raise the counters again and
  // reset the barrage and power.
  if (!freshEntry) return;
  bool allEmpty = InventoryEmpty(player);
  if (map_->floorType_ != eFloorType::Stronghold) {
    IdentifyInventory(player);
    for (CActor* actor : map_->GetFriends()) {
      IdentifyInventory(actor);
      allEmpty = allEmpty && InventoryEmpty(actor);
    }
    // The mark needs every store to be empty: money, fuel, carried stock, and the bags of the
    // player and all friends. One item on one partner is enough to prevent it.
    if (game->moneyCarried == 0 && game->FuelCarried() == 0 && game->IsCarriedStockEmpty() && allEmpty) {
      game->run.runFlags |= DungeonRunRecord::kEnteredEmptyHanded;
    }
    if (CharacterPlayRecord* record = game->CurrentPlayRecord()) AddRecordCount(record->challenges);
    PlayRecord* records = GameServices::getInstance().playRecord;
    // On a solo route no character's use count is raised, though the challenge count above still
    // is.
    if (records && !(route && route->solo)) {
      for (int16_t type : game->Party()) AddRecordCount(records->FindOrAddCharacterRecord(type).uses);
    }
    if (route && route->skinDive) game->run.runFlags |= DungeonRunRecord::kNoBanking;
  }
  game->entryMark = 1;
  game->entryByte = 0;
  // A dungeon is entered with the first barrage selected and one shot in
  // stock, whatever was spent before (the camp's hall included).
  game->barrageKind = 0;
  game->SetPower(1);
  // Called last, so the script finds the entry values already set and may change them.
  CallHook("enter_dungeon");
}

// A puzzle dungeon starts every floor from nothing: no equipment, no bag,
// level 1 at full HP, no money, dwimble or materials.
void CDungeon::ResetPuzzleParty() {
  StripPuzzleParty();
  std::vector<CActor*> party;
  if (CActor* player = map_->GetViewer()) party.push_back(player);
  for (CActor* actor : map_->GetFriends()) party.push_back(actor);
  for (CActor* actor : party) {
    actor->level_ = 1;
    actor->RestartStatus();
  }
  CraftingTables::Instance().ResetVisitFlags();
}

void CDungeon::PopulateFloor() {
  map_->SetupRooms();
  map_->PlaceFloorActors();
  // Rows 0 to 3 keep out of shops and buried treasure rooms; row 4 is placed without such limits.
  for (int row = 0; row < 4; ++row) map_->PlaceFloorItems(row, PlaceNoShop | PlaceNoBuriedTreasure);
  map_->PlaceFloorItems(4, 0);
  map_->PlaceFloorLandforms(0);
}

// Preloads each actor's textures. In a stronghold it also takes out any non-player character whose
// type matches the player or a friend, since that character would otherwise stand there twice.
void CDungeon::PrepareActorsForPlay(bool stronghold) {
  const CActor* player = map_->GetViewer();
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Actor)) {
    auto* actor = static_cast<CActor*>(obj);
    actor->PreloadAnimTextures();
    if (!stronghold || actor->category_ != eActorCategory::NonPlayer) continue;
    bool copy = player && actor->actorType_ == player->actorType_;
    for (const CActor* f : map_->GetFriends()) copy = copy || actor->actorType_ == f->actorType_;
    if (!copy) continue;
    // The double is not destroyed here. It gives up its cell, is hidden and inactive, and loses
    // its action points and conditions, so it neither blocks the way nor acts.
    map_->DetachFromCell(actor);
    actor->visible_ = 0;
    actor->objFlags_ |= GameObjFlags::Inactive;
    actor->ClearActionPoints();
    actor->conditions_.RemoveAll();
  }
}

// Walks through the steps in subState_: build, prologue, fade to the title, textures and title,
// pending actions, then the story started by "loaded". Each frame handles one step and returns -1
// until FloorPlayState is due.
int32_t CDungeon::FloorSetup(float dt) {
  GameData* game = Game();
  switch (subState_) {
    case 0:
      // The build takes place within one frame, so it waits until no fade is under way that it
      // would freeze halfway.
      if (!FadeSettled()) return -1;
      return BuildFloor();
    case 1: {
      if (AdventureRunning()) {
        // The prologue pauses while a save is in progress, but the step still waits for it.
        if (!(host_.saveBusy && host_.saveBusy())) AdvanceAdventure(dt);
        return -1;
      }
      running_ = false;
      // A teleport shows no title, and neither does a prologue that has already asked for the next
      // dungeon or a teleport; the screen is covered instead.
      if (!teleportTarget_ && !(outcome_ & (eGameFlags::NextDungeon | eGameFlags::Teleport))) {
        titleEffect_ = -1;
        if (desc_->IsAnnounceEnabled()) {
          titleEffect_ = kAnnounceEffect;
          if (host_.playEffect) {
            // The stored floor counts from 0, so floor 0 is announced as 1.
            host_.playEffect(kAnnounceEffect, {desc_->GetZoneId(), game->run.floor + 1, stronghold_ ? 1 : 0});
          }
          if (desc_->GetFloorBgmId() >= 0 && host_.playBgm) host_.playBgm(desc_->GetFloorBgmId());
          titleTimer_ = kAnnounceSeconds;
        } else if (!prologueShown_ && !stronghold_) {
          titleEffect_ = kFloorTitleEffect;
          if (host_.playEffect) host_.playEffect(kFloorTitleEffect, {game->run.floor + 1});
          titleTimer_ = kTitleSeconds;
        } else if (prologueShown_) {
          // After a prologue without an announcement there is no title to wait for, so the floor
          // goes on updating.
          running_ = true;
        }
        if (!prologueShown_) FadeInBlack(kFadeSeconds);
      } else {
        CoverScreen();
      }
      RequestFixedFrame();
      subState_ = 2;
      return -1;
    }
    case 2:
      if (!FadeSettled()) return -1;
      if (ScreenFade* fade = GameServices::getInstance().screenFade) fade->Reset();
      RequestFixedFrame();
      batchWait_ = 0.0f;
      subState_ = 3;
      return -1;
    case 3: {
      titleTimer_ -= dt;
      RequestFixedFrame();
      // A texture that never finishes (one the archives lack is retried
      // without end) holds the floor for kBatchWaitSeconds at most.
      batchWait_ += dt;
      if (textureBatchOpen_) {
        // Without a callback to ask, the batch counts as done, so a host that cannot report
        // progress does not cause the long wait.
        const bool done = !host_.textureBatchDone || host_.textureBatchDone();
        if (!done && batchWait_ < kBatchWaitSeconds) return -1;
        if (!done) {
          VX_LOG_WARNING << "Dungeon " << game->run.dungeon << " floor " << game->run.floor + 1
                         << ": the floor's textures are still loading after " << kBatchWaitSeconds
                         << " s; the floor goes on without them";
        }
        EndTextureBatch();
      }
      if (host_.saveBusy && host_.saveBusy()) return -1;
      const bool titlePlays = titleEffect_ >= 0 && host_.effectPlaying && host_.effectPlaying(titleEffect_);
      const bool skipped = host_.skipKeyPressed && host_.skipKeyPressed();
      // The title holds the floor only while its effect plays, no skip key is pressed and time is
      // left. The timer also ran during loading: if a 4 second title spent 3 on textures, at most
      // 1 remains.
      if (titlePlays && !skipped && titleTimer_ > 0.0f) return -1;
      if (titleEffect_ >= 0 && host_.stopEffect) host_.stopEffect(titleEffect_);
      titleEffect_ = -1;
      // With this flag set the run goes straight to floor play with a game over outcome, and
      // "loaded" is not started.
      if (game->stateFlags & GameData::kFloorSetupFlag) {
        outcome_ |= eGameFlags::GameOver;
        floorHidden_ = false;
        running_ = true;
        CoverScreen();
        return FloorPlayState;
      }
      RecreateCoroutine();
      StartAdventure("loaded");
      // The global is dropped once it has been started, so this floor's hook cannot be started
      // again through it.
      SetGlobalNil("loaded");
      prologueShown_ = AdventureRunning();
      if (!prologueShown_) OnFloorEntered();
      // The "loaded" script may itself have asked for another floor. In that case the screen stays
      // covered and floor play begins at once with that outcome.
      if (!(outcome_ & (eGameFlags::NextDungeon | eGameFlags::Teleport))) {
        // With actions still waiting, the fade-in is left to the next step, which runs them first.
        if (ActionsIdle()) {
          running_ = true;
          if (desc_->IsAnnounceEnabled() || !prologueShown_) FadeInBlack(kFadeSeconds);
        }
        subState_ = 4;
        return -1;
      }
      floorHidden_ = false;
      running_ = true;
      CoverScreen();
      return FloorPlayState;
    }
    case 4:
      if (!ActionsIdle()) {
        // A true result ends this phase: the manager is cleared, so ActionsIdle can hold on the
        // next frame, and only then is the floor shown.
        if (CActionManager::GetInstance()->Update(dt)) {
          CActionManager::GetInstance()->Clear();
          running_ = true;
          floorHidden_ = false;
          FadeInBlack(kFadeSeconds);
        }
        return -1;
      }
      if (FadeSettled()) subState_ = 5;
      return -1;
    default:
      if (AdventureRunning()) {
        AdvanceAdventure(dt);
        return -1;
      }
      floorHidden_ = false;
      return FloorPlayState;
  }
}

void CDungeon::SaveRun(bool inProgress) {
  GameData* game = Game();
  // The new seed and the flag are set before the slot is written, so the save contains them. They
  // stay changed in memory even if the save is refused.
  if (host_.nextFloorSeed) game->floorSeed = host_.nextFloorSeed();
  if (inProgress) game->stateFlags |= GameData::kInDungeon;
  else game->stateFlags &= static_cast<uint8_t>(~GameData::kInDungeon);
  // A host without a save callback counts as having accepted.
  const bool accepted = !host_.saveSlot || host_.saveSlot();
  if (!accepted) {
    VX_LOG_ERROR << "Dungeon " << game->run.dungeon << " floor " << game->run.floor + 1
                 << ": the run was not saved (the save slot refused it)";
    return;
  }
  if (host_.showSaveIndicator) host_.showSaveIndicator();
}
