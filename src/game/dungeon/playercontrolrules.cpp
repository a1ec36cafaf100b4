/*
 * Fills the table of callbacks through which the player's controller reaches the dungeon, and
 * clears it again. Most entries are small lambdas holding a pointer or reference to the visit;
 * they look up the map, route or shop when they are called, so the answers follow the floor that
 * is current then. Actions such as swaps, talks, shop dealings and events are queued with the
 * action manager and not carried out here. The room callbacks lead to the shop's greeting and
 * farewell, which choose their lines from two thief marks: the current floor's flag and the run's
 * theft flag.
 */
#include "game/dungeon/playercontrolrules.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/eventaction.h"
#include "game/action/shopaction.h"
#include "game/action/swapaction.h"
#include "game/action/talkaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/guard.h"
#include "game/actor/playercontroller.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/shop.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/visitscreens.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voicetables.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"

namespace {

// Shop voice rows and the shop's music for the player's way in and out.
constexpr int kShopEnterVoice = 0;
constexpr int kShopLeaveVoice = 1;
constexpr int kShopRobberEnterVoice = 11;
constexpr int kShopRobberLeaveVoice = 12;
constexpr int32_t kShopRoomMusic = 36;

// Gives null both without a map and with a closed shop, so callers need a single test.
CShop* OpenShopOf(const CDungeon& visit) {
  CDungeonMap* map = visit.GetMap();
  return map != nullptr && map->GetShop().IsOpen() ? &map->GetShop() : nullptr;
}

// Any room number may be passed, a negative one included; the range is checked before the room's
// type is read.
bool IsShopRoom(const CDungeonMap* map, int room) {
  return map != nullptr && room >= 0 && room < map->GetRoomCount() && map->GetRoomType(room) == eRoomType::Shop;
}

// This floor's shop was robbed.
bool IsFloorThief() { return (GetFloorFlags() & FloorFlagThief) != 0; }

// The floor before this one was left with unpaid goods.
bool LeftLastFloorAsThief() {
  const DungeonRunRecord* run = GetFloorStatus();
  return run != nullptr && (run->runFlags & DungeonRunRecord::kTheft) != 0;
}

// Writes the line to the message log and plays the matching voice row, so text and voice stay
// paired.
void ShopLine(const char* key, int voiceRow) {
  MessageLog::getInstance().AddMessage(GetConstText(key));
  PlayShopVoice(voiceRow);
}

// On ordinary floors the keeper greets the player coming in (a known thief
// coldly) and the shop's music starts; not once this floor's shop was robbed.
void GreetShopEntry(CDungeon& visit, int room) {
  const CDungeonMap* map = visit.GetMap();
  if (!IsShopRoom(map, room) || map->floorType_ != eFloorType::Normal || IsFloorThief()) return;
  if (LeftLastFloorAsThief()) {
    ShopLine("const_g_pszShopMessage_RobberEnter", kShopRobberEnterVoice);
  } else {
    ShopLine("const_g_pszShopMessage_Enter", kShopEnterVoice);
  }
  // Host callbacks may be unset, so each is tested before it is called.
  if (visit.GetHost().playBgm) visit.GetHost().playBgm(kShopRoomMusic);
}

// Leaving with unpaid goods makes him a thief (the shop's alarm follows);
// otherwise the floor's music comes back and the keeper says goodbye.
void SeeShopLeave(CDungeon& visit, int room) {
  if (!IsShopRoom(visit.GetMap(), room)) return;
  // Both thief marks are read before CheckShoplifting, because that check can set the floor's
  // flag. Reading them later would hide whether he became a thief at this very door.
  const bool floorThief = IsFloorThief();
  const bool wasThief = floorThief || LeftLastFloorAsThief();
  if (CShop* shop = OpenShopOf(visit)) shop->CheckShoplifting();
  // The flag went from clear to set just now: neither the floor's music nor a farewell may follow.
  // A floor already robbed earlier passes this test and gets the robber's farewell below.
  if (!floorThief && IsFloorThief()) return;
  const GameData* game = GameServices::getInstance().gameData;
  // A negative music id means there is no floor music to return to; the shop's music is then left
  // as it is.
  if (game != nullptr && game->run.floorState.floorMusicId >= 0 && visit.GetHost().playBgm) {
    visit.GetHost().playBgm(game->run.floorState.floorMusicId);
  }
  // A theft on the floor before also counts, so a player greeted coldly is seen off the same way
  // even if he paid for everything here.
  if (wasThief) {
    ShopLine("const_g_pszShopMessage_RobberLeave", kShopRobberLeaveVoice);
  } else {
    ShopLine("const_g_pszShopMessage_Leave", kShopLeaveVoice);
  }
}

}  // namespace

int32_t CurrentRouteTimeLimit(const CDungeon& dungeon) {
  const RouteDesc* route = dungeon.GetCurrentDungeonRecord();
  return route != nullptr ? route->timeLimit : 0;
}

bool SetFirstPartnerTactics(CDungeonMap* floor, int32_t tactics) {
  if (floor == nullptr || floor->GetFriends().empty()) return false;
  // The range test comes before the narrowing to int16_t below, so an out-of-range value cannot
  // wrap into a valid tactic.
  if (tactics < static_cast<int32_t>(ePartnerTactics::Follow) || tactics > static_cast<int32_t>(ePartnerTactics::Stay)) {
    return false;
  }
  // Only the front of the list is considered: when that partner is dead, the order does not pass
  // to the next one.
  CActor* partner = floor->GetFriends().front();
  if (partner == nullptr || !partner->IsAlive() || partner->partnerTactics_ == tactics) return false;
  partner->partnerTactics_ = static_cast<int16_t>(tactics);
  return true;
}

// Calls the screens' AttachPlayerScreens, which RemovePlayerControlServices pairs with
// DetachPlayerScreens. The lambdas keep the dungeon's address, so the dungeon must outlive the
// installation.
void InstallPlayerControlServices(CDungeon& dungeon) {
  PlayerControlServices& services = PlayerControlServices::getInstance();
  // Starting from an empty table keeps callbacks of an earlier installation from surviving with
  // pointers to their own dungeon.
  services = PlayerControlServices{};
  IVisitScreens* screens = dungeon.GetScreens();
  services.screens = screens != nullptr ? screens->AttachPlayerScreens() : nullptr;
  services.logView = dungeon.GetLogView();
  const CDungeon* visit = &dungeon;
  // The route is asked for at each call, so a change of route needs no new installation.
  services.timeLimitMinutes = [visit] { return CurrentRouteTimeLimit(*visit); };
  services.playSeconds = []() -> int64_t {
    const GameData* game = GameServices::getInstance().gameData;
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
  services.registerDeath = [](const DeadInfo& info) { TurnManager::getInstance()->GetRunner().RegisterDeath(info); };
  services.playSe = [](int32_t id) {
    if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->playSe(id);
  };
  DungeonHost& host = dungeon.GetHost();
  // An effect set that is already playing is not started again. Without an effectPlaying callback
  // the state is unknown and the set is started every time.
  services.showEffect = [&host](int32_t set) {
    if (host.playEffect && !(host.effectPlaying && host.effectPlaying(set))) host.playEffect(set, {});
  };
  // Here an unknown state counts as playing, so that a stop request still reaches the host.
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
  // The monster house event runs before the shop greeting; GreetShopEntry does nothing for rooms
  // that are not shops.
  services.roomEntered = [floorVisit](CActor&, int room) {
    floorVisit->PlayMonsterHouseEvent(room);
    GreetShopEntry(*floorVisit, room);
  };
  services.roomLeft = [floorVisit](CActor&, int room) { SeeShopLeave(*floorVisit, room); };
  services.setPartnerTactics = [floorVisit](int32_t tactics) {
    return SetFirstPartnerTactics(floorVisit->GetMap(), tactics);
  };
  // The floor's shop: its keepers, whether one lets the player talk, what he owes.
  services.isShopkeeper = [floorVisit](const CActor& actor) {
    const CShop* shop = OpenShopOf(*floorVisit);
    return shop != nullptr && shop->IsShopkeeper(&actor);
  };
  // A non-player keeper always talks. Any other needs a Guard behaviour that is neutral toward the
  // floor's viewer; with no behaviour or another kind the cast gives null and the answer is false.
  services.keeperPeaceful = [](const CActor& keeper) {
    if (keeper.category_ == eActorCategory::NonPlayer) return true;
    const auto* guard = dynamic_cast<const Guard*>(keeper.GetBehaviour());
    const CActor* player = keeper.floorMap_ != nullptr ? keeper.floorMap_->GetViewer() : nullptr;
    return guard != nullptr && guard->IsNeutralToward(player);
  };
  services.unpaidTotal = [] { return CShop::GetUnpaidTotal(); };
  // The screens pointer is the one taken at installation, but the dialog is fetched anew for each
  // conversation and may be null.
  services.queueShop = [screens](CActor& player, CActor& keeper) {
    IShopDialog* dialog = screens != nullptr ? screens->ShopDialog() : nullptr;
    return CActionManager::GetInstance()->AddAction(std::make_unique<CShopAction>(&player, &keeper, dialog));
  };
  services.queueEvent = [](CActor& player, const EventInfo& event, CActor* other) {
    return CActionManager::GetInstance()->AddAction(std::make_unique<CEventAction>(&player, event, other));
  };
}

// The table is emptied before the screens are detached, so it no longer refers to them by the time
// they go.
void RemovePlayerControlServices(CDungeon& dungeon) {
  PlayerControlServices::getInstance() = PlayerControlServices{};
  if (IVisitScreens* screens = dungeon.GetScreens()) screens->DetachPlayerScreens();
}
