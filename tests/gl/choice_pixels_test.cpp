// The choice window drawn by the game on software GL, with the sample
// content's plates and main font: three answers, the second confirmed a
// quarter of a second ago (glowing and swelling), matched with a reference
// picture (tests/golden, the tolerance of golden_image.h: at most 1 in 200
// channels off by more than 2).
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "game/adventure/choicewindow.h"
#include "game/app/gamemanager.h"
#include "support/game_frame.h"
#include "support/golden_image.h"

namespace {

using orrin::test::Rgba;

// A grey background with the choice window over it, each a layer of the queue.
class ChoiceScene : public Orrin::SceneController::QzSceneBase {
 public:
  ChoiceScene() {
    for (const char* answer : {"Take the left path", "Take the right path", "Go back"}) window_.Add(answer);
    window_.SetCursor(1);
    window_.Decide();
    window_.Update(0.25f);
  }
  bool onDraw() override {
    Orrin::Graphics::QzRenderQueue& queue = CGameManager::GetInstance()->getRenderQueue();
    queue.Push(eDrawPriority::GameMenu, [this] { window_.Draw(); });
    queue.Push(eDrawPriority::BackGround, [] {
      const Orrin::Graphics::Rect canvas{0, 0, 1280, 720};
      CGameManager::GetInstance()->getRenderer()->getSpriteDraw()->fillRect({0.2f, 0.4f, 0.6f, 1.0f}, &canvas);
    });
    return true;
  }

 private:
  ChoiceWindow window_;
};

using ChoicePixels = orrin::test::GameFrameTest;

TEST_F(ChoicePixels, AConfirmedAnswerMidAnimationMatchesItsPicture) {
  ASSERT_NO_FATAL_FAILURE(startGame<ChoiceScene>());
  constexpr int w = 1280, h = 720;
  const std::vector<uint8_t> pixels = drawFrame(w, h);
  ASSERT_FALSE(pixels.empty());
  // Outside the stack the background shows; the plates cover the middle.
  EXPECT_EQ(orrin::test::pixelAt(pixels, w, 5, 5), (Rgba{51, 102, 153, 255}));
  EXPECT_NE(orrin::test::pixelAt(pixels, w, w / 2, (111 + 100 + 36) / 2), (Rgba{51, 102, 153, 255}));
  orrin::test::ExpectMatchesGolden(pixels, w, h, "choice_window_confirming.png");
}

}  // namespace
