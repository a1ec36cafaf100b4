#pragma once
// SuspendMenu: the two ways to leave the running dungeon, suspending the run
// (it is saved and can be taken up later) or giving it up, each confirmed by
// a second choice in the same window. It only marks the decision: it ORs
// Suspend or GiveUp into the visit's outcome set, and the floor flow saves,
// ends or returns as the bit demands. It never raises a request. Opened by an
// OpenMenu event or a talk; the parameter is not read.
//
// The choice is a CommonSelectRoot in a tree of the menu's own, drawn with
// the menu's fade as its alpha. Main thread only.
#include <cstdint>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

namespace Orrin::UI {
class CommonSelectRoot;
}

class SuspendMenu final : public Menu {
 public:
  enum Option : int32_t { SuspendRun = 0, GiveUp = 1, Leave = 2, Yes = 3, No = 4 };
  enum Stage : int32_t { Choosing = 0, ConfirmingSuspend = 1, ConfirmingGiveUp = 2 };

  // The host takes the outcome.
  explicit SuspendMenu(DungeonMenuHost host);
  ~SuspendMenu() override;

  eMenuType GetMenuType() const override { return eMenuType::Suspend; }
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  int32_t GetStage() const { return stage_; }
  Orrin::UI::CommonSelectRoot* GetRoot() const { return root_; }

 private:
  // Puts the question and its options (in the order of adding) and shows the root.
  void Ask(const char* question, const int32_t* options, const char* const* texts, int count);

  DungeonMenuHost host_;
  int32_t stage_ = Choosing;
  Orrin::UI::UITree tree_;
  Orrin::UI::CommonSelectRoot* root_ = nullptr;
};
