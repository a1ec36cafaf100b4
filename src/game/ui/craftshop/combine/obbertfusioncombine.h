#pragma once
// The crafting shop's combining screen (service 0): a base (a weapon, shield,
// amulet or tag) and then a material from the party, or at a stronghold from
// every unit of the storage, in ten tabs; a preview of the combined item and
// its price; on confirmation the material merges into the base and is gone.
// Away from a stronghold one combination ends the shop. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/ui/craftshop/combine/combinecandidates.h"
#include "game/ui/craftshop/obbertfusiondialogs.h"
#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionlistcursor.h"
#include "game/art/spriteframe.h"
#include "game/ui/uiobject.h"

class IItemImpl;

namespace Orrin::UI {

class ObbertFusionErrorDialog;
class ObbertFusionHelpBar;
class ObbertFusionItemInfo;
class ObbertFusionMoneyFrame;
class ObbertFusionNameLabel;
class ObbertFusionNavigationBar;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIGrid;
class UIScrollBar;
class UISprite;

// One list row; the fusion screen's rows are these with its own base marker.
class ObbertFusionCombineList : public UIObject {
 public:
  explicit ObbertFusionCombineList(const UvRect* marker = nullptr) : UIObject(0, true), marker_(marker) {}
  void Build() override;
  // The base marker shows on the base's row only; a null item changes nothing.
  void SetRow(const IItemImpl* item, bool selected, bool isBase);

  TiledSprite* GetBackground() const { return background_; }
  ObbertFusionNameLabel* GetName() const { return name_; }
  UISprite* GetBaseMarker() const { return baseMarker_; }

 private:
  TiledSprite* background_ = nullptr;
  ObbertFusionNameLabel* name_ = nullptr;
  UISprite* baseMarker_ = nullptr;
  const UvRect* marker_;
};

// One category tab; the fusion screen's tabs are these with its rows' marker.
class ObbertFusionCombineTab : public UIObject {
 public:
  static constexpr int32_t kVisibleRows = ObbertFusionListCursor::kVisibleRows;
  enum State : int32_t { StateNormal = 0, StateCurrent = 1, StateDisabled = 2 };

  // `marker` is the rows' base marker picture; null for the combining one.
  explicit ObbertFusionCombineTab(int32_t index, const UvRect* marker = nullptr);
  void Build() override;
  void Start() override;

  // The entries of the tab's categories, in the order given; the tab shares
  // the set they point into. A cursor past the new end goes to the top.
  void SetItems(std::shared_ptr<const CombineSet> set, const std::vector<const CombineItem*>& entries);
  void SetState(int32_t state);
  const CombineItem* GetCursorEntry() const;
  // Redraws the visible rows, marking the base unit's.
  void UpdateRows(const std::optional<CombineItem>& base);
  // Puts the cursor on the unit (item and stack index); keeping the row keeps
  // it on the same screen row where the list allows. Not found: the top.
  void SetCursorTo(const CombineItem& unit, bool keepRow);
  ObbertFusionListCursor& Cursor() { return cursor_; }

  int32_t GetIndex() const { return index_; }
  uint32_t GetCategoryMask() const { return categoryMask_; }
  int32_t GetState() const { return state_; }
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  int32_t GetCursor() const { return cursor_.cursor; }
  int32_t GetTop() const { return cursor_.top; }
  const std::vector<const CombineItem*>& GetEntries() const { return entries_; }
  ObbertFusionCombineList* GetRow(int32_t r) const { return rows_[static_cast<size_t>(r)]; }
  UIGrid* GetRowGrid() const { return list_; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }

 private:
  int32_t index_;
  uint32_t categoryMask_;
  const UvRect* marker_;
  int32_t state_ = -1;
  std::shared_ptr<const CombineSet> set_;
  std::vector<const CombineItem*> entries_;
  ObbertFusionListCursor cursor_;
  UISprite* plate_ = nullptr;
  UISprite* icon_ = nullptr;
  TextLabel* label_ = nullptr;
  UIGrid* list_ = nullptr;
  std::array<ObbertFusionCombineList*, kVisibleRows> rows_{};
  UIScrollBar* scrollBar_ = nullptr;
};

// The information panel with the base, material and result panes; the
// fusion screen's panel is this with its own headline and connector strip.
class ObbertFusionCombineInfo : public UIObject {
 public:
  enum Pane : int32_t { PaneBase = 0, PaneMaterial = 1, PaneResult = 2 };

  ObbertFusionCombineInfo();
  ObbertFusionCombineInfo(const char* headlineKey, const UvRect* connector, bool mirroredMarks);
  void Build() override;
  ObbertFusionItemInfo* GetPane(int32_t i) const { return panes_[static_cast<size_t>(i)]; }

 private:
  const char* headlineKey_;
  const UvRect* connector_;
  bool mirroredMarks_;
  std::array<ObbertFusionItemInfo*, 3> panes_{};
};

class ObbertFusionCombineFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionCombineFrame");
  static constexpr int32_t kTabCount = kCombineTabCount;
  static constexpr int32_t kNavigationBase = 0;
  static constexpr int32_t kNavigationMaterial = 1;

  // Out of line: the preview's deleter needs the whole item.
  ObbertFusionCombineFrame();
  ~ObbertFusionCombineFrame() override;
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void BuildCandidateList(const CombineItem* base, bool fromStorage, uint32_t mask);
  void FillTabs(uint32_t enableMask);
  void SelectTab(int32_t index);
  void Refresh();
  // The nearest tab in normal state after (or before) the current one,
  // wrapping over the ten; 0 when there is none.
  int32_t FindEnabledTab(bool forward) const;

  ObbertFusionCombineTab* GetTab(int32_t i) const { return tabs_[static_cast<size_t>(i)]; }
  int32_t GetCurrentTab() const { return currentTab_; }
  const CombineSet& GetCandidates() const { return *set_; }
  const std::vector<const CombineItem*>& GetSorted() const { return sorted_; }
  const std::optional<CombineItem>& GetBase() const { return base_; }
  const IItemImpl* GetPreview() const { return previewShown_ ? preview_.get() : nullptr; }
  bool IsFromStorage() const { return fromStorage_; }
  int32_t GetCost() const { return cost_; }
  ObbertFusionItemInfo* GetPane(int32_t i) const { return info_->GetPane(i); }
  UISprite* GetSourceLabel(bool storage) const { return storage ? storageLabel_ : partyLabel_; }

 private:
  ObbertFusionCombineTab& Current() const { return *tabs_[static_cast<size_t>(currentTab_)]; }
  // Back from a window: active again without gathering anew.
  void Resume();
  void Decide();
  void Cancel();
  void SwitchSource();
  // Back to choosing a base: the cursor on the old base unit on `tab`.
  void DropBase(int32_t tab, bool keepRow);
  void Combine();
  void RebuildPreview(const IItemImpl& base, const IItemImpl& material);

  std::array<ObbertFusionCombineTab*, kTabCount> tabs_{};
  ObbertFusionCombineInfo* info_ = nullptr;
  UISprite* partyLabel_ = nullptr;
  UISprite* storageLabel_ = nullptr;
  UIObject* confirm_ = nullptr;
  UIObject* messageBox_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  ObbertFusionNavigationBar* navigation_ = nullptr;
  ObbertFusionMoneyFrame* money_ = nullptr;
  ObbertFusionErrorDialog* error_ = nullptr;
  std::shared_ptr<const CombineSet> set_ = std::make_shared<const CombineSet>();
  std::vector<const CombineItem*> sorted_;
  std::optional<CombineItem> base_;
  std::unique_ptr<IItemImpl> preview_;
  bool previewShown_ = false;
  int32_t currentTab_ = 0;
  int32_t cost_ = 0;
  bool fromStorage_ = false;
  bool resuming_ = false;
};

class ObbertFusionCombineConfirm final : public ObbertFusionItemConfirm {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionCombineConfirm");
  static constexpr int32_t kHelpLine = 2;

  ObbertFusionCombineConfirm()
      : ObbertFusionItemConfirm(kClassId, ObbertFusionCombineFrame::kClassId, kHelpLine, ObbertFusionConfirmFrame::KindCombine) {}
};

class ObbertFusionCombineMessageBox final : public ObbertFusionItemMessageBox {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionCombineMessageBox");
  static constexpr int32_t kHelpLine = 3;

  ObbertFusionCombineMessageBox() : ObbertFusionItemMessageBox(kClassId, 0, ObbertFusionCombineFrame::kClassId, kHelpLine) {}
};

class ObbertFusionCombineMenu final : public ObbertFusionServiceScreen {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionCombineMenu");

  ObbertFusionCombineMenu() : ObbertFusionServiceScreen(kClassId, ObbertFusionCombineFrame::kClassId, 0) {}
  void Build() override;

  ObbertFusionCombineFrame* GetFrame() const { return frame_; }
  ObbertFusionCombineConfirm* GetConfirm() const { return confirm_; }
  ObbertFusionCombineMessageBox* GetMessageBox() const { return messageBox_; }

 private:
  ObbertFusionCombineMessageBox* messageBox_ = nullptr;
  ObbertFusionCombineConfirm* confirm_ = nullptr;
  ObbertFusionCombineFrame* frame_ = nullptr;
};

}  // namespace Orrin::UI
