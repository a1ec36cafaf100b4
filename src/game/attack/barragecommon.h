#pragma once
// What the general barrages and the barrage attacks share: the method set-up
// of a barrage, the opening and average lines, the projectiles' geometry and
// the walk along a shot's cells with the span of it the player sees. Main
// thread only. Defined in generalbarrage.cpp.
#include <cstdint>
#include <vector>

#include "game/dungeon/gameobj.h"

class CAttackMethod;
class CCell;
class CCommandController;
class CDungeonMap;
class CEffect;

// The user's opening line ({0} the user) and the average damage of several hits ({0}).
inline constexpr char kBarrageOpeningKey[] = "const_g_pszBarrageMessage_0";
inline constexpr char kBarrageAverageKey[] = "const_g_pszAttackActionMessage_2";
// A projectile starts and ends half a cell along its direction.
inline constexpr float kBarrageHalfCell = 50.0f;
// The projectiles fly at an even speed (CCmdMoveLocation's linear ease).
inline constexpr int kBarrageEaseLinear = 0;
// Seconds of flight per map unit: shots and skills fly 2,000 units a second,
// barrages 1,600.
inline constexpr float kShotSecondsPerUnit = 0.0005f;
inline constexpr float kBarrageSecondsPerUnit = 0.000625f;

// How a flying projectile looks.
struct ProjectileLook {
  int effect = 0;
  float rotation = 0.0f;
  float scale = 1.0f;
  uint8_t alpha = 255;
  int32_t drawLayer = 2;
};

// A barrage's method fields: kind Barrage, the skill formula, a line reach
// with the range, power and weight given.
void SetUpBarrageMethod(CAttackMethod& method, int8_t range, float power, int8_t weight);

// The cells a shot crosses from `start` along the direction (0..7), the
// start's first: at most `steps` more, stopping at `end` when one is given
// and at the map's edge. Empty without a start.
std::vector<const CCell*> BarragePathCells(const CCell* start, int direction, const CCell* end, int steps);
// The straight distance between two map points; flight times scale with it.
float BarrageDistance(const FloatPoint& a, const FloatPoint& b);
// When a projectile leaving `from` at `start` reaches `to` at the speed given.
float FlightArrival(const FloatPoint& from, const FloatPoint& to, float start, float secondsPerUnit);
// A projectile's effect made at `from`, played from `start` to `arrival` and
// moved evenly to `to` meanwhile. Nothing is queued without the object
// manager; answers the effect or nullptr.
CEffect* PushFlyingProjectile(CCommandController& sequence, const ProjectileLook& look, const FloatPoint& from,
                              const FloatPoint& to, float start, float arrival);
// The first and last indices of the path's cells the player sees; false when none is seen.
bool FindSeenSpan(const CDungeonMap& map, const std::vector<const CCell*>& path, int& first, int& last);
