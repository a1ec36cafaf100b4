#pragma once
// StorageMenu: menu 16 of a dungeon visit, the two-sided screen of the
// warehouse that lasts from run to run. Side 0 lists what the player
// carries (to store it), side 1 the current warehouse (to take it out); tab
// 10 of either side lists a material stock instead, the carried one or the
// current story's stored one. Opened in sell mode it turns items into money;
// in equip mode (set up by its host before Open) it lists what fits one
// equipment slot of a partner or of a character's stored equipment, to put
// on or take off.
//
// Ten rows at a time in eleven category tabs; OK opens the action list of
// the row's item (or of every marked item). Storing, taking out and selling
// change the game data at once and the list is rebuilt; equipping ends the
// menu. Counts of a stack or a material go through the two count dialogs.
// A container can be browsed (look inside) and its items acted on alone.
// Beside the list stand the description panel or a container's contents.
//
// The warehouse takes at most 2560 entries: an item is handed over only
// while there is room or when it stacks onto an equal entry (StoreItem), so
// a full warehouse never loses one; a refusal shows the controller's OK
// message. The menu raises no request: it closes with HandBack (its opener
// closes everything, a hosting menu takes back control) or CloseAll.
//
// The lists point to items the menu does not own; they are emptied once the
// menu has faded out. The update and keys are in storagemenukeys.cpp, the
// actions in storagemenuactions.cpp, the screen in storagemenudraw.cpp.
// Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/menu/containercontentspanel.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/menu.h"
#include "game/menu/orbdescpopup.h"
#include "game/menu/storagecountinput.h"

class CActor;
class DungeonMenuController;
class IItemImpl;
class StorageItemManager;
struct CharacterEquipment;
struct StorageEntry;

class StorageMenu final : public Menu {
 public:
  enum Side : uint8_t { Carried = 0, Warehouse = 1 };
  // The Open parameters: the side, in sell mode from 2.
  static constexpr int32_t kSellCarried = 2;
  static constexpr int32_t kSellStored = 3;

  static constexpr uint16_t kSellFlag = 0x01;
  static constexpr uint16_t kMarkedFlag = 0x02;
  static constexpr uint16_t kCursorMemoryFlag = 0x04;
  static constexpr uint16_t kContentsViewFlag = 0x08;

  static constexpr int kTabCount = 11;
  static constexpr uint8_t kMaterialTab = 10;
  static constexpr int kVisibleRows = 10;
  static constexpr float kBlinkSeconds = 0.8f;
  static constexpr float kDimSeconds = 0.02f;
  static constexpr uint32_t kMoneyLimit = 999999999;
  // The sound of money changing hands.
  static constexpr int32_t kSaleSound = 32;

  // The controller shows the full messages.
  explicit StorageMenu(DungeonMenuController& controller);
  ~StorageMenu() override;

  // Everything back to side 0, tab 0, no marks, no equip mode, the
  // remembered cursors forgotten.
  void SetContext(CActor* actor) override;
  eMenuType GetMenuType() const override { return eMenuType::Storage; }
  // The side.
  int32_t GetResult() const override { return side_; }
  // Once faded out the lists are emptied; an answered OK message closes.
  bool StepFade(float dt) override;
  void Draw() override;
  // 0 or 1 the side, 2 or 3 the side in sell mode; any other parameter
  // opens side 0 without sell mode, logged.
  void Open(int32_t parameter) override;
  void Close() override;
  // MenuCode::Stay, HandBack on cancel, CloseAll after equipping.
  int32_t Update(float dt) override;

  // Equip mode, written by the host after SetContext and before Open (1):
  // the slot + 1 and either the partner on the floor or a stored entry.
  void SetEquipMode(uint8_t slotPlusOne, CActor* actor, CharacterEquipment* entry);

  // The list of the side, tab and mode; the action list closed.
  void RebuildList();
  void RestoreCursor();
  // Below 0 the last row, past the end the first; the top row follows.
  void SetCursor(int32_t index);
  void ScrollPage(int32_t delta);
  void ToggleMark(int32_t row);
  void ClearMarks();
  // Fills the action list for the item under the cursor; true when not empty.
  bool BuildActions();
  // Acts on the code under the action cursor; true when the menu ends.
  bool RunAction();
  // Into the current warehouse, which never loses the item: while it has
  // room the item goes in, at 2560 entries only when it stacks. False when
  // it stays where it was.
  bool StoreItem(IItemImpl* item);
  // The same for the service menu's store-everything.
  static bool StoreInWarehouse(StorageItemManager& storage, IItemImpl* item);

  // State, for the drawing and tests.
  CActor* GetContext() const { return context_; }
  uint8_t GetSide() const { return side_; }
  uint8_t GetTab() const { return tab_; }
  uint8_t GetEquipSlot() const { return equipSlot_; }
  uint16_t GetFlags() const { return flags_; }
  bool IsSellMode() const { return (flags_ & kSellFlag) != 0; }
  bool IsEquipMode() const { return equipSlot_ != 0; }
  uint32_t GetCursor() const { return cursor_; }
  uint32_t GetTop() const { return top_; }
  uint8_t GetActionCursor() const { return actionCursor_; }
  const std::vector<IItemImpl*>& GetItemList() const { return items_; }
  const std::vector<StorageEntry*>& GetEntryList() const { return entries_; }
  const std::vector<IItemImpl*>& GetMarked() const { return marked_; }
  const std::vector<int32_t>& GetMarkOrder() const { return markOrder_; }
  const std::vector<ItemCommand>& GetActions() const { return actions_; }
  IItemImpl* GetBrowsed() const { return browsed_; }
  float GetBlinkPhase() const { return blinkPhase_; }
  float GetDimTimer() const { return dimTimer_; }
  bool IsCountInputActive() const { return countActive_; }
  bool IsMaterialInputActive() const { return materialActive_; }
  const ItemCountInput& GetCountInput() const { return countInput_; }
  const MaterialCountInput& GetMaterialInput() const { return materialInput_; }
  const OrbDescPopup& GetDescriptionPanel() const { return descPanel_; }
  // Rows of the shown list (the item list, else the entry list).
  size_t GetRowCount() const { return !items_.empty() ? items_.size() : entries_.size(); }
  // The item of a shown row; null past the end.
  IItemImpl* GetRowItem(size_t row) const;
  IItemImpl* GetSelected() const { return GetRowItem(cursor_); }
  // The entry of a row of the entry list; null for the item list.
  StorageEntry* GetRowEntry(size_t row) const;
  // The item in the equip slot now; null outside equip mode or when empty.
  IItemImpl* GetSlotItem() const;
  bool CanMark() const;
  bool ShowsContents() const;
  // The scale of the selected tab's icon in the blink's phase.
  float TabPulse() const;

 private:
  void ShowSelected();
  void RememberTab();
  void RefreshMarkOrder();
  void StepTab(int direction);
  void SwitchSide();
  void Sort();
  void CloseActions();
  // Whether the item in a container may be acted on: the container is
  // neither cursed nor frozen and gives out its items.
  static bool ContainerReleases(const IItemImpl* item);
  // Fits the equip slot: the category, not frozen, not cursed and worn, one-handed.
  bool FitsSlot(const IItemImpl* item) const;
  void GatherCarried();
  void GatherWarehouse(StorageItemManager* storage);
  void GatherEquipChoices(const std::vector<IItemImpl*>& from);
  // The actions' effects (storagemenuactions.cpp).
  void RefuseFull(uint32_t text);
  bool RunEquip(IItemImpl* item);
  bool RunTakeOff(IItemImpl* item);
  void RunStore(IItemImpl* item);
  void RunWithdraw(IItemImpl* item);
  void RunSell(IItemImpl* item);
  void StartCount(IItemImpl* item);
  void StartMaterialCount(IItemImpl* item);
  // List keys and action keys (storagemenukeys.cpp).
  int32_t UpdateListKeys(float dt);
  int32_t UpdateActionKeys(float dt);
  // The screen's parts (storagemenudraw.cpp).
  void DrawFrame(float fade) const;
  void DrawActionList(float fade) const;
  void DrawHeader(float fade) const;
  void DrawTabs(float fade) const;
  void DrawKeyGuide(float fade) const;
  void DrawCounter(float fade) const;
  void DrawScrollBar(float fade) const;
  void DrawRows(float fade) const;

  DungeonMenuController& controller_;
  CActor* context_ = nullptr;
  CActor* equipActor_ = nullptr;
  CharacterEquipment* equipEntry_ = nullptr;
  uint8_t side_ = Carried;
  uint8_t tab_ = 0;
  std::array<uint8_t, 2> rememberedTab_{};
  uint8_t equipSlot_ = 0;
  uint8_t actionCursor_ = 0;
  uint16_t flags_ = 0;
  uint32_t cursor_ = 0;
  uint32_t top_ = 0;
  std::vector<IItemImpl*> items_;
  std::vector<StorageEntry*> entries_;
  std::vector<IItemImpl*> marked_;
  std::vector<int32_t> markOrder_;
  IItemImpl* browsed_ = nullptr;
  std::array<std::array<uint32_t, kTabCount>, 2> rememberedCursors_{};
  std::array<std::array<uint32_t, kTabCount>, 2> rememberedTops_{};
  std::vector<ItemCommand> actions_;
  float blinkPhase_ = 0.0f;
  float dimTimer_ = 0.0f;
  OrbDescPopup descPanel_;
  ContainerContentsPanel contentsPanel_;
  ItemCountInput countInput_;
  bool countActive_ = false;
  MaterialCountInput materialInput_;
  bool materialActive_ = false;
};
