// The crafting shop's item panes on software GL through the game's frame,
// over the sample content of the run folder: the item pane of a knife
// (level 4, +2, three abilities and four orb slots, two filled) compared with
// a weaker knife that lacks one of its orbs, then the orb details of the same
// knife against the same other knife with the cursor on its second orb. Each
// is compared with its golden picture (tests/golden, the tolerance of
// golden_image.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/itemfactory.h"
#include "game/item/orbdata.h"
#include "game/ui/craftshop/obbertfusionitempanes.h"
#include "game/ui/craftshop/obbertfusionorbpanes.h"
#include "game/ui/craftshop/obbertfusionwidgets.h"
#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uitree.h"
#include "support/game_frame.h"
#include "support/golden_image.h"
#include "support/ranking_tables.h"
#include "support/ui_keys.h"

namespace {

using Orrin::UI::ObbertFusionOrbDetailsFrame;

constexpr int kCraftPanesWidth = 1280;
constexpr int kCraftPanesHeight = 720;
constexpr float kCraftPanesFrameTime = 1.0f / 60.0f;

// The panes' tree, drawn where the dungeon draws its menus.
Orrin::UI::UITree* gCraftPanesTree = nullptr;

using CraftPanesLayer = orrin::test::PointeeDrawScene<gCraftPanesTree>;

class CraftPanesGL : public orrin::test::GameFrameTest {
 protected:
  void TearDown() override {
    gCraftPanesTree = nullptr;
    tree_.Destroy();
    // The items go before the item data they were made from.
    knife_.reset();
    other_.reset();
    if (keysSaved_) Orrin::UI::UIServices::getInstance().keys = savedUiKeys_;
    GameFrameTest::TearDown();
  }

  void Start() {
    ASSERT_NO_FATAL_FAILURE(startGame<CraftPanesLayer>());
    savedUiKeys_ = Orrin::UI::UIServices::getInstance().keys;
    keysSaved_ = true;
    keys_.install();
    knife_ = Knife(4, 2);
    other_ = Knife(2, 3);
    ASSERT_NE(knife_, nullptr);
    ASSERT_NE(other_, nullptr);
    knife_->ClearAbilities();
    knife_->reincarnations_ = 1;
    for (eOrbType type : {eOrbType::Hit, eOrbType::Digging, eOrbType::Sweets}) {
      ASSERT_TRUE(knife_->TryAddAbility(Orb(type).get())) << static_cast<int>(type);
    }
    knife_->orbSlots_ = 4;
    knife_->AppendOrb(Orb(eOrbType::Healing));
    knife_->AppendOrb(Orb(eOrbType::Economy));
    other_->orbSlots_ = 2;
    other_->AppendOrb(Orb(eOrbType::Healing));
  }

  static std::unique_ptr<CEquipImpl> Knife(int32_t level, int32_t aug) {
    const int32_t number = ItemTypeNamed(static_cast<int32_t>(eItemCategory::Weapon), "Knife");
    EXPECT_GE(number, 0);
    std::unique_ptr<IItemImpl> item = orrin::test::MakeSnapshotItem(eItemCategory::Weapon, number);
    CEquipImpl* equip = AsEquipment(item.get());
    if (equip == nullptr) return nullptr;
    equip->level_ = level;
    equip->aug_ = aug;
    item.release();
    return std::unique_ptr<CEquipImpl>(equip);
  }
  static std::unique_ptr<OrbData> Orb(eOrbType type) {
    std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(type));
    made->ResetToDesc();
    return made;
  }
  // One frame of the panes; the texture loader has finished what it asked for.
  void Step() {
    keys_.frame({});
    tree_.Update(kCraftPanesFrameTime);
    waitForTextureLoader();
  }
  void Settle() {
    for (int frame = 0; frame < 30; ++frame) Step();
  }
  void ExpectGolden(const char* name) {
    const std::vector<uint8_t> pixels = drawFrame(kCraftPanesWidth, kCraftPanesHeight);
    ASSERT_FALSE(pixels.empty());
    orrin::test::ExpectMatchesGolden(pixels, kCraftPanesWidth, kCraftPanesHeight, name);
  }

  orrin::test::ScriptedMenuKeys keys_;
  const Orrin::InputSystem::QzVirtualKey* savedUiKeys_ = nullptr;
  bool keysSaved_ = false;
  std::unique_ptr<CEquipImpl> knife_;
  std::unique_ptr<CEquipImpl> other_;
  Orrin::UI::UITree tree_;
};

TEST_F(CraftPanesGL, AnItemPaneComparingTwoKnives) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* root = new Orrin::UI::UIObject(0, true);
  auto* pane = new Orrin::UI::ObbertFusionItemInfo();
  pane->SetPosition(100.0f, 120.0f);
  root->AddChild(pane);
  tree_.SetRoot(root);
  gCraftPanesTree = &tree_;
  pane->SetItem(knife_.get(), other_.get(), true, false, true);
  Settle();
  ASSERT_TRUE(pane->GetOrbTable()->IsVisible());
  ExpectGolden("craft_item_pane_compared.png");
}

TEST_F(CraftPanesGL, TheOrbDetailsOfAKnifeComparedOnItsSecondOrb) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The root polls the keys.
  auto* root = new Orrin::UI::UIRoot(0);
  auto* help = new Orrin::UI::ObbertFusionHelpBar();
  auto* opener = new Orrin::UI::UIObject(0, true);
  auto* details = new ObbertFusionOrbDetailsFrame();
  for (Orrin::UI::UIObject* node : std::initializer_list<Orrin::UI::UIObject*>{help, opener, details}) {
    root->AddChild(node);
  }
  tree_.SetRoot(root);
  gCraftPanesTree = &tree_;
  details->SendEventTo(std::make_shared<Orrin::UI::EvtSetFocusMsg>(opener, details, ObbertFusionOrbDetailsFrame::kOpen,
                                                                   reinterpret_cast<uintptr_t>(knife_.get()),
                                                                   reinterpret_cast<uintptr_t>(other_.get())));
  ASSERT_TRUE(details->IsVisible());
  Step();
  // Abilities first: the second orb is the fifth entry.
  // A cursor key acts on its first repeat, the frame after the press.
  for (int i = 0; i < 4; ++i) {
    for (int held = 0; held < 2; ++held) {
      keys_.frame({Orrin::UI::MenuCursorDown});
      tree_.Update(kCraftPanesFrameTime);
    }
    keys_.frame({});
    tree_.Update(kCraftPanesFrameTime);
  }
  ASSERT_EQ(details->GetCursor(), 4);
  Settle();
  ASSERT_EQ(details->GetEntries().size(), 5u);
  ExpectGolden("craft_orb_details_compared.png");
}

}  // namespace
