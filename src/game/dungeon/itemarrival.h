#pragma once
// What the player's arrival on a cell does with the item lying there. The
// last cell of his walk gets the whole of it (CDungeonMap::OnStepOnItem); a
// cell he only passed on the way, walked after the turn that left it, gets
// the pick-up alone: no stair event, shop prompt or standing-on line for a
// cell he no longer stands on. Main thread only.
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonMap;
class CItem;

enum class eItemArrival {
  None,        // nothing lies there, or he may not deal with it
  PickUp,      // taken (a material, a power, or any item when picking up)
  Stair,       // the stair's event opens
  ShopPrompt,  // a shop's item: he is asked whether to pick it up
  StandingOn,  // not picking up: the log says what he stands on
};

// `object` is the item on the cell (null when none).
eItemArrival ArrivalOnItem(const CDungeonMap& map, const CActor* actor, const Orrin::Primitive::QzPoint& cell,
                           CItem*& object);

// The arrival on a cell the walk passed: only the pick-up.
void PickUpPassedItem(CDungeonMap& map, CActor* actor, const Orrin::Primitive::QzPoint& cell);

// The player's arrival hook: the whole arrival on the walk's last cell, the
// pick-up alone on a cell passed.
void ArriveOnCell(CDungeonMap& map, CActor* player, const Orrin::Primitive::QzPoint& cell, bool last);
