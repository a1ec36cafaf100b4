// The built digit atlas (menu texture 4), normal and half size, under the
// layouts that draw it: the number labels' and the menus' grouped numbers.
// Each set's digits are narrower than their glyph rectangles, so at the
// closest step the set is drawn at neighbouring digits keep a clear gap and a
// separator touches neither digit beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/menudraw.h"
#include "game/art/menuframes.h"
#include "game/ui/numberlabel.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"
#include "support/recording_sprite_draw.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;

constexpr float kAtlasSize = 256.0f;  // the atlas's logical size
constexpr float kDigitGap = 3.0f;     // clear pixels between two digits
constexpr float kSeparatorGap = 1.0f;  // clear pixels either side of a separator

// A picture of the atlas at `scale` times its logical size.
class DigitAtlas {
 public:
  explicit DigitAtlas(const std::string& file) : png_(file) {}

  bool loaded() const { return png_.loaded() && png_.width() > 0 && png_.width() == png_.height(); }

  // The columns of the source rectangle (logical texels) holding any ink, as
  // logical offsets from its left edge; false when it holds none.
  bool inkColumns(float left, float top, float right, float bottom, float& first, float& end) const {
    const int scale = png_.width() / static_cast<int>(kAtlasSize);
    int lo = -1, hi = -1;
    for (int x = static_cast<int>(left) * scale; x < static_cast<int>(right) * scale; ++x) {
      for (int y = static_cast<int>(top) * scale; y < static_cast<int>(bottom) * scale; ++y) {
        if (png_.texelAlpha(x, y) <= 0) continue;
        if (lo < 0) lo = x;
        hi = x;
        break;
      }
    }
    if (lo < 0) return false;
    first = static_cast<float>(lo) / static_cast<float>(scale) - left;
    end = static_cast<float>(hi + 1) / static_cast<float>(scale) - left;
    return true;
  }

 private:
  orrin::test::AtlasPng png_;
};

// One drawn glyph: where it lands and which texels it shows.
struct DigitQuad {
  float left, right;                          // on screen
  float sourceLeft, sourceTop, sourceRight, sourceBottom;  // in the atlas
  bool separator;
};

// Every pair of glyphs side by side keeps its gap, measured between the ink;
// the first pair that does not is reported.
void ExpectClearGaps(const DigitAtlas& atlas, const std::vector<DigitQuad>& quads) {
  struct Ink {
    float left, right;
    bool separator;
  };
  std::vector<Ink> inks;
  for (const DigitQuad& q : quads) {
    float first = 0, end = 0;
    if (!atlas.inkColumns(q.sourceLeft, q.sourceTop, q.sourceRight, q.sourceBottom, first, end)) {
      ADD_FAILURE() << "no ink in the glyph at " << q.sourceLeft << "," << q.sourceTop;
      continue;
    }
    const float scale = (q.right - q.left) / (q.sourceRight - q.sourceLeft);
    inks.push_back({q.left + first * scale, q.left + end * scale, q.separator});
  }
  std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.left < b.left; });
  for (size_t i = 1; i < inks.size(); ++i) {
    const bool separator = inks[i - 1].separator || inks[i].separator;
    const float gap = inks[i].left - inks[i - 1].right;
    if (gap < (separator ? kSeparatorGap : kDigitGap)) {
      ADD_FAILURE() << "a gap of " << gap << (separator ? " beside a separator" : " between digits")
                    << ": ink ending at " << inks[i - 1].right << ", the next starting at " << inks[i].left;
      return;
    }
  }
}

std::string AtlasFile(const char* folder) {
  return std::string(ORRIN_RUN_DIR) + "/../content-obj/art/" + folder + "ui_number_digits.png";
}

class NumberDigitsAtlasTest : public orrin::test::UITest {
 protected:
  NumberDigitsAtlasTest() {
    texture_.setSize(256, 256);
    store_.textures[store_.entry(0)] = &texture_;
    InitMenuLayoutTables();
  }

  // The quads of a grouping number label of the set showing the value.
  std::vector<DigitQuad> LabelQuads(int32_t set, uint64_t value) {
    UITextureHandle handle{store_.entry(0)};
    store_.retainTexture(handle.entry);
    auto label = std::make_unique<NumberLabel>(0, handle, set, 12, true);
    label->SetValue(value);
    label->PrepareDraw();
    std::vector<DigitQuad> quads;
    const auto& v = label->Vertices();
    const auto& frames = NumberLabel_kDigitSets[set];
    for (size_t k = 0; k < static_cast<size_t>(label->GetVertexCount()) / 4; ++k) {
      const auto& tl = v[k * 4];
      const auto& br = v[k * 4 + 3];
      const float sourceLeft = tl.texcoord[0] * kAtlasSize;
      const float sourceTop = tl.texcoord[1] * kAtlasSize;
      const UvRect& separator = *frames.frames[NumberLabel::kSeparatorFrame].rect;
      quads.push_back({tl.position[0], br.position[0], sourceLeft, sourceTop, br.texcoord[0] * kAtlasSize,
                       br.texcoord[1] * kAtlasSize, sourceLeft == separator.left && sourceTop == separator.top});
    }
    return quads;
  }

  // The quads of the menus' grouped number, right to left or left to right.
  static std::vector<DigitQuad> MenuQuads(int block, uint64_t value, int step, bool forward) {
    orrin::test::RecordingSpriteDraw sprites;
    const MenuFrame* digits = Orrin::Tables::g_menuRectBlocks[block].rects;
    if (forward) {
      DrawNumberGroupedForward(&sprites, nullptr, digits, value, 100, 0, step);
    } else {
      DrawNumberGrouped(&sprites, nullptr, digits, value, 600, 0, step);
    }
    std::vector<DigitQuad> quads;
    for (const auto& call : sprites.calls) {
      const auto& d = call.destination;
      const auto& s = call.source;
      const bool separator = s.left == digits[10].left && s.top == digits[10].top;
      quads.push_back({d.left, d.right, s.left, s.top, s.right, s.bottom, separator});
    }
    return quads;
  }

  vx::null::NullTexture texture_{1};
};

TEST_F(NumberDigitsAtlasTest, NeighbouringGlyphsStayApartAtTheClosestStep) {
  // The closest step the menus draw each set at: the large set 22 (bag count,
  // equipment level), the medium 12 (the equipment panel's experience), the
  // small 12 (item rows); the number labels step by their own metrics.
  struct Set {
    const char* name;
    int32_t label;
    int block;
    int menuStep;
  };
  const Set sets[] = {
      {"large", NumberLabel::kDigitsLarge, menuframes::DigitsLarge, 22},
      {"medium", NumberLabel::kDigitsMedium, menuframes::DigitsMedium, 12},
      {"small", NumberLabel::kDigitsSmall, menuframes::DigitsSmall, 12},
  };
  // Every digit once, and the widest digit throughout.
  const uint64_t values[] = {1234567890ull, 8888888888ull};
  for (const char* folder : {"", "half/"}) {
    const DigitAtlas atlas(AtlasFile(folder));
    ASSERT_TRUE(atlas.loaded()) << AtlasFile(folder);
    for (const Set& set : sets) {
      for (uint64_t value : values) {
        SCOPED_TRACE(testing::Message() << "picture \"" << folder << "\", " << set.name << " set, " << value);
        {
          SCOPED_TRACE("number label");
          ExpectClearGaps(atlas, LabelQuads(set.label, value));
        }
        for (bool forward : {false, true}) {
          SCOPED_TRACE(forward ? "menu, left to right" : "menu, right to left");
          ExpectClearGaps(atlas, MenuQuads(set.block, value, set.menuStep, forward));
        }
      }
    }
  }
}

}  // namespace
