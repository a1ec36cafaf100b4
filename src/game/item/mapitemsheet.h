#pragma once
// The looks of items on the floor: where the sprite sheets of the item
// archive ("object_item.cat", texture group 8) keep each picture, which cell
// an item shows, and how the animated stairs play. Pure data with no game
// dependencies: the map item (CItem, item.h) draws by it, and the content
// build draws the sheets from the same table (tools/mapitemsheetbuild.cpp),
// so pictures and rectangles cannot drift apart. All sizes are logical pixels.
#include <array>
#include <cstdint>

namespace mapitemsheet {

// Texture group 8 of the texture container and its four entries.
inline constexpr int32_t TextureGroup = 8;
inline constexpr int32_t ItemSheetEntry = 0;      // the 59 item cells and the hallucination cell
inline constexpr int32_t AnimatedEntry = 1;       // animated stairs and the stair trap
inline constexpr int32_t StairType1Entry = 2;
inline constexpr int32_t StairType2Entry = 3;
inline constexpr int32_t EntryCount = 4;
// Load mode 1: loaded in the background, at once when drawn still missing.
inline constexpr uint8_t LoadFlags = 0x01;

// Draw scales: traps at their sheet size, every other item fitted to a 100-pixel cell.
inline constexpr float ItemDrawScale = 0.78125f;
inline constexpr float TrapDrawScale = 1.0f;

// The item sheet: cells of 128 x 128 on a 1024 x 1024 sheet.
inline constexpr int SheetWidth = 1024;
inline constexpr int SheetHeight = 1024;
inline constexpr int CellSize = 128;
inline constexpr int RaisedOffset = 16;  // cells drawn this far above the ground point

struct Cell {
  int16_t x = 0;
  int16_t y = 0;
  int16_t raise = 0;  // 0 or RaisedOffset
};

inline constexpr int CellCount = 59;
inline constexpr int16_t R = RaisedOffset;
inline constexpr std::array<Cell, CellCount> Cells = {{
    {0, 0, 0},       {128, 0, 0},     {256, 0, 0},     {384, 0, 0},     {512, 0, R},     {640, 0, R},
    {768, 0, 0},     {896, 0, 0},     {0, 128, R},     {128, 128, R},   {256, 128, R},   {384, 128, 0},
    {512, 128, R},   {640, 128, R},   {768, 128, R},   {896, 128, R},   {0, 256, R},     {256, 640, R},
    {0, 768, 0},     {128, 768, R},   {256, 768, 0},   {384, 768, 0},   {512, 768, 0},   {640, 768, R},
    {768, 768, R},   {896, 768, 0},   {0, 896, 0},     {128, 896, 0},   {128, 256, 0},   {256, 256, 0},
    {384, 256, 0},   {512, 256, 0},   {640, 256, 0},   {768, 256, 0},   {896, 256, 0},   {0, 384, 0},
    {512, 640, 0},   {256, 384, 0},   {384, 384, 0},   {512, 384, 0},   {640, 384, 0},   {768, 384, 0},
    {896, 384, 0},   {0, 512, 0},     {128, 512, 0},   {256, 512, 0},   {384, 512, 0},   {512, 512, 0},
    {896, 640, 0},   {768, 512, 0},   {896, 512, 0},   {0, 640, 0},     {128, 640, 0},   {512, 768, 0},
    {640, 512, 0},   {128, 384, 0},   {384, 640, 0},   {640, 640, 0},   {768, 640, 0},
}};
// What every item looks like to a viewer under Trip.
inline constexpr Cell HallucinationCell = {768, 128, R};

// Cells with a meaning of their own; the categories Weapon to Sukima use
// their category number and traps TrapFirstCell + trap type.
inline constexpr int FoodCell = 11;
inline constexpr int DrugCell = 4;
inline constexpr int DrugAltCell = 12;  // an identified drug whose type shows its alternative icon
inline constexpr int OrbCell = 8;
inline constexpr int MarkedOrbCell = 24;  // an orb with the merged mark
inline constexpr int OtherCell = 9;
inline constexpr int MaterialCell = 13;
inline constexpr int PlainCell = 14;  // newspapers and stairs
inline constexpr int TrapFirstCell = 28;
inline constexpr int TrapTypeCount = CellCount - TrapFirstCell;

// Category numbers as the item core numbers them (eItemCategory).
namespace category {
inline constexpr int Weapon = 0, Shield = 1, Amulet = 2, Food = 3, Drug = 4, Card = 5, Tag = 6, Sukima = 7, Orb = 8,
                     Other = 9, Material = 10, Trap = 11, Power = 12, Newspaper = 13, Stair = 14;
}

// The cell of an item: its category and type, whether it is a drug shown
// with its alternative icon (identified, and the type has the icon flag),
// and whether it is an orb with the merged mark. -1 for a category outside
// the table or a trap type past the sheet.
constexpr int SpriteCellOf(int itemCategory, int type, bool altDrugIcon, bool markedOrb) {
  switch (itemCategory) {
    case category::Weapon:
    case category::Shield:
    case category::Amulet:
    case category::Card:
    case category::Tag:
    case category::Sukima: return itemCategory;
    case category::Food: return FoodCell;
    case category::Drug: return altDrugIcon ? DrugAltCell : DrugCell;
    case category::Orb: return markedOrb ? MarkedOrbCell : OrbCell;
    case category::Other:
      switch (type) {
        case 1: case 2: return 10;  // money
        case 3: return 18;          // a revealed mimic
        case 8: case 9: case 10: return 17;
        case 11: case 12: case 92: case 93: case 94: return 19;
        case 20: case 90: return 23;
        default: return OtherCell;
      }
    case category::Material: return MaterialCell;
    case category::Trap: return type >= 0 && type < TrapTypeCount ? TrapFirstCell + type : -1;
    case category::Power:
      switch (type) {
        case 0: return 15;
        case 2: return 21;
        case 3: return 20;
        default: return 16;
      }
    case category::Newspaper:
    case category::Stair: return PlainCell;
    default: return -1;
  }
}

// Animated items: every stair but the invisible one, and the stair trap.
inline constexpr int InvisibleStairType = 4;
inline constexpr int StairTrapType = 25;
constexpr bool IsAnimated(int itemCategory, int type) {
  return (itemCategory == category::Stair && type != InvisibleStairType) ||
         (itemCategory == category::Trap && type == StairTrapType);
}

// The sheet entry an item draws from; -1 for the invisible stair, which takes none.
constexpr int32_t SheetEntryOf(int itemCategory, int type) {
  if (itemCategory == category::Stair) {
    switch (type) {
      case 1: return StairType1Entry;
      case 2: return StairType2Entry;
      case InvisibleStairType: return -1;
      default: return AnimatedEntry;
    }
  }
  if (itemCategory == category::Trap && type == StairTrapType) return AnimatedEntry;
  return ItemSheetEntry;
}

// The animation of animated items: 16 frames at 20 per second on a
// 1024 x 768 sheet, frames laid row by row.
inline constexpr int AnimSheetWidth = 1024;
inline constexpr int AnimSheetHeight = 768;
inline constexpr int AnimFrameWidth = 128;
inline constexpr int AnimFrameHeight = 256;
inline constexpr int FramesPerSecond = 20;
inline constexpr int FirstFrame = 0;
inline constexpr int LastFrame = 15;
inline constexpr int FrameCount = LastFrame - FirstFrame + 1;
inline constexpr float FrameTime = static_cast<float>(FrameCount) / FramesPerSecond;  // 0.8 s
inline constexpr int FramesPerRow = AnimSheetWidth / AnimFrameWidth;

// Where the frames of one layer lie and how large they are drawn.
struct FrameLayout {
  int frameWidth;
  int frameHeight;
  int top;  // sheet row of the first frame
  int drawnWidth;
  int drawnHeight;
};
// The ground layer and the standing layer drawn in the depth pass.
inline constexpr FrameLayout FlatLayout = {128, 128, 0, 100, 100};
inline constexpr FrameLayout StandingLayout = {128, 256, 256, 100, 200};

// The frame shown at an animation time in [0, FrameTime).
constexpr int FrameAt(float seconds) {
  const int frame = FirstFrame + static_cast<int>(FramesPerSecond * seconds);
  return frame < FirstFrame ? FirstFrame : frame > LastFrame ? LastFrame : frame;
}

// The top-left corner of a frame of a layer on the animation sheet.
constexpr void FrameOrigin(const FrameLayout& layout, int frame, int& x, int& y) {
  x = (frame % FramesPerRow) * layout.frameWidth;
  y = layout.top + (frame / FramesPerRow) * layout.frameHeight;
}

static_assert(FrameTime == 0.8f);
static_assert(StandingLayout.top + (FrameCount / FramesPerRow) * StandingLayout.frameHeight == AnimSheetHeight);
static_assert(FlatLayout.top + (FrameCount / FramesPerRow) * FlatLayout.frameHeight <= StandingLayout.top);

}  // namespace mapitemsheet
