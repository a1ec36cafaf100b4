// The built common UI atlas (menu texture 6): the turn-limit caution's mark
// fills its own rectangle, every frame set's plate that the menus cut keeps
// its frame whole, and the character select's pieces are drawn clear of the
// menus' plates, so none spoils another.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/action/presentationactions.h"
#include "game/art/crossmenuart.h"
#include "game/art/menuframes.h"
#include "game/ui/select/selectart.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

using Pixel = std::array<int, 4>;

const std::string& CommonAtlasFile() {
  static const std::string file = std::string(ORRIN_RUN_DIR) + "/../content-obj/art/ui_common.png";
  return file;
}

bool IsMarkDark(const Pixel& p) { return p[3] == 255 && p[0] < 90 && p[1] < 60 && p[2] < 40; }
bool IsMarkAmber(const Pixel& p) { return p[3] == 255 && p[0] > 220 && p[1] > 150 && p[2] < 110; }
// The plates' frame colour, and the deep blue inside them.
bool IsPlateFrame(const Pixel& p) { return p[0] == 208 && p[1] == 216 && p[2] == 248 && p[3] == 255; }
bool IsPlateInside(const Pixel& p) { return p[3] > 200 && p[2] > p[0] + 20 && p[0] < 60; }

TEST(CommonAtlas, TheCautionMarkFillsItsRectangleAndNothingElseIsThere) {
  const orrin::test::AtlasPng atlas(CommonAtlasFile());
  const int left = static_cast<int>(CCautionAction::kMarkLeft);
  const int top = static_cast<int>(CCautionAction::kMarkTop);
  const int right = static_cast<int>(CCautionAction::kMarkRight);
  const int bottom = static_cast<int>(CCautionAction::kMarkBottom);
  const int middle = (left + right) / 2;
  // A round badge: its rectangle's corners stay clear, so no other piece lies under it.
  for (const auto& [x, y] : {std::pair{left, top}, std::pair{right - 1, top}, std::pair{left, bottom - 1},
                             std::pair{right - 1, bottom - 1}}) {
    EXPECT_EQ(atlas.at(x, y)[3], 0) << "corner " << x << "," << y;
  }
  struct Probe {
    const char* what;
    int x, y;
    bool (*holds)(const Pixel&);
  };
  const Probe probes[] = {
      {"rim, left", left + 2, (top + bottom) / 2, IsMarkDark},
      {"rim, top", middle, top + 2, IsMarkDark},
      {"badge, left", left + 16, (top + bottom) / 2, IsMarkAmber},
      {"badge, lower right", right - 24, bottom - 30, IsMarkAmber},
      {"exclamation bar", middle, top + 40, IsMarkDark},
      {"gap above the dot", middle, top + 66, IsMarkAmber},
      {"exclamation dot", middle, top + 77, IsMarkDark},
  };
  for (const Probe& probe : probes) {
    const Pixel p = atlas.at(probe.x, probe.y);
    EXPECT_TRUE(probe.holds(p)) << probe.what << " at " << probe.x << "," << probe.y << ": " << p[0] << " " << p[1]
                                << " " << p[2] << " " << p[3];
  }
}

TEST(CommonAtlas, EveryFramePlateIsWholeAndClearOfTheCautionMark) {
  const orrin::test::AtlasPng atlas(CommonAtlasFile());
  for (const menuframes::FrameSetCut& cut : menuframes::kFrameSetCuts) {
    SCOPED_TRACE("frame set " + std::to_string(cut.block));
    const int x = static_cast<int>(cut.x);
    const int y = static_cast<int>(cut.y);
    const int w = static_cast<int>(cut.columnStart[cut.columns - 1] + cut.columnWidth[cut.columns - 1]);
    const int h = static_cast<int>(cut.rowStart[cut.rows - 1] + cut.rowHeight[cut.rows - 1]);
    EXPECT_TRUE(x + w <= CCautionAction::kMarkLeft || x >= CCautionAction::kMarkRight ||
                y + h <= CCautionAction::kMarkTop || y >= CCautionAction::kMarkBottom)
        << "the plate " << x << "," << y << " " << w << "x" << h << " overlaps the caution mark";
    // The frame all round, unbroken by any piece drawn over it.
    int broken = 0;
    for (int i = 0; i < w; ++i) broken += !IsPlateFrame(atlas.at(x + i, y)) + !IsPlateFrame(atlas.at(x + i, y + h - 1));
    for (int j = 0; j < h; ++j) broken += !IsPlateFrame(atlas.at(x, y + j)) + !IsPlateFrame(atlas.at(x + w - 1, y + j));
    EXPECT_EQ(broken, 0) << "frame pixels of the plate " << x << "," << y << " " << w << "x" << h;
    if (w > 8 && h > 8) {
      const Pixel inside = atlas.at(x + w / 2, y + h / 2);
      EXPECT_TRUE(IsPlateInside(inside)) << inside[0] << " " << inside[1] << " " << inside[2] << " " << inside[3];
    }
  }
}

TEST(CommonAtlas, TheSelectPiecesAreDrawnAndLieOnNoMenuPlate) {
  namespace selectart = Orrin::UI::selectart;
  using Orrin::UI::UvRect;
  struct Piece {
    const char* what;
    UvRect rect;
  };
  const auto box = [](const Orrin::UI::SliceBox& b) { return UvRect{b.left, b.top, b.right, b.bottom}; };
  const Piece pieces[] = {
      {"title plate", box(selectart::kTitlePlate)},
      {"player heading", selectart::kPlayerEquipHeading},
      {"partner heading", selectart::kPartnerEquipHeading},
      {"weapon tag", selectart::kSlotTags[0]},
      {"shield tag", selectart::kSlotTags[1]},
      {"amulet tag", selectart::kSlotTags[2]},
      {"line rule", box(selectart::kEquipRule)},
  };
  std::vector<Piece> plates{{"cross menu centre plate", crossmenuart::kCentrePlateRect}};
  for (const menuframes::FrameSetCut& cut : menuframes::kFrameSetCuts) {
    plates.push_back({"a frame set plate", UvRect{cut.x, cut.y,
                                                  cut.x + cut.columnStart[cut.columns - 1] + cut.columnWidth[cut.columns - 1],
                                                  cut.y + cut.rowStart[cut.rows - 1] + cut.rowHeight[cut.rows - 1]}});
  }
  const orrin::test::AtlasPng atlas(CommonAtlasFile());
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.what);
    const UvRect& r = piece.rect;
    for (const Piece& plate : plates) {
      const UvRect& p = plate.rect;
      EXPECT_TRUE(r.right <= p.left || r.left >= p.right || r.bottom <= p.top || r.top >= p.bottom)
          << "lies on " << plate.what << " at " << p.left << "," << p.top;
    }
    // Drawn edge to edge: the corners and the middle are opaque.
    const int left = static_cast<int>(r.left), top = static_cast<int>(r.top);
    const int right = static_cast<int>(r.right) - 1, bottom = static_cast<int>(r.bottom) - 1;
    for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, top}, std::pair{left, bottom},
                               std::pair{right, bottom}, std::pair{(left + right) / 2, (top + bottom) / 2}}) {
      EXPECT_GT(atlas.at(x, y)[3], 200) << "at " << x << "," << y;
    }
  }
}

}  // namespace
