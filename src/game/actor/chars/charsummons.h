#pragma once
// Steps the calling skills share: random room cells drawn for newcomers (the
// search bounded), the rows of the floor's enemy table a call may bring, a
// newcomer's arrival in a puff of smoke, and effects laid on a cell. Main
// thread only.
#include <cstddef>
#include <functional>
#include <vector>

#include "game/dictionaries/dungeondesc.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CCell;
class CCommandController;
class CEffect;
class CDungeonMap;
class IGameObj;

namespace charsteps {

// Draws that add no cell before a room-cell search gives up.
inline constexpr int kMostFailedRoomDraws = 200;

// Appends random room cells (CDungeonMap::FindRandomRoomCell for `user`,
// flags 0) to `cells` until it holds `wanted`; a drawn cell counts when
// `takes` accepts it (which may mark it). The search gives up after
// kMostFailedRoomDraws draws in all that added nothing, and at once when no
// room has a free cell left, since no later draw could find one. The same
// cell may come twice.
void DrawRoomCells(const CDungeonMap& floor, const IGameObj* user, size_t wanted, std::vector<CCell*>& cells,
                   const std::function<bool(CCell&)>& takes);

// The rows of the floor's enemy table a call may bring, in table order:
// every row that names an actor type, but the run's banned one; none
// without a table.
std::vector<FloorActorEntry> FloorCallCandidates(const CDungeonMap& floor);

// An effect of the type on the object's cell at the scale and pixel offset;
// null without an object manager or for a type it cannot make.
CEffect* EffectOnCell(eEffectType type, const IGameObj& on, float scale, FloatPoint offset);
// The puff of smoke (Effect_LvUpSmoke) of something arriving, changing or
// moving on the cell; null as above.
CEffect* SmokeOn(const Orrin::Primitive::QzPoint& cell);

// A newcomer seen arriving: hidden now, a puff of smoke (Effect_LvUpSmoke)
// on its cell and its sound (SE0116) at `at`, shown 0.2 s later.
void PushSmokeArrival(CCommandController& sequence, IGameObj& newcomer, float at);

}  // namespace charsteps
