#pragma once
// The storage menus' shared set-up: the gap-bag item database and run
// manager, the six warehouses, a game state with its material stocks, a
// route with a bag size, the player, the menu controller with every menu
// made, and the old menus' scripted keys, sounds and sprite drawer.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/storagemenu.h"
#include "game/menu/storageservicemenu.h"
#include "game/save/gamesetting.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/textlabel.h"
#include "game/state/gamedata.h"
#include "game/state/materialstock.h"
#include "game/state/playrecord.h"
#include "game/ui/commonselectroot.h"
#include "game/ui/textlabel.h"
#include "menu_services.h"
#include "sukima_fixture.h"
#include "ui_fixture.h"

namespace orrin::test {

class StorageMenuTest : public SukimaTest {
 protected:
  static constexpr int kMaterialType = 3;
  static constexpr int kOtherMaterialType = 5;

  void SetUp() override {
    SukimaTest::SetUp();
    Orrin::UI::UIServices::getInstance().renderer = &renderer_;
    Orrin::UI::UIServices::getInstance().textures = &store_;
    services_.install();
    GameServices::getInstance().setting = &setting_;
    GameServices::getInstance().gameData = &game_;
    ItemServices::getInstance().gameData = &game_;
    route_.inventoryCapacity = 20;
    ItemServices::getInstance().currentRoute = [this] { return &route_; };
    game_.carriedMaterials.SetMaxCount(MaterialStock::kDefaultMaxCount);
    stored().SetMaxCount(MaterialStock::kStoryMaxCount);
    CreateStorageItemManagers();
    ASSERT_TRUE(controller_.CreateMenus(nullptr));
    controller_.SetContext(&player_);
    useTexts({{"dialog_window_g_strYes", "Yes"},
              {"dialog_window_g_strNo", "No"},
              {"dialog_window_g_strOK", "OK"},
              {"storage_menu_kTextStockFull_0", "stock full"},
              {"storage_menu_kTextInventoryFull_0", "bag full"},
              {"storage_service_menu_kTextConfirmStoreAll_0", "store all?"},
              {"storage_service_menu_kTextStoreAll_0", "stored all"},
              {"storage_service_menu_kTakuOutAllMaterial_0", "took materials"}});
  }
  void TearDown() override {
    controller_.SetContext(nullptr);
    player_.inventory_->ReleaseAll();
    player_.equipment_ = {};
    DestroyStorageItemManagers();
    services_.remove();
    GameServices::getInstance().setting = nullptr;
    GameServices::getInstance().gameData = nullptr;
    Orrin::UI::UIServices::getInstance() = {};
    SukimaTest::TearDown();
  }

  StorageMenu& menu() { return *static_cast<StorageMenu*>(controller_.GetMenu(eMenuType::Storage)); }
  CStorageServiceMenu& counter() {
    return *static_cast<CStorageServiceMenu*>(controller_.GetMenu(eMenuType::StorageService));
  }
  StorageItemManager& warehouse() { return *StorageItemManager::GetCurrent(); }
  MaterialStock& carried() { return game_.carriedMaterials; }
  MaterialStock& stored() { return game_.materialStocks[game_.StorageIndex()]; }
  CInventory& pack() { return *player_.inventory_; }

  // Goods that stack with one another (or, with a distinct number, with none).
  IItemImpl* carry(int distinct = -1) {
    IItemImpl* item = goods();
    if (distinct >= 0) {
      item->mimicKind_ = -1;
      item->mimicParam_ = static_cast<int16_t>(9000 + distinct);  // clear of FillStorageWithDistinct's
    }
    EXPECT_NE(pack().Append(item), nullptr);
    return item;
  }
  // n equal goods in one warehouse entry.
  StorageEntry* storeStack(int n) {
    StorageEntry* entry = nullptr;
    for (int i = 0; i < n; ++i) entry = warehouse().Store(goods());
    return entry;
  }
  // Opens the storage menu through the controller with the parameter, faded in.
  void openStorage(int32_t parameter) {
    controller_.Open(eMenuType::Storage, parameter);
    frame();
    frame();
  }
  // One frame of the visit with the keys held; true once everything has closed.
  bool frame(std::set<int> held = {}) {
    services_.keys.frame(std::move(held));
    const bool closed = controller_.Update(1.0f / 60.0f);
    controller_.Draw();
    if (closed) controller_.EndSession();
    return closed;
  }
  // The keys pressed after a frame with none and held one more (a cursor key
  // acts on its first repeat).
  void press(const std::set<int>& held) {
    frame();
    frame(held);
    frame(held);
  }
  // Answers the shown question: Yes (up, then OK) or No (OK on the cursor's No).
  void answerQuestion(bool yes) {
    ASSERT_TRUE(controller_.GetDialog().IsShown());
    for (int i = 0; i < 10; ++i) frame();
    if (yes) {
      press({Orrin::UI::MenuCursorUp});
      frame();
    }
    press({Orrin::UI::MenuOk});
    frame();
    for (int i = 0; i < 10 && controller_.GetDialog().IsShown(); ++i) frame();
  }
  // The shown question's first line.
  std::string question() const {
    const auto& lines = controller_.GetDialog().GetRoot()->GetMessage()->GetLines();
    return lines.empty() ? std::string() : lines.front();
  }
  // Sets the open count dialog to the value (below 100) through the menu's
  // keys and confirms it.
  void dialThroughMenu(int value) {
    for (int n = 0; n < value % 10; ++n) press({Orrin::UI::MenuCursorUp});
    press({Orrin::UI::MenuCursorLeft});
    for (int n = 0; n < value / 10; ++n) press({Orrin::UI::MenuCursorUp});
    frame();
    frame({Orrin::UI::MenuOk});
  }
  // Chooses the action with the code from the item under the cursor's list.
  bool runAction(ItemCommand code) {
    if (!menu().BuildActions()) return false;
    const auto& actions = menu().GetActions();
    for (size_t i = 0; i < actions.size(); ++i) {
      if (actions[i] != code) continue;
      while (menu().GetActionCursor() != i) press({Orrin::UI::MenuCursorDown});
      press({Orrin::UI::MenuOk});
      return true;
    }
    return false;
  }

  RecordingUIRenderer renderer_;
  CountingTextureStore store_;
  MenuTestServices services_;
  GameSetting setting_;
  RouteDesc route_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  CActor player_;
  DungeonMenuController controller_;
};

}  // namespace orrin::test
