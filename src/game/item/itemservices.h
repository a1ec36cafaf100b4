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
#include <vector>

class CActor;
class CAttackSpellMethod;
class CDungeonMap;
class GameData;
class IItemImpl;
class UnidentifiedInfo;
struct RouteDesc;

struct ItemServices {
  // The description of the dungeon being played.
  std::function<const RouteDesc*()> currentRoute;
  // Adds to the current shop's unpaid amount (a buy price).
  std::function<void(uint32_t amount)> addShopDebt;
  // The shop looks again at unpaid goods that left it (a theft is declared
  // once the player has left the shop room with them).
  std::function<void()> checkShoplifting;
  // Adds pieces of a material type to the carried material stock.
  std::function<void(int32_t materialType, uint32_t count)> addMaterial;
  // The player character's actor type; negative without one.
  std::function<int32_t()> playerActorType;
  // Whether the player has obtained (category, type).
  std::function<bool(int32_t category, int32_t type)> isItemObtained;
  // The floor item manager's CreateItem: a new item it owns (an (Other, 0)
  // item when the kind cannot be made), or null.
  std::function<IItemImpl*(int32_t category, int32_t type)> createItem;
  // The floor item manager's DeleteItem without rescue.
  std::function<void(IItemImpl* item)> deleteItem;
  // The actor core's CActor::RecalcStatus: the actor's status worked out
  // again after something it wears changed.
  std::function<void(CActor* actor)> recalcStatus;
  // The floor item manager's IdentifyType and SetCustomName: the run's
  // identification changes and every item of the type is refreshed.
  std::function<bool(int32_t category, int32_t type)> identifyType;
  std::function<void(int32_t category, int32_t type, const std::string& name)> setCustomName;
  // Whether a drug type shows its alternative icon.
  std::function<bool(int32_t drugType)> drugIconFlag;
  // The food group of a food type (0 rice cakes .. 4 others); the lists show
  // its icon. Without the hook every food is of group 4.
  std::function<int32_t(int32_t foodType)> foodGroup;
  // The actor core's appearance refresh: the wearer's weapon and shield
  // looks rebuilt after what it wears changed rank or borrowed looks.
  std::function<void(CActor* wearer)> refreshEquipAppearance;
  // The visit in progress, as item and action code asks of it; empty outside
  // a visit. An equipment frame's shown values changed (0: the player's, else
  // the partner's): its HUD redraws it.
  std::function<void(int32_t which)> refreshEquipmentFrames;
  // Raises visit outcome flags (eGameFlags: the next floor, the way back,
  // the game over).
  std::function<void(uint32_t flags)> setVisitOutcome;
  // Unlocks a trophy, as the visit's host allows it.
  std::function<void(int32_t trophy)> unlockTrophy;
  // Starts a story scene's script with its arguments; false when it did not start.
  std::function<bool(const char* script, const std::vector<int32_t>& args)> startStory;
  // The visit's floor; null before it is built.
  std::function<CDungeonMap*()> visitFloor;
  // The dungeon visit's spell-card table: entry `index` (0..43), null when
  // it is empty or outside the table.
  std::function<CAttackSpellMethod*(int32_t index)> spellCard;
  // The game-state record (the party's power and fuel); null without a game.
  GameData* gameData = nullptr;
  // The run's identification state; null outside a run (everything identified).
  UnidentifiedInfo* unidentified = nullptr;

  static ItemServices& getInstance();
};
