// The storage menu's update: the count dialogs while one is active, else the
// list's keys or the open action list's.
#include <algorithm>
#include <cmath>

#include "engine/input/virtualkey.h"
#include "game/actor/actor.h"
#include "game/item/inventory.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/listcursor.h"
#include "game/menu/storagemenu.h"
#include "game/services/gameservices.h"
#include "game/state/materialstock.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

void StorageKeySound(int32_t id) { Orrin::UI::UIServices::getInstance().PlaySe(id); }

}  // namespace

int32_t StorageMenu::Update(float dt) {
  // An active count dialog takes the whole update: no list key is read and the blink stands still.
  // When it finishes, the list is rebuilt before the cursor is restored, because the amounts or
  // rows may have changed under it.
  if (countActive_) {
    if (countInput_.Update(dt) == StorageCountInput::kFinished) {
      countActive_ = false;
      RebuildList();
      RestoreCursor();
    }
    return MenuCode::Stay;
  }
  if (materialActive_) {
    if (materialInput_.Update(dt) == StorageCountInput::kFinished) {
      materialActive_ = false;
      RebuildList();
      RestoreCursor();
    }
    return MenuCode::Stay;
  }
  // Keeps the phase below kBlinkSeconds, so it does not lose precision in a menu left open for
  // long.
  blinkPhase_ = std::fmod(blinkPhase_ + dt, kBlinkSeconds);
  const int32_t code = actions_.empty() ? UpdateListKeys(dt) : UpdateActionKeys(dt);
  if (code != MenuCode::Stay) return code;
  // Reached from the action list as well as from the plain list, as long as the menu is staying
  // open. The flag is toggled, so the same key switches the panel back.
  if (MenuKeyPressed(Orrin::UI::MenuFunction4) && CInventoryMenu::IsOfCategory(GetSelected(), eItemCategory::Sukima)) {
    flags_ ^= kContentsViewFlag;
    StorageKeySound(Orrin::UI::SoundDecide);
  }
  return MenuCode::Stay;
}

void StorageMenu::StepTab(int direction) {
  // Must run while tab_ still names the tab being left, or the cursor would be stored under the
  // new one.
  if ((flags_ & kCursorMemoryFlag) != 0) RememberTab();
  // Worked out as a signed int so that stepping left from tab 0 gives -1 and wraps to the last
  // tab; in the 8-bit tab_ it would become 255.
  int tab = tab_ + direction;
  if (tab < 0) tab = kTabCount - 1;
  if (tab >= kTabCount) tab = 0;
  tab_ = static_cast<uint8_t>(tab);
  RebuildList();
  RestoreCursor();
  blinkPhase_ = 0.0f;
  StorageKeySound(Orrin::UI::SoundCursor);
}

void StorageMenu::SwitchSide() {
  // Written before side_ changes, so the tab is stored for the side being left. tab_ itself is
  // kept, so the other side opens on the same tab.
  rememberedTab_[side_] = tab_;
  RememberTab();
  side_ = side_ == Carried ? Warehouse : Carried;
  RebuildList();
  RestoreCursor();
  // Marks refer to rows of the old list and would point at unrelated items on the other side.
  ClearMarks();
  StorageKeySound(Orrin::UI::SoundDecide);
}

void StorageMenu::Sort() {
  // The material tab is tested first because it has a separate stock on both sides. Sorting the
  // warehouse also merges stacks, which can shorten the list.
  if (tab_ == kMaterialTab) {
    if (MaterialStock* stock = side_ == Carried ? GetCarriedMaterials() : GetStoredMaterials()) stock->Sort();
  } else if (side_ == Carried) {
    if (context_ != nullptr && context_->inventory_ != nullptr) context_->inventory_->Sort();
  } else if (StorageItemManager* storage = StorageItemManager::GetCurrent()) {
    storage->SortAndStack();
  }
  RebuildList();
  // Keeps the cursor at its row number, not on the item it was on before the sort.
  SetCursor(static_cast<int32_t>(cursor_));
  StorageKeySound(Orrin::UI::SoundDecide);
}

int32_t StorageMenu::UpdateListKeys(float dt) {
  using namespace Orrin::UI;
  IItemImpl* item = GetSelected();
  if (item != nullptr) {
    // The panel beside the list first; while its orb window is open it keeps the keys.
    const bool contents = ShowsContents();
    // Read before the panel's update, because that update may close the window. Testing afterwards
    // would let the key that closed it act on the list in the same frame.
    const bool windowWasOpen = contents ? contentsPanel_.IsWindowOpen() : descPanel_.IsWindowOpen();
    if (contents) {
      contentsPanel_.Update(dt);
    } else {
      descPanel_.Update(dt);
    }
    if (windowWasOpen) return MenuCode::Stay;
  }
  const bool any = GetRowCount() > 0;
  // While the mark key is held the tabs stay put, so a run of marks cannot slip onto another tab.
  const bool tabsMove = !MenuKeyHeld(MenuFunction2) && browsed_ == nullptr && !IsEquipMode();
  if (any && (MenuKeyRepeat(MenuCursorUp) || MenuKeyRepeat(MenuCursorDown))) {
    SetCursor(static_cast<int32_t>(cursor_) + (MenuKeyRepeat(MenuCursorUp) ? -1 : 1));
    // The cursor has already moved, so the new row is toggled: going down from row 4 with the key
    // held toggles row 5. Row 4 was toggled by the press itself, further down this chain.
    if (MenuKeyHeld(MenuFunction2)) ToggleMark(static_cast<int32_t>(cursor_));
    StorageKeySound(SoundCursor);
  } else if (any && (MenuKeyRepeat(MenuCursorLeft) || MenuKeyRepeat(MenuCursorRight))) {
    ScrollPage(MenuKeyRepeat(MenuCursorLeft) ? -kVisibleRows : kVisibleRows);
    StorageKeySound(SoundCursor);
  } else if (tabsMove && MenuKeyRepeat(MenuTabLeft)) {
    StepTab(-1);
  } else if (tabsMove && MenuKeyRepeat(MenuTabRight)) {
    StepTab(1);
  } else if (any && MenuKeyPressed(MenuOk)) {
    if ((flags_ & kCursorMemoryFlag) != 0 && browsed_ == nullptr) {
      rememberedTab_[side_] = tab_;
      RememberTab();
    }
    if (BuildActions()) {
      // Restarts the dimming that DrawRows applies to the rows behind the action list.
      dimTimer_ = 0.0f;
      StorageKeySound(SoundDecide);
    } else {
      StorageKeySound(SoundMenuRefused);
    }
  } else if (MenuKeyPressed(MenuFunction2)) {
    ToggleMark(static_cast<int32_t>(cursor_));
  } else if (browsed_ == nullptr && MenuKeyPressed(MenuFunction5)) {
    Sort();
  } else if (browsed_ == nullptr && MenuKeyPressed(MenuFunction1)) {
    SwitchSide();
  } else if (MenuKeyPressed(MenuCancel)) {
    StorageKeySound(SoundCancel);
    // Cancel goes back one level: out of a browsed container to the list it was opened from, and
    // from that list out of the menu.
    if (browsed_ == nullptr) return MenuCode::HandBack;
    browsed_ = nullptr;
    RebuildList();
    RestoreCursor();
    ClearMarks();
  }
  return MenuCode::Stay;
}

int32_t StorageMenu::UpdateActionKeys(float dt) {
  using namespace Orrin::UI;
  // Held at kDimSeconds, where the rows behind have reached half brightness.
  dimTimer_ = std::min(dimTimer_ + dt, kDimSeconds);
  switch (UpdateActionListKeys(actionCursor_, static_cast<int>(actions_.size()))) {
    case ActionListKey::Run:
      // A true result ends the whole menu, not just the action list.
      if (RunAction()) return MenuCode::CloseAll;
      break;
    case ActionListKey::Close: CloseActions(); break;
    case ActionListKey::Stay: break;
  }
  return MenuCode::Stay;
}
