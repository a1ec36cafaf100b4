#pragma once
// The factory of landform kinds: the implementation a landform of a type
// gets at set-up, and what the kinds share. Kinds without rules of their own
// get the plain base, which lets everything pass and reacts to nothing.
// Main thread only.
#include <cstdint>
#include <memory>

#include "game/battle/battlecontext.h"
#include "game/dungeon/qzpoint.h"

class CActionManager;
class CActor;
class CCommandController;
class CItem;
class CLandform;
class IGameObj;
class IItemImpl;
class ILandformImpl;
enum class eConditionType : int;

// Null for a type outside 0..30.
std::unique_ptr<ILandformImpl> MakeLandformImpl(CLandform& owner, int32_t type);

// The item types the landforms treat apart, looked up by their enumerator
// names the first time they are asked for. A name the enumerations lack is
// logged once and reads as -1, which no item has.
struct LandformTypes {
  int32_t naturalWater = -1;       // the drug that puts a fire out
  int32_t poisonDrink = -1;        // the drug poison turns drugs into
  int32_t dangerousTalisman = -1;  // the amulet the ill wind may swap in
  // The Other items the growing and burying landforms give.
  int32_t junk = -1;
  int32_t smallTakenoko = -1;
  int32_t takenoko = -1;
  int32_t smallKinoko = -1;
  int32_t kinoko = -1;
};
const LandformTypes& GetLandformTypes();

// Message parameter: a line written at once goes to the backlog only.
inline constexpr int kLandformBacklogOnly = 1;

bool IsPoisonLover(const CActor& actor);
// The object as a floor item; null otherwise (an actor: AsActor).
CItem* AsLandformItem(IGameObj* object);
// The actor standing, or the item lying, on the landform's cell; null when none.
CActor* ActorOnLandform(const CLandform& landform);
CItem* ItemOnLandform(const CLandform& landform);
// A CDropItemAction for the item onto the cell, queued to run alongside the
// current action (concurrent) or after it; nothing without an action manager.
void QueueLandformDrop(CActionManager* actions, Orrin::Primitive::QzPoint cell, IItemImpl* item, bool concurrent);
// A new Other item of the type dropped at the landform's cell after the
// current action; nothing when the item cannot be made.
void DropLandformOther(const CLandform& landform, int32_t otherType);
// The landform's removal as a step of the reaction (deferred, no delay).
void PushDestroyLandform(CCommandController& commands, CLandform* landform);
// An actor left on the landform's cell is warped off it (the cell turned blocking).
void WarpOffLandform(const CLandform& landform);
// The item lying as the floor object goes for good (burnt, sunk).
void RemoveFloorItem(CItem* object);
// Whether the viewer sees the landform's cell, or the actor's on the landform's floor.
bool LandformCellVisible(const CLandform& landform);
bool ActorCellVisible(const CLandform& landform, const CActor& actor);
// A landform just placed acts on the actor standing on its cell, then, while
// it still stands, on the item lying there.
void AffectLandformCell(CLandform& landform);

// Where a landform's condition comes from and whether its log line is kept
// quiet when queued (seen) or when applied at once (unseen).
struct LandformConditionSource {
  eAttackType kind = eAttackType::Landform;
  int16_t skill = 0;
  bool quietSeen = false;
  bool quietUnseen = false;
};
// The condition queued on the reaction where the viewer sees the actor's
// cell (visible), else applied at once.
void GiveLandformCondition(CCommandController& commands, CActor& actor, const LandformConditionSource& source,
                           eConditionType condition, int16_t duration, bool visible);
// The actor's attack or power worked out again (deferred calls bind these).
void RecalcActorAttack(CActor* actor);
void RecalcActorPower(CActor* actor);
// The landform leaves the floor (released; it stays readable until the turn ends).
void DestroyLandform(CLandform* landform);
