// The built arm sheet (menu texture 9) and the smith's picture (texture 43):
// the cross menu's arms, the configuration tabs, the crafting shop's
// service icons and gear and the gallery's emblem each claim texels of their
// own inside the sheet, and every one of them is drawn; the smith fills the rectangle the top menu cuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/art/crossmenuart.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/headbarart.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

using Orrin::UI::UvRect;

struct ArmSheetPiece {
  std::string what;
  UvRect rect;
};

std::vector<ArmSheetPiece> ArmSheetPieces() {
  namespace craftart = Orrin::UI::craftart;
  std::vector<ArmSheetPiece> pieces;
  for (size_t k = 0; k < crossmenuart::kArms.size(); ++k) {
    const crossmenuart::ArmBox& r = crossmenuart::kArms[k].source;
    pieces.push_back({"arm " + std::to_string(k), UvRect{r.left, r.top, r.right, r.bottom}});
  }
  for (size_t k = 0; k < headbarart::kTabs.size(); ++k) {
    pieces.push_back({"configuration tab " + std::to_string(k), headbarart::kTabs[k].icon});
  }
  for (size_t k = 0; k < std::size(craftart::kTopEntryIcons); ++k) {
    pieces.push_back({"crafting service icon " + std::to_string(k), craftart::kTopEntryIcons[k]});
  }
  pieces.push_back({"crafting gear", craftart::kBackgroundGear});
  pieces.push_back({"gallery emblem", Orrin::UI::galleryart::kEmblem.rect});
  return pieces;
}

// Two names for one picture (the same rectangle) share it rightly; any other overlap spoils one of them.
bool ArmSheetOverlap(const UvRect& a, const UvRect& b) {
  const bool same = a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  return !same && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string ArmSheetFile(const char* name) { return std::string(ORRIN_RUN_DIR) + "/../content-obj/art/menu/" + name; }

TEST(CrossArmsAtlas, EveryPieceLiesInsideTheSheetAndApartFromTheOthers) {
  const std::vector<ArmSheetPiece> pieces = ArmSheetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const UvRect& r = pieces[i].rect;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
                r.right <= crossmenuart::kArmAtlasWidth && r.bottom <= crossmenuart::kArmAtlasHeight)
        << pieces[i].what << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(ArmSheetOverlap(r, pieces[j].rect)) << pieces[i].what << " and " << pieces[j].what;
    }
  }
}

TEST(CrossArmsAtlas, TheBuiltSheetHasEveryPieceDrawnAtItsMiddle) {
  const orrin::test::AtlasPng atlas(ArmSheetFile("cross_arms.png"));
  ASSERT_TRUE(atlas.loaded());
  EXPECT_EQ(atlas.width(), crossmenuart::kArmAtlasWidth * 2);
  EXPECT_EQ(atlas.height(), crossmenuart::kArmAtlasHeight * 2);
  for (const ArmSheetPiece& piece : ArmSheetPieces()) {
    const UvRect& r = piece.rect;
    const int x = static_cast<int>((r.left + r.right) / 2), y = static_cast<int>((r.top + r.bottom) / 2);
    EXPECT_GT(atlas.at(x, y)[3], 0) << piece.what;
    // Round pieces leave their corners clear, so a neighbour's corner never shows in them.
    EXPECT_EQ(atlas.at(static_cast<int>(r.left), static_cast<int>(r.top))[3], 0) << piece.what;
  }
}

TEST(CrossArmsAtlas, TheSmithFillsThePortraitRectangle) {
  namespace craftart = Orrin::UI::craftart;
  const orrin::test::AtlasPng atlas(ArmSheetFile("craft_portrait.png"));
  ASSERT_TRUE(atlas.loaded());
  const UvRect& r = craftart::kTopPortrait;
  EXPECT_GE(atlas.width(), static_cast<int>(r.right) * 2);
  EXPECT_GE(atlas.height(), static_cast<int>(r.bottom) * 2);
  // The figure stands in the middle of its rectangle; the corners stay clear.
  EXPECT_EQ(atlas.at(static_cast<int>((r.left + r.right) / 2), static_cast<int>((r.top + r.bottom) / 2))[3], 255);
  EXPECT_EQ(atlas.at(static_cast<int>(r.left), static_cast<int>(r.bottom) - 1)[3], 0);
}

}  // namespace
