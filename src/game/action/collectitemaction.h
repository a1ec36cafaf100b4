#pragma once
// CCollectItemAction: an actor picks up an item from a cell. Where the player
// can see the cell or the actor, the item flies to the actor first; then it
// is taken: a material goes to the material stock, a power item is used on
// the spot, anything else goes into the actor's bag. Built by the player's
// steps, the item drop when an item lands beside the player, and skills.
// Main thread only.
//
// The item belongs to the floor's item manager; the action holds it and its
// map object without owning either.
#include "game/action/action.h"
#include "game/command/commandcontroller.h"
#include "game/dungeon/qzpoint.h"

class CItem;
class IItemImpl;

class CCollectItemAction : public ActAction {
 public:
  // Seconds the item flies from its cell to the actor.
  static constexpr float kFlightTime = 0.15f;

  // The item lies on, or is to be taken from, the cell.
  CCollectItemAction(CActor* actor, IItemImpl* item, const Orrin::Primitive::QzPoint& cell);

  eActionType GetType() const override { return eActionType::CollectItem; }
  // Takes the item at once (false) when the actor stands on the cell or the
  // player sees neither cell; otherwise builds the flight (true).
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

 private:
  // The item reaches the actor.
  void Take();
  // A bag that refuses the item: it is put down at the actor's cell (or
  // near it); with no room anywhere around, it is lost.
  void PutBack();

  IItemImpl* item_;
  Orrin::Primitive::QzPoint cell_;
  CCommandController sequence_;
  // The object that flew; null while the item was taken at once.
  CItem* flying_ = nullptr;
};
