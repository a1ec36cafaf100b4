// Condition icons over actors on GL with the sample condition icon sheets:
// a row of actors, each with icons of several sheets (one of the eight-column
// armour), one of them starving, against a reference image.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditiontypes.h"
#include "game/files/filesystem.h"
#include "game/resource/texturegroups.h"
#include "game/state/gamerandom.h"
#include "support/build_paths.h"
#include "support/engine_gl.h"
#include "support/golden_image.h"
#include "support/texture_list_source.h"

namespace {

using orrin::test::Rgba;
using T = eConditionType;

class ConditionIconsGL : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    for (int sheet = 0; sheet < 6; ++sheet) {
      source.textures.push_back(Load("sheet_" + std::to_string(sheet)));
      ASSERT_NE(source.textures.back(), nullptr) << sheet;
    }
    container.setSource(&source);
    container.setLowSpec(true);  // the pictures' pixels are their logical size
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(container.addGroup(TextureGroup::StatusEffects, FileGroup::StatusEffects, false, 0));
    ActorServices::getInstance().textures = &container;
    GameRandom::Instance().setSeed(145);  // the icons' starting points in their cycles
  }
  void TearDown() override {
    actors.clear();
    ActorServices::getInstance().textures = nullptr;
    container.finalize();
    EngineGLTest::TearDown();
  }

  std::shared_ptr<vx::Texture> Load(const std::string& name) {
    const std::string path = std::string(ORRIN_RUN_DIR) + "/../content-obj/status_effects/half/" + name + ".png";
    return pngTexture(path);
  }

  CActor& Actor(std::initializer_list<T> conditions, bool starving) {
    actors.push_back(std::make_unique<CActor>());
    CActor& actor = *actors.back();
    actor.category_ = eActorCategory::Player;
    actor.centre_ = {0.5f, 1.0f};
    for (T type : conditions) actor.conditions_.Add(static_cast<int>(type), 9, false);
    if (starving) actor.satiety_ = 0;
    actor.UpdateConditionView(0.3f);
    return actor;
  }

  orrin::test::TextureListSource source;  // the status-effect archive's six sheets
  CTextureContainer container;
  std::vector<std::unique_ptr<CActor>> actors;
};

TEST_F(ConditionIconsGL, IconsOverARowOfActors) {
  Actor({T::Freeze}, false);
  Actor({T::Armor, T::Sleep}, false);
  Actor({T::PIrreversible, T::Poisoning}, true);
  Actor({}, true);
  constexpr int kW = 640, kH = 360;
  auto target = makeTarget(kW, kH);
  scaleCanvasTo(kW, kH);
  frame(*target, [&] {
    sprites().fillRect({0.22f, 0.24f, 0.2f, 1.0f}, nullptr);  // the ground
    float x = 160.0f;
    for (auto& actor : actors) {
      actor->DrawConditionView(&sprites(), {x, 560.0f});
      x += 300.0f;
    }
  });
  orrin::test::ExpectMatchesGolden(pixels_, kW, kH, "condition_icons.png");
}

}  // namespace
