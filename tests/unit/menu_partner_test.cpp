// The partner menu inside the menu controller over a real floor: it opens on
// the first partner or on a lone player; an equipment bar of a missing, dead
// or Sealed member is refused; the embedded inventory's equip closes every
// menu with the request kept, its cancel comes back to the same member; keys
// held across opening and closing wait for their release; the tree is drawn
// at the menu's fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/inventorymenu.h"
#include "game/art/menuframes.h"
#include "game/menu/partnermenu.h"
#include "game/services/gameservices.h"
#include "game/ui/status/statusmenu.h"
#include "game/ui/status/statusroot.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/frame_step.h"
#include "support/item_action_floor.h"
#include "support/log_capture.h"
#include "support/menu_visit_frame.h"
#include "support/recording_sprite_draw.h"
#include "support/ui_fixture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuOk;
using Orrin::UI::MenuTabLeft;
using Orrin::UI::MenuTabRight;
using Orrin::UI::StatusMenu;
using Mode = CInventoryMenu::Mode;

constexpr int32_t kRefused = Orrin::UI::SoundMenuRefused;

class PartnerMenuTest : public ItemActionFloorTest {
 protected:
  void SetUp() override {
    ItemActionFloorTest::SetUp();
    Orrin::UI::UIServices::getInstance().renderer = &renderer_;
    Orrin::UI::UIServices::getInstance().textures = &store_;
    Orrin::UI::UIServices::getInstance().sounds = &sounds_;
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    GameServices::getInstance().sprites = &sprites_;
    InitMenuLayoutTables();
    player_ = &Place(eActorCategory::Player, 2, 2);
    controller_ = std::make_unique<DungeonMenuController>();
    DungeonMenuHost host;
    host.map = [this] { return &map; };
    controller_->SetHost(host);
    ASSERT_TRUE(controller_->CreateMenus(CActionManager::GetInstance()));
    controller_->SetContext(player_);
    ASSERT_NE(dynamic_cast<CPartnerMenu*>(controller_->GetMenu(eMenuType::PartnerMenu)), nullptr);
  }
  void TearDown() override {
    controller_.reset();
    CActionManager::DestroyInstance();
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().sprites = nullptr;
    Orrin::UI::UIServices::getInstance().sounds = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().renderer = nullptr;
    Orrin::UI::UIServices::getInstance().textures = nullptr;
    ItemActionFloorTest::TearDown();
  }

  CPartnerMenu& Partner() const {
    return *static_cast<CPartnerMenu*>(controller_->GetMenu(eMenuType::PartnerMenu));
  }
  StatusMenu& Screen() const { return *Partner().GetStatusMenu(); }
  CActor& AddPartner() { return Place(eActorCategory::Friend, 3 + static_cast<int>(map.GetFriends().size()), 2); }

  // One frame of the visit with exactly these keys held; true once everything has closed.
  bool Frame(std::set<int> held = {}) { return MenuVisitFrame(keys_, *controller_, std::move(held)); }
  // The menu opened (as the cross menu's left arm does) and faded in, with
  // these keys held meanwhile.
  void OpenMenu(std::set<int> held = {}) {
    keys_.frame(held);
    controller_->Open(eMenuType::PartnerMenu, 0);
    for (int i = 0; i < 10; ++i) Frame(held);
  }
  // Holds the key for two frames (a direction acts on the key's first
  // repeat, in the second) and lets it go.
  bool Press(int key) {
    bool closed = Frame({key});
    closed = Frame({key}) || closed;
    return Frame() || closed;
  }
  bool Played(int32_t id) const {
    return std::find(sounds_.played.begin(), sounds_.played.end(), id) != sounds_.played.end();
  }
  // Frames without keys until everything has closed; the count, or -1.
  int CloseFrames(int limit = 30) {
    for (int i = 1; i <= limit; ++i) {
      if (Frame()) return i;
    }
    return -1;
  }

  RecordingUIRenderer renderer_;
  CountingTextureStore store_;
  RecordingSoundPlayer sounds_;
  ScriptedMenuKeys keys_;
  RecordingSpriteDraw sprites_;
  CActor* player_ = nullptr;
  std::unique_ptr<DungeonMenuController> controller_;
};

TEST_F(PartnerMenuTest, ItOpensOnTheFirstPartnerOrOnTheLonePlayer) {
  struct Case {
    int partners;
    int32_t shown;
    int32_t layout;
  };
  for (const Case c : {Case{0, StatusMenu::kPlayerIndex, StatusMenu::LayoutDungeonPlayer},
                       Case{2, 0, StatusMenu::LayoutDungeonPartner}}) {
    SCOPED_TRACE(c.partners);
    while (static_cast<int>(map.GetFriends().size()) < c.partners) AddPartner();
    OpenMenu();
    EXPECT_EQ(controller_->GetCurrent(), &Partner());
    EXPECT_EQ(Screen().GetShownIndex(), c.shown);
    EXPECT_EQ(Screen().GetLayoutKind(), c.layout);
    EXPECT_TRUE(Partner().GetRoot()->IsActive());
    EXPECT_FALSE(Partner().GetRoot()->IsDone());
    EXPECT_FALSE(Partner().GetInventory().IsOpen());
    // Cancel leaves the screen and every menu closes.
    EXPECT_TRUE(Press(MenuCancel) || CloseFrames() > 0);
    EXPECT_EQ(Partner().GetState(), MenuState::Closed);
    EXPECT_FALSE(Partner().HasRequest()) << "leaving the screen spends nothing";
  }
  // Opened again after a close: the done flag of the last visit is gone.
  OpenMenu();
  EXPECT_FALSE(Partner().GetRoot()->IsDone());
  EXPECT_EQ(controller_->GetCurrent(), &Partner());
}

TEST_F(PartnerMenuTest, AnEquipmentBarOfAMissingDeadOrSealedMemberOpensNothing) {
  CActor& partner = AddPartner();
  struct Case {
    const char* what;
    int32_t index;
    int32_t slot;
    int playerHp;
    int partnerHp;
    bool sealed;
    int32_t sound;  // -1: none
    CActor* opensFor;
  };
  const Case cases[] = {
      {"the player's weapon", -1, 0, 50, 50, false, Orrin::UI::SoundDecide, player_},
      {"the partner's amulet", 0, 2, 50, 50, false, Orrin::UI::SoundDecide, &partner},
      {"a dead player", -1, 1, 0, 50, false, kRefused, nullptr},
      {"a dead partner", 0, 0, 50, 0, false, kRefused, nullptr},
      {"a Sealed partner", 0, 1, 50, 50, true, kRefused, nullptr},
      {"a partner past the party", 1, 0, 50, 50, false, kRefused, nullptr},
      {"a slot past the three", -1, 3, 50, 50, false, -1, nullptr},
      {"a negative slot", 0, -1, 50, 50, false, -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_->hp_ = c.playerHp;
    partner.hp_ = c.partnerHp;
    partner.conditions_.RemoveAll();
    if (c.sealed) partner.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, true);
    OpenMenu();
    sounds_.played.clear();
    Partner().OnOpenEquipWindow(c.index, c.slot);
    if (c.sound < 0) {
      EXPECT_TRUE(sounds_.played.empty());
    } else {
      EXPECT_EQ(sounds_.played, std::vector<int32_t>{c.sound});
    }
    CInventoryMenu& inventory = Partner().GetInventory();
    EXPECT_EQ(inventory.IsOpen(), c.opensFor != nullptr);
    EXPECT_EQ(Partner().GetRoot()->IsActive(), c.opensFor == nullptr) << "one of the two has the keys";
    if (c.opensFor != nullptr) {
      EXPECT_EQ(inventory.GetActor(), c.opensFor);
      EXPECT_EQ(static_cast<int32_t>(inventory.GetMode()), static_cast<int32_t>(Mode::PartnerWeapon) + c.slot);
    }
    controller_->Switch(MenuCode::CloseAll, 0);
    CloseFrames();
    EXPECT_FALSE(inventory.IsOpen()) << "closed with the menu";
  }
}

TEST_F(PartnerMenuTest, AnEquipFromTheInventoryClosesEveryMenuAndKeepsTheRequest) {
  IItemImpl* knife = Carry(*player_, eItemCategory::Weapon, 1);
  ASSERT_NE(knife, nullptr);
  OpenMenu();
  ASSERT_EQ(Screen().GetShownIndex(), StatusMenu::kPlayerIndex);
  // The return bar has the focus; down reaches the weapon bar, OK chooses it.
  Press(MenuCursorDown);
  sounds_.played.clear();
  Press(MenuOk);
  ASSERT_TRUE(Partner().GetInventory().IsOpen()) << "the weapon bar opens the inventory";
  EXPECT_EQ(Partner().GetInventory().GetMode(), Mode::PartnerWeapon);
  ASSERT_EQ(Partner().GetInventory().GetList(), std::vector<IItemImpl*>{knife});
  Press(MenuOk);  // the action list: Equip
  ASSERT_EQ(Partner().GetInventory().GetActionList(), std::vector<ItemCommand>{ItemCommand::Equip});
  Press(MenuOk);
  EXPECT_TRUE(Partner().HasRequest());
  EXPECT_EQ(controller_->GetCurrent(), nullptr) << "every menu closes";
  EXPECT_GT(CloseFrames(), 0);
  EXPECT_EQ(Partner().GetState(), MenuState::Closed);
  EXPECT_FALSE(Partner().GetInventory().IsOpen());
  EXPECT_TRUE(Partner().HasRequest()) << "kept until cleared";
  EXPECT_TRUE(controller_->HasAnyRequest());
  Partner().ClearRequest();
  EXPECT_FALSE(Partner().HasRequest());
  EXPECT_TRUE(RunActions());
  EXPECT_EQ(player_->GetEquipment(eEquipSlot::Weapon), knife) << "the queued equip played out";
}

TEST_F(PartnerMenuTest, APartnerIsDressedFromThePlayersBag) {
  CActor& partner = AddPartner();
  IItemImpl* worn = CarryWorn(partner, eItemCategory::Weapon, 2, eEquipSlot::Weapon);
  IItemImpl* knife = Carry(*player_, eItemCategory::Weapon, 1);
  Carry(*player_, eItemCategory::Shield, 1);
  OpenMenu();
  ASSERT_EQ(Screen().GetShownIndex(), 0);
  Partner().OnOpenEquipWindow(0, 0);
  CInventoryMenu& inventory = Partner().GetInventory();
  ASSERT_TRUE(inventory.IsOpen());
  EXPECT_EQ(inventory.GetList(), (std::vector<IItemImpl*>{worn, knife})) << "its own weapon, then the player's";
  Frame();
  Press(MenuCursorDown);
  ASSERT_EQ(inventory.GetSelectedEntry(), knife);
  Press(MenuOk);
  ASSERT_EQ(inventory.GetActionList(), std::vector<ItemCommand>{ItemCommand::Equip});
  Press(MenuOk);
  EXPECT_TRUE(Partner().HasRequest());
  EXPECT_TRUE(RunActions());
  EXPECT_EQ(partner.GetEquipment(eEquipSlot::Weapon), knife);
  EXPECT_EQ(player_->GetEquipment(eEquipSlot::Weapon), nullptr);
}

TEST_F(PartnerMenuTest, CancelInTheInventoryComesBackToTheSameMember) {
  AddPartner();
  AddPartner();
  OpenMenu();
  Press(MenuTabRight);
  ASSERT_EQ(Screen().GetShownIndex(), 1);
  Partner().OnOpenEquipWindow(1, 0);
  ASSERT_TRUE(Partner().GetInventory().IsOpen());
  Frame();
  sounds_.played.clear();
  EXPECT_FALSE(Press(MenuCancel));
  EXPECT_EQ(controller_->GetCurrent(), &Partner()) << "the partner menu stays";
  EXPECT_TRUE(Partner().GetRoot()->IsActive());
  EXPECT_TRUE(Screen().IsVisible());
  EXPECT_EQ(Screen().GetShownIndex(), 1);
  EXPECT_FALSE(Partner().HasRequest());
  // The inventory fades out without taking the menu down with it.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(Frame());
  EXPECT_FALSE(Partner().GetInventory().IsOpen());
  EXPECT_EQ(controller_->GetCurrent(), &Partner());
  // The screen has the keys again.
  Press(MenuTabLeft);
  EXPECT_EQ(Screen().GetShownIndex(), 0);
}

TEST_F(PartnerMenuTest, KeysHeldAtOpeningOrClosingCountOnlyOnceLetGo) {
  AddPartner();
  // Cancel held through the opening does not close the screen.
  OpenMenu({MenuCancel});
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Frame({MenuCancel}));
  EXPECT_EQ(controller_->GetCurrent(), &Partner());
  EXPECT_FALSE(Partner().GetRoot()->IsDone());
  // Let go, pressed again: it closes.
  Frame();
  Frame({MenuCancel});
  Frame({MenuCancel});
  EXPECT_TRUE(Partner().GetRoot()->IsDone());
  EXPECT_EQ(controller_->GetCurrent(), nullptr);
  // Still held after the close: not a press for whoever reads the keys next.
  Frame({MenuCancel});
  EXPECT_FALSE(keys_.keys().isPressed(MenuCancel));
  EXPECT_FALSE(keys_.keys().isDown(MenuCancel));
  Frame();
  keys_.frame({MenuCancel});
  EXPECT_TRUE(keys_.keys().isPressed(MenuCancel));
}

TEST_F(PartnerMenuTest, EachNodeIsDrawnAtTheFadeTimesItsOwnAlphas) {
  AddPartner();
  keys_.frame({});
  controller_->Open(eMenuType::PartnerMenu, 0);
  Frame();
  const float fade = Partner().GetFade();
  ASSERT_GT(fade, 0.0f);
  ASSERT_LT(fade, 1.0f) << "half-way through the opening";
  Orrin::UI::UIObject* root = Partner().GetRoot();
  EXPECT_FLOAT_EQ(root->GetAlpha(), fade);
  int checked = 0;
  bool ownBelowOne = false;
  for (Orrin::UI::UIObject* n = root; n != nullptr; n = n->GetNext()) {
    float expected = 1.0f;
    for (Orrin::UI::UIObject* a = n; a != nullptr; a = a->GetParent()) expected *= a->GetAlpha();
    EXPECT_FLOAT_EQ(n->GetEffectiveAlpha(), expected);
    ownBelowOne = ownBelowOne || (n != root && n->GetAlpha() < 1.0f);
    ++checked;
  }
  EXPECT_GT(checked, 20);
  EXPECT_TRUE(ownBelowOne) << "some node (the dim, the plates) has its own alpha";
  // Fully open: the root at 1.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(root->GetEffectiveAlpha(), 1.0f);
}

TEST_F(PartnerMenuTest, OpeningWithNoOneOnTheFloorSaysWhy) {
  map.SetViewer(nullptr);
  orrin::test::LogCapture log;
  OpenMenu();
  EXPECT_EQ(log.count("CPartnerMenu: the floor has no player"), 1) << log.text();
  map.SetViewer(player_);
}

}  // namespace
}  // namespace orrin::test
