// The built icon sheet (menu texture 8): its own pictures, the item lists'
// icons, the page-end mark, the help bar's plate, the HUD's icons, the status
// screen's pieces and the crafting shop's frames, orbs and marks each claim
// texels of their own inside the sheet, and the crafting pieces are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/adventure/messagewindow.h"
#include "game/app/commonicons.h"
#include "game/ui/craftshop/craftsheetart.h"
#include "game/art/menuframes.h"
#include "game/art/helpbarart.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/status/statusart.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

using Orrin::UI::UvRect;

struct IconSheetPiece {
  std::string what;
  UvRect rect;
};

std::vector<IconSheetPiece> IconSheetPieces() {
  std::vector<IconSheetPiece> pieces;
  for (int32_t sprite = 0; sprite < CommonIconCount; ++sprite) {
    pieces.push_back({"sprite " + std::to_string(sprite), CommonIconRects[static_cast<size_t>(sprite)]});
  }
  for (int32_t i = 0; i < menuframes::RowIconCount; ++i) {
    if (i == menuframes::HelpBarCap) continue;  // the end of the help bar's plate
    const MenuFrame& f = menuframes::kRowIcons[static_cast<size_t>(i)];
    pieces.push_back({"row icon " + std::to_string(i), UvRect{f.left, f.top, f.right, f.bottom}});
  }
  pieces.push_back({"page-end mark", messagewindowart::PageEndMark});
  pieces.push_back({"help bar plate", helpbarart::kPlateRect});
  pieces.push_back({"HUD arrow", Orrin::UI::HudArt::kArrowRect});
  pieces.push_back({"HUD weapon icon", Orrin::UI::HudArt::kEquipWeaponIconRect});
  pieces.push_back({"HUD armour icon", Orrin::UI::HudArt::kEquipArmorIconRect});
  pieces.push_back({"HUD seal icon", Orrin::UI::HudArt::kEquipSealIconRect});
  for (const statusart::StatusFrame& f : statusart::kFrames) {
    if (f.texture == statusart::kUntrimTexture) pieces.push_back({"status " + std::string(f.name), f.rect});
  }
  for (size_t k = 0; k < std::size(Orrin::UI::craftart::kIconSheetPieces); ++k) {
    pieces.push_back({"crafting piece " + std::to_string(k), Orrin::UI::craftart::kIconSheetPieces[k]});
  }
  return pieces;
}

// Two names for one picture (the same rectangle) share it rightly; any other overlap spoils one of them.
bool IconSheetOverlap(const UvRect& a, const UvRect& b) {
  const bool same = a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  return !same && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(IconSheetAtlas, EveryPieceLiesInsideTheSheetAndApartFromTheOthers) {
  const std::vector<IconSheetPiece> pieces = IconSheetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const UvRect& r = pieces[i].rect;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= CommonIconSheetSize &&
                r.bottom <= CommonIconSheetSize)
        << pieces[i].what;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(IconSheetOverlap(r, pieces[j].rect)) << pieces[i].what << " and " << pieces[j].what;
    }
  }
}

TEST(IconSheetAtlas, TheCraftingPiecesAreDrawnOnTheBuiltSheet) {
  const orrin::test::AtlasPng atlas(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/common_icons.png");
  ASSERT_TRUE(atlas.loaded());
  for (size_t k = 0; k < std::size(Orrin::UI::craftart::kIconSheetPieces); ++k) {
    const UvRect& r = Orrin::UI::craftart::kIconSheetPieces[k];
    // Every piece shows at its middle or, for a frame with a clear middle, at its left edge's middle.
    const int y = static_cast<int>((r.top + r.bottom) / 2);
    const int middle = atlas.at(static_cast<int>((r.left + r.right) / 2), y)[3];
    const int edge = atlas.at(static_cast<int>(r.left) + 1, y)[3];
    EXPECT_GT(middle + edge, 0) << "crafting piece " << k;
  }
  // The frames cut nine ways reach their corners, so their borders are whole.
  for (const UvRect& frame : {Orrin::UI::craftart::kButtonPlateRect, Orrin::UI::craftart::kInnerFrameRect,
                              Orrin::UI::craftart::kOuterFrameRect, Orrin::UI::craftart::kDialogPanelRect}) {
    EXPECT_EQ(atlas.at(static_cast<int>(frame.left), static_cast<int>(frame.top))[3], 255) << frame.left;
    EXPECT_EQ(atlas.at(static_cast<int>(frame.right) - 1, static_cast<int>(frame.bottom) - 1)[3], 255) << frame.left;
  }
}

}  // namespace
