#pragma once
// The crafting shop's appraisal screen (service 3): everything the party
// carries and the item underfoot in ten tabs; for a price that rises with
// every appraisal the chosen item is identified, or a disguised mimic is
// exposed. At a stronghold the screen stays open; elsewhere one appraisal
// ends the shop. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/ui/craftshop/obbertfusionframes.h"
#include "game/ui/craftshop/obbertfusionlistcursor.h"
#include "game/ui/uiobject.h"

class IItemImpl;
struct RouteDesc;

namespace Orrin::UI {

class ObbertFusionConfirmFrame;
class ObbertFusionErrorDialog;
class ObbertFusionHelpBar;
class ObbertFusionItemInfo;
class ObbertFusionMessageBox;
class ObbertFusionMoneyFrame;
class ObbertFusionNameLabel;
class ObbertFusionNavigationBar;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIGrid;
class UIScrollBar;
class UISprite;

// The first unnamed game variable counts the items appraised (read as
// unsigned); the save layout has no field of its own for it.
inline constexpr int kGameVarAppraisalCount = 38;

// A price no carried amount reaches: what a price out of 0..2^31-1 (or not a
// number) counts as.
inline constexpr int32_t kAppraisalPriceOutOfReach = 0x7FFFFFFF;

// The price of the n-th appraisal (from 0) by the route's parameters, before
// truncation: (base + (n / step) * rise) * rate^n, in single precision.
float AppraisalPrice(const RouteDesc &route, uint32_t n);
// The price charged: AppraisalPrice truncated; a price that is not a finite
// number in 0..2^31-1, or a rate that is not a finite number >= 0, is out of
// reach.
int32_t AppraisalCost(const RouteDesc &route, uint32_t n);

// The items appraised so far (game variable 38, unsigned), and raising it,
// saturating at 2^32 - 1; 0 and nothing without game data.
uint32_t AppraisalCount();
void AddAppraisalCount(uint32_t n);

// The list of the party's items the mask's categories keep (bit category & 31):
// each of `carried` (bags, the item underfoot, in that order) unless it is
// shop goods, then the contents of a container that is neither cursed nor
// frozen and whose kind lets items be taken out, one level deep.
std::vector<IItemImpl *>
GatherAppraisalItems(const std::vector<IItemImpl *> &carried, uint32_t mask);
// Equipped items first by slot, then by category; within one, identified
// before unidentified, by sort order, then by name.
bool AppraisalLess(const IItemImpl *a, const IItemImpl *b);

class ObbertFusionAppraisalList final : public UIObject {
public:
  ObbertFusionAppraisalList() : UIObject(0, true) {}
  void Build() override;
  void SetItem(const IItemImpl *item, int32_t price, bool isCursor);

  TiledSprite *GetBar() const { return bar_; }
  ObbertFusionNameLabel *GetName() const { return name_; }
  TextLabel *GetPrice() const { return price_; }

private:
  TiledSprite *bar_ = nullptr;
  ObbertFusionNameLabel *name_ = nullptr;
  TextLabel *price_ = nullptr;
};

class ObbertFusionAppraisalTab final : public UIObject {
public:
  static constexpr int32_t kVisibleRows = ObbertFusionListCursor::kVisibleRows;
  enum State : int32_t { StateNormal = 0, StateCurrent = 1, StateDisabled = 2 };

  explicit ObbertFusionAppraisalTab(int32_t kind);
  void Build() override;
  void Start() override;

  // The rows: the items of `items` whose category the tab shows, in order; a
  // cursor past the end goes back to the top.
  void SetItems(const std::vector<IItemImpl *> &items);
  void SetState(int32_t state);
  IItemImpl *GetCursorItem() const;
  void RefreshRows(int32_t price);
  // The cursor keys; false (nothing moved) on an empty tab.
  bool MoveDown();
  bool MoveUp();
  bool PageForward();
  bool PageBack();

  int32_t GetKind() const { return kind_; }
  uint32_t GetCategoryMask() const { return categoryMask_; }
  int32_t GetState() const { return state_; }
  const std::vector<IItemImpl *> &GetRows() const { return rows_; }
  int32_t GetCount() const { return static_cast<int32_t>(rows_.size()); }
  int32_t GetCursor() const { return cursor_.cursor; }
  int32_t GetTop() const { return cursor_.top; }
  ObbertFusionAppraisalList *GetRow(int32_t r) const {
    return rowNodes_[static_cast<size_t>(r)];
  }
  UIGrid *GetListGrid() const { return list_; }
  UIScrollBar *GetScrollBar() const { return scrollBar_; }
  UISprite *GetIcon() const { return icon_; }
  TextLabel *GetCaption() const { return caption_; }

private:
  int32_t kind_;
  uint32_t categoryMask_;
  int32_t state_ = -1;
  std::vector<IItemImpl *> rows_;
  ObbertFusionListCursor cursor_;
  UISprite *plate_ = nullptr;
  UISprite *icon_ = nullptr;
  TextLabel *caption_ = nullptr;
  UIGrid *list_ = nullptr;
  std::array<ObbertFusionAppraisalList *, kVisibleRows> rowNodes_{};
  UIScrollBar *scrollBar_ = nullptr;
};

class ObbertFusionAppraisalInfo final : public UIObject {
public:
  ObbertFusionAppraisalInfo() : UIObject(0, true) {}
  void Build() override;
  // The frame's item pane goes inside, over the backdrop.
  void Place(ObbertFusionItemInfo *pane);
};

class ObbertFusionAppraisalFrame final : public UIObject {
public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionAppraisalFrame");
  static constexpr int32_t kTabCount = 10;
  static constexpr uint32_t kAllTabs = 1023;
  static constexpr int32_t kHelpLine = 13;
  static constexpr int32_t kNavigationMessage = 4;

  ObbertFusionAppraisalFrame() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent> &event) override;

  void GatherItems(uint32_t mask);
  void RefreshTabs(uint32_t tabMask);
  void SelectTab(int32_t tab);
  void UpdateInfo();

  ObbertFusionAppraisalTab *GetTab(int32_t i) const {
    return tabs_[static_cast<size_t>(i)];
  }
  int32_t GetCurrentTab() const { return currentTab_; }
  const std::vector<IItemImpl *> &GetGathered() const { return gathered_; }
  const std::vector<IItemImpl *> &GetSorted() const { return sorted_; }
  ObbertFusionItemInfo *GetItemPane() const { return pane_; }
  // The cost last shown: what the next appraisal charges.
  int32_t GetCost() const { return cost_; }

private:
  // Back from a window: active again without gathering anew.
  void Resume();
  void Appraise();
  void Finish();
  void StepTab(int32_t step);

  std::array<ObbertFusionAppraisalTab *, kTabCount> tabs_{};
  ObbertFusionItemInfo *pane_ = nullptr;
  UIObject *confirm_ = nullptr;
  UIObject *messageBox_ = nullptr;
  ObbertFusionHelpBar *helpBar_ = nullptr;
  ObbertFusionNavigationBar *navigation_ = nullptr;
  ObbertFusionMoneyFrame *money_ = nullptr;
  ObbertFusionErrorDialog *error_ = nullptr;
  std::vector<IItemImpl *> gathered_;
  std::vector<IItemImpl *> sorted_;
  std::vector<IItemImpl *> chosen_;
  int32_t currentTab_ = 0;
  int32_t cost_ = 0;
  bool resuming_ = false;
};

class ObbertFusionAppraisalConfirm final : public ObbertFusionConfirmScreen {
public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionAppraisalConfirm");
  static constexpr int32_t kHelpLine = 16;

  ObbertFusionAppraisalConfirm();
  void Build() override;
  bool OnEvent(const std::shared_ptr<UIEvent> &event) override;

  ObbertFusionItemInfo *GetItemPane() const { return pane_; }

private:
  ObbertFusionItemInfo *pane_ = nullptr;
};

class ObbertFusionAppraisalMessageBox final : public UIObject {
public:
  static constexpr int32_t kClassId =
      UIClassId("ObbertFusionAppraisalMessageBox");
  static constexpr int32_t kHelpLine = 3;

  ObbertFusionAppraisalMessageBox() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent> &event) override;

  ObbertFusionMessageBox *GetWindow() const { return window_; }
  ObbertFusionItemInfo *GetItemPane() const { return pane_; }

private:
  ObbertFusionMessageBox *window_ = nullptr;
  ObbertFusionItemInfo *pane_ = nullptr;
  UIObject *owner_ = nullptr;
  ObbertFusionHelpBar *helpBar_ = nullptr;
};

class ObbertFusionAppraisalMenu final : public ObbertFusionServiceScreen {
public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionAppraisalMenu");

  ObbertFusionAppraisalMenu()
      : ObbertFusionServiceScreen(kClassId, ObbertFusionAppraisalFrame::kClassId,
                                  0) {}
  void Build() override;

  ObbertFusionAppraisalFrame *GetFrame() const { return frame_; }
  ObbertFusionAppraisalConfirm *GetConfirm() const { return confirm_; }
  ObbertFusionAppraisalMessageBox *GetMessageBox() const { return messageBox_; }

private:
  ObbertFusionAppraisalMessageBox *messageBox_ = nullptr;
  ObbertFusionAppraisalConfirm *confirm_ = nullptr;
  ObbertFusionAppraisalFrame *frame_ = nullptr;
};

} // namespace Orrin::UI
