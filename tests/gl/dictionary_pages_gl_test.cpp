// The encyclopedia's pages on software GL through the game's frame, over the
// sample content of the run folder: the character page on the first opened
// character (portrait, name, voice actor and profile), the barrage page on
// its first character with a reach figure in its pane, the orb page on the
// orb that every kind of gear takes (its description scrolled a line), the
// landform page with its live fire at two times half a second apart (the two
// pictures differ), and the trap page on its first trap. Each is compared
// with its golden picture (tests/golden, the tolerance of golden_image.h).
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/dungeon/dungeonmap.h"
#include "game/state/gamerandom.h"
#include "game/ui/dictionary/danmakudictionary.h"
#include "game/ui/dictionary/dictionarypieces.h"
#include "game/ui/dictionary/dictionaryroot.h"
#include "game/ui/dictionary/orbdictionary.h"
#include "game/ui/dictionary/landformdictionary.h"
#include "game/ui/landformrenderer.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "game/ui/uisprite.h"
#include "game/ui/uitree.h"
#include "support/game_frame.h"
#include "support/golden_image.h"
#include "support/ui_keys.h"

namespace {

using namespace Orrin::UI::DictionaryUIObject;

constexpr int kDictPagesWidth = 1280;
constexpr int kDictPagesHeight = 720;
constexpr float kDictPagesFrameTime = 1.0f / 60.0f;

Orrin::UI::UITree* gDictPagesTree = nullptr;

using DictPagesLayer = orrin::test::PointeeDrawScene<gDictPagesTree>;

class DictionaryPagesGL : public orrin::test::GameFrameTest {
 protected:
  void TearDown() override {
    gDictPagesTree = nullptr;
    tree_.Destroy();
    SetDictTrophySink(nullptr);
    Orrin::UI::LandformRenderer::SetMapSource(nullptr);
    if (keysSaved_) Orrin::UI::UIServices::getInstance().keys = savedUiKeys_;
    GameFrameTest::TearDown();
  }

  // The encyclopedia built, its list's cursor moved `steps` down (negative: up) and OK pressed.
  // seed: the game generator's seed once the game has started (its start-up
  // draws from it), so that what the page sets up draws the same every run.
  void Open(int steps, std::optional<uint32_t> seed = std::nullopt) {
    ASSERT_NO_FATAL_FAILURE(startGame<DictPagesLayer>());
    if (seed) GameRandom::Instance().setSeed(*seed);
    savedUiKeys_ = Orrin::UI::UIServices::getInstance().keys;
    keysSaved_ = true;
    keys_.install();
    SetDictTrophySink([](int32_t) {});
    root_ = new DictionaryRoot();
    tree_.SetRoot(root_);
    gDictPagesTree = &tree_;
    Press({});
    const int key = steps < 0 ? Orrin::UI::MenuCursorUp : Orrin::UI::MenuCursorDown;
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i) Press({key});
    Press({Orrin::UI::MenuOk});
    ASSERT_TRUE(root_->IsPageOpen());
  }
  // A key held two frames (a repeat key acts on the second), then let go.
  void Press(const std::set<int>& held) {
    for (int frame = 0; frame < 2; ++frame) {
      keys_.frame(held);
      tree_.Update(kDictPagesFrameTime);
    }
    keys_.frame({});
    tree_.Update(kDictPagesFrameTime);
  }
  void Settle() {
    for (int frame = 0; frame < 30; ++frame) {
      keys_.frame({});
      tree_.Update(kDictPagesFrameTime);
      waitForTextureLoader();
    }
  }
  std::vector<uint8_t> ExpectGolden(const char* name) {
    std::vector<uint8_t> pixels = drawFrame(kDictPagesWidth, kDictPagesHeight);
    EXPECT_FALSE(pixels.empty());
    if (!pixels.empty()) orrin::test::ExpectMatchesGolden(pixels, kDictPagesWidth, kDictPagesHeight, name);
    return pixels;
  }

  // The floor the landform page's live landform stands on.
  CDungeonMap floor_;
  orrin::test::ScriptedMenuKeys keys_;
  const Orrin::InputSystem::QzVirtualKey* savedUiKeys_ = nullptr;
  bool keysSaved_ = false;
  Orrin::UI::UITree tree_;
  DictionaryRoot* root_ = nullptr;
};

TEST_F(DictionaryPagesGL, TheCharacterPageOnTheFirstOpenedCharacter) {
  ASSERT_NO_FATAL_FAILURE(Open(CharactorCategory));
  ASSERT_TRUE(root_->GetPage(CharactorCategory)->IsActive());
  Settle();
  ExpectGolden("dictionary_character_page.png");
}

TEST_F(DictionaryPagesGL, ABarrageWithItsReachFigure) {
  ASSERT_NO_FATAL_FAILURE(Open(-1));
  auto* page = static_cast<DanmakuDictionary*>(root_->GetPage(ShotCategory));
  ASSERT_TRUE(page->IsActive());
  // The third barrage: a figure of three rows of three cells.
  Press({Orrin::UI::MenuCursorDown});
  Press({Orrin::UI::MenuCursorDown});
  ASSERT_EQ(page->GetInfo()->GetFigure()->frames_.size(), 9u);
  Settle();
  ExpectGolden("dictionary_barrage_figure.png");
}

TEST_F(DictionaryPagesGL, AnOrbTakenByEveryKindWithItsDescriptionScrolled) {
  ASSERT_NO_FATAL_FAILURE(Open(OrbCategory));
  auto* page = static_cast<OrbDictionary*>(root_->GetPage(OrbCategory));
  ASSERT_TRUE(page->IsActive());
  // The eighth orb: every mark set, more lines than the pane shows.
  for (int i = 0; i < 7; ++i) Press({Orrin::UI::MenuCursorDown});
  ASSERT_EQ(page->GetTab()->cursor, 7);
  Press({Orrin::UI::MenuScrollDown});
  ASSERT_EQ(page->GetInfo()->GetTop(), 1);
  Settle();
  ExpectGolden("dictionary_orb_page.png");
}

TEST_F(DictionaryPagesGL, TheLandformPageWithItsLiveFireAtTwoTimes) {
  Orrin::UI::LandformRenderer::SetMapSource([this] { return &floor_; });
  // The fire's animation starts at a draw of the game generator.
  ASSERT_NO_FATAL_FAILURE(Open(LandformCategory, 7));
  auto* page = static_cast<LandformDictionary*>(root_->GetPage(LandformCategory));
  ASSERT_TRUE(page->IsActive());
  ASSERT_NE(page->GetInfo()->GetPicture()->GetLandform(), nullptr);
  Settle();
  const std::vector<uint8_t> first = ExpectGolden("dictionary_landform_a.png");
  // Half a second on: the fire's frames have moved.
  for (int frame = 0; frame < 30; ++frame) {
    keys_.frame({});
    tree_.Update(kDictPagesFrameTime);
  }
  const std::vector<uint8_t> later = ExpectGolden("dictionary_landform_b.png");
  EXPECT_NE(first, later);
}

TEST_F(DictionaryPagesGL, TheTrapPageOnItsFirstTrap) {
  ASSERT_NO_FATAL_FAILURE(Open(TrapCategory));
  ASSERT_TRUE(root_->GetPage(TrapCategory)->IsActive());
  Settle();
  ExpectGolden("dictionary_trap_page.png");
}

}  // namespace
