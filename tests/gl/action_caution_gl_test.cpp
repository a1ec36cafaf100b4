// The turn-limit caution's mark on GL: the action pushes one command at the
// HUD's priority, which copies its rectangle of common texture 6 to its place
// on the 1280 x 720 screen, above what lies further back and below what lies
// in front. Common texture 6 is made here: the mark's rectangle green with a
// blue corner, the rest of the atlas red, so a wrong source shows; then the
// sample content's own sheet shows its badge at the same place.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/action/presentationactions.h"
#include "game/render/renderqueue.h"
#include "game/resource/textureset.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "support/build_paths.h"
#include "support/engine_gl.h"

namespace {

using orrin::test::Rgba;

constexpr int kAtlasWidth = 800;
constexpr int kAtlasHeight = 320;
constexpr int32_t kCautionGroup = 13;
constexpr Rgba kMarkGreen{0, 255, 0, 255};
constexpr Rgba kMarkCorner{0, 0, 255, 255};
constexpr Rgba kAtlasRed{255, 0, 0, 255};

// Seven common textures: 6 the atlas, the others small and grey.
class CautionAtlasSource : public ITextureSource {
 public:
  std::shared_ptr<vx::Texture> atlas;
  std::shared_ptr<vx::Texture> other;
  int32_t getFileCount(int32_t) override { return 7; }
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 0; }
  Result loadTexture(int32_t, int32_t index, int32_t) override { return {index == 6 ? atlas : other, {}}; }
};

class CautionMarkGL : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    source_.atlas = makeAtlas();
    source_.other = solidTexture({128, 128, 128, 255});
    ASSERT_NE(source_.atlas, nullptr);
    container_.setSource(&source_);
    container_.setLowSpec(true);  // the atlas's pixels are its logical size
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(kCautionGroup, kCautionGroup, false, 0));
    ASSERT_TRUE(common_.bindGroup(kCautionGroup));
    ASSERT_TRUE(common_.loadAll(0x22));
    ASSERT_NE(common_.resolve(6), nullptr);
    GameServices& game = GameServices::getInstance();
    game.commonTextures = &common_;
    game.renderQueue = &queue_;
    game.sprites = &sprites();
  }
  // The made atlas: the mark's rectangle green with a blue corner, the rest red.
  virtual std::shared_ptr<vx::Texture> makeAtlas() {
    std::vector<Rgba> texels(static_cast<size_t>(kAtlasWidth * kAtlasHeight), kAtlasRed);
    const auto left = static_cast<int>(CCautionAction::kMarkLeft);
    const auto top = static_cast<int>(CCautionAction::kMarkTop);
    const auto right = static_cast<int>(CCautionAction::kMarkRight);
    const auto bottom = static_cast<int>(CCautionAction::kMarkBottom);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const bool corner = x < left + 10 && y < top + 10;
        texels[static_cast<size_t>(y * kAtlasWidth + x)] = corner ? kMarkCorner : kMarkGreen;
      }
    }
    return makeTexture(kAtlasWidth, kAtlasHeight, texels);
  }
  void TearDown() override {
    GameServices& game = GameServices::getInstance();
    game.commonTextures = nullptr;
    game.renderQueue = nullptr;
    game.sprites = nullptr;
    common_.clear();
    container_.finalize();
    EngineGLTest::TearDown();
  }

  CautionAtlasSource source_;
  CTextureContainer container_;
  CTextureSet common_{&container_};
  Orrin::Graphics::QzRenderQueue queue_;
};

TEST_F(CautionMarkGL, MarkDrawnAtItsPlaceBetweenFartherAndNearerLayers) {
  auto target = makeTarget(1280, 720);
  scaleCanvasTo(1280, 720);
  const auto x = static_cast<int>(CCautionAction::kMarkX);
  const auto y = static_cast<int>(CCautionAction::kMarkY);
  const int side = static_cast<int>(CCautionAction::kMarkRight - CCautionAction::kMarkLeft);
  const Orrin::Graphics::Rect back{0, 0, 1280, 720};
  // In front of the mark: a white square over its lower right quarter.
  const Orrin::Graphics::Rect front{static_cast<float>(x + side / 2), static_cast<float>(y + side / 2),
                                    static_cast<float>(x + side), static_cast<float>(y + side)};
  CCautionAction caution(1);
  frame(*target, [&] {
    queue_.Clear();
    queue_.Push(static_cast<uint32_t>(eDrawPriority::HeadupDisplay) + 1,
                [&] { sprites().fillRect({0.2f, 0.2f, 0.2f, 1.0f}, &back); });
    caution.Draw();
    queue_.Push(static_cast<uint32_t>(eDrawPriority::HeadupDisplay) - 1,
                [&] { sprites().fillRect({1.0f, 1.0f, 1.0f, 1.0f}, &front); });
    ASSERT_EQ(queue_.GetCount(), 3u) << "one command for the mark";
    EXPECT_EQ(queue_.GetPriority(1), 5u);
    queue_.Sort();
    queue_.Draw();
  });

  // The rectangle's corner at the mark's place, the rest of it green.
  expectNear(at(x + 3, y + 3), kMarkCorner, 8);
  expectNear(at(x + 20, y + 20), kMarkGreen, 8);
  expectNear(at(x + side - 4, y + 4), kMarkGreen, 8);
  expectNear(at(x + 4, y + side - 4), kMarkGreen, 8);
  // Nothing of the atlas beyond the rectangle, the backdrop around it.
  for (const auto& [px, py] : {std::pair{x - 3, y + 20}, std::pair{x + 20, y - 3}, std::pair{x + side + 3, y + 20},
                               std::pair{x + 20, y + side + 3}}) {
    expectNear(at(px, py), {51, 51, 51, 255}, 8);
  }
  // The nearer layer covers the mark.
  expectNear(at(x + side - 10, y + side - 10), {255, 255, 255, 255}, 8);
}

TEST_F(CautionMarkGL, NothingDrawnWithoutItsTextureOrQueue) {
  CCautionAction caution(0);
  GameServices::getInstance().commonTextures = nullptr;
  caution.Draw();
  EXPECT_TRUE(queue_.IsEmpty()) << "no common textures";
  GameServices::getInstance().commonTextures = &common_;
  GameServices::getInstance().renderQueue = nullptr;
  caution.Draw();  // no queue: nothing to push into
  EXPECT_TRUE(queue_.IsEmpty());
}

// The sample content's common sheet at its logical size (the low-end data's).
class CautionMarkSampleGL : public CautionMarkGL {
 protected:
  std::shared_ptr<vx::Texture> makeAtlas() override {
    return pngTexture(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/half/ui_common.png");
  }
};

TEST_F(CautionMarkSampleGL, TheSampleSheetsBadgeShowsAtTheMarksPlace) {
  auto target = makeTarget(1280, 720);
  scaleCanvasTo(1280, 720);
  const Orrin::Graphics::Rect back{0, 0, 1280, 720};
  CCautionAction caution(2);
  frame(*target, [&] {
    queue_.Clear();
    queue_.Push(static_cast<uint32_t>(eDrawPriority::HeadupDisplay) + 1,
                [&] { sprites().fillRect({0.2f, 0.2f, 0.2f, 1.0f}, &back); });
    caution.Draw();
    queue_.Sort();
    queue_.Draw();
  });
  const auto x = static_cast<int>(CCautionAction::kMarkX);
  const auto y = static_cast<int>(CCautionAction::kMarkY);
  const int side = static_cast<int>(CCautionAction::kMarkRight - CCautionAction::kMarkLeft);
  const int middle = side / 2;
  const Rgba backdrop{51, 51, 51, 255};
  const Rgba rim{58, 28, 8, 255};
  const Rgba amber{240, 168, 24, 255};
  // The colour only: the target's alpha is what the last blended draw left.
  const auto colourAt = [this](int px, int py) {
    Rgba c = at(px, py);
    c.a = 255;
    return c;
  };
  // A round badge: the backdrop shows at its rectangle's corners and around it.
  expectNear(colourAt(x + 1, y + 1), backdrop, 8);
  expectNear(colourAt(x + side - 2, y + side - 2), backdrop, 8);
  expectNear(colourAt(x - 3, y + middle), backdrop, 8);
  // Its dark rim, the amber face and the exclamation mark's bar and dot.
  expectNear(at(x + 2, y + middle), rim, 12);
  expectNear(at(x + 9, y + middle), amber, 12);
  expectNear(at(x + middle, y + 40), rim, 12);
  expectNear(at(x + middle, y + 77), rim, 12);
}

}  // namespace
