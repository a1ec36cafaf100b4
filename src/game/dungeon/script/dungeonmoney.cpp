// "Dungeon": value between the run and the player's base. The money and
// dwimble carried, the money and dwimble banks, the item storages, the
// material stocks and the three investment counters, in the set the current
// storage index selects. Amounts are taken as unsigned 32-bit values, as the
// game state keeps them; what a limit does not take is lost, as the game
// state's own operations do.
#include <algorithm>
#include <cstdint>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/inventory.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"
#include "game/item/storageitemmanager.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "vx/system/logging.h"

namespace {

// May be null, so each caller tests it before touching the game state.
GameData* moneyGame() { return GameServices::getInstance().gameData; }

// A negative number turns into a very large one: -1 becomes 4294967295. Where the caller caps the
// amount at what is carried, as storage_money does, -1 therefore means everything.
uint32_t amountArg(const ScriptArgs& args, int i) { return static_cast<uint32_t>(args.Int(i)); }

// Investment counters stop here.
constexpr uint32_t kInvestmentLimit = 999999999;

// counter + amount in unsigned 32-bit arithmetic (a negative amount wraps
// round), held to the limit.
void addInvestment(uint32_t& counter, uint32_t amount) { counter = std::min(counter + amount, kInvestmentLimit); }

// The player actor of the module's floor; null without one.
CActor* moneyPlayer(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  CDungeonMap* map = self ? self->GetMap() : nullptr;
  CActor* player = map ? map->GetViewer() : nullptr;
  // The player counts only while not released and owning an inventory, so callers may use
  // inventory_ without another test.
  return player && !player->IsReleased() && player->inventory_ ? player : nullptr;
}

// A storage set index of argument i: 0..5, else -1 with a line naming the function.
int32_t storageIndexArg(const ScriptArgs& args, int i, const char* function) {
  const int32_t index = args.Int(i);
  if (index < 0 || index >= GameData::kStorageCount) {
    VX_LOG_WARNING << "Dungeon." << function << ": storage " << index << " is outside 0.."
                   << GameData::kStorageCount - 1 << "; ignored";
    return -1;
  }
  return index;
}

// The pointer belongs to the set selected at this moment. After SetStory it has to be fetched
// again, or it still addresses the former set.
MaterialStock* currentStock(GameData& game) { return &game.materialStocks[game.StorageIndex()]; }

}  // namespace

// Goes to the current storage directly, without passing through the player's inventory.
int DungeonCommand::add_item_to_storage(lua_State* L) {
  const ScriptArgs args(L);
  if (StorageItemManager* storage = StorageItemManager::GetCurrent()) storage->AddNew(args.Int(1), args.Int(2));
  return ScriptReturnNone(L);
}

int DungeonCommand::storage_material(lua_State* L) {
  const ScriptArgs args(L);
  // Argument 1 is the material type; the amount is fixed at one, so a script calls this once for
  // each piece.
  if (GameData* game = moneyGame()) currentStock(*game)->Add(amountArg(args, 1), 1);
  return ScriptReturnNone(L);
}

int DungeonCommand::clear_materials(lua_State* L) {
  // Empties only what is carried; the stocks of the storage sets stay as they are.
  if (GameData* game = moneyGame()) game->carriedMaterials.Clear();
  return ScriptReturnNone(L);
}

int DungeonCommand::get_material_rarity(lua_State* L) {
  const ScriptArgs args(L);
  const int32_t type = args.Int(1);
  // The range is tested before the lookup, so a type outside 0..kTypeCount - 1 never reaches it.
  // Such a type answers 0, as does one without a description.
  const MaterialDesc* desc = type >= 0 && type < MaterialStock::kTypeCount ? GetMaterialDesc(type) : nullptr;
  return ScriptReturnInt(L, desc ? desc->rarity : 0);
}

int DungeonCommand::get_material_count(lua_State* L) {
  const ScriptArgs args(L);
  GameData* game = moneyGame();
  if (!game) return ScriptReturnInt(L, 0);
  const uint32_t type = amountArg(args, 1);
  // Adds the carried amount to the current set's stock. Stocks in the other sets are not counted,
  // so the answer can change after set_current_storage.
  return ScriptReturnInt(L, game->carriedMaterials.GetCount(type) + currentStock(*game)->GetCount(type));
}

int DungeonCommand::get_item_name(lua_State* L) {
  const ScriptArgs args(L);
  const std::string name = ItemTextField(args.Int(1), args.Int(2), ItemTextPart::Name);
  // Lua copies the bytes, so the local string may go away on return. Passing the length avoids a
  // search for a terminator, and the 1 returned tells Lua that one result is on the stack.
  lua_pushlstring(L, name.data(), name.size());
  return 1;
}

int DungeonCommand::storage_all_items(lua_State* L) {
  if (CActor* player = moneyPlayer(L)) {
    // Equipment comes off before the bag is emptied, so that no item moves to storage while the
    // player is still wearing it.
    player->UnequipAll();
    player->inventory_->MoveAllToStorage();
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::storage_all_materials(lua_State* L) {
  if (GameData* game = moneyGame()) {
    // Storing has to come first: after Clear no carried materials would be left to store.
    game->StoreDungeonItems();
    game->carriedMaterials.Clear();
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::storage_all_friends_equipments(lua_State* L) {
  GameData* game = moneyGame();
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  DungeonCommand* self = FindDungeonCommand(L);
  CDungeonMap* map = self ? self->GetMap() : nullptr;
  // Game state and storage must both exist before anything is moved. A missing map is allowed;
  // then only the party records are handled.
  if (!game || !storage) return ScriptReturnNone(L);
  // The first partner's bag goes into storage itself; the party record's
  // items of every other partner go in as copies. The record keeps no items.
  int32_t emptied = -1;
  if (map && !map->GetFriends().empty()) {
    CActor* first = map->GetFriends().front();
    if (first && first->inventory_) {
      // Takes the item at index 0 until the bag is empty. Each Remove shortens the list, so an
      // index counting upwards would skip items.
      while (first->inventory_->Size() > 0) {
        IItemImpl* item = first->inventory_->Remove(first->inventory_->GetAt(0));
        storage->Store(item);
      }
      // Remembers whose bag was emptied. That partner's record is skipped when copying, since its
      // items would otherwise enter storage a second time. Without such a partner the value stays
      // -1.
      emptied = first->actorType_;
    }
  }
  for (size_t i = 0; i < game->CharacterEquipmentCount(); ++i) {
    CharacterEquipment* entry = game->GetCharacterEquipmentAt(i);
    if (!entry) continue;
    if (entry->actorType != emptied) {
      for (const auto& item : entry->items) {
        // A copy is needed because the record owns its items and destroys them just below; storing
        // the pointer itself would leave storage holding a deleted item.
        if (item) storage->StoreCopy(item.get());
      }
    }
    // Runs for the first partner's record too, although nothing was copied from it.
    entry->DestroyItems();
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::get_inventory_item_count(lua_State* L) {
  const ScriptArgs args(L);
  const CActor* player = moneyPlayer(L);
  // Without a usable player the answer is 0, the same as for an item that is not carried.
  return ScriptReturnInt(L, player ? player->inventory_->CountItemsDeep(args.Int(1), args.Int(2)) : 0);
}

int DungeonCommand::get_storage_item_count(lua_State* L) {
  const ScriptArgs args(L);
  const StorageItemManager* storage = StorageItemManager::GetCurrent();
  // A negative type counts every type (the storage's "any type" mark).
  const int32_t type = args.Int(2) < 0 ? -1 : args.Int(2);
  return ScriptReturnInt(L, storage ? storage->CountItems(args.Int(1), type) : 0);
}

int DungeonCommand::remove_inventory_item(lua_State* L) {
  const ScriptArgs args(L);
  CActor* player = moneyPlayer(L);
  // An omitted third argument removes one item. The script gets back the result of DeleteItems,
  // while remove_storage_item reports nothing.
  const int32_t count = args.IntOr(3, 1);
  return ScriptReturnInt(L, player ? player->inventory_->DeleteItems(args.Int(1), args.Int(2), count) : 0);
}

int DungeonCommand::remove_storage_item(lua_State* L) {
  const ScriptArgs args(L);
  if (StorageItemManager* storage = StorageItemManager::GetCurrent()) {
    storage->RemoveCount(args.Int(1), args.Int(2), args.IntOr(3, 1));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::set_current_storage(lua_State* L) {
  const ScriptArgs args(L);
  GameData* game = moneyGame();
  // The index is checked in the initialiser, before game is tested, so a bad index is logged even
  // without a game state.
  if (const int32_t index = storageIndexArg(args, 1, "set_current_storage"); game && index >= 0) {
    game->SetStory(static_cast<uint32_t>(index));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::set_current_zkr(lua_State* L) {
  const ScriptArgs args(L);
  GameData* game = moneyGame();
  const int32_t index = args.Int(1);
  // The range is tested before the game state here as well; the else branch then needs only the
  // null test.
  if (index < 0 || index >= GameData::kWorkshopCount) {
    VX_LOG_WARNING << "Dungeon.set_current_zkr: workshop " << index << " is outside 0.."
                   << GameData::kWorkshopCount - 1 << "; ignored";
  } else if (game) {
    game->SetWorkshop(static_cast<uint32_t>(index));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::integrate_storage(lua_State* L) {
  const ScriptArgs args(L);
  GameData* game = moneyGame();
  // Both indexes are checked before either is used, so a call with two bad ones logs two lines,
  // and a single bad one stops the whole merge.
  const int32_t target = storageIndexArg(args, 1, "integrate_storage");
  const int32_t source = storageIndexArg(args, 2, "integrate_storage");
  if (!game || target < 0 || source < 0) return ScriptReturnNone(L);
  if (target == source) {
    // Merging a set into itself would empty it.
    VX_LOG_WARNING << "Dungeon.integrate_storage: storage " << target << " is both target and source; ignored";
    return ScriptReturnNone(L);
  }
  StorageItemManager* to = StorageItemManager::GetAt(target);
  StorageItemManager* from = StorageItemManager::GetAt(source);
  // Items merge only when both storages exist; materials and banks are merged either way.
  if (to && from) to->MergeFrom(*from);
  game->materialStocks[target].MergeFrom(game->materialStocks[source]);
  // The banks of the two sets, through the current-storage operations.
  const uint8_t current = game->StorageIndex();
  // Both source banks are read before they are zeroed below. With 300 in the source and 200 in the
  // target, the source ends at 0 and the target at 500, if its limit allows.
  const uint32_t money = game->MoneyBank(source);
  const uint32_t fuel = game->FuelBank(source);
  // The banking calls take no set index and act on the current one. The source must therefore be
  // selected while its banks are emptied, and the target while the deposits are made.
  game->SetStory(static_cast<uint32_t>(source));
  game->SetBankedMoney(0);
  game->SetBankedFuel(0);
  game->SetStory(static_cast<uint32_t>(target));
  game->DepositMoney(money);
  game->DepositFuel(fuel);
  // Puts back the set that was selected before the merge, so the script's later calls still act on
  // it.
  game->SetStory(current);
  return ScriptReturnNone(L);
}

int DungeonCommand::get_money(lua_State* L) {
  const GameData* game = moneyGame();
  return ScriptReturnInt(L, game ? game->moneyCarried : 0);
}

int DungeonCommand::pay_money(lua_State* L) {
  const ScriptArgs args(L);
  if (GameData* game = moneyGame()) {
    const uint32_t amount = amountArg(args, 1);
    // Stops at zero, since an unsigned subtraction would wrap round: paying 80 out of 50 leaves 0.
    // The script is not told of the shortfall, so it should compare with get_money first.
    game->moneyCarried = amount < game->moneyCarried ? game->moneyCarried - amount : 0;
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::get_deposit(lua_State* L) {
  const GameData* game = moneyGame();
  return ScriptReturnInt(L, game ? game->MoneyBank(game->StorageIndex()) : 0);
}

int DungeonCommand::set_deposit(lua_State* L) {
  const ScriptArgs args(L);
  // Overwrites the bank balance and leaves the carried money alone; storage_money is the call that
  // moves money across.
  if (GameData* game = moneyGame()) game->SetBankedMoney(amountArg(args, 1));
  return ScriptReturnNone(L);
}

int DungeonCommand::storage_money(lua_State* L) {
  const ScriptArgs args(L);
  if (GameData* game = moneyGame()) {
    // Capping at the carried amount keeps the subtraction from wrapping: asking for 120 with 50
    // carried moves 50.
    const uint32_t moved = std::min(amountArg(args, 1), game->moneyCarried);
    game->moneyCarried -= moved;
    game->DepositMoney(moved);
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::get_dwimble(lua_State* L) {
  const GameData* game = moneyGame();
  // Dwimble is what the game state calls fuel; the dwimble functions here all go through its fuel
  // operations.
  return ScriptReturnInt(L, game ? game->FuelCarried() : 0);
}

int DungeonCommand::set_dwimble(lua_State* L) {
  const ScriptArgs args(L);
  if (GameData* game = moneyGame()) game->SetFuel(amountArg(args, 1));
  return ScriptReturnNone(L);
}

int DungeonCommand::storage_dwimble(lua_State* L) {
  const ScriptArgs args(L);
  if (GameData* game = moneyGame()) {
    const uint32_t carried = game->FuelCarried();
    const uint32_t moved = std::min(amountArg(args, 1), carried);
    game->DepositFuel(moved);
    // Written from the amount read at the start, so nothing in between may change the carried
    // fuel.
    game->SetFuel(carried - moved);
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::get_buildup_investment(lua_State* L) {
  const GameData* game = moneyGame();
  return ScriptReturnInt(L, game ? game->buildupInvestment : 0);
}

int DungeonCommand::add_buildup_investment(lua_State* L) {
  const ScriptArgs args(L);
  // The sum stops at the limit: 999999990 plus 20 gives 999999999. A negative amount lowers the
  // counter through the wrap: 1000 with -200 gives 800.
  if (GameData* game = moneyGame()) addInvestment(game->buildupInvestment, amountArg(args, 1));
  return ScriptReturnNone(L);
}

int DungeonCommand::get_remove_orb_investment(lua_State* L) {
  const GameData* game = moneyGame();
  return ScriptReturnInt(L, game ? game->removeOrbInvestment : 0);
}

int DungeonCommand::add_remove_orb_investment(lua_State* L) {
  const ScriptArgs args(L);
  // Follows the same limit and wrap as the build-up counter but keeps its own total; no money is
  // taken from the player here.
  if (GameData* game = moneyGame()) addInvestment(game->removeOrbInvestment, amountArg(args, 1));
  return ScriptReturnNone(L);
}

int DungeonCommand::get_warp_service_investment(lua_State* L) {
  const GameData* game = moneyGame();
  return ScriptReturnInt(L, game ? game->warpServiceInvestment : 0);
}

int DungeonCommand::add_warp_service_investment(lua_State* L) {
  const ScriptArgs args(L);
  // Like the other two counters, this only records the amount; a script that charges for it calls
  // pay_money as well.
  if (GameData* game = moneyGame()) addInvestment(game->warpServiceInvestment, amountArg(args, 1));
  return ScriptReturnNone(L);
}
