// The nine-slice sprite and the gradient rectangle: their geometry, bounds,
// mirroring, and what they hand the renderer.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/gradientsprite.h"
#include "game/ui/slicedsprite.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::UITest;

// A 200 x 100 texture; the region (20, 10)-(120, 70) with borders 10, 5, 30, 15.
constexpr SliceBox kSource{20.0f, 10.0f, 120.0f, 70.0f};
// Left, top, right, bottom. All four differ, so a swapped pair shows in the expected grids. Their
// sums, 40 across and 20 down, are also the smallest size the sprite is drawn at.
constexpr SliceBox kBorders{10.0f, 5.0f, 30.0f, 15.0f};

class SlicedSpriteTest : public UITest {
 protected:
  // Only entry 0 gets a texture behind it, and its 200 x 100 size is the divisor for the expected
  // texture coordinates. Entry 1 stays unresolved for the test that needs that.
  SlicedSpriteTest() {
    texture_.setSize(200, 100);
    store_.textures[store_.entry(0)] = &texture_;
  }
  // The reference is taken before construction because the sprite takes over the handle and leaves
  // it null. Without it the count would not come back to exactly zero when the sprite dies. The
  // sprite is returned already built, so its vertices can be read at once.
  std::unique_ptr<SlicedSprite> built(float w, float h, uint32_t mode, TextureEntry* entry) {
    UITextureHandle handle{entry};
    store_.retainTexture(entry);
    auto sprite = std::make_unique<SlicedSprite>(0, handle, kSource, kBorders, w, h, mode);
    EXPECT_EQ(handle.entry, nullptr);
    sprite->Build();
    return sprite;
  }
  // Column c's x and u, row r's y and v, read from the grid's vertices.
  static float x(const SlicedSprite& s, int c) { return s.Vertices()[size_t(c)].position[0]; }
  static float u(const SlicedSprite& s, int c) { return s.Vertices()[size_t(c)].texcoord[0]; }
  // Vertices run row by row, four to a row, so row r starts at index 4r; row 2 starts at vertex 8.
  static float y(const SlicedSprite& s, int r) { return s.Vertices()[size_t(4 * r)].position[1]; }
  static float v(const SlicedSprite& s, int r) { return s.Vertices()[size_t(4 * r)].texcoord[1]; }

  vx::null::NullTexture texture_{1};
};

TEST_F(SlicedSpriteTest, GridPositionsAndTextureCoordinatesByModeAndSize) {
  struct Case {
    const char* name;
    float w, h;
    uint32_t mode;
    float xs[4], ys[4];
    float us[4], vs[4];  // in texels
  };
  // In the stretched case the inner columns stand at 10 and 300 - 30 = 270, the inner rows at 5
  // and 200 - 15 = 185. In texels the inner columns are 20 + 10 = 30 and 120 - 30 = 90. Mirroring
  // swaps the border widths as well as the texels: the columns become 30 and 300 - 10 = 290.
  const Case cases[] = {
      {"stretched", 300, 200, 0, {0, 10, 270, 300}, {0, 5, 185, 200}, {20, 30, 90, 120}, {10, 15, 55, 70}},
      // Below the border sums: drawn at the sums, the centre collapses.
      {"too small", 5, 3, 0, {0, 10, 10, 40}, {0, 5, 5, 20}, {20, 30, 90, 120}, {10, 15, 55, 70}},
      // Mirrored horizontally: the right border comes first, its pixels flipped.
      {"mirror x", 300, 200, SliceMirrorX, {0, 30, 290, 300}, {0, 5, 185, 200}, {120, 90, 30, 20}, {10, 15, 55, 70}},
      {"mirror y", 300, 200, SliceMirrorY, {0, 10, 270, 300}, {0, 15, 195, 200}, {20, 30, 90, 120}, {70, 55, 15, 10}},
      {"both", 300, 200, SliceMirrorX | SliceMirrorY, {0, 30, 290, 300}, {0, 15, 195, 200}, {120, 90, 30, 20},
       {70, 55, 15, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = built(c.w, c.h, c.mode, store_.entry(0));
    // Stops here on a wrong count, since the helpers below index the vertices unchecked.
    ASSERT_EQ(s->Vertices().size(), 16u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(x(*s, i), c.xs[i]) << "column " << i;
      EXPECT_FLOAT_EQ(y(*s, i), c.ys[i]) << "row " << i;
      EXPECT_FLOAT_EQ(u(*s, i), c.us[i] / 200.0f) << "column " << i;
      EXPECT_FLOAT_EQ(v(*s, i), c.vs[i] / 100.0f) << "row " << i;
    }
    // Every vertex of a column shares its x and u, of a row its y and v.
    for (int r = 0; r < 4; ++r) {
      for (int col = 0; col < 4; ++col) {
        const auto& vertex = s->Vertices()[size_t(4 * r + col)];
        EXPECT_EQ(vertex.position[0], x(*s, col));
        EXPECT_EQ(vertex.position[1], y(*s, r));
        EXPECT_EQ(vertex.texcoord[0], u(*s, col));
        EXPECT_EQ(vertex.texcoord[1], v(*s, r));
        EXPECT_EQ(vertex.position[3], 1.0f);
        EXPECT_EQ(vertex.color[3], 1.0f);
      }
    }
    // The bounds follow the drawn grid, not the size asked for: the 5 x 3 case gives 40 x 20.
    const UIRect& box = s->LocalRect();
    EXPECT_EQ(box.maxX, c.xs[3]);
    EXPECT_EQ(box.maxY, c.ys[3]);
    EXPECT_EQ(box.minX, 0.0f);
  }
}

TEST_F(SlicedSpriteTest, CornersKeepTheirPixelSizeAtEverySize) {
  // 40 is exactly the left and right borders with no centre, and 41 leaves a centre one pixel
  // wide. The height, 20 + w, stays above the 20 the top and bottom borders need.
  for (float w : {40.0f, 41.0f, 500.0f}) {
    auto s = built(w, 20.0f + w, 0, store_.entry(0));
    EXPECT_FLOAT_EQ(x(*s, 1) - x(*s, 0), 10.0f);
    EXPECT_FLOAT_EQ(x(*s, 3) - x(*s, 2), 30.0f);
    EXPECT_FLOAT_EQ(y(*s, 1) - y(*s, 0), 5.0f);
    EXPECT_FLOAT_EQ(y(*s, 3) - y(*s, 2), 15.0f);
  }
}

TEST_F(SlicedSpriteTest, NineCellsOfTwoTrianglesAlwaysEighteen) {
  auto s = built(300, 200, 0, store_.entry(0));
  // Nine cells, two triangles each, three indices per triangle: 9 * 2 * 3 = 54.
  ASSERT_EQ(s->Indices().size(), 54u);
  // The first cell and the last.
  const std::vector<uint16_t> first(s->Indices().begin(), s->Indices().begin() + 6);
  const std::vector<uint16_t> last(s->Indices().end() - 6, s->Indices().end());
  // Cell 0 has corners 0 and 1 in the first row and 4 and 5 in the second. The last cell starts at
  // row 2, column 2, which is vertex 4 * 2 + 2 = 10.
  EXPECT_EQ(first, (std::vector<uint16_t>{0, 1, 4, 1, 5, 4}));
  EXPECT_EQ(last, (std::vector<uint16_t>{10, 11, 14, 11, 15, 14}));
  s->Draw();
  EXPECT_EQ(renderer_.lastTriangles, 18);
  EXPECT_EQ(renderer_.lastVertices.size(), 16u);
  EXPECT_EQ(renderer_.lastIndices.size(), 54u);
}

TEST_F(SlicedSpriteTest, WithoutATextureTheGridIsBuiltWithCoordinatesZero) {
  // No entry at all and an entry without a texture must act alike: there is no size to divide by,
  // so the coordinates are zero, while positions and bounds still follow the requested size.
  for (TextureEntry* entry : {static_cast<TextureEntry*>(nullptr), store_.entry(1) /* does not resolve */}) {
    auto s = built(300, 200, 0, entry);
    for (const auto& vertex : s->Vertices()) {
      EXPECT_EQ(vertex.texcoord[0], 0.0f);
      EXPECT_EQ(vertex.texcoord[1], 0.0f);
    }
    EXPECT_EQ(s->LocalRect().maxX, 300.0f);
    EXPECT_EQ(s->LocalRect().maxY, 200.0f);
  }
}

TEST_F(SlicedSpriteTest, SourceRectShowsOnlyAfterSetSizeOrBuild) {
  auto s = built(300, 200, 0, store_.entry(0));
  const float before = u(*s, 0);
  s->SetSourceRect({60.0f, 10.0f, 160.0f, 70.0f});
  EXPECT_EQ(u(*s, 0), before);
  // The size is the same as before, so this also shows that SetSize rebuilds without comparing old
  // and new.
  s->SetSize(300, 200);
  EXPECT_FLOAT_EQ(u(*s, 0), 60.0f / 200.0f);
  s->SetSourceRect({100.0f, 10.0f, 160.0f, 70.0f});
  s->Build();
  EXPECT_FLOAT_EQ(u(*s, 0), 100.0f / 200.0f);
}

TEST_F(SlicedSpriteTest, SetSizeRebuildsAndBoundsFollow) {
  auto s = built(300, 200, 0, store_.entry(0));
  s->SetSize(120, 60);
  EXPECT_EQ(s->GetWidth(), 120.0f);
  EXPECT_EQ(s->LocalRect().maxX, 120.0f);
  // The inner edges keep their distance from the far side: 120 - 30 = 90 and 60 - 15 = 45.
  EXPECT_FLOAT_EQ(x(*s, 2), 90.0f);
  EXPECT_FLOAT_EQ(y(*s, 2), 45.0f);
}

TEST_F(SlicedSpriteTest, HoldsOneTextureReferenceUntilDestroyed) {
  {
    auto s = built(300, 200, 0, store_.entry(0));
    // The taken-over handle and the material's reference.
    EXPECT_EQ(store_.references[store_.entry(0)], 2);
    EXPECT_EQ(s->GetTexture(), store_.entry(0));
  }
  // Checked after the inner scope has destroyed the sprite, when both references must be back.
  EXPECT_EQ(store_.references[store_.entry(0)], 0);
}

class GradientSpriteTest : public UITest {};

TEST_F(GradientSpriteTest, CornerColoursByDirection) {
  // Packed with alpha in the top byte, then red, green and blue. The blue has alpha 0x80, so alpha
  // is seen to blend from corner to corner as well.
  constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0x800000FF;
  const float red[4] = {1, 0, 0, 1};
  const float blue[4] = {0, 0, 1, 128.0f / 255.0f};
  struct Case {
    int32_t vertical;
    const float* corner[4];  // top-left, top-right, bottom-left, bottom-right
  };
  // The flag counts as set for any value but zero, so -7 gives the same corners as 1.
  const Case cases[] = {{0, {red, blue, red, blue}}, {1, {red, red, blue, blue}}, {-7, {red, red, blue, blue}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical);
    GradientSprite g(0, 100, 50, kRed, kBlue, c.vertical);
    g.Build();
    ASSERT_EQ(g.Vertices().size(), 4u);
    const float xs[4] = {0, 100, 0, 100}, ys[4] = {0, 0, 50, 50};
    for (size_t i = 0; i < 4; ++i) {
      const auto& v = g.Vertices()[i];
      EXPECT_EQ(v.position[0], xs[i]);
      EXPECT_EQ(v.position[1], ys[i]);
      EXPECT_EQ(v.texcoord[0], 0.0f);
      for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(v.color[k], c.corner[i][k]) << "vertex " << i << " component " << k;
    }
    EXPECT_EQ(g.Indices(), (std::vector<uint16_t>{0, 3, 2, 0, 1, 3}));
  }
}

TEST_F(GradientSpriteTest, PackedColourComponents) {
  float c[4];
  UnpackColor(0x80000000u, c);
  EXPECT_EQ(c[0], 0.0f);
  EXPECT_EQ(c[1], 0.0f);
  EXPECT_EQ(c[2], 0.0f);
  EXPECT_FLOAT_EQ(c[3], 0.5019608f);
  // The bytes after alpha are 0xF1 = 241, 0xFE = 254 and 0x4E = 78; they come out as red, green,
  // blue, with alpha last.
  UnpackColor(0xFFF1FE4Eu, c);
  EXPECT_FLOAT_EQ(c[0], 241.0f / 255.0f);
  EXPECT_FLOAT_EQ(c[1], 254.0f / 255.0f);
  EXPECT_FLOAT_EQ(c[2], 78.0f / 255.0f);
}

TEST_F(GradientSpriteTest, SizeZeroStillBuildsAndValuesAreReadAtBuildOnly) {
  GradientSprite g(0, 0, 0, 0xFF000000, 0xFF000000, 1);
  g.Build();
  EXPECT_EQ(g.Vertices().size(), 4u);
  EXPECT_EQ(g.LocalRect().maxX, 0.0f);
  EXPECT_EQ(g.LocalRect().maxY, 0.0f);
  g.SetSize(80, 40);
  g.SetColors(0xFFFFFFFF, 0xFFFFFFFF);
  // Vertex 3 is the bottom-right corner, the one that moves with the size. It still has the old
  // place and colour because the setters only store their values until Build.
  EXPECT_EQ(g.Vertices()[3].position[0], 0.0f);
  EXPECT_EQ(g.Vertices()[3].color[0], 0.0f);
  g.Build();
  EXPECT_EQ(g.Vertices()[3].position[0], 80.0f);
  EXPECT_EQ(g.Vertices()[3].color[0], 1.0f);
}

TEST_F(GradientSpriteTest, DrawsUntexturedWithTheNodesColourAndAlpha) {
  // White corners let the node's own colour and alpha come through unchanged in the drawn
  // vertices.
  GradientSprite g(0, 10, 10, 0xFFFFFFFF, 0xFFFFFFFF, 0);
  g.Build();
  g.SetColor(1.0f, 0.5f, 0.0f);
  g.SetAlpha(0.5f);
  g.Draw();
  EXPECT_EQ(renderer_.texture, nullptr);
  ASSERT_EQ(renderer_.lastVertices.size(), 4u);
  EXPECT_FLOAT_EQ(renderer_.lastVertices[0].color[1], 0.5f);
  EXPECT_FLOAT_EQ(renderer_.lastVertices[0].color[2], 0.0f);
  EXPECT_FLOAT_EQ(renderer_.lastVertices[0].color[3], 0.5f);
  EXPECT_EQ(renderer_.lastTriangles, 2);
}

}  // namespace
