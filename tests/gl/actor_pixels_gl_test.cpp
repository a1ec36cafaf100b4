// Actors drawn on software GL from the sample sheets: the shadow under the
// feet, the body, a stealthy partner at a third of its alpha beside an enemy
// drawn as it is, and the level plate's tinted digits.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/resource/archivetexturesource.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "support/condition_support.h"
#include "support/engine_gl.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"

namespace {

using orrin::test::Rgba;

constexpr int kFrameW = 640, kFrameH = 360;
const Rgba kGround{128, 128, 128, 255};

class ActorPixels : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    runFolder_.emplace();
    files_ = std::make_unique<orrin::test::MountedGameFiles>(true);
    source_ = std::make_unique<ArchiveTextureSource>(&device());
    container_.setSource(source_.get());
    container_.setLowSpec(true);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(addTextureGroups(container_));
    ActorServices::getInstance() = ActorServices{};
    ActorServices::getInstance().textures = &container_;
  }
  void TearDown() override {
    actors_.clear();
    ActorServices::getInstance() = ActorServices{};
    container_.finalize();
    files_.reset();
    runFolder_.reset();
    EngineGLTest::TearDown();
  }

  // An actor of the sample sheet standing at (x, y) of the 1280 x 720 canvas, facing south.
  CActor& Make(eActorCategory category, int sheet, float x, float y, int level = 1) {
    actors_.push_back(std::make_unique<CActor>());
    CActor& a = *actors_.back();
    a.centre_ = {0.5f, 1.0f};
    a.SetCategory(category);
    a.level_ = level;
    a.SetActorType(12, true);
    a.InitAfterSpawn();
    a.SetTexture(sheet);
    a.facing_ = 4;
    a.PlayStandAnim(4);
    a.pixelPos_ = {x, y};
    return a;
  }
  void Draw() {
    auto target = makeTarget(kFrameW, kFrameH);
    scaleCanvasTo(kFrameW, kFrameH);
    frame(*target, [&] {
      sprites().fillRect({kGround.r / 255.0f, kGround.g / 255.0f, kGround.b / 255.0f, 1.0f}, nullptr);
      for (auto& a : actors_) a->Draw(&sprites(), {0.0f, 0.0f});
    });
  }
  // The pixel of canvas point (x, y) (the target is half the canvas).
  Rgba At(float x, float y) const { return at(static_cast<int>(x / 2.0f), static_cast<int>(y / 2.0f)); }

  CTextureContainer container_;
  std::vector<std::unique_ptr<CActor>> actors_;

 private:
  std::optional<orrin::test::InRunFolder> runFolder_;
  std::unique_ptr<orrin::test::MountedGameFiles> files_;
  std::unique_ptr<ArchiveTextureSource> source_;
};

TEST_F(ActorPixels, ShadowBodyStealthAndLevelDigits) {
  CActor& player = Make(eActorCategory::Player, 4, 200.0f, 400.0f);
  player.SetVisibleShadow(true);
  CActor& bare = Make(eActorCategory::Player, 4, 400.0f, 400.0f);
  CActor& partner = Make(eActorCategory::Friend, 6, 600.0f, 400.0f);
  orrin::test::SetCondition(partner, eConditionType::Stealth, true);
  CActor& plain = Make(eActorCategory::Friend, 6, 800.0f, 400.0f);
  CActor& enemy = Make(eActorCategory::Enemy, 5, 1000.0f, 400.0f, 7);
  orrin::test::SetCondition(enemy, eConditionType::Stealth, true);
  ASSERT_EQ(player.GetFrameTable().size(), 288u);
  Draw();

  // The shadow lies under the feet; without it the ground shows.
  const Rgba shadow = At(player.pixelPos_.x, player.pixelPos_.y + 12.0f);
  EXPECT_LT(shadow.r, kGround.r - 20) << shadow;
  expectNear(At(bare.pixelPos_.x, bare.pixelPos_.y + 12.0f), kGround, 2);

  // The body: the main character's blue tunic 40 pixels above the feet.
  const Rgba tunic{48, 96, 192, 255};
  expectNear(At(bare.pixelPos_.x, bare.pixelPos_.y - 40.0f), tunic, 6);

  // The partner's green coat, and a third of it over the ground with Stealth.
  const Rgba coat = At(plain.pixelPos_.x, plain.pixelPos_.y - 40.0f);
  expectNear(coat, {58, 154, 90, 255}, 6);
  const Rgba faint = At(partner.pixelPos_.x, partner.pixelPos_.y - 40.0f);
  // (The target keeps the alpha of the last draw: a third.)
  expectNear(faint, {(coat.r + 2 * kGround.r) / 3, (coat.g + 2 * kGround.g) / 3, (coat.b + 2 * kGround.b) / 3, 85}, 6);

  // The enemy with Stealth is drawn as it is; its level digit 7 is tinted.
  EXPECT_GT(At(enemy.pixelPos_.x, enemy.pixelPos_.y - 30.0f).g, 130) << "the crawler's green body";
  const Rgba digit = At(enemy.pixelPos_.x + 29.0f + 6.0f, enemy.pixelPos_.y - 51.0f + 1.0f);
  expectNear(digit, {255, 130, 140, 255}, 12);
  EXPECT_NE(At(enemy.pixelPos_.x, enemy.pixelPos_.y - 40.0f), kGround) << "the plate";
}

}  // namespace
