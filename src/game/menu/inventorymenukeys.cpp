// The inventory menu's update: the naming, equip-choice, action-list and
// list states and their keys.
#include <algorithm>
#include <cmath>

#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/listcursor.h"
#include "game/services/gameservices.h"
#include "game/state/materialstock.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

using Mode = CInventoryMenu::Mode;

// Every key sound in this file goes through here except those of the action list, which
// UpdateActionListKeys plays itself.
void InventoryKeySound(int32_t id) { Orrin::UI::UIServices::getInstance().PlaySe(id); }

}  // namespace

// Update picks the key handler by which list has entries, so emptying both lists is what hands the
// keys back to the item list.
void CInventoryMenu::CloseActionList() {
  actionList_.clear();
  actionCursor_ = 0;
  equipChoices_.clear();
  equipCursor_ = 0;
}

// Steps back one level only: actionList_ and its cursor stay as they were, so the next Update goes
// to UpdateActionKeys.
void CInventoryMenu::CloseEquipChoices() {
  equipChoices_.clear();
  equipCursor_ = 0;
}

void CInventoryMenu::ToggleContentsView() {
  if (!IsOfCategory(GetSelectedEntry(), eItemCategory::Sukima) || !MenuKeyPressed(Orrin::UI::MenuFunction4)) return;
  flags_ ^= kContentsViewFlag;
  InventoryKeySound(Orrin::UI::SoundDecide);
}

int32_t CInventoryMenu::Update(float dt) {
  // Closed at once by an opening it refused: the controller lets go of it.
  if (GetState() == MenuState::Closing) return MenuCode::CloseAll;
  // Naming takes the whole frame, so no list or panel below reads the keys that are typing text.
  if (mode_ == Mode::Naming) {
    if (!nameInput_.Update()) {
      // A rename step ends by going back to its list; naming left without
      // one (its steps dropped) has nothing to go back to.
      if (states_.empty()) return MenuCode::CloseAll;
      PopState();
    }
    // Also returned in the frame the naming ends, so the key press that ended it is not read again
    // by the list.
    return MenuCode::Stay;
  }
  // The phase stays below 1: 0.95 plus a dt of 0.1 wraps to about 0.05.
  blinkPhase_ = std::fmod(blinkPhase_ + dt, 1.0f);
  int32_t code = MenuCode::Stay;
  // The innermost level goes first: equip choices over the action list, the action list over the
  // item list. One of the three handlers at most runs in a frame.
  if (!equipChoices_.empty()) {
    code = UpdateEquipKeys();
  } else if (!actionList_.empty()) {
    code = UpdateActionKeys(dt);
  } else {
    if (!list_.empty()) {
      // The panel beside the list first; while its orb window is open it keeps the keys.
      const bool contents = ShowsContents();
      // Sampled before the panel updates. If the panel closes its window in this frame, the list
      // must still not see the key that closed it, such as a cancel.
      const bool windowWasOpen = contents ? contentsPanel_.IsWindowOpen() : descPanel_.IsWindowOpen();
      if (contents) {
        contentsPanel_.Update(dt);
      } else {
        descPanel_.Update(dt);
      }
      if (windowWasOpen) return MenuCode::Stay;
    }
    code = mode_ == Mode::FloorItem ? UpdateFloorItemKeys() : UpdateListKeys();
  }
  if (code != MenuCode::Stay) return code;
  // The list is tested again because the handler above may have rebuilt it. The toggle then
  // applies to the row the cursor stands on after this frame's move.
  if (!list_.empty()) ToggleContentsView();
  return MenuCode::Stay;
}

int32_t CInventoryMenu::UpdateEquipKeys() {
  using namespace Orrin::UI;
  // At least 1, since Update comes here only with choices present; StepRing relies on that when it
  // wraps upward to count - 1.
  const auto count = static_cast<int>(equipChoices_.size());
  const bool up = MenuKeyRepeat(MenuCursorUp);
  if (up || MenuKeyRepeat(MenuCursorDown)) {
    equipCursor_ = StepRing(equipCursor_, count, up);
    InventoryKeySound(SoundCursor);
  } else if (MenuKeyPressed(MenuOk)) {
    InventoryKeySound(SoundDecide);
    if (ExecuteAction()) return MenuCode::CloseAll;
  } else if (MenuKeyPressed(MenuCancel)) {
    CloseEquipChoices();
    InventoryKeySound(SoundCancel);
  }
  return MenuCode::Stay;
}

int32_t CInventoryMenu::UpdateActionKeys(float dt) {
  using namespace Orrin::UI;
  // Counts up from the 0 set when the action list opened and stops at kDimSeconds, however long
  // the list stays open.
  dimTimer_ = std::min(dimTimer_ + dt, kDimSeconds);
  switch (UpdateActionListKeys(actionCursor_, static_cast<int>(actionList_.size()))) {
    case ActionListKey::Run:
      if (ExecuteAction()) return MenuCode::CloseAll;
      break;
    case ActionListKey::Close: CloseActionList(); break;
    case ActionListKey::Stay: break;
  }
  return MenuCode::Stay;
}

int32_t CInventoryMenu::UpdateFloorItemKeys() {
  using namespace Orrin::UI;
  if (MenuKeyPressed(MenuOk) && !list_.empty()) {
    // The action list is tried first; SelectItem runs only when none opened, and its success
    // closes the menu.
    if (OpenActionList()) {
      dimTimer_ = 0.0f;
      InventoryKeySound(SoundDecide);
    } else if (SelectItem()) {
      InventoryKeySound(SoundDecide);
      return MenuCode::CloseAll;
    }
  } else if (MenuKeyPressed(MenuFunction2)) {
    ToggleMark(0);
  } else if (MenuKeyPressed(MenuFunction1)) {
    mode_ = Mode::Inventory;
    RebuildList();
    RestoreCursor();
    InventoryKeySound(SoundDecide);
  } else if (MenuKeyPressed(MenuCancel)) {
    InventoryKeySound(SoundCancel);
    // Without a saved state there is nothing to return to inside this menu, so control goes back
    // to the caller; otherwise cancel undoes one step.
    if (states_.empty()) return MenuCode::HandBack;
    PopState();
  }
  return MenuCode::Stay;
}

void CInventoryMenu::StepTab(int direction) {
  // Must come before tab_ changes, while the tab, list and cursor still belong together. Lists
  // reached through a pushed state leave the memory alone.
  if (mode_ == Mode::Inventory && (flags_ & kCursorMemoryFlag) != 0 && states_.empty()) RememberTab();
  const int last = GetLastTab();
  // Worked out as int because tab_ is narrowed to uint8_t, where 0 - 1 would become 255. With a
  // last tab of 10, stepping left from 0 gives -1 and so 10, and stepping right from 10 gives 11
  // and so 0.
  int tab = tab_ + direction;
  if (tab < 0) tab = last;
  if (tab > last) tab = 0;
  tab_ = static_cast<uint8_t>(tab);
  RebuildList();
  RestoreCursor();
  blinkPhase_ = 0.0f;
  InventoryKeySound(Orrin::UI::SoundCursor);
}

// The chain acts on the first matching key only, so its order is the priority. An empty list skips
// the cursor, paging and OK branches, but tabs, sorting, the floor item and cancel still work,
// which lets the player leave an empty tab.
int32_t CInventoryMenu::UpdateListKeys() {
  using namespace Orrin::UI;
  const bool any = !list_.empty();
  const bool tabbed = IsTabbed();
  if (any && MenuKeyRepeat(MenuCursorUp)) {
    // The signed cast makes row 0 ask for -1, the index PlaceListCursor turns into the last row,
    // instead of a huge unsigned number.
    SetCursor(static_cast<int32_t>(cursor_) - 1);
    // Runs after the move, so the row arrived at is toggled. The starting row is toggled by the
    // MenuFunction2 press further down, and holding the key then carries on row by row.
    if (MenuKeyHeld(MenuFunction2)) ToggleMark(static_cast<int32_t>(cursor_));
    InventoryKeySound(SoundCursor);
  } else if (any && MenuKeyRepeat(MenuCursorDown)) {
    SetCursor(static_cast<int32_t>(cursor_) + 1);
    if (MenuKeyHeld(MenuFunction2)) ToggleMark(static_cast<int32_t>(cursor_));
    InventoryKeySound(SoundCursor);
  } else if (any && MenuKeyRepeat(MenuCursorLeft)) {
    ScrollPage(-kVisibleRows);
    InventoryKeySound(SoundCursor);
  } else if (any && MenuKeyRepeat(MenuCursorRight)) {
    ScrollPage(kVisibleRows);
    InventoryKeySound(SoundCursor);
  } else if (tabbed && !MenuKeyHeld(MenuFunction2) && MenuKeyRepeat(MenuTabLeft)) {
    StepTab(-1);
  } else if (tabbed && !MenuKeyHeld(MenuFunction2) && MenuKeyRepeat(MenuTabRight)) {
    StepTab(1);
  } else if (any && MenuKeyPressed(MenuOk)) {
    // Stored before anything is opened or selected, because SelectItem can end in CloseAll and
    // leave no later chance.
    if (mode_ == Mode::Inventory && (flags_ & kCursorMemoryFlag) != 0 && states_.empty()) {
      rememberedTab_ = tab_;
      RememberTab();
    }
    // Tested first, so a material gets neither an action list nor a selection.
    if (IsOfCategory(GetSelectedEntry(), eItemCategory::Material)) {
      InventoryKeySound(SoundMenuRefused);
    } else if (OpenActionList()) {
      dimTimer_ = 0.0f;
      InventoryKeySound(SoundDecide);
    } else if (SelectItem()) {
      InventoryKeySound(SoundDecide);
      return MenuCode::CloseAll;
    }
  } else if (MenuKeyPressed(MenuFunction2)) {
    ToggleMark(static_cast<int32_t>(cursor_));
  } else if (MenuKeyPressed(MenuFunction5)) {
    if (mode_ == Mode::Inventory && states_.empty()) {
      if (tab_ == kMaterialTab) {
        if (MaterialStock* stock = GetMaterialStock()) stock->Sort();
      } else if (actor_ != nullptr && actor_->inventory_ != nullptr) {
        actor_->inventory_->Sort();
      }
      RebuildList();
      // Asks for the same row number again, not the same item: a cursor on row 3 stays on row 3,
      // whatever the sort has put there.
      SetCursor(static_cast<int32_t>(cursor_));
      InventoryKeySound(SoundDecide);
    }
  } else if (MenuKeyPressed(MenuFunction1)) {
    if (CanShowFloorItem()) {
      mode_ = Mode::FloorItem;
      RebuildList();
      RestoreCursor();
      InventoryKeySound(SoundDecide);
    }
  } else if (MenuKeyPressed(MenuCancel)) {
    InventoryKeySound(SoundCancel);
    if (states_.empty()) return MenuCode::HandBack;
    PopState();
  }
  return MenuCode::Stay;
}
