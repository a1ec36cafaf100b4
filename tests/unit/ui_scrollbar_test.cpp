// The scroll bar's thumb layout and the scrolling tiled background: tile
// counts and cuts, and the texture offset consumed as a scroll.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/scrollbar.h"
#include "game/ui/tweener.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::UITest;

class UIScrollBarTest : public UITest {
 protected:
  static SlicedSprite* sliced(float w, float h, float border) {
    UITextureHandle none{};
    return new SlicedSprite(0, none, {0, 0, 32, 32}, {border, border, border, border}, w, h, 0);
  }
  // A vertical bar with a track of w x h and a thumb, both built.
  std::unique_ptr<UIScrollBar> bar(float w, float h, float trackBorder, float thumbBorder) {
    auto b = std::make_unique<UIScrollBar>();
    b->SetThumb(sliced(10, 10, thumbBorder));
    b->SetTrack(sliced(w, h, trackBorder));
    b->GetThumb()->Build();
    b->GetTrack()->Build();
    return b;
  }
};

TEST_F(UIScrollBarTest, ThumbFollowsRatioAndPosition) {
  struct Case {
    float ratio, position;
    float thumbY, thumbH;
  };
  // Track 20 x 220 with borders 10: inner 0 x 200; thumb borders 4.
  const Case cases[] = {
      {1.0f, 0.0f, 6.0f, 208.0f},   // fills the inner length
      {1.0f, 1.0f, 6.0f, 208.0f},   // and stays put
      {0.25f, 1.0f, 156.0f, 58.0f},  // inner length 50 at y 150 (+ border difference 6)
      {0.25f, 0.0f, 6.0f, 58.0f},
      {0.5f, 0.5f, 56.0f, 108.0f},
      {2.0f, -1.0f, 6.0f, 208.0f},  // clamped to 1 and 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ratio << " at " << c.position);
    auto b = bar(20, 220, 10, 4);
    b->SetThumbRatio(c.ratio);
    b->SetScrollPosition(c.position);
    EXPECT_TRUE(b->IsLayoutChanged());
    b->Update(0.0f);
    EXPECT_FALSE(b->IsLayoutChanged());
    SlicedSprite* thumb = b->GetThumb();
    EXPECT_FLOAT_EQ(thumb->GetLocalY(), c.thumbY);
    EXPECT_FLOAT_EQ(thumb->GetLocalX(), 0.0f);
    EXPECT_FLOAT_EQ(thumb->GetHeight(), c.thumbH);
    EXPECT_FLOAT_EQ(thumb->GetWidth(), 0.0f + 8.0f);
    EXPECT_EQ(thumb->GetAnchor(), UIObject::AnchorCentreTop);
    EXPECT_EQ(b->GetTrack()->GetAnchor(), UIObject::AnchorCentreTop);
  }
}

TEST_F(UIScrollBarTest, SettersReturnThePreviousValueAndMarkOnlyChanges) {
  auto b = bar(20, 220, 10, 4);
  b->Relayout();
  EXPECT_EQ(b->SetThumbRatio(0.5f), 0.0f);
  EXPECT_EQ(b->SetThumbRatio(0.5f), 0.5f);
  b->Relayout();
  EXPECT_EQ(b->SetThumbRatio(0.5f), 0.5f);
  EXPECT_EQ(b->SetScrollPosition(0.0f), 0.0f);
  EXPECT_FALSE(b->IsLayoutChanged());
  EXPECT_EQ(b->SetScrollPosition(3.0f), 0.0f);
  EXPECT_EQ(b->GetScrollPosition(), 1.0f);
}

TEST_F(UIScrollBarTest, HorizontalBarAndInnerSizesNeverNegative) {
  auto b = bar(16, 300, 6, 2);
  b->SetOrientation(UIScrollBar::Horizontal);
  EXPECT_EQ(b->GetTrack()->GetWidth(), 300.0f);  // turned once
  EXPECT_EQ(b->GetTrack()->GetHeight(), 16.0f);
  b->SetOrientation(UIScrollBar::Horizontal);  // unchanged: no second swap
  EXPECT_EQ(b->GetTrack()->GetWidth(), 300.0f);
  b->SetThumbRatio(0.5f);
  b->SetScrollPosition(1.0f);
  b->Relayout();
  // Inner 288 x 4: thumb length 144 at 144 + (6 - 2).
  EXPECT_FLOAT_EQ(b->GetThumb()->GetLocalX(), 148.0f);
  EXPECT_FLOAT_EQ(b->GetThumb()->GetWidth(), 148.0f);
  EXPECT_FLOAT_EQ(b->GetThumb()->GetHeight(), 8.0f);
  EXPECT_EQ(b->GetThumb()->GetAnchor(), UIObject::AnchorLeftMiddle);

  // A track narrower than its borders: inner width 0, not negative.
  auto narrow = bar(8, 100, 6, 2);
  narrow->SetThumbRatio(1.0f);
  narrow->Relayout();
  EXPECT_FLOAT_EQ(narrow->GetThumb()->GetWidth(), 4.0f);
}

TEST_F(UIScrollBarTest, OnlyTheFirstTrackAndThumbAreTaken) {
  auto b = bar(20, 220, 10, 4);
  SlicedSprite* first = b->GetTrack();
  std::unique_ptr<SlicedSprite> second(sliced(5, 5, 1));
  b->SetTrack(second.get());
  EXPECT_EQ(b->GetTrack(), first);
  EXPECT_EQ(second->GetParent(), nullptr);
  // Thumb added first, track second: the track is the first child and draws first.
  EXPECT_EQ(b->GetFirstChild(), first);
  // Nothing happens without both sprites.
  UIScrollBar lone;
  lone.SetThumbRatio(0.5f);
  lone.Relayout();
  EXPECT_TRUE(lone.IsLayoutChanged());
}

class UIScrollBackgroundTest : public UITest {
 protected:
  UIScrollBackgroundTest() {
    texture_.setSize(1024, 1024);
    store_.textures[store_.entry(0)] = &texture_;
  }
  std::unique_ptr<UIScrollableTiledSprite> background(float w, float h, const SliceBox& source) {
    UITextureHandle handle{store_.entry(0)};
    store_.retainTexture(handle.entry);
    auto node = std::make_unique<UIScrollableTiledSprite>(0, handle, w, h, source);
    node->Build();
    return node;
  }
  vx::null::NullTexture texture_{1};
};

TEST_F(UIScrollBackgroundTest, TilesCoverTheAreaWithCutEdges) {
  struct Case {
    float source;
    size_t columns, rows;
    float lastW, lastH;
  };
  // 720 is no multiple of 128: the 256 source cuts its last row to 80.
  const Case cases[] = {{256, 10, 6, 128, 80}, {300, 9, 5, 80, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    auto node = background(1280, 720, {0, 0, c.source, c.source});
    const auto& v = node->Vertices();
    ASSERT_EQ(v.size(), c.columns * c.rows * 4);
    EXPECT_EQ(node->Indices().size(), c.columns * c.rows * 6);
    const float tile = c.source / 2;
    // Last quad of the first row: its width and right coordinate.
    const size_t last = (c.columns - 1) * 4;
    EXPECT_FLOAT_EQ(v[last + 1].position[0] - v[last].position[0], c.lastW);
    EXPECT_FLOAT_EQ(v[last + 1].texcoord[0], c.lastW / 1024.0f);
    // Last row: its height; every row starts at the same coordinates.
    const size_t lastRow = (c.rows - 1) * c.columns * 4;
    EXPECT_FLOAT_EQ(v[lastRow + 2].position[1] - v[lastRow].position[1], c.lastH);
    EXPECT_FLOAT_EQ(v[lastRow + 2].texcoord[1], c.lastH / 1024.0f);
    EXPECT_FLOAT_EQ(v[lastRow + 1].texcoord[0], tile / 1024.0f);
    EXPECT_EQ(v.back().position[0], 1280.0f);
    EXPECT_EQ(v.back().position[1], 720.0f);
    EXPECT_EQ(node->LocalRect().maxX, 1280.0f);
  }
}

TEST_F(UIScrollBackgroundTest, OffsetScrollsByTilesAndZeroKeepsTheLastShift) {
  auto node = background(256, 128, {0, 0, 256, 256});
  node->SetTextureOffset(0.5f, 0.25f);
  node->Draw();
  ASSERT_FALSE(renderer_.lastVertices.empty());
  EXPECT_FLOAT_EQ(renderer_.lastVertices[0].texcoord[0], 64.0f / 1024.0f);
  EXPECT_FLOAT_EQ(renderer_.lastVertices[0].texcoord[1], 32.0f / 1024.0f);
  EXPECT_EQ(node->GetTextureOffsetU(), 0.0f);  // consumed
  node->Draw();                                // offset exactly 0: the shift stays
  EXPECT_FLOAT_EQ(renderer_.lastVertices[0].texcoord[0], 64.0f / 1024.0f);
  EXPECT_EQ(renderer_.calls.back(), "shaderIndex 0");
}

TEST_F(UIScrollBackgroundTest, RepeatingUvTweenScrollsOneTilePerCycle) {
  auto node = background(256, 128, {0, 0, 256, 256});
  auto& tween = static_cast<TweenUV&>(node->GetTween(TweenKind::UV));
  tween.toU = 1.0f;
  tween.loopMode = LoopRepeat;
  tween.duration = 1.0f;
  tween.Play();
  // Each frame shifts the base coordinates by the tween's fraction of a tile
  // (128 of 1024 texels); after the end it starts over from the base.
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.25f};
  for (float fraction : expected) {
    SCOPED_TRACE(fraction);
    node->Update(0.25f);
    node->Draw();
    EXPECT_NEAR(renderer_.lastVertices[0].texcoord[0], fraction * 128.0f / 1024.0f, 1e-6);
    EXPECT_NEAR(renderer_.lastVertices[1].texcoord[0], (1.0f + fraction) * 128.0f / 1024.0f, 1e-6);
  }
}

TEST_F(UIScrollBackgroundTest, EmptyAreaOrSourceDrawsNothing) {
  for (const SliceBox& source : {SliceBox{0, 0, 0, 0}, SliceBox{0, 0, 64, 64}}) {
    auto node = background(source.right == 0 ? 100.0f : 0.0f, 100, source);
    EXPECT_TRUE(node->Vertices().empty());
    renderer_.calls.clear();
    node->Draw();
    for (const auto& call : renderer_.calls) EXPECT_EQ(call.rfind("drawIndexed", 0), std::string::npos);
  }
}

}  // namespace
