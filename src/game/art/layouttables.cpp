/*
 * Holds the on-screen keyboards' glyph lists and derives the other tables at compile time.
 * BuildCells pairs each glyph with its place on the canvas, and BuildRectBlocks cuts one writable
 * array into the rectangle blocks. The glyph lists must stand before the cells built from them,
 * and a glyph and its cell share one index.
 */
#include "game/art/layouttables.h"

namespace Orrin::Tables {

namespace {
// U+3000, an ideographic space: a real glyph, not an empty cell.
constexpr const char kSp[] = "\u3000";
// A null glyph still takes up its cell, so those after it keep their index; readers must test for
// null before using the text.
constexpr const char* kNone = nullptr;
}  // namespace

// clang-format off
constexpr std::array<const char*, kNameKeyboardPages * kKeyboardPageCells> g_nameKeyboardGlyphs = {
    "あ", "い", "う", "え", "お", "は", "ひ", "ふ", "へ", "ほ", "が", "ぎ", "ぐ", "げ", "ご",
    "か", "き", "く", "け", "こ", "ま", "み", "む", "め", "も", "ざ", "じ", "ず", "ぜ", "ぞ",
    "さ", "し", "す", "せ", "そ", "や", kSp,  "ゆ", kSp,  "よ", "だ", "ぢ", "づ", "で", "ど",
    "た", "ち", "つ", "て", "と", "ら", "り", "る", "れ", "ろ", "ば", "び", "ぶ", "べ", "ぼ",
    "な", "に", "ぬ", "ね", "の", "わ", kSp,  "を", kSp,  "ん", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ",
    "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "ゃ", "ゅ", "ょ", "っ", "・", "ー", "！", "？", "、", "。",

    "ア", "イ", "ウ", "エ", "オ", "ハ", "ヒ", "フ", "ヘ", "ホ", "ガ", "ギ", "グ", "ゲ", "ゴ",
    "カ", "キ", "ク", "ケ", "コ", "マ", "ミ", "ム", "メ", "モ", "ザ", "ジ", "ズ", "ゼ", "ゾ",
    "サ", "シ", "ス", "セ", "ソ", "ヤ", kSp,  "ユ", kSp,  "ヨ", "ダ", "ヂ", "ヅ", "デ", "ド",
    "タ", "チ", "ツ", "テ", "ト", "ラ", "リ", "ル", "レ", "ロ", "バ", "ビ", "ブ", "ベ", "ボ",
    "ナ", "ニ", "ヌ", "ネ", "ノ", "ワ", kSp,  "ヲ", kSp,  "ン", "パ", "ピ", "プ", "ペ", "ポ",
    "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ッ", "・", "ー", "！", "？", "、", "。",

    "A",  "B",  "C",  "D",  "E",  "a",  "b",  "c",  "d",  "e",  "1",  "2",  "3",  "4",  "5",
    "F",  "G",  "H",  "I",  "J",  "f",  "g",  "h",  "i",  "j",  "6",  "7",  "8",  "9",  "0",
    "K",  "L",  "M",  "N",  "O",  "k",  "l",  "m",  "n",  "o",  "「", "」", "○", "△", "□",
    "P",  "Q",  "R",  "S",  "T",  "p",  "q",  "r",  "s",  "t",  "（", "）", "￥", "％", "＠",
    "U",  "V",  "W",  "X",  "Y",  "u",  "v",  "w",  "x",  "y",  "【", "】", "＆", "＝", "※",
    "Z",  "…", "～", "★", "♪", "z",  "＋", "×", "：", "・", "ー", "！", "？", "、", "。",
};

// Leaving an entry out would still compile: every later glyph would move up one cell and the last
// would become null.
constexpr std::array<const char*, kKeyboardPageCells> g_passwordKeyboardGlyphs = {
    "A", "B",   "C",   "D",   "E",   "a", "b",   "c",   "d",   "e",   "1",   "2",   "3",   "4",   "5",
    "F", "G",   "H",   "I",   "J",   "f", "g",   "h",   "i",   "j",   "6",   "7",   "8",   "9",   "0",
    "K", "L",   "M",   "N",   "O",   "k", "l",   "m",   "n",   "o",   kNone, "@",   "@",   "@",   "@",
    "P", "Q",   "R",   "S",   "T",   "p", "q",   "r",   "s",   "t",   kNone, kNone, kNone, kNone, "@",
    "U", "V",   "W",   "X",   "Y",   "u", "v",   "w",   "x",   "y",   "[",   kNone, kNone, kNone, kNone,
    "Z", kNone, kNone, kNone, kNone, "z", kNone, kNone, kNone, kNone, "^",   "/",   "/",   "/",   "/",
};
// clang-format on

namespace {
// Cells copy their glyph pointers from the list, record by record in order.
template <size_t N>
constexpr std::array<KeyboardCell, N> BuildCells(const std::array<const char*, N>& glyphs) {
  std::array<KeyboardCell, N> cells{};
  for (size_t i = 0; i < N; ++i) {
    // Pages overlay each other on the canvas. Record 200 is page 2, place 20, so column 5 and row
    // 1: "f" at x 220 + 260 + 40 = 520, y 355 + 52 = 407, the same point as records 20 and 110.
    const int inPage = static_cast<int>(i % kKeyboardPageCells);
    cells[i] = {glyphs[i], KeyboardCellX(inPage % kKeyboardColumns), KeyboardCellY(inPage / kKeyboardColumns)};
  }
  return cells;
}

// Room for 33 + 72 + 33 + 62 = 200 rectangles, the sum of kMenuRectBlockSizes; change both
// together. It is not const because the blocks are filled at run time.
std::array<MenuRect, 11 * 3 + 8 * 9 + 3 * 11 + 62> g_menuRectStorage{};

constexpr std::array<MenuRectBlock, kMenuRectBlockCount> BuildRectBlocks() {
  std::array<MenuRectBlock, kMenuRectBlockCount> blocks{};
  size_t offset = 0;
  for (int b = 0; b < kMenuRectBlockCount; ++b) {
    // Blocks lie back to back: block 11 starts at rectangle 33, block 19 at 105 and block 22 at
    // 138, ending at 200.
    blocks[b] = {g_menuRectStorage.data() + offset, kMenuRectBlockSizes[b]};
    offset += static_cast<size_t>(kMenuRectBlockSizes[b]);
  }
  return blocks;
}
}  // namespace

// Computed at compile time: complete before any code runs.
constexpr std::array<KeyboardCell, kNameKeyboardPages * kKeyboardPageCells> g_nameKeyboardCells =
    BuildCells(g_nameKeyboardGlyphs);
// The header's extern declaration gives these constexpr arrays external linkage; without it they
// would be private to this source file.
constexpr std::array<KeyboardCell, kKeyboardPageCells> g_passwordKeyboardCells =
    BuildCells(g_passwordKeyboardGlyphs);
constexpr std::array<MenuRectBlock, kMenuRectBlockCount> g_menuRectBlocks = BuildRectBlocks();

}  // namespace Orrin::Tables
