// The partner menu on software GL through the game's frame, over the sample
// content of the run folder: the status screen of the partner (its picture,
// name, tactics and equipment) with the focus walked down to its weapon bar,
// so that the weapon's description has slid in over the faded panels,
// compared with its golden picture (tests/golden, the tolerance of
// golden_image.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/experience.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/menu/partnermenu.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "game/ui/status/itemdescwindow.h"
#include "game/ui/status/statusmenu.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "support/game_frame.h"
#include "support/golden_image.h"
#include "support/ui_keys.h"

namespace {

constexpr int kPartnerFrameWidth = 1280;
constexpr int kPartnerFrameHeight = 720;
constexpr float kPartnerFrameTime = 1.0f / 60.0f;
constexpr int kDriftwoodStaff = 0;  // eWeaponType

// The menu of the test, drawn where the dungeon draws its menus.
CPartnerMenu* gPartnerMenu = nullptr;

using PartnerMenuLayer = orrin::test::PointeeDrawScene<gPartnerMenu>;

class PartnerMenuGL : public orrin::test::GameFrameTest {
 protected:
  void TearDown() override {
    gPartnerMenu = nullptr;
    menu_.reset();
    for (CActor* actor : {&player_, &partner_}) {
      if (actor->inventory_ != nullptr) actor->inventory_->ReleaseAll();
    }
    if (keysSaved_) {
      Orrin::UI::UIServices::getInstance().keys = savedUiKeys_;
      GameServices::getInstance().keys = savedGameKeys_;
    }
    GameFrameTest::TearDown();
  }

  static void Member(CActor& actor, int type, int32_t level, const char* name) {
    actor.actorType_ = static_cast<uint16_t>(type);
    actor.hp_ = actor.maxHp_ = 50;
    actor.level_ = level;
    actor.exp_ = ExpForLevel(static_cast<uint32_t>(level)) + 25;
    actor.name_ = name;
  }
  // One frame of the menu with exactly these keys held; the texture loader
  // has finished what the frame asked for.
  void Step(std::set<int> held) {
    keys_.frame(std::move(held));
    menu_->Update(kPartnerFrameTime);
    menu_->StepFade(kPartnerFrameTime);
    waitForTextureLoader();
  }

  orrin::test::ScriptedMenuKeys keys_;
  const Orrin::InputSystem::QzVirtualKey* savedUiKeys_ = nullptr;
  Orrin::InputSystem::QzVirtualKey* savedGameKeys_ = nullptr;
  bool keysSaved_ = false;
  CDungeonMap map_;
  CActor player_;
  CActor partner_;
  std::unique_ptr<CPartnerMenu> menu_;
};

TEST_F(PartnerMenuGL, ThePartnersWeaponDescriptionSlidIn) {
  ASSERT_NO_FATAL_FAILURE(startGame<PartnerMenuLayer>());
  savedUiKeys_ = Orrin::UI::UIServices::getInstance().keys;
  savedGameKeys_ = GameServices::getInstance().keys;
  keysSaved_ = true;
  keys_.install();
  GameServices::getInstance().keys = &keys_.keys();

  Member(player_, ActorTypeOf(eActorType::Talvo), 7, "Wren");
  Member(partner_, ActorTypeOf(eActorType::Nalvetra), 5, "Tamsin");
  partner_.partnerTactics_ = 0;
  IItemImpl* staff = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Weapon),
                                                                     kDriftwoodStaff);
  ASSERT_NE(staff, nullptr);
  ASSERT_NE(partner_.inventory_->Append(staff), nullptr);
  partner_.Equip(static_cast<int>(eEquipSlot::Weapon), staff, true);
  ASSERT_EQ(partner_.GetEquipment(eEquipSlot::Weapon), staff);
  map_.SetViewer(&player_);
  map_.GetFriends().push_back(&partner_);
  DungeonMenuHost host;
  host.map = [this] { return &map_; };
  menu_ = std::make_unique<CPartnerMenu>(nullptr, host);
  gPartnerMenu = menu_.get();

  menu_->Open(0);
  for (int i = 0; i < 12; ++i) Step({});
  Orrin::UI::StatusMenu& screen = *menu_->GetStatusMenu();
  ASSERT_EQ(screen.GetShownIndex(), 0) << "opened on the partner";
  // From its tactic down the four tactic bars to its weapon (each move on
  // the key's first repeat, the frame after the press).
  for (int bar = 0; bar < 4; ++bar) {
    Step({Orrin::UI::MenuCursorDown});
    Step({Orrin::UI::MenuCursorDown});
    Step({});
  }
  for (int i = 0; i < 12; ++i) Step({});
  ASSERT_FLOAT_EQ(screen.GetDescWindow()->GetSlideProgress(), 1.0f) << "the description stands in";

  const std::vector<uint8_t> pixels = drawFrame(kPartnerFrameWidth, kPartnerFrameHeight);
  ASSERT_FALSE(pixels.empty());
  orrin::test::ExpectMatchesGolden(pixels, kPartnerFrameWidth, kPartnerFrameHeight, "menu_partner_description.png");
}

}  // namespace
