#pragma once
// CDropItemAction and CPutItemAction: an item reaches the floor with a short
// flight. A drop lets an item fall near a target cell (a dead actor's loot,
// money thrown out by a hit, an item a trap, a landform, a skill or a menu
// hands out); no actor performs it. A put is the inventory menu's put-down:
// the actor lays an item at its feet. Main thread only.
//
// Neither owns the item (the floor's item manager does) nor its map object.
#include "game/action/action.h"
#include "game/action/commandcontroller.h"
#include "game/dungeon/qzpoint.h"

class CItem;
class IItemImpl;

class CDropItemAction : public ActAction {
 public:
  // The item lands near the cell; it flies from the origin cell (the cell
  // itself when none) and appears after the delay in seconds.
  CDropItemAction(const Orrin::Primitive::QzPoint& cell, IItemImpl* item, float delay,
                  const Orrin::Primitive::QzPoint* origin = nullptr);

  eActionType GetType() const override { return eActionType::DropItem; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

 private:
  IItemImpl* item_;
  Orrin::Primitive::QzPoint cell_;
  Orrin::Primitive::QzPoint origin_;
  float delay_;
  CCommandController sequence_;
};

class CPutItemAction : public ActAction {
 public:
  CPutItemAction(CActor* actor, IItemImpl* item);

  eActionType GetType() const override { return eActionType::PutItem; }
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

 private:
  IItemImpl* item_;
  CCommandController sequence_;
};
