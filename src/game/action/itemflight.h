#pragma once
// What the actions that carry an item over the floor share: the flight's
// draw layer and object flag and the deferred calls that set them back, the
// items that are used or stocked the moment they are picked up, the item
// sound, and the shop's look at unpaid goods. Main thread only.
#include <cstdint>

class CDungeonItemManager;
class CItem;
class CDungeonMap;
class IGameObj;
class IItemImpl;

namespace ItemFlight {

// Draw layers of a floor object: items lie on the ground layer and fly above
// the actors.
inline constexpr int32_t kGroundLayer = 1;
inline constexpr int32_t kFlightLayer = 2;
// The height of a falling or thrown-down item's arc, in pixels.
inline constexpr float kArcHeight = 40.0f;
// Sound effect of an item landing or taken into the bag.
inline constexpr int kItemSound = 17;

// Lifts the object onto the flight layer with the flying flag.
void TakeOff(IGameObj& object);
// Deferred calls of a flight's end; a null object is skipped.
void ShowObject(IGameObj* object);
void ClearFlying(IGameObj* object);
void SetGroundLayer(IGameObj* object);

// Materials and power items: used or stocked when picked up, never carried.
bool IsTakenAtOnce(const IItemImpl& item);
// Whether the cell lies outside every shop room (also outside any room).
bool IsOutsideShop(const CDungeonMap& map, int x, int y);
// The shop checks the unpaid goods that left it; nothing without a shop.
void CheckShoplifting();
// Adds the unpaid item's price to the shop's debt; nothing without a shop.
void AddDebtFor(const IItemImpl& item);
// Unpaid goods that land outside the shop room are charged and lose their
// shop flag.
void ChargeIfLeftShop(const CDungeonMap& map, IItemImpl& item, int x, int y);
// The floor's item manager: the map's, else the run's; null without one.
CDungeonItemManager* ItemsOf(const CDungeonMap* map);
// An item come to rest on a landform's cell is handed to the landform.
void LandOnLandform(CItem* object);
// A trap laid on the floor follows the dungeon's trap rule.
void ApplyTrapRule(CItem* object);

}  // namespace ItemFlight
