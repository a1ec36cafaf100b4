// What leaving a floor and leaving the dungeon settle: the run's and the
// character's statistics, a thief's record, and where the party's items and
// partners go on the way into another dungeon or out of the dungeon.
#include <algorithm>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/partyrecord.h"
#include "game/dungeon/partysnapshot.h"
#include "game/dungeon/turnmanager.h"
#include "game/files/textkeyhash.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "vx/system/logging.h"

namespace {

constexpr int32_t kThiefTrophy = 32;
constexpr const char* kPartnerItemsStoredLine = "const_g_pszStorePartnerEquipmentMessage";

GameData* SettlementGame() { return GameServices::getInstance().gameData; }

// What the floor's shop is owed: the unpaid counter and the buy prices of the
// shop goods that sit in a bag.
int64_t UnpaidTotal(const GameData& game) {
  int64_t total = game.run.floorState.unpaid;
  // Goes through every actor on the object list, not just the party, so shop goods in anyone's bag
  // are counted.
  for (IGameObj* obj : CGameObjManager::GetInstance()->GetList(eGameObjType::Actor)) {
    const CActor* actor = static_cast<const CActor*>(obj);
    if (!actor->inventory_) continue;
    for (const IItemImpl* item : actor->inventory_->Items()) {
      if (item->IsShopItem()) total += item->GetBuyPrice();
    }
  }
  return std::max<int64_t>(total, 0);
}

// Removes the shop mark as well as the frost, so DeleteShopItems has to run before this wherever
// unpaid goods are to be lost.
void ThawAndClearShopFlags(CActor& actor) {
  if (!actor.inventory_) return;
  actor.inventory_->ThawAll();
  actor.inventory_->ClearShopFlags();
}

}  // namespace

// Works on the floor's own flags and turn counter, so it has to run while those still describe the
// floor being left. The run's turns always grow, the character's own record not on Stronghold
// floors.
void CDungeon::RecordFloorStatistics() {
  GameData* game = SettlementGame();
  if (!game) return;
  const int32_t floorTurns = TurnManager::getInstance()->GetTurnCounter();
  CharacterPlayRecord* record = game->CurrentPlayRecord();
  AddRecordCount(game->run.turns, floorTurns);
  if (record && map_->floorType_ != eFloorType::Stronghold) AddRecordCount(record->turns, floorTurns);

  if ((game->run.floorState.floorRuleFlags & FloorFlagThief) == 0) return;
  // The robbery counts as soon as the floor's thief flag is set; the success figures below also
  // need him to get away.
  if (record) AddRecordCount(record->robberies);
  // Only clearing the dungeon or taking the way to the next or previous floor counts as an escape.
  if (!(outcome_ & (eGameFlags::GameClear | eGameFlags::NextFloor | eGameFlags::PrevFloor))) return;
  const int64_t unpaid = UnpaidTotal(*game);
  if (record) {
    AddRecordCount(record->successfulRobberies);
    AddRecordCount(record->moneyRobbed, unpaid);
  }
  // The mark outlasts the floor: the next floor's shop reads it to greet him as a robber.
  game->run.runFlags |= DungeonRunRecord::kTheft;
  // Keeps the larger of the old record and this haul, up to the cap: with a record of 500, a haul
  // of 300 leaves 500 and one of 800 makes it 800.
  game->run.largestRobbery =
      static_cast<int32_t>(std::clamp<int64_t>(unpaid, game->run.largestRobbery, kMaxRecordCount));
  AddRecordCount(game->run.robberyValue, unpaid);
  if (host_.unlockTrophy) host_.unlockTrophy(kThiefTrophy);
}

void CDungeon::CloseFloorStatus() {
  GameData* game = SettlementGame();
  if (!game) return;
  // Leaving a floor without robbing it ends the run's theft mark, so the mark lasts only through
  // the floor after a robbery.
  if ((game->run.floorState.floorRuleFlags & FloorFlagThief) == 0) {
    game->run.runFlags &= ~DungeonRunRecord::kTheft;
  }
  if (desc_ && desc_->GetLupsyUpper() > 0) {
    // The sum is made in 64 bits and capped, so a nearly full fuel count stops at the maximum
    // instead of wrapping to a small number.
    game->SetFuel(static_cast<uint32_t>(
        std::min<int64_t>(int64_t{game->FuelCarried()} + desc_->GetLupsyUpper(), UINT32_MAX)));
  }
}

// The item must already be out of its bag, since it is handed to the host's storage or deleted
// here. The caller keeps warned across a whole batch, so a missing storage is logged once and not
// per item.
void CDungeon::StoreOrDelete(IItemImpl* item, bool& warned) {
  if (!item) return;
  if (host_.storeItem) {
    host_.storeItem(item);
    return;
  }
  if (!warned) {
    VX_LOG_WARNING << "Dungeon: there is no storage to keep the party's items; they are dropped";
    warned = true;
  }
  CDungeonItemManager::GetInstance()->DeleteItem(item, false);
}

// Settles the partners first, then the belongings. A next route with skinDive strips the party
// completely; any other only trims the player's bag to the route's capacity.
void CDungeon::PrepareNextDungeon(const RouteDesc* current, const RouteDesc* next) {
  GameData* game = SettlementGame();
  if (!game) return;
  CActor* player = map_->GetViewer();
  if (next && next->solo) {
    map_->StoreAndReleaseFriends();
    game->ClearParty();
  } else {
    map_->SyncFriends();
  }
  bool warned = false;
  if (next && next->skinDive) {
    if (player && player->inventory_) {
      // Worn items are taken off before the bag is emptied, so nothing is removed while still
      // worn. Frost and shop marks go too, before the items reach storage.
      player->UnequipAll();
      ThawAndClearShopFlags(*player);
      while (player->inventory_->Size() > 0) StoreOrDelete(player->inventory_->RemoveAt(0), warned);
    }
    for (CActor* partner : map_->GetFriends()) {
      // The equipment is recorded before the actor is cleared; the other way round there would be
      // nothing left to record.
      StoreActorEquipment(*game, *partner);
      partner->ClearEquipmentAndInventory();
    }
    // Money and fuel are deposited before the carried amounts are set to zero, otherwise the
    // deposit would be of nothing.
    game->DepositMoney(game->moneyCarried);
    game->moneyCarried = 0;
    game->DepositFuel(game->FuelCarried());
    game->SetFuel(0);
    game->carriedMaterials.Clear();
    CraftingTables::Instance().ResetVisitFlags();
    return;
  }
  if (!player || !player->inventory_) return;
  const int capacity = next ? next->inventoryCapacity : RouteDesc::kDefaultInventory;
  // What exceeds the limit after a skinDive route is destroyed; after any other route it goes to
  // storage.
  const bool deleteExtra = current && current->skinDive;
  while (player->inventory_->Size() > capacity) {
    // Always removing at the index equal to the capacity keeps the front of the bag: with 23 items
    // and room for 20, three removals at index 20 leave the first 20 in order.
    IItemImpl* item = player->inventory_->RemoveAt(capacity);
    if (deleteExtra) CDungeonItemManager::GetInstance()->DeleteItem(item, false);
    else StoreOrDelete(item, warned);
  }
}

// A loss and a return differ in who keeps what. After a loss the items are deleted, or on ordinary
// routes kept in the party snapshot; after a return the partners are stored and released. Every
// path resets the run record, so whatever must be read from it has to be read before.
void CDungeon::SettleExitParty(bool lost, const RouteDesc* route) {
  GameData* game = SettlementGame();
  if (!game) return;
  CActor* player = map_->GetViewer();
  const bool skinDive = route && route->skinDive;
  if (player) player->UnequipAll();
  if (lost) {
    if (skinDive) {
      game->run.Reset();
      if (player && player->inventory_) player->inventory_->DeleteAll();
      for (CActor* partner : map_->GetFriends()) {
        partner->ClearEquipmentAndInventory();
        StoreActorEquipment(*game, *partner);
      }
      game->SetFuel(0);
      game->carriedMaterials.Clear();
    } else {
      if (player && player->inventory_) player->inventory_->DeleteShopItems();
      for (CActor* partner : map_->GetFriends()) {
        if (partner->inventory_) partner->inventory_->DeleteShopItems();
      }
      game->run.Reset();
      // What the route keeps after a loss is the bag, what was worn taken
      // off as at every run end; the dead party's HP and level stay behind,
      // so the next run, a retry included, starts from the characters' own
      // status.
      CaptureParty(game->run.party, *map_, false, false);
    }
    return;
  }
  if (player && player->inventory_) {
    // Unpaid goods are deleted while they still bear the shop mark, which the next call clears.
    // After a clear they are not deleted and simply lose the mark.
    if (!(outcome_ & eGameFlags::GameClear)) player->inventory_->DeleteShopItems();
    ThawAndClearShopFlags(*player);
  }
  if (skinDive) {
    bool warned = false;
    for (CActor* partner : map_->GetFriends()) {
      partner->UnequipAll();
      bool heldAny = false;
      if (partner->inventory_) {
        ThawAndClearShopFlags(*partner);
        heldAny = partner->inventory_->Size() > 0;
        while (partner->inventory_->Size() > 0) StoreOrDelete(partner->inventory_->RemoveAt(0), warned);
      }
      // By now the partner wears nothing and its bag is empty, so the stored record matches what
      // has gone to storage.
      StoreActorEquipment(*game, *partner);
      // The message appears once per partner who held something, not once per item.
      if (heldAny) MessageLog::getInstance().AddMessage(GetConstText(HashFnv1String(kPartnerItemsStoredLine)));
    }
    CGameObjManager* objects = CGameObjManager::GetInstance();
    // A partner leaves its cell before being released, so the map does not keep a pointer to it.
    // The list is cleared only after the loop, as it is being walked here.
    for (CActor* partner : map_->GetFriends()) {
      map_->DetachFromCell(partner);
      objects->Release(partner);
    }
    map_->GetFriends().clear();
  } else {
    map_->StoreAndReleaseFriends();
  }
  game->run.Reset();
}

// The actors are stripped even without game data; only the carried money, fuel, entry mark and
// materials need it. Nothing is deposited or stored here.
void CDungeon::StripPuzzleParty() {
  GameData* game = SettlementGame();
  if (CActor* player = map_->GetViewer()) player->ClearEquipmentAndInventory();
  for (CActor* partner : map_->GetFriends()) partner->ClearEquipmentAndInventory();
  if (!game) return;
  game->moneyCarried = 0;
  game->SetFuel(0);
  game->entryMark = 0;
  game->carriedMaterials.Clear();
}
