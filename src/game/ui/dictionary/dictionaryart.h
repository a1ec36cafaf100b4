#pragma once
// The encyclopedia's pictures: the frames it cuts from the encyclopedia
// sheet (menu texture 11, the eUIDictionary frames), the barrage sheet's
// scroll arrow (texture 17), the highlight strip of the common UI atlas
// (texture 6) and the condition icon sheet's table (texture 16), in texels
// of each sheet. The menu-art build draws the sheets from these tables.
// Constant data; any thread.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/art/spriteframe.h"

namespace Orrin::UI::dictionaryart {

inline constexpr int32_t kSheetTexture = 11;
inline constexpr int32_t kHighlightTexture = 6;
inline constexpr int32_t kConditionIconTexture = 16;
inline constexpr int32_t kShotTexture = 17;
// Held by the condition pane's Build.
inline constexpr int32_t kPaneExtraTexture = 8;

// Encyclopedia sheet (eUIDictionary).
inline constexpr UvRect kButtonL{443.0f, 645.0f, 504.0f, 676.0f};
inline constexpr UvRect kButtonR{443.0f, 678.0f, 504.0f, 709.0f};
inline constexpr UvRect kDicTitle{270.0f, 713.0f, 341.0f, 1183.0f};
inline constexpr UvRect kDicSubTitleStatus{493.0f, 907.0f, 659.0f, 984.0f};
inline constexpr UvRect kDicStage{1.0f, 1.0f, 1018.0f, 573.0f};
inline constexpr UvRect kDicLine4{343.0f, 827.0f, 494.0f, 833.0f};
inline constexpr UvRect kDicMarkComplete{193.0f, 1114.0f, 237.0f, 1158.0f};
inline constexpr UvRect kDicLine1{1.0f, 575.0f, 506.0f, 596.0f};
inline constexpr UvRect kDicGoodOrBad{1.0f, 1019.0f, 261.0f, 1056.0f};
inline constexpr UvRect kDicRegistSeal{1.0f, 713.0f, 268.0f, 750.0f};
inline constexpr UvRect kDicDescription{1.0f, 607.0f, 486.0f, 643.0f};
// The backdrop's 1017-texel frame stretched over the 1280-pixel canvas.
inline constexpr float kStageScale = 1.2648221f;

inline constexpr UvRect kDicLine2{1.0f, 598.0f, 488.0f, 605.0f};
inline constexpr UvRect kDicShotPoint{357.0f, 711.0f, 505.0f, 752.0f};
inline constexpr UvRect kDicShotRange{343.0f, 878.0f, 491.0f, 919.0f};
inline constexpr UvRect kDicShotHit{343.0f, 835.0f, 491.0f, 876.0f};
inline constexpr UvRect kDicSubTitleShot{1.0f, 1116.0f, 172.0f, 1197.0f};
inline constexpr UvRect kDicPercent{1.0f, 1058.0f, 191.0f, 1114.0f};
inline constexpr UvRect kDicSubTitleChar{1.0f, 1199.0f, 167.0f, 1276.0f};
inline constexpr UvRect kDicSubTitleMonster{664.0f, 828.0f, 830.0f, 905.0f};
inline constexpr UvRect kDicCheckBox{239.0f, 1145.0f, 265.0f, 1171.0f};
inline constexpr UvRect kDicChecked{246.0f, 1058.0f, 268.0f, 1079.0f};
inline constexpr UvRect kDicName{1.0f, 905.0f, 267.0f, 940.0f};
inline constexpr UvRect kDicTribe{1.0f, 829.0f, 268.0f, 864.0f};
inline constexpr UvRect kDicSpecial{1.0f, 866.0f, 267.0f, 903.0f};
inline constexpr UvRect kDicProduct{1.0f, 752.0f, 268.0f, 789.0f};
// The rank numbers of slots 1 to 4.
inline constexpr std::array<UvRect, 4> kDicLevels{UvRect{377.0f, 921.0f, 408.0f, 940.0f},
                                                  UvRect{174.0f, 1181.0f, 206.0f, 1200.0f},
                                                  UvRect{169.0f, 1202.0f, 201.0f, 1221.0f},
                                                  UvRect{343.0f, 921.0f, 375.0f, 940.0f}};

// Barrage sheet (eUIDictionary_shot, 86 frames): the 45 x 45 barrage
// icons on a grid of 47-texel pitch, ten to a row from frame 0 at (1, 1),
// the scroll arrow (48, pointing down) and the reach figure's five cell
// colours (61 to 65) below them.
inline constexpr int32_t kShotFrameCount = 86;
inline constexpr int32_t kShotRouteArrow = 48;
inline constexpr int32_t kShotCellBlue = 61;
inline constexpr int32_t kShotCellGreen = 62;
inline constexpr int32_t kShotCellRed = 63;
inline constexpr int32_t kShotCellWhite = 64;
inline constexpr int32_t kShotCellYellow = 65;
inline constexpr UvRect kRouteArrow{1.0f, 471.0f, 36.0f, 496.0f};
inline constexpr std::array<UvRect, kShotFrameCount> ShotFrameTable() {
  std::array<UvRect, kShotFrameCount> table{};
  table[kShotRouteArrow] = kRouteArrow;
  table[kShotCellBlue] = UvRect{1.0f, 498.0f, 13.0f, 510.0f};
  table[kShotCellGreen] = UvRect{15.0f, 498.0f, 27.0f, 510.0f};
  table[kShotCellRed] = UvRect{29.0f, 498.0f, 41.0f, 510.0f};
  table[kShotCellWhite] = UvRect{38.0f, 471.0f, 50.0f, 483.0f};
  table[kShotCellYellow] = UvRect{43.0f, 485.0f, 55.0f, 497.0f};
  int32_t cell = 0;
  for (int32_t i = 0; i < kShotFrameCount; ++i) {
    if (i == kShotRouteArrow || (i >= kShotCellBlue && i <= kShotCellYellow)) continue;
    const float x = 1.0f + 47.0f * static_cast<float>(cell % 10);
    const float y = 1.0f + 47.0f * static_cast<float>(cell / 10);
    table[static_cast<size_t>(i)] = UvRect{x, y, x + 45.0f, y + 45.0f};
    ++cell;
  }
  return table;
}
inline constexpr std::array<UvRect, kShotFrameCount> kShotFrames = ShotFrameTable();

// Common UI atlas: the entries' highlight frame and the added set's mark.
inline constexpr UvRect kHighlightStrip{868.0f, 172.0f, 1478.0f, 182.0f};
inline constexpr UvRect kSetMark{493.0f, 347.0f, 569.0f, 381.0f};

// The list pages (items and orbs): their plates on the encyclopedia sheet;
// on the common UI atlas the rows' cursor mark, the scroll bar's thumb and
// track and the orb marks of the equipment kinds that take an orb (set,
// clear; each frame carries its place in the pane); on the icon sheet
// (texture 8) the tab plates (drawn by tools/iconsheetbuild.cpp).
inline constexpr int32_t kListIconTexture = 8;
inline constexpr int32_t kListDigitsTexture = 4;
inline constexpr UvRect kDicSubTitleItem{496.0f, 828.0f, 662.0f, 905.0f};
inline constexpr UvRect kDicSubTitleSeal{832.0f, 828.0f, 998.0f, 905.0f};
inline constexpr UvRect kListTriangle{2034.0f, 305.0f, 2044.0f, 315.0f};
inline constexpr UvRect kListScrollThumb{1720.0f, 138.0f, 1728.0f, 162.0f};
inline constexpr UvRect kListScrollTrack{2034.0f, 273.0f, 2044.0f, 303.0f};
// The tab plates, 72 x 69 like the tab's caption and icon want them (the
// caption hangs in the plate's lower part).
inline constexpr UvRect kListTabPlate{2.0f, 66.0f, 74.0f, 135.0f};
inline constexpr UvRect kListTabPlateHover{78.0f, 66.0f, 150.0f, 135.0f};
struct EquipKindMark {
  UvRect set;
  UvRect clear;
  float x;
  float y;
};
// Weapon, armour, accessory: bits 0, 1 and 2 of an orb's flag.
inline constexpr std::array<EquipKindMark, 3> kEquipKindMarks{
    EquipKindMark{{570.0f, 441.0f, 655.0f, 470.0f}, {772.0f, 306.0f, 857.0f, 335.0f}, 736.0f, 112.0f},
    EquipKindMark{{570.0f, 410.0f, 655.0f, 439.0f}, {776.0f, 275.0f, 861.0f, 304.0f}, 822.0f, 112.0f},
    EquipKindMark{{571.0f, 379.0f, 656.0f, 408.0f}, {776.0f, 244.0f, 861.0f, 273.0f}, 908.0f, 112.0f}};

// A table of `Count` rectangles: entry `fixedIndex` is `fixed`; the others
// fill a grid of cells of the given size from the sheet's top left, row by
// row, `columns` to a row, skipping the cells that would overlap `fixed`.
template <size_t Count>
constexpr std::array<UvRect, Count> GridTable(size_t fixedIndex, UvRect fixed, float cellWidth, float cellHeight,
                                              int32_t columns) {
  std::array<UvRect, Count> table{};
  table[fixedIndex] = fixed;
  int32_t cell = 0;
  for (size_t i = 0; i < Count; ++i) {
    if (i == fixedIndex) continue;
    for (;; ++cell) {
      const float x = 1.0f + (cellWidth + 2.0f) * static_cast<float>(cell % columns);
      const float y = 1.0f + (cellHeight + 2.0f) * static_cast<float>(cell / columns);
      const UvRect r{x, y, x + cellWidth, y + cellHeight};
      const bool apart = r.right <= fixed.left || fixed.right <= r.left || r.bottom <= fixed.top || fixed.bottom <= r.top;
      if (!apart) continue;
      table[i] = r;
      ++cell;
      break;
    }
  }
  return table;
}

// Portrait sheet (eUIDictionary_chara, texture 12): portrait 4 is the one
// shown before any character, the others smaller above it.
inline constexpr int32_t kPortraitTexture = 12;
inline constexpr int32_t kPortraitCount = 58;
inline constexpr int32_t kFirstPortrait = 4;
inline constexpr std::array<UvRect, kPortraitCount> kPortraits =
    GridTable<kPortraitCount>(kFirstPortrait, UvRect{540.0f, 1217.0f, 1077.0f, 1816.0f}, 120.0f, 133.0f, 8);

// Enemy icon sheet (eUIDictionary_sd, texture 13): icon 0 is an unbound
// entry's.
inline constexpr int32_t kEnemyIconTexture = 13;
inline constexpr int32_t kEnemyIconCount = 154;
inline constexpr std::array<UvRect, kEnemyIconCount> kEnemyIcons =
    GridTable<kEnemyIconCount>(0, UvRect{947.0f, 952.0f, 1043.0f, 1075.0f}, 96.0f, 123.0f, 20);

// The sheets' logical sizes (the pictures are drawn at twice them).
struct SheetSize {
  int32_t width;
  int32_t height;
};
inline constexpr SheetSize kSheetSize{1024, 1280};
inline constexpr SheetSize kPortraitSheetSize{1080, 1820};
inline constexpr SheetSize kEnemyIconSheetSize{2048, 1080};
inline constexpr SheetSize kConditionIconSheetSize{1024, 1024};
inline constexpr SheetSize kShotSheetSize{512, 512};

// Condition icon sheet (eUIDictionary_cond): one rectangle per icon number.
// Icon 0 has its own place; the others lie on a grid of 100 x 96 cells, ten
// to a row, from the sheet's top left.
inline constexpr int32_t kConditionIconCount = 56;
inline constexpr UvRect kConditionIconZero{556.0f, 867.0f, 653.0f, 960.0f};
inline constexpr float kConditionIconCellWidth = 100.0f;
inline constexpr float kConditionIconCellHeight = 96.0f;
inline constexpr int32_t kConditionIconColumns = 10;
inline constexpr std::array<UvRect, kConditionIconCount> ConditionIconTable() {
  std::array<UvRect, kConditionIconCount> table{};
  table[0] = kConditionIconZero;
  for (int32_t i = 1; i < kConditionIconCount; ++i) {
    const float x = 1.0f + kConditionIconCellWidth * static_cast<float>((i - 1) % kConditionIconColumns);
    const float y = 1.0f + kConditionIconCellHeight * static_cast<float>((i - 1) / kConditionIconColumns);
    table[static_cast<size_t>(i)] = UvRect{x, y, x + 97.0f, y + 93.0f};
  }
  return table;
}
inline constexpr std::array<UvRect, kConditionIconCount> kConditionIcons = ConditionIconTable();

// The landform and trap pages' frames of the encyclopedia sheet.
inline constexpr UvRect kDicSubTitleTerrain{661.0f, 907.0f, 827.0f, 984.0f};
inline constexpr UvRect kDicSubTitleTrap{829.0f, 907.0f, 995.0f, 984.0f};
inline constexpr UvRect kDicDanger{1.0f, 791.0f, 268.0f, 827.0f};
inline constexpr UvRect kDicExtinction{1.0f, 942.0f, 265.0f, 978.0f};

// A table of `Count` rectangles with two entries fixed and the others on a
// grid of cells from the sheet's top left, row by row, skipping the cells
// that would overlap either fixed one.
template <size_t Count>
constexpr std::array<UvRect, Count> GridTablePair(size_t firstIndex, UvRect first, size_t secondIndex, UvRect second,
                                                  float cellWidth, float cellHeight, int32_t columns) {
  std::array<UvRect, Count> table{};
  table[firstIndex] = first;
  table[secondIndex] = second;
  const auto apart = [](const UvRect& a, const UvRect& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  };
  int32_t cell = 0;
  for (size_t i = 0; i < Count; ++i) {
    if (i == firstIndex || i == secondIndex) continue;
    for (;; ++cell) {
      const float x = 1.0f + (cellWidth + 2.0f) * static_cast<float>(cell % columns);
      const float y = 1.0f + (cellHeight + 2.0f) * static_cast<float>(cell / columns);
      const UvRect r{x, y, x + cellWidth, y + cellHeight};
      if (!apart(r, first) || !apart(r, second)) continue;
      table[i] = r;
      ++cell;
      break;
    }
  }
  return table;
}

// Landform sheet (eUIDictionary_land, texture 15): one picture per frame,
// 0 (Bamboo) and 5 (Bog) in their own places.
inline constexpr int32_t kLandformIconTexture = 15;
inline constexpr int32_t kLandformIconCount = 30;
inline constexpr std::array<UvRect, kLandformIconCount> kLandformIcons = GridTablePair<kLandformIconCount>(
    0, UvRect{209.0f, 364.0f, 257.0f, 455.0f}, 5, UvRect{419.0f, 102.0f, 511.0f, 189.0f}, 96.0f, 96.0f, 10);
inline constexpr SheetSize kLandformIconSheetSize{1024, 512};

// Trap sheet (eUIDictionary_trap, texture 14): 0 (AddTrap) and 8
// (Explosion) in their own places.
inline constexpr int32_t kTrapIconTexture = 14;
inline constexpr int32_t kTrapIconCount = 29;
inline constexpr std::array<UvRect, kTrapIconCount> kTrapIcons = GridTablePair<kTrapIconCount>(
    0, UvRect{565.0f, 1.0f, 747.0f, 132.0f}, 8, UvRect{1.0f, 1.0f, 194.0f, 161.0f}, 180.0f, 140.0f, 5);
inline constexpr SheetSize kTrapIconSheetSize{1024, 1024};

}  // namespace Orrin::UI::dictionaryart
