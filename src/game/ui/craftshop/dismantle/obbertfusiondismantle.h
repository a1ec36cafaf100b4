#pragma once
// The crafting shop's dismantling screen (service 4): the party's items, or
// at a stronghold each unit of the storage, in ten tabs; up to eight marked
// (or the one under the cursor) are destroyed for dwimbles and materials
// drawn by chance. A confirmation lists the yields first, with a warning
// before a gap bag that still holds items; a result box shows what came out.
// Away from a stronghold one dismantling ends the shop. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionlistcursor.h"
#include "game/ui/uiobject.h"

class IItemImpl;

namespace Orrin::UI {

class ObbertFusionConfirmFrame;
class ObbertFusionErrorDialog;
class ObbertFusionHelpBar;
class ObbertFusionItemInfo;
class ObbertFusionItemMiniInfo;
class ObbertFusionMoneyFrame;
class ObbertFusionNameLabel;
class ObbertFusionNavigationBar;
class ObbertFusionResultFrame;
class ObbertFusionWarningDialog;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIGrid;
class UIScrollBar;
class UISprite;

// One entry of a dismantling tab: a unit of an item and what dismantling it
// gives (the dwimbles counted when the entry was built, its contents
// included, and the materials drawn then, which are not used).
struct DismantleEntry {
  IItemImpl *item = nullptr;
  int32_t yield = 0;
  std::vector<uint16_t> rolledMaterials;
  bool marked = false;
};

// The party's items the mask's categories keep that may be dismantled: not
// shop goods, not worn, not reincarnated equipment, nor a gap bag holding
// some; then the contents of an open gap bag whose kind lets items out.
void AddDismantleCandidate(IItemImpl *item, uint32_t mask,
                           std::vector<IItemImpl *> &out);
// Worn equipment first by slot, then by category; within one, identified
// before unidentified, by sort order, then by name.
bool DismantleItemLess(const IItemImpl *a, const IItemImpl *b);

class ObbertFusionDismantleList final : public UIObject {
public:
  ObbertFusionDismantleList() : UIObject(0, true) {}
  void Build() override;
  void SetRow(const IItemImpl *item, int32_t yield, bool isCursor, bool marked);

  TiledSprite *GetPlate() const { return plate_; }
  TextLabel *GetYield() const { return yield_; }
  ObbertFusionNameLabel *GetName() const { return name_; }

private:
  TiledSprite *plate_ = nullptr;
  ObbertFusionNameLabel *name_ = nullptr;
  TextLabel *yield_ = nullptr;
  UISprite *yieldIcon_ = nullptr;
};

class ObbertFusionDismantleMaterial final : public UIObject {
public:
  ObbertFusionDismantleMaterial() : UIObject(0, true) {}
  void Build() override;
  // A type outside the material tables shows no name and no picture.
  void SetMaterial(int32_t type, int32_t chance);
  void ShowUnknown();

  UISprite *GetIcon() const { return icon_; }
  TextLabel *GetName() const { return name_; }
  TextLabel *GetChance() const { return chance_; }

private:
  UISprite *icon_ = nullptr;
  TextLabel *name_ = nullptr;
  TextLabel *chance_ = nullptr;
};

class ObbertFusionDismantleMaterials final : public UIObject {
public:
  static constexpr int32_t kRows = 6;

  ObbertFusionDismantleMaterials() : UIObject(0, true) {}
  void Build() override;
  // The entry's materials and chances; none hides every row.
  void SetEntry(const DecompositionEntry *entry);
  void ShowUnknown();
  ObbertFusionDismantleMaterial *GetRow(int32_t i) const {
    return rows_[static_cast<size_t>(i)];
  }

private:
  std::array<ObbertFusionDismantleMaterial *, kRows> rows_{};
};

class ObbertFusionDismantleTab final : public UIObject {
public:
  static constexpr int32_t kVisibleRows = ObbertFusionListCursor::kVisibleRows;
  enum State : int32_t { StateNormal = 0, StateCurrent = 1, StateDisabled = 2 };

  ObbertFusionDismantleTab(int32_t index, int32_t number);
  void Build() override;
  void Start() override;

  // New entries for the items of the tab's categories, each decomposed once.
  void SetItems(const std::vector<IItemImpl *> &items);
  void SetState(int32_t state);
  DismantleEntry *GetCursorEntry();
  void UpdateRows();
  // Flips the entry's mark and puts the cursor on it, keeping its screen row
  // when asked; an entry not in the tab sends the cursor to the top.
  void ToggleMark(const DismantleEntry *entry, bool keepRow);

  ObbertFusionListCursor &Cursor() { return cursor_; }
  int32_t GetIndex() const { return index_; }
  int32_t GetState() const { return state_; }
  std::vector<DismantleEntry> &GetEntries() { return entries_; }
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  int32_t GetMarkedCount() const;
  ObbertFusionDismantleList *GetRow(int32_t r) const {
    return rows_[static_cast<size_t>(r)];
  }
  UIScrollBar *GetScrollBar() const { return scrollBar_; }
  UISprite *GetIcon() const { return icon_; }
  UISprite *GetPlate() const { return plate_; }

private:
  int32_t index_;
  uint32_t categoryMask_;
  int32_t state_ = -1;
  std::vector<DismantleEntry> entries_;
  ObbertFusionListCursor cursor_;
  UISprite *plate_ = nullptr;
  UISprite *icon_ = nullptr;
  TextLabel *label_ = nullptr;
  UIGrid *list_ = nullptr;
  std::array<ObbertFusionDismantleList *, kVisibleRows> rows_{};
  UIScrollBar *scrollBar_ = nullptr;
};

class ObbertFusionDismantleFrame final : public UIObject {
public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionDismantleFrame");
  static constexpr int32_t kTabCount = 10;
  static constexpr uint32_t kGatherMask = 255;
  static constexpr uint32_t kTabMask = 511;
  static constexpr int32_t kMaxMarks = 8;
  static constexpr int32_t kNavigationMessage = 5;

  ObbertFusionDismantleFrame() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent> &event) override;

  void BuildCandidateList(uint32_t mask, bool fromStorage);
  void FillTabs(uint32_t enableMask);
  void SelectTab(int32_t index);
  void Refresh();

  ObbertFusionDismantleTab *GetTab(int32_t i) const {
    return tabs_[static_cast<size_t>(i)];
  }
  int32_t GetCurrentTab() const { return currentTab_; }
  bool IsFromStorage() const { return fromStorage_; }
  const std::vector<IItemImpl *> &GetCandidates() const { return candidates_; }
  ObbertFusionItemInfo *GetItemPane() const { return pane_; }
  ObbertFusionDismantleMaterials *GetMaterialsPane() const {
    return materials_;
  }
  // The yield shown (and credited) and whether it is unknown.
  int32_t GetShownYield() const { return shownYield_; }
  bool IsShownYieldUnknown() const { return shownUnknown_; }

private:
  ObbertFusionDismantleTab &Current() {
    return *tabs_[static_cast<size_t>(currentTab_)];
  }
  void Resume();
  void StepTab(int32_t step);
  void ToggleCursorMark();
  void Decide();
  void SendToConfirm();
  void Dismantle();
  void Finish();
  int32_t HelpLine() const;

  std::array<ObbertFusionDismantleTab *, kTabCount> tabs_{};
  ObbertFusionItemInfo *pane_ = nullptr;
  ObbertFusionDismantleMaterials *materials_ = nullptr;
  UISprite *partyLabel_ = nullptr;
  UISprite *storageLabel_ = nullptr;
  UIObject *confirm_ = nullptr;
  UIObject *messageBox_ = nullptr;
  ObbertFusionHelpBar *helpBar_ = nullptr;
  ObbertFusionNavigationBar *navigation_ = nullptr;
  ObbertFusionMoneyFrame *money_ = nullptr;
  ObbertFusionErrorDialog *error_ = nullptr;
  ObbertFusionWarningDialog *warning_ = nullptr;
  std::vector<IItemImpl *> candidates_;
  std::vector<IItemImpl *> sorted_;
  std::vector<IItemImpl *> selection_;
  std::vector<int32_t> selectionYields_;
  DecompositionYield result_;
  int32_t currentTab_ = 0;
  bool fromStorage_ = false;
  const DismantleEntry *lastToggled_ = nullptr;
  int32_t shownYield_ = 0;
  bool shownUnknown_ = false;
  bool resuming_ = false;
};

class ObbertFusionDismantleConfirm final : public ObbertFusionConfirmScreen {
public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionDismantleConfirm");
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kHelpLine = 16;

  ObbertFusionDismantleConfirm();
  void Build() override;
  bool OnEvent(const std::shared_ptr<UIEvent> &event) override;

  ObbertFusionItemMiniInfo *GetRow(int32_t i) const {
    return rows_[static_cast<size_t>(i)];
  }
  int32_t GetTotal() const { return total_; }
  bool IsTotalUnknown() const { return unknown_; }

private:
  std::array<ObbertFusionItemMiniInfo *, kRows> rows_{};
  int32_t total_ = 0;
  bool unknown_ = false;
};

class ObbertFusionDismantleMessageBox final : public UIObject {
public:
  static constexpr int32_t kClassId =
      UIClassId("ObbertFusionDismantleMessageBox");
  static constexpr int32_t kCells = 12;
  static constexpr int32_t kHelpLine = 3;

  ObbertFusionDismantleMessageBox() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent> &event) override;

  // The dwimbles credited and the materials counted by type; page 1 shown.
  void SetResult(int32_t total, const std::vector<uint16_t> &materials);
  // Page n (clamped); false when it is the page shown.
  bool ShowPage(int32_t n);

  int32_t GetPage() const { return page_; }
  int32_t GetLastPage() const;
  const std::map<int32_t, int32_t> &GetCounts() const { return counts_; }
  ObbertFusionItemMiniInfo *GetCell(int32_t i) const {
    return cells_[static_cast<size_t>(i)];
  }
  TextLabel *GetPageLabel() const { return pageLabel_; }
  ObbertFusionResultFrame *GetResultFrame() const { return frame_; }

private:
  ObbertFusionResultFrame *frame_ = nullptr;
  std::array<ObbertFusionItemMiniInfo *, kCells> cells_{};
  TextLabel *pageLabel_ = nullptr;
  std::map<int32_t, int32_t> counts_;
  int32_t page_ = -1;
  UIObject *owner_ = nullptr;
  ObbertFusionHelpBar *helpBar_ = nullptr;
};

class ObbertFusionDismantleMenu final : public ObbertFusionServiceScreen {
public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionDismantleMenu");

  ObbertFusionDismantleMenu()
      : ObbertFusionServiceScreen(kClassId, ObbertFusionDismantleFrame::kClassId,
                                  1) {}
  void Build() override;

  ObbertFusionDismantleFrame *GetFrame() const { return frame_; }
  ObbertFusionDismantleConfirm *GetConfirm() const { return confirm_; }
  ObbertFusionDismantleMessageBox *GetMessageBox() const { return messageBox_; }
  ObbertFusionWarningDialog *GetWarning() const { return warning_; }

private:
  ObbertFusionWarningDialog *warning_ = nullptr;
  ObbertFusionDismantleMessageBox *messageBox_ = nullptr;
  ObbertFusionDismantleConfirm *confirm_ = nullptr;
  ObbertFusionDismantleFrame *frame_ = nullptr;
};

} // namespace Orrin::UI
