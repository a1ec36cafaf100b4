/*
 * Declares the widgets, frames and dialogs of the blending screens and the hook that receives a
 * finished product. The menu creates the large parts as siblings, and they keep plain pointers to
 * one another. The recipe frame holds the per-tab lists, the candidates and the preview; the
 * material frame holds the chosen materials and the product; the items frame only points at the
 * candidates and choices it is given. Rows, tabs and labels are passive and show what their
 * setters receive. The frames and dialogs have class ids for lookup and take part in events.
 */
#pragma once
// The crafting shop's blending screens (services 1 and 2, items and
// equipment): the recipe list by category tab, the material frame whose slots
// are filled by hand or automatically, the candidate list of a slot, the item
// panel, the highlight that flies between them, the confirmation and the
// completion window, and the blend itself: the materials consumed, the
// product handed over, the fee paid. Away from a stronghold one blend ends
// the shop. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/ui/craftshop/blend/blendingrecords.h"
#include "game/ui/uiobject.h"

class IItemImpl;

namespace Orrin::UI {

class NumberLabel;
class ObbertFusionErrorDialog;
class ObbertFusionHelpBar;
class ObbertFusionItemInfo;
class ObbertFusionMessageBox;
class ObbertFusionMoneyFrame;
class ObbertFusionNameLabel;
class ObbertFusionNavigationBar;
class ObbertFusionOrbDetailsFrame;
class SlicedSprite;
class TextLabel;
class TiledSprite;
class UIEvent;
class UIScrollBar;
class UISprite;

// Named ahead of its definition because the items and recipe frames hold pointers to it.
class ObbertFusionBlendingMaterialFrame;
class ObbertFusionBlendingItemsFrame;

// Where a made product goes (a real copy of the temporary product): the bag,
// else the storage at a stronghold, else the player's feet. The game's
// hand-over by default; tests put their own.
struct BlendingHandOver {
  // Must hold a callable: calling an empty std::function throws. The product arrives by reference
  // to a temporary, so a replacement has to copy whatever it wants to keep.
  std::function<void(const IItemImpl& product)> give;
  static BlendingHandOver& getInstance();
  // Restores the default in the one shared instance, so a test that replaced `give` should call it
  // when done.
  static void Reset();
};

class ObbertFusionBlendingTab final : public UIObject {
 public:
  // The values are used directly as indices into kBlendTabPlates, so their order must follow that
  // table.
  enum State : int32_t { StateNormal = 0, StateCurrent = 1, StateDisabled = 2 };

  // Passes id 0 to UIObject, as the other rows and labels do: such nodes are reached through
  // pointers kept by their owner, not by class id.
  explicit ObbertFusionBlendingTab(int32_t index) : UIObject(0, true), index_(index) {}
  void Build() override;
  void OnTreeBuilt() override;
  void SetState(int32_t state);

  int32_t GetState() const { return state_; }
  int32_t GetIndex() const { return index_; }
  UISprite* GetPlate() const { return plate_; }
  UISprite* GetIcon() const { return icon_; }
  TextLabel* GetLabel() const { return label_; }

 private:
  int32_t index_;
  int32_t state_ = StateNormal;
  // Null until Build creates the nodes and adds them as children. This class does not delete them.
  UISprite* plate_ = nullptr;
  UISprite* icon_ = nullptr;
  TextLabel* label_ = nullptr;
};

// The icon and name of an item kind on one plate, shared by the recipe rows and the material rows.
class ObbertFusionBlendingNameLabel final : public UIObject {
 public:
  ObbertFusionBlendingNameLabel() : UIObject(0, true) {}
  void Build() override;
  // An unknown kind shows the unknown text and its category's plain icon.
  void SetItemKind(int32_t category, int32_t type, bool highlighted, bool unknown);

  UISprite* GetIcon() const { return icon_; }
  TextLabel* GetLabel() const { return label_; }

 private:
  UISprite* plate_ = nullptr;
  UISprite* icon_ = nullptr;
  TextLabel* label_ = nullptr;
};

// A recipe row: style 0 in the recipe list, style 1 the material frame's
// product row.
class ObbertFusionBlendingRecipeList final : public UIObject {
 public:
  explicit ObbertFusionBlendingRecipeList(int32_t style) : UIObject(0, true), style_(style) {}
  void Build() override;
  void SetEntry(const BlendingRecipeEntry* entry, bool isCursor, bool isSelected, bool unknown);
  // Readiness 0 no mark, 1 not ready, 2 can blend.
  void SetRecipe(const BlendingRecipeEntry* entry, bool focused, int32_t readiness, bool unknown);

  TiledSprite* GetBar() const { return bar_; }
  ObbertFusionBlendingNameLabel* GetName() const { return name_; }
  UISprite* GetSelectedMark() const { return selectedMark_; }
  UISprite* GetReadyMark() const { return readyMark_; }
  UISprite* GetNotReadyMark() const { return notReadyMark_; }

 private:
  // Fixed at construction, so a row cannot change its role later.
  int32_t style_;
  ObbertFusionBlendingNameLabel* name_ = nullptr;
  TiledSprite* bar_ = nullptr;
  UISprite* selectedMark_ = nullptr;
  UISprite* readyMark_ = nullptr;
  UISprite* notReadyMark_ = nullptr;
};

// A material row of the material frame.
class ObbertFusionBlendingRecipeMaterial final : public UIObject {
 public:
  ObbertFusionBlendingRecipeMaterial() : UIObject(0, true) {}
  void Build() override;
  // Highlight 0 none, 1 cursor, 2 opened; chosen state 0 none, 1 ready
  // mark, 2 filled mark.
  void SetSlot(const BlendingMaterialSlot* slot, int32_t highlight, int32_t chosenState, bool enough,
               bool unavailable, int32_t owned, const char* terms);

  TiledSprite* GetBar() const { return bar_; }
  ObbertFusionBlendingNameLabel* GetName() const { return name_; }
  UISprite* GetReadyMark() const { return readyMark_; }
  UISprite* GetFilledMark() const { return filledMark_; }
  NumberLabel* GetCount() const { return count_; }
  SlicedSprite* GetBalloon() const { return balloon_; }

 private:
  ObbertFusionBlendingNameLabel* name_ = nullptr;
  TiledSprite* bar_ = nullptr;
  UISprite* readyMark_ = nullptr;
  UISprite* filledMark_ = nullptr;
  NumberLabel* count_ = nullptr;
  UISprite* termsIcon_ = nullptr;
  SlicedSprite* balloon_ = nullptr;
  TextLabel* balloonText_ = nullptr;
  // Starts at -1, which differs from every count of zero or more, so the first real count cannot
  // be mistaken for one already shown.
  int32_t shownCount_ = -1;
};

// One row of the candidate list. The items frame keeps nine of them and refills them, so a row
// belongs to a place on screen and not to a particular item.
class ObbertFusionBlendingItemList final : public UIObject {
 public:
  ObbertFusionBlendingItemList() : UIObject(0, true) {}
  void Build() override;
  void SetItem(const IItemImpl* item, bool underCursor, bool chosen);

  TiledSprite* GetPlate() const { return plate_; }
  UISprite* GetChosenMark() const { return chosenMark_; }
  ObbertFusionNameLabel* GetName() const { return name_; }

 private:
  TiledSprite* plate_ = nullptr;
  ObbertFusionNameLabel* name_ = nullptr;
  UISprite* chosenMark_ = nullptr;
};

// There is a single panel, made by the menu at (631, 11). The recipe, material and items frames
// each keep a pointer to it, so it shows whatever the latest SetItem call gave it. A frame that
// takes over the focus has to refresh it.
class ObbertFusionBlendingItemInfo final : public UIObject {
 public:
  // Computed from the name at compile time and used by siblings to find this node, so each class
  // needs a different string. Renaming the class does not change the id unless the string is
  // edited as well.
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingItemInfo");

  ObbertFusionBlendingItemInfo() : UIObject(kClassId, true) {}
  void Build() override;
  // Caption 0 heads a recipe's product, 1 a candidate.
  void SetItem(int32_t caption, const IItemImpl* item, const IItemImpl* compared, bool unknown, bool showOrbs);

  ObbertFusionItemInfo* GetInfo() const { return info_; }
  TextLabel* GetCaption() const { return caption_; }

 private:
  TextLabel* caption_ = nullptr;
  ObbertFusionItemInfo* info_ = nullptr;
};

// A node of its own at menu level, beside the frames, so that the highlight can travel between
// rows belonging to different frames.
class ObbertFusionBlendingFocusList final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingFocusList");

  ObbertFusionBlendingFocusList() : UIObject(kClassId, true) {}
  void Build() override;
  // The bar flies from one row to the other in 0.3 s and stays there.
  void MoveHighlight(UIObject* from, UIObject* to);
  TiledSprite* GetBar() const { return bar_; }

 private:
  // The one bar that is moved about; the rows have separate bars for their own highlight.
  TiledSprite* bar_ = nullptr;
};

// A cursor over a list of `visible` rows: wraps at both ends.
struct BlendingListCursor {
  // The frames fill these fields by position, as in {0, 0, 0, kVisibleRows}. Reordering them would
  // silently put the row count into another field.
  int32_t top = 0;
  int32_t cursor = 0;
  int32_t count = 0;
  // Zero by default, so an owner has to set it: the items frame gives 9 and the material frame 7.
  // `count` may be smaller than this when the list is short.
  int32_t visible = 0;
  bool Move(int32_t delta);
  // A page forward or back (the rows shown when everything fits: to the
  // last or the first row).
  void PageDown();
  void PageUp();
};

// Lists the items that can fill one slot. It owns neither the list nor the choices and reads both
// through pointers.
class ObbertFusionBlendingItemsFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingItemsFrame");
  // Sizes both rows_ and the cursor's window, so the two cannot drift apart. With 20 candidates
  // there are still 9 row widgets, and scrolling changes what they show.
  static constexpr int32_t kVisibleRows = 9;
  // Equals kVisibleRows, but the two are separate settings; changing one is no reason to change
  // the other.
  static constexpr int32_t kHelpLine = 9;

  ObbertFusionBlendingItemsFrame() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // Takes addresses, so the vector and the choices must outlive their use by this frame.
  // cursor_.count is a separate number and does not follow a later change to the vector by itself.
  void SetItems(const std::vector<IItemImpl*>* candidates, const ChosenMaterials* chosen);
  void Refresh(bool focused);
  void RefreshItemInfo();
  // Materials are never shown as chosen.
  bool IsChosen(const IItemImpl* item, int32_t position) const;

  const BlendingListCursor& Cursor() const { return cursor_; }
  // The index is not checked: r must lie from 0 to 8, and the result is null before Build.
  ObbertFusionBlendingItemList* GetRow(int32_t r) const { return rows_[static_cast<size_t>(r)]; }
  UIScrollBar* GetScrollBar() const { return scrollBar_; }

 private:
  // Returns a pointer that allows changes even though the method is const, because the candidate
  // list holds non-const items.
  IItemImpl* CursorItem() const;

  BlendingListCursor cursor_{0, 0, 0, kVisibleRows};
  std::array<ObbertFusionBlendingItemList*, kVisibleRows> rows_{};
  UIScrollBar* scrollBar_ = nullptr;
  ObbertFusionBlendingItemInfo* itemInfo_ = nullptr;
  ObbertFusionBlendingMaterialFrame* materialFrame_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  ObbertFusionBlendingFocusList* focusList_ = nullptr;
  const std::vector<IItemImpl*>* candidates_ = nullptr;
  const ChosenMaterials* chosen_ = nullptr;
};

// The first step of the screen and the holder of the longest-lived data: recipes by tab, candidate
// items and the preview of the product under the cursor. The menu shows it on activation and
// listens to its close request.
class ObbertFusionBlendingRecipeFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingRecipeFrame");
  // Sizes rows_ and is also the default window of each tab's list, so widgets and scrolling agree.
  static constexpr int32_t kVisibleRows = 12;
  static constexpr int32_t kNavigationMessage = 2;

  // The state of one category tab. Each tab has its own top and cursor, so moving to another tab
  // does not disturb the position in this one.
  struct RecipeTabList {
    int32_t top = 0;
    int32_t cursor = 0;
    int32_t count = 0;
    int32_t visibleRows = kVisibleRows;
    // Starts true because `entries` is empty until the list is first built.
    bool dirty = true;
    // Stored by value, so rebuilding or growing the vector invalidates pointers to its elements.
    // Any entry pointer kept elsewhere has to be renewed after that.
    std::vector<BlendingRecipeEntry> entries;
  };

  explicit ObbertFusionBlendingRecipeFrame(int32_t mode);
  // Declared here and defined in the source file because preview_ is a unique_ptr to IItemImpl,
  // which this header only forward-declares. Deleting through it needs the complete type, so an
  // inline default would tie each includer to the item header.
  ~ObbertFusionBlendingRecipeFrame() override;
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void GatherCandidates();
  void AddCandidate(IItemImpl* item);
  void BuildRecipeList(int32_t tab);
  void SelectTab(int32_t tab);
  void RefreshRows();
  void RefreshProduct();
  // A consumed item leaves its tab's list (the first handle of it).
  void RemoveCandidate(const IItemImpl* item);
  // Items are held as plain pointers in the candidate lists, so a handle must not be used once its
  // item is gone.
  void ReleaseCandidates();
  UIObject* GetCurrentRowNode() const;

  int32_t GetMode() const { return mode_; }
  int32_t GetCurrentTab() const { return currentTab_; }
  bool IsFromStorage() const { return fromStorage_; }
  bool IsCanBlendFirst() const { return canBlendFirst_; }
  // Hands out the live list, not a copy, and does not check the index: tab must be from 0 to
  // kBlendingTabCount - 1.
  const RecipeTabList& GetTabList(int32_t tab) const { return tabLists_[static_cast<size_t>(tab)]; }
  const BlendingCandidateLists& GetCandidates() const { return candidates_; }
  // The frame keeps ownership. The pointer is null while there is no preview and goes stale once
  // preview_ is replaced.
  const IItemImpl* GetPreview() const { return preview_.get(); }
  ObbertFusionBlendingTab* GetTab(int32_t i) const { return tabs_[static_cast<size_t>(i)]; }
  ObbertFusionBlendingRecipeList* GetRow(int32_t r) const { return rows_[static_cast<size_t>(r)]; }
  UISprite* GetCarriedMark() const { return carriedMark_; }
  UISprite* GetStorageMark() const { return storageMark_; }

 private:
  // Follows currentTab_ at the time of the call. A reference taken before a tab change still
  // points at the old tab's list afterwards.
  RecipeTabList& Current() { return tabLists_[static_cast<size_t>(currentTab_)]; }
  void StepTab(int32_t step);
  bool MoveCursor(const UIEvent& e);
  void MarkAllDirty();
  void Reopen();
  void Choose();

  int32_t mode_;
  int32_t currentTab_ = 0;
  std::array<ObbertFusionBlendingTab*, kBlendingTabCount> tabs_{};
  std::array<ObbertFusionBlendingRecipeList*, kVisibleRows> rows_{};
  UIScrollBar* scrollBar_ = nullptr;
  UISprite* carriedMark_ = nullptr;
  UISprite* storageMark_ = nullptr;
  ObbertFusionBlendingItemInfo* itemInfo_ = nullptr;
  ObbertFusionBlendingMaterialFrame* materialFrame_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  ObbertFusionNavigationBar* navigation_ = nullptr;
  ObbertFusionBlendingFocusList* focusList_ = nullptr;
  // The braces give each tab its default members, so all of them begin empty, dirty and with a
  // window of 12 rows.
  std::array<RecipeTabList, kBlendingTabCount> tabLists_{};
  BlendingCandidateLists candidates_;
  // A plain pointer that does not keep the entry alive; see RecipeTabList for when entries move.
  const BlendingRecipeEntry* selectedEntry_ = nullptr;
  std::unique_ptr<IItemImpl> preview_;
  // Starts true, so a product counts as unknown until something establishes otherwise.
  bool previewUnknown_ = true;
  bool canBlendFirst_ = false;
  bool fromStorage_ = false;
  bool resuming_ = false;
};

// The hub of the process: both dialogs return the focus here, the confirm dialog with its answer
// attached. It owns the choices and the product, but only borrows the recipe entry and the
// preview.
class ObbertFusionBlendingMaterialFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingMaterialFrame");
  static constexpr int32_t kVisibleRows = 7;
  static constexpr int32_t kHelpLine = 7;
  // What CanBlend answers.
  enum Check : int32_t { CheckStockFull = -2, CheckFee = -1, CheckMissing = 0, CheckPassed = 1 };

  // Constructor and destructor are defined out of line for the same reason as in the recipe frame:
  // product_ needs the complete item type.
  ObbertFusionBlendingMaterialFrame();
  ~ObbertFusionBlendingMaterialFrame() override;
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SetRecipe(const BlendingRecipeEntry* entry);
  // Only stores the flag and redraws nothing, so it has to be set before the work that depends on
  // it.
  void SetStorageMode(bool fromStorage) { storageMode_ = fromStorage; }
  int32_t CanBlend() const;
  void RefreshRows(bool focused, bool showReadiness, bool opening);
  void RefreshItemInfo();
  void RefreshSidePanels();
  void AutoFill();
  int32_t NextEmptySlotRow() const;
  void RemoveSlotEntry(int32_t slot);
  // The position goes with the item because a candidate list can hold several handles to the same
  // item, which the pointer alone could not tell apart.
  int32_t FindChosenSlot(const IItemImpl* item, int32_t position) const;

  const BlendingRecipeEntry* GetEntry() const { return entry_; }
  // A live reference: it changes as slots are filled or emptied, so take a copy to compare before
  // and after.
  const ChosenMaterials& GetChosen() const { return chosen_; }
  int32_t GetCursor() const { return cursor_.cursor; }
  int32_t GetRowCount() const { return cursor_.count; }
  // Null when there is no product. Ownership stays here, so the item has to be kept until whoever
  // shows or copies it has finished.
  const IItemImpl* GetProduct() const { return product_.get(); }
  ObbertFusionBlendingRecipeList* GetProductRow() const { return productRow_; }
  // Takes the slot number, without a check, and not the cursor's row: valid slots run from 0 to
  // kBlendingMaxSlots - 1.
  ObbertFusionBlendingRecipeMaterial* GetMaterialRow(int32_t slot) const {
    return materialRows_[static_cast<size_t>(slot)];
  }

 private:
  bool HasChosen(int32_t slot) const;
  UIObject* CursorRowNode() const;
  void Enter(const IItemImpl* preview);
  void Choose(IItemImpl* item, int32_t position);
  void Refocus();
  void MakeProduct();
  void RunBlend();
  void Leave();
  void Undo();
  void OnOk();

  BlendingListCursor cursor_{0, 0, 0, kVisibleRows};
  ObbertFusionBlendingRecipeList* productRow_ = nullptr;
  // One widget per possible slot, so the size comes from kBlendingMaxSlots and not from
  // kVisibleRows. Changing one does not adjust the other.
  std::array<ObbertFusionBlendingRecipeMaterial*, kBlendingMaxSlots> materialRows_{};
  ObbertFusionBlendingRecipeFrame* recipeFrame_ = nullptr;
  ObbertFusionBlendingItemsFrame* itemsFrame_ = nullptr;
  ObbertFusionErrorDialog* errorDialog_ = nullptr;
  // Held as plain UIObject, as are the dialogs' pointers back to this frame, because the two sides
  // talk through focus messages and need nothing of each other's classes.
  UIObject* confirmDialog_ = nullptr;
  UIObject* completeDialog_ = nullptr;
  ObbertFusionBlendingItemInfo* itemInfo_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  UIObject* orbDetails_ = nullptr;
  ObbertFusionMoneyFrame* moneyFrame_ = nullptr;
  ObbertFusionBlendingFocusList* focusList_ = nullptr;
  const BlendingRecipeEntry* entry_ = nullptr;
  // Borrowed, unlike product_ below, which this frame owns and deletes. It must not be used after
  // its owner has replaced the preview.
  const IItemImpl* preview_ = nullptr;
  std::unique_ptr<IItemImpl> product_;
  ChosenMaterials chosen_;
  // Separate from the recipe frame's fromStorage_, so whoever changes that flag has to pass it on
  // through SetStorageMode.
  bool storageMode_ = false;
};

class ObbertFusionBlendingConfirmDialog final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingConfirmDialog");
  // The help bar mode that OnActivate sets while the question is open.
  static constexpr int32_t kHelpLine = 16;

  ObbertFusionBlendingConfirmDialog() : UIObject(kClassId, true) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  // 1 yes, 0 no: the chosen button pulses, the other is grey.
  void SetAnswer(uint8_t answer);
  // With only two answers, left and right both come here, and the highlight wraps naturally.
  void ToggleAnswer() { SetAnswer(answer_ != 0 ? 0 : 1); }
  uint8_t GetAnswer() const { return answer_; }
  SlicedSprite* GetButton(int32_t i) const { return buttons_[static_cast<size_t>(i)]; }

 private:
  void Answer();

  // Index 0 is yes and index 1 is no; labels_ runs in step with it and holds each button's text
  // sprite.
  std::array<SlicedSprite*, 2> buttons_{};
  std::array<UISprite*, 2> labels_{};
  // The initial 1 does not decide what the player first sees, since OnActivate resets it to 0. The
  // material frame is sent this member's address, so it has to remain a uint8_t.
  uint8_t answer_ = 1;
  UIObject* materialFrame_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
};

class ObbertFusionBlendingCompleteDialog final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingCompleteDialog");
  static constexpr int32_t kHelpLine = 3;

  // A nonzero style picks message box 1 and zero picks 2. The menu passes 1 for mode 0 and 0 for
  // mode 1.
  explicit ObbertFusionBlendingCompleteDialog(int32_t style) : UIObject(kClassId, true), style_(style) {}
  void Build() override;
  void OnTreeBuilt() override;
  void OnActivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  ObbertFusionItemInfo* GetInfo() const { return info_; }
  ObbertFusionMessageBox* GetMessageBox() const { return messageBox_; }
  int32_t GetStyle() const { return style_; }

 private:
  ObbertFusionMessageBox* messageBox_ = nullptr;
  ObbertFusionItemInfo* info_ = nullptr;
  UIObject* materialFrame_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  int32_t style_;
};

// The root of the blending screens: it creates the parts, resets them on activation and passes the
// recipe frame's close request upward. The steps in between are settled by the frames among
// themselves.
class ObbertFusionBlendingMenu final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionBlendingMenu");

  // Mode 0 item blending, 1 equipment blending.
  explicit ObbertFusionBlendingMenu(int32_t mode) : UIObject(kClassId, true), mode_(mode) {}
  void Build() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  int32_t GetMode() const { return mode_; }
  // The fee of the mode on the current route.
  int32_t GetFee() const;
  ObbertFusionBlendingRecipeFrame* GetRecipeFrame() const { return recipeFrame_; }
  ObbertFusionBlendingMaterialFrame* GetMaterialFrame() const { return materialFrame_; }
  ObbertFusionBlendingItemsFrame* GetItemsFrame() const { return itemsFrame_; }
  ObbertFusionBlendingItemInfo* GetItemInfo() const { return itemInfo_; }
  ObbertFusionBlendingConfirmDialog* GetConfirmDialog() const { return confirmDialog_; }
  ObbertFusionBlendingCompleteDialog* GetCompleteDialog() const { return completeDialog_; }
  ObbertFusionErrorDialog* GetErrorDialog() const { return errorDialog_; }
  ObbertFusionMoneyFrame* GetMoneyFrame() const { return moneyFrame_; }
  ObbertFusionOrbDetailsFrame* GetOrbDetails() const { return orbDetails_; }
  ObbertFusionBlendingFocusList* GetFocusList() const { return focusList_; }

 private:
  // Set once by the constructor and without a setter. It decides the fee, the title icon, the
  // completion style and the recipe frame's mode, so switching service means making another menu.
  int32_t mode_;
  // These pointers are null until Build, and OnActivate uses them without a test, so the menu has
  // to be built before it is activated.
  ObbertFusionBlendingItemInfo* itemInfo_ = nullptr;
  ObbertFusionBlendingRecipeFrame* recipeFrame_ = nullptr;
  ObbertFusionBlendingMaterialFrame* materialFrame_ = nullptr;
  ObbertFusionBlendingItemsFrame* itemsFrame_ = nullptr;
  ObbertFusionOrbDetailsFrame* orbDetails_ = nullptr;
  ObbertFusionErrorDialog* errorDialog_ = nullptr;
  ObbertFusionBlendingConfirmDialog* confirmDialog_ = nullptr;
  ObbertFusionBlendingCompleteDialog* completeDialog_ = nullptr;
  ObbertFusionHelpBar* helpBar_ = nullptr;
  ObbertFusionNavigationBar* navigationBar_ = nullptr;
  ObbertFusionMoneyFrame* moneyFrame_ = nullptr;
  ObbertFusionBlendingFocusList* focusList_ = nullptr;
};

}  // namespace Orrin::UI
