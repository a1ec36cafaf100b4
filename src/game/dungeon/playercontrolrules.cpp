#include "game/dungeon/playercontrolrules.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/eventaction.h"
#include "game/action/swapaction.h"
#include "game/action/talkaction.h"
#include "game/actor/actor.h"
#include "game/actor/playercontroller.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/turnmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"

int32_t CurrentRouteTimeLimit(const CDungeon& dungeon) {
  const RouteDesc* route = dungeon.GetCurrentDungeonRecord();
  return route != nullptr ? route->timeLimit : 0;
}

void InstallPlayerControlServices(CDungeon& dungeon) {
  PlayerControlServices& services = PlayerControlServices::Get();
  services = PlayerControlServices{};
  services.menus = dungeon.GetMenus();
  services.hud = dungeon.GetHud();
  services.logView = dungeon.GetLogView();
  const CDungeon* visit = &dungeon;
  services.timeLimitMinutes = [visit] { return CurrentRouteTimeLimit(*visit); };
  services.playSeconds = []() -> int64_t {
    const GameData* game = GameServices::Get().gameData;
    return game != nullptr ? game->run.playTime : 0;
  };
  services.regenerationFactor = [visit] {
    const RouteDesc* route = visit->GetCurrentDungeonRecord();
    return route != nullptr ? route->healingRatio : 0.0f;
  };
  services.trapAvailable = [visit] {
    const RouteDesc* route = visit->GetCurrentDungeonRecord();
    return route != nullptr && route->trapAvailable;
  };
  services.registerDeath = [](const DeadInfo& info) { TurnManager::GetInstance()->GetRunner().RegisterDeath(info); };
  services.playSe = [](int32_t id) {
    if (CSoundManager* sounds = GameServices::Get().sounds) sounds->playSe(id);
  };
  DungeonHost& host = dungeon.GetHost();
  services.showEffect = [&host](int32_t set) {
    if (host.playEffect && !(host.effectPlaying && host.effectPlaying(set))) host.playEffect(set, {});
  };
  services.stopEffect = [&host](int32_t set) {
    if (host.stopEffect && (!host.effectPlaying || host.effectPlaying(set))) host.stopEffect(set);
  };
  // The player's swaps, talks and events go to the action queue like any other action.
  services.queueSwap = [](CActor& player, CActor& other) {
    return CActionManager::GetInstance()->AddAction(std::make_unique<CSwapAction>(&player, &other));
  };
  services.queueTalk = [](CActor& player, CActor& other) {
    return CActionManager::GetInstance()->AddAction(std::make_unique<CTalkAction>(&player, &other, nullptr));
  };
  // Entering a monster house plays its welcome once; the sleepers wake by
  // the player's presence on their own.
  CDungeon* floorVisit = &dungeon;
  services.roomEntered = [floorVisit](CActor&, int room) { floorVisit->PlayMonsterHouseEvent(room); };
  services.queueEvent = [](CActor& player, const EventInfo& event, CActor* other) {
    return CActionManager::GetInstance()->AddAction(std::make_unique<CEventAction>(&player, event, other));
  };
}

void RemovePlayerControlServices() { PlayerControlServices::Get() = PlayerControlServices{}; }
