// The message window on software GL over the sample archives of the run
// folder: a two-page message with the speaker's name, its first page fully
// revealed with the page-end mark, compared with its golden picture; then
// the second page replaces the first.
//
// Tolerance: the golden comparison's (up to 1 in 200 channels may differ by
// more than 2, for rasterizer differences on glyph and quad edges).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/adventure/messagewindow.h"
#include "game/render/richtexticons.h"
#include "game/render/richtextlayout.h"
#include "game/files/filesystem.h"
#include "game/resource/bmpfont.h"
#include "game/resource/fileid.h"
#include "game/save/gamesetting.h"
#include "game/ui/uitextures.h"
#include "support/golden_image.h"
#include "support/run_folder_fonts.h"

namespace {

using orrin::test::Rgba;

constexpr int32_t kMarkTexture = 8;

constexpr const char* kMessage =
    "The door is sealed with an old <color=255,200,80>brass ward</color>.\n"
    "Nobody has opened it in a <ruby=long age>century</ruby>.\n"
    "If you wish to pass, <pitch=2>bring the key</pitch> from the lower floors.";

class AdventureWindowGL : public orrin::test::RunFolderFontsGLTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RunFolderFontsGLTest::SetUp());
    ui_ = container_.getTexture(Orrin::UI::kMenuTextureGroup, Orrin::UI::kCommonUiTexture, Orrin::UI::kAtlasLoadFlags);
    mark_ = container_.getTexture(Orrin::UI::kMenuTextureGroup, kMarkTexture, Orrin::UI::kAtlasLoadFlags);
    ASSERT_NE(container_.resolveTexture(ui_), nullptr);
    ASSERT_NE(container_.resolveTexture(mark_), nullptr);

    // As the adventure scene sets its message log up, in English.
    ASSERT_TRUE(layout_.Init(64, fonts_, 3));
    layout_.SetRubyFont(2);
    layout_.SetPitch(1);
    layout_.SetBracket(0);
    layout_.SetDrawTargets(&sprites(), container_.resolveTexture(ui_), RichTextIconRects);
    setting_.textSpeed = 3;
    MessageWindowServices services;
    services.setting = &setting_;
    services.sprites = &sprites();
    services.uiTexture = container_.resolveTexture(ui_);
    services.markTexture = container_.resolveTexture(mark_);
    window_.SetServices(services);
    ASSERT_TRUE(window_.Init(&layout_));
  }
  void TearDown() override {
    container_.releaseTexture(ui_);
    container_.releaseTexture(mark_);
    RunFolderFontsGLTest::TearDown();
  }
  int litPixels(int x0, int y0, int x1, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) lit += at(x, y).r > 160 && at(x, y).g > 160;
    }
    return lit;
  }

  TextureEntry* ui_ = nullptr;
  TextureEntry* mark_ = nullptr;
  RichTextLayout layout_;
  GameSetting setting_;
  MessageWindow window_;
};

TEST_F(AdventureWindowGL, ATwoPageMessageWithItsNamePlate) {
  auto target = makeTarget(1280, 720);
  const int32_t pages = layout_.AddSpeech(kMessage, "Kai", -1);
  ASSERT_EQ(pages, 2);
  window_.SetPage(pages - 1);
  window_.Show();
  window_.Update(0.2f);  // opened
  window_.Update(0.2f);  // the plate has slid in
  for (int i = 0; i < 600 && window_.IsRevealing(); ++i) window_.Update(1.0f / 60.0f);
  ASSERT_FALSE(window_.IsRevealing());
  window_.Update(0.35f);  // the page-end mark turned a sixth
  frame(*target, [&] { window_.Draw(false); });
  orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, "adventure_message_window.png");

  // Above the window the canvas stays black; the name sits on its plate.
  EXPECT_EQ(litPixels(0, 0, 1280, 500), 0);
  EXPECT_GT(litPixels(110, 514, 110 + layout_.GetNameWidth(1), 540), 20);
  const std::vector<uint8_t> first = pixels_;

  // The second page: its own body under the same plate.
  window_.NextPage();
  for (int i = 0; i < 600 && window_.IsRevealing(); ++i) window_.Update(1.0f / 60.0f);
  frame(*target, [&] { window_.Draw(false); });
  EXPECT_NE(first, pixels_);
  EXPECT_GT(litPixels(123, 572, 900, 600), 50);
  EXPECT_LT(litPixels(123, 622, 900, 650), litPixels(123, 572, 900, 600));  // one line on this page
}

}  // namespace
