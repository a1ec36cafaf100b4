#pragma once
// Wandering enemies: while the player walks a floor, new enemies arrive now
// and then from the floor's enemy table, never where he can see them appear.
// The turn end calls SpawnWanderingEnemy with the turn counter; scripts place
// one enemy near a point with SpawnEnemyAt. Both keep to the floor's
// "max_enemy_count" (bosses do not count). They work on the floor's
// population record (its descriptions and object manager). Main thread only.
#include <cstdint>
#include <functional>

#include "game/dungeon/qzpoint.h"

class CDungeonMap;
class IGameObj;

// Tries of the enemy table before a turn gives up.
inline constexpr int kWanderingSpawnAttempts = 8;

// A raw draw for the dozing roll; the game's random generator when empty.
using WanderingDraw = std::function<uint32_t()>;

// Every "enemy_pop_interval" turns (at the end of turns interval - 1,
// 2 * interval - 1, ...) one enemy may arrive; one that would appear on
// screen is taken away again. The enemy that stays, or null.
IGameObj* SpawnWanderingEnemy(CDungeonMap& map, int32_t turn, const WanderingDraw& draw = {});

// One enemy of the type, at the requested cell (any cell without one), then
// moved to a free cell within radius rings of the centre (when a centre is
// given; taken away when none is free). The enemy, or null.
IGameObj* SpawnEnemyAt(CDungeonMap& map, int actorType, int rank, int level,
                       const Orrin::Primitive::QzPoint* requested, const Orrin::Primitive::QzPoint* centre,
                       int radius);
