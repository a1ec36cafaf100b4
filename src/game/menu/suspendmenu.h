#pragma once
// SuspendMenu: the two ways to leave the running dungeon, suspending the run
// (it is saved and can be taken up later) or giving it up, each confirmed by
// a second choice in the same window. It only marks the decision: it ORs
// Suspend or GiveUp into the visit's outcome set, and the floor flow saves,
// ends or returns as the bit demands. It never raises a request. Opened by an
// OpenMenu event or a talk; the parameter is not read.
//
// The choice is the menu's select root, drawn with the menu's fade as its
// alpha. Main thread only.
#include <cstdint>
#include <span>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/selectrootmenu.h"

class SuspendMenu final : public SelectRootMenu {
 public:
  enum Option : int32_t { SuspendRun = 0, GiveUp = 1, Leave = 2, Yes = 3, No = 4 };
  enum Stage : int32_t { Choosing = 0, ConfirmingSuspend = 1, ConfirmingGiveUp = 2 };

  // The host takes the outcome.
  explicit SuspendMenu(DungeonMenuHost host);

  eMenuType GetMenuType() const override { return eMenuType::Suspend; }
  void Open(int32_t parameter) override;
  int32_t Update(float dt) override;

  int32_t GetStage() const { return stage_; }

 private:
  // The question and its options' text keys, looked up in the text pool.
  void AskKeys(const char* question, std::span<const ChoiceOption> keys);

  DungeonMenuHost host_;
  int32_t stage_ = Choosing;
};
