// libFuzzer targets over the start-up table loaders: the encyclopedia
// (ORRIN_FUZZ_TABLE 0), the extended font characters (1) and the puzzle list
// (2). Most inputs become Lua chunks written from the fuzz bytes that set the
// loaders' globals to lists of records with wrong types, NaN, huge numbers,
// long and broken UTF-8 texts, metatables, long lists, errors, loops and
// yields; an input whose first byte is below 32 is taken as raw chunk text.
// Run time is bounded by a count hook that raises an error after a fixed
// number of Lua instructions. After a load every lookup runs over the result.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/dictionaries/dictionarydesc.h"
#include "game/dictionaries/extendfontcharacter.h"
#include "game/dictionaries/pazzledesc.h"
#include "game/files/textkeyhash.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamevarstore.h"
#include "vx/system/logging.h"

#ifndef ORRIN_FUZZ_TABLE
#define ORRIN_FUZZ_TABLE 0
#endif

namespace {

// The count passed to lua_sethook is in virtual machine instructions, not time, so work done
// inside one C library call doesn't add to it.
constexpr int kInstructionBudget = 200000;

// Write assigns to these names, and Value also reads them, so a record can hold another table, or
// nil where that name isn't set yet.
const char* const kGlobals[] = {
    "actor_dictionary", "enemy_catalogue", "trap_dictionary",  "landform_dictionary", "condition_dictionary",
    "orb_dictionary",   "shot_dictionary", "shot_dictionary_charactor", "item_black_list_dictionary",
    "ExtendFontCharacterDesc", "PazzleDescTable"};

// Keys are drawn without regard to the global being filled, so one loader's records also get
// fields that belong to another's.
const char* const kKeys[] = {
    "no",       "actor_type", "sprite",  "name",        "cast",     "text",       "voice",   "open_flag",
    "actor_category", "origin_rank", "count_rank", "icon", "classname", "fullname", "race", "properties",
    "entry",    "type",       "caption", "denger",      "vanish",   "orb",        "target",  "flag",
    "charactor", "yomi",      "point",   "range",       "figure",   "hit",        "category", "rank",
    "dlc",      "tagText",    "target_font", "sprite_id", "sprite_id_xbox", "character", "description"};

// Builds Lua source by appending to out_ while drawing each choice from in_. Value, Record and
// List call one another, passing a depth that ends the nesting. The pieces must stay valid Lua: a
// syntax error would stop the whole chunk from running and hide everything else in it.
class ChunkWriter {
 public:
  explicit ChunkWriter(FuzzedDataProvider& in) : in_(in) {}

  // Meant for one call per writer, since out_ is never cleared. Once the bytes run out the loop
  // ends, so an empty input gives an empty chunk.
  std::string Write() {
    const int statements = in_.ConsumeIntegralInRange(1, 16);
    for (int i = 0; i < statements && in_.remaining_bytes() > 0; ++i) {
      switch (in_.ConsumeIntegralInRange(0, 9)) {
        case 0: out_ += "error('midway')\n"; break;
        case 1: out_ += "while true do end\n"; break;
        case 2: out_ += "coroutine.yield(1)\n"; break;
        case 3:
          // From here on, assigning a global that isn't set yet, or reading a missing one, raises
          // an error. Globals assigned earlier in the chunk keep working, so the order of
          // statements matters.
          out_ += "setmetatable(_G, { __index = function() error('g') end, __newindex = function() error('s') end })\n";
          break;
        default:
          // Draws 4 to 9 all land here, so about six statements in ten fill a table.
          out_ += Pick(kGlobals) + std::string(" = ");
          List(0);
          out_ += "\n";
      }
    }
    return out_;
  }

 private:
  template <size_t N>
  const char* Pick(const char* const (&names)[N]) {
    return names[in_.ConsumeIntegralInRange<size_t>(0, N - 1)];
  }

  // Writes number expressions for Lua to evaluate. Several sit just outside an integer range: 2^31
  // and -2147483649 don't fit a signed 32-bit value, and 4294967296 doesn't fit an unsigned one.
  void Number() {
    switch (in_.ConsumeIntegralInRange(0, 6)) {
      case 0: out_ += std::to_string(in_.ConsumeIntegralInRange(-3, 300)); break;
      case 1: out_ += std::to_string(in_.ConsumeIntegral<int32_t>()); break;
      case 2: out_ += "0/0"; break;
      case 3: out_ += in_.ConsumeBool() ? "1/0" : "-1/0"; break;
      case 4: out_ += in_.ConsumeBool() ? "1e300" : "2^31"; break;
      case 5: out_ += in_.ConsumeBool() ? "4294967296" : "-2147483649"; break;
      default: {
        char text[40];
        const double d = in_.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
        // Lua would read a printed "nan" or "inf" as a global's name, hence the finite check. 17
        // digits keep the double exact, and the longest result still fits the 40 characters.
        std::snprintf(text, sizeof text, "(%.17g)", std::isfinite(d) ? d : 0.0);
        out_ += text;
      }
    }
  }

  // Short texts of any bytes (UTF-8 or not), or long ones.
  void Text() {
    out_ += '"';
    if (in_.ConsumeBool()) {
      const size_t n = in_.ConsumeIntegralInRange<size_t>(0, 8);
      // Each byte becomes a decimal escape, such as \200, so quotes, newlines and NULs can't break
      // the literal. The next character is a backslash or the closing quote, never a digit that
      // would join the number.
      for (size_t i = 0; i < n; ++i) out_ += "\\" + std::to_string(in_.ConsumeIntegral<uint8_t>());
    } else {
      out_ += std::string(in_.ConsumeIntegralInRange<size_t>(0, 3000), 'x');
    }
    out_ += '"';
  }

  void Value(int depth) {
    // Below depth 4 only plain values are drawn, which is what ends the recursion: Value(5) can't
    // open another record or list.
    switch (depth > 4 ? in_.ConsumeIntegralInRange(0, 4) : in_.ConsumeIntegralInRange(0, 10)) {
      case 0: out_ += "nil"; break;
      case 1: out_ += in_.ConsumeBool() ? "true" : "false"; break;
      case 2:
      case 3: Number(); break;
      case 4: Text(); break;
      case 5:
      case 6: Record(depth); break;
      case 7: List(depth); break;
      case 8: out_ += "function() error('called') end"; break;
      case 9: out_ += Pick(kGlobals); break;
      // The "and" keeps a missing eGF from being indexed; the expression then yields eGV.
      default: out_ += "eGF and eGF.route_01_clear or eGV"; break;
    }
  }

  void Record(int depth) {
    out_ += "{";
    const int n = in_.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < n && in_.remaining_bytes() > 0; ++i) {
      // Without a key the value takes the next list position, so records mix named and positional
      // fields.
      if (in_.ConsumeBool()) out_ += std::string(Pick(kKeys)) + " = ";
      Value(depth + 1);
      out_ += ", ";
    }
    out_ += "}";
  }

  void List(int depth) {
    switch (in_.ConsumeIntegralInRange(0, 5)) {
      case 0:  // a long list of records
        // A few input bytes make a huge list. Its ids repeat: items 1 and 8 both get no = 1. Each
        // item costs more than three instructions, so a list near 70000 spends the budget before
        // it is returned.
        out_ += "(function() local t = {} for i = 1, " + std::to_string(in_.ConsumeIntegralInRange(0, 70000)) +
                " do t[i] = {no = i % 7, type = i % 5, tagText = 'k' .. (i % 9), voice = {i}} end return t end)()";
        return;
      case 1:
        // The table really holds one record, at index 1, but claims a length of 1e9; an ordinary
        // read of index 2 raises 'meta'.
        out_ += "setmetatable({";
        Record(depth + 1);
        out_ += "}, { __index = function() error('meta') end, __len = function() return 1e9 end })";
        return;
      default: {
        out_ += "{";
        const int n = in_.ConsumeIntegralInRange(0, 8);
        for (int i = 0; i < n && in_.remaining_bytes() > 0; ++i) {
          if (in_.ConsumeIntegralInRange(0, 7) == 0) {
            Value(depth + 1);
          } else {
            Record(depth + 1);
          }
          out_ += ", ";
        }
        out_ += "}";
      }
    }
  }

  FuzzedDataProvider& in_;
  std::string out_;
};

// luaL_error doesn't return; it unwinds to the nearest protected call.
void countHook(lua_State* L, lua_Debug*) { luaL_error(L, "instruction budget spent"); }

// Only the encyclopedia build calls this, hence maybe_unused. Results are dropped: a bad record
// shows up as a crash or a sanitizer report.
[[maybe_unused]] void exercise(const DictionaryDesc& dict) {
  GameVarStore vars;
  vars.SetFlag(18, true);
  std::vector<std::shared_ptr<DictionaryDesc::CharactorData>> characters;
  dict.GetCharactorRecords(characters);
  for (const auto& c : characters) {
    static_cast<void>(c->IsOpen(vars));
    static_cast<void>(dict.FindCharactor(c->no));
  }
  std::vector<std::shared_ptr<DictionaryDesc::EnemyData>> enemies;
  dict.GetEnemyRecords(enemies);
  std::vector<std::shared_ptr<DictionaryDesc::TrapData>> traps;
  dict.GetTrapRecords(traps);
  std::vector<std::shared_ptr<DictionaryDesc::LandformData>> landforms;
  dict.GetLandformRecords(landforms);
  std::vector<std::shared_ptr<DictionaryDesc::ConditionData>> conditions;
  dict.GetConditionRecords(conditions);
  std::vector<std::shared_ptr<DictionaryDesc::ItemData>> items;
  dict.GetItemRecords(items);
  std::vector<std::shared_ptr<DictionaryDesc::OrbData>> orbs;
  dict.GetOrbRecords(orbs);
  std::vector<std::shared_ptr<DictionaryDesc::ShotCharaData>> shotCharacters;
  dict.GetShotCharaRecords(shotCharacters);
  std::vector<std::shared_ptr<DictionaryDesc::ShotData>> shots;
  dict.GetShotRecords(shots);
}

}  // namespace

// Runs once before the first input, so the item source set here serves every run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // the loaders log what they skip; keep the run quiet
#if ORRIN_FUZZ_TABLE == 0
  // A small item database, so the black list has something to remove.
  DictionaryDesc::ItemSource source;
  source.equipRanks = [](int32_t, int32_t type) {
    // Type 5 gets two equal ranks and type 3 gets none, so both empty and filled lists occur.
    return std::vector<DictionaryDesc::EquipRank>(static_cast<size_t>(type % 3), {7, 1});
  };
  source.typeOrder = [](int32_t, int32_t type) -> std::optional<uint32_t> { return static_cast<uint32_t>(type); };
  DictionaryDesc::SetItemSource(source);
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::string chunk;
  // The marker byte is dropped and the rest is kept unchanged. An empty input goes to the writer
  // instead.
  if (size > 0 && data[0] < 32) {
    chunk.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else {
    chunk = ChunkWriter(in).Write();
  }
#if ORRIN_FUZZ_TABLE == 2
  // The menu's state: the base library only.
  std::vector<PazzleDesc> list;
  ScriptManager manager;
  if (!manager.Initialize()) return 0;
  lua_sethook(manager.GetState(), countHook, LUA_MASKCOUNT, kInstructionBudget);
  // The input's length picks an argument from -1 to 3: 10 bytes give -1, 14 give 3.
  if (PazzleDescTable::LoadFromChunk(manager, chunk, "fuzz", static_cast<int32_t>(size % 5) - 1, list)) {
    for (const PazzleDesc& desc : list) static_cast<void>(desc.name.size() + desc.description.size());
  }
#else
  // A fresh state for each input keeps globals and metatables from leaking into the next, so a
  // finding replays alone.
  ScriptManager manager;
  if (!manager.Initialize()) return 0;
  manager.OpenLibraries(ScriptManager::LibTable);
  // Set after the libraries are open, so the budget goes to the chunk and its loading.
  lua_sethook(manager.GetState(), countHook, LUA_MASKCOUNT, kInstructionBudget);
#if ORRIN_FUZZ_TABLE == 0
  DictionaryDesc dict;
  // Split into up to eight entries at NUL bytes, as the archive's files.
  std::vector<std::string> entries(1);
  for (char c : chunk) {
    // "a\0b" gives two entries, and two NULs in a row leave an empty one. At the limit, further
    // NULs stay in the last entry. Written chunks hold no raw NUL, so only raw text is split.
    if (c == '\0' && entries.size() < DictionaryDesc::kEntryCount) {
      entries.emplace_back();
    } else {
      entries.back() += c;
    }
  }
  if (dict.LoadChunks(manager, entries)) exercise(dict);
#else
  ExtendFontCharacterDesc desc;
  if (desc.LoadChunk(manager, chunk)) {
    for (const auto& [key, record] : desc.Records()) {
      static_cast<void>(desc.Find(key));
      static_cast<void>(desc.FindSprite(key) + static_cast<int32_t>(record.character));
    }
    // Runs even with no records. The long lists only use tags k0 to k8, so this mostly tries a
    // missing tag.
    static_cast<void>(desc.FindTag("CROSS"));
  }
#endif
#endif
  return 0;
}
