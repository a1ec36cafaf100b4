// Effects over fake time: playing once, holding, looping with a loop start,
// reversed play, following, the telling table rows, the draw call with its
// colour order and blend mode, bounds, the published names and the start-up
// play times taken from the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/effectdurations.h"
#include "game/files/filesystem.h"
#include "support/dungeon_floor.h"
#include "support/fake_texture_source.h"
#include "support/recording_sprite_draw.h"
#include "support/script_state.h"
#include "support/wait_for.h"

namespace {

constexpr int Row(eEffectType type) { return static_cast<int>(type); }

class EffectTest : public testing::Test {
 protected:
  void SetUp() override {
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    BuildFloor(map, {"....", "...."});
    manager->Initialize(&map);
  }
  void TearDown() override {
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
  // CreateEffect leaves the effect idle, with curAnim_ at -1; SetAnim(0) makes it play, provided
  // its type has a table row. The manager owns the result, so tests never delete it.
  CEffect* Started(int type) {
    CEffect* effect = manager->CreateEffect(type);
    effect->SetAnim(0);
    return effect;
  }

  CDungeonMap map;
  CGameObjManager* manager = nullptr;
};

TEST_F(EffectTest, CreationDefaults) {
  CEffect* effect = manager->CreateEffect(Row(eEffectType::Dark));
  EXPECT_EQ(effect->GetGameObjType(), eGameObjType::Effector);
  EXPECT_EQ(effect->GetEffectType(), 21);
  EXPECT_EQ(effect->GetRow(), GetEffectTableRow(21));
  EXPECT_EQ(effect->drawLayer_, 1);
  EXPECT_EQ(effect->pixelOffset_.x, 0.0f);
  EXPECT_EQ(effect->centre_.x, 0.5f);
  EXPECT_EQ(effect->centre_.y, 0.5f);
  EXPECT_EQ(effect->playOnce_, 1);
  EXPECT_EQ(effect->blendMode_, 2);
  EXPECT_EQ(effect->loopStartFrame_, -1);
  EXPECT_EQ(effect->curAnim_, -1) << "idle until started";
  EXPECT_EQ(effect->GetAtlasFrame(), -1);
  EXPECT_EQ(manager->GetList(eGameObjType::Effector).head, effect);

  CEffect* stray = manager->CreateEffect(MaxEffect);  // outside the table: no row, never plays
  EXPECT_EQ(stray->GetRow(), nullptr);
  stray->SetAnim(0);
  EXPECT_EQ(stray->curAnim_, -1);
  // Filled with values that add up to 10, so the check fails if GetBounds leaves the rectangle as
  // it was.
  BoundsRect bounds{1, 2, 3, 4};
  stray->GetBounds(bounds, {100, 100});
  EXPECT_EQ(bounds.x0 + bounds.y0 + bounds.x1 + bounds.y1, 0.0f);
}

TEST_F(EffectTest, PlayOnceShowsTheLastFrameThenReleasesItself) {
  // Effect_LvUpSmoke: 24 frames at 30 fps, once: 0.8 s.
  CEffect* effect = Started(Row(eEffectType::Effect_LvUpSmoke));
  EXPECT_FLOAT_EQ(effect->animLength_, 0.8f);
  effect->Update(0.5f);
  // 0.5 s at 30 fps is position 15 in the sequence; after 0.79 s it is 23.7, cut to 23, the last
  // of the 24.
  EXPECT_EQ(effect->GetAtlasFrame(), 15);
  effect->Update(0.29f);
  EXPECT_EQ(effect->GetAtlasFrame(), 23);  // the frame index stops at the last frame
  EXPECT_FALSE(effect->IsReleased());
  // Brings the time to 0.801 s. The extra millisecond puts it clearly past 0.8, so float rounding
  // in the added steps cannot decide the outcome.
  effect->Update(0.01f + 0.001f);
  EXPECT_TRUE(effect->IsReleased());
  EXPECT_EQ(effect->curAnim_, -1);
  // Releasing only moves the effect to the pending list; the object is not deleted yet, which is
  // why the test may go on reading it and call Draw.
  EXPECT_EQ(manager->GetPending().head, effect);
  orrin::test::RecordingSpriteDraw drawer;
  effect->Draw(&drawer, {});
  EXPECT_TRUE(drawer.calls.empty()) << "idle effects draw nothing";
}

TEST_F(EffectTest, HoldingKeepsTheLastFrameAndStops) {
  CEffect* effect = Started(Row(eEffectType::Effect_LvUpSmoke));
  effect->playOnce_ = 0;
  EXPECT_FALSE(effect->IsStopAnim());
  effect->Update(2.0f);
  EXPECT_FALSE(effect->IsReleased());
  // The time is held at the length, 0.8 s, where 0.8 x 30 would give position 24; the frame lookup
  // has to stop at 23.
  EXPECT_FLOAT_EQ(effect->animTime_, 0.8f);
  EXPECT_EQ(effect->GetAtlasFrame(), 23);
  EXPECT_TRUE(effect->IsStopAnim());
  effect->Update(1.0f);
  EXPECT_TRUE(effect->IsStopAnim());
  EXPECT_EQ(effect->GetAtlasFrame(), 23);
}

TEST_F(EffectTest, PositiveLoopCountsPlayThatManyTimes) {
  CEffect* effect = Started(Row(eEffectType::Effect_LvUpSmoke));
  effect->loopCount_ = 2;
  effect->Update(0.9f);
  EXPECT_FALSE(effect->IsReleased());
  // The overshoot is carried on: 0.9 - 0.8 = 0.1 s into the second round, with one round left.
  // Adding 0.75 s gives 0.85 s, past the end of the last round, and the effect releases itself.
  EXPECT_NEAR(effect->animTime_, 0.1f, 1e-5f);
  EXPECT_EQ(effect->loopCount_, 1);
  effect->Update(0.75f);
  EXPECT_TRUE(effect->IsReleased());
}

TEST_F(EffectTest, EndlessRowsRestartAtTheLoopStartFrame) {
  // The first endless row at 30 fps with more than 8 frames.
  int type = -1;
  for (int t = 0; t < MaxEffect && type < 0; ++t) {
    const EffectTableRow* row = GetEffectTableRow(t);
    // Looks the row up by its properties rather than by name. More than 8 frames are needed
    // because the test sets the loop start to frame 8.
    if (row->loopCount == -1 && row->framesPerSecond == 30 && row->frameCount > 8) type = t;
  }
  ASSERT_GE(type, 0);
  CEffect* effect = Started(type);
  effect->loopStartFrame_ = 8;
  const float length = effect->animLength_;
  effect->Update(length + 0.01f);
  // The rewind keeps the overshoot and adds the start of the loop: 0.01 s + 8 frames / 30 fps =
  // about 0.277 s.
  EXPECT_NEAR(effect->animTime_, 0.01f + 8.0f / 30.0f, 1e-5f);
  EXPECT_FALSE(effect->IsStopAnim());
  // A step of several loops rewinds until it is inside the loop again.
  effect->Update(3.0f * length);
  EXPECT_LT(effect->animTime_, length);
  EXPECT_GE(effect->animTime_, 8.0f / 30.0f);
  EXPECT_FALSE(effect->IsReleased());

  // Without a loop start every loop starts at 0; a loop start past the last
  // frame counts as none instead of rewinding for ever.
  for (int start : {-1, 200}) {
    CEffect* plain = Started(type);
    // 200 is beyond the end of every row, since EveryRowIsPlayable allows 64 frames at most.
    plain->loopStartFrame_ = start;
    plain->Update(length + 0.01f);
    EXPECT_NEAR(plain->animTime_, 0.01f, 1e-5f);
  }
}

TEST_F(EffectTest, PausedOrIdleEffectsDoNothing) {
  CActor actor;
  actor.pixelPos_ = {300, 300};
  CEffect* effect = Started(Row(eEffectType::Dark));
  effect->SetFollowed(&actor);
  effect->animPaused_ = 1;
  effect->Update(1.0f);
  EXPECT_EQ(effect->animTime_, 0.0f);
  // The pause skips the whole update: the actor stands at x 300, but the effect is not moved to
  // it.
  EXPECT_EQ(effect->pixelPos_.x, 0.0f) << "no following either";
  effect->animPaused_ = 0;
  effect->animSpeed_ = 0.5f;
  effect->Update(0.2f);
  EXPECT_FLOAT_EQ(effect->animTime_, 0.1f);
}

TEST_F(EffectTest, ReversedStartsAtTheLastEntryOfItsSequence) {
  CEffect* lightning = Started(Row(eEffectType::Lightning));
  lightning->reversed_ = 1;
  EXPECT_EQ(lightning->GetAtlasFrame(), 45);
  lightning->reversed_ = 0;
  EXPECT_EQ(lightning->GetAtlasFrame(), 0);
  CEffect* dark = Started(Row(eEffectType::Dark));
  dark->reversed_ = 1;
  // Position, not frame number, is reversed. Dark's sequence climbs to 11 and comes back down to
  // 1, so its last entry is frame 1, although the highest frame is 11.
  EXPECT_EQ(dark->GetAtlasFrame(), 1);
}

TEST_F(EffectTest, AFollowedObjectCarriesTheEffect) {
  CActor* actor = manager->CreateActor(3, 1, 0, 1, 0);  // pixel offset (50, 80)
  actor->pixelPos_ = {350.0f, 480.0f};
  CEffect* effect = Started(Row(eEffectType::Dark));
  effect->pixelOffset_ = {50.0f, -30.0f};
  effect->SetFollowed(actor);
  effect->Update(0.01f);
  EXPECT_FLOAT_EQ(effect->pixelPos_.x, 350.0f);
  // The actor's own offset is taken off and the effect's put on: x = 350 - 50 + 50 = 350, y = 480
  // - 80 - 30 = 370.
  EXPECT_FLOAT_EQ(effect->pixelPos_.y, 370.0f);
  actor->pixelPos_ = {450.0f, 480.0f};
  effect->Update(0.01f);
  EXPECT_FLOAT_EQ(effect->pixelPos_.x, 450.0f);

  // When the followed object is destroyed the effect stays where it was.
  map.DestroyGameObj(actor);
  EXPECT_EQ(effect->GetFollowed(), actor) << "released objects stay readable";
  manager->DestroyReleased(nullptr);
  // The pointer is cleared only when DestroyReleased really removes the actor. Without that the
  // next Update would read a dead object.
  EXPECT_EQ(effect->GetFollowed(), nullptr);
  effect->Update(0.01f);
  EXPECT_FLOAT_EQ(effect->pixelPos_.x, 450.0f);
}

TEST(EffectTable, TellingRows) {
  EXPECT_FLOAT_EQ(CEffect::GetDuration(Row(eEffectType::arrow)), 0.05f);
  EXPECT_EQ(CEffect::GetDuration(-1), 0.0f);
  EXPECT_EQ(CEffect::GetDuration(MaxEffect), 0.0f);

  const EffectTableRow& dark = *GetEffectTableRow(Row(eEffectType::Dark));
  EXPECT_EQ(dark.loopCount, -1);
  ASSERT_EQ(dark.frameCount, 22);
  const std::vector<int16_t> pingPong(dark.sequence, dark.sequence + 22);
  // Up to 11 and back to 1, with neither 11 nor 0 repeated at the turns: 12 + 10 = 22 entries.
  // Going round from 1 to 0 then runs smoothly.
  EXPECT_EQ(pingPong, (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

  const EffectTableRow& griffold = *GetEffectTableRow(Row(eEffectType::Griffold_NE));
  EXPECT_EQ(griffold.texture, 526);
  EXPECT_EQ(griffold.frameWidth, 150);
  EXPECT_EQ(griffold.frameHeight, 150);
  EXPECT_EQ(griffold.framesPerSecond, 11);
  EXPECT_EQ(griffold.loopCount, -1);
  EXPECT_EQ(std::vector<int16_t>(griffold.sequence, griffold.sequence + griffold.frameCount),
            (std::vector<int16_t>{6, 7, 8, 9, 10, 11}));

  const EffectTableRow& first = *GetEffectTableRow(0);
  EXPECT_EQ(first.frameWidth, 128);
  EXPECT_EQ(first.columns, 8);
  EXPECT_EQ(first.framesPerSecond, 70);
  EXPECT_EQ(first.frameCount, 64);
  EXPECT_EQ(first.loopCount, 1);
  const EffectTableRow& wide = *GetEffectTableRow(Row(eEffectType::bokyaku1_256x144_23));
  EXPECT_EQ(wide.frameWidth, 256);
  EXPECT_EQ(wide.frameHeight, 144);
  EXPECT_EQ(wide.columns, 4);
  EXPECT_EQ(wide.frameCount, 23);
  const EffectTableRow& held = *GetEffectTableRow(Row(eEffectType::Trap_deisui_marbeck_170));
  EXPECT_EQ(std::vector<int16_t>(held.sequence, held.sequence + held.frameCount), (std::vector<int16_t>{0, 1, 2, 1}));
}

TEST(EffectTable, EveryRowIsPlayable) {
  int once = 0, endless = 0, reordered = 0;
  for (int t = 0; t < MaxEffect; ++t) {
    SCOPED_TRACE(t);
    const EffectTableRow& row = *GetEffectTableRow(t);
    ASSERT_TRUE(row.loopCount == 1 || row.loopCount == -1);
    (row.loopCount == 1 ? once : endless) += 1;
    ASSERT_GE(row.framesPerSecond, 1);
    ASSERT_LE(row.framesPerSecond, 120);
    ASSERT_GE(row.frameCount, 1);
    ASSERT_LE(row.frameCount, 64);
    ASSERT_LT(row.texture, kEffectTexCount);
    ASSERT_GE(row.columns, 1);
    bool inOrder = true;
    for (int i = 0; i < row.frameCount; ++i) {
      // Every shown frame lies inside the picture.
      const int frame = row.sequence[i];
      ASSERT_GE(frame, 0);
      // Quotient and remainder by columns give the frame's row and column; adding 1 reaches its
      // lower and right edges. For frame 9 in 8 columns of 150 x 150, row 1 and column 1, both
      // edges lie at 300.
      ASSERT_LE((frame / row.columns + 1) * row.frameHeight, row.textureHeight);
      ASSERT_LE((frame % row.columns + 1) * row.frameWidth, row.textureWidth);
      inOrder = inOrder && frame == i;
    }
    // Counts rows whose sequence is not plainly 0, 1, 2 and so on; Dark, which turns back, and
    // Griffold_NE, which starts at 6, are two of them.
    reordered += inOrder ? 0 : 1;
  }
  // Totals over the whole table: 445 + 130 = 575 rows, the value of MaxEffect. Adding a row, or
  // changing a loop count or sequence, can mean adjusting them.
  EXPECT_EQ(once, 445);
  EXPECT_EQ(endless, 130);
  EXPECT_EQ(reordered, 89);
}

class EffectDrawTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    source.fileCounts[6] = kEffectTexCount;
    container.setSource(&source);
    ASSERT_TRUE(container.initialize());
    ASSERT_TRUE(container.addGroup(CEffect::TextureGroup, FileGroup::Effects, false, 0));
  }
  void TearDown() override {
    // The effects go first, because they hold references to texture entries of the container that
    // is finalized next.
    EffectTest::TearDown();
    container.finalize();
  }
  orrin::test::FakeTextureSource source;
  CTextureContainer container;
};

TEST_F(EffectDrawTest, DrawsItsFrameBlueFirstWithItsBlendMode) {
  // Made by hand so that it takes its picture from this fixture's container; Append hands it to
  // the manager, which releases it in TearDown.
  auto* effect = static_cast<CEffect*>(manager->Append(new CEffect(&container)));
  effect->SetEffectType(Row(eEffectType::Griffold_NE));  // frames 6..11 of a 150 x 150 grid, 8 columns
  EXPECT_EQ(effect->GetTexture().get(), container.findEntry(CEffect::TextureGroup, 526, 0));
  // Requested for loading in the background (load flags 0).
  ASSERT_TRUE(orrin::test::waitFor(
      [&] { return container.getState(effect->GetTexture().get()) == TextureEntryState::Loaded; }));
  effect->centre_ = {0.5f, 1.0f};
  effect->scaling_ = {2.0f, 3.0f};
  effect->rotation_ = 0.25f;
  effect->pixelPos_ = {500.0f, 400.0f};
  effect->SetColor(10, 20, 30);
  effect->alpha_ = 200;
  effect->blendMode_ = 3;
  effect->SetAnim(0);
  // 3/11 s is exactly where the fourth frame begins; the added millisecond keeps rounding from
  // leaving it on the third.
  effect->Update(3.0f / 11.0f + 0.001f);  // the fourth frame: atlas frame 9
  orrin::test::RecordingSpriteDraw drawer;
  // Unlike the effect's own mode 3, so the last checks can tell a restored mode from one left
  // behind.
  drawer.setBlendKind(5);
  effect->Draw(&drawer, {100.0f, 50.0f});

  ASSERT_EQ(drawer.calls.size(), 1u);
  const auto& call = drawer.calls[0];
  EXPECT_EQ(call.kind, "drawSprite");
  EXPECT_EQ(call.blendKind, 3);
  // SetColor got 10 first, and it arrives as blue: the first argument is b, the third r.
  EXPECT_FLOAT_EQ(call.color.r, 30 / 255.0f);
  EXPECT_FLOAT_EQ(call.color.g, 20 / 255.0f);
  EXPECT_FLOAT_EQ(call.color.b, 10 / 255.0f);
  EXPECT_FLOAT_EQ(call.color.a, 200 / 255.0f);
  // The offset given to Draw is subtracted: 500 - 100 and 400 - 50.
  EXPECT_EQ(call.x, 400.0f);
  EXPECT_EQ(call.y, 350.0f);
  EXPECT_EQ(call.source.left, 150.0f);  // atlas frame 9: column 1, row 1
  EXPECT_EQ(call.source.top, 150.0f);
  EXPECT_EQ(call.source.right, 299.5f);
  EXPECT_EQ(call.source.bottom, 299.5f);
  // centre_ is a share of the unscaled frame: 0.5 x 150 = 75 and 1.0 x 150 = 150.
  EXPECT_EQ(call.pivotX, 75.0f);
  EXPECT_EQ(call.pivotY, 150.0f);
  EXPECT_EQ(call.scaleX, 2.0f);
  EXPECT_EQ(call.scaleY, 3.0f);
  EXPECT_EQ(call.angle, 0.25f);
  EXPECT_EQ(drawer.getBlendKind(), 5) << "blend mode restored";
  EXPECT_EQ(drawer.getColor().r, 1.0f);
  EXPECT_EQ(drawer.getColor().a, 1.0f);

  // Bounds: the frame around the pivot, scaling left out.
  BoundsRect bounds;
  effect->GetBounds(bounds, {500.0f, 400.0f});
  // Left edge 500 - 75 = 425, right edge 150 further; the top is 400 - 150 = 250, so the bottom
  // lies on the position itself.
  EXPECT_EQ(bounds.x0, 425.0f);
  EXPECT_EQ(bounds.y0, 250.0f);
  EXPECT_EQ(bounds.x1, 575.0f);
  EXPECT_EQ(bounds.y1, 400.0f);

  // Another type takes its own picture and lets the old one go.
  TextureEntry* old = effect->GetTexture().get();
  effect->SetEffectType(Row(eEffectType::Dark));
  EXPECT_EQ(effect->GetTexture().get(), container.findEntry(CEffect::TextureGroup, 21, 0));
  EXPECT_EQ(old->referenceCount.load(), 0);
}

class EffectNames : public orrin::test::ScriptStateTest {};

TEST_F(EffectNames, EffectTypesArePublishedInTableOrder) {
  LuaExportEffectType(L);
  EXPECT_EQ(number("eEffectType.akaiekitai_kocha"), 0);
  EXPECT_EQ(number("eEffectType.arrow"), 1);
  EXPECT_EQ(number("eEffectType.Dark"), 21);
  EXPECT_EQ(number("eEffectType.Griffold_NE"), 382);
  EXPECT_EQ(number("eEffectType.Empyraths_sword_PartnerSkill"), 574);
  EXPECT_EQ(number("eEffectType.MaxEffect"), 575);
  ASSERT_TRUE(run("n = 0 for k, v in pairs(eEffectType) do n = n + 1 end"));
  // 575 effect names plus MaxEffect. Two rows of the same name would share one key of the Lua
  // table and bring the count down.
  EXPECT_EQ(number("n"), 576) << "every name once, and the closing count";
}

TEST(EffectDurations, StartUpPlayTimesComeFromTheTable) {
  using namespace Orrin::Tables;
  const float smoke = CEffect::GetDuration(Row(eEffectType::Effect_LvUpSmoke));
  // Guards the comparisons below: if the duration were 0, play times left at zero would pass as
  // well.
  EXPECT_GT(smoke, 0.0f);
  EXPECT_EQ(g_reviveSmokeEffectTime, smoke);
  EXPECT_EQ(g_warpSmokeEffectTime, smoke);
  EXPECT_FLOAT_EQ(g_reviveSmokeEffectSixth, smoke / 6.0f);
  EXPECT_FLOAT_EQ(g_warpSmokeEffectSixth, smoke / 6.0f);
  EXPECT_FLOAT_EQ(g_summonSmokeEffectSixthA, smoke / 6.0f);
  EXPECT_FLOAT_EQ(g_summonSmokeEffectSixthB, smoke / 6.0f);
  EXPECT_EQ(g_strikeEffectTime, CEffect::GetDuration(Row(eEffectType::hit_strike)));
  EXPECT_EQ(g_darkWindEffectTime, CEffect::GetDuration(Row(eEffectType::Blackwind)));
  EXPECT_FLOAT_EQ(g_demiseEffectTime, 0.8f * CEffect::GetDuration(Row(eEffectType::Effect_Demise)));
  EXPECT_EQ(g_reviveFlameEffectTime, CEffect::GetDuration(Row(eEffectType::enjou)));
  EXPECT_EQ(g_rayEffectTime, CEffect::GetDuration(Row(eEffectType::Frozen_ray)));
  EXPECT_EQ(g_hitEffectTime, CEffect::GetDuration(Row(eEffectType::speca_Hit)));
  EXPECT_EQ(g_freezeEffectTime1, CEffect::GetDuration(Row(eEffectType::Perfect_freeze1)));
  EXPECT_EQ(g_freezeEffectTime2, CEffect::GetDuration(Row(eEffectType::Perfect_freeze2)));
}

}  // namespace
