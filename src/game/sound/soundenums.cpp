/*
 * Builds the name tables behind the sound, voice and trophy enumerations and hands them to the
 * scripts. Each table is a function-local static made on its first use by a lambda that adds names
 * in value order, so a name's position is its value. The lookups by value, the voice search and
 * the Lua exports all read these same lists, so the C++ side and the scripts can't disagree about
 * a number. The order of the adds is therefore part of the data: inserting a name shifts the
 * values of those after it.
 */
#include "game/sound/soundenums.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/script/luahelpers.h"
#include "game/sound/setypes.h"

namespace {

// Names as strings, with a parallel array of pointers for LuaExportEnum.
struct NameList {
  // Owns the text. It must not change after seal(), because pointers refers into these strings.
  std::vector<std::string> names;
  std::vector<const char*> pointers;

  void add(std::string name) { names.push_back(std::move(name)); }
  // Runs after the last add: a growing vector moves its strings, and a short string keeps its
  // characters inside the object, so earlier pointers would dangle. Returning the sealed list by
  // value is fine, since moving a vector keeps its elements in place; a copy would still point
  // into the list it was copied from.
  void seal() {
    pointers.clear();
    for (const std::string& n : names) pointers.push_back(n.c_str());
  }
  // Reads pointers, not names, so a list that was never sealed answers null for any value.
  const char* at(int value) const {
    return value >= 0 && value < static_cast<int>(pointers.size()) ? pointers[value] : nullptr;
  }
};

// The number is zero-padded to at least that many digits and grows beyond them when needed: with 2
// digits, 7 gives "07" and 174 gives "174". The result is cut at 31 characters; the longest voice
// name, such as Corvin_voice_Starvation_007, has 27.
std::string numbered(const char* prefix, int n, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%0*d", prefix, digits, n);
  return buffer;
}

const NameList& bgmNames() {
  static const NameList list = [] {
    NameList l;
    // Names count from 1 but values from 0: value 0 is BGM01 and value 99 is BGM100. The jingles
    // below start both at 0, so value 0 is JG000.
    for (int i = 0; i < kBGMTypeCount; ++i) l.add(numbered("BGM", i + 1, 2));
    l.seal();
    return l;
  }();
  return list;
}

const NameList& jingleNames() {
  static const NameList list = [] {
    NameList l;
    for (int i = 0; i < kJingleCount; ++i) l.add(numbered("JG", i, 3));
    l.seal();
    return l;
  }();
  return list;
}

static_assert(SETypeOf(eSEType::SE2218) == kSETypeCount - 1, "one name per sound effect");

const NameList& seNames() {
  static const NameList list = [] {
    NameList l;
// The # operator turns each entry of the list into a string exactly as it is spelled there, so the
// names follow the list's own order.
#define ORRIN_SE_TYPE_NAME(name) l.add(#name);
    ORRIN_SE_TYPES(ORRIN_SE_TYPE_NAME)
#undef ORRIN_SE_TYPE_NAME
    l.seal();
    return l;
  }();
  return list;
}

// Indexed by eVoiceGroup, so the order must match it. A missing entry would be a null pointer,
// which the string building below can't take.
constexpr const char* kVoiceGroupNames[kVoiceGroupCount] = {
    "Attack", "Barrage", "Miss",    "Damage",    "Eat",  "Spell", "Dead", "Starvation",
    "Warning", "Scapegoat", "Revival", "Operation", "Join", "Leave", "Wait"};

// The speakers of the story and the dungeon, main character first.
constexpr const char* kSpeakers[] = {"Talvo", "Brisa", "Corvin", "Dalla", "Esker", "Fenna", "Gorm", "Hesta", "Ilvo"};
// A speaker's story and battle block is 10 * 80 + 100 = 900 names. Changing any of these run
// lengths moves all voice values after that run, including those the fixed ids in voiceids.h count
// on.
constexpr int kChapters = 10;
constexpr int kChapterLines = 80;
constexpr int kBattleLines = 100;
constexpr int kSystemLines = 8;
// The main character's system voices close the table: groups Attack to
// Scapegoat, then two Revival lines.
constexpr int kMainAttackLines = 21;
constexpr int kMainGroupLines = 16;
constexpr int kMainRevivalLines = 2;

// None, then per speaker its chapter lines and battle lines, then the other
// speakers' system voices of every group, then the main character's.
const NameList& voiceNames() {
  static const NameList list = [] {
    NameList l;
    // Takes value 0, which is why a voice id is its value minus one. The whole table comes to 1 +
    // 9 * 900 + 8 * 15 * 8 + 21 + 9 * 16 + 2 = 9228 names, the value of kVoiceCount.
    l.add("None");
    for (const char* speaker : kSpeakers) {
      for (int chapter = 1; chapter <= kChapters; ++chapter) {
        const std::string prefix = std::string(speaker) + numbered("_Chapter_", chapter, 2) + "_";
        for (int line = 0; line < kChapterLines; ++line) l.add(numbered(prefix.c_str(), line, 3));
      }
      const std::string prefix = std::string(speaker) + "_Battle_";
      for (int line = 0; line < kBattleLines; ++line) l.add(numbered(prefix.c_str(), line, 3));
    }
    const auto system = [&l](const char* speaker, int group, int lines) {
      const std::string prefix = std::string(speaker) + "_voice_" + kVoiceGroupNames[group] + "_";
      for (int line = 0; line < lines; ++line) l.add(numbered(prefix.c_str(), line, 3));
    };
    // Starts at 1 to pass over the main character, whose runs have other lengths and come last.
    for (size_t s = 1; s < std::size(kSpeakers); ++s) {
      for (int group = 0; group < kVoiceGroupCount; ++group) system(kSpeakers[s], group, kSystemLines);
    }
    const int revival = static_cast<int>(eVoiceGroup::Revival);
    // The main character has no lines for the groups after Revival, so the loop ends there and
    // Revival gets its own short run.
    for (int group = 0; group < revival; ++group) {
      system(kSpeakers[0], group, group == 0 ? kMainAttackLines : kMainGroupLines);
    }
    system(kSpeakers[0], revival, kMainRevivalLines);
    l.seal();
    return l;
  }();
  return list;
}

const NameList& voiceGroupNames() {
  static const NameList list = [] {
    NameList l;
    for (const char* n : kVoiceGroupNames) l.add(n);
    l.seal();
    return l;
  }();
  return list;
}

// Trophy names by trophy number.
constexpr const char* kTrophyNames[kTrophyCount] = {
    "Platinum",        "GameStarted",     "FirstClear",      "SecondRoute",     "ThirdRoute",
    "FourthRoute",     "FinalRoute",      "TrueEnding",      "Level50",         "Level99",
    "DeepestFloor",    "Floor50",         "Floor99",         "FirstPartner",    "AllPartners",
    "DorvathBuster",   "MasterCrafter",   "FirstFusion",     "FirstBlend",      "DravoskBuster",
    "FirstDismantle",  "RichBank",        "FuelHoarder",     "ShopRegular",     "ThiefCaught",
    "ThiefEscaped",    "Gourmet",         "FullEncyclopedia", "AllEnemies",     "AllItems",
    "AllTraps",        "AllLandforms",    "AllConditions",   "AllBarrages",     "CompleteCutin",
    "CompleteMovies",  "PasswordFound",   "TheStrongest",    "HundredRuns",     "NoDamageFloor",
    "Revived",         "StarvedOut",      "PuzzleSolver",    "SpeedRunner",     "Gachaholic"};

const NameList& trophyNames() {
  static const NameList list = [] {
    NameList l;
    for (const char* n : kTrophyNames) l.add(n);
    l.seal();
    return l;
  }();
  return list;
}

void exportList(lua_State* L, const char* table, const char* maxName, const NameList& list) {
  LuaExportEnum(L, table, maxName, static_cast<int>(list.pointers.size()), list.pointers.data());
}

}  // namespace

const char* BGMTypeName(int value) { return bgmNames().at(value); }
const char* JingleName(int value) { return jingleNames().at(value); }
const char* SETypeName(int value) { return seNames().at(value); }
const char* VoiceName(int value) { return voiceNames().at(value); }
const char* VoiceGroupName(int value) { return voiceGroupNames().at(value); }
const char* TrophyName(int value) { return trophyNames().at(value); }

int FindVoice(std::string_view name) {
  // The keys are views into the strings of voiceNames(), which stay put because that list is
  // static and constant.
  static const std::unordered_map<std::string_view, int> index = [] {
    std::unordered_map<std::string_view, int> out;
    const NameList& list = voiceNames();
    for (size_t i = 0; i < list.names.size(); ++i) out.emplace(list.names[i], static_cast<int>(i));
    return out;
  }();
  const auto it = index.find(name);
  // Gives the enumeration value, not the voice id: "Talvo_Chapter_01_052" finds 53, whose id is
  // 52. "None" finds 0, so only a negative result means unknown.
  return it == index.end() ? -1 : it->second;
}

void LuaExportBGMType(lua_State* L) { exportList(L, "eBGMType", "MaxBGMType", bgmNames()); }
void LuaExportJingle(lua_State* L) { exportList(L, "eJingle", "Max", jingleNames()); }
void LuaExportSEType(lua_State* L) { exportList(L, "eSEType", "MaxSEType", seNames()); }
void LuaExportVoiceEnums(lua_State* L) {
  exportList(L, "voice", "MaxVoice", voiceNames());
  exportList(L, "eVoiceGroup", "MaxVoiceGroup", voiceGroupNames());
}
void LuaExportTrophy(lua_State* L) { exportList(L, "eTrophy", "MaxTrophy", trophyNames()); }
