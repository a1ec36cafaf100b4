#pragma once
// CSukimaInsertAction and CSukimaRetrieveAction: the inventory menu's put-in
// and take-out commands for gap bags (one item or the menu's selection; one
// character's skill queues them too). Each item is tested on its own: a
// refusal is named when one item was chosen and skipped quietly in a
// selection, and one line sums the outcome up. The items move in deferred
// calls at the start of the sequence while the actor plays its motion.
//
// Neither owns an item: the floor's item manager does. Main thread only.
#include <vector>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"

class CSukimaImpl;
class IItemImpl;

class CSukimaInsertAction : public ActAction {
 public:
  // The pause after a refusal, the sound of the motion.
  static constexpr float kRefusalWait = 0.4f;
  static constexpr int kBagSound = 17;
  // When the bag's own steps for an inserted item start.
  static constexpr float kOnInsertDelay = 0.2f;

  CSukimaInsertAction(CActor* actor, const std::vector<IItemImpl*>& items, CSukimaImpl* container);
  CSukimaInsertAction(CActor* actor, IItemImpl* item, CSukimaImpl* container);

  eActionType GetType() const override { return eActionType::SukimaInsert; }
  // False for an empty list; otherwise the lines (and the moves) are queued.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // Deferred: an unpaid bag whose price fell with what went in charges the difference.
  void ApplyShopDebt();

  CCommandController& GetSequence() { return sequence_; }

 private:
  // Whether the item may go in; a refusal's line is pushed when `single`
  // (or always, for a locked bag holding the item).
  bool Accepts(IItemImpl& item, bool single);

  std::vector<IItemImpl*> items_;
  CSukimaImpl* container_;
  int priceBefore_;
  CCommandController sequence_;
};

class CSukimaRetrieveAction : public ActAction {
 public:
  CSukimaRetrieveAction(CActor* actor, const std::vector<IItemImpl*>& items);
  CSukimaRetrieveAction(CActor* actor, IItemImpl* item);

  eActionType GetType() const override { return eActionType::SukimaRetrieve; }
  // False when none of the items lay in a bag.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // Deferred: the item leaves its bag for the actor's.
  void TakeOut(IItemImpl* item, CSukimaImpl* container);

  CCommandController& GetSequence() { return sequence_; }

 private:
  std::vector<IItemImpl*> items_;
  CCommandController sequence_;
};
