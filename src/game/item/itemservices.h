#pragma once
// ItemServices: what the item core asks of the game around it (the dungeon
// visit, the floor's item manager, the shop, the game state) without calling
// up into those layers. The owner of each service installs its hook when it
// exists and removes it when it goes; an absent hook answers as a run outside
// any dungeon would (no route, no shop, no player character, no obtained
// items, no item manager). Main thread only.
#include <cstdint>
#include <functional>
#include <string>

class CActor;
class GameData;
class IItemImpl;
class UnidentifiedInfo;
struct RouteDesc;

struct ItemServices {
  // The description of the dungeon being played.
  std::function<const RouteDesc*()> currentRoute;
  // Adds to the current shop's unpaid amount (a buy price).
  std::function<void(uint32_t amount)> addShopDebt;
  // The player character's actor type; negative without one.
  std::function<int32_t()> playerActorType;
  // Whether the player has obtained (category, type).
  std::function<bool(int32_t category, int32_t type)> isItemObtained;
  // The floor item manager's CreateItem: a new item it owns (an (Other, 0)
  // item when the kind cannot be made), or null.
  std::function<IItemImpl*(int32_t category, int32_t type)> createItem;
  // The floor item manager's DeleteItem without rescue.
  std::function<void(IItemImpl* item)> deleteItem;
  // The floor item manager's IdentifyType and SetCustomName: the run's
  // identification changes and every item of the type is refreshed.
  std::function<bool(int32_t category, int32_t type)> identifyType;
  std::function<void(int32_t category, int32_t type, const std::string& name)> setCustomName;
  // Whether a drug type shows its alternative icon.
  std::function<bool(int32_t drugType)> drugIconFlag;
  // What the actor core does for the wearer of equipment: recompute its
  // status, and rebuild its weapon and shield looks.
  std::function<void(CActor* wearer)> recalcStatus;
  std::function<void(CActor* wearer)> refreshEquipAppearance;
  // The dictionary's equipment record of (category, type): raises its best
  // rank and the best level noted for that rank.
  std::function<void(int32_t category, int32_t type, uint32_t rank, uint32_t level)> noteEquipmentProgress;
  // The game-state record (the party's power and fuel); null without a game.
  GameData* gameData = nullptr;
  // The run's identification state; null outside a run (everything identified).
  UnidentifiedInfo* unidentified = nullptr;

  static ItemServices& Get();
};
