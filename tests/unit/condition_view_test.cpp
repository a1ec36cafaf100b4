// Condition icons over an actor: their clocks, the frame and place each is
// drawn at, the starvation icon while satiety is 0, time stop, and the kinds
// that place their icon their own way.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/condition/conditiontypes.h"
#include "game/condition/damageconditions.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/state/gamerandom.h"
#include "support/fake_texture_source.h"
#include "support/orb_holder_item.h"
#include "support/recording_sprite_draw.h"

namespace {

using T = eConditionType;

// Drives the icons with a fake texture source and a recording drawer, so tests compare the draw
// calls themselves instead of pixels.
class ConditionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The services are one shared object for the whole program, so each test starts from an empty
    // set.
    ActorServices::getInstance() = ActorServices{};
    // Icon clocks start at a random point. The seed makes runs repeatable, but the tests still
    // read the actual time from the condition instead of relying on a particular start.
    GameRandom::Instance().setSeed(13105);
    source_.fileCounts = {{static_cast<int32_t>(FileGroup::StatusEffects), 6}};
    container_.setSource(&source_);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(TextureGroup::StatusEffects, FileGroup::StatusEffects, false, 0));
    // Actors reach their icon sheets through this pointer, so the container is filled first and
    // then published.
    ActorServices::getInstance().textures = &container_;
    actor_.category_ = eActorCategory::Player;
    actor_.centre_ = {0.5f, 1.0f};  // anchored at the feet: no shift
  }
  void TearDown() override {
    // Also drops callbacks set by a test, such as a timeStopped lambda that refers to a local
    // variable of the finished test body.
    ActorServices::getInstance() = ActorServices{};
    // The container outlives the actor (declared first), which gives its
    // sheets back when it goes.
  }

  // The source rectangle's left and top of a frame of an icon record.
  static std::pair<float, float> FrameOrigin(int icon, float time) {
    // The record is used without a null check, so the icon must have one; the -1 that RaceKiller
    // reports must not come here.
    const ConditionIconRecord& r = *GetConditionIconRecord(icon);
    // Rounds down to the frame being shown: at 12 frames a second, 0.25 s is frame 3.
    const int frame = static_cast<int>(static_cast<float>(r.framesPerSecond) * time);
    // Fewer than two columns means one row of any length; otherwise the frames fill row by row.
    // With 8 columns, frame 13 is in column 5 of row 1.
    if (r.columns < 2) return {static_cast<float>(r.sourceX + frame * r.width), static_cast<float>(r.sourceY)};
    return {static_cast<float>(r.sourceX + frame % r.columns * r.width),
            static_cast<float>(r.sourceY + frame / r.columns * r.height)};
  }

  // Declared before the container that is handed its address, and so destroyed after it.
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
  // Having the icon bit is not enough: without a record the kind reports -1 and draws nothing.
  EXPECT_EQ(actor_.conditions_.Find(static_cast<int>(T::RaceKiller))->GetIcon(), -1);
  ASSERT_EQ(freeze->GetIcon(), 0);
  EXPECT_FLOAT_EQ(freeze->GetIconPeriod(), 8.0f / 12.0f);
  EXPECT_GE(freeze->GetIconTime(), 0.0f);
  EXPECT_LT(freeze->GetIconTime(), freeze->GetIconPeriod()) << "starts somewhere in its cycle";

  // The clock wraps at the period.
  const float before = armor->GetIconTime();
  // A full period brings the clock back to where it was, so only the extra 0.25 s shows. The
  // expected value is wrapped as well, since the random start may lie close to the end.
  actor_.UpdateConditionView(armor->GetIconPeriod() + 0.25f);
  EXPECT_NEAR(armor->GetIconTime(), std::fmod(before + 0.25f, armor->GetIconPeriod()), 1e-4);

  actor_.DrawConditionView(&drawer_, {200.0f, 300.0f});
  // An ASSERT, because the lines below index into the calls.
  ASSERT_EQ(drawer_.calls.size(), 2u) << "Quick and RaceKiller draw nothing; satiety is not 0";
  const auto& ice = drawer_.calls[0];
  const auto [iceLeft, iceTop] = FrameOrigin(0, freeze->GetIconTime());
  EXPECT_EQ(ice.x, 200.0f);
  EXPECT_EQ(ice.y, 300.0f - 64.0f);
  EXPECT_EQ(ice.source.left, iceLeft);
  EXPECT_EQ(ice.source.top, iceTop);
  EXPECT_EQ(ice.source.right - ice.source.left, 128.0f);
  EXPECT_EQ(ice.source.bottom - ice.source.top, 64.0f);
  // The pivot is half of the 128 by 64 frame, so the icon is placed by its middle.
  EXPECT_EQ(ice.pivotX, 64.0f);
  EXPECT_EQ(ice.pivotY, 32.0f);
  EXPECT_EQ(ice.scaleX, 1.0f);
  EXPECT_EQ(ice.blendKind, 2);
  const auto& shell = drawer_.calls[1];
  const auto [shellLeft, shellTop] = FrameOrigin(34, armor->GetIconTime());
  EXPECT_EQ(shell.source.left, shellLeft);
  EXPECT_EQ(shell.source.top, shellTop);
  EXPECT_EQ(shell.y, 300.0f - 120.0f);
  // Record scales are fixed-point with 4096 as one, so 4608 draws at 1.125.
  EXPECT_FLOAT_EQ(shell.scaleX, 4608.0f / 4096.0f);
  EXPECT_NE(ice.texture, shell.texture) << "sheets 0 and 3";

  // An owner anchored higher draws its icons lower.
  drawer_.calls.clear();
  actor_.centre_ = {0.5f, 0.5f};
  actor_.DrawConditionView(&drawer_, {200.0f, 300.0f});
  ASSERT_EQ(drawer_.calls.size(), 2u);
  // Moving the anchor from the feet to the middle shifts the icon 85 down, from 236 to 321.
  EXPECT_EQ(drawer_.calls[0].y, 300.0f - 64.0f + 85.0f);
}

TEST_F(ConditionViewTest, StarvationIconRunsOnItsOwnClockAndTimeStopHoldsTheOthers) {
  // A partner at first, because time stop treats partners and the player differently.
  actor_.category_ = eActorCategory::Friend;
  actor_.conditions_.Add(static_cast<int>(T::Freeze), 5, false);
  Condition* freeze = actor_.conditions_.Find(static_cast<int>(T::Freeze));
  actor_.satiety_ = 0;
  actor_.UpdateConditionView(0.25f);
  EXPECT_FLOAT_EQ(actor_.GetStarvationTime(), 0.25f);
  actor_.UpdateConditionView(0.5f);
  // The starvation clock began at zero, as the 0.25 above shows, so after 0.75 s it has passed its
  // period exactly once.
  EXPECT_NEAR(actor_.GetStarvationTime(), 0.75f - GetConditionIconPeriod(kStarvationIcon), 1e-5) << "wraps";

  bool stopped = true;
  // Captured by reference: the callback is valid only as long as this test's local variable.
  ActorServices::getInstance().timeStopped = [&stopped] { return stopped; };
  const float held = freeze->GetIconTime();
  const float starving = actor_.GetStarvationTime();
  actor_.UpdateConditionView(0.1f);
  // Compared exactly, because a held clock is not touched at all.
  EXPECT_EQ(freeze->GetIconTime(), held) << "time stop holds a partner's icons";
  EXPECT_NEAR(actor_.GetStarvationTime(), starving + 0.1f, 1e-5) << "the starvation clock runs on";
  // Same actor, same condition, time still stopped: only the category changes, so it alone decides
  // whether the clock runs.
  actor_.category_ = eActorCategory::Player;
  actor_.UpdateConditionView(0.1f);
  // The step of 0.1 s is shorter than Freeze's period of about 0.67 s, so it can't wrap round to
  // the same value.
  EXPECT_NE(freeze->GetIconTime(), held) << "the player's keep going";

  actor_.DrawConditionView(&drawer_, {50.0f, 80.0f});
  ASSERT_EQ(drawer_.calls.size(), 2u);
  // The starvation icon is drawn after those of the conditions, hence the second call.
  const auto& bowl = drawer_.calls[1];
  const auto [left, top] = FrameOrigin(kStarvationIcon, actor_.GetStarvationTime());
  EXPECT_EQ(bowl.source.left, left);
  EXPECT_EQ(bowl.source.top, top);
  EXPECT_EQ(bowl.y, 80.0f - 150.0f);
  EXPECT_NE(bowl.texture, drawer_.calls[0].texture) << "the starvation icon's sheet is entry 1";

  drawer_.calls.clear();
  // One point of satiety is enough to take the starvation icon away, leaving only Freeze's.
  actor_.satiety_ = 1;
  actor_.DrawConditionView(&drawer_, {50.0f, 80.0f});
  EXPECT_EQ(drawer_.calls.size(), 1u);
  // Nothing to compare here: the call passes by returning without a drawer.
  actor_.DrawConditionView(nullptr, {50.0f, 80.0f});
}

// Critical sits beside its owner on the side it faces, turned a quarter, with
// a second one turned back on the other side for a weapon in the shield hand;
// Flower grows with its owner and runs back and forth over its doubled
// period; ThreeStepKiller's frame pair moves on by the steps taken; Bind is
// drawn only over a shadow.
TEST_F(ConditionViewTest, KindsThatDrawTheirIconTheirOwnWay) {
  const float quarter = std::numbers::pi_v<float> * 0.5f;
  // Builds a fresh actor for each case, anchored at the feet so that no shift enters the expected
  // places. The caller owns it, and it is gone before the fixture's container.
  const auto owner = [](std::initializer_list<T> kinds) {
    auto actor = std::make_unique<CActor>();
    actor->category_ = eActorCategory::Player;
    actor->centre_ = {0.5f, 1.0f};
    for (T kind : kinds) actor->conditions_.Add(static_cast<int>(kind), 9, false);
    return actor;
  };

  struct Mark {
    float x;
    float angle;
  };
  struct Side {
    int facing;
    bool weaponInShieldHand;
    std::vector<Mark> marks;
  };
  orrin::test::OrbHolderItem secondWeapon;
  secondWeapon.category_ = static_cast<int8_t>(eItemCategory::Weapon);
  orrin::test::OrbHolderItem shield;
  shield.category_ = static_cast<int8_t>(eItemCategory::Shield);
  // The icon stands 35 to the side of x 200. Facings 0 and 3 give 235, 4 and 7 give 165, so the
  // change of side falls between 3 and 4. The second mark mirrors both the place and the turn.
  const Side sides[] = {
      {0, false, {{235.0f, quarter}}},
      {3, false, {{235.0f, quarter}}},
      {4, false, {{165.0f, quarter}}},
      {7, false, {{165.0f, quarter}}},
      {2, true, {{235.0f, quarter}, {165.0f, -quarter}}},
      {6, true, {{165.0f, quarter}, {235.0f, -quarter}}},
  };
  for (const Side& side : sides) {
    auto actor = owner({T::Critical});
    actor->facing_ = side.facing;
    // The slot is filled in every case, so it is the item's category, not an occupied slot, that
    // brings the second icon.
    actor->equipment_[static_cast<size_t>(eEquipSlot::Shield)] = side.weaponInShieldHand ? &secondWeapon : &shield;
    orrin::test::RecordingSpriteDraw drawer;
    actor->conditions_.DrawIcons(&drawer, 200.0f, 300.0f);
    ASSERT_EQ(drawer.calls.size(), side.marks.size()) << "facing " << side.facing;
    for (size_t i = 0; i < side.marks.size(); ++i) {
      EXPECT_FLOAT_EQ(drawer.calls[i].x, side.marks[i].x) << "facing " << side.facing << ", icon " << i;
      EXPECT_FLOAT_EQ(drawer.calls[i].angle, side.marks[i].angle) << "facing " << side.facing << ", icon " << i;
    }
    // The items are locals of this test, so the actor lets go of them before it is destroyed.
    actor->equipment_ = {};
  }

  for (const float scale : {1.0f, 1.4f, 0.6f}) {
    auto actor = owner({T::Flower});
    // Set after Flower is applied, so that this is the scale in force when the icon is drawn.
    actor->scaling_ = {scale, scale};
    const Condition* flower = actor->conditions_.Find(static_cast<int>(T::Flower));
    const float period = flower->GetIconPeriod();
    // One period forward and one back make a full cycle.
    EXPECT_FLOAT_EQ(period, 2.0f * GetConditionIconPeriod(flower->GetIcon()));
    const float t = flower->GetIconTime();
    orrin::test::RecordingSpriteDraw drawer;
    actor->conditions_.DrawIcons(&drawer, 200.0f, 300.0f);
    ASSERT_EQ(drawer.calls.size(), 1u) << scale;
    EXPECT_FLOAT_EQ(drawer.calls[0].scaleX, scale);
    // At scale 1.4 the offset of 150 becomes 210 and the icon is drawn at 90; at 0.6 it becomes 90
    // and the icon is at 210.
    EXPECT_FLOAT_EQ(drawer.calls[0].y, 300.0f - 150.0f * scale) << "its offset grows with it";
    // In the second half the time counts back from the end: with a cycle of 2 s, 1.5 s shows the
    // frame of 0.5 s.
    EXPECT_EQ(drawer.calls[0].source.left, FrameOrigin(flower->GetIcon(), t <= period / 2 ? t : period - t).first)
        << "back and forth, at " << t;
  }

  for (int steps = 0; steps <= 4; ++steps) {
    auto actor = owner({T::ThreeStepKiller});
    // Find returns the base type, and adding steps needs the concrete kind.
    auto* killer =
        dynamic_cast<ThreeStepKillerCondition*>(actor->conditions_.Find(static_cast<int>(T::ThreeStepKiller)));
    ASSERT_NE(killer, nullptr);
    killer->AddSteps(steps);
    const ConditionIconRecord& record = *GetConditionIconRecord(killer->GetIcon());
    EXPECT_FLOAT_EQ(killer->GetIconPeriod(), 2.0f / static_cast<float>(record.framesPerSecond)) << "a two-frame loop";
    // The clock runs over two frames only, so this is 0 or 1, the place within the pair.
    const int within = static_cast<int>(static_cast<float>(record.framesPerSecond) * killer->GetIconTime());
    // Each step moves on by two frames up to the third: no steps show frames 0 and 1, three show 6
    // and 7, and a fourth stays there.
    const int pair = 2 * std::min(steps, 3);
    orrin::test::RecordingSpriteDraw drawer;
    actor->conditions_.DrawIcons(&drawer, 200.0f, 300.0f);
    ASSERT_EQ(drawer.calls.size(), 1u);
    EXPECT_EQ(drawer.calls[0].source.left, static_cast<float>(record.sourceX + (pair + within) * record.width))
        << steps << " steps";
  }

  auto bound = owner({T::Bind});
  orrin::test::RecordingSpriteDraw hidden;
  bound->conditions_.DrawIcons(&hidden, 200.0f, 300.0f);
  EXPECT_TRUE(hidden.calls.empty()) << "no shadow shown, no icon";
  // The flag is raised without applying Bind again, so the shadow is checked at each drawing, not
  // when the condition starts.
  bound->stateFlags_ |= ActorState::VisibleShadow;
  orrin::test::RecordingSpriteDraw shown;
  bound->conditions_.DrawIcons(&shown, 200.0f, 300.0f);
  EXPECT_EQ(shown.calls.size(), 1u);
}

TEST_F(ConditionViewTest, IconsComeFromTheActorsContainerAndNoneWithoutAny) {
  actor_.satiety_ = 0;
  // The actor has no conditions, so the starvation icon is the only one that could be drawn.
  ActorServices::getInstance().textures = nullptr;
  actor_.DrawConditionView(&drawer_, {50.0f, 80.0f});
  EXPECT_TRUE(drawer_.calls.empty()) << "no container: no starvation icon, and no crash";

  CActor other;
  other.category_ = eActorCategory::Player;
  other.satiety_ = 0;
  // Published after this second actor was made, which shows that the container is looked up when
  // drawing and not kept from construction.
  ActorServices::getInstance().textures = &container_;
  other.DrawConditionView(&drawer_, {50.0f, 80.0f});
  EXPECT_EQ(drawer_.calls.size(), 1u) << "the actors' container serves the starvation icon";
}

}  // namespace
