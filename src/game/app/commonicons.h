#pragma once
// CommonIconRects: the 301 pictures of the common icon sheet (entry 8 of the
// common texture set), by sprite number. Key-guide glyphs and the menus'
// icons take their rectangles from here. Fixed by the game's data: the
// keyboard key pictures are sprites 80..181 (each 35 texels square; sprite 94
// is key index 0), sprite 24 is the picture shown when no key or button is
// known, and every rectangle lies within the 1024-texel sheet. The crafting
// shop's frames, orb icons and marks share the sheet at rectangles its
// screens fix (game/ui/craftshop/craftsheetart.h); the sheet's own cells
// make room for them. The other
// rectangles are this sheet's own layout. The same table draws the sheet at
// build time (tools/iconsheetbuild.cpp), so picture and rectangles agree.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/ui/craftshop/craftsheetart.h"
#include "game/art/spriteframe.h"

inline constexpr int32_t CommonIconCount = 301;
inline constexpr int32_t CommonIconUnknownKey = 24;  // no key or button known
inline constexpr int32_t CommonIconFirstKey = 80;    // keyboard key pictures 80..181
inline constexpr int32_t CommonIconLastKey = 181;
// The pad's buttons, in the order of the engine's pad button names (sample
// content's choice: the extended font characters name them by these sprites).
inline constexpr int32_t CommonIconFirstPadButton = 182;
inline constexpr int32_t CommonIconPadButtonCount = 28;
inline constexpr float CommonIconSheetSize = 1024.0f;

namespace commonicons {

constexpr bool overlaps(const Orrin::UI::UvRect& a, const Orrin::UI::UvRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr bool onCraftPiece(const Orrin::UI::UvRect& r) {
  for (const Orrin::UI::UvRect& piece : Orrin::UI::craftart::kIconSheetPieces) {
    if (overlaps(r, piece)) return true;
  }
  return false;
}

// Key pictures: sprites 94 to 181 fill a grid of 6 columns of 35-texel cells
// from its third cell, placed so that sprite 94 lands at (809, 477); sprites
// 80 to 93 take the free cells round the grid's top, clear of the crafting
// shop's marks.
inline constexpr float KeyCell = 35.0f;
inline constexpr int32_t KeyColumns = 6;
inline constexpr float KeyOriginX = 739.0f;
inline constexpr float KeyOriginY = 477.0f;
inline constexpr int32_t KeyGridFirstSprite = 94;
inline constexpr int32_t KeyGridFirstCell = 2;
inline constexpr float LeadingKeyCells[KeyGridFirstSprite - CommonIconFirstKey][2] = {
    {774, 372}, {704, 407}, {739, 407}, {774, 407}, {914, 407}, {669, 442}, {704, 442},
    {739, 442}, {774, 442}, {809, 442}, {914, 442}, {704, 477}, {739, 477}, {774, 477}};
// The other pictures: 32-texel cells in bands that leave the middle of the
// sheet to the menus' item icons (game/art/menuframes.h): two rows across
// the top, then rows from y 736 left of the key grid, the lowest starting
// right of the page-end mark, then two spare rows above them.
inline constexpr float IconCell = 32.0f;
inline constexpr int32_t TopBandColumns = 31;
inline constexpr int32_t TopBandRows = 2;
inline constexpr float LowBandTop = 736.0f;
inline constexpr int32_t LowBandColumns = 23;
inline constexpr int32_t LowBandFullRows = 5;
inline constexpr int32_t LowBandShortRows = 1;
inline constexpr int32_t LowBandShortFirstColumn = 2;
inline constexpr float SpareBandTop = 672.0f;
inline constexpr int32_t SpareBandColumns = 20;
inline constexpr int32_t SpareBandRows = 2;

// The n-th cell of the two bands, whether or not a crafting piece covers it.
constexpr Orrin::UI::UvRect bandCell(int32_t n) {
  float x = 0.0f;
  float y = 0.0f;
  if (n < TopBandColumns * TopBandRows) {
    x = static_cast<float>(n % TopBandColumns) * IconCell;
    y = static_cast<float>(n / TopBandColumns) * IconCell;
  } else if ((n -= TopBandColumns * TopBandRows) < LowBandColumns * LowBandFullRows) {
    x = static_cast<float>(n % LowBandColumns) * IconCell;
    y = LowBandTop + static_cast<float>(n / LowBandColumns) * IconCell;
  } else if ((n -= LowBandColumns * LowBandFullRows) < (LowBandColumns - LowBandShortFirstColumn) * LowBandShortRows) {
    const int32_t columns = LowBandColumns - LowBandShortFirstColumn;
    x = static_cast<float>(LowBandShortFirstColumn + n % columns) * IconCell;
    y = LowBandTop + static_cast<float>(LowBandFullRows + n / columns) * IconCell;
  } else {
    n -= (LowBandColumns - LowBandShortFirstColumn) * LowBandShortRows;
    x = static_cast<float>(n % SpareBandColumns) * IconCell;
    y = SpareBandTop + static_cast<float>(n / SpareBandColumns) * IconCell;
  }
  return {x, y, x + IconCell, y + IconCell};
}

inline constexpr int32_t BandCellCount = TopBandColumns * TopBandRows + LowBandColumns * LowBandFullRows +
                                         (LowBandColumns - LowBandShortFirstColumn) * LowBandShortRows +
                                         SpareBandColumns * SpareBandRows;

constexpr int32_t freeBandCells() {
  int32_t count = 0;
  for (int32_t cell = 0; cell < BandCellCount; ++cell) count += onCraftPiece(bandCell(cell)) ? 0 : 1;
  return count;
}

constexpr std::array<Orrin::UI::UvRect, CommonIconCount> build() {
  std::array<Orrin::UI::UvRect, CommonIconCount> rects{};
  // The band cell of the next picture that is not a key picture: the bands'
  // cells in order, skipping those the crafting shop's pieces cover.
  int32_t cell = 0;
  for (int32_t sprite = 0; sprite < CommonIconCount; ++sprite) {
    if (sprite >= CommonIconFirstKey && sprite <= CommonIconLastKey) {
      if (sprite < KeyGridFirstSprite) {
        const float* cell = LeadingKeyCells[sprite - CommonIconFirstKey];
        rects[static_cast<size_t>(sprite)] = {cell[0], cell[1], cell[0] + KeyCell, cell[1] + KeyCell};
        continue;
      }
      const int32_t key = sprite - KeyGridFirstSprite + KeyGridFirstCell;
      const float x = KeyOriginX + static_cast<float>(key % KeyColumns) * KeyCell;
      const float y = KeyOriginY + static_cast<float>(key / KeyColumns) * KeyCell;
      rects[static_cast<size_t>(sprite)] = {x, y, x + KeyCell, y + KeyCell};
    } else if (sprite == CommonIconUnknownKey) {
      rects[static_cast<size_t>(sprite)] = {605.0f, 450.0f, 637.0f, 484.0f};
    } else {
      while (cell < BandCellCount && onCraftPiece(bandCell(cell))) ++cell;
      rects[static_cast<size_t>(sprite)] = cell < BandCellCount ? bandCell(cell) : Orrin::UI::UvRect{};
      ++cell;
    }
  }
  return rects;
}

}  // namespace commonicons

inline constexpr std::array<Orrin::UI::UvRect, CommonIconCount> CommonIconRects = commonicons::build();

namespace commonicons {

constexpr bool equal(const Orrin::UI::UvRect& r, float left, float top, float right, float bottom) {
  return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

constexpr bool withinSheet() {
  for (const Orrin::UI::UvRect& r : CommonIconRects) {
    if (r.left < 0 || r.top < 0 || r.right > CommonIconSheetSize - 1 || r.bottom > CommonIconSheetSize - 1) {
      return false;
    }
  }
  return true;
}

constexpr bool keysAreSquare() {
  for (int32_t sprite = CommonIconFirstKey; sprite <= CommonIconLastKey; ++sprite) {
    const Orrin::UI::UvRect& r = CommonIconRects[static_cast<size_t>(sprite)];
    const float w = r.right - r.left;
    const float h = r.bottom - r.top;
    if (w != h || (w != 34.0f && w != 35.0f)) return false;
  }
  return true;
}

// The keyboard key pictures by framework key code (vx/input/keycodes.h),
// -1 for the keys the sheet has no picture of: the key-guide glyph of an
// action shows the picture of the key bound to it, and the sheet's builder
// names each picture after its key.
inline constexpr int16_t KeySprites[] = {
    94,  99,  174, -1,  103, 158, 105, 172, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 152, 147, 146, 151,
    153, 148, 149, 176, 100, 165, 130, 124, 122, 102, 157, 156, 107, 111, 112, 113, 114, 115, 116, 117, 118, 108,
    109, 110, 80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  91,  97,  134, 159, 171, 170, 104, 131, 93,  166,
    120, 90,  92,  95,  98,  101, 106, 119, 121, 123, 125, 126, 127, 133, 135, 154, 155, 161, 162, 168, 173, 175,
    177, 178, 179, 180, 181, 150, 96,  169, 132, 167, 129, 164, 128, 163, -1,  -1,  -1,  160};

// Every key picture belongs to exactly one key.
constexpr bool keyPicturesOnePerKey() {
  for (int32_t sprite = CommonIconFirstKey; sprite <= CommonIconLastKey; ++sprite) {
    int keys = 0;
    for (int16_t each : KeySprites) keys += each == sprite ? 1 : 0;
    if (keys != 1) return false;
  }
  return true;
}

static_assert(equal(CommonIconRects[94], 809.0f, 477.0f, 844.0f, 512.0f), "sprite 94 is key index 0's picture");
static_assert(keyPicturesOnePerKey(), "each key picture shows one key");
static_assert(equal(CommonIconRects[24], 605.0f, 450.0f, 637.0f, 484.0f), "sprite 24 is the unknown key");
static_assert(keysAreSquare(), "key pictures are 34 or 35 texels square");
static_assert(withinSheet(), "no coordinate above 1023");
static_assert(CommonIconCount - (CommonIconLastKey - CommonIconFirstKey + 1) - 1 <= freeBandCells(),
              "the two bands hold every picture that is not a key");

constexpr bool clearOfCraftPieces() {
  for (const Orrin::UI::UvRect& r : CommonIconRects) {
    if (onCraftPiece(r)) return false;
  }
  return true;
}
static_assert(clearOfCraftPieces(), "no picture of the sheet lies on a crafting shop's piece");

}  // namespace commonicons

// The picture of the keyboard key with this framework key code;
// CommonIconUnknownKey when the sheet has none.
constexpr int32_t CommonIconKeySprite(int32_t frameworkCode) {
  if (frameworkCode < 0 || frameworkCode >= static_cast<int32_t>(std::size(commonicons::KeySprites))) {
    return CommonIconUnknownKey;
  }
  const int16_t sprite = commonicons::KeySprites[frameworkCode];
  return sprite < 0 ? CommonIconUnknownKey : sprite;
}
