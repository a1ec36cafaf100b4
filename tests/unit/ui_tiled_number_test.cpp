// The tiled sprite's grid (counts, cut columns and rows, the texel inset) and
// the number label's layout (right alignment, grouping, cut digits, the once
// sized lists).
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/numberlabel.h"
#include "game/ui/tiledsprite.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::UITest;

// Edges in texels, in the order left, top, right, bottom.
constexpr UvRect kFrame40x20{0.0f, 0.0f, 40.0f, 20.0f};
// Left equals right, so the width is 0 although the height is 20; dividing a size by this width
// must not happen.
constexpr UvRect kEmptyFrame{5.0f, 5.0f, 5.0f, 25.0f};

class UITiledSpriteTest : public UITest {
 protected:
  UITiledSpriteTest() { texture_.setSize(400, 200); }
  // The frame definition holds the address of frame, so callers pass one that outlives the node;
  // the constants above do. Without a texture the handle stays zero-initialised, and the sprite
  // has no texture size to turn texels into coordinates.
  std::unique_ptr<TiledSprite> tiled(float w, float h, bool withTexture, const UvRect& frame = kFrame40x20) {
    UITextureHandle handle{};
    if (withTexture) {
      store_.textures[store_.entry(0)] = &texture_;
      handle.entry = store_.entry(0);
      store_.retainTexture(handle.entry);
    }
    auto node = std::make_unique<TiledSprite>(0, handle, w, h, SpriteFrameDef{&frame, 3.0f, 4.0f, 0});
    node->Build();
    return node;
  }
  vx::null::NullTexture texture_{1};
};

TEST_F(UITiledSpriteTest, GridCountsAndCuts) {
  struct Case {
    const char* name;
    float w, h;
    size_t columns, rows;
    float lastW, lastH;  // size of the bottom-right tile
  };
  // A partly filled tile counts as a whole one in the grid. 100 x 50 over 40 x 20 frames gives two
  // full columns plus 20 units and two full rows plus 10, so 3 x 3 tiles.
  const Case cases[] = {
      {"exact multiples", 120, 40, 3, 2, 40, 20},
      {"2.5 frames wide", 100, 20, 3, 1, 20, 20},
      {"below one frame", 30, 15, 1, 1, 30, 15},
      {"cut row keeps column cuts", 100, 50, 3, 3, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto node = tiled(c.w, c.h, false);
    const auto& v = node->Vertices();
    ASSERT_EQ(v.size(), c.columns * c.rows * 4);
    ASSERT_EQ(node->Indices().size(), c.columns * c.rows * 6);
    // Each tile has four vertices in the order top left, top right, bottom left, bottom right. The
    // fourth from the end and the last are thus opposite corners of the bottom-right tile.
    const auto& last = v[v.size() - 4];
    EXPECT_FLOAT_EQ(v.back().position[0] - last.position[0], c.lastW);
    EXPECT_FLOAT_EQ(v.back().position[1] - last.position[1], c.lastH);
    // The far corner must meet the requested size exactly, with no rounding left over from adding
    // up tiles.
    EXPECT_EQ(v.back().position[0], c.w);
    EXPECT_EQ(v.back().position[1], c.h);
    EXPECT_EQ(node->LocalRect().maxX, c.w);
    EXPECT_EQ(node->LocalRect().maxY, c.h);
    for (const auto& vertex : v) EXPECT_EQ(vertex.texcoord[0], 0.0f);  // no texture: coordinates 0
  }
}

TEST_F(UITiledSpriteTest, CutTilesShowTheLeadingPartOfTheInsetFrame) {
  auto node = tiled(100, 50, true);
  const auto& v = node->Vertices();
  ASSERT_EQ(v.size(), 9u * 4);
  // The frame is drawn in by 0.8 texel on each side before division by the 400 x 200 texture. A
  // cut tile interpolates between these inset edges: half a frame ends at (0.8 + 39.2) / 2 = 20
  // texels.
  const float uL = 0.8f / 400, uR = (40.0f - 0.8f) / 400;
  const float vT = 0.8f / 200, vB = (20.0f - 0.8f) / 200;
  EXPECT_FLOAT_EQ(v[0].texcoord[0], uL);
  EXPECT_FLOAT_EQ(v[1].texcoord[0], uR);
  EXPECT_FLOAT_EQ(v[0].texcoord[1], vT);
  EXPECT_FLOAT_EQ(v[2].texcoord[1], vB);
  // Third column: half a frame, its right coordinate midway.
  EXPECT_FLOAT_EQ(v[2 * 4 + 1].texcoord[0], (uL + uR) / 2);
  // Every row starts as the first; the cut last row (10 of 20) keeps the column cut.
  for (size_t row = 0; row < 3; ++row) {
    // A row is 3 tiles of 4 vertices, hence 12 per row, and offset 8 reaches the third tile.
    EXPECT_FLOAT_EQ(v[row * 12].texcoord[0], uL);
    EXPECT_FLOAT_EQ(v[row * 12 + 1].texcoord[0], uR);
    EXPECT_FLOAT_EQ(v[row * 12 + 8 + 1].texcoord[0], (uL + uR) / 2);
  }
  // Bottom left vertex of the first tile in the last row: 10 of 20 units high, so its coordinate
  // is midway between the inset top and bottom.
  EXPECT_FLOAT_EQ(v[2 * 12 + 2].texcoord[1], (vT + vB) / 2);
}

TEST_F(UITiledSpriteTest, NothingToTile) {
  // Size 0, a frame of no width, no frame at all: no quads, the rectangle as asked.
  auto zero = tiled(0, 30, true);
  EXPECT_TRUE(zero->Vertices().empty());
  EXPECT_TRUE(zero->Indices().empty());
  EXPECT_EQ(zero->LocalRect().maxY, 30.0f);
  auto flat = tiled(100, 30, false, kEmptyFrame);
  EXPECT_TRUE(flat->Vertices().empty());
  UITextureHandle none{};
  TiledSprite bare(0, none, 50, 50);
  bare.Build();
  EXPECT_TRUE(bare.Vertices().empty());
  // Fractional sizes never make more quads than counted.
  auto odd = tiled(100.3f, 20.1f, false);
  // 100.3 / 40 rounds up to 3 columns and 20.1 / 20 to 2 rows. The bound matters because thin
  // remainders are where a count and a filling loop could disagree.
  EXPECT_LE(odd->Vertices().size(), 3u * 2 * 4);
}

class UINumberLabelTest : public UITest {
 protected:
  UINumberLabelTest() {
    texture_.setSize(256, 256);
    store_.textures[store_.entry(0)] = &texture_;
  }
  std::unique_ptr<NumberLabel> label(int32_t set, int32_t maxDigits, bool grouping) {
    UITextureHandle handle{store_.entry(0)};
    store_.retainTexture(handle.entry);
    // No Build call is needed: the constructor already sizes the vertex and index lists.
    return std::make_unique<NumberLabel>(0, handle, set, maxDigits, grouping);
  }
  // Quad k's centre.
  static std::pair<float, float> centre(const NumberLabel& n, size_t k) {
    // Vertices 0 and 3 are opposite corners, so their average is the centre.
    const auto& v = n.Vertices();
    return {(v[k * 4].position[0] + v[k * 4 + 3].position[0]) / 2,
            (v[k * 4].position[1] + v[k * 4 + 3].position[1]) / 2};
  }
  // The frames the used quads show, by their left texture coordinate.
  static std::string shown(const NumberLabel& n) {
    std::string out;
    // Quads are laid out from the rightmost digit leftwards, so walking backwards gives reading
    // order. The bound is the count in use, as the lists also hold spare quads.
    for (int k = n.GetVertexCount() / 4 - 1; k >= 0; --k) {
      const float u = n.Vertices()[static_cast<size_t>(k) * 4].texcoord[0] * 256.0f;
      for (int f = 0; f < 11; ++f) {
        // Exact comparison works because scaling by 256, a power of two, loses no precision. A
        // quad that matches no frame adds no character, so a wrong coordinate shows as a shorter
        // string. Frame 10 is the separator.
        if (n.frames_[static_cast<size_t>(f)].left == u &&
            n.frames_[static_cast<size_t>(f)].top == n.Vertices()[static_cast<size_t>(k) * 4].texcoord[1] * 256.0f)
          out += f == 10 ? ',' : static_cast<char>('0' + f);
      }
    }
    return out;
  }
  vx::null::NullTexture texture_{1};
};

TEST_F(UINumberLabelTest, DigitsAndSeparators) {
  struct Case {
    uint64_t value;
    int32_t maxDigits;
    bool grouping;
    const char* text;
    float boxWidth;  // large set: A 22, S 4
  };
  // Digits beyond the maximum are cut from the front, so 12345 with three digits shows 345. With
  // grouping the box reserves the separator slots of the maximum, three for 9 digits, whatever the
  // value needs: 999 shows no comma and still gets 3 x 4 extra.
  const Case cases[] = {
      {0, 9, false, "0", 22},
      {12345, 3, false, "345", 66},
      {999, 9, true, "999", 3 * 22 + 3 * 4},
      {1000, 9, true, "1,000", 4 * 22 + 3 * 4},
      {1234567, 9, true, "1,234,567", 7 * 22 + 3 * 4},
      {1234567, 7, false, "1234567", 7 * 22},
      {18446744073709551615ull, 20, false, "18446744073709551615", 20 * 22},
      {42, 0, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto n = label(NumberLabel::kDigitsLarge, c.maxDigits, c.grouping);
    n->SetValue(c.value);
    // Runs a layout that is still pending, so the case of 0 does not depend on SetValue acting on
    // a value equal to the starting one.
    n->PrepareDraw();
    EXPECT_EQ(shown(*n), c.text);
    EXPECT_EQ(n->LocalRect().maxX, c.boxWidth);
    EXPECT_EQ(n->LocalRect().maxY, 41.0f);
    if (c.maxDigits > 0) {
      // A digit is centred in its 22 wide cell, so the last one sits half a cell in from the right
      // edge.
      EXPECT_FLOAT_EQ(centre(*n, 0).first, c.boxWidth - 11.0f);  // rightmost digit
    }
  }
}

TEST_F(UINumberLabelTest, GroupingReservesSlotsAndCentresSeparators) {
  auto n = label(NumberLabel::kDigitsMedium, 9, true);  // A 15, H 32, S 4
  EXPECT_EQ(n->GetSeparatorSlots(), 3);
  n->SetValue(5);
  // One digit plus three reserved slots make a box of 27; the digit's centre lies half a cell,
  // 7.5, from its right edge.
  EXPECT_FLOAT_EQ(centre(*n, 0).first, 15 + 3 * 4 - 7.5f);
  EXPECT_FLOAT_EQ(centre(*n, 0).second, 16.0f);
  n->SetValue(1234);
  // Box 4 x 15 + 12 = 72: digits at 64.5, 49.5, 34.5; separator midway to the
  // next digit (17.5), a quarter line lower; the last digit at 15.5.
  EXPECT_FLOAT_EQ(centre(*n, 2).first, 34.5f);
  // Half of digit plus slot: (15 + 4) / 2 = 9.5, which puts the separator midway between the
  // digits at 34.5 and 15.5.
  EXPECT_FLOAT_EQ(centre(*n, 3).first, 34.5f - 9.5f);
  EXPECT_FLOAT_EQ(centre(*n, 3).second, 24.0f);
  EXPECT_FLOAT_EQ(centre(*n, 4).first, 34.5f - 19.0f);
  // Quad sizes follow the frames: a 27 x 32 digit, an 18 x 22 separator.
  const auto& v = n->Vertices();
  // The frame is wider than the 15 unit step between digits, so neighbouring quads overlap and
  // placement must go by centres, not edges.
  EXPECT_FLOAT_EQ(v[1].position[0] - v[0].position[0], 27.0f);
  EXPECT_FLOAT_EQ(v[3 * 4 + 3].position[1] - v[3 * 4].position[1], 22.0f);
}

TEST_F(UINumberLabelTest, LayoutHappensOnceAndListsAreSizedOnce) {
  auto n = label(NumberLabel::kDigitsSmall, 6, true);  // 6 + 2 quads
  EXPECT_EQ(n->Vertices().size(), 8u * 4);
  EXPECT_EQ(n->Indices().size(), 8u * 6);
  // The second quad's indices start at vertex 4 and form two triangles sharing the diagonal from 4
  // to 7.
  EXPECT_EQ(std::vector<uint16_t>(n->Indices().begin() + 6, n->Indices().begin() + 12),
            (std::vector<uint16_t>{4, 7, 6, 4, 5, 7}));
  // Before the first draw nothing would be submitted; PrepareDraw lays out 0.
  EXPECT_TRUE(n->IsLayoutPending());
  EXPECT_EQ(n->GetVertexCount(), 0);
  n->PrepareDraw();
  EXPECT_FALSE(n->IsLayoutPending());
  EXPECT_EQ(n->GetVertexCount(), 4);
  EXPECT_EQ(n->GetHalfVertexCount(), 2);
  const auto* data = n->Vertices().data();
  n->SetValue(999999);
  // Six digits and one separator. The eighth quad is reserved but stays out of the count.
  EXPECT_EQ(n->GetVertexCount(), 7 * 4);
  EXPECT_EQ(n->Vertices().data(), data);  // no reallocation
  // An equal value does nothing: a hand-made change to the vertices stays.
  const_cast<Orrin::Graphics::Vertex48&>(n->Vertices()[0]).position[0] = -1.0f;
  n->SetValue(999999);
  EXPECT_EQ(n->Vertices()[0].position[0], -1.0f);
  n->Draw();
  // Two triangles for each of the 7 quads in use.
  EXPECT_EQ(renderer_.lastTriangles, 14);
}

TEST_F(UINumberLabelTest, UnsupportedSetOrMaximumGivesAnEmptyLabel) {
  // Valid sets are 0 to 2, so 3 and -1 fall just outside, and the last pair has a valid set with a
  // negative maximum. SetValue on such a label must not write into its empty lists.
  for (auto [set, maxDigits] : {std::pair{3, 5}, std::pair{-1, 5}, std::pair{0, -2}}) {
    SCOPED_TRACE(testing::Message() << set << " " << maxDigits);
    auto n = label(set, maxDigits, true);
    n->SetValue(123);
    EXPECT_EQ(n->GetVertexCount(), 0);
    EXPECT_TRUE(n->Vertices().empty());
  }
}

TEST(NumberDigitSetsTest, ElevenFramesOfOneSizePerSet) {
  const float sizes[3][2] = {{34, 41}, {27, 32}, {25, 28}};
  for (int s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    const NumberDigitSet& set = NumberLabel_kDigitSets[s];
    ASSERT_EQ(set.count, 11);
    for (int f = 0; f < 10; ++f) {
      // Digits 0 to 9 must share one size, because the layout gives each the same cell. The
      // separator in frame 10 is narrower and is checked on its own.
      EXPECT_EQ(set.frames[f].rect->right - set.frames[f].rect->left, sizes[s][0]);
      EXPECT_EQ(set.frames[f].rect->bottom - set.frames[f].rect->top, sizes[s][1]);
    }
    EXPECT_LT(set.frames[10].rect->right - set.frames[10].rect->left, sizes[s][0]);
  }
}

}  // namespace
