// The game's movie player in the game manager's frame on software GL, drawn
// through the render queue, with the sample archives of the run folder: a picture with a subtitle line
// written over it in the line's colour, the black backdrop before the first
// picture, and the title's background movie (movie 1) playing with its lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/scene/scenecontroller.h"
#include "game/app/gamemanager.h"
#include "game/movie/movieplayer.h"
#include "game/render/renderqueue.h"
#include "support/game_frame.h"
#include "support/scripted_av_player.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/rendering/renderer.h"
#include "vx/system/logging.h"

namespace {

using namespace std::chrono_literals;
using Orrin::SceneController::QzSceneBase;
using orrin::test::Rgba;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A scene that pushes its movie player's draw into the game's render queue,
// as the movie test scene does.
class MovieScene : public QzSceneBase {
 public:
  static inline CMoviePlayer* movie = nullptr;
  bool onDraw() override {
    CGameManager::GetInstance()->getRenderQueue().Push(eDrawPriority::GameMenu, [] { movie->draw(); });
    return true;
  }
};

class GameMoviePlayerGL : public orrin::test::GameFrameTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameFrameTest::SetUp());
    vx::Logging::setThreshold(vx::LogError);
    MovieScene::movie = &movie_;
    ASSERT_NO_FATAL_FAILURE(startGame<MovieScene>());
    game_ = CGameManager::GetInstance();
    movie_.setFont(&game_->getFont(CMoviePlayer::kLineFont));  // the owner hands in the game's line font
  }
  void TearDown() override {
    movie_.release();
    MovieScene::movie = nullptr;
    GameFrameTest::TearDown();
    vx::Logging::setThreshold(vx::LogInfo);
  }

  vx::GraphicsDevice& device() { return *vx::GraphicsSystem::getInstance()->getGraphicsDevice(); }
  vx::GraphicsContext* context() { return vx::GraphicsSystem::getInstance()->getGraphicsContext(0); }

  // One frame of the game: the movie's update, the game's update and draw.
  void frame() {
    movie_.update(1.0f / 60.0f);
    game_->update();
    pixels_ = drawFrame(kWidth, kHeight);
    ASSERT_EQ(pixels_.size(), static_cast<size_t>(kWidth) * kHeight * 4);
  }
  Rgba at(int x, int y) const { return orrin::test::pixelAt(pixels_, kWidth, x, y); }
  // Pixels of the rectangle within `tolerance` of `want` in every channel.
  int countNear(int x0, int y0, int x1, int y1, Rgba want, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgba c = at(x, y);
        n += std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
             std::abs(c.b - want.b) <= tolerance;
      }
    }
    return n;
  }
  static void expectNear(Rgba got, Rgba want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance) << got;
    EXPECT_NEAR(got.g, want.g, tolerance) << got;
    EXPECT_NEAR(got.b, want.b, tolerance) << got;
  }

  CGameManager* game_ = nullptr;
  CMoviePlayer movie_;
  std::vector<uint8_t> pixels_;
};

TEST_F(GameMoviePlayerGL, ALineIsWrittenInItsColourOverThePicture) {
  std::shared_ptr<orrin::test::ScriptedAvPlayer> fake;
  movie_.setPlayerFactory([&fake] {
    fake = std::make_shared<orrin::test::ScriptedAvPlayer>();
    return fake;
  });
  ASSERT_TRUE(movie_.initialize(game_->getRenderer()));
  // A still grey picture (Y' 126, no colour), 1 s into movie 1: its first
  // line, centred at the default place in (255, 220, 120).
  ASSERT_TRUE(fake->makePicture(device(), context(), 32, 18, 126, 128, 128));
  ASSERT_TRUE(movie_.open(1, true, 4.8));
  fake->time = 1000000;
  ASSERT_TRUE(movie_.play(CMoviePlayer::getMovieVolume()));

  const Rgba grey{128, 128, 128, 255};
  const Rgba lineColour{255, 220, 120, 255};
  ASSERT_EQ(movie_.getLines().size(), 0u);
  frame();
  ASSERT_EQ(movie_.getLines().size(), 1u) << "the line is active";
  EXPECT_EQ(countNear(0, 0, kWidth, kHeight, {0, 0, 0, 255}, 0), kWidth * kHeight)
      << "no picture yet: the black backdrop alone";

  fake->picture = true;
  frame();
  ASSERT_EQ(movie_.getLines().size(), 1u);
  const SubtitleLine& line = movie_.getLines()[0];
  EXPECT_EQ(line.text, "A quiet night over the old road.");
  const int width = game_->getFont(1).getTextWidth(line.text.c_str(), 1);
  const int left = 640 - width / 2;
  ASSERT_EQ(line.x, static_cast<float>(left));
  ASSERT_GT(width, 100);
  const int top = static_cast<int>(line.y);
  const int bottom = std::min(kHeight, top + 40);

  // The picture fills the 16:9 target; the line lies in its band only.
  expectNear(at(5, 5), grey, 4);
  expectNear(at(kWidth - 5, kHeight - 5), grey, 4);
  expectNear(at(640, 600), grey, 4);
  EXPECT_GT(countNear(left, top, left + width, bottom, lineColour, 8), 100) << "the line's glyphs";
  EXPECT_EQ(countNear(0, top, left - 4, bottom, lineColour, 40), 0) << "nothing left of the line";
  EXPECT_EQ(countNear(left + width + 4, top, kWidth, bottom, lineColour, 40), 0) << "nothing right of it";
  EXPECT_EQ(countNear(0, 0, kWidth, top - 4, lineColour, 40), 0) << "nothing above it";
}

TEST_F(GameMoviePlayerGL, TheTitleMoviePlaysWithItsLines) {
  // Movie 1 as the title plays it: looping from 4.8 s at the movie volume.
  ASSERT_TRUE(movie_.initialize(game_->getRenderer()));
  ASSERT_TRUE(movie_.open(1, true, 4.8));
  ASSERT_TRUE(movie_.play(CMoviePlayer::getMovieVolume()));
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (!movie_.hasFrame() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(5ms);
    movie_.update(1.0f / 60.0f);
  }
  ASSERT_TRUE(movie_.hasFrame()) << "no picture within 20 s";
  EXPECT_TRUE(movie_.isPlaying());
  frame();
  // Early pictures: the night sky at the top middle, the road's band at the
  // bottom left (movie pixels (320, 30) and (50, 350), drawn twice as large).
  expectNear(at(640, 60), {18, 22, 46, 255}, 12);
  expectNear(at(100, 700), {40, 60, 120, 255}, 12);

  // Its first line from 0.5 s.
  while (movie_.getLines().empty() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(5ms);
    movie_.update(1.0f / 60.0f);
  }
  ASSERT_EQ(movie_.getLines().size(), 1u);
  EXPECT_EQ(movie_.getLines()[0].text, "A quiet night over the old road.");
  EXPECT_FLOAT_EQ(movie_.getLines()[0].color[1], 220.0f / 255.0f);
  movie_.close();
  EXPECT_FALSE(movie_.isPlaying());
}

}  // namespace
