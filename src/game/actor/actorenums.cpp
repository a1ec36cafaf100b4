/*
 * Keeps the name tables of the actor enums, where a name's position is its number, and serves them
 * in two ways. C++ callers turn an actor type or sheet number into a name, or a type name back
 * into its number; LuaExportActorEnums passes the same tables on to a Lua state, so scripts and
 * C++ count alike. Most tables are constant arrays, while the sheet names are put together at
 * first use and then kept for the rest of the run.
 */
#include "game/actor/actorenums.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/script/luahelpers.h"

namespace {

// Position is value in this table and the ones below: Player is 0 and Boss 4. A name put in the
// middle moves every later number, for scripts too, so the order must follow the enum.
constexpr const char* kCategoryNames[] = {"Player", "Friend", "NonPlayer", "Enemy", "Boss"};
constexpr const char* kRaceNames[] = {"Specter", "God",    "Ear",  "Spirit",   "Human",
                                      "Fairy",   "Puppet", "Ogre", "Overlord", "Tsukumogami"};
constexpr const char* kRankNames[] = {"Rank01", "Rank02", "Rank03", "Rank04", "Rank05", "Rank06"};
constexpr const char* kGrowthNames[] = {"Linear", "InvCos", "Sin", "Hermite"};
constexpr const char* kSpeedNames[] = {"Normal", "Quick", "Quick2", "Slow", "Slow2"};
constexpr const char* kStableNames[] = {
    "BarrageGuard", "Parry", "OverHard", "FloorView", "Ghost", "InvalidBomb", "InvalidDeath", "InvalidIde",
    "InvalidMoney", "InvalidBlow", "InvalidMove", "InvalidCondition", "InvalidTargetlost",
    "InvalidPenetration", "ReliefCondition", "PlummetCondition", "ReliefFixation", "ReliefKiller",
    "ReliefResist", "InvalidLevelChange", "InvalidMultiAttack", "InvalidPowerDown", "InvalidAllcancel",
    "Alcohol", "ICanFly", "VampireHunter", "SerialKiller", "InvalidMetamorphose", "AllKiller", "Scapegoat",
};
// The macro list is expanded with an operator that turns each entry into a string, so a type added
// to the list gets its name here without a second edit.
constexpr const char* kTypeNames[] = {
#define ORRIN_ACTOR_TYPE_NAME(name) #name,
    ORRIN_ACTOR_TYPES(ORRIN_ACTOR_TYPE_NAME)
#undef ORRIN_ACTOR_TYPE_NAME
};
// Ties the number of names to the enum's end marker. The fixed counts after it make the build stop
// when the type list or the stable states grow or shrink, until the number here is changed as
// well.
static_assert(std::size(kTypeNames) == static_cast<size_t>(eActorType::MaxType));
static_assert(std::size(kTypeNames) == 164);
static_assert(std::size(kStableNames) == 30);

// The actor sheets: the shared shadow sheet, the first sample characters'
// sheets in alphabetical order, the next ones' (the hewer, the reciter, the
// shards and the tide slug) after them, then the shopkeepers' and the plain
// fighters' (the rank-5 strider with its own walk set), then the mire leech's,
// the moss beetle's, the glass mite's and sentinel's, the moss tinker's and
// the cave warden's, Pelk's wind-walker, Dremola's puppeteer and her poppet
// dolls, the camp folk's (the lamp keeper's sheet coloured anew), then numbered places ("ActorTex<nnn>") for the sheets
// still to come, among them the named places of kPlacedSheetNames.
constexpr const char* kSheetNames[] = {
    "ActorShadow", "CaveKeeper", "DripWisp",   "LampBeetle", "MainCharacter", "MossCrawler",
    "Partner",     "Hewer",      "Reciter",    "Shard",      "TideSlug",      "Warden",
    "Tollkeeper",  "Shade",      "GurdTwo",    "Strider",    "StiltKing",     "Pagewin",
    "FurredPage",  "CrestedSlug", "FrilledSlug", "Durodaz",  "Divuvodir",
    "MireLeech",   "MossBeetle", "GlassMite",  "GlassSentinel", "MossTinker", "CaveWarden",
    "Windwalker",  "Puppeteer",   "Poppet",     "CampElder", "CampCook",  "CampScout",
    "CampSmith",   "CampMerchant", "CampLotKeeper", "CampArchivist", "CampChronicler"};

// Sheets whose place is fixed apart from the list above: Dunvelle's, the
// sparring characters' and the main character's costumes.
struct PlacedSheetName {
  // The position in the finished name list that this name takes over.
  int sheet;
  const char* name;
};
// The order of these entries does not matter, since each is written to its own position. Two
// entries with the same number would leave only the later name.
constexpr PlacedSheetName kPlacedSheetNames[] = {{kSheetDunvelle, "Dunvelle"},
                                                 {kSheetPobrel, "Pobrel"},
                                                 {kSheetFrelka, "Frelka"},
                                                 {kSheetMorlevan, "Morlevan"},
                                                 {kSheetDravosk, "Dravosk"},
                                                 {kSheetBossFrelka, "BossFrelka"},
                                                 {kSheetBossDravosk, "BossDravosk"},
                                                 {kSheetSorvelle, "Sorvelle"},
                                                 {kSheetNevelisk, "Nevelisk"},
                                                 {kSheetBossNevelisk, "BossNevelisk"},
                                                 {kSheetBrisvane, "Brisvane"},
                                                 {kSheetKelvane, "Kelvane"},
                                                 {kSheetVeroviv, "Veroviv"},
                                                 {kSheetVeroviv2, "Veroviv2"},
                                                 {kSheetVeroviv3, "Veroviv3"},
                                                 {kSheetVerovivEX, "VerovivEX"},
                                                 {kSheetDolvane, "Dolvane"},
                                                 {kSheetDarkmatter, "Darkmatter"},
                                                 {kSheetPellidor, "Pellidor"},
                                                 {kSheetFaldune, "Faldune"},
                                                 {kSheetMechaRabbit, "MechaRabbit"},
                                                 {kSheetLunarabbit, "Lunarabbit"},
                                                 {kSheetWulfraine, "Wulfraine"},
                                                 {kSheetBossDorvath, "BossDorvath"},
                                                 {kSheetBossTalvo, "BossTalvo"},
                                                 {kSheetThorvel, "Thorvel"},
                                                 {kSheetTulveth, "Tulveth"},
                                                 {kSheetSlumbrova, "Slumbrova"},
                                                 {kSheetGrathol, "Grathol"},
                                                 {kSheetTirnessa, "Tirnessa"},
                                                 {kSheetVossamer, "Vossamer"},
                                                 {kSheetWobb, "Wobb"},
                                                 {kSheetTremvalde, "Tremvalde"},
                                                 {kSheetDurvalt, "Durvalt"},
                                                 {kSheetSulvarde, "Sulvarde"},
                                                 {kSheetFairyBlue, "FairyBlue"},
                                                 {kSheetFairyGreen, "FairyGreen"},
                                                 {kSheetFairyRed, "FairyRed"},
                                                 {kSheetTenguBlue, "TenguBlue"},
                                                 {kSheetTenguGreen, "TenguGreen"},
                                                 {kSheetTenguRed, "TenguRed"},
                                                 {kSheetDreamSlug, "DreamSlug"},
                                                 {kSheetPearlSlug, "PearlSlug"},
                                                 {kSheetTrobble, "Trobble"},
                                                 {kSheetSandbag, "Sandbag"},
                                                 {kSheetBendrel, "Bendrel"},
                                                 {kSheetMivrosa, "Mivrosa"},
                                                 {kSheetSorNavel, "SorNavel"},
                                                 {kSheetPemBrisk, "PemBrisk"},
                                                 {kSheetSorquell, "Sorquell"},
                                                 {kSheetBrambeline, "Brambeline"},
                                                 {kSheetFestrel, "Festrel"},
                                                 {kSheetSuvanne, "Suvanne"},
                                                 {kSheetPlayerFrelka, "PlayerFrelka"},
                                                 {kSheetQuessaPlayer, "QuessaPlayer"},
                                                 {kSheetQuessaPlayerR, "QuessaPlayer_R"}};
// Three constants are checked, not each entry. A new entry has to keep the same bounds itself: at
// or above the size of the plain list, or it replaces a name there, and below ActorTexTypeCount,
// or it is written outside the vector.
static_assert(kSheetDunvelle >= static_cast<int>(std::size(kSheetNames)) &&
              kSheetQuessaPlayer >= static_cast<int>(std::size(kSheetNames)) &&
              kSheetQuessaPlayerR < ActorTexTypeCount);

// Builds the full list in three steps: the plain names, numbered names up to ActorTexTypeCount,
// then the placed names over some of the numbered ones. There are 40 plain names, so the filling
// starts with "ActorTex040" at position 40.
const std::vector<std::string>& TexTypeNames() {
  // A function static is built once, on the first call. Nothing changes the list afterwards, so
  // the character pointers handed out by GetActorTexTypeName stay valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out(std::begin(kSheetNames), std::end(kSheetNames));
    char name[24];
    for (int i = static_cast<int>(out.size()); i < ActorTexTypeCount; ++i) {
      std::snprintf(name, sizeof name, "ActorTex%03d", i);
      out.emplace_back(name);
    }
    // Has to come last: only now does the vector have its full length, so that every position can
    // be indexed.
    for (const PlacedSheetName& placed : kPlacedSheetNames) out[static_cast<size_t>(placed.sheet)] = placed.name;
    return out;
  }();
  return names;
}

// These values are factors and not running numbers, so they cannot go through the enum export and
// get a table of their own in LuaExportActorEnums.
struct Scaling {
  const char* name;
  double value;
};
constexpr Scaling kScalings[] = {{"Small", 0.6}, {"Middle", 1.0}, {"Large", 1.4}};

// Takes the length from the array's type, so the count passed on cannot differ from the table.
template <size_t N>
void Export(lua_State* L, const char* table, const char* maxName, const char* const (&names)[N]) {
  LuaExportEnum(L, table, maxName, static_cast<int>(N), names);
}

}  // namespace

const char* GetActorTypeName(int type) {
  // A number outside the table gives an empty string rather than null, so the result can be used
  // as a string without a test.
  return type >= 0 && type < static_cast<int>(std::size(kTypeNames)) ? kTypeNames[type] : "";
}

// The way back from GetActorTypeName, by a walk through the table. The match is exact, case
// included, and an unknown name gives -1, which GetActorTypeName in turn answers with an empty
// string. name must not be null, as strcmp reads it.
int ActorTypeNamed(const char* name) {
  for (int type = 0; type < static_cast<int>(std::size(kTypeNames)); ++type) {
    if (std::strcmp(kTypeNames[type], name) == 0) return type;
  }
  return -1;
}

const char* GetActorTexTypeName(int type) {
  // The pointer is into the static list, so the caller neither frees nor copies it.
  return type >= 0 && type < ActorTexTypeCount ? TexTypeNames()[static_cast<size_t>(type)].c_str() : "";
}

void LuaExportActorEnums(lua_State* L) {
  Export(L, "eActorCategory", "MaxCategory", kCategoryNames);
  Export(L, "eActorRace", "MaxRace", kRaceNames);
  Export(L, "eActorRank", "MaxRank", kRankNames);
  Export(L, "eActorType", "MaxActor", kTypeNames);
  // The sheet names are strings, while the export takes an array of character pointers; this
  // vector holds only the pointers, and the text stays in the static list.
  std::vector<const char*> texNames;
  for (const std::string& name : TexTypeNames()) texNames.push_back(name.c_str());
  LuaExportEnum(L, "eActorTexType", "MaxActorTex", ActorTexTypeCount, texNames.data());
  lua_newtable(L);
  for (const Scaling& s : kScalings) {
    lua_pushnumber(L, s.value);
    // The table is at -2 because the value was just pushed above it. lua_setfield pops the value,
    // which leaves the table on top for the next round.
    lua_setfield(L, -2, s.name);
  }
  // The count, 3, stands beside the factors under its own key, like the Max names of the other
  // tables.
  lua_pushinteger(L, static_cast<lua_Integer>(std::size(kScalings)));
  lua_setfield(L, -2, "MaxScaling");
  // Pops the table, so the stack is as high as before lua_newtable.
  lua_setglobal(L, "eActorScaling");
  RegisterActorAnimEnum(L);
  Export(L, "eGrowthType", "MaxGrowth", kGrowthNames);
  Export(L, "eSpeedType", "MaxSpeedType", kSpeedNames);
  Export(L, "eStableState", "MaxStableState", kStableNames);
}
