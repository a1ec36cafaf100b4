// The pieces on menu texture 7: the result screen's (the summary window's and
// the member panels' pieces, the titles, the panel frame and the name
// plates), the money boxes', the saving indicator and the crafting shop's
// pictures. No two of them claim the same texel, each lies inside the
// sheet, and the built atlas has every piece drawn with the plates reaching
// their corners.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/app/saveindicator.h"
#include "game/menu/bankboxart.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/result/resultart.h"
#include "game/ui/result/resultscreenart.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

using namespace Orrin::UI;

// Both overloads reduce a piece to its outer edges, so the checks below can treat every piece as
// one plain rectangle.
constexpr UvRect Rect(const SliceBox& b) { return {b.left, b.top, b.right, b.bottom}; }
constexpr UvRect Rect(const MenuFrame& f) { return {f.left, f.top, f.right, f.bottom}; }

// The names appear in failure messages. A piece added to the sheet is covered by the checks only
// once it is listed here, or in the crafting shop's own table, which Pieces() appends.
const std::pair<const char*, UvRect> kResultPieces[] = {
    {"window frame", Rect(ResultArt::kWindowFrameRect)},
    {"route plate", Rect(ResultArt::kNamePlateRect)},
    {"score captions", ResultArt::kScoreCaptionsRect},
    {"count captions", ResultArt::kCountCaptionsRect},
    {"hours unit", ResultArt::kHoursUnitRect},
    {"minutes unit", ResultArt::kMinutesUnitRect},
    {"seconds unit", ResultArt::kSecondsUnitRect},
    {"status background", ResultArt::kStatusBackgroundRect},
    {"satiety caption", ResultArt::kSatietyCaptionRect},
    {"portrait overlay", ResultArt::kPortraitOverlayRect},
    {"equipment plate", ResultArt::kEquipPlateRect},
    {"equipment level caption", ResultArt::kEquipLevelCaptionRect},
    {"clear backdrop", ResultScreenArt::kClearBackRect},
    {"clear title", ResultScreenArt::kClearRect},
    {"defeat backdrop", ResultScreenArt::kDeadBackRect},
    {"defeat title", ResultScreenArt::kDeadRect},
    {"return title", ResultScreenArt::kEscapeRect},
    {"panel frame", Rect(ResultScreenArt::kPanelFrameRect)},
    {"member name plate", ResultScreenArt::kNamePlateRect},
    {"saving indicator", saveindicator::kSource},
    {"money entry box", Rect(bankboxart::kEntryBox)},
    {"money arrow", Rect(bankboxart::kArrow)},
    {"money cursor", Rect(bankboxart::kCursor)},
    {"purse icon", Rect(bankboxart::kPurse)},
    {"bank icon", Rect(bankboxart::kBank)},
    {"money underline", Rect(bankboxart::kUnderline)},
};

// The result screen's, the money boxes' and the saving indicator's pieces, then the crafting shop's.
const std::vector<std::pair<std::string, UvRect>>& Pieces() {
  // Built on the first call and then shared by both tests, so the returned reference stays valid.
  static const std::vector<std::pair<std::string, UvRect>> pieces = [] {
    std::vector<std::pair<std::string, UvRect>> all;
    for (const auto& [name, rect] : kResultPieces) all.emplace_back(name, rect);
    for (size_t k = 0; k < std::size(craftart::kPictureSheetPieces); ++k) {
      // The crafting table holds pointers to rectangles and no names, so its index serves as the
      // name, as in "crafting picture 3".
      all.emplace_back("crafting picture " + std::to_string(k), *craftart::kPictureSheetPieces[k]);
    }
    return all;
  }();
  return pieces;
}

// Right and bottom edges are exclusive, so pieces may touch. Spans 0 to 10 and 10 to 20 do not
// overlap, because 10 < 10 is false; 0 to 11 and 10 to 20 do.
bool Overlap(const UvRect& a, const UvRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(ResultAtlas, NoTwoPiecesShareTexels) {
  const auto& pieces = Pieces();
  for (size_t i = 0; i < pieces.size(); ++i) {
    const UvRect& r = pieces[i].second;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= craftart::kPictureAtlasWidth &&
                r.bottom <= craftart::kPictureAtlasHeight)
        << pieces[i].first << " lies outside the sheet";
    // Starting after i compares each pair once and never a piece with itself, which would count as
    // an overlap.
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_FALSE(Overlap(r, pieces[j].second)) << pieces[i].first << " and " << pieces[j].first;
    }
  }
}

TEST(ResultAtlas, TheBuiltAtlasHasEveryPieceDrawn) {
  // Reads the built image by a path relative to the run directory, so the atlas has to be built
  // before this test runs.
  const orrin::test::AtlasPng atlas(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/menu/ui_saving.png");
  // The image has twice the sheet's size in each direction, while the rectangles passed to at()
  // below stay in sheet units.
  EXPECT_EQ(atlas.width(), craftart::kPictureAtlasWidth * 2);
  EXPECT_EQ(atlas.height(), craftart::kPictureAtlasHeight * 2);
  for (const auto& [name, r] : Pieces()) {
    int drawn = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y) {
      // Component 3 is alpha. One texel that is not fully transparent is enough, so this finds
      // pieces left out altogether, not ones drawn in part.
      for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x) drawn += atlas.at(x, y)[3] > 0 ? 1 : 0;
    }
    EXPECT_GT(drawn, 0) << name;
  }
  // Plates and titles are drawn to their edges, so a nine-sliced piece keeps its borders.
  const std::pair<const char*, UvRect> plates[] = {
      {"window frame", Rect(ResultArt::kWindowFrameRect)},
      {"route plate", Rect(ResultArt::kNamePlateRect)},
      {"status background", ResultArt::kStatusBackgroundRect},
      {"equipment plate", ResultArt::kEquipPlateRect},
      {"clear title", ResultScreenArt::kClearRect},
      {"defeat title", ResultScreenArt::kDeadRect},
      {"return title's plate",
       UvRect{ResultScreenArt::kEscapeRect.left, ResultScreenArt::kEscapeRect.top, ResultScreenArt::kEscapeRect.right,
              ResultScreenArt::kEscapeRect.top + ResultScreenArt::kEscapePlateHeight}},
      {"panel frame", Rect(ResultScreenArt::kPanelFrameRect)},
      {"member name plate", ResultScreenArt::kNamePlateRect},
      {"crafting workshop picture", craftart::kTopPictureA},
      {"crafting success banner", craftart::kSuccessPicture},
      {"crafting wide band", craftart::kWideBandPicture},
  };
  // Two opposite corners must be fully opaque. The far one lies one texel inside the exclusive
  // edges: a piece from 0 to 10 is read at 0 and 9. The return title is cut to its plate's height
  // above, so its lower corner is the plate's and not the whole piece's.
  for (const auto& [name, r] : plates) {
    EXPECT_EQ(atlas.at(static_cast<int>(r.left), static_cast<int>(r.top))[3], 255) << name;
    EXPECT_EQ(atlas.at(static_cast<int>(r.right) - 1, static_cast<int>(r.bottom) - 1)[3], 255) << name;
  }
}

}  // namespace
