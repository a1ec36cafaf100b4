#pragma once
// Which room kinds the placement flags keep a new object out of.
#include "game/dungeon/dungeontypes.h"

// PlaceNoShop, PlaceNoMonsterHouse and PlaceNoBuriedTreasure bar their kinds.
inline bool IsRoomKindBarred(eRoomType kind, unsigned flags) {
  return ((flags & PlaceNoShop) && kind == eRoomType::Shop) ||
         ((flags & PlaceNoMonsterHouse) && kind == eRoomType::MonsterHouse) ||
         ((flags & PlaceNoBuriedTreasure) && kind == eRoomType::BuriedTreasure);
}
