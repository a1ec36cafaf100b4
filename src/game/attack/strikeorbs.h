#pragma once
// The rules a weapon blow shares between the normal attack and the strike:
// ThreeStepKiller's charge, the breaks in front (walls with a shop's warning,
// what lies there, digging, by hand too), FlameAbsorption's count of the
// flames taken, the conditions an attacker passes on (BloodFeeding, Flower),
// a target's Retribution orbs, and the knock-back of the BlowOut orb. Draws
// come from the battle rules' source. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/battle/battlecontext.h"
#include "game/item/orbdata.h"

class CActor;
class CCell;
class CDungeonMap;
class IGameObj;
class IItemImpl;

// An orb type as the equipment lookups take it.
constexpr int OrbType(eOrbType type) { return static_cast<int>(type); }

// Destruction's chance to break a wall in front; a dig's to wear the Digging orb off.
inline constexpr int kDestructionPercent = 10;
inline constexpr int kDiggingWearPercent = 5;

// The actor's ThreeStepKiller has counted its three steps.
bool IsThreeStepCharged(const CActor& actor);
// Every live actor on the floor but the user that stands next to it or, when
// the user stands in a room, in that room: a charged ThreeStepKiller's reach.
void ForEachActorAround(const CDungeonMap& map, const CActor& user, const std::function<void(CActor&)>& visit);
// A Wall faced straight on (an even direction) in front of the user breaks
// (BreakWalls, radius 0): the break sound when `sound`, and when the user
// stands in a Shop room the keeper's warning line and voice. True when the
// wall opened; false for another cell, a diagonal facing or a floor that
// keeps its walls.
bool BreakFacedWall(CDungeonMap& map, const CActor& user, CCell* front, int direction, bool sound);
// The sound of a wall or a trap broken in front of the attacker.
void PlayFrontBreakSound();
// Whether the dungeon being played is dug by hand (its route's hand_digging).
bool IsDugByHand();

// What one blow brings to the cell it faces. The normal attack reads the
// orbs of the swinging slot and is heard only when seen; the strike reads
// the whole equipment and is always heard.
struct FrontCellBlow {
  bool destruction = false;  // a Destruction orb on the blow
  bool diggingOrb = false;   // a Digging orb on the blow
  bool sound = false;        // each break plays the break sound
  // The equipment slots whose item may lose its Digging orb after a dig:
  // the first that holds one does; -1 ends the list.
  std::array<int, 2> wearSlots{-1, -1};
};
// The breaks of one blow on the cell in front (nothing for a missing cell).
// Destruction: a Wall faced straight on breaks with 10 %, then what lies
// there but a trap goes (the map keeps stairs), then the landform. A Digging
// orb, or a dungeon dug by hand: such a wall always breaks; the orb also
// takes a trap (the map keeps a Warp one), and after a dig of either the
// orb wears off with 5 %. Last, the player's blow shows a hidden trap there.
void BreakInFront(CDungeonMap& map, CActor& user, CCell* front, int direction, const FrontCellBlow& blow);
// FlameAbsorption's count of the flames the user takes: with the user's cell
// beside a fire, every Fire landform on its eight neighbours, then a Fire on
// its own cell (each removed); and 1 for a struck Jarvessa, which loses a
// point of power unless it is immune (the line is logged).
int AbsorbFlamesFrom(CDungeonMap* map, const CActor& user, CActor& target);
// With 10 % each, the attacker's BloodFeeding, and its Flower unless it
// carries Kampo, pass to the target.
void SpreadAttackerConditions(CActor& attacker, CActor& target, eAttackType attackType, int16_t skillId);
// The target's Retribution orb for the condition turns it on the attacker by
// its rate.
void ApplyRetributionOrb(CActor& target, CActor& attacker, int condition, eAttackType attackType, int16_t skillId);
// Whether the strike knocks a struck target back: never with InvalidBlow or
// a Heavy shield; else a roll below the BlowOut rate, or else a Pygmy's even
// chance as the generator gives it (two raw draws).
bool RollKnockBack(const CActor& target, uint32_t blowRate);
// The item an orb makes the target drop falls beside it, once per target
// (the DroppedItem mark); nothing for a null item.
void DropItemFrom(CActor& target, IItemImpl* item);
// One knock-back of the objects away from the user's cell, queued behind the
// attack, with collision damage against walls; nothing for an empty list.
void QueueKnockBack(CActor* user, const std::vector<IGameObj*>& objects);
