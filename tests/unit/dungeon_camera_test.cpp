// The dungeon camera: following and fixed modes, the lift, the view
// rectangle, the spring, and shakes.
#include <gtest/gtest.h>

#include <cmath>

#include "game/dungeon/camera.h"
#include "support/dungeon_floor.h"

namespace {

// A cell is 100 pixels wide and high here. With the pixel offset, (10, 4) gives 10 * 100 + 50 =
// 1050 and 4 * 100 + 80 = 480.
TEST(DungeonCamera, FollowModeTracksTheObjectWithTheLift) {
  TestObj player(eGameObjType::Actor, "player");
  player.pixelOffset_ = {50.0f, 80.0f};
  player.SetPoints({10, 4});  // pixel (1050, 480)
  CDungeonCamera camera;
  ASSERT_TRUE(camera.Setup(CDungeonCamera::Follow, 1280, 720, &player));
  camera.lift_ = 75.0f;
  camera.Update(0.016f);
  const ViewRect view = camera.GetViewRect();
  EXPECT_FLOAT_EQ(view.left, 1050.0f - 640.0f);
  EXPECT_FLOAT_EQ(view.right, 1050.0f + 640.0f);
  // The lift is subtracted from both edges: 480 - 360 - 75 = 45 and 480 + 360 - 75 = 765. The view
  // keeps its height, and the object appears 75 pixels below the middle.
  EXPECT_FLOAT_EQ(view.top, 480.0f - 360.0f - 75.0f);
  EXPECT_FLOAT_EQ(view.bottom, 480.0f + 360.0f - 75.0f);
  EXPECT_FLOAT_EQ(camera.GetCorner().x, view.left);
  EXPECT_FLOAT_EQ(camera.GetCorner().y, view.top);

  player.SetPoints({11, 4});
  camera.Update(0.016f);
  EXPECT_FLOAT_EQ(camera.centre_.x, 1150.0f);
  camera.SetPosition(5.0f, 5.0f);  // follows the object, not the point
  EXPECT_FLOAT_EQ(camera.centre_.x, 1150.0f);

  // Without an object, follow mode has nothing to track and takes the point from SetPosition
  // instead.
  CDungeonCamera alone;
  alone.Setup(CDungeonCamera::Follow, 1280, 720, nullptr);
  alone.SetPosition(300.0f, 200.0f);
  alone.Update(0.016f);
  EXPECT_FLOAT_EQ(alone.centre_.x, 300.0f);
  EXPECT_FLOAT_EQ(alone.GetCorner().y, 200.0f - 360.0f);
}

TEST(DungeonCamera, FixedModeIgnoresTheObject) {
  TestObj player(eGameObjType::Actor, "player");
  player.SetPoints({10, 4});
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 640, 480, &player);
  // The object passed to Setup is not used in this mode, so the centre stays at 0 until
  // SetPosition moves it.
  EXPECT_FLOAT_EQ(camera.centre_.x, 0.0f);
  camera.SetPosition(700.0f, 300.0f);
  player.SetPoints({20, 20});
  camera.Update(0.5f);
  EXPECT_FLOAT_EQ(camera.centre_.x, 700.0f);
  EXPECT_FLOAT_EQ(camera.centre_.y, 300.0f);
  EXPECT_FLOAT_EQ(camera.GetCorner().x, 700.0f - 320.0f);
}

TEST(DungeonCamera, SpringPullsTowardsTheTarget) {
  TestObj player(eGameObjType::Actor, "player");
  CDungeonCamera camera;
  // Setup comes before the move, so the camera starts at rest on the object and the step to (1, 0)
  // leaves exactly 100 pixels to cover.
  camera.Setup(CDungeonCamera::Follow, 1280, 720, &player);
  camera.springFollow_ = true;
  player.SetPoints({1, 0});  // 100 pixels east
  camera.Update(0.01f);
  // d = -100, len 100, n = -1; the target moved 100 since the last step:
  // s = ((0 - 100) * 0.01 * -1 * 1 + (0 - 100) * 10) * 0.01 = -9.99, so the centre moves 9.99 east.
  EXPECT_FLOAT_EQ(camera.centre_.x, 9.99f);
  const float before = camera.centre_.x;
  camera.Update(0.01f);
  // The second step goes on towards the target and doesn't pass it.
  EXPECT_GT(camera.centre_.x, before);
  EXPECT_LT(camera.centre_.x, 100.0f);
}

TEST(DungeonCamera, ShakeMakesFourWavesAndEndsAtRest) {
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  // Four waves in 0.36 s make 0.09 s each, or 90 samples per wave at one millisecond.
  camera.Shake(80.0f, 0.36f, 4);
  // Sample every millisecond and count sign changes from + to - per wave.
  int crossings = 0;
  float previous = 0.0f;
  float peak = 0.0f;
  const float step = 0.001f;
  for (int i = 0; i < 360 && camera.IsShaking(); ++i) {
    camera.Update(step);
    const float x = camera.GetShakeOffset().x;
    EXPECT_FLOAT_EQ(camera.GetShakeOffset().y, x);  // same period on both axes
    if (previous > 0.0f && x < 0.0f) ++crossings;
    previous = x;
    peak = std::max(peak, std::fabs(x));
  }
  EXPECT_EQ(crossings, 4);
  EXPECT_LE(peak, 80.0f);
  EXPECT_GT(peak, 40.0f);
  // Adding 0.001 up 360 times in float may end just short of 0.36, so one more step makes sure
  // that the shake is over.
  camera.Update(step);
  EXPECT_FALSE(camera.IsShaking());
  EXPECT_EQ(camera.GetShakeOffset().x, 0.0f);
  EXPECT_EQ(camera.GetShakeOffset().y, 0.0f);
  // The centre is at 0, so the corner is 0 - 1280 / 2. Any offset left over from the shake would
  // show here.
  EXPECT_FLOAT_EQ(camera.GetCorner().x, -640.0f);
}

TEST(DungeonCamera, NewShakeRestartsAndDegenerateShakesEndAtOnce) {
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  camera.Shake(80.0f, 0.36f, 4);
  camera.Update(0.3f);
  camera.Shake(40.0f, 1.0f, 2);
  // The new shake counts its own time: 0.9 s is less than its 1.0 s, and the further 0.2 s makes
  // 1.1 and ends it.
  camera.Update(0.9f);  // would have ended the first shake
  EXPECT_TRUE(camera.IsShaking());
  camera.Update(0.2f);
  EXPECT_FALSE(camera.IsShaking());

  camera.Shake(80.0f, 0.0f, 4);  // no duration
  camera.Update(0.016f);
  EXPECT_FALSE(camera.IsShaking());
  EXPECT_EQ(camera.GetShakeOffset().x, 0.0f);
  camera.Shake(80.0f, 0.5f, 0);  // no count: one wave over the whole shake
  camera.Update(0.1f);
  // Dividing the duration by a count of 0 would give an offset that is infinite or not a number.
  EXPECT_TRUE(std::isfinite(camera.GetShakeOffset().x));
}

}  // namespace
