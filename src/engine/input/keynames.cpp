/*
 * Translates keyboard and pad codes into names, and engine key codes into framework key codes,
 * from constant tables. The name tables are arrays indexed by the code itself, so an entry's
 * position is its meaning. The table between the two key numberings has gaps, so it is loaded once
 * into a hash map that later lookups share. Each lookup has a fixed answer for codes outside its
 * table, so callers need no range check first.
 */
#include "engine/input/keynames.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "vx/input/keycodes.h"

namespace Orrin::InputSystem {

namespace {

// In the order of the engine key codes. The names are part of the key
// configuration file's format and stay exactly as they are, "VolumEU" included.
constexpr std::array<const char*, EngineKeyCount> kKeyNames = {
    "Escape", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9",                                 // 0
    "D0", "Minus", "Equals", "Back", "Tab", "Q", "W", "E", "R", "T",                                // 10
    "Y", "U", "I", "O", "P", "LeftBracket", "RightBracket", "Return", "LeftControl", "A",           // 20
    "S", "D", "F", "G", "H", "J", "K", "L", "Semicolon", "Apostrophe",                              // 30
    "Grave", "LeftShift", "Backslash", "Z", "X", "C", "V", "B", "N", "M",                           // 40
    "Comma", "Period", "Slash", "RightShift", "Multiply", "LeftAlt", "Space", "Capital", "F1", "F2",  // 50
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NumLock", "Scroll",                           // 60
    "NumPad7", "NumPad8", "NumPad9", "Subtract", "NumPad4", "NumPad5", "NumPad6", "Add", "NumPad1",
    "NumPad2",                                                                                      // 70
    "NumPad3", "NumPad0", "Decimal", "OEM_102", "F11", "F12", "F13", "F14", "F15", "Kana",          // 80
    "ABNT_C1", "Convert", "NoConvert", "Yen", "ABNT_C2", "NumPadEquals", "PrevTrack", "At", "Colon",
    "Underline",                                                                                    // 90
    "Kanji", "Stop", "Ax", "Unlabeled", "NextTrack", "NumPadEnter", "RightControl", "Mute", "Calculator",
    "PlayPause",                                                                                    // 100
    "MediaStop", "VolumeDown", "VolumEU", "WebHome", "NumPadComma", "Divide", "Sysrq", "RightAlt",
    "Pause", "Home",                                                                                // 110
    "Up", "PageUp", "Left", "Right", "End", "Down", "PageDown", "Insert", "Delete", "LeftWindows",   // 120
    "RightWindows", "Apps", "Power", "Sleep", "Wake", "WebSearch", "WebFavorites", "WebRefresh",
    "WebStop", "WebForward",                                                                        // 130
    "WebBack", "MyComputer", "Mail", "MediaSelect",                                                 // 140
};

// Engine key code -> framework key code, inserted in this order; the two
// repeated pairs (27 and 105) keep their first value. Engine keys that are
// not listed have no framework key.
constexpr std::pair<int, int> kKeyCodePairs[] = {
    {0, 6},    {1, 47},   {2, 48},   {3, 49},   {4, 50},   {5, 51},   {6, 52},   {7, 53},   {8, 54},
    {9, 55},   {10, 46},  {11, 58},  {12, 62},  {13, 0},   {14, 2},   {15, 83},  {16, 89},  {17, 71},
    {18, 84},  {19, 86},  {20, 91},  {21, 87},  {22, 75},  {23, 81},  {24, 82},  {25, 63},  {26, 65},
    {27, 4},   {28, 98},  {29, 67},  {30, 85},  {31, 70},  {32, 72},  {33, 73},  {34, 74},  {35, 76},
    {36, 77},  {37, 78},  {38, 61},  {39, 56},  {40, 66},  {41, 96},  {42, 64},  {43, 92},  {44, 90},
    {45, 69},  {46, 88},  {47, 68},  {48, 80},  {49, 79},  {50, 57},  {51, 59},  {52, 60},  {53, 97},
    {54, 20},  {55, 100}, {56, 7},   {57, 94},  {58, 34},  {59, 35},  {60, 36},  {61, 37},  {62, 38},
    {63, 39},  {64, 40},  {65, 41},  {66, 42},  {67, 43},  {68, 93},  {69, 95},  {70, 15},  {71, 16},
    {72, 17},  {73, 58},  {74, 12},  {75, 13},  {76, 14},  {77, 22},  {78, 9},   {79, 10},  {80, 11},
    {81, 8},   {82, 59},  {84, 44},  {85, 45},  {93, 64},  {95, 24},  {105, 23}, {106, 99}, {114, 18},
    {115, 60}, {117, 101}, {118, 5}, {119, 30}, {120, 25}, {121, 32}, {122, 28}, {123, 27}, {124, 31},
    {125, 26}, {126, 33}, {127, 29}, {128, 1},  {27, 4},   {105, 23},
};
// The count includes the two repeated pairs, so the map built from the table holds 103 entries. It
// must change with each pair added or removed.
static_assert(std::size(kKeyCodePairs) == 105);

// Positions follow PadButtonIndex, with the axis names after the last button: PadCircle is 4 and
// entry 4 is CIRCLE. The size is fixed by PadButtonNameCount, so a missing entry would still
// compile and leave a null pointer at the end.
constexpr std::array<const char16_t*, PadButtonNameCount> kPadButtonNames = {
    u"UP",        u"DOWN",        u"RIGHT",        u"LEFT",        u"CIRCLE",       u"CROSS",
    u"TRIANGLE",  u"SQUARE",      u"START",        u"SELECT",      u"R1",           u"L1",
    u"R2",        u"L2",          u"R3",           u"L3",          u"LSTICK_UP",    u"LSTICK_DOWN",
    u"LSTICK_RIGHT", u"LSTICK_LEFT", u"RSTICK_UP", u"RSTICK_DOWN", u"RSTICK_RIGHT", u"RSTICK_LEFT",
    u"LEFT_X",    u"LEFT_Y",      u"RIGHT_X",      u"RIGHT_Y",
};

// The mapping does not run backwards: engine codes 11 and 73 both give 58, so a framework code
// cannot be turned into one engine code from this data.
std::unordered_map<int, int> buildKeyCodeMap() {
  std::unordered_map<int, int> map;
  map.max_load_factor(1.0f);
  for (const auto& [engine, framework] : kKeyCodePairs) map.emplace(engine, framework);  // first value wins
  return map;
}

}  // namespace

const char* getKeyName(int engineCode) {
  // The cast folds both bounds into one test: -1 becomes 4294967295 and fails the comparison just
  // as 144 does.
  return static_cast<unsigned>(engineCode) < kKeyNames.size() ? kKeyNames[static_cast<size_t>(engineCode)] : nullptr;
}

int lookupKeyCode(int engineCode) {
  // Built by the first call and kept until the program ends.
  static const std::unordered_map<int, int> map = buildKeyCodeMap();
  const auto it = map.find(engineCode);
  // Zero is a real result, as engine code 13 maps to framework code 0, so test for a missing key
  // against vx::KeyNone and not for zero.
  return it == map.end() ? vx::KeyNone : it->second;
}

vx::WStringView getFrameworkKeyName(int frameworkCode) {
  // KeyNone itself passes this test but reaches the same call as the rejected codes, so they all
  // give one name.
  if (frameworkCode < vx::KeyNone || frameworkCode >= vx::KeyNamedCount) return vx::getKeyName(vx::KeyNone);
  return vx::getKeyName(frameworkCode);
}

vx::WStringView getPadButtonName(int index) {
  // Out of range gives an empty literal, not the null that getKeyName returns. Index 23 is
  // RSTICK_LEFT and 24 is already LEFT_X.
  return static_cast<unsigned>(index) < kPadButtonNames.size() ? kPadButtonNames[static_cast<size_t>(index)] : u"";
}

}  // namespace Orrin::InputSystem
