// Condition icons over an actor: their clocks, the frame and place each is
// drawn at, the starvation icon while satiety is 0, and time stop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditiontypes.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/services/gameservices.h"
#include "game/state/gamerandom.h"
#include "support/fake_texture_source.h"
#include "support/recording_sprite_draw.h"

namespace {

using T = eConditionType;

class ConditionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActorServices::Get() = ActorServices{};
    GameRandom::Instance().setSeed(13105);
    source_.fileCounts = {{static_cast<int32_t>(FileGroup::StatusEffects), 6}};
    container_.setSource(&source_);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(TextureGroup::StatusEffects, FileGroup::StatusEffects, false, 0));
    GameServices::Get().textures = &container_;
    actor_.category_ = eActorCategory::Player;
    actor_.centre_ = {0.5f, 1.0f};  // anchored at the feet: no shift
  }
  void TearDown() override {
    GameServices::Get().textures = nullptr;
    ActorServices::Get() = ActorServices{};
    // The container outlives the actor (declared first), which gives its
    // sheets back when it goes.
  }

  // The source rectangle's left and top of a frame of an icon record.
  static std::pair<float, float> FrameOrigin(int icon, float time) {
    const ConditionIconRecord& r = *GetConditionIconRecord(icon);
    const int frame = static_cast<int>(static_cast<float>(r.framesPerSecond) * time);
    if (r.columns < 2) return {static_cast<float>(r.sourceX + frame * r.width), static_cast<float>(r.sourceY)};
    return {static_cast<float>(r.sourceX + frame % r.columns * r.width),
            static_cast<float>(r.sourceY + frame / r.columns * r.height)};
  }

  orrin::test::FakeTextureSource source_;
  CTextureContainer container_{std::chrono::milliseconds(1)};
  CActor actor_;
  orrin::test::RecordingSpriteDraw drawer_;
};

TEST_F(ConditionViewTest, IconsDrawTheirCurrentFrameAtTheirOffset) {
  actor_.conditions_.Add(static_cast<int>(T::Freeze), 5, false);   // icon 0: one row of 8 frames
  actor_.conditions_.Add(static_cast<int>(T::Armor), 5, false);    // icon 34: 8 columns, 52 frames, scale 4608
  actor_.conditions_.Add(static_cast<int>(T::Quick), 5, false);    // no icon
  actor_.conditions_.Add(static_cast<int>(T::RaceKiller), 5, false);  // the icon bit without a record
  Condition* freeze = actor_.conditions_.Find(static_cast<int>(T::Freeze));
  Condition* armor = actor_.conditions_.Find(static_cast<int>(T::Armor));
  EXPECT_EQ(actor_.conditions_.Find(static_cast<int>(T::RaceKiller))->GetIcon(), -1);
  ASSERT_EQ(freeze->GetIcon(), 0);
  EXPECT_FLOAT_EQ(freeze->GetIconPeriod(), 8.0f / 12.0f);
  EXPECT_GE(freeze->GetIconTime(), 0.0f);
  EXPECT_LT(freeze->GetIconTime(), freeze->GetIconPeriod()) << "starts somewhere in its cycle";

  // The clock wraps at the period.
  const float before = armor->GetIconTime();
  actor_.UpdateConditionView(armor->GetIconPeriod() + 0.25f);
  EXPECT_NEAR(armor->GetIconTime(), std::fmod(before + 0.25f, armor->GetIconPeriod()), 1e-4);

  actor_.DrawConditionView(&drawer_, {200.0f, 300.0f});
  ASSERT_EQ(drawer_.calls.size(), 2u) << "Quick and RaceKiller draw nothing; satiety is not 0";
  const auto& ice = drawer_.calls[0];
  const auto [iceLeft, iceTop] = FrameOrigin(0, freeze->GetIconTime());
  EXPECT_EQ(ice.x, 200.0f);
  EXPECT_EQ(ice.y, 300.0f - 64.0f);
  EXPECT_EQ(ice.source.left, iceLeft);
  EXPECT_EQ(ice.source.top, iceTop);
  EXPECT_EQ(ice.source.right - ice.source.left, 128.0f);
  EXPECT_EQ(ice.source.bottom - ice.source.top, 64.0f);
  EXPECT_EQ(ice.pivotX, 64.0f);
  EXPECT_EQ(ice.pivotY, 32.0f);
  EXPECT_EQ(ice.scaleX, 1.0f);
  EXPECT_EQ(ice.blendKind, 2);
  const auto& shell = drawer_.calls[1];
  const auto [shellLeft, shellTop] = FrameOrigin(34, armor->GetIconTime());
  EXPECT_EQ(shell.source.left, shellLeft);
  EXPECT_EQ(shell.source.top, shellTop);
  EXPECT_EQ(shell.y, 300.0f - 120.0f);
  EXPECT_FLOAT_EQ(shell.scaleX, 4608.0f / 4096.0f);
  EXPECT_NE(ice.texture, shell.texture) << "sheets 0 and 3";

  // An owner anchored higher draws its icons lower.
  drawer_.calls.clear();
  actor_.centre_ = {0.5f, 0.5f};
  actor_.DrawConditionView(&drawer_, {200.0f, 300.0f});
  ASSERT_EQ(drawer_.calls.size(), 2u);
  EXPECT_EQ(drawer_.calls[0].y, 300.0f - 64.0f + 85.0f);
}

TEST_F(ConditionViewTest, StarvationIconRunsOnItsOwnClockAndTimeStopHoldsTheOthers) {
  actor_.category_ = eActorCategory::Friend;
  actor_.conditions_.Add(static_cast<int>(T::Freeze), 5, false);
  Condition* freeze = actor_.conditions_.Find(static_cast<int>(T::Freeze));
  actor_.satiety_ = 0;
  actor_.UpdateConditionView(0.25f);
  EXPECT_FLOAT_EQ(actor_.GetStarvationTime(), 0.25f);
  actor_.UpdateConditionView(0.5f);
  EXPECT_NEAR(actor_.GetStarvationTime(), 0.75f - GetConditionIconPeriod(kStarvationIcon), 1e-5) << "wraps";

  bool stopped = true;
  ActorServices::Get().timeStopped = [&stopped] { return stopped; };
  const float held = freeze->GetIconTime();
  const float starving = actor_.GetStarvationTime();
  actor_.UpdateConditionView(0.1f);
  EXPECT_EQ(freeze->GetIconTime(), held) << "time stop holds a partner's icons";
  EXPECT_NEAR(actor_.GetStarvationTime(), starving + 0.1f, 1e-5) << "the starvation clock runs on";
  actor_.category_ = eActorCategory::Player;
  actor_.UpdateConditionView(0.1f);
  EXPECT_NE(freeze->GetIconTime(), held) << "the player's keep going";

  actor_.DrawConditionView(&drawer_, {50.0f, 80.0f});
  ASSERT_EQ(drawer_.calls.size(), 2u);
  const auto& bowl = drawer_.calls[1];
  const auto [left, top] = FrameOrigin(kStarvationIcon, actor_.GetStarvationTime());
  EXPECT_EQ(bowl.source.left, left);
  EXPECT_EQ(bowl.source.top, top);
  EXPECT_EQ(bowl.y, 80.0f - 150.0f);
  EXPECT_NE(bowl.texture, drawer_.calls[0].texture) << "the starvation icon's sheet is entry 1";

  drawer_.calls.clear();
  actor_.satiety_ = 1;
  actor_.DrawConditionView(&drawer_, {50.0f, 80.0f});
  EXPECT_EQ(drawer_.calls.size(), 1u);
  actor_.DrawConditionView(nullptr, {50.0f, 80.0f});
}

TEST_F(ConditionViewTest, IconsComeFromTheActorsContainerAndNoneWithoutAny) {
  actor_.satiety_ = 0;
  GameServices::Get().textures = nullptr;
  actor_.DrawConditionView(&drawer_, {50.0f, 80.0f});
  EXPECT_TRUE(drawer_.calls.empty()) << "no container: no starvation icon, and no crash";

  CActor other;
  other.category_ = eActorCategory::Player;
  other.satiety_ = 0;
  ActorServices::Get().textures = &container_;
  other.DrawConditionView(&drawer_, {50.0f, 80.0f});
  EXPECT_EQ(drawer_.calls.size(), 1u) << "the actors' container serves the starvation icon";
}

}  // namespace
