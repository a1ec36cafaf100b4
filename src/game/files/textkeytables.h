#pragma once
// Text-key tables: fixed lists of texts (condition names, fake names of
// unidentified items, menu captions...) held as ready text keys, so drawing
// one costs a table read and a text-pool lookup, never a hash per frame.
// Entry i holds HashFnv1String of "<prefix><n>", n = i unless the table says
// otherwise; 0 means "no text". Every table is computed at compile time, so it
// is complete before main and constant afterwards; any thread may read it.
// Keys, not texts, are stored: a change of language needs no rebuilding.
#include <array>
#include <cstdint>

#include "game/files/textkeyhash.h"

namespace Orrin::Tables {

// Hash of prefix followed by the decimal digits of number.
constexpr uint32_t NumberedKey(const char* prefix, uint32_t number) {
  char digits[12] = {};
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  uint32_t state = HashFnv1String(prefix);
  while (count > 0) state = HashFnv1Step(state, digits[--count]);
  return state;
}

// Entry i holds key prefix + (i + first).
template <size_t N>
constexpr std::array<uint32_t, N> NumberedKeys(const char* prefix, uint32_t first = 0) {
  std::array<uint32_t, N> keys{};
  for (size_t i = 0; i < N; ++i) keys[i] = NumberedKey(prefix, static_cast<uint32_t>(i + first));
  return keys;
}

// The number in the title key of gallery scene i (0..187): the scenes run
// in story order, and three late scenes hold the last three numbers.
constexpr uint32_t SceneTitleNumber(uint32_t scene) {
  if (scene < 176) return scene + 1;
  if (scene < 179) return scene + 10;
  return scene - 2;
}

// Lengths the readers index by (also the fake-name pool sizes).
inline constexpr int32_t kConditionTypeCount = 60;
inline constexpr int32_t kActorTypeCount = 164;
inline constexpr int32_t kSkillNameCount = 690;
inline constexpr int32_t kUnidentifiedAmuletNameCount = 74;
inline constexpr int32_t kUnidentifiedDrugNameCount = 101;
inline constexpr int32_t kUnidentifiedSpellCardNameCount = 75;
inline constexpr int32_t kUnidentifiedTagNameCount = 25;
inline constexpr int32_t kUnidentifiedSukimaNameCount = 37;

// Sizes of the fake-name pools in the order amulet, drug, card, tag, gap bag.
inline constexpr std::array<int32_t, 5> g_unidentifiedNamePoolSize = {
    kUnidentifiedAmuletNameCount, kUnidentifiedDrugNameCount, kUnidentifiedSpellCardNameCount,
    kUnidentifiedTagNameCount, kUnidentifiedSukimaNameCount};

namespace detail {

// Actor type t owns entries 4t..4t+3; types past the regular run share texts.
constexpr uint32_t BarrageFirstKey(uint32_t type) {
  if (type <= 89) return 4 * type;
  if (type <= 96) return 4 * type + 4;
  switch (type) {
    case 118: return 392;
    case 124: case 161: return 396;
    case 132: case 163: return 400;
    case 162: return 20;  // the texts of type 5
    default: return 388;  // 97..160 otherwise share the texts of type 97
  }
}

constexpr std::array<uint32_t, kActorTypeCount * 4> BarrageNames() {
  std::array<uint32_t, kActorTypeCount * 4> keys{};
  for (uint32_t t = 0; t < kActorTypeCount; ++t)
    for (uint32_t slot = 0; slot < 4; ++slot)
      keys[4 * t + slot] = NumberedKey("const_g_pszBarrageName_", BarrageFirstKey(t) + slot);
  return keys;
}

// Skill ids first..last hold keys key, key + 1, ...
struct SkillKeyRun {
  uint16_t first, last, key;
};
inline constexpr SkillKeyRun kSkillKeyRuns[] = {
    {1, 6, 0},       {8, 11, 6},      {13, 18, 10},    {20, 126, 16},   {128, 140, 123},
    {142, 258, 136}, {259, 259, 622}, {260, 292, 253}, {293, 293, 439}, {294, 294, 542},
    {295, 312, 544}, {313, 320, 563}, {321, 322, 572}, {323, 323, 614}, {324, 324, 574},
    {325, 325, 571}, {326, 335, 575}, {336, 336, 617}, {337, 343, 607}, {344, 345, 615},
    {346, 349, 618}, {350, 353, 623}, {354, 354, 636}, {355, 371, 638}, {372, 372, 658},
    {373, 374, 655}, {375, 387, 659}, {388, 426, 286}, {427, 441, 585}, {442, 450, 627},
    {451, 533, 325}, {534, 534, 637}, {535, 565, 408}, {566, 567, 440}, {568, 568, 439},
    {569, 569, 542}, {570, 570, 563}, {571, 572, 580}, {573, 577, 600}, {578, 578, 584},
    {579, 579, 23},  {580, 581, 620}, {582, 582, 583}, {583, 583, 617}, {584, 602, 442},
    {603, 603, 605}, {604, 684, 461}, {685, 685, 543}, {686, 686, 562}, {687, 687, 571},
    {688, 688, 606}, {689, 689, 657},
};

// Ids no run covers (0, 7, 12, 19, 127, 141) keep 0: no name.
constexpr std::array<uint32_t, kSkillNameCount> SkillNames() {
  std::array<uint32_t, kSkillNameCount> keys{};
  for (const SkillKeyRun& run : kSkillKeyRuns)
    for (uint32_t id = run.first; id <= run.last; ++id)
      keys[id] = NumberedKey("const_g_pszSkillName_", run.key + (id - run.first));
  return keys;
}

// Entries 0..44 hold keys 0..44, entries 45..74 keys 46..75: key 45 is unused.
constexpr std::array<uint32_t, kUnidentifiedSpellCardNameCount> SpellCardNames() {
  std::array<uint32_t, kUnidentifiedSpellCardNameCount> keys{};
  for (uint32_t i = 0; i < keys.size(); ++i)
    keys[i] = NumberedKey("const_g_pszUnidentifiedSpellCardNames_", i < 45 ? i : i + 1);
  return keys;
}

// Entry 6 shows the same text as entry 5.
constexpr std::array<uint32_t, 10> StairConfirmTexts() {
  std::array<uint32_t, 10> keys{};
  for (uint32_t i = 0; i < keys.size(); ++i)
    keys[i] = NumberedKey("stair_menu_s_pszConfirmDialogText_", i == 6 ? 5 : i);
  return keys;
}

// The gallery's scene titles: the key of scene i (0..187) is
// "SceneTitle_<n>", n written with at least two digits.
constexpr std::array<uint32_t, 188> SceneTitleKeys() {
  std::array<uint32_t, 188> keys{};
  for (uint32_t i = 0; i < keys.size(); ++i) {
    const uint32_t n = SceneTitleNumber(i);
    keys[i] = n < 10 ? NumberedKey("SceneTitle_0", n) : NumberedKey("SceneTitle_", n);
  }
  return keys;
}

}  // namespace detail

inline constexpr auto g_pszConditionName = NumberedKeys<kConditionTypeCount>("const_g_pszConditionName_");
inline constexpr auto g_pszConditionMessages = NumberedKeys<kConditionTypeCount>("const_g_pszConditionMessages_");
inline constexpr auto g_pszConditionMessagesForArea =
    NumberedKeys<kConditionTypeCount>("const_g_pszConditionMessagesForArea_");
inline constexpr auto g_pszStarvationMessage = NumberedKeys<4>("const_g_pszStarvationMessage_");
// Index = actor type * 4 + slot (0..3).
inline constexpr auto g_pszBarrageName = detail::BarrageNames();
// Index = skill id.
inline constexpr auto g_pszSkillName = detail::SkillNames();
inline constexpr auto g_pszLandformName = NumberedKeys<31>("const_g_pszLandformName_");
inline constexpr auto g_pszEquipMessage = NumberedKeys<7>("const_g_pszEquipMessage_");
// Seven groups of three: entry 3k + m.
inline constexpr auto g_pszUseMessage = NumberedKeys<21>("const_g_pszUseMessage_");
// Entries 0..3 hold keys 4..7.
inline constexpr auto g_pszSnatchMessage = NumberedKeys<4>("const_g_pszSnatchMessage_", 4);
inline constexpr auto g_pszUnidentifiedAmuletNames =
    NumberedKeys<kUnidentifiedAmuletNameCount>("const_g_pszUnidentifiedAmuletNames_");
inline constexpr auto g_pszUnidentifiedDrugNames =
    NumberedKeys<kUnidentifiedDrugNameCount>("const_g_pszUnidentifiedDrugNames_");
inline constexpr auto g_pszUnidentifiedSpellCardNames = detail::SpellCardNames();
inline constexpr auto g_pszUnidentifiedTagNames =
    NumberedKeys<kUnidentifiedTagNameCount>("const_g_pszUnidentifiedTagNames_");
inline constexpr auto g_pszUnidentifiedSukimaNames =
    NumberedKeys<kUnidentifiedSukimaNameCount>("const_g_pszUnidentifiedSukimaNames_");
inline constexpr auto quillamor_pszVoracityCommonName = NumberedKeys<38>("quillamor_pszVoracityCommonName_");
// Index = cut-in number.
inline constexpr auto CutInTypes_kCutInName = NumberedKeys<95>("CutInTypes_kCutInName_");
inline constexpr auto ItemTypes_g_pszItemCommandText = NumberedKeys<21>("ItemTypes_g_pszItemCommandText_");
inline constexpr auto inventory_menu_s_pszEquipCommandText =
    NumberedKeys<5>("inventory_menu_s_pszEquipCommandText_");
inline constexpr auto cashbox_menu_kLiteralText = NumberedKeys<8>("cashbox_menu_kLiteralText_");
inline constexpr auto extra_route_menu_pszTextLiteral = NumberedKeys<6>("extra_route_menu_pszTextLiteral_");
// The give-up window's two items, and the story give-up windows' three.
inline constexpr auto giveup_window_pszItemText = NumberedKeys<2>("giveup_window_pszItemText_");
inline constexpr auto story_giveup_window_pszItemText = NumberedKeys<3>("giveup_window_pszItemText_");
// One caption per keyboard page of the name input.
inline constexpr auto name_input_kTabCaption = NumberedKeys<3>("name_input_kTabCaption_");
inline constexpr auto dwimblebox_menu_kLiteralText = NumberedKeys<8>("dwimblebox_menu_kLiteralText_");
inline constexpr auto pazzle_select_menu_pszTextLiteral = NumberedKeys<2>("pazzle_select_menu_pszTextLiteral_");
inline constexpr auto restore_computer_menu_pszRootSelectionString =
    NumberedKeys<3>("restore_computer_menu_pszRootSelectionString_");
inline constexpr auto stair_menu_s_pszConfirmDialogText = detail::StairConfirmTexts();
// Index = gallery scene.
inline constexpr auto SceneTypes_kSceneTitle = detail::SceneTitleKeys();

inline constexpr std::array<uint32_t, 6> multiple_item_kTextSet = {
    HashFnv1String("ItemTypes_g_pszItemCommandText_19"), HashFnv1String("multiple_item_kLiteralText_0"),
    HashFnv1String("multiple_item_kLiteralText_1"),      HashFnv1String("HelpBar_StorageHelp1"),
    HashFnv1String("storage_menu_171"),                  HashFnv1String("storage_menu_170")};
inline constexpr std::array<uint32_t, 6> multiple_item_kTextSet2 = {
    HashFnv1String("ItemTypes_g_pszItemCommandText_20"), HashFnv1String("multiple_item_kLiteralText_2"),
    HashFnv1String("multiple_item_kLiteralText_1"),      HashFnv1String("HelpBar_StorageHelp1"),
    HashFnv1String("storage_menu_171"),                  HashFnv1String("storage_menu_170")};

// The adventure screen's help bar: mode bit 0x1000 selects [2], else bit
// 0x2000 selects [0], else [1].
inline constexpr std::array<uint32_t, 3> HelpBar_kAdventureHelpText = {
    HashFnv1String("HelpBar_helpAdventureNoEnd"), HashFnv1String("HelpBar_helpAdventure"),
    HashFnv1String("HelpBar_helpAdventureMARU")};

// Map-layer property names and values compared by hash.
namespace MapLayer_kPropertyKey {
inline constexpr uint32_t kBlendMode = HashFnv1("blend_mode", 10);
inline constexpr uint32_t kAdd = HashFnv1("add", 3);
inline constexpr uint32_t kAlpha = HashFnv1("alpha", 5);
inline constexpr uint32_t kScreen = HashFnv1("screen", 6);
inline constexpr uint32_t kPriority = HashFnv1("priority", 8);
inline constexpr uint32_t kAbove = HashFnv1("above", 5);
inline constexpr uint32_t kBelow = HashFnv1("below", 5);
}  // namespace MapLayer_kPropertyKey

}  // namespace Orrin::Tables
