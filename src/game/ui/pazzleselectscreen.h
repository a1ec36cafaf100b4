#pragma once
// The puzzle select screen: the UI tree the puzzle select menu shows. A list
// of eight puzzles a page on the left, the description of the one under the
// cursor on the right, over a half-transparent black layer. Up and down move
// the cursor round the page's rows, left and right turn the pages (wrapping;
// nothing with one page), OK picks the puzzle under the cursor and cancel
// leaves without one. The menu reads the outcome from the root: IsDone once
// the player has picked or left, GetChosen the picked entry (null after
// leaving).
//
// The entries are the menu's; the screen only points at them. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/dictionaries/pazzledesc.h"
#include "game/ui/toggle.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiroot.h"

namespace Orrin::UI {

class GradientSprite;
class TextLabel;
class UISprite;

namespace PazzleUIObject {

class SelectWindow : public UIObject {
 public:
  static constexpr int32_t kRowsPerPage = 8;

  // One row of the page: the puzzle's name on a bar, a mark when it is solved.
  class Option : public UIObject, public Toggle, public KeyNavigation<Option> {
   public:
    Option(int32_t row, std::vector<Toggle*>* group);

    void Build() override;
    void OnActivate() override { JoinGroup(); }
    void OnDeactivate() override { LeaveGroup(); }
    bool OnEvent(const std::shared_ptr<UIEvent>& event) override;
    void OnToggle(bool focused) override;

    // The row's puzzle: its name, and the solved mark shown or hidden.
    void SetEntry(const PazzleDesc& entry);
    bool IsFocused() const;
    int32_t GetRow() const { return row_; }
    TextLabel* GetNameLabel() const { return name_; }
    bool IsClearedMarkShown() const;

   private:
    int32_t row_;
    TextLabel* name_ = nullptr;
    GradientSprite* normalBar_ = nullptr;
    GradientSprite* focusBar_ = nullptr;
    UISprite* clearedMark_ = nullptr;
  };

  SelectWindow();

  void Build() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Shows the entries (not owned; they must outlive the window's use of
  // them), the cursor on the last one on its page.
  void SetEntries(const std::vector<PazzleDesc>* entries);
  // Forgets the chosen entry (the player left without one).
  void ClearFocusedEntry() { focusedEntry_ = nullptr; }

  int32_t GetPageCount() const { return pageCount_; }
  int32_t GetPage() const { return page_; }
  const PazzleDesc* GetFocusedEntry() const { return focusedEntry_; }
  // Null outside 0..7 or before Build.
  Option* GetOption(int32_t row) const;
  TextLabel* GetDescription() const { return description_; }

 private:
  // Puts page p's entries on the rows, hides the rest, the cursor on row 0.
  void ShowPage(int32_t page);
  void FocusRow(int32_t row);
  // The entry under the cursor: kept as the choice, its description shown.
  void ShowFocused(int32_t row);
  int32_t EntryCount() const;

  std::vector<Toggle*> options_;
  Option* rows_[kRowsPerPage] = {};
  int32_t pageCount_ = 0;
  int32_t page_ = -1;
  const PazzleDesc* focusedEntry_ = nullptr;
  const std::vector<PazzleDesc>* entries_ = nullptr;
  TextLabel* description_ = nullptr;
};

class PazzleSelectRoot : public UIRoot {
 public:
  PazzleSelectRoot();

  void Build() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // After a choice the player did not confirm: the list takes the keys again,
  // the cursor where it was.
  void ActivateSelectWindow();
  // The player has picked a puzzle or left.
  bool IsDone() const;
  const PazzleDesc* GetChosen() const;
  SelectWindow* GetSelectWindow() const { return window_; }
  // The title over the panels, shown when the puzzles are chosen from the camp.
  void SetTitleShown(bool shown);
  bool IsTitleShown() const;

 private:
  SelectWindow* window_ = nullptr;
  TextLabel* title_ = nullptr;
};

}  // namespace PazzleUIObject
}  // namespace Orrin::UI
