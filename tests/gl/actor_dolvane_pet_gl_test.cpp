// Dolvane's resting pet on software GL, from the sample sheet and effect
// pictures: drawn over her body while she faces north, north-east, east or
// north-west, and under it while she faces south-east round to west.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/dolvane.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/resource/archivetexturesource.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "support/dungeon_floor.h"
#include "support/engine_gl.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"

namespace {

using orrin::test::Rgba;

constexpr int kPetFrameW = 640, kPetFrameH = 360;
const Rgba kPetGround{128, 128, 128, 255};
// Her body's point the pet is laid over: 40 pixels above her feet.
constexpr float kPetBodyLift = 40.0f;

class DolvanePetPixels : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    runFolder_.emplace();
    files_ = std::make_unique<orrin::test::MountedGameFiles>(true);
    source_ = std::make_unique<ArchiveTextureSource>(&device());
    // The pet is an effect, which draws from the game's own container.
    CTextureContainer& container = CTextureContainer::getInstance();
    container.setSource(source_.get());
    container.setLowSpec(true);
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(addTextureGroups(container));
    ActorServices::getInstance() = ActorServices{};
    ActorServices::getInstance().textures = &container;
    BuildFloor(map_, std::vector<std::string>(6, std::string(10, '.')));
    CGameObjManager::DestroyInstance();
    CGameObjManager::GetInstance()->Initialize(&map_);
  }
  void TearDown() override {
    dolvane_.reset();
    CGameObjManager::GetInstance()->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
    ActorServices::getInstance() = ActorServices{};
    CTextureContainer::getInstance().finalize();
    CTextureContainer::getInstance().setSource(nullptr);
    files_.reset();
    runFolder_.reset();
    EngineGLTest::TearDown();
  }

  // The partner Dolvane in her sheet at (x, y) of the 1280 x 720 canvas, facing the direction,
  // her pet placed at rest and its picture loaded: her behaviour, or nothing (the failure said)
  // when the behaviour or the pet is missing.
  Dolvane* Make(int facing, float x, float y) {
    dolvane_ = std::make_unique<CActor>();
    CActor& a = *dolvane_;
    a.centre_ = {0.5f, 1.0f};
    a.SetCategory(eActorCategory::Friend);
    a.SetActorType(Dolvane::kActorType, true);
    a.InitAfterSpawn();
    a.SetTexture(kSheetDolvane);
    a.facing_ = facing;
    a.PlayStandAnim(facing);
    a.pixelPos_ = {x, y};
    dolvaneBehaviour_ = dynamic_cast<Dolvane*>(a.GetBehaviour());
    if (dolvaneBehaviour_ == nullptr) {
      ADD_FAILURE() << "no Dolvane behaviour";
      return nullptr;
    }
    dolvaneBehaviour_->PlacePet();
    if (dolvaneBehaviour_->Pet() == nullptr) {
      ADD_FAILURE() << "no pet placed";
      return nullptr;
    }
    // The pet's picture is asked for in the background; this frame wants it now.
    CTextureContainer::getInstance().loadTogether({dolvaneBehaviour_->Pet()->GetTexture().get()});
    return dolvaneBehaviour_;
  }
  // The frame with her pet at `shift` from her body's point (`withPet`), or without it;
  // after a Make that gave her.
  void Draw(bool withPet, FloatPoint shift = {0.0f, 0.0f}) {
    CEffect* pet = dolvaneBehaviour_->Pet();
    pet->pixelPos_ = {dolvane_->pixelPos_.x + shift.x, dolvane_->pixelPos_.y - kPetBodyLift + shift.y};
    pet->alpha_ = dolvane_->alpha_;  // as her update leaves it
    pet->visible_ = withPet ? 0 : 1;  // 1: left to the floor, which this frame does not draw
    auto target = makeTarget(kPetFrameW, kPetFrameH);
    scaleCanvasTo(kPetFrameW, kPetFrameH);
    frame(*target, [&] {
      sprites().fillRect({kPetGround.r / 255.0f, kPetGround.g / 255.0f, kPetGround.b / 255.0f, 1.0f}, nullptr);
      dolvane_->Draw(&sprites(), {0.0f, 0.0f});
    });
  }
  // The pixel of canvas point (x, y) (the target is half the canvas).
  Rgba At(float x, float y) const { return at(static_cast<int>(x / 2.0f), static_cast<int>(y / 2.0f)); }
  // The canvas middle of the pixels in the pet's tawny fur; nothing when none shows.
  std::optional<FloatPoint> FurMiddle() const {
    int x0 = kPetFrameW, y0 = kPetFrameH, x1 = -1, y1 = -1;
    for (int y = 0; y < kPetFrameH; ++y) {
      for (int x = 0; x < kPetFrameW; ++x) {
        if (!IsFur(at(x, y))) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    }
    if (x1 < 0) return std::nullopt;
    return FloatPoint{static_cast<float>(x0 + x1), static_cast<float>(y0 + y1)};  // (twice the target's middle)
  }
  static bool IsFur(const Rgba& p) {
    return std::abs(p.r - kPetFur.r) <= 12 && std::abs(p.g - kPetFur.g) <= 12 && std::abs(p.b - kPetFur.b) <= 12;
  }
  static constexpr Rgba kPetFur{200, 144, 58, 255};

  CDungeonMap map_;
  std::unique_ptr<CActor> dolvane_;
  Dolvane* dolvaneBehaviour_ = nullptr;  // dolvane_'s, as Make found it

 private:
  std::optional<orrin::test::InRunFolder> runFolder_;
  std::unique_ptr<orrin::test::MountedGameFiles> files_;
  std::unique_ptr<ArchiveTextureSource> source_;
};

TEST_F(DolvanePetPixels, TheRestingPetIsOverHerFacingNorthToEastAndUnderHerFacingSouthEastToWest) {
  constexpr float kX = 640.0f, kY = 400.0f;
  // Where the pet's fur lands for its position, seen while it is drawn over her: the shift
  // that lays the middle of its body on her body's point.
  ASSERT_NE(Make(2, kX, kY), nullptr);
  Draw(true);
  const std::optional<FloatPoint> fur = FurMiddle();
  ASSERT_TRUE(fur.has_value()) << "the pet draws no fur";
  const FloatPoint shift{kX - fur->x, kY - kPetBodyLift - fur->y};

  constexpr bool kPetOverHer[8] = {true, true, true, false, false, false, false, true};
  for (int facing = 0; facing < 8; ++facing) {
    SCOPED_TRACE("facing " + std::to_string(facing));
    ASSERT_NE(Make(facing, kX, kY), nullptr);
    Draw(false);
    const Rgba body = At(kX, kY - kPetBodyLift);
    ASSERT_FALSE(IsFur(body));
    ASSERT_NE(body, kPetGround) << "her body is drawn where the pet goes";
    Draw(true, shift);
    const Rgba shown = At(kX, kY - kPetBodyLift);
    if (kPetOverHer[facing]) {
      // The pet at its drawn size: the middle of its fur may be its fur or its nose, not her body.
      EXPECT_FALSE(shown.r == body.r && shown.g == body.g && shown.b == body.b) << "the pet covers her: " << shown;
    } else {
      EXPECT_EQ(shown.r, body.r) << "her body covers the pet";
      EXPECT_EQ(shown.g, body.g);
      EXPECT_EQ(shown.b, body.b);
    }
  }
}

}  // namespace
