// The gallery's screens on software GL through the game's frame, over the
// sample content of the run folder, each compared with its golden picture
// (tests/golden, the tolerance of golden_image.h):
// - the cut-in grid with every cut-in seen, the cursor on the fifth cell;
// - the records screen over the sample routes: the Lantern Caves with three
//   runs (the best a clear without a partner) and the Glass Steps with one,
//   the cursor on the Lantern Caves, and totals over two characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/app/gamemanager.h"
#include "game/dictionaries/routedesc.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/gallery/cutinmenu.h"
#include "game/ui/gallery/cutintables.h"
#include "game/ui/gallery/galleryroot.h"
#include "game/ui/gallery/rankingmenu.h"
#include "game/ui/uitree.h"
#include "game/ui/uiservices.h"
#include "support/game_frame.h"
#include "support/golden_image.h"
#include "support/ranking_tables.h"

namespace {

using namespace Orrin::UI;

constexpr int kGalleryFrameWidth = 1280;
constexpr int kGalleryFrameHeight = 720;
constexpr float kGalleryFrameTime = 1.0f / 60.0f;

Orrin::UI::UITree* gGalleryTree = nullptr;

using GalleryLayer = orrin::test::PointeeDrawScene<gGalleryTree>;

class GalleryScreensGL : public orrin::test::GameFrameTest {
 protected:
  void TearDown() override {
    gGalleryTree = nullptr;
    tree_.Destroy();
    GameFrameTest::TearDown();
  }
  void Step() {
    tree_.Update(kGalleryFrameTime);
    waitForTextureLoader();
  }
  // The gallery slid in, then the screen shown and opened as the top menu
  // hands over, both settled.
  void OpenScreen(VendalmoorChroniclesRoot* root, VCGalleryScreen* screen) {
    tree_.SetRoot(root);
    gGalleryTree = &tree_;
    root->Show();
    root->PlayBackgroundSlide();
    for (int frame = 0; frame < 60; ++frame) Step();
    root->GetTopMenu()->Hide();
    screen->Show();
    screen->Open();
    for (int frame = 0; frame < 60; ++frame) Step();
  }

  Orrin::UI::UITree tree_;
};

TEST_F(GalleryScreensGL, TheCutInGridWithEveryCutInSeen) {
  ASSERT_NO_FATAL_FAILURE(startGame<GalleryLayer>());
  PlayRecord* play = GameServices::getInstance().playRecord;
  ASSERT_NE(play, nullptr);
  for (int32_t id : cutins::kDisplayOrder) play->SetProgressBit(id);
  auto* screen = new VCCutInsMenu();
  ASSERT_NO_FATAL_FAILURE(OpenScreen(new VendalmoorChroniclesRoot({nullptr, nullptr, screen}), screen));
  ASSERT_EQ(screen->GetState(), VCCutInsMenu::Shown);
  VCCutInList& list = *screen->GetList();
  ASSERT_TRUE(list.Entries()[0].unlocked);
  list.cursor = 4;
  list.Refresh();
  Step();
  const std::vector<uint8_t> pixels = drawFrame(kGalleryFrameWidth, kGalleryFrameHeight);
  ASSERT_FALSE(pixels.empty());
  orrin::test::ExpectMatchesGolden(pixels, kGalleryFrameWidth, kGalleryFrameHeight, "gallery_cutin_grid.png");
}

TEST_F(GalleryScreensGL, TheRecordsScreenOverTheSampleRoutes) {
  ASSERT_NO_FATAL_FAILURE(startGame<GalleryLayer>());
  ScriptManager scripts;
  ASSERT_TRUE(scripts.Initialize());
  scripts.OpenLibraries(ScriptManager::LibTable);
  RouteDescSet routes;
  ASSERT_TRUE(routes.Load(&scripts));
  PlayRecord* play = GameServices::getInstance().playRecord;
  ASSERT_NE(play, nullptr);
  // The Lantern Caves (1) and the Glass Steps (2).
  RankingTable& ranking = play->Ranking();
  ranking.Rank(orrin::test::MakeRankedResult(1, 12840, RunOutcome::Cleared, 3725, 0), true);
  ranking.Rank(orrin::test::MakeRankedResult(1, 4200, RunOutcome::Defeated, 1261, 1), true);
  ranking.Rank(orrin::test::MakeRankedResult(1, 980, RunOutcome::GaveUp, 59, 1), true);
  ranking.Rank(orrin::test::MakeRankedResult(2, 2500, RunOutcome::Defeated, 7322, 1), true);
  ranking.ResetPending();
  CharacterPlayRecord& wren = play->FindOrAddCharacterPlayRecord(45);
  wren.playTime = 12367;
  wren.turns = 5432;
  wren.playerKills = 210;
  wren.totalMoney = 123456;
  wren.moneyRobbed = 780;
  wren.challenges = 9;
  wren.clears = 2;
  CharacterPlayRecord& other = play->FindOrAddCharacterPlayRecord(52);
  other.playTime = 600;
  other.turns = 400;
  other.challenges = 1;

  auto* screen = new VCRankingMenu([&routes] { return &routes; });
  ASSERT_NO_FATAL_FAILURE(OpenScreen(new VendalmoorChroniclesRoot({screen, nullptr, nullptr}), screen));
  ASSERT_TRUE(screen->IsOpen());
  ASSERT_GE(screen->GetDungeonList()->Entries().size(), 2u);
  ASSERT_EQ(screen->GetRankingList()->Records().size(), 3u);
  const std::vector<uint8_t> pixels = drawFrame(kGalleryFrameWidth, kGalleryFrameHeight);
  ASSERT_FALSE(pixels.empty());
  orrin::test::ExpectMatchesGolden(pixels, kGalleryFrameWidth, kGalleryFrameHeight, "gallery_records.png");
}

}  // namespace
