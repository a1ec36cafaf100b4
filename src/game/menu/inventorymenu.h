#pragma once
// CInventoryMenu: menu 1 of a dungeon visit, the list of the acting actor's
// items and of the other places an item can be chosen from (the item under
// the actor, the inside of a gap bag, the carried material stock, the
// partners' bags), paged by category tabs. OK on an entry opens the list of
// what can be done with it (ItemCommand), and the chosen action goes to the
// turn logic through the action manager: the menu raises its request and
// answers MenuCode::CloseAll, so the controller closes everything and the
// player's turn is spent. Opened in one of the selection modes it only lets
// the player pick an item, which the opener reads back (GetSelection).
//
// Actions that need a second item (use on an item, put in, take out,
// exchange, look inside, rename) push a state entry and switch the list's
// mode; cancel pops back to the list, tab, top row and item where the step
// began. Opening with Mode::Resume returns to the bottom of such a chain.
//
// Beside the list stand the item description panel (OrbDescPopup) or, for a
// gap bag while the contents view is on, the bag's contents panel; while an
// item is being renamed the name input has the screen. The menu draws
// immediate-mode every frame like the other old list menus.
//
// The list, the state entries and the marks point to items the menu does not
// own; the actor and the action manager are not owned either. The list is
// rebuilt at every change of mode or tab and emptied once the menu has faded
// out, so nothing is kept across a visit but the state entries of an
// unfinished step, which Open with any parameter but Resume drops.
//
// The action list, the equip choices and the completion of a step or a
// selection are in inventoryactions.cpp; the list, cursor, marks and steps
// in inventorymenu.cpp; the update and its keys in inventorymenukeys.cpp; the
// screen in inventorymenudraw.cpp. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemhandles.h"
#include "game/menu/containercontentspanel.h"
#include "game/menu/itemnameinput.h"
#include "game/menu/menu.h"
#include "game/menu/orbdescpopup.h"

class CAction;
class CActionManager;
class CActor;
class CDungeonMap;
class CItem;
class IItemImpl;
class MaterialStock;

// The action codes of the action lists. The label of code c is the text of
// "ItemTypes_g_pszItemCommandText_<c>". Store to TakeOutCount are the
// storage menu's.
enum class ItemCommand : uint8_t {
  Equip = 0,
  TakeOff = 1,
  Eat = 2,
  Drink = 3,
  Use = 4,
  LookInside = 5,
  PutIn = 6,
  TakeOut = 7,
  Throw = 9,
  StepOn = 10,
  PickUp = 11,
  PutDown = 12,
  Exchange = 13,
  Store = 14,
  Withdraw = 15,
  Sell = 17,
  Rename = 18,
  TakeOutCount = 19,
  StoreCount = 20,
};

// The codes of the equip choice list; the label of code c is the text of
// "inventory_menu_s_pszEquipCommandText_<c>".
enum class EquipChoice : uint8_t {
  EquipHere = 0,
  GiveToPartner = 1,
  FirstSlot = 2,
  SecondSlot = 3,
  TakeOffHere = 4,
};

class CInventoryMenu final : public Menu {
 public:
  // What the list shows (the Open parameter). The selection modes only let
  // the player pick an entry (PickAny .. PickFood, PickContainer from a
  // script, PickWeapon .. PickReincarnatedArms).
  enum class Mode : uint8_t {
    Inventory = 0,               // the actor's bag by tab; OK opens the action list
    FloorItem = 1,               // the item under the actor
    ContainerInside = 2,         // the contents of the top state entry's gap bag
    PickAny = 3,                 // bag by tab with retrievable bags' contents; tab 10 the material stock
    PickArms = 4,                // weapons and shields, tabs 0..2
    PickEquipment = 5,           // equipment, tabs 0..3
    PickFood = 6,                // food, with the food in retrievable bags
    PickContainer = 7,           // gap bags that take items (the put-in step, scripts)
    PartnerWeapon = 8,           // the partner menu: equipment for slot 0
    PartnerShield = 9,           // slot 1
    PartnerAmulet = 10,          // slot 2
    PickWeapon = 11,             // weapons, the partners' too
    PickShield = 12,             // shields, the partners' too
    PickReincarnatedWeapon = 13, // reincarnated weapons, the partners' too
    PickReincarnatedShield = 14, // reincarnated shields, the partners' too
    PickReincarnatedArms = 15,   // reincarnated weapons and shields, the partners' too; tabs 0..2
    Naming = 16,                 // the name input runs
    Resume = 17,                 // Open only: back to the first step of an unfinished chain; never stored
  };
  static constexpr int32_t kModeCount = 18;  // the Open parameters, Resume included

  // Flag bits.
  static constexpr uint8_t kFloorItemFlag = 0x01;   // an item the list may show lies under the actor
  static constexpr uint8_t kMarkedFlag = 0x02;      // items are marked
  static constexpr uint8_t kRequestFlag = 0x04;     // an action went to the action manager
  static constexpr uint8_t kCursorMemoryFlag = 0x10;  // the settings' cursor memory
  static constexpr uint8_t kContentsViewFlag = 0x20;  // the settings' contents view, written back at Close
  // What Open and SetContext keep.
  static constexpr uint8_t kSettingFlags = kCursorMemoryFlag | kContentsViewFlag;

  static constexpr int kTabCount = 11;
  static constexpr uint8_t kMaterialTab = 10;
  static constexpr int kVisibleRows = 10;
  // The dim timer's end: the rows behind an open action list dim over this long.
  static constexpr float kDimSeconds = 0.02f;

  // One step of a nested choice: where the list was and what started it.
  struct StateEntry {
    Mode mode = Mode::Inventory;
    uint8_t tab = 0;
    uint8_t top = 0;
    ItemCommand action = ItemCommand::Equip;
    // The item that started the step, by handle: a step may wait across turns
    // (a resume), and the item may end meanwhile.
    ItemHandle item = kNoItemHandle;
    // That item; null once it has ended.
    IItemImpl* Item() const { return FindLiveItem(item); }
  };

  // The actions are where the chosen actions go; with none, a chosen action is
  // refused with a warning.
  explicit CInventoryMenu(CActionManager* actions);
  ~CInventoryMenu() override;

  // Keeps the setting flags; the actor's, with everything else cleared.
  void SetContext(CActor* actor) override;
  eMenuType GetMenuType() const override { return eMenuType::Inventory; }
  // The mode.
  int32_t GetResult() const override { return static_cast<int32_t>(mode_); }
  // The fade; once faded out, the list and the marks are emptied.
  bool StepFade(float dt) override;
  void Draw() override;
  // A mode (Mode::Resume resumes); a number outside the modes, or Naming
  // (only a rename step names), closes the menu at once, logged (CheckOpenMode).
  void Open(int32_t parameter) override;
  void Close() override;
  // MenuCode::Stay, CloseAll once an action went out or an item was picked,
  // HandBack on cancel with no step pending.
  int32_t Update(float dt) override;
  void ClearRequest() override { flags_ &= static_cast<uint8_t>(~kRequestFlag); }
  bool HasRequest() const override { return (flags_ & kRequestFlag) != 0; }

  // The item picked in a selection mode; null otherwise.
  IItemImpl* GetSelection() const { return selection_; }

  // The list of the mode and tab (the action list and equip choices closed).
  void RebuildList();
  // Selects the entry: below 0 the last, past the end the first; the top row
  // follows; the panels show the entry.
  void SetCursor(int32_t index);
  // A page up (-10) or down (+10), stopping at the first and last entries.
  void ScrollPage(int32_t delta);
  // The tab's remembered cursor (cursor memory, top level of mode 0), else entry 0.
  void RestoreCursor();
  // Starts a step: the list's place and the selected item are pushed and the
  // list shows the new mode from tab 0. Nothing without a selected entry.
  void PushState(ItemCommand action, Mode mode);
  // Back to the top step's list with its item selected; marks are dropped.
  void PopState();
  bool CanMark() const;
  void ToggleMark(int32_t index);
  // Whether function key 1 may switch to the item under the actor.
  bool CanShowFloorItem() const;

  // --- The action part (inventoryactions.cpp). ---
  // Fills the action list for the selected entry; true when one is shown.
  bool OpenActionList();
  // Acts on the code under the action cursor (or the open equip choice);
  // true when the menu is done (an action handed over, pick up, step on).
  bool ExecuteAction();
  // OK on an entry without an action list: completes a pending step or
  // picks the entry in a selection mode; true when the menu closes.
  bool SelectItem();
  // The category's codes for the item appended to the action list.
  void AppendItemActions(const IItemImpl* item);
  // The action list and the equip choices over the list.
  void DrawActionList(float fade) const;

  // --- Shared by both parts. ---
  // The entry under the cursor; null for an empty list.
  IItemImpl* GetSelectedEntry() const;
  // The first state entry whose action is not LookInside; null when none.
  const StateEntry* FindPendingStep() const;
  // The item of the first state entry whose action is Use; null when none.
  IItemImpl* GetPendingUse() const;
  // The bag a put-in step began from (the player picks what goes in); null
  // when none. Like a pending use's item it is never listed itself.
  IItemImpl* GetBagBeingFilled() const;
  // The floor the actor stands on; null without one.
  CDungeonMap* GetMap() const;
  // The item object on the actor's cell and its item; null when none.
  CItem* GetFloorObject() const;
  IItemImpl* GetFloorItem() const;
  // The first of the floor's friends while it lives; null otherwise.
  CActor* GetFirstPartner() const;
  // The floor's friends that live, in partner order.
  std::vector<CActor*> GetLivingPartners() const;
  // The carried material stock; null outside the game.
  static MaterialStock* GetMaterialStock();
  // Hands the action to the action manager and raises the request; false
  // (logged) when nothing takes it or the manager refuses it.
  bool QueueAction(std::unique_ptr<CAction> action);

  // An item of the category; false for none.
  static bool IsOfCategory(const IItemImpl* item, eItemCategory category) {
    return item != nullptr && item->IsCategory(category);
  }
  static bool IsTwoHandedWeapon(const IItemImpl* item);
  // Gap-bag descriptions: takes items in (INSERT), gives them out (RETRIEVE).
  static bool AcceptsItems(const IItemImpl* item);
  static bool IsRetrievable(const IItemImpl* item);
  // Whether the current route lets trap items be picked up, thrown and exchanged.
  static bool TrapsAvailable();
  // Whether an Open parameter is a mode the menu can open in; logs it otherwise.
  static bool CheckOpenMode(int32_t parameter);

  // State, for the panels, the drawing and tests.
  CActor* GetActor() const { return actor_; }
  Mode GetMode() const { return mode_; }
  uint8_t GetTab() const { return tab_; }
  // The last tab of the mode (0 in the untabbed modes).
  uint8_t GetLastTab() const;
  bool IsTabbed() const;
  uint8_t GetFlags() const { return flags_; }
  uint32_t GetCursor() const { return cursor_; }
  uint32_t GetTop() const { return top_; }
  const std::vector<IItemImpl*>& GetList() const { return list_; }
  const std::vector<IItemImpl*>& GetMarked() const { return marked_; }
  const std::vector<int16_t>& GetMarkOrder() const { return markOrder_; }
  const std::vector<StateEntry>& GetStates() const { return states_; }
  const std::vector<ItemCommand>& GetActionList() const { return actionList_; }
  const std::vector<EquipChoice>& GetEquipChoices() const { return equipChoices_; }
  uint8_t GetActionCursor() const { return actionCursor_; }
  uint8_t GetEquipCursor() const { return equipCursor_; }
  uint8_t GetRememberedTab() const { return rememberedTab_; }
  uint32_t GetRememberedCursor(int tab) const { return rememberedCursors_[static_cast<size_t>(tab)]; }
  uint32_t GetRememberedTop(int tab) const { return rememberedTops_[static_cast<size_t>(tab)]; }
  float GetBlinkPhase() const { return blinkPhase_; }
  float GetDimTimer() const { return dimTimer_; }
  const OrbDescPopup& GetDescriptionPanel() const { return descPanel_; }
  const ContainerContentsPanel& GetContentsPanel() const { return contentsPanel_; }
  CItemNameInput& GetNameInput() { return nameInput_; }
  // Whether the contents panel stands for the selected entry.
  bool ShowsContents() const;

 private:
  // A helper of the action part with access to the menu's state.
  friend struct InventoryActionSteps;

  // The list of each mode (inventorymenu.cpp).
  void GatherInventoryTab();
  void GatherPicks();
  void GatherPartnerSlot();
  void GatherMaterials();
  // Appends the item when it passes the pending use's filter.
  void AddEntry(IItemImpl* item);
  // Marks the list's entries that are among the marked items.
  void RefreshMarkOrder();
  // The panels show the selected entry.
  void ShowSelected();
  // Saves the tab's cursor and top row (cursor memory, top level of mode 0).
  void RememberTab();
  void CloseActionList();
  void CloseEquipChoices();
  // The keys of each state; the menu code.
  int32_t UpdateFloorItemKeys();
  int32_t UpdateListKeys();
  int32_t UpdateActionKeys(float dt);
  int32_t UpdateEquipKeys();
  void StepTab(int direction);
  // Function key 4 on a gap bag: the contents view on or off.
  void ToggleContentsView();

  // The screen (inventorymenudraw.cpp).
  void DrawFrame(float fade) const;
  void DrawHeader(float fade) const;
  void DrawTabs(float fade) const;
  void DrawRows(float fade) const;
  void DrawScrollBar(float fade) const;
  void DrawCounter(float fade) const;
  void DrawKeyHelp(float fade) const;
  void DrawPanel(float fade);
  float BlinkFactor() const;

  CActor* actor_ = nullptr;
  CActionManager* actions_ = nullptr;
  Mode mode_ = Mode::Inventory;
  uint8_t tab_ = 0;
  uint8_t rememberedTab_ = 0;
  uint8_t actionCursor_ = 0;
  uint8_t equipCursor_ = 0;
  uint8_t flags_ = 0;
  uint32_t cursor_ = 0;
  uint32_t top_ = 0;
  std::vector<IItemImpl*> list_;
  std::vector<IItemImpl*> marked_;
  std::vector<int16_t> markOrder_;
  std::vector<StateEntry> states_;
  std::array<uint32_t, kTabCount> rememberedCursors_{};
  std::array<uint32_t, kTabCount> rememberedTops_{};
  std::vector<ItemCommand> actionList_;
  std::vector<EquipChoice> equipChoices_;
  float blinkPhase_ = 0.0f;
  float dimTimer_ = 0.0f;
  OrbDescPopup descPanel_;
  ContainerContentsPanel contentsPanel_;
  CItemNameInput nameInput_;
  IItemImpl* selection_ = nullptr;
};

// The order of the item lists: equipped items first (equipment by slot), then
// by category, identified before unidentified, by sort order, then by name;
// false when either is null or neither goes first. Stable sorts keep equal
// items in order. The inventory's tab lists and the other item lists sort by it.
bool CompareItemsForSort(const IItemImpl* a, const IItemImpl* b);
