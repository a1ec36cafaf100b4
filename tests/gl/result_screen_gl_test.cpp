// The result screen on software GL through the game's frame, over the sample
// content of the run folder: a run of the Lantern Caves lost to a moss
// crawler on its third floor, the player fallen (grey face under the
// overlay) with a weapon at its maximum level, a shield and an empty amulet
// slot, the partner standing with a weapon and an amulet. Its appear
// sequence is played to the end without keys; the ready screen (defeat
// title, summary window, both member panels, key help with the bound keys'
// names on their caps) is compared with its golden picture (tests/golden,
// the tolerance of golden_image.h), then the player's status page opened
// from it, which its cancel key leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/actortypes.h"
#include "game/app/gamemanager.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/rankingtable.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/uitree.h"
#include "game/ui/uiservices.h"
#include "support/game_frame.h"
#include "support/golden_image.h"
#include "support/ranking_tables.h"
#include "support/ui_keys.h"

namespace {

using Orrin::UI::ResultMenu;

constexpr int kResultFrameWidth = 1280;
constexpr int kResultFrameHeight = 720;
constexpr float kResultFrameTime = 1.0f / 60.0f;
// The Lantern Caves (dungeon 1) and its moss crawler (an enemy of rank 1).
constexpr uint16_t kLanternCaves = 1;
constexpr int16_t kMossCrawler = static_cast<int16_t>(ActorTypeOf(eActorType::Half));
constexpr int16_t kWren = static_cast<int16_t>(ActorTypeOf(eActorType::Talvo));
constexpr int16_t kTamsin = static_cast<int16_t>(ActorTypeOf(eActorType::Nalvetra));

// The screen's tree, drawn where the dungeon draws its menus.
Orrin::UI::UITree* gResultTree = nullptr;

using ResultScreenLayer = orrin::test::PointeeDrawScene<gResultTree>;

class ResultScreenGL : public orrin::test::GameFrameTest {
 protected:
  void TearDown() override {
    gResultTree = nullptr;
    tree_.Destroy();
    // The items go before the item data they were made from.
    record_.Reset();
    if (keysSaved_) Orrin::UI::UIServices::getInstance().keys = savedUiKeys_;
    GameFrameTest::TearDown();
  }

  // An item of the sample data by its type's name; its equipment level set.
  static std::unique_ptr<IItemImpl> Equipment(eItemCategory category, const char* type, int32_t level) {
    const int32_t number = ItemTypeNamed(static_cast<int32_t>(category), type);
    EXPECT_GE(number, 0) << type;
    std::unique_ptr<IItemImpl> item = orrin::test::MakeSnapshotItem(category, number);
    EXPECT_NE(item, nullptr) << type;
    if (CEquipImpl* equip = AsEquipment(item.get())) {
      equip->level_ = level < 0 ? static_cast<int32_t>(equip->GetMaxLevel()) : level;
    }
    return item;
  }
  static void Member(CharacterSnapshot& s, int16_t type, int32_t level, int32_t hp, int32_t maxHp) {
    s.actorType = type;
    s.level = level;
    s.hp = hp;
    s.maxHp = maxHp;
    s.power = 2;
    s.maxPower = 5;
    s.satiety = 37;
    s.maxSatiety = 100;
  }
  // One frame of the screen; the texture loader has finished what it asked for.
  void Step() {
    keys_.frame({});
    tree_.Update(kResultFrameTime);
    waitForTextureLoader();
  }

  orrin::test::ScriptedMenuKeys keys_;
  const Orrin::InputSystem::QzVirtualKey* savedUiKeys_ = nullptr;
  bool keysSaved_ = false;
  RouteDescSet routes_;
  RunResult record_;
  Orrin::UI::UITree tree_;
};

TEST_F(ResultScreenGL, ADefeatOnceItsPartsHaveAppearedAndThePlayersStatusPage) {
  ASSERT_NO_FATAL_FAILURE(startGame<ResultScreenLayer>());
  savedUiKeys_ = Orrin::UI::UIServices::getInstance().keys;
  keysSaved_ = true;
  keys_.install();

  // The sample route table, read as the dungeon reads it.
  ScriptManager scripts;
  ASSERT_TRUE(scripts.Initialize());
  scripts.OpenLibraries(ScriptManager::LibTable);
  ASSERT_TRUE(routes_.Load(&scripts));
  ASSERT_NE(routes_.GetRoute(kLanternCaves), nullptr);

  record_.gameVersion = (1u << 16) | 2u;
  record_.score = 12840;
  record_.playTime = 2 * 3600 + 5 * 60 + 9;
  record_.floorReached = 3;
  record_.turnsTaken = 1234;
  record_.moneyCarried = 56780;
  record_.dwimbleCarried = 4200;
  record_.loadCount = 2;
  record_.barrageStock = 7;
  record_.maxBarrage = 30;
  record_.outcome = static_cast<int16_t>(RunOutcome::Defeated);
  record_.dungeon = kLanternCaves;
  record_.causeKind = 0;  // a melee blow
  record_.killerKind = static_cast<uint8_t>(eActorCategory::Enemy);
  record_.killerRank = 1;
  record_.killerType = kMossCrawler;
  record_.killerLevel = 4;
  Member(record_.player, kWren, 8, 0, 64);
  record_.player.items[0] = Equipment(eItemCategory::Weapon, "WoodenStick", -1);
  record_.player.items[1] = Equipment(eItemCategory::Shield, "LidOfPot", 3);
  record_.partners.resize(1);
  Member(record_.partners[0], kTamsin, 6, 21, 48);
  record_.partners[0].items[0] = Equipment(eItemCategory::Weapon, "WoodenStick", 2);
  record_.partners[0].items[2] = Equipment(eItemCategory::Amulet, "CalmingTalisman", 1);

  auto* root = new Orrin::UI::ResultRoot([this] { return &routes_; });
  tree_.SetRoot(root);
  gResultTree = &tree_;
  root->SetResult(&record_);
  root->Show();
  ResultMenu& menu = *root->GetMenu();
  menu.Reset();
  // No picture to wait for: the parts appear from the first frame and the
  // key help ends its fade 2.7 s later.
  for (int frame = 0; frame < 60 * 3 && menu.GetState() != ResultMenu::Ready; ++frame) Step();
  ASSERT_EQ(menu.GetState(), ResultMenu::Ready);
  for (int frame = 0; frame < 4; ++frame) Step();
  ASSERT_EQ(menu.GetKeyHelp()->GetEffectiveAlpha(), 1.0f);

  const std::vector<uint8_t> pixels = drawFrame(kResultFrameWidth, kResultFrameHeight);
  ASSERT_FALSE(pixels.empty());
  orrin::test::ExpectMatchesGolden(pixels, kResultFrameWidth, kResultFrameHeight, "result_defeat.png");

  // The player's status page from it, its picture loaded and its bars in
  // place: the picture stands behind the stat labels and the key help.
  keys_.frame({Orrin::UI::MenuTabLeft});
  tree_.Update(kResultFrameTime);
  ASSERT_EQ(menu.GetState(), ResultMenu::StatusShown);
  for (int frame = 0; frame < 30; ++frame) Step();
  const std::vector<uint8_t> status = drawFrame(kResultFrameWidth, kResultFrameHeight);
  ASSERT_FALSE(status.empty());
  orrin::test::ExpectMatchesGolden(status, kResultFrameWidth, kResultFrameHeight, "result_status_page.png");
  // Its cancel key brings the result back.
  keys_.frame({Orrin::UI::MenuCancel});
  tree_.Update(kResultFrameTime);
  Step();
  EXPECT_EQ(menu.GetState(), ResultMenu::Ready);
  EXPECT_TRUE(menu.GetKeyHelp()->IsActive());
}

}  // namespace
