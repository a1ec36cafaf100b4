#pragma once
// CDropItemAction and CPutItemAction: an item reaches the floor with a short
// flight. A drop lets an item fall near a target cell (a dead actor's loot,
// money thrown out by a hit, an item a trap, a landform, a skill or a menu
// hands out); no actor performs it. A put is the inventory menu's put-down:
// the actor lays an item at its feet. Both land the item on the first cell
// of the floor's drop search, write its line and charge the shop for unpaid
// goods that land outside the shop room. Materials and power items that
// land beside the player are picked up at once. Main thread only.
//
// Neither owns the item (the floor's item manager does) nor its map object.
// The deferred calls they queue live in their own sequences, so none of them
// outlives the action.
#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/qzpoint.h"

class CItem;
class IItemImpl;

class CDropItemAction : public ActAction {
 public:
  // Seconds an item falls once it has appeared.
  static constexpr float kFallTime = 0.15f;

  // The item lands near the cell; it flies from the origin cell (the cell
  // itself when none) and appears after the delay in seconds.
  CDropItemAction(const Orrin::Primitive::QzPoint& cell, IItemImpl* item, float delay,
                  const Orrin::Primitive::QzPoint* origin = nullptr);

  eActionType GetType() const override { return eActionType::DropItem; }
  // False when nothing is to be shown: the item was handed to the pick-up,
  // landed or was lost out of the player's sight, or the map refused it.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // A material or power item lying beside the player is picked up by him.
  void CollectIfAdjacent(CItem* object);

  // The money of an Endowment reaction falls at the actor's cell; true when
  // an action was queued (an unseen drop has landed at once).
  static bool QueueMoneyDrop(CActor& actor, IItemImpl& money);

 private:
  IItemImpl* item_;
  Orrin::Primitive::QzPoint cell_;
  Orrin::Primitive::QzPoint origin_;
  float delay_;
  CCommandController sequence_;
};

class CPutItemAction : public ActAction {
 public:
  // Seconds the item flies to a neighbouring cell when the actor's own is taken.
  static constexpr float kFlightTime = 0.1f;

  CPutItemAction(CActor* actor, IItemImpl* item);

  eActionType GetType() const override { return eActionType::PutItem; }
  bool Start() override;
  // Builds and starts the sequence: a refusal, or the item laid down.
  void Begin() override;
  bool Update(float dt) override;

 private:
  // Pushes the put-down or its refusal.
  void BuildSequence();

  IItemImpl* item_;
  CCommandController sequence_;
};
