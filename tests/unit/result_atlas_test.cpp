// The result screen's pieces on menu texture 7 (the summary window's and the
// member panels' pieces, the titles, the panel frame and the name plates):
// no two of them, nor any of them and the saving indicator that shares the
// atlas, claim the same texel, and the built atlas has every piece drawn with
// the plates reaching their corners.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/app/saveindicator.h"
#include "game/ui/result/resultart.h"
#include "game/ui/result/resultscreenart.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

using namespace Orrin::UI;

constexpr UvRect Rect(const SliceBox& b) { return {b.left, b.top, b.right, b.bottom}; }

const std::pair<const char*, UvRect> kPieces[] = {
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
};

bool Overlap(const UvRect& a, const UvRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(ResultAtlas, NoTwoPiecesShareTexels) {
  for (size_t i = 0; i < std::size(kPieces); ++i) {
    for (size_t j = i + 1; j < std::size(kPieces); ++j) {
      EXPECT_FALSE(Overlap(kPieces[i].second, kPieces[j].second)) << kPieces[i].first << " and " << kPieces[j].first;
    }
  }
}

TEST(ResultAtlas, TheBuiltAtlasHasEveryPieceDrawn) {
  const orrin::test::AtlasPng atlas(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/menu/ui_saving.png");
  for (const auto& [name, r] : kPieces) {
    int drawn = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y) {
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
      {"return title", ResultScreenArt::kEscapeRect},
      {"panel frame", Rect(ResultScreenArt::kPanelFrameRect)},
      {"member name plate", ResultScreenArt::kNamePlateRect},
  };
  for (const auto& [name, r] : plates) {
    EXPECT_EQ(atlas.at(static_cast<int>(r.left), static_cast<int>(r.top))[3], 255) << name;
    EXPECT_EQ(atlas.at(static_cast<int>(r.right) - 1, static_cast<int>(r.bottom) - 1)[3], 255) << name;
  }
}

}  // namespace
