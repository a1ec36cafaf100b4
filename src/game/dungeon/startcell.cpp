#include "game/dungeon/startcell.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/roomplacement.h"
#include "game/dungeon/ringwalk.h"

using Orrin::Primitive::QzPoint;

namespace {

// A shop is no place to arrive, and a buried-treasure room is cut off from
// the rest of the floor.
constexpr unsigned kPartyRoomFlags = PlaceNoShop | PlaceNoBuriedTreasure;

// Nobody stands on the cell and the player may enter it: whatever its ground
// (water or fire take a floater). Before he exists, only floor is known to
// take him.
bool TakesParty(const CDungeonMap& map, const CCell& cell) {
  if (cell.GetObj(eGameObjType::Actor) != nullptr) return false;
  const CActor* player = map.GetViewer();
  return player == nullptr ? cell.IsFloor() : map.CanEnter(&cell, player, false);
}

}  // namespace

bool FindPartyStart(const CDungeonMap& map, const QzPoint& wish, QzPoint& out) {
  out = wish;
  // A negative coordinate asks the placement for a random room cell.
  if (wish.x < 0 || wish.y < 0) return false;
  if (const CCell* cell = map.GetCellAt(wish); cell != nullptr && TakesParty(map, *cell)) return true;
  const auto found = [&map, &out](int x, int y) {
    const CCell* cell = map.GetCell(x, y);
    if (cell == nullptr || cell->GetRoomIndex() < 0 || cell->GetCellType() != eCellType::Floor ||
        IsRoomKindBarred(map.GetRoomType(cell->GetRoomIndex()), kPartyRoomFlags) || !TakesParty(map, *cell)) {
      return false;
    }
    out = {x, y};
    return true;
  };
  const int radius = std::max(map.GetWidth(), map.GetHeight());
  for (int r = 1; r <= radius; ++r) {
    if (WalkRing(wish, r, found)) return true;
  }
  out = wish;
  return false;
}
