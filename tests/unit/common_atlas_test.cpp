// The built common UI atlas (menu texture 6): every piece the screens cut
// lies inside the sheet and apart from the others, the crafting shop's and
// the key configuration's pieces and the encyclopedia's orb marks are drawn,
// the turn-limit caution's mark fills its own rectangle, every frame set's
// plate that the menus cut keeps its frame whole, and the character select's
// pieces are drawn clear of the menus' plates, so none spoils another.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/action/presentationactions.h"
#include "game/adventure/messagewindow.h"
#include "game/art/crossmenuart.h"
#include "game/art/menuframes.h"
#include "game/menu/itempanelart.h"
#include "game/render/richtexticons.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/hud/hudart.h"
#include "game/ui/keyconfig/keyconfigart.h"
#include "game/ui/select/selectart.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/status/statusart.h"
#include "game/ui/uitextures.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

using Pixel = std::array<int, 4>;

// Collects the rectangles that the game's art tables name on one sheet into a list, checks them
// against the sheet's bounds and each other, then opens the built PNG and checks what is painted
// there. The rectangles are in sheet units and half-open, so the last pixel of a piece is right -
// 1 and bottom - 1. The PNG has two texels per unit: loops over texelAlpha double the coordinates,
// while at() is given sheet units. A piece takes part in the overlap test only once it has been
// added to one of the two list builders.
const std::string& CommonAtlasFile() {
  static const std::string file = std::string(ORRIN_RUN_DIR) + "/../content-obj/art/ui_common.png";
  return file;
}

// Pixels are red, green, blue, alpha from 0 to 255. This test and the amber one cannot both hold,
// as red must be below 90 here and above 220 there. A blended edge pixel in between passes
// neither, so probes have to land well inside a shape.
bool IsMarkDark(const Pixel& p) { return p[3] == 255 && p[0] < 90 && p[1] < 60 && p[2] < 40; }
bool IsMarkAmber(const Pixel& p) { return p[3] == 255 && p[0] > 220 && p[1] > 150 && p[2] < 110; }
// The plates' frame colour, and the deep blue inside them.
bool IsPlateFrame(const Pixel& p) { return p[0] == 208 && p[1] == 216 && p[2] == 248 && p[3] == 255; }
// Accepts a slightly see-through fill, but needs blue more than 20 above a red below 60. The frame
// colour, with red 208, therefore never counts as inside.
bool IsPlateInside(const Pixel& p) { return p[3] > 200 && p[2] > p[0] + 20 && p[0] < 60; }

using Orrin::UI::UvRect;

// The name is there for failure messages; the checks work on the rectangle, which is in sheet
// units.
struct CommonSheetPiece {
  std::string what;
  UvRect rect;
};

// The crafting shop's and the key configuration's pieces, which the build draws from their tables.
std::vector<CommonSheetPiece> CommonSheetDrawnPieces() {
  namespace craftart = Orrin::UI::craftart;
  namespace keyart = Orrin::UI::keyconfigart;
  // This list serves twice: its pieces are checked for paint on the built sheet, and they also
  // open the full list for the overlap test.
  std::vector<CommonSheetPiece> pieces;
  for (size_t k = 0; k < std::size(craftart::kCommonSheetPieces); ++k) {
    // The number in the name is the index in the table, so a failure leads straight to the entry.
    pieces.push_back({"crafting piece " + std::to_string(k), craftart::kCommonSheetPieces[k]});
  }
  pieces.push_back({"key title plate", keyart::kTitlePlate});
  pieces.push_back({"key pad header", keyart::kPadHeaderPlate});
  pieces.push_back({"key keyboard header", keyart::kKeyboardHeaderPlate});
  pieces.push_back({"key row plate", keyart::kRowPlate});
  // Some tables use another rectangle type; converting to UvRect lets one overlap test serve them
  // all.
  pieces.push_back({"key scroll track", Orrin::UI::ToUvRect(keyart::kScrollTrack)});
  pieces.push_back({"key scroll thumb", Orrin::UI::ToUvRect(keyart::kScrollThumb)});
  for (size_t k = 0; k < Orrin::UI::dictionaryart::kEquipKindMarks.size(); ++k) {
    // Each mark has two pictures, one for set and one for clear, and both need room of their own.
    pieces.push_back({"orb mark " + std::to_string(k), Orrin::UI::dictionaryart::kEquipKindMarks[k].set});
    pieces.push_back({"orb mark off " + std::to_string(k), Orrin::UI::dictionaryart::kEquipKindMarks[k].clear});
  }
  return pieces;
}

// Every piece of the sheet that a table of the game names.
std::vector<CommonSheetPiece> CommonSheetPieces() {
  namespace selectart = Orrin::UI::selectart;
  namespace ui = Orrin::UI;
  // Starts from the drawn pieces so that they are compared with the rest of the sheet too.
  std::vector<CommonSheetPiece> pieces = CommonSheetDrawnPieces();
  const auto add = [&](std::string what, const UvRect& r) { pieces.push_back({std::move(what), r}); };
  // Menu frames carry the same four edges under their own type, so this copies them across without
  // arithmetic.
  const auto frame = [](const MenuFrame& f) { return UvRect{f.left, f.top, f.right, f.bottom}; };
  add("window frame", Orrin::UI::ToUvRect(ui::kWindowFrameRect));
  add("selection bar", Orrin::UI::ToUvRect(ui::kSelectionBarRect));
  add("choice plate", Orrin::UI::ToUvRect(ui::kChoicePlateRect));
  add("choice cursor plate", Orrin::UI::ToUvRect(ui::kChoiceCursorPlateRect));
  add("choice glow", Orrin::UI::ToUvRect(ui::kChoiceGlowRect));
  add("confirmation panel", Orrin::UI::ToUvRect(ui::kConfirmPanelRect));
  add("scroll track", Orrin::UI::ToUvRect(ui::kScrollTrackRect));
  add("scroll thumb", Orrin::UI::ToUvRect(ui::kScrollThumbRect));
  add("scroll background", Orrin::UI::ToUvRect(ui::kScrollBackgroundRect));
  // A frame set enters as one rectangle round all its cells, so gaps between cells count as taken.
  // The right edge is the last column's start plus its width, measured from the cut's x: with x
  // 100, start 40 and width 8 it is 148. The bottom edge comes from the last row in the same way.
  for (const menuframes::FrameSetCut& cut : menuframes::kFrameSetCuts) {
    add("frame set " + std::to_string(cut.block),
        UvRect{cut.x, cut.y, cut.x + cut.columnStart[cut.columns - 1] + cut.columnWidth[cut.columns - 1],
               cut.y + cut.rowStart[cut.rows - 1] + cut.rowHeight[cut.rows - 1]});
  }
  add("row frame bright", frame(menuframes::kRowFrameBright));
  add("row frame reborn", frame(menuframes::kRowFrameReincarnated));
  add("row frame plain", frame(menuframes::kRowFramePlain));
  add("row equipped mark", frame(menuframes::kEquippedMark));
  add("row name bar", frame(menuframes::kNameBar));
  add("row level label", frame(menuframes::kLevelLabel));
  add("accent band strip", frame(menuframes::kAccentBandStrip));
  add("accent mode panel", frame(menuframes::kAccentModePanel));
  for (const statusart::StatusFrame& f : statusart::kFrames) {
    // Frames cut from another texture are left out: their coordinates belong to a different sheet,
    // and comparing them here would report overlaps that do not exist.
    if (f.texture == statusart::kTrimTexture) add(std::string(f.name), f.rect);
  }
  add("select title plate", Orrin::UI::ToUvRect(selectart::kTitlePlate));
  add("select player heading", selectart::kPlayerEquipHeading);
  add("select partner heading", selectart::kPartnerEquipHeading);
  for (size_t k = 0; k < std::size(selectart::kSlotTags); ++k) add("select tag " + std::to_string(k), selectart::kSlotTags[k]);
  add("select rule", Orrin::UI::ToUvRect(selectart::kEquipRule));
  add("cross menu centre plate", crossmenuart::kCentrePlateRect);
  // The mark's edges are separate constants of the caution action, so the rectangle is put
  // together here.
  add("caution mark", UvRect{static_cast<float>(CCautionAction::kMarkLeft), static_cast<float>(CCautionAction::kMarkTop),
                             static_cast<float>(CCautionAction::kMarkRight),
                             static_cast<float>(CCautionAction::kMarkBottom)});
  for (size_t k = 0; k < itempanelart::kArrows.size(); ++k) add("panel arrow " + std::to_string(k), frame(itempanelart::kArrows[k]));
  add("panel plus", frame(itempanelart::kPlus));
  add("panel minus", frame(itempanelart::kMinus));
  add("panel level plate", frame(itempanelart::kLevelPlate));
  add("panel gauge frame", frame(itempanelart::kGaugeFrame));
  add("panel lamp plate", frame(itempanelart::kLampPlate));
  // The loop follows the table's size, so an icon added to the table is covered without a change
  // here.
  for (size_t k = 0; k < RichTextIconRects.size(); ++k) add("message icon " + std::to_string(k), RichTextIconRects[k]);
  add("message frame left", messagewindowart::FrameLeft);
  add("message frame middle", messagewindowart::FrameMiddle);
  add("message frame right", messagewindowart::FrameRight);
  add("message plate left", messagewindowart::PlateLeft);
  add("message plate middle", messagewindowart::PlateMiddle);
  add("message plate right", messagewindowart::PlateRight);
  add("message gauge", messagewindowart::GaugeBack);
  add("message pip unlit", messagewindowart::PipUnlit);
  add("message pip lit", messagewindowart::PipLit);
  add("message auto mark", messagewindowart::AutoMark);
  add("hud hp gauge bed", ui::kHudArtHpGaugeBed);
  add("hud satiety gauge bed", ui::kHudArtSatietyGaugeBed);
  add("hud level gauge bed", ui::kHudArtLevelGaugeBed);
  add("hud hp caption", ui::kHudArtHpCaption);
  add("hud partner hp gauge bed", ui::kHudArtPartnerHpGaugeBed);
  add("hud partner level gauge bed", ui::kHudArtPartnerLevelGaugeBed);
  add("hud shot gauge effect", ui::kHudArtShotGaugeEffect);
  add("hud easy bar", ui::kHudArtBarMin);
  add("hud easy bar gauge", ui::kHudArtBarMinEffect);
  add("hud easy shot gauge", ui::kHudArtShotGaugeEffectMin);
  add("hud easy partner plate", ui::kHudArtPartnerHpGaugeMin);
  add("hud easy partner gauge", ui::kHudArtPartnerHpGaugeEffectMin);
  add("hud large balloon", Orrin::UI::ToUvRect(ui::kBalloonLargeRect));
  add("hud small balloon", Orrin::UI::ToUvRect(ui::kBalloonSmallRect));
  return pieces;
}

// Two names for one picture (the same rectangle) share it rightly; any other overlap spoils one of them.
bool CommonSheetOverlap(const UvRect& a, const UvRect& b) {
  // Exact comparison of floats is enough, because two names for one picture repeat the same table
  // values. A rectangle that differs in a single edge is not the same and counts as an overlap.
  const bool same = a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  // The comparisons are strict, so neighbours may touch: pieces spanning 0 to 10 and 10 to 20 do
  // not overlap, while 0 to 11 and 10 to 20 do.
  return !same && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(CommonAtlas, EveryPieceLiesInsideTheSheetAndApartFromTheOthers) {
  const std::vector<CommonSheetPiece> pieces = CommonSheetPieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const UvRect& r = pieces[i].rect;
    // An empty or reversed rectangle fails here as well as one off the sheet. Right and bottom may
    // equal the sheet's size, since they lie one past the last pixel.
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
                r.right <= Orrin::UI::kCommonAtlasWidth && r.bottom <= Orrin::UI::kCommonAtlasHeight)
        << pieces[i].what << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    // Starting at i + 1 compares each pair once and never a piece with itself. The checks are not
    // fatal, so one run lists all the collisions.
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(CommonSheetOverlap(r, pieces[j].rect))
          << pieces[i].what << " at " << r.left << "," << r.top << " and " << pieces[j].what << " at "
          << pieces[j].rect.left << "," << pieces[j].rect.top;
    }
  }
}

TEST(CommonAtlas, TheCraftingAndKeyPiecesAreDrawnOnTheBuiltSheet) {
  const orrin::test::AtlasPng atlas(CommonAtlasFile());
  // Fatal, because the size and texel checks below mean nothing without the picture.
  ASSERT_TRUE(atlas.loaded());
  EXPECT_EQ(atlas.width(), Orrin::UI::kCommonAtlasWidth * 2);
  EXPECT_EQ(atlas.height(), Orrin::UI::kCommonAtlasHeight * 2);
  for (const CommonSheetPiece& piece : CommonSheetDrawnPieces()) {
    const UvRect& r = piece.rect;
    // Not blank: a good share of the piece's texels show something.
    int shown = 0, all = 0;
    // Goes over the texels of the PNG, hence the doubled edges: a piece from 10 to 20 covers texel
    // rows 20 to 39.
    for (int y = static_cast<int>(r.top) * 2; y < static_cast<int>(r.bottom) * 2; ++y) {
      for (int x = static_cast<int>(r.left) * 2; x < static_cast<int>(r.right) * 2; ++x) {
        ++all;
        // The comparison adds 1 for a texel with any opacity at all, however faint.
        shown += atlas.texelAlpha(x, y) > 0;
      }
    }
    // More than a tenth must show. A piece of 10 x 10 units has 400 texels, so 41 pass and 40 do
    // not; a piece without texels fails too, as 0 is not above 0.
    EXPECT_GT(shown * 10, all) << piece.what << " at " << r.left << "," << r.top << ": " << shown << " of " << all;
  }
}

TEST(CommonAtlas, TheCautionMarkFillsItsRectangleAndNothingElseIsThere) {
  const orrin::test::AtlasPng atlas(CommonAtlasFile());
  const int left = static_cast<int>(CCautionAction::kMarkLeft);
  const int top = static_cast<int>(CCautionAction::kMarkTop);
  const int right = static_cast<int>(CCautionAction::kMarkRight);
  const int bottom = static_cast<int>(CCautionAction::kMarkBottom);
  // The exclamation mark stands on this centre line, and the probes for its bar, gap and dot go
  // down it.
  const int middle = (left + right) / 2;
  // A round badge: its rectangle's corners stay clear, so no other piece lies under it.
  for (const auto& [x, y] : {std::pair{left, top}, std::pair{right - 1, top}, std::pair{left, bottom - 1},
                             std::pair{right - 1, bottom - 1}}) {
    EXPECT_EQ(atlas.at(x, y)[3], 0) << "corner " << x << "," << y;
  }
  // Each probe pairs a point with the colour test that must hold there, so a failure can name the
  // part of the badge that is wrong.
  struct Probe {
    const char* what;
    int x, y;
    bool (*holds)(const Pixel&);
  };
  // The points are offsets from the mark's edges, so they follow the mark when it moves on the
  // sheet. A change to its size or shape needs new offsets. Down the middle the colour must change
  // from dark at 40 to amber at 66 and dark again at 77, which shows the bar and dot are separate.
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
    // Width and height only, without the cut's x and y added, unlike the edges built for the piece
    // list.
    const int w = static_cast<int>(cut.columnStart[cut.columns - 1] + cut.columnWidth[cut.columns - 1]);
    const int h = static_cast<int>(cut.rowStart[cut.rows - 1] + cut.rowHeight[cut.rows - 1]);
    // One clear side is enough to keep two rectangles apart, and touching edges are allowed.
    EXPECT_TRUE(x + w <= CCautionAction::kMarkLeft || x >= CCautionAction::kMarkRight ||
                y + h <= CCautionAction::kMarkTop || y >= CCautionAction::kMarkBottom)
        << "the plate " << x << "," << y << " " << w << "x" << h << " overlaps the caution mark";
    // The frame all round, unbroken by any piece drawn over it; a tab strip's
    // round each piece's box.
    const auto frameBroken = [&](int bx, int by, int bw, int bh) {
      // Counts wrong pixels along the four sides. Corners are visited by both loops, so a bad
      // corner counts twice; the callers compare with 0, where that makes no difference.
      int broken = 0;
      for (int i = 0; i < bw; ++i) {
        broken += !IsPlateFrame(atlas.at(bx + i, by)) + !IsPlateFrame(atlas.at(bx + i, by + bh - 1));
      }
      for (int j = 0; j < bh; ++j) {
        broken += !IsPlateFrame(atlas.at(bx, by + j)) + !IsPlateFrame(atlas.at(bx + bw - 1, by + j));
      }
      return broken;
    };
    // A tab strip has no frame round the whole, so each tab's box is checked by itself and the
    // strip then skips the plate check below.
    if (cut.block == menuframes::TabRowA || cut.block == menuframes::TabRowB) {
      for (int c = 0; c < cut.columns; ++c) {
        const int px = x + static_cast<int>(cut.columnStart[c]);
        const int pw = static_cast<int>(cut.columnWidth[c]);
        EXPECT_EQ(frameBroken(px, y, pw, static_cast<int>(menuframes::kTabBoxHeight)), 0) << "the tab at " << px;
        // The box is lower than the strip. Two rows above the strip's end, below the box, the
        // sheet must be fully transparent.
        EXPECT_EQ(atlas.at(px + pw / 2, y + h - 2)[3], 0) << "under the tab at " << px;
      }
      continue;
    }
    EXPECT_EQ(frameBroken(x, y, w, h), 0) << "frame pixels of the plate " << x << "," << y << " " << w << "x" << h;
    // Plates of 8 or less in either direction are checked for their frame only, since their middle
    // lies too near it.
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
  const Piece pieces[] = {
      {"title plate", Orrin::UI::ToUvRect(selectart::kTitlePlate)},
      {"player heading", selectart::kPlayerEquipHeading},
      {"partner heading", selectart::kPartnerEquipHeading},
      {"weapon tag", selectart::kSlotTags[0]},
      {"shield tag", selectart::kSlotTags[1]},
      {"amulet tag", selectart::kSlotTags[2]},
      {"line rule", Orrin::UI::ToUvRect(selectart::kEquipRule)},
  };
  // Holds the areas the select pieces must keep clear of, in the same struct as the pieces; each
  // frame set's outer rectangle is added below.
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
      // Stricter than the overlap test for the whole sheet: here an identical rectangle counts as
      // lying on the plate, since a select piece may not share a menu plate's picture.
      EXPECT_TRUE(r.right <= p.left || r.left >= p.right || r.bottom <= p.top || r.top >= p.bottom)
          << "lies on " << plate.what << " at " << p.left << "," << p.top;
    }
    // Drawn edge to edge: the corners and the middle are opaque.
    const int left = static_cast<int>(r.left), top = static_cast<int>(r.top);
    // Steps back from the exclusive edge to the last pixel that belongs to the piece.
    const int right = static_cast<int>(r.right) - 1, bottom = static_cast<int>(r.bottom) - 1;
    for (const auto& [x, y] : {std::pair{left, top}, std::pair{right, top}, std::pair{left, bottom},
                               std::pair{right, bottom}, std::pair{(left + right) / 2, (top + bottom) / 2}}) {
      // Unlike the round caution badge, these pieces must reach their corners. Asking for more
      // than 200 instead of 255 leaves room for a slightly see-through edge.
      EXPECT_GT(atlas.at(x, y)[3], 200) << "at " << x << "," << y;
    }
  }
}

}  // namespace
