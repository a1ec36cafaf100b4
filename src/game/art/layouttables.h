#pragma once
// Layout tables of the menus on the 1280 x 720 base canvas: text positions,
// text boxes, the two on-screen keyboards, and the rectangle blocks that the
// menus' layout initialiser fills. Readers address records by position, so
// the order of every table is fixed. All are compile-time constants except
// the rectangle blocks, which start unset and are written once on the main
// thread by the menus' layout initialiser.
#include <array>
#include <cstdint>

#include "game/files/textkeytables.h"

namespace Orrin::Tables {

// The point at which a reader draws the key's text.
struct TextPosition {
  uint32_t key;
  float x, y;
};

// Horizontal alignment in bits 0-1, vertical in bits 2-3 (0 start, 1 end, 3 centre).
inline constexpr uint32_t kAlignCentred = 15;
inline constexpr uint32_t kAlignLeftMiddle = 12;

struct TextBoxLayout {
  uint32_t key;
  float left, top, right, bottom;
  uint8_t wordWrap;
  uint32_t alignment;
};

struct KeyboardCell {
  const char* glyph;  // one UTF-8 character; null for a cell without a glyph
  float x, y;
};

struct MenuRect {
  float left, top, right, bottom;
};

namespace detail {
constexpr TextPosition At(const char* key, float x, float y) { return {HashFnv1String(key), x, y}; }
constexpr TextBoxLayout Box(const char* prefix, uint32_t number, float l, float t, float r, float b,
                            uint32_t alignment) {
  return {NumberedKey(prefix, number), l, t, r, b, 0, alignment};
}
}  // namespace detail

// The adventure screen's confirmation window.
inline constexpr TextPosition confirm_window_kTextPosition[] = {
    detail::At("confirm_window_31", 231, 292), detail::At("confirm_window_32", 489, 336),
    detail::At("confirm_window_33", 506, 398), detail::At("confirm_window_34", 656, 398)};
inline constexpr TextPosition floor_select_menu_kTextPosition[] = {detail::At("floor_select_menu_27", 702, 414)};
inline constexpr TextPosition inventory_menu_kTextPosition[] = {detail::At("inventory_menu_158", 932, 55),
                                                                detail::At("inventory_menu_159", 932, 55),
                                                                detail::At("inventory_menu_160", 932, 55)};
inline constexpr TextPosition item_desc_window_kTextPosition[] = {detail::At("item_desc_window_86", 1200, 665),
                                                                  detail::At("item_desc_window_87", 832, 665)};
inline constexpr TextPosition sukima_list_window_kTextPosition[] = {
    detail::At("sukima_list_window_43", 1200, 665), detail::At("sukima_list_window_44", 832, 665)};
inline constexpr TextPosition item_name_input_kTextPosition[] = {detail::At("item_name_input_37", 800, 107)};
inline constexpr TextPosition storage_menu_kTextPosition[] = {detail::At("storage_menu_141", 932, 56)};
inline constexpr TextPosition storage_menu_kCountPosition[] = {detail::At("storage_menu_170", 1146, 44),
                                                               detail::At("storage_menu_171", 1210, 44)};
// The settings window reads key and x only.
inline constexpr TextPosition game_setting_window_kTextPosition[] = {
    detail::At("game_setting_window_53", 515, 0), detail::At("game_setting_window_54", 630, 0),
    detail::At("game_setting_window_55", 795, 0), detail::At("game_setting_window_56", 515, 0),
    detail::At("game_setting_window_57", 776, 0), detail::At("game_setting_window_58", 515, 0),
    detail::At("game_setting_window_59", 776, 0), detail::At("game_setting_window_60", 515, 0),
    detail::At("game_setting_window_61", 700, 0), detail::At("game_setting_window_62", 895, 0),
    detail::At("game_setting_window_63", 515, 0), detail::At("game_setting_window_64", 776, 0),
    detail::At("game_setting_window_65", 515, 0), detail::At("game_setting_window_66", 776, 0),
    detail::At("game_setting_window_67", 515, 0), detail::At("game_setting_window_68", 816, 0),
    detail::At("game_setting_window_MiniMap_Disable", 900, 0)};
// The minimap accent menu's four rows reuse the settings window's keys.
inline constexpr TextPosition minimap_accent_menu_kRow0[] = {
    detail::At("game_setting_window_53", 790, 680), detail::At("game_setting_window_54", 870, 680),
    detail::At("game_setting_window_55", 972, 680), detail::At("game_setting_window_MiniMap_Disable", 1055, 680)};
inline constexpr TextPosition minimap_accent_menu_kRow1[] = {detail::At("game_setting_window_56", 790, 650),
                                                             detail::At("game_setting_window_57", 960, 650)};
inline constexpr TextPosition minimap_accent_menu_kRow2[] = {detail::At("game_setting_window_60", 790, 620),
                                                             detail::At("game_setting_window_61", 894, 620),
                                                             detail::At("game_setting_window_62", 1000, 620)};
inline constexpr TextPosition minimap_accent_menu_kRow3[] = {detail::At("game_setting_window_65", 790, 590),
                                                             detail::At("game_setting_window_66", 955, 590)};

namespace detail {
// Top row of the inventory: eleven 60-wide boxes from x = 47 every 63, and a
// twelfth that repeats the first.
constexpr std::array<TextBoxLayout, 12> InventoryTopRow() {
  std::array<TextBoxLayout, 12> boxes{};
  for (uint32_t k = 0; k < 12; ++k) {
    const float left = 47.0f + 63.0f * static_cast<float>(k == 11 ? 0 : k);
    boxes[k] = Box("inventory_menu_", 164 + k, left, 64, left + 60, 94, kAlignCentred);
  }
  return boxes;
}
// Top rows of the merchandise and storage menus: eleven 65-wide boxes.
constexpr std::array<TextBoxLayout, 11> ShopTopRow(const char* prefix, uint32_t first) {
  std::array<TextBoxLayout, 11> boxes{};
  for (uint32_t k = 0; k < 11; ++k) {
    const float left = 47.0f + 63.0f * static_cast<float>(k);
    boxes[k] = Box(prefix, first + k, left, 64, left + 65, 94, kAlignCentred);
  }
  return boxes;
}
// Five stacked boxes at x 594..764; the third and fourth are the same box.
constexpr std::array<TextBoxLayout, 5> StackedBoxes(const char* prefix, uint32_t first, float top) {
  constexpr float kOffsets[5] = {0, 30, 60, 60, 90};
  std::array<TextBoxLayout, 5> boxes{};
  for (uint32_t k = 0; k < 5; ++k)
    boxes[k] = Box(prefix, first + k, 594, top + kOffsets[k], 764, top + kOffsets[k] + 26, kAlignLeftMiddle);
  return boxes;
}
}  // namespace detail

inline constexpr auto inventory_menu_kTopRowBox = detail::InventoryTopRow();
inline constexpr auto merchandise_menu_kTopRowBox = detail::ShopTopRow("merchandise_menu_", 129);
inline constexpr auto storage_menu_kTopRowBox = detail::ShopTopRow("storage_menu_", 145);
inline constexpr auto inventory_menu_kStackedBox = detail::StackedBoxes("inventory_menu_", 150, 517);
inline constexpr auto merchandise_menu_kStackedBox = detail::StackedBoxes("merchandise_menu_", 121, 517);
inline constexpr auto storage_menu_kStackedBox = detail::StackedBoxes("storage_menu_", 133, 520);

// On-screen keyboards: six rows of fifteen per page, in three groups of five
// columns with a 40-pixel gap between groups.
inline constexpr int kKeyboardRows = 6;
inline constexpr int kKeyboardColumns = 15;
inline constexpr int kKeyboardPageCells = kKeyboardRows * kKeyboardColumns;
inline constexpr int kNameKeyboardPages = 3;  // hiragana, katakana, Latin and symbols

constexpr float KeyboardCellX(int column) { return static_cast<float>(220 + 52 * column + 40 * (column / 5)); }
constexpr float KeyboardCellY(int row) { return static_cast<float>(355 + 52 * row); }

// Glyph lists, record 90p + 15r + c; also read directly by the inputs.
extern const std::array<const char*, kNameKeyboardPages * kKeyboardPageCells> g_nameKeyboardGlyphs;
extern const std::array<const char*, kKeyboardPageCells> g_passwordKeyboardGlyphs;
extern const std::array<KeyboardCell, kNameKeyboardPages * kKeyboardPageCells> g_nameKeyboardCells;
extern const std::array<KeyboardCell, kKeyboardPageCells> g_passwordKeyboardCells;

// Rectangle blocks filled once by the menus' layout initialiser: 11 blocks of
// 3, 8 of 9, 3 of 11 and 1 of 62 rectangles, in this order.
inline constexpr int kMenuRectBlockCount = 23;
inline constexpr std::array<int, kMenuRectBlockCount> kMenuRectBlockSizes = {
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 9, 9, 9, 9, 9, 9, 9, 9, 11, 11, 11, 62};
struct MenuRectBlock {
  MenuRect* rects;
  int count;
};
// Block b of g_menuRectBlocks; the storage lives as long as the program.
extern const std::array<MenuRectBlock, kMenuRectBlockCount> g_menuRectBlocks;

}  // namespace Orrin::Tables
