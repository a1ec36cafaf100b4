/*
 * Drives the windows of one carried item from a menu that sits in the controller's inventory slot.
 * Prepare puts the host there and sets its mode, Open takes the bag index and looks the item up,
 * and Update and Draw then follow that mode. The host compares its widgets with the values it last
 * reported, so a line is written only when something changes. It owns the game's own inventory
 * menu meanwhile, until Restore hands that back.
 */
#include "play/playitemwindows.h"

#include <memory>
#include <string>

#include "game/ui/uiroot.h"
#include "game/actor/actor.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/sukimaimpl.h"
#include "game/menu/containercontentspanel.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/itemnameinput.h"
#include "game/menu/menu.h"
#include "game/menu/orbdescpopup.h"
#include "play/playvisit.h"
#include "vx/platform/textinput.h"

namespace play_windows {
namespace {

enum class HostMode { Panel, Name };

// Null while the dungeon, its map or the viewer does not exist yet, so it can be asked during
// start-up.
CActor* WindowsPlayer() {
  CDungeon* dungeon = CGameManager::GetInstance()->getDungeon();
  CDungeonMap* map = dungeon != nullptr ? dungeon->GetMap() : nullptr;
  return map != nullptr ? map->GetViewer() : nullptr;
}

// Stands in for the inventory menu: one item's windows, as the list beside
// them would show them for the item under its cursor.
class ItemWindowHost final : public Menu {
 public:
  eMenuType GetMenuType() const override { return eMenuType::Inventory; }

  void SetMode(HostMode mode) { mode_ = mode; }
  // The game's own inventory menu, kept while the host stands in for it.
  void SetGameMenu(std::unique_ptr<Menu> game) { game_ = std::move(game); }
  std::unique_ptr<Menu> TakeGameMenu() { return std::move(game_); }
  // The kept menu goes on receiving the context, so it knows the current actor when it is put
  // back; the host finds the player itself in Resolve.
  void SetContext(CActor* actor) override {
    if (game_) game_->SetContext(actor);
  }

  // A host already in place is reused for the next visit, so whatever the last one left is reset
  // before Resolve runs. The mode stays, as Prepare has set it by then.
  void Open(int32_t parameter) override {
    Menu::Open(parameter);
    index_ = parameter;
    item_ = nullptr;
    player_ = nullptr;
    missingNoted_ = false;
    windowOpen_ = false;
    row_ = -1;
    text_.clear();
    popup_.Open(nullptr, nullptr);
    contents_.SetItem(nullptr, nullptr);
    Resolve();
  }

  int32_t Update(float dt) override {
    // The lookup is repeated each update until it succeeds; after that the item is kept until the
    // next Open.
    if (item_ == nullptr && !Resolve()) {
      // Nothing to show: cancel still leaves.
      if (MenuKeyPressed(Orrin::UI::MenuCancel)) return Leave("window: panel closed");
      return MenuCode::Stay;
    }
    return mode_ == HostMode::Name ? UpdateName() : UpdatePanel(dt);
  }

  void Draw() override {
    if (item_ == nullptr) return;
    if (mode_ == HostMode::Name) {
      name_.SetAlpha(GetFade());
      name_.Draw();
      return;
    }
    const vx::Color colour{1.0f, 1.0f, 1.0f, GetFade()};
    if (bag_) {
      contents_.Draw(colour);
    } else {
      popup_.Draw(colour);
    }
  }

 private:
  // Looks the item up in the player's bag; true once it is there.
  bool Resolve() {
    player_ = WindowsPlayer();
    item_ = player_ != nullptr && player_->inventory_ != nullptr ? player_->inventory_->GetAt(index_) : nullptr;
    if (item_ == nullptr) {
      // An empty bag writes no line, as its items may still come. With items carried but none at
      // the index the line is written once, though the lookup goes on.
      if (!missingNoted_ && player_ != nullptr && player_->inventory_ != nullptr && player_->inventory_->Size() > 0) {
        missingNoted_ = true;
        PlayOut("window: no carried item at " + std::to_string(index_));
      }
      return false;
    }
    bag_ = AsSukima(item_) != nullptr;
    if (mode_ == HostMode::Name) {
      name_.Start(player_, item_, GetFade());
      name_.Begin();
      // Taking the starting page here keeps UpdateName from reporting it as a change.
      page_ = name_.GetPageId();
      PlayOut("window: name input on " + item_->GetName() + ", page " + std::to_string(name_.GetPageId()));
      return true;
    }
    popup_.Open(item_, player_);
    std::string line = "window: panel on " + item_->GetName();
    if (bag_) {
      contents_.SetItem(item_, player_);
      line += ", contents " + std::to_string(contents_.GetContentCount());
    }
    PlayOut(line);
    return true;
  }

  int32_t UpdatePanel(float dt) {
    // While its orb window is open the panel holds the keys: the host reads none.
    const bool held = bag_ ? contents_.IsWindowOpen() : popup_.IsWindowOpen();
    if (bag_) {
      contents_.Update(dt);
    } else {
      popup_.Update(dt);
    }
    const COrbDescWindow& window = bag_ ? contents_.GetWindow() : popup_.GetWindow();
    // The row is stored as the window opens or closes, so only a later cursor move is reported as
    // a row.
    if (window.IsOpen() != windowOpen_) {
      windowOpen_ = window.IsOpen();
      row_ = window.GetCursor();
      PlayOut(windowOpen_ ? "window: orb window open, rows " + std::to_string(window.GetCount())
                          : std::string("window: orb window closed"));
    } else if (window.GetState() == MenuState::Open && window.GetCursor() != row_) {
      row_ = window.GetCursor();
      PlayOut("window: orb window row " + std::to_string(row_));
    }
    // `held` was read before the panel's update: a cancel that has just closed the orb window
    // finds it true and does not close the panel as well. `windowOpen_` covers a window opened in
    // this same update.
    if (!held && !windowOpen_ && MenuKeyPressed(Orrin::UI::MenuCancel)) return Leave("window: panel closed");
    return MenuCode::Stay;
  }

  int32_t UpdateName() {
    // The result is acted on last, so a page or text change made in the final update still gets
    // its line before the closing one.
    const bool going = name_.Update();
    if (name_.GetPageId() != page_) {
      page_ = name_.GetPageId();
      PlayOut("window: name page " + std::to_string(page_));
    }
    const std::string text = name_.GetText();
    if (text != text_) {
      text_ = text;
      PlayOut("window: name text \"" + text_ + "\"");
    }
    if (going) return MenuCode::Stay;
    return Leave("window: named " + item_->GetName());
  }

  // Ends the whole visit instead of going back to the cross menu, with the keys locked so that the
  // press that ended it is not read again.
  int32_t Leave(const std::string& line) {
    PlayOut(line);
    LockKeysUntilReleased();
    return MenuCode::CloseAll;
  }

  std::unique_ptr<Menu> game_;
  HostMode mode_ = HostMode::Panel;
  int32_t index_ = 0;
  CActor* player_ = nullptr;
  // Borrowed from the player's inventory; null means not found yet.
  IItemImpl* item_ = nullptr;
  bool bag_ = false;
  bool missingNoted_ = false;
  // From here to `page_` are the values last reported, which the updates compare against.
  bool windowOpen_ = false;
  int row_ = -1;
  std::string text_;
  int32_t page_ = 0;
  OrbDescPopup popup_;
  ContainerContentsPanel contents_;
  CItemNameInput name_;
};

// Null when the slot holds the game's own menu, which is how Install and Restore tell the two
// states apart.
ItemWindowHost* InstalledHost(DungeonMenuController& menus) {
  return dynamic_cast<ItemWindowHost*>(menus.GetMenu(eMenuType::Inventory));
}

}  // namespace

void Install(DungeonMenuController& menus) {
  // Without this check a second call would store the first host as if it were the game's menu.
  if (InstalledHost(menus) != nullptr) return;
  auto host = std::make_unique<ItemWindowHost>();
  // The raw pointer is taken before the move; the host lives on in the controller, which gives
  // back the menu it replaced.
  ItemWindowHost* installed = host.get();
  installed->SetGameMenu(menus.ReplaceMenu(std::move(host)));
}

void Restore(DungeonMenuController& menus) {
  ItemWindowHost* host = InstalledHost(menus);
  if (host == nullptr) return;
  // The host returned by ReplaceMenu is dropped and destroyed here, so this must not run during a
  // visit. A host that keeps no game menu stays in place.
  if (std::unique_ptr<Menu> game = host->TakeGameMenu()) menus.ReplaceMenu(std::move(game));
}

void Prepare(const KeyScriptStep& step, DungeonMenuController& menus) {
  Install(menus);
  const bool name = step.window == KeyScriptWindow::Name;
  // The name input types into the program's text-input editor, which only a
  // window's application makes; the headless visit makes it here.
  if (name && vx::getTextInput() == nullptr) vx::createTextInput();
  // The mode has to be set before the menu opens, since Open's lookup already starts either the
  // panel or the name input.
  InstalledHost(menus)->SetMode(name ? HostMode::Name : HostMode::Panel);
}

void DumpNames(const CActor& player) {
  if (player.inventory_ == nullptr) return;
  for (int i = 0; i < player.inventory_->Size(); ++i) {
    const IItemImpl* item = player.inventory_->GetAt(i);
    // The index printed is the one a window step takes.
    if (item != nullptr && item->CanRename()) PlayOut("nameable: " + std::to_string(i) + " " + item->GetName());
  }
}

}  // namespace play_windows
