#pragma once
// The old menus' sprite frames: which common texture holds what, the frame
// sets cut from the window-parts sheet, the icon frames of the item rows,
// and the start-up step that fills the reserved rectangle blocks
// (g_menuRectBlocks, game/art/layouttables.h), the menu window frame among them.
// Two small drawing helpers shared by the old menus live here too.
//
// The frames are this game's own art: every rectangle below names a place on
// a sheet the build draws (content/art/recipes/ui_common_menu.json for the
// window parts, tools/iconsheetbuild.cpp for the icon sheet from kRowIcons
// beside game/app/commonicons.h, the digit sets of game/ui/numberlabel.cpp);
// moving a picture means changing both.
//
// InitMenuLayoutTables runs once on the main thread during the game manager's
// start-up, before any menu or the message log draws; everything else is
// read-only afterwards. Main thread only.
#include <array>
#include <cstdint>
#include <span>

#include "game/art/helpbarart.h"
#include "game/art/layouttables.h"
#include "vx/rendering/color.h"

namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace Orrin::FontLib {
class CBmpFont;
}
namespace vx {
class Texture;
struct Color;
}  // namespace vx

using MenuFrame = Orrin::Tables::MenuRect;

// Entries of the game manager's common texture set that the old menus draw from.
enum class MenuTexture : int32_t { Digits = 4, Labels = 5, WindowParts = 6, Arrows = 7, Icons = 8, RichTextIcons = 10 };

// The entry of the common texture set, or null when the set is shorter.
vx::Texture* GetMenuTexture(MenuTexture texture);

namespace menuframes {

// What each reserved block holds, by block number.
enum Block : int {
  WideTitleBar = 0,      // horizontal bar 92 | 116 | 92, 157 high
  TitleBar = 1,          // horizontal bar 42 | 34 | 42, 55 high (title caps)
  PanelBarA = 2,         // horizontal bar 100 | 36 | 43, 80 high
  PanelBarB = 3,         // the same cut of a second plate
  SeparatorRule = 4,     // horizontal bar 16 | 8 | 16, 4 high
  TabRowA = 5,           // three 50 x 88 pieces in a row
  TabRowB = 6,           // the same cut of a second strip
  ScrollTrack = 7,       // vertical bar 16 wide: 13 | 21 | 13
  ScrollThumb = 8,       // vertical bar 20 wide: 11 | 8 | 11
  NarrowTrack = 9,       // vertical bar 8 wide: 4 | 16 | 4
  SliderTrack = 10,      // vertical bar 10 wide: 6 | 18 | 6
  LogWindow = 11,        // nine-slice 30 | 32 | 30 (the message log)
  Window36A = 12,        // nine-slice 36 | 38 | 36 (also the menu window frame)
  Window36B = 13,
  Window36C = 14,
  Window36D = 15,
  Window62Overlap = 16,  // nine-slice of 62, last slice from 116 (over the middle)
  Window62 = 17,         // nine-slice of 62, last slice from 129
  Window56 = 18,         // nine-slice of 56, last column from 105, last row from 106
  DigitsLarge = 19,      // the digit sets of texture 4: 0..9 and the separator
  DigitsMedium = 20,
  DigitsSmall = 21,
  RowIcons = 22,         // the item rows' icon frames of texture 8 (RowIcon)
};

// A frame set: its place on the window-parts sheet and its slices. Columns and
// rows give each slice's start (relative to the base) and size; a bar has one
// row (horizontal) or one column (vertical), frames go row by row.
struct FrameSetCut {
  int block;
  float x, y;
  int columns, rows;
  float columnStart[3], columnWidth[3];
  float rowStart[3], rowHeight[3];
};

// A tab strip's pieces each hold a framed box over their upper rows only: the
// lists draw a tab's label under its box, over the lower rows, which are clear.
inline constexpr float kTabBoxHeight = 62.0f;

// clang-format off
inline constexpr std::array<FrameSetCut, 19> kFrameSetCuts = {{
    {WideTitleBar,    120, 400, 3, 1, {0, 92, 208}, {92, 116, 92}, {0}, {157}},
    {TitleBar,        430, 400, 3, 1, {0, 42, 76},  {42, 34, 42},  {0}, {55}},
    {PanelBarA,       942, 1072, 3, 1, {0, 100, 136}, {100, 36, 43}, {0}, {80}},
    {PanelBarB,       750, 400, 3, 1, {0, 100, 136}, {100, 36, 43}, {0}, {80}},
    {SeparatorRule,   940, 400, 3, 1, {0, 16, 24},  {16, 8, 16},   {0}, {4}},
    {TabRowA,        1688, 840, 3, 1, {0, 50, 100}, {50, 50, 50},  {0}, {88}},
    {TabRowB,        1688, 932, 3, 1, {0, 50, 100}, {50, 50, 50},  {0}, {88}},
    {ScrollTrack,     940, 420, 1, 3, {0}, {16}, {0, 13, 34}, {13, 21, 13}},
    {ScrollThumb,     964, 420, 1, 3, {0}, {20}, {0, 11, 19}, {11, 8, 11}},
    {NarrowTrack,     992, 420, 1, 3, {0}, {8},  {0, 4, 20},  {4, 16, 4}},
    {SliderTrack,    1008, 420, 1, 3, {0}, {10}, {0, 6, 24},  {6, 18, 6}},
    {LogWindow,      1126, 1072, 3, 3, {0, 30, 62}, {30, 32, 30}, {0, 30, 62}, {30, 32, 30}},
    {Window36A,      1224, 1072, 3, 3, {0, 36, 74}, {36, 38, 36}, {0, 36, 74}, {36, 38, 36}},
    {Window36B,      1340, 1072, 3, 3, {0, 36, 74}, {36, 38, 36}, {0, 36, 74}, {36, 38, 36}},
    {Window36C,      1456, 1072, 3, 3, {0, 36, 74}, {36, 38, 36}, {0, 36, 74}, {36, 38, 36}},
    {Window36D,      1572, 1072, 3, 3, {0, 36, 74}, {36, 38, 36}, {0, 36, 74}, {36, 38, 36}},
    {Window62Overlap, 1500, 840, 3, 3, {0, 62, 116}, {62, 62, 62}, {0, 62, 116}, {62, 62, 62}},
    {Window62,          4, 1072, 3, 3, {0, 62, 129}, {62, 62, 62}, {0, 62, 129}, {62, 62, 62}},
    {Window56,        200, 1072, 3, 3, {0, 56, 105}, {56, 56, 56}, {0, 56, 106}, {56, 56, 56}},
}};
// clang-format on

// The frames of the item rows on the window-parts sheet (texture 6).
inline constexpr MenuFrame kRowFrameBright{671, 915, 726, 970};       // equipment that reincarnates others
inline constexpr MenuFrame kRowFrameReincarnated{1915, 796, 1990, 851};
inline constexpr MenuFrame kRowFramePlain{1915, 853, 1990, 908};
inline constexpr MenuFrame kEquippedMark{1720, 280, 1745, 305};
inline constexpr MenuFrame kNameBar{844, 741, 1194, 763};
inline constexpr MenuFrame kLevelLabel{2002, 726, 2032, 747};

// The minimap accent menu's band on the window-parts sheet (texture 6): the
// strip stretched across the canvas and the partner-mode panel. (Its settings
// panel is a window of the nine-slice set: the sheet has no room for a 606 x
// 145 picture that would not lie over the easy HUD's pieces.)
inline constexpr MenuFrame kAccentBandStrip{1742, 410, 1747, 558};
inline constexpr MenuFrame kAccentModePanel{660, 1072, 937, 1209};

// The key-help bar's left cap on the icon sheet (texture 8): the first end of
// the bar's plate (game/art/helpbarart.h); the middle column and the right cap
// follow it.
inline constexpr MenuFrame kHelpBarLeftCap{helpbarart::kPlateRect.left, helpbarart::kPlateRect.top,
                                           helpbarart::kPlateRect.left + helpbarart::kPlateEnd,
                                           helpbarart::kPlateRect.bottom};

// The icon frames of the item rows (texture 8): block RowIcons in this order.
enum RowIcon : int {
  // 0..10: one per category table entry (eItemCategory Weapon .. Material).
  CategoryIconFirst = 0,
  // 11..41: one per trap type.
  TrapIconFirst = 11,
  Frozen = 42,
  WeaponBorrowedTwoHanded = 43,
  WeaponBorrowed = 44,
  WeaponTwoHanded = 45,
  ShieldBorrowed = 46,
  FoodGroupFirst = 47,  // 47..51: food groups 0..4
  DrugAltIcon = 52,
  OrbMarked = 53,
  OtherMoney = 54,  // Other types 1 and 2
  OtherMimic = 55,  // Other type 3
  OtherGroupA = 56, // Other types 8 to 10
  OtherGroupB = 57, // Other types 11, 12 and 92 to 94
  OtherGroupC = 58, // Other types 20 and 90
  CursedMark = 59,
  BlessedMark = 60,
  HelpBarCap = 61,
  RowIconCount = 62,
};
inline constexpr int kCategoryIconCount = 11;
inline constexpr int kTrapIconCount = 31;
inline constexpr int kFoodGroupCount = 5;

// clang-format off
inline constexpr std::array<MenuFrame, RowIconCount> kRowIcons = {{
    // Category table.
    {54, 563, 105, 614},  {834, 240, 885, 291}, {966, 161, 1017, 212}, {167, 466, 218, 517},
    {692, 311, 743, 362}, {524, 373, 575, 424}, {586, 364, 637, 415},  {426, 424, 477, 475},
    {63, 315, 123, 375},  {745, 311, 796, 362}, {639, 311, 690, 362},
    // Trap types 0..30.
    {229, 404, 289, 464}, {364, 377, 424, 437}, {364, 315, 424, 375}, {1, 439, 61, 499},
    {1, 501, 61, 561},    {230, 342, 290, 402}, {426, 300, 486, 360}, {648, 249, 708, 309},
    {426, 362, 486, 422}, {168, 342, 228, 402}, {586, 187, 646, 247}, {949, 329, 1009, 389},
    {949, 267, 1009, 327}, {586, 249, 646, 309}, {63, 439, 123, 499}, {167, 404, 227, 464},
    {426, 424, 477, 475}, {230, 342, 290, 402}, {710, 187, 770, 247}, {887, 292, 947, 352},
    {63, 501, 123, 561},  {524, 311, 584, 371}, {63, 377, 123, 437},  {524, 249, 584, 309},
    {1, 377, 61, 437},    {745, 311, 796, 362}, {772, 249, 832, 309}, {710, 249, 770, 309},
    {648, 187, 708, 247}, {772, 187, 832, 247}, {887, 230, 947, 290},
    // Frozen, weapons, shield.
    {426, 176, 486, 236}, {167, 519, 218, 570}, {220, 519, 271, 570}, {1, 563, 52, 614},
    {834, 187, 885, 238},
    // Food groups 0..4.
    {167, 466, 218, 517}, {273, 470, 324, 521}, {887, 354, 938, 405}, {364, 439, 415, 490},
    {586, 311, 637, 362},
    // Drug, orb, Other groups.
    {834, 346, 885, 397}, {1, 315, 61, 375},
    {1, 253, 61, 313}, {63, 253, 123, 313}, {364, 129, 424, 189}, {220, 466, 271, 517}, {364, 191, 424, 251},
    // Marks (the blessed one right of the key pictures) and the help bar's cap.
    {997, 59, 1021, 88}, {960, 706, 988, 734}, kHelpBarLeftCap,
}};
// clang-format on

}  // namespace menuframes

// Fills the reserved rectangle blocks, the menu window frame's among them,
// from the tables above. Running it again writes the same values.
void InitMenuLayoutTables();

// The nine pieces of the menu window frame (36-pixel corners), row by row:
// the first 36-pixel window set (block Window36A) itself, all zero before
// InitMenuLayoutTables.
std::span<const MenuFrame, 9> GetMenuWindowFramePieces();

// The frame at its own size with its top-left corner at (x, y).
void DrawFrameAt(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame& frame, float x,
                 float y);

// The game's two bitmap fonts, by index, and the plain white of menu text.
inline constexpr int kFirstFont = 0;
inline constexpr int kSecondFont = 1;
inline constexpr vx::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The text with the font at (x, y) and the given letter spacing, in the red,
// green and blue of `colour` and the drawer's current alpha; the drawer's
// colour is the same afterwards. A null font or text draws nothing.
void DrawTextAt(Orrin::Graphics::IOrrinSpriteDraw* sprites, Orrin::FontLib::CBmpFont* font, const char* text, float x,
                float y, float spacing, const vx::Color& colour);
