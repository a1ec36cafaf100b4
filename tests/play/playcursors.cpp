/*
 * Compares the cursors on screen with a record of what was noted last and writes a transcript line
 * only when one has changed. A cursor that is not on show counts as -1, which is stored but not
 * written, so most cursors are noted again when their window comes back, even on the same row. The
 * record belongs to the caller, which must pass the same one from call to call, or unchanged
 * cursors are written again.
 */
#include "play/playcursors.h"

#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/item/item.h"
#include "game/menu/backlogmessagewindow.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/inventorymenu.h"
#include "game/scene/titlescene.h"
#include "game/title/saveslotwindow.h"
#include "game/title/titleroot.h"
#include "play/playvisit.h"

namespace play_cursors {

namespace {

// An entry that is neither of the two named here reads as "Exit".
const char* EntryName(int32_t entry) {
  return entry == CTitleScene::NewGameEntry ? "New game" : entry == CTitleScene::ContinueEntry ? "Continue" : "Exit";
}

// The slot option that is selected while the slot window is up: 1 or 2; -1.
int32_t SelectedSlot(const CTitleScene& title) {
  // The title may have no UI yet and the UI no slot window, so each pointer is tested before the
  // next is read.
  const TitleUIObject::TitleUI* ui = title.getUI();
  const TitleUIObject::SelectSaveSlotWindow* slots = ui != nullptr ? ui->Root().saveSlots : nullptr;
  if (slots == nullptr || !slots->IsVisible()) return -1;
  for (int32_t i = 0; i < 2; ++i) {
    if (slots->GetOption(i)->IsSelected()) return i + 1;
  }
  return -1;
}

}  // namespace

void NoteTitle(const CTitleScene& title, CursorNotes& noted) {
  if (!title.isReady()) return;
  // Unlike the other records, titleEntry is kept when the menu state is left: coming back on the
  // same entry writes nothing.
  if (title.getState() == CTitleScene::Menu && title.getCursorEntry() != noted.titleEntry) {
    noted.titleEntry = title.getCursorEntry();
    PlayOut(std::string("title: cursor ") + EntryName(noted.titleEntry));
  }
  const int32_t slot = SelectedSlot(title);
  // Closing the window stores -1 without a line, so opening it again on slot 1 writes "slots: slot
  // 1" once more.
  if (slot != noted.slot) {
    noted.slot = slot;
    if (slot > 0) PlayOut("slots: slot " + std::to_string(slot));
  }
}

void NoteStory(CAdventureSystem& story, CursorNotes& noted) {
  const ChoiceWindow& choice = story.GetChoiceWindow();
  // The state and the cursor are both tested, as the option's text is read by this index below.
  const bool asking = story.GetState() == CAdventureSystem::Choice && choice.IsCursorValid();
  const int32_t cursor = asking ? choice.GetCursor() : -1;
  if (cursor == noted.storyCursor) return;
  noted.storyCursor = cursor;
  if (cursor >= 0) PlayOut("story: cursor " + choice.GetOption(cursor));
}

void NoteInventory(const CDungeon& dungeon, CursorNotes& noted) {
  const DungeonMenuController* menus = dungeon.GetMenus();
  const auto* inventory = dynamic_cast<const CInventoryMenu*>(menus != nullptr ? menus->GetCurrent() : nullptr);
  // The cursor must lie inside the list: in an empty inventory 0 < 0 is false, so the row is -1
  // and no item is read.
  const bool listing = inventory != nullptr && inventory->GetCursor() < inventory->GetList().size();
  const int32_t row = listing ? static_cast<int32_t>(inventory->GetCursor()) : -1;
  // Only the row is compared, so another item moving into the same row writes no line.
  if (row == noted.inventoryRow) return;
  noted.inventoryRow = row;
  if (row < 0) return;
  const IItemImpl* item = inventory->GetList()[static_cast<size_t>(row)];
  PlayOut("inventory: cursor " + std::to_string(row) + " " + (item != nullptr ? item->GetName() : std::string("-")));
}

void NoteChoices(const CDungeon& dungeon, CursorNotes& noted) {
  const DungeonMenuController* menus = dungeon.GetMenus();
  const ChoiceWindow* choices = menus != nullptr && menus->IsChoiceActive() ? &menus->GetChoiceList() : nullptr;
  const int32_t cursor = choices != nullptr && choices->IsCursorValid() ? choices->GetCursor() : -1;
  if (cursor == noted.choiceCursor) return;
  noted.choiceCursor = cursor;
  // A cursor of 0 or more is only possible with `choices` set, so the pointer needs no second
  // test.
  if (cursor >= 0) PlayOut("choices: cursor " + choices->GetOption(cursor));
}

void NoteBacklog(const CDungeon& dungeon, CursorNotes& noted) {
  const DungeonMenuController* menus = dungeon.GetMenus();
  const auto* menu = dynamic_cast<const ConfigurationMenu*>(menus != nullptr ? menus->GetCurrent() : nullptr);
  // The backlog is one page of the configuration menu, so the menu being open is not enough. Past
  // the check for a negative scroll, `menu` is known not to be null.
  const bool shown = menu != nullptr && menu->GetResult() == ConfigurationMenu::BacklogPage;
  const int32_t scroll = shown ? menu->GetBacklog()->GetScroll() : -1;
  if (scroll == noted.backlogScroll) return;
  noted.backlogScroll = scroll;
  if (scroll < 0) return;
  PlayOut("backlog: rows " + std::to_string(menu->GetBacklog()->GetTotalRows()) + ", scroll " + std::to_string(scroll));
}

}  // namespace play_cursors
