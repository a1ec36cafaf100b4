// The message log and the saving indicator on software GL through the game's
// frame, over the sample content of the run folder (fonts, the window parts,
// the rich-text icons and the indicator's picture). The log's frame
// mid-slide and the indicator's frame match their reference pictures
// (tests/golden, the tolerance of golden_image.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/scenebase.h"
#include "game/app/gamemanager.h"
#include "game/app/saveindicator.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/messagelogview.h"
#include "game/script/drawenums.h"
#include "support/game_frame.h"
#include "support/golden_image.h"
#include "support/scoped_env.h"

namespace {

constexpr int kLogFrameWidth = 1280;
constexpr int kLogFrameHeight = 720;

// The view of the test, drawn where the dungeon draws its log.
MessageLogView* gLogView = nullptr;

using LogLayer = orrin::test::PointeeDrawScene<gLogView, eDrawPriority::LogWindow>;

struct LogPixel {
  int r, g, b;
};
LogPixel LogPixelAt(const std::vector<uint8_t>& pixels, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * kLogFrameWidth + static_cast<size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

class MessageLogGL : public orrin::test::GameFrameTest {
 protected:
  void TearDown() override {
    gLogView = nullptr;
    MessageLog::getInstance().SetView(nullptr);
    GameFrameTest::TearDown();
  }
};

TEST_F(MessageLogGL, FourRowsMidSlideOverTheLogWindow) {
  ASSERT_NO_FATAL_FAILURE(startGame<LogLayer>());
  MessageLog& log = MessageLog::getInstance();
  ASSERT_TRUE(log.IsInitialized()) << "start-up makes the log's boxes over the game's fonts";
  MessageLogView view;
  view.Initialize(log.GetScreenBox());
  log.SetView(&view);
  log.AttachRenderer();
  gLogView = &view;
  const std::string lines[] = {
      "You stepped onto the <color = 255, 200, 80>old stairs</color>.",
      "<color = 255, 130, 140>Moss Crawler</color> hit <color = 134, 184, 245>Wren</color> for 4 damage.",
      "<color = 134, 184, 245>Wren</color> defeated <color = 255, 130, 140>Moss Crawler</color>!",
      "Gained 12 experience.",
  };
  for (const std::string& line : lines) {
    log.AddMessage(line);
    view.Update(0.25f);
  }
  log.AddMessage("You picked up <icon = 11><color = 163, 245, 134>Travel Loaf</color>.");
  view.Update(0.1f);  // half-way through its slide
  const std::vector<uint8_t> pixels = drawFrame(kLogFrameWidth, kLogFrameHeight);
  ASSERT_FALSE(pixels.empty());
  const LogPixel inside = LogPixelAt(pixels, 600, 600);
  EXPECT_GT(inside.r + inside.g + inside.b, 0) << "the log window is drawn behind the rows";
  const LogPixel above = LogPixelAt(pixels, 600, 300);
  EXPECT_EQ(above.r + above.g + above.b, 0) << "nothing above the window";
  orrin::test::ExpectMatchesGolden(pixels, kLogFrameWidth, kLogFrameHeight, "message_log_midslide.png");

  // Gone 3 s after the last slide.
  view.Update(0.1f);
  view.Update(3.05f);
  EXPECT_FALSE(view.IsVisible());
}

TEST_F(MessageLogGL, TheSavingIndicatorShowsUntilTheSaveThreadIsIdle) {
  // A save manager with its thread, its folder in the test's own directory.
  orrin::test::ScopedEnv data("XDG_DATA_HOME", dir_.path().c_str());
  CGameManager::GetInstance()->setSaveFiles(true);
  ASSERT_NO_FATAL_FAILURE(startGame<LogLayer>());
  CGameManager* game = CGameManager::GetInstance();
  ASSERT_NE(game->getSaveManager(), nullptr);
  // The disc's centre on the indicator's picture, where the frame draws it.
  const int x = static_cast<int>(saveindicator::kDestination.left) + 43;
  const int y = static_cast<int>(saveindicator::kDestination.top) + 34;

  const std::vector<uint8_t> before = drawFrame(kLogFrameWidth, kLogFrameHeight);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(LogPixelAt(before, x, y).b, 0) << "no indicator before a save";

  game->showSaveIndicator();
  const std::vector<uint8_t> shown = drawFrame(kLogFrameWidth, kLogFrameHeight);
  const LogPixel disc = LogPixelAt(shown, x, y);
  EXPECT_GT(disc.b, 120) << "the disc's blue middle";
  EXPECT_LT(disc.r, disc.b);
  orrin::test::ExpectMatchesGolden(shown, kLogFrameWidth, kLogFrameHeight, "save_indicator.png");

  game->update();
  EXPECT_FALSE(game->isSaveIndicatorShown()) << "the save thread has nothing to do";
  EXPECT_EQ(LogPixelAt(drawFrame(kLogFrameWidth, kLogFrameHeight), x, y).b, 0);
}

}  // namespace
