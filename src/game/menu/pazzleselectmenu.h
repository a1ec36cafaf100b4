#pragma once
// PazzleSelectMenu: menu 22, the start of a puzzle route. Opened with the
// route's index, it reads the route's puzzle list afresh (its first floor
// file's PazzleDescTable, in a script state of its own), keeps the puzzles
// solved so far and the next one, and shows them on the puzzle select screen,
// the cursor on the newest. A picked puzzle is confirmed in the controller's
// Yes/No dialog (the question warns when the party carries anything); Yes
// sets the route out on the puzzle's floor (the visit's NextDungeon outcome),
// No goes back to the list on the same puzzle, and leaving the list closes
// every menu with nothing changed. A route outside the route table, a missing
// list or one that does not compile closes the menu at its first update
// (the loader's log line names the file).
//
// Made once with the other menus by the controller, which it reaches back for
// its dialog. Main thread only.
#include <cstdint>
#include <vector>

#include "game/dictionaries/pazzledesc.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

namespace Orrin::UI::PazzleUIObject {
class PazzleSelectRoot;
}

class PazzleSelectMenu final : public Menu {
 public:
  enum Stage : int32_t { Choosing = 0, Asking = 1, Confirmed = 2 };
  // The routes whose puzzles are played by one character of their own.
  static constexpr int32_t kRouteWithWren = 13;
  static constexpr int16_t kWrenActorType = 45;
  static constexpr int16_t kRoute119ActorType = 50;
  // The sound of a confirmed start.
  static constexpr int32_t kStartSound = 330;

  PazzleSelectMenu(DungeonMenuController& controller, DungeonMenuHost host);
  ~PazzleSelectMenu() override;

  void SetContext(CActor* player) override { player_ = player; }
  eMenuType GetMenuType() const override { return eMenuType::PazzleSelectMenu; }
  int32_t GetResult() const override { return routeIndex_; }
  int32_t GetParameter() const override { return 0; }
  // Takes the dialog's answer, then steps the screen and the fade.
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t routeIndex) override;
  void Close() override;
  int32_t Update(float dt) override;

  // The question the confirmation asks: the warning while the party carries
  // an item, money or dwimble.
  static const char* QuestionKey(bool carrying);

  int32_t GetStage() const { return stage_; }
  const std::vector<PazzleDesc>& GetEntries() const { return entries_; }
  Orrin::UI::PazzleUIObject::PazzleSelectRoot* GetRoot() const { return root_; }

 private:
  void Start(const PazzleDesc& chosen);

  DungeonMenuController& controller_;
  DungeonMenuHost host_;
  CActor* player_ = nullptr;
  int32_t routeIndex_ = 0;
  int32_t stage_ = Choosing;
  std::vector<PazzleDesc> entries_;
  Orrin::UI::UITree tree_;
  Orrin::UI::PazzleUIObject::PazzleSelectRoot* root_;
};
