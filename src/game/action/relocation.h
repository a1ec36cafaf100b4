#pragma once
// Moving an actor to a chosen cell outside a walk (a pull, a throw, a leap,
// a blink): afterwards the floor stands as after a step onto that cell.
// Main thread only.
#include "game/dungeon/qzpoint.h"

class CActor;
class CDungeonMap;
class IGameObj;

// What an actor's arrival on a cell changes: its room, the player's lit
// area, the explored marks of a party member that may stand there. Nothing
// for an object that is no actor.
void SettleArrival(CDungeonMap& map, IGameObj* object, const Orrin::Primitive::QzPoint& cell);

// Puts the actor on the cell of its floor, settles its arrival, and lists it
// among the turn's movers, so that a trap or landform there reacts as after a
// step. Nothing without an actor or a floor.
void RelocateActor(CActor* actor, const Orrin::Primitive::QzPoint& cell);

// Moves the actor to a free cell of the room it stands in (from a corridor,
// of a random room) as RelocateActor does; it stays put when there is none.
void RelocateInOwnRoom(CActor* actor);
