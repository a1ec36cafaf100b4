// The content tools' "words" operation: the words stand centred in their box
// or against its left edge, at the size asked when it fits and smaller when
// it does not, and a recipe with an alignment it does not know, or words that
// cannot fit at all, is refused with the operation named.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "imagekit/imagekit.h"

namespace {

constexpr char kFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The inked columns of the canvas: the first and one past the last (0, 0 for none).
struct Ink {
  int left = 0, right = 0;
};

Ink InkOf(const orrin::tools::Canvas& canvas) {
  Ink ink{canvas.width(), 0};
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (canvas.at(x, y).a == 0) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x + 1);
    }
  }
  return ink.right == 0 ? Ink{} : ink;
}

orrin::tools::Canvas Draw(const std::string& text, int boxWidth, const char* align, int size = 14) {
  orrin::tools::Canvas canvas(300, 40);
  nlohmann::json op = {{"op", "words"}, {"face", kFace}, {"rect", {20, 5, boxWidth, 30}},
                       {"text", text},  {"size", size},  {"color", "#ffffffff"}};
  if (align != nullptr) op["align"] = align;
  orrin::tools::drawOps(canvas, nlohmann::json::array({op}), 1);
  return canvas;
}

TEST(ImageKitWords, LeftAlignedWordsStartAtTheBoxAndCentredOnesAroundItsMiddle) {
  const Ink left = InkOf(Draw("Dwimbles", 200, "left"));
  ASSERT_GT(left.right, left.left) << "the words are drawn";
  EXPECT_LE(left.left, 22) << "against the box's left edge";
  const Ink centred = InkOf(Draw("Dwimbles", 200, nullptr));
  EXPECT_EQ(centred.right - centred.left, left.right - left.left) << "the same size either way";
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 20 + 100, 2.0) << "centred is the default";
  EXPECT_EQ(InkOf(Draw("Dwimbles", 200, "centre")).left, centred.left);
  // Too wide for its box at the size asked: drawn smaller, still inside it.
  const Ink narrow = InkOf(Draw("Dwimbles", 50, "left"));
  EXPECT_LT(narrow.right - narrow.left, left.right - left.left);
  EXPECT_GE(narrow.left, 20);
  EXPECT_LE(narrow.right, 70);
}

TEST(ImageKitWords, AnUnknownAlignmentOrWordsThatCannotFitAreRefused) {
  struct Case {
    const char* what;
    const char* text;
    int boxWidth;
    const char* align;
    const char* named;  // what the refusal names besides the operation
  };
  const Case cases[] = {
      {"an alignment it does not know", "Dwimbles", 200, "right", "align"},
      {"a misspelt alignment", "Dwimbles", 200, "center", "align"},
      {"words too wide even at half the size", "A caption far too long", 40, "left", "A caption far too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Draw(c.text, c.boxWidth, c.align);
      ADD_FAILURE() << "drawn";
    } catch (const std::runtime_error& error) {
      const std::string told = error.what();
      EXPECT_NE(told.find("\"words\""), std::string::npos) << told;
      EXPECT_NE(told.find(c.named), std::string::npos) << told;
    }
  }
}

}  // namespace
