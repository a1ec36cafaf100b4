// The tiled, slanted, number and scrolling-background UI nodes through the
// engine renderer on GL: a 2.5-tile strip, a slanted bar, a grouped 1234567
// and a scrolled background on pixels, and the frames against their golden
// pictures.
#include <gtest/gtest.h>

#include "game/ui/numberlabel.h"
#include "game/ui/scrollbar.h"
#include "game/ui/skewsprite.h"
#include "game/ui/tiledsprite.h"
#include "game/ui/uitree.h"
#include "support/engine_gl.h"
#include "support/golden_image.h"
#include "support/ui_fixture.h"

namespace {

using namespace Orrin::UI;
using orrin::test::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// A digit's colour in the digit atlas: red 20 x digit + 40; the separator blue.
Rgba DigitColour(int digit) { return digit == 10 ? kBlue : Rgba{20 * digit + 40, 0, 0, 255}; }

class UINodesGL : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    // Entry 0: 64 x 32, left half red, right half green (also the four
    // 32 x 32 tiles of the background: red, green).
    std::vector<Rgba> halves;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) halves.push_back(x < 32 ? kRed : kGreen);
    }
    halves_ = makeTexture(64, 32, halves);
    // Entry 1: the large digit set's glyphs, each filled with its colour.
    std::vector<Rgba> atlas(256 * 256, kBlack);
    const NumberDigitSet& set = NumberLabel_kDigitSets[NumberLabel::kDigitsLarge];
    for (int f = 0; f < set.count; ++f) {
      const UvRect& r = *set.frames[f].rect;
      for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y) {
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x) atlas[y * 256 + x] = DigitColour(f);
      }
    }
    digits_ = makeTexture(256, 256, atlas);
    store_.textures[store_.entry(0)] = halves_.get();
    store_.textures[store_.entry(1)] = digits_.get();
    UIServices::getInstance().renderer = renderer_;
    UIServices::getInstance().textures = &store_;
  }
  void TearDown() override {
    UIServices::getInstance() = {};
    EngineGLTest::TearDown();
  }
  UITextureHandle handle(int entry) {
    store_.retainTexture(store_.entry(entry));
    return UITextureHandle{store_.entry(entry)};
  }
  orrin::test::CountingTextureStore store_;
  std::shared_ptr<vx::Texture> halves_;
  std::shared_ptr<vx::Texture> digits_;
};

TEST_F(UINodesGL, StripSlantedBarNumberAndScrolledBackground) {
  static constexpr UvRect kWhole{0, 0, 64, 32};
  static constexpr UvRect kRedPart{0, 0, 32, 32};
  auto target = makeTarget(1280, 720);
  auto* root = new UIObject(0, true);

  UITextureHandle h0 = handle(0);
  auto* strip = new TiledSprite(0, h0, 160, 32, SpriteFrameDef{&kWhole, 0, 0, 0});  // 2.5 tiles
  strip->SetPosition(100, 100);
  UITextureHandle h1 = handle(0);
  auto* bar = new SkewSprite(0, h1, 26.565052f);
  bar->frames_.push_back(SpriteFrame::From({&kRedPart, 0, 0, 0}));
  bar->SetPosition(400, 100);
  UITextureHandle h2 = handle(1);
  auto* number = new NumberLabel(0, h2, NumberLabel::kDigitsLarge, 9, true);
  number->SetPosition(100, 300);
  number->SetValue(1234567);
  UITextureHandle h3 = handle(0);
  auto* background = new UIScrollableTiledSprite(0, h3, 128, 32, SliceBox{0, 0, 64, 64});
  background->SetPosition(600, 300);
  for (UIObject* node : std::initializer_list<UIObject*>{strip, bar, number, background}) root->AddChild(node);
  UITree tree;
  tree.SetRoot(root);
  tree.Update(0.0f);
  frame(*target, [&] { tree.Draw(); });

  // The strip: red, green, red, green, then the cut third tile's red half.
  const int stripXs[] = {110, 150, 174, 214, 240, 258};
  const Rgba stripWant[] = {kRed, kGreen, kRed, kGreen, kRed, kRed};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(stripXs[i]);
    expectNear(at(stripXs[i], 116), stripWant[i], 0);
  }
  expectNear(at(262, 116), kBlack, 0);
  orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, "ui_nodes.png");

  // The bar leans right: each row starts half a pixel left of the row above.
  expectNear(at(402, 101), kRed, 0);
  expectNear(at(392, 101), kBlack, 0);
  expectNear(at(390, 130), kRed, 0);
  expectNear(at(428, 130), kBlack, 0);

  // 1,234,567: digit centres 155, 133, 111, 85, 63, 41, 15 in a 166-wide box;
  // separators at 98 and 28, a quarter line low.
  const int centres[] = {155, 133, 111, 85, 63, 41, 15};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    expectNear(at(100 + centres[i], 305), DigitColour(7 - i), 0);
  }
  expectNear(at(100 + 105, 338), DigitColour(10), 0);
  expectNear(at(100 + 35, 338), DigitColour(10), 0);
  expectNear(at(100 + 180, 305), kBlack, 0);

  // The background shows each tile's red quarter; half a tile of scroll
  // shows red then green within each tile.
  expectNear(at(610, 310), kRed, 0);
  expectNear(at(625, 310), kRed, 0);
  background->SetTextureOffset(0.5f, 0.0f);
  frame(*target, [&] { tree.Draw(); });
  expectNear(at(604, 310), kRed, 0);
  expectNear(at(626, 310), kGreen, 0);
  expectNear(at(636, 310), kRed, 0);
  expectNear(at(660, 310), kGreen, 0);
  orrin::test::ExpectMatchesGolden(pixels_, 1280, 720, "ui_nodes_scrolled.png");
}

}  // namespace
