#pragma once
// CUseItemAction: an actor uses an item: drinks a drug, reads a card, eats
// food or eatable gear, applies a tag, uses a gap bag, an orb or another
// item. Start applies the common refusals (Silence for gear, food, drugs and
// cards; containers that give nothing back; frozen items; cursed items other
// than gear; Mute spending a card), plays the user's part of the use by the
// item's category (useitempresent.cpp: voice or cut-in, line, sound, motion,
// identification), hands the item's own effect to the item at the effect
// time and settles what the use consumed in FinishUse, the last step.
//
// The item kinds push their own effects (IItemImpl::Use). The action owns
// only its sequence; the used item may be deleted by FinishUse, after which
// nothing of the action touches it. Main thread only.
#include <string>

#include "game/action/action.h"
#include "game/command/commandcontroller.h"

class IItemImpl;

class CUseItemAction : public ActAction {
 public:
  // A row of the use-message table: the use itself ({0} user, {1} item), the
  // line of a cursed and of a frozen item ({0} item).
  struct UseMessageRow {
    std::string use;
    std::string cursed;
    std::string frozen;
  };
  static constexpr int kUseMessageRows = 7;
  // The row of a category: 0 gear and food, 1 drug, 2 card, 3 tag, 4 gap
  // bag, 5 orb, 6 other and every category past Other.
  static int UseMessageRowOf(int category);
  // The row's three text keys.
  static UseMessageRow UseMessageKeys(int row);
  // The "used" line's key of the category's row.
  static std::string UseMessageKey(int category) { return UseMessageKeys(UseMessageRowOf(category)).use; }

  // Sounds and motions the presentations share.
  static constexpr int kNotUsableSound = 6;
  static constexpr int kUseSound = 9;
  static constexpr int kCardSound = 235;
  static constexpr int kBagSound = 17;
  static constexpr int kEatAnim = 42;
  static constexpr int kDrinkAnim = 43;
  static constexpr int kDrinkAnimOther = 44;
  static constexpr int kCardAnim = 45;
  static constexpr int kCardAnimEnd = 46;
  static constexpr int kBagAnim = 47;
  static constexpr int kTagAnim = 25;
  // The system-voice groups of eating or drinking and of card reading.
  static constexpr int kUseVoiceGroup = 4;
  static constexpr int kCardVoiceGroup = 5;

  // target: a second item the use aims at; null for most uses.
  CUseItemAction(CActor* user, IItemImpl* used, IItemImpl* target);

  eActionType GetType() const override { return eActionType::UseItem; }
  // Always true: a refusal plays its line.
  bool Start() override;
  void Begin() override;
  bool Update(float dt) override;

  // Deferred: identifies a still unidentified item and logs the change of name.
  void Identify(IItemImpl* item);
  // Deferred, last: what the use consumed.
  void FinishUse();

  // The user's part of the use, by category; each pushes its steps and
  // answers the effect time in seconds from the action's start.
  float PresentEquipOrFood(const UseMessageRow& row);
  float PresentDrug(const UseMessageRow& row);
  float PresentCard(const UseMessageRow& row);
  float PresentTag(const UseMessageRow& row);
  float PresentGapBag(const UseMessageRow& row);
  float PresentOrb(const UseMessageRow& row);
  float PresentOther(const UseMessageRow& row);

  // The drink motion of a drug type (43 or 44).
  static int DrinkAnimOf(int drugType);

  CCommandController& GetSequence() { return sequence_; }

 private:
  // The use line of the row at 0 s.
  void PushUseLine(const UseMessageRow& row);
  void PushVoice(int voiceId);
  void PushSystemVoice(int group);
  // The consumption of gear carrying the eatable orb.
  void EatGear();
  // Charges an unpaid item and deletes it.
  void SpendItem(IItemImpl* item);

  IItemImpl* used_;
  IItemImpl* target_;
  CCommandController sequence_;
};
