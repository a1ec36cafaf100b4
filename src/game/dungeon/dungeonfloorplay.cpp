// Floor play and the dungeon exit: the turn cycle runs until it reports an
// outcome, the floor's closing hooks play, and the outcome leads to another
// floor, another dungeon, the title or the dungeon exit, which settles the
// run and changes scene.
#include <algorithm>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cellmoveaction.h"
#include "game/action/demiseaction.h"
#include "game/action/eventaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/playercontroller.h"
#include "game/actor/actorservices.h"
#include "game/actor/damageservices.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/menutype.h"
#include "game/dungeon/actorturnrules.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/clearprizes.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelogview.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/eventkinds.h"
#include "game/dungeon/floormenus.h"
#include "game/dungeon/floorstep.h"
#include "game/dungeon/events.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/itemarrival.h"
#include "game/dungeon/partysnapshot.h"
#include "game/dungeon/playercontrolrules.h"
#include "game/dungeon/runparty.h"
#include "game/dungeon/landformrules.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/visitscreens.h"
#include "game/dungeon/wanderingenemies.h"
#include "game/item/dungeonitemmanager.h"
#include "game/render/screenfade.h"
#include "game/resource/texturecontainer.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "vx/system/logging.h"

namespace {

constexpr float kOutcomeFadeSeconds = 0.42f;
constexpr float kExitMusicFadeSeconds = 0.5f;

namespace Outcomes {
constexpr uint32_t FloorChange = eGameFlags::GameClear | eGameFlags::NextFloor | eGameFlags::PrevFloor |
                                 eGameFlags::NextDungeon | eGameFlags::Suspend | eGameFlags::Teleport;
constexpr uint32_t RunEnd = eGameFlags::GameOver | eGameFlags::GameClear | eGameFlags::GiveUp | eGameFlags::Return;
constexpr uint32_t Loss = eGameFlags::GameOver | eGameFlags::GiveUp;
constexpr uint32_t MusicStop = eGameFlags::GameOver | eGameFlags::NextDungeon | eGameFlags::GiveUp | eGameFlags::Return;
// The outcomes after which the visit saves the run itself (a teleport's floor does not).
constexpr uint32_t Saving = RunEnd | eGameFlags::NextFloor | eGameFlags::PrevFloor | eGameFlags::NextDungeon |
                            eGameFlags::Suspend;
}  // namespace Outcomes

GameData* FloorGame() { return GameServices::getInstance().gameData; }

// Records the run that ends in the play record's ranking, from the floor as
// the visit leaves it.
void RecordVisitResult(GameData& game, CDungeonMap& floor, uint32_t outcome, const RouteDesc* route,
                       uint32_t gameVersion) {
  PlayRecord* record = GameServices::getInstance().playRecord;
  if (record == nullptr) return;
  RunSources sources;
  sources.game = &game;
  sources.gameVersion = gameVersion;
  sources.outcomeFlags = outcome;
  SetRunParty(sources, floor.GetViewer(), floor.GetFriends());
  sources.recordResult = route == nullptr || route->recordResult;
  record->Ranking().RecordResult(sources);
}

}  // namespace

void CDungeon::InstallTurnRules() {
  TurnManager* turns = TurnManager::getInstance();
  TurnRules rules = turns->GetRules();
  rules.outcome = [this] { return outcome_; };
  rules.achievedGoal = [this] { CallHook("isAchievedGoal"); };
  rules.spawnWandering = [this](int32_t turn) {
    if (map_) SpawnWanderingEnemy(*map_, turn);
  };
  rules.storeTurnCount = [](uint16_t turn) {
    if (GameData* game = FloorGame()) game->run.floorState.floorTurns = turn;
  };
  // Each registered death is the victim's to confirm; each reaction the reacting actor's to run.
  rules.preventDeath = [](const DeadInfo& info) { return info.victim != nullptr && !info.victim->TryDie(info); };
  rules.runReaction = [](const ReactionRecord& record) {
    return record.actor != nullptr && record.actor->RunReaction(record);
  };
  // The deaths of a pass play out together, staggered, the first killer credited.
  rules.queueDemise = [](const std::vector<DeadInfo>& deaths) { CDemiseAction::QueueForPass(deaths); };
  InstallActorTurnRules(rules, *this);
  InstallLandformTurnRules(rules);
  InstallPlayerControlServices(*this);
  rules.triggerCellEvent = [this](CActor& actor) { return map_ && map_->TriggerCellEvent(&actor); };
  turns->SetRules(std::move(rules));
  InstallEventHooks();
}

void CDungeon::InstallEventHooks() {
  EventHost& events = EventHost::getInstance();
  events.scripts = scripts_.get();
  events.stories = screens_->Stories();
  events.menus = screens_->FloorMenus();
  events.logView = logView_.get();
  events.screens = PlayerControlServices::getInstance().screens;
  events.setOutcome = [this](uint32_t flags) { SetOutcome(flags); };
  events.teleport = [this] { Teleport(); };
  CCellMoveAction::PlayerArrivalHook() = [this](CActor& player, const Orrin::Primitive::QzPoint& cell, bool last) {
    if (map_) ArriveOnCell(*map_, &player, cell, last);
  };
  DamageServices::getInstance().queueDamageEvent = [](CActor& actor, EventInfo& event) {
    if (CActionManager* actions = CActionManager::FindInstance()) {
      actions->AddAction(std::make_unique<CEventAction>(&actor, event));
    }
  };
}

void CDungeon::RemoveEventHooks() {
  EventHost::getInstance() = EventHost{};
  CCellMoveAction::PlayerArrivalHook() = nullptr;
  DamageServices::getInstance().queueDamageEvent = nullptr;
}

void CDungeon::RemoveTurnRules() {
  RemoveEventHooks();
  TurnManager* turns = TurnManager::FindInstance();
  if (!turns) return;
  TurnRules& rules = turns->GetRules();
  rules.outcome = nullptr;
  rules.achievedGoal = nullptr;
  rules.spawnWandering = nullptr;
  rules.storeTurnCount = nullptr;
  rules.preventDeath = nullptr;
  rules.runReaction = nullptr;
  rules.queueDemise = nullptr;
  rules.triggerCellEvent = nullptr;
  RemoveActorTurnRules(rules);
  RemoveLandformTurnRules(rules);
  RemovePlayerControlServices(*this);
  turns->Unbind();
}

void CDungeon::LoadNextFloorAhead() {
  const IFloorMenus* menus = screens_ ? screens_->FloorMenus() : nullptr;
  const bool atStairs = menus != nullptr && menus->IsMenuOpen(MenuIndex(eMenuType::Stair));
  const bool leaving = (outcome_ & (eGameFlags::NextFloor | eGameFlags::PrevFloor)) != 0;
  CTextureContainer* textures = ActorServices::getInstance().textures;
  const GameData* game = FloorGame();
  // Nothing is drawn without a shown frame: nothing to load ahead for.
  if ((!atStairs && !leaving) || textures == nullptr || !textures->areFramesShown() || game == nullptr || !desc_) {
    nextFloorAhead_.Release();
    return;
  }
  // The floor the move will set up (SettleFloor), as its number from 1.
  const bool up = (outcome_ & eGameFlags::PrevFloor) != 0;
  const DungeonRelay& relay = DungeonRelay::getInstance();
  const int32_t next = FloorIndexAfterChange(up, game->run.floor, relay.pendingFloorIndex, GetCurrentDungeonRecord());
  // The floor file BuildFloor will read: the one a script chose, else the floor's own.
  nextFloorAhead_.Queue(textures, *desc_, next + 1, relay.pendingFloorScript);
}

int32_t CDungeon::FloorPlay(float dt) {
  LoadNextFloorAhead();
  if (AdventureRunning()) {
    AdvanceAdventure(dt / GameSpeed());
    if (!ActionsIdle() && CActionManager::GetInstance()->Update(dt)) CActionManager::GetInstance()->Clear();
    return -1;
  }
  switch (subState_) {
    case 0:
      CPlayerController::SetAutoMove(false);
      if (prologueShown_ && !(outcome_ & (eGameFlags::NextDungeon | eGameFlags::Teleport))) OnFloorEntered();
      RecreateCoroutine();
      CallHook("enter_floor");
      SetGlobalNil("enter_floor");
      InstallTurnRules();
      subState_ = 1;
      return -1;
    case 1: {
      const int result = TurnManager::getInstance()->Update(dt);
      if (result < 0) return -1;
      outcome_ |= 1u << result;
      ResolveOutcome();
      subState_ = 2;
      return -1;
    }
    case 2:
      if (!FadeSettled()) return -1;
      subState_ = 3;
      return -1;
    case 3: {
      if (outcome_ & (eGameFlags::GameClear | eGameFlags::NextFloor)) {
        RecreateCoroutine();
        if (StartAdventure("epilogue")) FadeInBlack(kOutcomeFadeSeconds);
        else CoverScreen();
      }
      if (outcome_ & eGameFlags::Return) CallReturnHome();
      if (outcome_ & Outcomes::Loss) {
        RecreateCoroutine();
        StartAdventure("deadend");
      }
      subState_ = 4;
      return -1;
    }
    default:
      return SettleFloor();
  }
}

void CDungeon::ResolveOutcome() {
  GameData* game = FloorGame();
  const RouteDesc* route = GetCurrentDungeonRecord();
  camera_->mode_ = CDungeonCamera::Fixed;
  const uint32_t floorCount = route ? route->floorCount : 0;
  if ((outcome_ & eGameFlags::NextFloor) && floorCount > 0 && game &&
      static_cast<uint32_t>(game->run.floor + 1) >= floorCount) {
    outcome_ |= eGameFlags::GameClear;
  }
  ScreenFade* fade = GameServices::getInstance().screenFade;
  if ((outcome_ & Outcomes::FloorChange) && fade && !fade->IsCovered()) {
    fade->FadeOut(kOutcomeFadeSeconds, ScreenFade::Colour{});
  }
  if ((outcome_ & Outcomes::MusicStop) && !(route && route->puzzle) && host_.stopBgm) {
    host_.stopBgm(kOutcomeFadeSeconds);
  }
  if (outcome_ & (eGameFlags::GameOver | eGameFlags::GiveUp | eGameFlags::Return)) {
    outcome_ &= ~eGameFlags::GameClear;
  }
  // A run that ends otherwise has not cleared its route: no prizes wait.
  if ((outcome_ & eGameFlags::GameClear) && route && game) {
    CollectClearPrizes(DungeonRelay::getInstance().prizes, *route, game->vars);
  }
}

void CDungeon::CallReturnHome() {
  DungeonRelay& relay = DungeonRelay::getInstance();
  RecreateCoroutine();
  if (!(relay.flags & DungeonRelay::kSkipReturnHome)) CallHook("return_home");
  relay.flags &= static_cast<uint16_t>(~DungeonRelay::kSkipReturnHome);
}

int32_t CDungeon::SettleFloor() {
  GameData* game = FloorGame();
  const RouteDesc* route = GetCurrentDungeonRecord();
  DungeonRelay& relay = DungeonRelay::getInstance();
  TurnManager* turns = TurnManager::getInstance();
  if (outcome_ & Outcomes::FloorChange) {
    CoverScreen();
    logView_->Clear();
  }
  turns->GetMessages().Clear();
  if (!(outcome_ & Outcomes::RunEnd) && host_.stopAllEffects) host_.stopAllEffects();
  if (!game) return 2;
  RecordFloorStatistics();
  // The floor's shop is reset with the floor: there is no shop state to keep yet.
  const int32_t oldFloor = game->run.floor;

  if (outcome_ & eGameFlags::NextDungeon) {
    const RouteDesc* next = routes_.GetRoute(game->currentDungeon);
    PrepareNextDungeon(route, next);
    game->run.Reset();
    LeaveFloor(true, true);
    // The items move into the snapshot: the player is forgotten below.
    if (!(next && next->skinDive)) CaptureParty(game->run.party, *map_, true, false);
    game->stateFlags |= GameData::kSuspendedRun;
    if (relay.pendingFloorIndex >= 0) {
      game->run.floor = std::min<int32_t>(relay.pendingFloorIndex, LastFloorIndex(next));
      relay.pendingFloorIndex = -1;
    }
    SaveRun(false);
    LeaveFloor(false, true);
    if (host_.changeScene) host_.changeScene(kDungeonSceneId);
    leaving_ = true;
    return -1;
  }
  if (outcome_ & eGameFlags::Suspend) {
    const bool advance = map_->floorType_ != eFloorType::Stronghold;
    if (advance) game->run.floor = FloorIndexAfterChange(false, game->run.floor, -1, route);
    CloseFloorStatus();
    LeaveFloor(true, advance);
    turns->NotifyFloorChange(oldFloor, game->run.floor);
    CaptureParty(game->run.party, *map_, true, true);
    SaveRun(false);
    game->run.party.Clear();
    relay.flags |= DungeonRelay::kLeftForTitle;
    if (host_.changeScene) host_.changeScene(kTitleSceneId);
    leaving_ = true;
    return -1;
  }
  if (outcome_ & Outcomes::RunEnd) {
    relay.flags |= DungeonRelay::kLeftForTitle;
    // The shop's lists go before the run's items are settled: a disguised
    // item among them is replaced there and would leave the list dangling.
    if (map_) map_->GetShop().ClearMerchandise();
    CDungeonItemManager::GetInstance()->FinishRunWithResult();
    if (outcome_ & eGameFlags::GameClear) {
      if (CharacterPlayRecord* record = game->CurrentPlayRecord()) AddRecordCount(record->clears);
    }
    relay.finishedDungeon = static_cast<int16_t>(game->run.dungeon);
    if (relay.pendingNextDungeon >= 0) {
      relay.nextDungeon = relay.pendingNextDungeon;
      relay.pendingNextDungeon = -1;
      relay.pendingFloorScript = -1;
    } else if (route) {
      relay.nextDungeon = static_cast<int16_t>(route->nextDungeonId);
      relay.pendingFloorScript = static_cast<int16_t>(route->nextDungeonScript);
    }
    return FloorExitState;
  }
  if (outcome_ & eGameFlags::Teleport) {
    LeaveFloor(true, false);
    turns->NotifyFloorChange(oldFloor, oldFloor);
    if (host_.nextFloorSeed) game->floorSeed = host_.nextFloorSeed();
    return FloorSetupState;
  }
  CallHook("retrieve_items");
  int32_t floor = oldFloor;
  if (outcome_ & eGameFlags::NextFloor) {
    floor = FloorIndexAfterChange(false, oldFloor, relay.pendingFloorIndex, route);
    relay.pendingFloorIndex = -1;
  } else if (outcome_ & eGameFlags::PrevFloor) {
    game->run.runFlags |= DungeonRunRecord::kWentBackUp;
    floor = FloorIndexAfterChange(true, oldFloor, -1, route);
  }
  game->run.floor = static_cast<int16_t>(floor);
  CloseFloorStatus();
  LeaveFloor(true, true);
  turns->NotifyFloorChange(oldFloor, floor);
  // The live party stays: the save refers to its items.
  CaptureParty(game->run.party, *map_, true, true);
  SaveRun(true);
  game->run.party.Clear();
  return FloorSetupState;
}

void CDungeon::LeaveFloor(bool keepPlayer, bool purge) {
  CGameObjManager* objects = CGameObjManager::GetInstance();
  TurnManager* turns = TurnManager::getInstance();
  if (!keepPlayer) {
    map_->SetViewer(nullptr);
    for (CActor* partner : map_->GetFriends()) objects->Release(partner);
    map_->GetFriends().clear();
  }
  objects->ReleaseAll(keepPlayer);
  objects->DestroyReleased(&turns->GetMessages());
  if (CActionManager* actions = CActionManager::FindInstance()) actions->Clear();
  // Purging also ends the merchandise: it stays only across a teleport (and a
  // stronghold's suspend).
  if (purge) map_->GetShop().ClearMerchandise();
  map_->ClearFloor();
  if (CDungeonItemManager* items = CDungeonItemManager::FindInstance()) items->PurgeLooseItems(purge);
  if (GameData* game = FloorGame()) game->run.ResetFloorState();
  FreeCoroutine();
  animationObjects_.Clear();
  // The floor's actors, items and effects are gone: their pictures go too.
  if (host_.purgeTextures) host_.purgeTextures();
  turns->GetRunner().Reset();
  running_ = false;
  floorHidden_ = false;
}

int32_t CDungeon::FloorExit(float) {
  switch (subState_) {
    case 0: {
      BeginExit();
      const GameData* game = FloorGame();
      subState_ = game && game->vars.GetFlag(eGF::skip_result) ? 2 : 1;
      return -1;
    }
    case 1:
      ShowResult();
      subState_ = 2;
      return -1;
    default:
      break;
  }
  if (screens_->MenusOpen()) return -1;
  return EndExit(true);
}

void CDungeon::BeginExit() {
  GameData* game = FloorGame();
  const RouteDesc* route = GetCurrentDungeonRecord();
  if (!(route && route->puzzle) && host_.stopBgm) host_.stopBgm(kExitMusicFadeSeconds);
  if ((outcome_ & Outcomes::Loss) && game) game->moneyCarried = 0;
  if (game && map_) RecordVisitResult(*game, *map_, outcome_, route, host_.gameVersion);
}

void CDungeon::ShowResult() {
  // The run's result goes to the summary menu, which shows it; without
  // one (no play record) there is nothing to show.
  const PlayRecord* record = GameServices::getInstance().playRecord;
  const RunResult* result = record != nullptr ? record->Ranking().LatestResult() : nullptr;
  screens_->SetResult(result);
  if (result != nullptr) {
    screens_->OpenResult();
  } else {
    VX_LOG_WARNING << "Floor exit: "
                   << (record != nullptr ? "the play record holds no result of this run" : "no play record")
                   << "; the result screen is not shown";
  }
}

int32_t CDungeon::EndExit(bool changeScene) {
  GameData* game = FloorGame();
  const RouteDesc* route = GetCurrentDungeonRecord();
  const bool puzzle = route && route->puzzle;
  const bool lost = (outcome_ & Outcomes::Loss) != 0;
  DungeonRelay& relay = DungeonRelay::getInstance();
  // The result has been shown: the next run starts without an end cause.
  screens_->SetResult(nullptr);
  if (PlayRecord* record = GameServices::getInstance().playRecord) record->Ranking().ResetPending();
  RecreateCoroutine();
  CallHook("retrieve_items");
  RecreateCoroutine();
  CallHook("endgame");
  if (!game) return -1;
  game->vars.SetFlag(eGF::unrecorded_result, false);
  const bool backToTitle = game->vars.GetFlag(eGF::back_to_title);
  if (backToTitle) {
    relay.flags |= DungeonRelay::kLeftForTitle;
    game->vars.SetFlag(eGF::back_to_title, false);
  }
  CDungeonItemManager::GetInstance()->ClearReserved();
  CraftingTables::Instance().ResetVisitFlags();
  game->stateFlags &= static_cast<uint8_t>(~GameData::kFloorSetupFlag);
  const bool sameDungeon = game->run.dungeon == relay.nextDungeon;
  if (sameDungeon) relay.ResetFloorScripts();
  if (puzzle) {
    if (lost && sameDungeon) {
      // A lost puzzle starts again where it stands.
      screens_->SetConfigSubWindowHidden(false);
      LeaveFloor(true, true);
      if (host_.stopAllEffects) host_.stopAllEffects();
      TurnManager::getInstance()->NotifyFloorChange(game->run.floor, game->run.floor);
      return FloorSetupState;
    }
    if (host_.stopBgm) host_.stopBgm(kExitMusicFadeSeconds);
    StripPuzzleParty();
  }
  const uint16_t visitDungeon = game->run.dungeon;
  if (relay.nextDungeon >= 0) game->currentDungeon = static_cast<uint16_t>(relay.nextDungeon);
  game->entryMark = 1;
  SettleExitParty(lost, route);
  const uint16_t requested = game->currentDungeon;
  game->currentDungeon = visitDungeon;
  LeaveFloor(true, true);
  game->currentDungeon = requested;
  game->stateFlags |= GameData::kSuspendedRun;
  if (!lost) CaptureParty(game->run.party, *map_, true, false);
  SaveRun(false);
  LeaveFloor(false, true);
  if (host_.stopAllEffects) host_.stopAllEffects();
  if (backToTitle) {
    game->run.party.Clear();
    relay.flags |= DungeonRelay::kReloadSlot;
  }
  if (changeScene && host_.changeScene) host_.changeScene(backToTitle ? kTitleSceneId : kDungeonSceneId);
  leaving_ = true;
  return -1;
}

// The program ends under the visit (its window closed): the save slot is
// given what the run has come to, so a restart neither gives the floor back
// (its losses undone, its time limit refilled) nor brings back a run that
// has ended.
void CDungeon::KeepRunOnClose() {
  GameData* game = FloorGame();
  // Nothing to keep before the floor stands, nor once the visit has saved
  // on its way to another scene.
  if (!created_ || failed_ || leaving_ || shutDown_ || !game || !map_->GetViewer()) return;
  if (state_ == FloorSetupState && subState_ == 0) return;
  if (state_ != FloorExitState) {
    // A player beaten before the turn cycle could tell is beaten all the same.
    if (map_->GetViewer()->hp_ <= 0) outcome_ |= eGameFlags::GameOver;
    if (!(outcome_ & Outcomes::Saving)) {
      SaveInPlace();
      return;
    }
    const bool played = state_ == FloorPlayState;
    if (!played || subState_ <= 1) ResolveOutcome();
    // The closing stories cannot play any more; the plain hook still runs.
    if ((outcome_ & eGameFlags::Return) && !(played && subState_ >= 4)) CallReturnHome();
    if (SettleFloor() != FloorExitState) return;
    state_ = FloorExitState;
    subState_ = 0;
  }
  // The run has ended: settled as though its result had been seen and no
  // retry chosen, and saved so.
  if (subState_ == 0) BeginExit();
  static_cast<void>(EndExit(false));
}

void CDungeon::SaveInPlace() {
  GameData* game = FloorGame();
  RecordFloorStatistics();
  // The floor itself is not saved: the run goes on with this floor's number
  // on a floor built anew, with the party as it stands and the play time it
  // has used. The save is marked as made inside the dungeon, so loading it
  // counts as an interruption of the run.
  CaptureParty(game->run.party, *map_, true, true);
  SaveRun(true);
  game->run.party.Clear();
}
