#pragma once
// BankBoxMenu: the base of the two money boxes of a floor, the cash box
// (menu 8, money) and the dwimble box (menu 19, dwimble). Each moves one
// currency between what the player carries and the current story's bank: a
// four-way choice (deposit an amount, deposit all, withdraw an amount,
// withdraw all) and, for the two amounts, a digit-by-digit entry whose
// maximum is what may move. Deposit and withdraw all close every menu; an
// amount entry stays open after each transfer until cancel closes every menu.
// Nothing ever passes a limit: a transfer is cut to the room left.
//
// A box says where its currency lives (the account) and how its screen
// reads (BankBoxLook); the choice, the keys and the screen are shared. Drawn
// immediate-mode every frame. Made once with the other menus; main thread only.
#include <cstdint>

#include "game/adventure/choicewindow.h"
#include "game/menu/digitentry.h"
#include "game/menu/menu.h"

// What differs between the boxes' screens: the text keys and where the
// amounts are drawn.
struct BankBoxLook {
  const char* choices[4];
  const char* choiceTitle;
  const char* unit;
  const char* carriedLabel;
  const char* bankLabel;
  const char* depositTitle;
  const char* depositPrompt;
  const char* withdrawTitle;
  const char* withdrawPrompt;
  const char* choiceHelp;
  const char* entryHelp;
  int32_t digitCount;
  // The entry's units digit and its unit box's left edge.
  float entryX;
  float entryUnitX;
  // The carried and banked amounts' units digits and their unit boxes' left edges.
  float carriedX;
  float carriedUnitX;
  float bankX;
  float bankUnitX;
};

class BankBoxMenu : public Menu {
 public:
  enum State : int32_t { Choosing = 0, Depositing = 1, Withdrawing = 2 };
  enum Choice : int32_t { DepositAmount = 0, DepositAll = 1, WithdrawAmount = 2, WithdrawAll = 3 };
  static constexpr int32_t kMoneySound = 32;
  static constexpr int32_t kConfirmSound = 330;

  explicit BankBoxMenu(const BankBoxLook& look);

  // The open parameter.
  int32_t GetResult() const override { return parameter_; }
  int32_t GetParameter() const override { return 0; }
  // The choice's confirmation runs on, then the fade.
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  int32_t Update(float dt) override;

  // What deposit all and withdraw all move (the choices do the same); the amount moved.
  uint32_t DepositAllNow();
  uint32_t WithdrawAllNow();

  State GetBoxState() const { return state_; }
  uint32_t GetAmount() const { return amount_; }
  const DigitEntry& GetEntry() const { return entry_; }
  const ChoiceWindow& GetChoices() const { return choices_; }

 protected:
  // The account: the amount carried, the bank, their limits, and the moves.
  virtual uint32_t Carried() const = 0;
  virtual uint32_t Banked() const = 0;
  virtual uint32_t CarriedLimit() const = 0;
  virtual uint32_t BankLimit() const = 0;
  // Moves the amount (already cut to fit) from carried to the bank or back.
  virtual void MoveToBank(uint32_t amount) = 0;
  virtual void MoveToCarried(uint32_t amount) = 0;
  // What the entry shows after a deposit: 0 by default.
  virtual uint32_t ShownAfterDeposit(uint32_t newMaximum) const;

  ChoiceWindow choices_;

 private:
  uint32_t DepositRoom() const;
  uint32_t WithdrawRoom() const;
  int32_t UpdateChoosing();
  // The purse and the bank with their amounts, dy lower than the amount panel puts them.
  void DrawBalances(float fade, float dy) const;
  int32_t UpdateEntry();
  void DrawTitle(const char* key) const;
  void DrawEntry(float fade) const;
  void DrawTransferPanel(float fade) const;

  const BankBoxLook& look_;
  DigitEntry entry_;
  int32_t parameter_ = 0;
  State state_ = Choosing;
  uint32_t amount_ = 0;
};
