// The HUD's equipment frames: worn items fill the rows from the bottom up;
// in mode 0 a replay slides the rows in one after another, holds them four
// seconds and slides them out in the same order, a replay while sliding out
// turns a frame back; mode 1 keeps them in and ignores replays; the level
// colour at the maximum level and the percentage and gauge of the way to the
// next level.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/ui/hud/equipmentframeroot.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/hud/hudrects.h"
#include "game/ui/uievent.h"
#include "game/ui/uitextures.h"
#include "game/ui/uitree.h"
#include "support/equip_fixture.h"
#include "support/services_record.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::ServicesRecord;

// Fine enough to time the motion: a slide of 1/6 s takes 40 steps, and the delay of 1/24 s between
// rows takes 10.
constexpr float kStep = 1.0f / 240.0f;
// The root stands away from the origin, so a frame that forgot to add its root's position would
// fail the checks: row 2 has to rest at 211 + 2 * 50 = 311.
constexpr float kRootX = 1.0f;
constexpr float kRootY = 211.0f;

// A root whose actor the test names.
class ShownActorRoot final : public EquipmentFrameRoot {
 public:
  // Takes the address of the test's pointer, not the actor, so that a test can take the actor away
  // after the tree is built.
  ShownActorRoot(int32_t index, CActor** actor) : EquipmentFrameRoot(0, index, nullptr), actor_(actor) {}
  CActor* FindShownActor() const override { return *actor_; }

 private:
  CActor** actor_;
};

class HudEquipmentTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    // The item data has to be loaded before the three items below can be made from it.
    ASSERT_NO_FATAL_FAILURE(load());
    UIServices::getInstance().renderer = &renderer_;
    UIServices::getInstance().textures = &store_;
    // The slide-in mode (the setting's default keeps the frames in).
    services_.setting.equipmentFramesMode = 0;
    store_.addresses[{kMenuTextureGroup, kCommonUiTexture}] = store_.entry(1);
    store_.addresses[{kMenuTextureGroup, HudArt::kUntrimTexture}] = store_.entry(2);
    store_.addresses[{kMenuTextureGroup, kNumberDigitsTexture}] = store_.entry(3);
    staff_ = weapon(typeOf(eItemCategory::Weapon, "WoodenStick"));
    lid_ = shield(typeOf(eItemCategory::Shield, "LidOfPot"));
    cord_ = amulet(typeOf(eItemCategory::Amulet, "CalmingTalisman"));
  }
  void TearDown() override {
    // The frames go before the services and the items they show are taken away.
    tree_.Destroy();
    UIServices::getInstance() = {};
    // The items go before the item data they were made from.
    wearer_.equipment_ = {};
    staff_.reset();
    lid_.reset();
    cord_.reset();
    EquipTest::TearDown();
  }
  // The slots are weapon, shield and amulet, in that order. They hold plain pointers; the
  // fixture's unique_ptrs keep the ownership.
  void wearAll() { wearer_.equipment_ = {staff_.get(), lid_.get(), cord_.get()}; }
  EquipmentFrameRoot* build(int32_t index) {
    auto* top = new UIObject(0, true);
    root_ = new ShownActorRoot(index, &shown_);
    root_->SetPosition(kRootX, kRootY);
    top->AddChild(root_);
    tree_.SetRoot(top);
    tree_.Update(0.0f);  // Start and the first update
    return root_;
  }
  float plateX(int32_t row) { return root_->GetFrame(row)->GetPlate()->GetWorldPosition().first; }
  // Steps the tree until the predicate holds; the time it took (-1 after `limit` seconds).
  template <class Pred>
  float runUntil(Pred pred, float limit) {
    // The predicate is asked before the first step, so a condition that already holds gives 0. The
    // time counts from this call, not from the start of the test, and a predicate that stays false
    // turns the call into a plain wait.
    for (float t = 0.0f; t < limit; t += kStep) {
      if (pred()) return t;
      tree_.Update(kStep);
    }
    return -1.0f;
  }

  ServicesRecord services_;
  orrin::test::RecordingUIRenderer renderer_;
  orrin::test::CountingTextureStore store_;
  std::unique_ptr<CEquipImpl> staff_, lid_, cord_;
  CActor wearer_;
  CActor* shown_ = &wearer_;
  UITree tree_;
  EquipmentFrameRoot* root_ = nullptr;
};

TEST_F(HudEquipmentTest, WornItemsFillTheRowsFromTheBottomAndTheUnusedRowsHide) {
  // The shield sits in the middle slot and still lands in row 2: rows are filled by the items
  // present, not by slot number.
  wearer_.equipment_ = {nullptr, lid_.get(), nullptr};
  build(0);
  EXPECT_TRUE(root_->GetFrame(2)->IsVisible()) << "a single item is in the bottom row";
  EXPECT_FALSE(root_->GetFrame(1)->IsVisible());
  EXPECT_FALSE(root_->GetFrame(0)->IsVisible());
  EXPECT_EQ(root_->GetFrame(2)->GetIcon()->frames_[0].left, HudArt::kEquipArmorIconRect.left);

  // Putting the items on is all that happens here; the root finds the change by itself in the next
  // update.
  wearAll();
  tree_.Update(kStep);
  // Listed by row from the top, the reverse of the slot order: amulet, shield, weapon.
  const float lefts[3] = {HudArt::kEquipSealIconRect.left, HudArt::kEquipArmorIconRect.left,
                          HudArt::kEquipWeaponIconRect.left};
  for (int32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EquipmentFrame* frame = root_->GetFrame(row);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_EQ(frame->GetIcon()->frames_[0].left, lefts[row]) << "the weapon at the bottom, the amulet at the top";
    EXPECT_EQ(frame->GetRestY(), kRootY + 50.0f * static_cast<float>(row));
    EXPECT_EQ(frame->GetRestX(), kRootX);
    EXPECT_EQ(frame->GetSlideOffset(), -EquipmentFrame::kSlideDistance) << "the player side slides off the left";
  }
  EXPECT_EQ(root_->GetFrame(0)->GetState(), EquipmentFrame::StateHolding) << "a row filled anew comes in and holds";

  // The root asks for its actor again during the update, so clearing the test's pointer is enough
  // to empty the rows.
  shown_ = nullptr;
  tree_.Update(kStep);
  for (int32_t row = 0; row < 3; ++row) EXPECT_FALSE(root_->GetFrame(row)->IsVisible()) << "no actor: all hidden";
}

TEST_F(HudEquipmentTest, WithoutAPartnerTheSecondRootHidesItsFrames) {
  auto* top = new UIObject(0, true);
  // The plain class with index 1 and no game state behind it, so its own search for an actor comes
  // back with null.
  auto* partnerRoot = new EquipmentFrameRoot(0, 1, nullptr);
  top->AddChild(partnerRoot);
  tree_.SetRoot(top);
  tree_.Update(0.0f);
  EXPECT_EQ(partnerRoot->FindShownActor(), nullptr);
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_FALSE(partnerRoot->GetFrame(row)->IsVisible());
    // The sign is the opposite of the player side's: the second root's frames wait to the right of
    // their place, the first root's to the left.
    EXPECT_EQ(partnerRoot->GetFrame(row)->GetSlideOffset(), EquipmentFrame::kSlideDistance) << "off the right edge";
  }
  partnerRoot->ReplayAppear();
  EXPECT_FALSE(partnerRoot->GetFrame(2)->IsVisible()) << "a replay without the actor does nothing";
}

TEST_F(HudEquipmentTest, AnActorChangeGivesEachSideItsPlateOfThePlayersCharacter) {
  wearAll();
  auto* top = new UIObject(0, true);
  // Both roots show the same wearer, so whatever differs between their plates comes from the index
  // alone.
  auto* player = new ShownActorRoot(0, &shown_);
  auto* partner = new ShownActorRoot(1, &shown_);
  top->AddChild(player);
  top->AddChild(partner);
  tree_.SetRoot(top);
  tree_.Update(0.0f);
  store_.addresses[{kMenuTextureGroup, 19}] = store_.entry(5);
  const HudSkinArt* art = FindHudSkinArt(19);
  ASSERT_NE(art, nullptr);
  // Sent once from the top node and expected to reach both roots. They take the same sheet but cut
  // different pieces from it, EquipExpFrame and EquipExpFrame2.
  top->BroadcastEvent(std::make_shared<EvtChangeActor>(81));
  for (int32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    UISprite* mine = player->GetFrame(row)->GetPlate();
    UISprite* theirs = partner->GetFrame(row)->GetPlate();
    EXPECT_EQ(mine->GetHeldTexture(), store_.entry(5));
    EXPECT_EQ(theirs->GetHeldTexture(), store_.entry(5));
    ASSERT_EQ(mine->frames_.size(), 1u);
    ASSERT_EQ(theirs->frames_.size(), 1u);
    EXPECT_EQ(mine->frames_[0].top, art->Piece(eHudPiece::EquipExpFrame).top);
    EXPECT_EQ(theirs->frames_[0].top, art->Piece(eHudPiece::EquipExpFrame2).top);
    EXPECT_EQ(theirs->frames_[0].x, -2.0f);
  }
  top->BroadcastEvent(std::make_shared<EvtChangeActor>(3));
  EXPECT_EQ(player->GetFrame(0)->GetPlate()->GetHeldTexture(), store_.entry(5)) << "kind 3 keeps the skin";
}

TEST_F(HudEquipmentTest, Mode0SlidesTheRowsInStaggeredHoldsFourSecondsAndSlidesThemOutInTheSameOrder) {
  wearAll();
  build(0);
  // The resting places at both ends are met exactly, so the loop below can compare with == and !=
  // to tell a moving plate from a resting one.
  const float slid = kRootX - EquipmentFrame::kSlideDistance;
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(root_->GetFrame(row)->GetState(), EquipmentFrame::StateOut);
    EXPECT_EQ(plateX(row), slid) << "mode 0 starts out";
  }
  root_->ReplayAppear();
  // -1 stands for not seen yet, so each time is stored once, at its first sighting. Leaving the
  // rest place counts only after arriving there; otherwise the plate's start outside would already
  // be taken as the way out.
  std::array<float, 3> leave{-1, -1, -1}, arrive{-1, -1, -1}, out{-1, -1, -1}, gone{-1, -1, -1};
  float t = 0.0f;
  // Five seconds cover the slowest row: 2/24 s delay, 1/6 s in, 4 s held, 2/24 s delay again and
  // 1/6 s out make about 4.5 s.
  for (; t < 5.0f; t += kStep) {
    for (int32_t row = 0; row < 3; ++row) {
      const auto r = static_cast<size_t>(row);
      const float x = plateX(row);
      if (leave[r] < 0 && x != slid) leave[r] = t;
      if (arrive[r] < 0 && x == kRootX) arrive[r] = t;
      if (arrive[r] >= 0 && out[r] < 0 && x != kRootX) out[r] = t;
      if (out[r] >= 0 && gone[r] < 0 && x == slid) gone[r] = t;
    }
    tree_.Update(kStep);
  }
  // About a hundredth of a second, well under the 1/24 s between rows, so a missing or doubled
  // delay cannot slip through.
  const float tolerance = 2.5f * kStep;
  for (int32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const auto r = static_cast<size_t>(row);
    EXPECT_NEAR(leave[r], static_cast<float>(row) / 24.0f, tolerance) << "row 0 at once, then 1/24 s apart";
    EXPECT_NEAR(arrive[r] - leave[r], 1.0f / 6.0f, tolerance) << "a slide lasts 1/6 s";
    EXPECT_GT(out[r], arrive[r] + 4.0f - tolerance) << "held four seconds";
    EXPECT_NEAR(gone[r] - out[r], 1.0f / 6.0f, tolerance);
    EXPECT_EQ(root_->GetFrame(row)->GetState(), EquipmentFrame::StateOut);
  }
  EXPECT_LT(out[0], out[1]);
  EXPECT_LT(out[1], out[2]) << "out in the same order";
}

TEST_F(HudEquipmentTest, AReplayHalfWayOutTurnsTheFrameBackAndHoldsItFourSecondsMore) {
  // A single item uses row 2, the row with the longest delay, 2/24 s. That delay comes back in the
  // last check of this test.
  wearer_.equipment_ = {staff_.get(), nullptr, nullptr};
  build(0);
  EquipmentFrame* frame = root_->GetFrame(2);
  root_->ReplayAppear();
  const float slid = kRootX - EquipmentFrame::kSlideDistance;
  // Waits through the hold until the plate is more than 100 pixels out. The -1 of a timeout fails
  // the comparison with 0.
  ASSERT_GE(runUntil([&] { return frame->GetState() == EquipmentFrame::StateSlidingOut && plateX(2) < kRootX - 100.0f; },
                     6.0f),
            0.0f);
  const float halfway = plateX(2);
  EXPECT_GT(halfway, slid);
  // The state and the full hold are there at once, while the plate itself starts back only with
  // the next update.
  root_->ReplayAppear();
  EXPECT_EQ(frame->GetState(), EquipmentFrame::StateShown);
  EXPECT_EQ(frame->GetHold(), EquipmentFrame::kHoldSeconds);
  tree_.Update(kStep);
  EXPECT_GT(plateX(2), halfway) << "back from where it was, no jump";
  EXPECT_LT(plateX(2), kRootX);
  const float back = runUntil([&] { return plateX(2) == kRootX; }, 1.0f);
  ASSERT_GE(back, 0.0f);
  // The way back starts part of the way out, so at the usual speed it takes less than a whole
  // slide.
  EXPECT_LT(back, 1.0f / 6.0f) << "the rest of the way only";
  const float held = runUntil([&] { return plateX(2) != kRootX; }, 6.0f);
  EXPECT_NEAR(held, 4.0f + 2.0f / 24.0f, 4.0f * kStep) << "four seconds more, then its row's delay";
}

TEST_F(HudEquipmentTest, Mode1KeepsTheFramesInAndSwitchingTo0JumpsThemOut) {
  services_.setting.equipmentFramesMode = 1;
  wearAll();
  build(0);
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(root_->GetFrame(row)->GetState(), EquipmentFrame::StateHolding);
    EXPECT_EQ(plateX(row), kRootX) << "in from the start";
  }
  // Waits longer than the four-second hold, which would have sent the frames out in mode 0.
  runUntil([] { return false; }, 6.0f);
  root_->ReplayAppear();
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(plateX(row), kRootX) << "never slides by itself";
    EXPECT_EQ(root_->GetFrame(row)->GetState(), EquipmentFrame::StateHolding) << "a replay does nothing";
    EXPECT_FALSE(root_->GetFrame(row)->GetPlate()->PositionTween().playing);
  }
  services_.setting.equipmentFramesMode = 0;
  // The call moves the frames by itself: state, hold and position are all checked with no update
  // in between.
  root_->SetMode(0);
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(root_->GetFrame(row)->GetState(), EquipmentFrame::StateOut);
    EXPECT_EQ(root_->GetFrame(row)->GetHold(), 0.0f);
    EXPECT_EQ(plateX(row), kRootX - EquipmentFrame::kSlideDistance) << "at once";
  }
  root_->SetMode(1);
  EXPECT_EQ(plateX(0), kRootX);
  // Going back to mode 1 also refills the hold, which the change to mode 0 had set to 0.
  EXPECT_EQ(root_->GetFrame(0)->GetHold(), EquipmentFrame::kHoldSeconds);
}

TEST_F(HudEquipmentTest, ThePercentToTheNextLevelAndTheGauge) {
  wearer_.equipment_ = {staff_.get(), nullptr, nullptr};
  build(0);
  EquipmentFrame* frame = root_->GetFrame(2);
  CEquipImpl& item = *staff_;
  item.level_ = 20;
  const uint32_t level = static_cast<uint32_t>(item.level_);
  const uint64_t low = item.GetNecessaryExp(level);
  const uint64_t high = item.GetNecessaryExp(level + 1);
  // A span above 100 makes the last point before the next level come out as 99 when rounded down:
  // for a span of 200, 199 * 100 / 200 = 99.
  ASSERT_LT(low + 100, high);
  // Half of an odd span is rounded down before the division, so 49 is possible as well as 50: a
  // span of 101 gives 50 * 100 / 101 = 49.
  ASSERT_GE((high - low) / 2 * 100 / (high - low), 49u);
  struct Case {
    const char* what;
    uint64_t exp;
    uint32_t percent;
  } cases[] = {
      {"half-way", low + (high - low) / 2, static_cast<uint32_t>((high - low) / 2 * 100 / (high - low))},
      {"exactly at the level's threshold", low, 0},
      {"just short of the next level", high - 1, static_cast<uint32_t>((high - 1 - low) * 100 / (high - low))},
      {"at the next level's threshold", high, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The experience is written directly and the level stays 20. At the next level's threshold the
    // item has therefore not risen, and the percentage is expected to be 0, not 100.
    item.exp_ = c.exp;
    EXPECT_EQ(item.GetLevelProgressPercent(), c.percent);
    frame->SetItem(item);
    EXPECT_EQ(frame->GetPercent()->GetValue(), c.percent);
    EXPECT_EQ(frame->GetGauge()->IsVisible(), c.percent > 0) << "no gauge at 0";
    if (c.percent > 0) {
      // The gauge is stretched from the whole percentage shown beside it, so 49 gives a scale of
      // 0.49 even if the exact share is a little higher.
      EXPECT_FLOAT_EQ(frame->GetGauge()->GetLocalScaleX(), static_cast<float>(c.percent) / 100.0f);
    }
  }
  // The bottom row's gauge colour.
  EXPECT_FLOAT_EQ(frame->GetGauge()->GetColorB(), static_cast<float>(0xB8) / 255.0f);

  // Exact hundredths stay whole: 29/100 of the way is 29, not 28 (0.29 * 100
  // falls just short in floating point).
  int32_t even = 0;
  // Looks for the first level whose span divides by 100 without a rest, because only there does
  // every hundredth fall on a whole amount of experience. The lower bound of 100 also keeps out a
  // span of 0.
  for (uint32_t l = 1; l < 200 && even == 0; ++l) {
    const uint64_t span = item.GetNecessaryExp(l + 1) - item.GetNecessaryExp(l);
    if (span >= 100 && span % 100 == 0) even = static_cast<int32_t>(l);
  }
  ASSERT_NE(even, 0) << "a level whose span is a whole number of hundredths";
  // The level has to match the base taken below, as progress is counted from the level's own
  // threshold.
  item.level_ = even;
  const uint64_t base = item.GetNecessaryExp(static_cast<uint32_t>(even));
  const uint64_t span = item.GetNecessaryExp(static_cast<uint32_t>(even) + 1) - base;
  for (uint32_t hundredths : {1u, 29u, 57u, 99u}) {
    SCOPED_TRACE(hundredths);
    // Dividing first loses nothing, since the span is a multiple of 100. With a span of 200, 29
    // hundredths are 2 * 29 = 58, and 58 * 100 / 200 is 29 again.
    item.exp_ = base + span / 100 * hundredths;
    EXPECT_EQ(item.GetLevelProgressPercent(), hundredths);
    frame->SetItem(item);
    EXPECT_EQ(frame->GetPercent()->GetValue(), hundredths);
  }
}

TEST_F(HudEquipmentTest, TheMaximumLevelIsDrawnInItsOwnColour) {
  wearer_.equipment_ = {staff_.get(), nullptr, nullptr};
  build(0);
  EquipmentFrame* frame = root_->GetFrame(2);
  // The limit is asked from the item instead of written as a number, so the test holds for
  // whatever maximum the item data gives.
  staff_->level_ = static_cast<int32_t>(staff_->GetMaxLevel());
  frame->SetItem(*staff_);
  EXPECT_EQ(frame->GetLevel()->GetValue(), staff_->GetMaxLevel());
  EXPECT_FLOAT_EQ(frame->GetLevel()->GetColorR(), static_cast<float>(0xF5) / 255.0f);
  EXPECT_FLOAT_EQ(frame->GetLevel()->GetColorG(), static_cast<float>(0x8E) / 255.0f);
  EXPECT_FLOAT_EQ(frame->GetLevel()->GetColorB(), static_cast<float>(0x8D) / 255.0f);
  // The same label is used again, so SetItem has to put the colour back too. Green is enough to
  // tell: 0x8E / 255 is about 0.56 at the maximum level, and white needs 1.
  staff_->level_ = 1;
  frame->SetItem(*staff_);
  EXPECT_EQ(frame->GetLevel()->GetColorG(), 1.0f);
}

}  // namespace
