// The built gallery atlases (menu textures 2 and 3): every piece the gallery
// cuts lies inside its atlas, apart from the others, at the size its screens
// lay out, and is drawn; the second atlas keeps the pop-up bar's plate.
#include <gtest/gtest.h>

#include <string>

#include "game/ui/gallery/galleryart.h"
#include "support/atlas_png.h"
#include "support/build_paths.h"

namespace {

namespace art = Orrin::UI::galleryart;

// Rectangles from galleryart are checked against literal sizes, against each other and against the
// two built menu images. The overlap helper uses strict comparisons, so two pieces that merely
// share an edge count as apart. The layout checks need no image, while the drawn checks load one
// and stop at once if it is absent. Each image is twice its atlas's layout size, yet pixels are
// asked for in the same units as the rectangles.
bool GalleryOverlap(const Orrin::UI::UvRect& a, const Orrin::UI::UvRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Sizes are written out as plain numbers rather than taken from galleryart, so a rectangle edited
// there fails here until the screens' layout is looked at as well.
TEST(GalleryAtlas, EveryPieceHasItsSizeAndLiesInsideApartFromTheOthers) {
  struct Size {
    const art::Piece* piece;
    float w, h;
  };
  const Size sizes[] = {{&art::kScroll, 129, 720},       {&art::kBackgroundPink, 250, 250},
                        {&art::kBackgroundBlack, 142, 156}, {&art::kCherry, 320, 398},
                        {&art::kClouds[0], 750, 200},    {&art::kClouds[1], 560, 120},
                        {&art::kClouds[2], 1050, 200},   {&art::kClouds[3], 500, 120},
                        {&art::kTitleTop, 128, 377},     {&art::kTitleBottom, 133, 193},
                        {&art::kTopChoices[0], 60, 220}, {&art::kTopChoices[1], 60, 220},
                        {&art::kTopChoices[2], 60, 220}, {&art::kTopChoiceHover, 61, 61},
                        {&art::kTopChoiceNormal, 60, 60}, {&art::kEmblem, 244, 244},
                        {&art::kSceneTitle, 60, 456},
                        {&art::kResultMenuLeft, 381, 11}, {&art::kResultMenuRight, 700, 10},
                        {&art::kResultTitle, 59, 434}, {&art::kResultDungeon, 31, 5},
                        {&art::kResultTimeScore, 380, 54}, {&art::kResultUnits[0], 36, 21},
                        {&art::kResultUnits[1], 33, 21}, {&art::kResultUnits[2], 28, 21}};
  for (const Size& s : sizes) {
    const Orrin::UI::UvRect& r = s.piece->rect;
    EXPECT_EQ(r.right - r.left, s.w) << s.piece->name;
    EXPECT_EQ(r.bottom - r.top, s.h) << s.piece->name;
  }
  for (size_t i = 0; i < std::size(art::kAtlasPieces); ++i) {
    const Orrin::UI::UvRect& r = art::kAtlasPieces[i]->rect;
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= art::kAtlasWidth && r.bottom <= art::kAtlasHeight)
        << art::kAtlasPieces[i]->name;
    // Starting at i + 1 visits each pair once and never compares a piece with itself, which would
    // count as an overlap.
    for (size_t j = i + 1; j < std::size(art::kAtlasPieces); ++j) {
      EXPECT_FALSE(GalleryOverlap(r, art::kAtlasPieces[j]->rect))
          << art::kAtlasPieces[i]->name << " and " << art::kAtlasPieces[j]->name;
    }
  }
}

TEST(GalleryAtlas, TheBuiltAtlasHasEveryPieceDrawn) {
  const orrin::test::AtlasPng atlas(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/menu/ui_gallery.png");
  // A missing image ends the test here, before its pixels are read.
  ASSERT_TRUE(atlas.loaded());
  EXPECT_EQ(atlas.width(), art::kAtlasWidth * 2);
  EXPECT_EQ(atlas.height(), art::kAtlasHeight * 2);
  for (const art::Piece* piece : art::kAtlasPieces) {
    const Orrin::UI::UvRect& r = piece->rect;
    // The scroll shows its rod alone.
    const int x = piece == &art::kScroll ? static_cast<int>(r.left) + art::kScrollRodLeft + art::kScrollRodWidth / 2
                                         : static_cast<int>(r.left + r.right) / 2;
    // One sample at the middle stands for the whole piece: its alpha must be above zero. The edges
    // are summed before the cast and the halving, so a piece running from 1 to 62 is sampled at 63
    // / 2 = 31.
    EXPECT_GT(atlas.at(x, static_cast<int>(r.top + r.bottom) / 2)[3], 0) << piece->name;
  }
}

TEST(GalleryAtlas, TheSecondAtlasHoldsThePlateAndEveryCutInPieceApart) {
  const orrin::test::AtlasPng atlas(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/menu/ui_gallery2.png");
  ASSERT_TRUE(atlas.loaded());
  EXPECT_EQ(atlas.width(), art::kSecondAtlasWidth * 2);
  EXPECT_EQ(atlas.height(), art::kSecondAtlasHeight * 2);
  const Orrin::UI::UvRect& plate = art::kPopUpPlate;
  EXPECT_GT(atlas.at(640, 16)[3], 0) << "the pop-up bar's plate";
  // The loop includes both ends, so the late placeholder is measured and sampled like the
  // thumbnails before it.
  for (int32_t piece = art::kFirstCutInThumb; piece <= art::kCutInPlaceholderLate; ++piece) {
    const Orrin::UI::UvRect r = art::CutInPieceRect(piece);
    EXPECT_EQ(r.right - r.left, art::kCutInThumbWidth) << piece;
    EXPECT_EQ(r.bottom - r.top, art::kCutInThumbHeight) << piece;
    EXPECT_TRUE(r.right <= art::kSecondAtlasWidth && r.bottom <= art::kSecondAtlasHeight) << piece;
    EXPECT_FALSE(GalleryOverlap(r, plate)) << piece;
    // The first thumbnail has no predecessor in this range, hence the guard before looking at
    // piece - 1.
    if (piece > art::kFirstCutInThumb) {
      EXPECT_FALSE(GalleryOverlap(r, art::CutInPieceRect(piece - 1))) << piece;
    }
    // Two units in from the corner is enough to show that something was drawn at this place.
    EXPECT_GT(atlas.at(static_cast<int>(r.left) + 2, static_cast<int>(r.top) + 2)[3], 0) << piece;
  }
}

TEST(GalleryAtlas, TheSecondAtlasHoldsEveryScenePictureClearOfThePlateAndTheThumbnails) {
  const orrin::test::AtlasPng atlas(std::string(ORRIN_RUN_DIR) + "/../content-obj/art/menu/ui_gallery2.png");
  ASSERT_TRUE(atlas.loaded());
  // The first picture pins the grid's origin: from (1, 33) to (241, 168) it is 240 wide and 135
  // high. A shift of the whole grid would keep every size right and be noticed only here.
  const Orrin::UI::UvRect first = art::ScenePieceRect(0);
  EXPECT_EQ(first.left, 1.0f);
  EXPECT_EQ(first.top, 33.0f);
  EXPECT_EQ(first.right, 241.0f);
  EXPECT_EQ(first.bottom, 168.0f);
  // An overlap is the expected result here: an index beyond the locked picture must fall back to
  // that picture's place instead of running off the grid.
  EXPECT_TRUE(GalleryOverlap(art::ScenePieceRect(250), art::ScenePieceRect(art::kLockedScenePicture)))
      << "pieces past the locked one read as it";
  for (int32_t piece = 0; piece < art::kScenePictureCount; ++piece) {
    const Orrin::UI::UvRect r = art::ScenePieceRect(piece);
    EXPECT_EQ(r.right - r.left, art::kScenePictureWidth) << piece;
    EXPECT_EQ(r.bottom - r.top, art::kScenePictureHeight) << piece;
    EXPECT_TRUE(r.right <= art::kSecondAtlasWidth && r.bottom <= art::kSecondAtlasHeight) << piece;
    EXPECT_FALSE(GalleryOverlap(r, art::kPopUpPlate)) << piece;
    // Scene pictures and cut-in thumbnails share this image but have separate rectangle functions,
    // so each picture is held against the full range of thumbnails.
    for (int32_t thumb = art::kFirstCutInThumb; thumb <= art::kCutInPlaceholderLate; ++thumb) {
      EXPECT_FALSE(GalleryOverlap(r, art::CutInPieceRect(thumb))) << piece << " and " << thumb;
    }
    EXPECT_GT(atlas.at(static_cast<int>(r.left) + 2, static_cast<int>(r.top) + 2)[3], 0) << piece;
  }
  // The drawn pictures, the locked scenes' and the shared one are apart.
  for (int32_t a : {0, 1, 2, art::kDrawnScenePictures, art::kLockedScenePicture}) {
    // Both orders of a pair are tried, which costs little as the overlap test is symmetric. Equal
    // indices are skipped because a rectangle overlaps itself.
    for (int32_t b : {0, 1, 2, art::kDrawnScenePictures, art::kLockedScenePicture}) {
      if (a != b) {
        EXPECT_FALSE(GalleryOverlap(art::ScenePieceRect(a), art::ScenePieceRect(b))) << a << " " << b;
      }
    }
  }
}

}  // namespace
