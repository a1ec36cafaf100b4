#pragma once
// Crafting-service tests' shared set-up over the sample item data: the UI
// services, a game state, the run's item manager making the items, the
// storages, a route (a stronghold unless a test says otherwise) and the party
// the shop sees; opens the shop straight on one service screen.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/storageitemmanager.h"
#include "game/item/sukimaimpl.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/craftshop/obbertfusionroot.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/uiroot.h"
#include "game/ui/uitree.h"
#include "equip_fixture.h"
#include "frame_step.h"
#include "ui_fixture.h"
#include "ui_font.h"
#include "ui_keys.h"

namespace orrin::test {

class CraftUnitTest : public EquipTest {
 protected:
  using Cat = eItemCategory;

  void SetUp() override {
    EquipTest::SetUp();
    load();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    Orrin::UI::UIServices::getInstance().renderer = &renderer_;
    Orrin::UI::UIServices::getInstance().textures = &store_;
    for (int i = 0; i < Orrin::UI::UIServices::kFontCount; ++i) {
      Orrin::UI::UIServices::getInstance().fonts[static_cast<size_t>(i)] = &font_.font;
    }
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().gameData = &game_;
    ItemServices::getInstance().gameData = &game_;
    // The run's manager makes and deletes the items, as in the game.
    DestroyDungeonItemManager();
    run_ = CDungeonItemManager::GetInstance();
    ItemServices::getInstance().unlockTrophy = [this](int32_t trophy) { trophies_.push_back(trophy); };
    route_.stronghold = 1;
    Orrin::UI::ObbertFusionContext::getInstance().route = [this]() -> const RouteDesc* { return &route_; };
    Orrin::UI::ObbertFusionContext::getInstance().floor = []() -> const DungeonDescSet* { return nullptr; };
    Orrin::UI::ObbertFusionContext::getInstance().partyItems = [this] {
      std::vector<IItemImpl*> alive;
      for (IItemImpl* item : party_) {
        if (run_->Owns(item)) alive.push_back(item);
      }
      return alive;
    };
    CreateStorageItemManagers();
  }
  void TearDown() override {
    tree_.Destroy();
    DestroyStorageItemManagers();
    Orrin::UI::ObbertFusionContext::Reset();
    GameServices::getInstance().gameData = nullptr;
    wearer_.equipment_ = {};
    // Holders the tests made up are forgotten; bags let go of their contents themselves.
    for (size_t i = 0; i < run_->GetItems().Size(); ++i) {
      IItemImpl* item = run_->GetItems().At(i);
      if (item->location_ == eItemLocation::Floor || item->location_ == eItemLocation::Inventory) item->ClearHolder();
    }
    DestroyDungeonItemManager();
    Orrin::UI::UIServices::getInstance() = {};
    EquipTest::TearDown();
  }
  IItemImpl* made(Cat category, int type) { return run_->CreateItem(static_cast<int>(category), type); }
  IItemImpl* knife() { return made(Cat::Weapon, typeOf(Cat::Weapon, "Knife")); }
  IItemImpl* tea() { return made(Cat::Drug, typeOf(Cat::Drug, "GreenTea")); }
  CSukimaImpl* bag(const char* name = "NormalSukima") {
    CSukimaImpl* b = AsSukima(made(Cat::Sukima, typeOf(Cat::Sukima, name)));
    if (b != nullptr) b->SetCapacity(9);
    return b;
  }
  StorageItemManager& storage() { return *StorageItemManager::GetCurrent(); }

  // The shop opened straight on the service screen.
  template <class Menu>
  Menu* openService(int32_t service) {
    root_ = new Orrin::UI::ObbertFusionRoot();
    auto* menu = new Menu();
    root_->SetService(service, menu);
    tree_.SetRoot(root_);
    root_->Show();
    tree_.Update(kFrame);
    root_->GetTopMenu()->Hide();
    menu->Show();
    tree_.Update(kFrame);
    sounds_.played.clear();
    return menu;
  }
  // Two frames with the keys held (a cursor key repeats on the second), then one without.
  void tap(std::set<int> held) {
    keys_.frame(held);
    tree_.Update(kFrame);
    keys_.frame(held);
    tree_.Update(kFrame);
    keys_.frame({});
    tree_.Update(kFrame);
  }

  UITestFont font_;
  RecordingUIRenderer renderer_;
  CountingTextureStore store_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  PlayRecord play_;
  GameData game_{play_, [] { return 1u; }};
  RouteDesc route_;
  CDungeonItemManager* run_ = nullptr;
  std::vector<IItemImpl*> party_;
  std::vector<int32_t> trophies_;
  CActor wearer_;
  Orrin::UI::UITree tree_;
  Orrin::UI::ObbertFusionRoot* root_ = nullptr;
};

}  // namespace orrin::test
