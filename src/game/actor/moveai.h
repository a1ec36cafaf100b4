#pragma once
// MoveAI: where a computer-controlled actor steps next. Behaviours never
// compute steps themselves; they ask for a step toward a cell (a direct step
// when it is in sight, else the first step of a route search), a wandering
// step that keeps going forward, a random step, a step clear of the actors
// in view, or a room exit to head for. Every answer is a neighbour cell of
// the actor's cell the actor may step onto now, or null for none. Random
// picks take one raw draw of AiRandomNext modulo the number of choices.
// One per behaviour, with the actor's route search; main thread only.
#include <optional>

#include "game/actor/routefinder.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CCell;
class CDungeonMap;

// The terrain classes the movement rules name (CCell::GetTerrainClass).
inline constexpr int kWallTerrainClass = 2;
inline constexpr int kWaterTerrainClass = 5;
inline constexpr int kBesideWaterTerrainClass = 7;
inline constexpr int kBesideFireTerrainClass = 8;

class MoveAI {
 public:
  using QzPoint = Orrin::Primitive::QzPoint;

  explicit MoveAI(CActor* actor) : actor_(actor) {}

  // The step toward the destination (none: wander or a random step by room kind).
  CCell* StepToward(const std::optional<QzPoint>& destination);
  // A step roughly ahead, Entrance cells first; behind only when ahead is blocked.
  CCell* ForwardStep();
  // A direct step toward a destination in sight; never one of the three away from it.
  CCell* GreedyStepToward(const std::optional<QzPoint>& destination);
  CCell* RandomNeighbourCell();
  // A step keeping clear of the actors in the behaviour's candidate list.
  CCell* ChooseCorridorStep();
  // The inside cell of the nearest exit of the actor's room that no
  // opposite-side actor blocks.
  CCell* FindRoomExitToward();
  // The inside cell of a random exit of the actor's room, avoiding the one
  // just come in by.
  CCell* RandomRoomExit();

  CActor* GetActor() const { return actor_; }
  // The actor's route search, bound to its floor on first use there.
  RouteFinder& GetRouteFinder() { return routeFinder_; }

 private:
  CDungeonMap* Map() const;
  CCell* ActorCell() const;
  bool IsPassable(const CCell* neighbour, const CCell* origin) const;
  // The room of the cell; null outside rooms or for an index off the list.
  const struct DungeonRoom* RoomOf(const CCell* cell) const;
  // Whether the actor may cross the room (not a Maze; a WaterMaze only by one
  // that enters water).
  bool MayUseExits(const struct DungeonRoom& room) const;
  CCell* PickRandom(CCell* const* cells, int count) const;

  CActor* actor_;
  RouteFinder routeFinder_;
};
