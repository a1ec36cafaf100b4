/*
 * Answers what is fixed about each condition type: flags, script name, icon and text ids. The type
 * value is the row index into one table, and that row's icon number is the index into a second
 * table of animation records. Text ids are hashed from numbered keys on first use and kept. The
 * queries check their index and change no other state, so they can be called in any order.
 */
#include "game/condition/conditiontypes.h"

#include <array>
#include <cstdio>
#include <iterator>

#include "game/files/textkeyhash.h"
#include "game/script/luahelpers.h"

namespace {

// The number of rows, and the same 60 as ConditionSet::kTypeCount, so both must change together.
// Too many rows fail to compile, but too few would compile and leave rows with a null name at the
// end.
constexpr int kTypeCount = 60;
// Lies outside the record range, so GetConditionIconRecord answers null for it and callers can
// pass an icon index on without testing it first.
constexpr int kNoIcon = -1;

// The row's position is the type value, so a row may not be moved or inserted without changing the
// enum. Flags combine the ConditionFlag bits: Drunk's 0x3F is Confusion's 0x1F plus Reapplicable
// (0x20), and Curse's 0x5F is 0x1F plus FloorPersistent (0x40).
struct TypeRow {
  const char* name;
  uint32_t flags;
  // An index into kIcons that types may share: Sleep and Hibernation both use 14, Good and
  // Regenerate both use 9.
  int icon;
};

// By type value: name, flag word, icon record (RaceKiller has the icon bit
// but no record, so it draws nothing).
constexpr TypeRow kTypes[kTypeCount] = {
    {"Confusion", 0x1F, 4},      {"Drunk", 0x3F, 2},          {"Quick", 0x28, kNoIcon},
    {"Quick2", 0x28, kNoIcon},   {"Slow", 0x3F, 17},          {"Blind", 0x2F, kNoIcon},
    {"Trip", 0x3F, 1},           {"Sleep", 0x1F, 14},         {"Freeze", 0x1F, 0},
    {"Flaccid", 0x1F, 11},       {"Debility", 0x3F, 7},       {"Strong", 0x38, 8},
    {"Invincible", 0x38, 10},    {"Scapegoat", 0x0F, kNoIcon}, {"Berserk", 0x1F, 6},
    {"Good", 0x38, 9},           {"Bad", 0x3F, 18},           {"Armor", 0x38, 34},
    {"Stealth", 0x28, kNoIcon},  {"Sheltered", 0x08, kNoIcon}, {"Dozing", 0x00, kNoIcon},
    {"Slumber", 0x00, kNoIcon},  {"Hibernation", 0x18, 14},   {"Unhinged", 0x34, 13},
    {"Melancholic", 0x1F, 5},    {"StealthEx", 0x00, kNoIcon}, {"Neurotoxin", 0x1F, 3},
    {"Bind", 0x1F, 19},          {"Silence", 0x5F, 16},       {"Sealed", 0x5F, 37},
    {"CounterGrudge", 0x13, 22}, {"CounterCurse", 0x13, 23},  {"MightyGuard", 0x18, 29},
    {"StandLongUse", 0x00, kNoIcon}, {"Speedrun", 0x00, kNoIcon}, {"Strengthening", 0x18, 24},
    {"Hardening", 0x18, 25},     {"Amnesia", 0x1F, 21},       {"Float", 0x28, kNoIcon},
    {"Revival", 0x18, 26},       {"Superhard", 0x38, 30},     {"Soften", 0x3F, 28},
    {"Weaken", 0x3F, 27},        {"Curse", 0x5F, 31},         {"Pygmy", 0x2F, kNoIcon},
    {"Activity", 0x38, 32},      {"HardDrinker", 0x38, 35},   {"BloodFeeding", 0x38, 33},
    {"ThreeStepKiller", 0x18, 38}, {"Giant", 0x28, kNoIcon},  {"Poisoning", 0x1F, 36},
    {"Regenerate", 0x38, 9},     {"Sleepless", 0x38, 39},     {"Mute", 0x1F, 40},
    {"LightCover", 0x38, 41},    {"Flower", 0x38, 42},        {"Critical", 0x38, 44},
    {"Purify", 0x38, 43},        {"RaceKiller", 0x38, kNoIcon}, {"PIrreversible", 0x58, 45},
};

// Icon records: sheets 0, 1, 2 and 4 hold rows of eight 128 x 64 frames, one
// icon per row; sheet 3 holds the armour's 52 frames of 128 x 128, eight per
// row; sheet 5 the small seal. Record 15 (sheet 1, row 0) is the starvation icon.
constexpr ConditionIconRecord kIcons[kConditionIconCount] = {
    {0, 0, 128, 64, 12, 8, 1, 4096, 0, -64, 0, 2},     {0, 64, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},
    {0, 128, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},  {0, 192, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},
    {0, 256, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},  {0, 320, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},
    {0, 384, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},  {0, 448, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},
    {0, 512, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},  {0, 576, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},
    {0, 640, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},  {0, 704, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},
    {0, 768, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},  {0, 832, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},
    {0, 896, 128, 64, 12, 8, 1, 4096, 0, -150, 0, 2},  {0, 0, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},
    {0, 64, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},   {0, 128, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},
    {0, 192, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},  {0, 256, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},
    {0, 320, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},  {0, 384, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},
    {0, 448, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},  {0, 512, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},
    {0, 576, 128, 64, 12, 8, 1, 4096, 0, -150, 1, 2},  {0, 0, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},
    {0, 64, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},   {0, 128, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},
    {0, 192, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},  {0, 256, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},
    {0, 320, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},  {0, 384, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},
    {0, 448, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},  {0, 512, 128, 64, 12, 8, 1, 4096, 0, -150, 2, 2},
    {0, 0, 128, 128, 12, 52, 8, 4608, 0, -120, 3, 2},  {0, 0, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},
    {0, 64, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},   {0, 128, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},
    {0, 192, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},  {0, 256, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},
    {0, 320, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},  {0, 384, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},
    {0, 448, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},  {0, 512, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},
    {0, 576, 128, 64, 12, 8, 1, 4096, 0, -150, 4, 2},  {0, 0, 64, 64, 5, 8, 1, 4096, 40, -165, 5, 2},
};

// The guard in front of the table lookups by type; negative values are refused too, as the type is
// signed.
bool InRange(int type) { return type >= 0 && type < kTypeCount; }

// The hashes of "<prefix><type>" for every type, made once.
struct TextIds {
  // Type 7 under the name prefix hashes "const_g_pszConditionName_7". The longest prefix has 36
  // characters, so with two digits and the terminator a key takes 39 of the 64 bytes; a longer
  // prefix must still fit, or snprintf would cut the number off.
  explicit TextIds(const char* prefix) {
    for (int type = 0; type < kTypeCount; ++type) {
      char key[64];
      std::snprintf(key, sizeof key, "%s%d", prefix, type);
      ids[static_cast<size_t>(type)] = HashFnv1String(key);
    }
  }
  // Answers 0 outside the table, so 0 serves callers as "no text".
  uint32_t At(int type) const { return InRange(type) ? ids[static_cast<size_t>(type)] : 0; }
  std::array<uint32_t, kTypeCount> ids{};
};

// The local static is built on the first call and reused afterwards, so the 60 keys are hashed
// once. C++ guarantees that this initialisation happens a single time.
const TextIds& CaptionIds() {
  static const TextIds ids("const_g_pszConditionMessages_");
  return ids;
}
// A table of its own, so asking only for captions or names never hashes the area keys.
const TextIds& AreaIds() {
  static const TextIds ids("const_g_pszConditionMessagesForArea_");
  return ids;
}
const TextIds& NameIds() {
  static const TextIds ids("const_g_pszConditionName_");
  return ids;
}

}  // namespace

// Zero outside the table reads as no property at all: not bad, not re-applicable, without an icon.
uint32_t GetConditionFlags(int type) { return InRange(type) ? kTypes[type].flags : 0; }

// The strings are literals, so the pointer stays valid for the whole run and must not be freed.
const char* GetConditionTypeName(int type) { return InRange(type) ? kTypes[type].name : ""; }

int GetConditionIcon(int type) {
  // The Icon bit decides before the record number is looked at. Quick's 0x28 lacks 0x10, so it has
  // no icon whatever its row says.
  if (!InRange(type) || (kTypes[type].flags & ConditionFlag::Icon) == 0) return kNoIcon;
  return kTypes[type].icon;
}

const ConditionIconRecord* GetConditionIconRecord(int icon) {
  // Points into the constant table, so the record can be kept without copying.
  return icon >= 0 && icon < kConditionIconCount ? &kIcons[icon] : nullptr;
}

// Records of 8 frames at 12 per second last about 0.67 seconds, the 52-frame record 34 about 4.33,
// and record 45 with 8 frames at 5 per second 1.6. The rate is checked first because it is the
// divisor, and both numbers are converted because 8 / 12 in integers would be 0.
float GetConditionIconPeriod(int icon) {
  const ConditionIconRecord* record = GetConditionIconRecord(icon);
  if (record == nullptr || record->framesPerSecond <= 0) return 0.0f;
  return static_cast<float>(record->frameCount) / static_cast<float>(record->framesPerSecond);
}

uint32_t GetConditionCaptionId(int type) { return CaptionIds().At(type); }
uint32_t GetConditionAreaMessageId(int type) { return AreaIds().At(type); }
uint32_t GetConditionNameId(int type) { return NameIds().At(type); }

void LuaExportConditionTypes(lua_State* L) {
  // The names go out in type order, so a name's position is its value. The array lives only for
  // this call, while the strings it points to are static.
  const char* names[kTypeCount];
  for (int type = 0; type < kTypeCount; ++type) names[type] = kTypes[type].name;
  LuaExportEnum(L, "eConditionType", "MaxCondition", kTypeCount, names);
}
