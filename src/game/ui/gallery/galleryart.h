#pragma once
// The gallery's pictures: the pieces its screens cut from the menu texture
// group's entry 2 (the gallery atlas) and the emblem on entry 9 (shared with
// the cross menu's arms and the crafting shop's icons), in texels of each
// atlas's logical size. The build draws the pieces from this table, so the
// pictures and the rectangles cannot drift apart. Constant data; any thread.
#include <cstdint>

#include "game/art/spriteframe.h"
#include "game/ui/slicedsprite.h"

namespace Orrin::UI::galleryart {

inline constexpr int32_t kAtlasTexture = 2;
inline constexpr int32_t kEmblemTexture = 9;
// The gallery atlas is loaded with priority 2, queued; the emblem's entry at once.
inline constexpr uint8_t kAtlasFlags = 0x02;
inline constexpr uint8_t kEmblemFlags = 0x22;
inline constexpr int32_t kAtlasWidth = 2048;
inline constexpr int32_t kAtlasHeight = 1024;

// One named piece of an atlas.
struct Piece {
  const char* name;
  UvRect rect;
};

inline constexpr Piece kScroll{"HXscroll1", {1805, 1, 1934, 721}};
// The scroll's rod: its picture is clear but for a rod this far into it, which
// stands at the screen's right edge once the scroll has slid in.
inline constexpr int32_t kScrollRodLeft = 70;
inline constexpr int32_t kScrollRodWidth = 8;
inline constexpr Piece kBackgroundPink{"HXbgPink", {323, 325, 573, 575}};
inline constexpr Piece kBackgroundBlack{"HXbgBlack", {575, 325, 717, 481}};
inline constexpr Piece kCherry{"HXcherry", {1, 325, 321, 723}};
inline constexpr Piece kClouds[4] = {{"HXcloud1", {1053, 1, 1803, 201}},
                                     {"HXcloud2", {1, 203, 561, 323}},
                                     {"HXcloud3", {1, 1, 1051, 201}},
                                     {"HXcloud4", {563, 203, 1063, 323}}};
inline constexpr Piece kTitleTop{"HXtitleTop", {719, 325, 847, 702}};
inline constexpr Piece kTitleBottom{"HXtitleBottom", {849, 325, 982, 518}};
// The top menu's entries by index: records, scene replay, cut-ins.
inline constexpr Piece kTopChoices[3] = {{"HXtopChoiceResult", {984, 325, 1044, 545}},
                                         {"HXtopChoiceRecord", {1046, 325, 1106, 545}},
                                         {"HXtopChoiceCutIn", {1108, 325, 1168, 545}}};
inline constexpr Piece kTopChoiceHover{"HXtopChoiceHover", {1170, 325, 1231, 386}};
inline constexpr Piece kTopChoiceNormal{"HXtopChoiceNormal", {1233, 325, 1293, 385}};
// The cut-in gallery's title.
inline constexpr Piece kCutInTitle{"HXcutinTitle", {1295, 325, 1355, 585}};
// The scene replay's title.
inline constexpr Piece kSceneTitle{"HXrecordTitle", {1743, 398, 1803, 854}};

// The records screen's pieces: the rows' plates, the ranking panel's
// captions, badges and stars, the time units (dark for the rows, white for
// the totals) and the totals' captions.
inline constexpr Piece kResultMenuLeft{"HXresultMenuLeft", {703, 726, 1084, 737}};
inline constexpr Piece kResultMenuRight{"HXresultMenuRight", {1, 726, 701, 736}};
inline constexpr Piece kResultDungeon{"HXresultDungeon", {1086, 726, 1117, 731}};
inline constexpr Piece kResultTimeScore{"HXresultTimeScore", {1, 739, 381, 793}};
inline constexpr Piece kResultTitle{"HXresultTitle", {1936, 1, 1995, 435}};
inline constexpr Piece kResultStar{"HXresultStar", {1998, 1, 2018, 21}};
inline constexpr Piece kResultStarBlack{"HXresultStarBlack", {2020, 1, 2040, 21}};
inline constexpr Piece kResultRanks[5] = {{"HXresult1st", {1357, 325, 1417, 373}},
                                          {"HXresult2nd", {1419, 325, 1479, 373}},
                                          {"HXresult3rd", {1481, 325, 1541, 373}},
                                          {"HXresult4th", {1543, 325, 1603, 373}},
                                          {"HXresult5th", {1605, 325, 1665, 373}}};
inline constexpr Piece kResultCleared{"HXresultCleared", {1667, 325, 1757, 349}};
inline constexpr Piece kResultDifficulty{"HXresultDifficulty", {1667, 351, 1717, 375}};
// Hours, minutes, seconds.
inline constexpr Piece kResultUnits[3] = {
    {"Hr", {1357, 375, 1393, 396}}, {"Min", {1395, 375, 1428, 396}}, {"Sec", {1430, 375, 1458, 396}}};
inline constexpr Piece kResultWhiteUnits[3] = {{"HrWhite", {1460, 375, 1496, 396}},
                                               {"MinWhite", {1498, 375, 1531, 396}},
                                               {"SecWhite", {1533, 375, 1561, 396}}};
inline constexpr Piece kResultTotal{"HXresultTotal", {1357, 398, 1393, 488}};
inline constexpr Piece kResultPlaytime{"HXresultPlaytime", {1, 795, 121, 819}};
inline constexpr Piece kResultTurnSum{"HXresultTurnSum", {123, 795, 243, 819}};
inline constexpr Piece kResultTurn{"HXresultTurn", {245, 795, 285, 819}};
inline constexpr Piece kResultKillCount{"HXresultKillCount", {287, 795, 427, 819}};
inline constexpr Piece kResultBody{"HXresultBody", {429, 795, 469, 819}};
inline constexpr Piece kResultIncome{"HXresultIncome", {471, 795, 611, 819}};
inline constexpr Piece kResultYen{"HXresultYen", {613, 795, 637, 819}};
inline constexpr Piece kResultSteal{"HXresultSteal", {639, 795, 779, 819}};
inline constexpr Piece kResultTry{"HXresultTry", {781, 795, 881, 819}};
inline constexpr Piece kResultTimes{"HXresultTimes", {883, 795, 913, 819}};
inline constexpr Piece kResultAchieve{"HXresultAchieve", {915, 795, 1015, 819}};

// Entry 9 (512 x 1024): clear of the arms, the head bar's icons and the
// crafting shop's pieces.
inline constexpr Piece kEmblem{"HX_HXtitleTaijitu", {253, 122, 497, 366}};

inline constexpr const Piece* kAtlasPieces[] = {&kScroll,       &kBackgroundPink, &kBackgroundBlack, &kCherry,
                                                &kClouds[0],    &kClouds[1],      &kClouds[2],       &kClouds[3],
                                                &kTitleTop,     &kTitleBottom,    &kTopChoices[0],   &kTopChoices[1],
                                                &kTopChoices[2], &kTopChoiceHover, &kTopChoiceNormal, &kCutInTitle,
                                                &kSceneTitle,
                                                &kResultMenuLeft, &kResultMenuRight, &kResultDungeon, &kResultTimeScore,
                                                &kResultTitle, &kResultStar, &kResultStarBlack, &kResultRanks[0],
                                                &kResultRanks[1], &kResultRanks[2], &kResultRanks[3], &kResultRanks[4],
                                                &kResultCleared, &kResultDifficulty, &kResultUnits[0], &kResultUnits[1],
                                                &kResultUnits[2], &kResultWhiteUnits[0], &kResultWhiteUnits[1],
                                                &kResultWhiteUnits[2], &kResultTotal, &kResultPlaytime, &kResultTurnSum,
                                                &kResultTurn, &kResultKillCount, &kResultBody, &kResultIncome,
                                                &kResultYen, &kResultSteal, &kResultTry, &kResultTimes,
                                                &kResultAchieve};

// The second gallery atlas (entry 3): 287 pieces in the order of the
// scripts' eUIHx2. Pieces 0 to 187 are the scenes' pictures and 188 the
// locked scenes' (adv_HXadvSandstorm), all 240 x 135, in a row from (1, 33)
// below the pop-up bar's plate, which shares the entry (kPopUpPlate). Only
// the first scenes have pictures of their own yet: every other scene's piece
// shows one shared picture to come, the slot after the locked one. Pieces
// 191 to 284 are the cut-ins' thumbnails, 285 and 286 the locked cut-ins'
// placeholders, all 231 x 73, eight to a row below the scene pictures.
inline constexpr int32_t kSecondAtlasTexture = 3;
inline constexpr int32_t kSecondAtlasWidth = 2048;
inline constexpr int32_t kSecondAtlasHeight = 1152;
inline constexpr UvRect kPopUpPlate{1, 1, 1280, 31};
inline constexpr int32_t kSecondAtlasPieceCount = 287;
inline constexpr int32_t kScenePictureCount = 189;
inline constexpr int32_t kLockedScenePicture = 188;
inline constexpr int32_t kDrawnScenePictures = 3;
inline constexpr float kScenePictureWidth = 240.0f;
inline constexpr float kScenePictureHeight = 135.0f;
inline constexpr int32_t kFirstCutInThumb = 191;
inline constexpr int32_t kCutInPlaceholder = 285;
inline constexpr int32_t kCutInPlaceholderLate = 286;
inline constexpr float kCutInThumbWidth = 231.0f;
inline constexpr float kCutInThumbHeight = 73.0f;

// The picture slot of a scene piece: the drawn pictures first, then the
// locked scenes', then the shared one. Pieces past 188 read as 188.
constexpr int32_t ScenePictureSlot(int32_t piece) {
  if (piece < 0 || piece >= kLockedScenePicture) return kDrawnScenePictures;
  return piece < kDrawnScenePictures ? piece : kDrawnScenePictures + 1;
}
inline constexpr int32_t kScenePictureSlots = kDrawnScenePictures + 2;

// The rectangle of a scene piece (0..188).
constexpr UvRect ScenePieceRect(int32_t piece) {
  const float left = 1.0f + static_cast<float>(ScenePictureSlot(piece)) * (kScenePictureWidth + 2.0f);
  return {left, 33.0f, left + kScenePictureWidth, 33.0f + kScenePictureHeight};
}

// The rectangle of a thumbnail or placeholder piece (191..286); piece 191's
// for any other.
constexpr UvRect CutInPieceRect(int32_t piece) {
  if (piece < kFirstCutInThumb || piece > kCutInPlaceholderLate) piece = kFirstCutInThumb;
  const int32_t k = piece - kFirstCutInThumb;
  const float left = 1.0f + static_cast<float>(k % 8) * (kCutInThumbWidth + 2.0f);
  const float top = 170.0f + static_cast<float>(k / 8) * (kCutInThumbHeight + 2.0f);
  return {left, top, left + kCutInThumbWidth, top + kCutInThumbHeight};
}

// The scroll bar of the cut-in grid and of the scene list, on the common UI
// atlas (entry 6).
inline constexpr SliceBox kCutInScrollThumb{1720.0f, 138.0f, 1728.0f, 162.0f};
inline constexpr SliceBox kCutInScrollTrack{2034.0f, 273.0f, 2044.0f, 303.0f};

constexpr SliceBox BoxOf(const Piece& piece) {
  return {piece.rect.left, piece.rect.top, piece.rect.right, piece.rect.bottom};
}

}  // namespace Orrin::UI::galleryart
