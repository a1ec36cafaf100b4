// The floor scripts' animation objects over a container with three effect
// sets: 0 lasts half a second, 1 and 2 repeat without end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/dungeon/animationobjectlist.h"
#include "game/dungeon/camera.h"
#include "support/anim_files.h"
#include "support/log_capture.h"

namespace {

using orrin::test::LogCapture;

class FloorAnimationTest : public orrin::test::AnimFilesTest {
 protected:
  // The base class's SetUp has to run first; the three scripts are then written and loaded as one
  // container. A set's id is its place in the list, so the half-second image without repeat is set
  // 0.
  void SetUp() override {
    AnimFilesTest::SetUp();
    const std::string library = R"(
      function image(seconds, repeating)
        local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0)
        AnimSys.image_anim(img, 0, 1, 10, 0, seconds)
        AnimSys.image_animplay(img, 0, repeating, 0)
      end)";
    writeAnimation({library}, {}, {"function setup_effect() image(0.5, false) end",
                                   "function setup_effect() image(1, true) end",
                                   "function setup_effect() image(1, true) end"});
    ASSERT_TRUE(load());
  }
  size_t Playing() const { return anims_.GetPlayingList().size(); }

  // The list keeps a pointer to the base fixture's container, which is constructed before this
  // member and destroyed after it.
  AnimationObjectList list_{&anims_};
};

TEST_F(FloorAnimationTest, TheSameIdTwiceMovesTheOneEntry) {
  EXPECT_TRUE(list_.Add(1, 100, 200));
  EXPECT_TRUE(anims_.IsPlaying(1));
  // The quarter second makes a restart visible: a set started again by the second Add would stand
  // at 0 instead of 0.25.
  anims_.Update(0.25f);
  EXPECT_TRUE(list_.Add(1, 300, 400));
  ASSERT_EQ(list_.Size(), 1u);
  EXPECT_EQ(list_.GetEntries()[0].x, 300.0f);
  EXPECT_EQ(list_.GetEntries()[0].y, 400.0f);
  EXPECT_EQ(Playing(), 1u);
  EXPECT_FLOAT_EQ(anims_.GetSet(1)->GetElapsed(), 0.25f) << "not started a second time";
}

TEST_F(FloorAnimationTest, AnEndedAnimationLeavesAtTheNextUpdate) {
  list_.Add(0, 10, 10);
  list_.Add(2, 10, 10);
  // Half a second is exactly set 0's length. The container ends the set here, but the list learns
  // of it only in its own Update, so the container has to be updated first.
  anims_.Update(0.5f);
  EXPECT_EQ(list_.Size(), 2u) << "still listed until the list's own update";
  list_.Update(nullptr);
  ASSERT_EQ(list_.Size(), 1u);
  EXPECT_EQ(list_.GetEntries()[0].id, 2u);
}

TEST_F(FloorAnimationTest, OutsideIdsAndPositionsAreIgnoredWithOneLine) {
  struct Case {
    int64_t id;
    float x;
    float y;
    const char* line;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // 4294967297 is 2^32 + 1 and would become the valid id 1 if it were cut to 32 bits, so the range
  // must be checked on the full value. 2.0e6 is finite and still refused: positions have a limit
  // besides the test for NaN and infinity.
  for (const Case& c : {Case{498, 0, 0, "set 498 ignored"}, Case{-1, 0, 0, "set -1 ignored"},
                        Case{4294967297, 0, 0, "set 4294967297 ignored"}, Case{1, nan, 0, "not a map position"},
                        Case{1, 0, inf, "not a map position"}, Case{1, 2.0e6f, 0, "not a map position"}}) {
    LogCapture log;
    EXPECT_FALSE(list_.Add(c.id, c.x, c.y)) << c.line;
    EXPECT_EQ(log.count("add_animation_object: set"), 1) << c.line;
    EXPECT_EQ(log.count(c.line), 1);
  }
  EXPECT_EQ(list_.Size(), 0u);
  EXPECT_EQ(Playing(), 0u);
  EXPECT_TRUE(list_.Add(2, 0, 0));
}

TEST_F(FloorAnimationTest, PositionsFollowTheCamera) {
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera.SetPosition(1000, 800);
  list_.Add(1, 1200, 900);
  list_.Update(&camera);
  // The view's corner is (360, 440): the set stands 200 right and 100 below the screen's middle.
  EXPECT_FLOAT_EQ(anims_.GetSet(1)->GetX(), 200.0f);
  // The set's y is 900 - 440 = 460 in the view, less half the screen's height: 460 - 360 = 100.
  EXPECT_FLOAT_EQ(anims_.GetSet(1)->GetY(), 100.0f);
  camera.SetPosition(1100, 700);
  camera.lift_ = 20.0f;
  list_.Update(&camera);
  EXPECT_FLOAT_EQ(anims_.GetSet(1)->GetX(), 100.0f);
  // The expected y is 900 - 700 = 200, the figure a camera without lift gives, so the lift of 20
  // must leave no trace.
  EXPECT_FLOAT_EQ(anims_.GetSet(1)->GetY(), 200.0f) << "the lift is taken off twice";
  // Without a camera the map position itself is used, less half the screen: 1200 - 640 = 560.
  list_.Update(nullptr);
  EXPECT_FLOAT_EQ(anims_.GetSet(1)->GetX(), 1200.0f - 640.0f);
}

TEST_F(FloorAnimationTest, RemoveAndClearStopTheirSets) {
  list_.Add(1, 0, 0);
  list_.Add(2, 0, 0);
  list_.Remove(0);  // not listed
  EXPECT_EQ(list_.Size(), 2u);
  list_.Remove(1);
  EXPECT_FALSE(anims_.IsPlaying(1));
  ASSERT_EQ(list_.Size(), 1u);
  list_.Clear();
  EXPECT_EQ(list_.Size(), 0u);
  EXPECT_EQ(Playing(), 0u);
}

}  // namespace
