// The slanted sprite: shear from the angle at Build, the order scale,
// rotation, shear, and no anchor offset.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/ui/skewsprite.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::UITest;

constexpr UvRect kRect{0.0f, 0.0f, 40.0f, 20.0f};

// Where the world matrix (row vectors) puts a local point.
std::pair<float, float> Map(const vx::Matrix& m, float x, float y) {
  return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]};
}

class UISkewSpriteTest : public UITest {
 protected:
  std::unique_ptr<SkewSprite> slanted(float angle) {
    UITextureHandle none{};
    auto s = std::make_unique<SkewSprite>(0, none, angle);
    s->frames_.push_back(SpriteFrame::From({&kRect, 0, 0, 0}));
    return s;
  }
  vx::Matrix drawn(SkewSprite& s) {
    s.Draw();
    return renderer_.drawnWorld;
  }
};

TEST_F(UISkewSpriteTest, ShearComesFromTheAngleAtBuild) {
  struct Case {
    float angle;
    float shear;
  };
  const Case cases[] = {{0.0f, 0.0f}, {26.565052f, -0.5f}, {-26.565052f, 0.5f}, {45.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    auto s = slanted(c.angle);
    EXPECT_EQ(s->GetHorizontalShear(), 0.0f);  // nothing before Build
    EXPECT_EQ(s->GetVerticalShear(), 0.0f);
    s->Build();
    EXPECT_NEAR(s->GetHorizontalShear(), c.shear, 1e-6);
    EXPECT_EQ(s->GetVerticalShear(), 0.0f);
    EXPECT_EQ(s->Vertices().size(), 4u);  // an ordinary sprite quad
  }
  // A changed angle shows only after the next Build.
  auto s = slanted(26.565052f);
  s->Build();
  s->SetSkewAngle(0.0f);
  EXPECT_NEAR(s->GetHorizontalShear(), -0.5f, 1e-6);
  s->Build();
  EXPECT_EQ(s->GetHorizontalShear(), 0.0f);
}

TEST_F(UISkewSpriteTest, PositiveAnglesLeanRightAndTheAnchorIsIgnored) {
  auto s = slanted(26.565052f);
  s->SetAnchor(UIObject::AnchorCentreMiddle);  // would move a plain sprite by half its size
  s->SetPosition(100.0f, 50.0f);
  s->Build();
  const vx::Matrix m = drawn(*s);
  const auto [x0, y0] = Map(m, 0, 0);
  EXPECT_FLOAT_EQ(x0, 100.0f);
  EXPECT_FLOAT_EQ(y0, 50.0f);
  const auto [x1, y1] = Map(m, 0, 10);  // ten below: five to the left
  EXPECT_NEAR(x1, 95.0f, 1e-4);
  EXPECT_FLOAT_EQ(y1, 60.0f);
  EXPECT_EQ(renderer_.calls.back(), "shaderIndex 0");

  auto left = slanted(-26.565052f);
  left->Build();
  EXPECT_NEAR(Map(drawn(*left), 0, 10).first, 5.0f, 1e-4);

  // Angle 0: an ordinary sprite's matrix, save the anchor offset.
  auto flat = slanted(0.0f);
  flat->SetScale(2.0f, 3.0f);
  flat->SetPosition(7.0f, 9.0f);
  flat->Build();
  const vx::Matrix f = drawn(*flat);
  EXPECT_EQ(Map(f, 4, 5), (std::pair<float, float>{15.0f, 24.0f}));
}

TEST_F(UISkewSpriteTest, ScaleAndRotationActBeforeTheShear) {
  auto s = slanted(26.565052f);
  s->SetScale(2.0f, 2.0f);
  s->SetRotation(static_cast<float>(M_PI / 2));
  s->Build();
  const vx::Matrix m = drawn(*s);
  // (1, 0) scaled to (2, 0), turned a quarter to (0, 2), then sheared along
  // the screen: x' = 0 + (-0.5)(2) = -1.
  const auto [x, y] = Map(m, 1, 0);
  EXPECT_NEAR(x, -1.0f, 1e-5);
  EXPECT_NEAR(y, 2.0f, 1e-5);
  // (0, 1) turned to (-2, 0): no vertical shear, so it stays on the axis.
  const auto [x2, y2] = Map(m, 0, 1);
  EXPECT_NEAR(x2, -2.0f, 1e-5);
  EXPECT_NEAR(y2, 0.0f, 1e-5);
}

}  // namespace
