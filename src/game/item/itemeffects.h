#pragma once
// Effects that food and drugs both have on an actor or on the floor: raising
// the base maximum HP, setting power, a level change through the level-up
// action, and lighting up the floor. Each runs at once; the kinds defer them
// into their sequences where the player must see them happen in turn. Main
// thread only.
#include <cstdint>
#include <string>

#include "game/dungeon/qzpoint.h"

class CActor;
class CCommandController;
class CDungeonMap;
class IGameObj;

namespace itemfx {

// The base maximum HP raised (or lowered) by `amount`, kept within 1 and the
// actor maximum, then the maximum HP recalculated. Nothing for a null actor.
void RaiseBaseMaxHp(CActor* actor, int32_t amount);
// Power set to the value (within the actor's bounds) and recalculated.
void SetPowerAndRecalc(CActor* actor, int power);
// Bosses and actors with the InvalidLevelChange stable state keep their level.
bool RefusesLevelChange(const CActor& actor);
// Queues a level-up action of `steps` levels (negative: down) with the game's
// action manager; nothing for a null actor, 0 steps or an actor that refuses.
void QueueLevelChange(CActor* actor, int steps);
// The floor wholly explored and lit (the floor status's lit flag too) and its
// actors no longer darkened; LightUpFloor adds the line saying so.
void LightFloor(CDungeonMap* map);
void LightUpFloor(CDungeonMap* map);
// The actor has come to stand on `to` from `from` (null: from nowhere on
// record): its room, the player's dimness and the player side's explored
// cells follow.
void SettleOnCell(CActor* actor, Orrin::Primitive::QzPoint to, const Orrin::Primitive::QzPoint* from);
// Every trap of the floor detected and the floor's traps marked revealed.
// True when they were revealed already.
bool RevealFloorTraps();

// A line: a log step of the sequence at `at`, or straight to the log when
// there is no sequence (the unseen form).
void PushLine(CCommandController* sequence, std::string text, float at);

// An effect of the type on the object's cell, scaled and offset, drawn on
// the layer and played once by the sequence from the delay (one pass: a
// looping effect would otherwise hold the sequence open for good).
struct HeldEffect {
  int type;
  float scale;
  float offsetX, offsetY;
  int layer = 1;
  float speed = 1.0f;
};
void QueueHeldEffect(CCommandController& sequence, const IGameObj& on, const HeldEffect& effect, float delay);
// The same on a cell.
void QueueHeldEffect(CCommandController& sequence, Orrin::Primitive::QzPoint cell, const HeldEffect& effect,
                     float delay);

}  // namespace itemfx
