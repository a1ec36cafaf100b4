/*
 * Fills the dismantling rules and blending recipes from Lua chunks, keeps the crafting progress
 * beside them and works out what dismantling yields. LoadChunks runs each chunk in a new script
 * state; the one for dismantling is dropped after reading, the one for recipes is kept. Recipe ids
 * tie the parts together: recipeIdCount_, one above the highest id, sizes both the flag arrays and
 * the saved records. ReadState therefore has to come after the load, since it fits the stored
 * progress to the ids known by then.
 */
#include "game/dictionaries/craftingtables.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/dictionaries/itemcategory.h"
#include "game/dictionaries/luadatareader.h"
#include "game/dictionaries/routedesc.h"
#include "game/dictionaries/uipictureenums.h"
#include "game/files/filesystem.h"
#include "game/script/luarawread.h"
#include "game/script/scriptmanager.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

// Weapons, shields and amulets are smithed; their dwimble scales with the
// route's smithing constant, every other item's with its blending cost.
bool isEquipment(int category) { return category <= static_cast<int>(eItemCategory::Amulet); }

// A list under key of the table at the top: its length when it is a table,
// 0 for anything else. Pushes one value.
int openOptionalList(LuaDataReader& r, const char* key) {
  // The value stays on the stack even when it is not a table, so callers pop exactly once in both
  // cases.
  r.PushField(key);
  if (!lua_istable(r.L, -1)) return 0;
  r.Enter(key);
  const int n = r.LengthOfTop();
  r.Leave();
  return std::max(n, 0);
}

void readSource(LuaDataReader& r, BlendingSource& source) {
  lua_State* L = r.L;
  source.category = r.NumberAt<uint8_t>(1);
  source.type = r.NumberAt<uint16_t>(2);
  r.Text("terms_msg", source.termsMessage);
  source.combine = r.Flag("combine", false);
  r.PushField("terms_func");
  // Only the presence of the function is recorded. The function itself stays in the Lua table,
  // which is one reason the recipe state has to outlive the reading.
  source.hasTerms = lua_isfunction(L, -1);
  r.Pop();
}

// Everything a chunk may name while it runs has to be in place first, so the names, enumerations
// and optional texts are registered here, and prepareState comes last and can build on them. Null
// when the state does not start.
std::unique_ptr<ScriptManager> startState(const std::string& file, bool withConstText,
                                          const std::function<void(lua_State*)>& prepareState) {
  auto scripts = std::make_unique<ScriptManager>();
  if (!scripts->Initialize()) {
    VX_LOG_ERROR << "Data file " << file << " not read: its script state could not be started";
    return nullptr;
  }
  CraftingTables::PublishItemNames(scripts->GetState());
  RegisterUIEnums(scripts->GetState());
  if (withConstText) LuaRegisterConstText(scripts->GetState());
  if (prepareState) prepareState(scripts->GetState());
  return scripts;
}

}  // namespace

CraftingTables& CraftingTables::Instance() {
  static CraftingTables tables;
  return tables;
}

// Defined here, where ScriptManager is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
CraftingTables::CraftingTables() = default;
CraftingTables::~CraftingTables() = default;

// The workshop and route sources are not touched, so they survive a reload.
void CraftingTables::Clear() {
  recipes_.clear();
  decompositions_.clear();
  for (std::vector<uint8_t>& flags : recipeFlags_) flags.clear();
  recipeScripts_.reset();
  recipeIdCount_ = 0;
}

bool CraftingTables::LoadTables() {
  Clear();
  std::vector<char> bytes;
  std::string name;
  const auto group = static_cast<int32_t>(FileGroup::ItemDesc);
  if (!LoadDataFile(group, -1, kDecompositionEntry, bytes, name)) return false;
  // A null bytes pointer skips that half. Dismantling has to go first, because its pass clears
  // everything, recipes included. The buffer can be reused for the second entry since the first
  // chunk has been read completely by then.
  if (!LoadChunks({bytes.data(), bytes.size(), name}, {nullptr, 0, {}})) return false;
  // The dismantling rules stay read when the recipes cannot be.
  if (!LoadDataFile(group, -1, kBlendingEntry, bytes, name)) return false;
  return LoadChunks({nullptr, 0, {}}, {bytes.data(), bytes.size(), name});
}

bool CraftingTables::LoadChunks(const Chunk& decomposition, const Chunk& blending,
                                const std::function<void(lua_State*)>& prepareState) {
  if (decomposition.bytes != nullptr) {
    Clear();
    std::unique_ptr<ScriptManager> scripts = startState(decomposition.name, false, prepareState);
    if (!scripts) return false;
    if (!RunDataChunk(scripts.get(), decomposition.bytes, decomposition.size, decomposition.name,
                      [this](LuaDataReader& r) { readDecompositions(r); })) {
      return false;
    }
  }
  if (blending.bytes == nullptr) return true;
  // Repeats part of Clear for a call that brings recipes only; the dismantling rules read earlier
  // stay.
  recipes_.clear();
  recipeScripts_.reset();
  recipeIdCount_ = 0;
  for (std::vector<uint8_t>& flags : recipeFlags_) flags.clear();
  // The recipe state stays: check_terms runs in it.
  std::unique_ptr<ScriptManager> scripts = startState(blending.name, true, prepareState);
  if (!scripts) return false;
  // The terms inspect the offered item through the "Item" table.
  RegisterItemTable(scripts->GetState());
  if (!RunDataChunk(scripts.get(), blending.bytes, blending.size, blending.name,
                    [this](LuaDataReader& r) { readRecipes(r); })) {
    recipes_.clear();
    recipeIdCount_ = 0;
    return false;
  }
  // The state is adopted only once the recipes were read, so a failed load leaves no recipes and
  // no recipe state.
  recipeScripts_ = std::move(scripts);
  // One bit per id, rounded up to whole bytes: 17 ids take (17 + 7) / 8 = 3 bytes. The flags start
  // at zero, so saved ones have to be read back afterwards.
  for (std::vector<uint8_t>& flags : recipeFlags_) flags.assign((recipeIdCount_ + 7) / 8, 0);
  return true;
}

void CraftingTables::readDecompositions(LuaDataReader& r) {
  const int n = r.OpenGlobalList("DecompositionTable");
  r.Enter("DecompositionTable");
  // Sized before reading, with default records; each callback then fills its element by index.
  decompositions_.assign(static_cast<size_t>(std::max(n, 0)), DecompositionEntry{});
  r.ForEachRecord(n, [&](int i) {
    DecompositionEntry& e = decompositions_[static_cast<size_t>(i)];
    e.type = r.Number<int16_t>("type");
    e.category = r.Number<uint8_t>("category");
    e.rank = r.Integer<int8_t>("rank", -1);
    e.fuelRate = r.Integer<uint16_t>("dwimble_rate", 10);
    e.fuelMax = r.Integer<uint16_t>("dwimble_max", 10);
    const int m = openOptionalList(r, "rarities");
    r.Enter("rarities");
    e.rarities.assign(static_cast<size_t>(m), DecompositionRarity{});
    r.ForEachRecord(m, [&](int k) {
      e.rarities[static_cast<size_t>(k)] = {r.NumberAt<uint16_t>(1), r.NumberAt<uint16_t>(2)};
    });
    r.Leave();
    r.Pop();
  });
  r.Leave();
  r.Pop();
}

// A recipe without an id takes the one after its predecessor's. Rows with no id, id 10 and no id
// get 0, 10 and 11, and the id count becomes 12. A later explicit 3 makes the next default 4 but
// leaves the count at 12.
void CraftingTables::readRecipes(LuaDataReader& r) {
  lua_State* L = r.L;
  const int n = r.OpenGlobalList("BlendingTable");
  r.Enter("BlendingTable");
  recipes_.assign(static_cast<size_t>(std::max(n, 0)), BlendingRecipe{});
  int32_t nextId = 0;
  bool warned = false;
  for (int i = 1; i <= n && r.ok() && r.CountElement(); ++i) {
    BlendingRecipe& recipe = recipes_[static_cast<size_t>(i - 1)];
    r.EnterIndex(i);
    r.PushIndex(i);
    // Set before the element is examined, so one that is not a table has its id too.
    recipe.id = nextId;
    if (lua_istable(L, -1)) {
      r.PushField("product");
      if (lua_istable(L, -1)) {
        recipe.productCategory = r.NumberAt<uint8_t>(1);
        recipe.productType = r.NumberAt<uint16_t>(2);
        recipe.productParameter = r.IntegerAt<uint8_t>(3, 0);
      }
      r.Pop();
      const int m = openOptionalList(r, "src");
      r.Enter("src");
      recipe.sources.assign(static_cast<size_t>(m), BlendingSource{});
      r.ForEachRecord(m, [&](int k) { readSource(r, recipe.sources[static_cast<size_t>(k)]); });
      r.Leave();
      r.Pop();
      recipe.rank = r.Number<uint8_t>("rank");
      r.PushField("id");
      // Lua also accepts a string that converts to a number here, so "12" counts as an id.
      if (lua_isnumber(L, -1)) {
        const double id = lua_tonumber(L, -1);
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well. A fraction is cut off: 65535.5 lies below 65536 and becomes 65535.
        if (!(id >= 0.0 && id < kMaxRecipeId + 1.0)) {
          r.Enter("id");
          r.Fail("the recipe id " + std::string(lua_tostring(L, -1)) + " is outside 0 to " +
                 std::to_string(kMaxRecipeId));
          r.Leave();
        } else {
          recipe.id = static_cast<int32_t>(id);
        }
      }
      r.Pop();
    } else if (!warned) {
      // Like ForEachRecord; the recipe still takes its id.
      warned = true;
      r.Warn(std::string("not a table but ") + lua_typename(L, lua_type(L, -1)) + ": read with its defaults");
    }
    r.Pop();
    r.Leave();
    // Leaves before a refused row can advance the ids; the stack and the path were already unwound
    // above.
    if (!r.ok()) break;
    nextId = recipe.id + 1;
    recipeIdCount_ = std::max(recipeIdCount_, static_cast<uint32_t>(nextId));
  }
  r.Leave();
  r.Pop();
}

void CraftingTables::ResetAll() {
  for (BlendingRecipe& recipe : recipes_) recipe.madeThisVisit = recipe.everMade = 0;
  // The arrays are zeroed, not emptied: SetRecipeFlagIn ignores bytes beyond their size, so an
  // emptied array would take no more flags.
  for (std::vector<uint8_t>& flags : recipeFlags_) std::fill(flags.begin(), flags.end(), uint8_t{0});
}

void CraftingTables::ResetVisitFlags() {
  for (BlendingRecipe& recipe : recipes_) recipe.madeThisVisit = 0;
}

// Takes the row in the recipe list, not the recipe id; the two differ once the data sets ids
// itself.
void CraftingTables::MarkMade(int row) {
  if (row < 0 || static_cast<size_t>(row) >= recipes_.size()) return;
  recipes_[static_cast<size_t>(row)].madeThisVisit = 1;
  recipes_[static_cast<size_t>(row)].everMade = 1;
}

// Id 10 is bit 2 of byte 1, mask 4. An id beyond the array reads as not set.
bool CraftingTables::IsRecipeFlagSetIn(int32_t n, int workshop) const {
  if (n < 0 || workshop < 0 || workshop >= kWorkshopCount) return false;
  const std::vector<uint8_t>& flags = recipeFlags_[workshop];
  const auto byte = static_cast<size_t>(n) / 8;
  return byte < flags.size() && (flags[byte] & (1u << (n % 8))) != 0;
}

void CraftingTables::SetRecipeFlagIn(int32_t n, int workshop) {
  if (n < 0 || workshop < 0 || workshop >= kWorkshopCount) return;
  std::vector<uint8_t>& flags = recipeFlags_[workshop];
  const auto byte = static_cast<size_t>(n) / 8;
  // The array does not grow here, so a flag beyond its last byte is dropped.
  if (byte < flags.size()) flags[byte] = static_cast<uint8_t>(flags[byte] | (1u << (n % 8)));
}

void CraftingTables::WriteState(BinaryWriter& writer) const {
  // One record per id, not per row; ids that no recipe uses are written as two zeros, so a
  // record's index remains its id.
  std::vector<std::vector<uint8_t>> made(recipeIdCount_, std::vector<uint8_t>{0, 0});
  for (const BlendingRecipe& recipe : recipes_) {
    made[static_cast<size_t>(recipe.id)] = {recipe.madeThisVisit, recipe.everMade};
  }
  writer.WriteBlobArray(made);
  // The flag arrays go into a blob of their own, led by their count, which ReadState checks before
  // it reads them.
  BinaryWriter arrays;
  arrays.WriteU32(kWorkshopCount);
  for (const std::vector<uint8_t>& flags : recipeFlags_) {
    arrays.WriteByteRun(flags.data(), static_cast<uint32_t>(flags.size()));
  }
  writer.WriteBlob(arrays.Data());
}

void CraftingTables::ReadState(BinaryReader& reader) {
  std::vector<BinaryReader> stored;
  reader.ReadBlobArray(stored);
  // Saved records may be fewer or more than the ids known now. Missing ones leave their recipes
  // unmade, surplus ones are ignored.
  const size_t known = std::min<size_t>(stored.size(), recipeIdCount_);
  std::vector<std::array<uint8_t, 2>> made(recipeIdCount_, std::array<uint8_t, 2>{0, 0});
  for (size_t id = 0; id < known; ++id) {
    made[id][0] = stored[id].ReadU8();
    made[id][1] = stored[id].ReadU8();
  }
  for (BlendingRecipe& recipe : recipes_) {
    recipe.madeThisVisit = made[static_cast<size_t>(recipe.id)][0];
    recipe.everMade = made[static_cast<size_t>(recipe.id)][1];
  }

  BinaryReader arrays;
  reader.ReadBlob(arrays);
  if (arrays.Remaining() < 4) return;  // no count: the arrays stay
  // Stored arrays beyond the six the tables hold are not read.
  const uint32_t count = std::min<uint32_t>(arrays.ReadU32(), kWorkshopCount);
  for (uint32_t k = 0; k < count; ++k) {
    std::vector<uint8_t>& flags = recipeFlags_[k];
    const size_t former = flags.size();
    // A stored length beyond the bytes there takes the bytes there.
    flags = arrays.ReadByteRunBytes();
    // A shorter stored array is filled up with zeros, so each known id keeps a bit that can be
    // set: 2 stored bytes where 3 are needed gain a third. A longer one keeps its length.
    if (flags.size() < former) flags.resize(former, 0);
  }
}

// An exact rule returns at once; otherwise the last fitting rule in table order wins. Asked for
// type 5, rank 2, a rule for type 5 with any rank is only a candidate, and a later rule for type
// 5, rank 2 ends the search. With a negative rank, rules bound to a rank are passed over. The
// pointer goes into decompositions_ and lasts until that is cleared or reloaded.
const DecompositionEntry* CraftingTables::FindDecomposition(int category, int type, int rank) const {
  if (category < 0 || type < 0) return nullptr;
  const DecompositionEntry* candidate = nullptr;
  for (const DecompositionEntry& e : decompositions_) {
    if (e.category != category || (e.rank >= 0 && e.rank != rank)) continue;
    if (e.type == type && (rank < 0 || e.rank == rank)) return &e;
    if (e.type == type || e.type < 0) candidate = &e;
  }
  return candidate;
}

bool CraftingTables::AddDecompositionYield(DecompositionYield& yield, int category, int type, int rank,
                                           const RouteDesc& route) const {
  const DecompositionEntry* rule = FindDecomposition(category, type, rank);
  if (rule == nullptr) return false;
  const uint32_t factor = isEquipment(category) ? route.smithingConst : route.blendingCost;
  const auto amount = static_cast<uint16_t>(uint32_t{rule->fuelRate} * factor / 100);
  // At least 1 is added even when the division gives 0. With rate 10 and maximum 10, a factor of
  // 150 gives 15, capped to 10, and a factor of 5 gives 0, raised to 1.
  yield.fuel += amount == 0 ? 1u : std::min(amount, rule->fuelMax);
  for (const DecompositionRarity& rarity : rule->rarities) {
    // Each material is drawn on its own, at most one unit per entry. A chance of 30 passes for the
    // remainders 0 to 29, 0 never passes and 100 always does.
    if (GameRandom::Instance().nextUInt32() % 100 < rarity.chance) yield.materials.push_back(rarity.material);
  }
  return true;
}

bool CraftingTables::AddDecompositionYield(DecompositionYield& yield, int category, int type, int rank) const {
  // A source that is not set and one that returns null are treated alike; the yield is then left
  // as it was.
  const RouteDesc* route = routeSource_ ? routeSource_() : nullptr;
  if (route == nullptr) {
    VX_LOG_ERROR << "A dismantling yield was asked for outside a dungeon: no route gives its costs";
    return false;
  }
  return AddDecompositionYield(yield, category, type, rank, *route);
}

void ShuffleWithGameRandom(void** items, int count) { ShuffleArray(items, count); }
