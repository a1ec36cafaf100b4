#pragma once
// CEquipAction and CExchangeItemAction: the inventory menu's equip, take-off
// and exchange commands (the partner's equipment menu queues equips too).
//
// CEquipAction puts an item into one of the actor's three slots (weapon,
// shield hand, amulet), takes a worn item off, or hands gear to a partner.
// Curses, frozen items and, for partners, the player's bag space refuse it
// with a line; the items move in a deferred call timed with the line. An
// actor carrying an EquipItem event has it run after the action, refused or
// not. CExchangeItemAction swaps a carried item (possibly worn, or inside a
// container that gives items back) with the item lying under the actor.
//
// Neither owns an item: the floor's item manager does. Main thread only.
#include "game/action/action.h"
#include "game/command/commandcontroller.h"

class IItemImpl;

class CEquipAction : public ActAction {
 public:
  // Indexes of the line ApplyEquip writes.
  static constexpr int kEquipped = 0;
  static constexpr int kTakenOff = 1;
  static constexpr int kCursedPutOn = 4;
  // The sound of a change of gear.
  static constexpr int kEquipSound = 17;
  // The screen set over a wearer when the item put on finds its resonance.
  static constexpr int kResonanceAnimation = 5;

  // slot: 0 weapon, 1 shield hand, 2 amulet; negative lets Start choose.
  CEquipAction(CActor* actor, IItemImpl* item, int slot);

  eActionType GetType() const override { return eActionType::Equip; }
  // False for an item inside a container, a partner offered a two-handed
  // weapon, or an item that is no gear; otherwise the line (a refusal or
  // the change) is queued and the answer is true.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The deferred change: the bags first where the item changes owner, then
  // the slot (with the resonance animation when a resonance entry of the
  // item put on is in force), then the line of `messageIndex` (negative:
  // none).
  void ApplyEquip(int messageIndex);

  int GetSlot() const { return slot_; }
  CCommandController& GetSequence() { return sequence_; }

 private:
  IItemImpl* item_;
  int slot_;
  CCommandController sequence_;
};

class CExchangeItemAction : public ActAction {
 public:
  CExchangeItemAction(CActor* actor, IItemImpl* given, IItemImpl* taken);

  eActionType GetType() const override { return eActionType::ExchangeItem; }
  // Always true: a refusal still plays its line.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // The deferred swap of the two items' places.
  void ApplyExchange();

  CCommandController& GetSequence() { return sequence_; }
  const IItemImpl* GetGiven() const { return given_; }
  const IItemImpl* GetTaken() const { return taken_; }

 private:
  IItemImpl* given_;
  IItemImpl* taken_;
  CCommandController sequence_;
};
