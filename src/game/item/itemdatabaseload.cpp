// LoadItemDatabase: runs the thirteen chunks of "item_desc.spk" in one
// coroutine of the start-up data state and reads the global each leaves
// ("Desc", or "CaptionDesc" for the texts) with raw reads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#include "game/dictionaries/autocompletetree.h"
#include "game/dictionaries/dictionarydesc.h"
#include "game/dictionaries/luadatareader.h"
#include "game/dictionaries/startuptables.h"
#include "game/files/filesystem.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemdatabasestore.h"
#include "game/item/orbdata.h"
#include "game/resource/fileid.h"
#include "game/script/luahelpers.h"
#include "game/script/luarawread.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

namespace {

constexpr int32_t kOrbEntry = 8;
constexpr int32_t kGlobalEntry = 11;
constexpr int32_t kCaptionEntry = 12;
// Entries in the order they are run: orbs first.
constexpr int32_t kEntryOrder[kItemDescEntryCount] = {8, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
constexpr uint32_t kMaxOrbType = 136;
constexpr int kJapanese = 0;

// Moves the object from the default deleter to OrbDataDeleter; a null pointer stays null, which
// the callers test for.
OrbDataPtr own(std::unique_ptr<OrbData> orb) { return OrbDataPtr(orb.release()); }

// An orb type read from a number; none above 136 (compared unsigned).
std::optional<int16_t> orbType(double number) {
  // As unsigned, -1 becomes a huge number and is refused by the same test as 137. A result always
  // fits int16_t.
  const auto type = static_cast<uint32_t>(LuaTruncToInt32(number));
  if (type > kMaxOrbType) return std::nullopt;
  return static_cast<int16_t>(type);
}

// Turns the Lua tables into description records. Its methods work on the table at the top of the
// stack and pop what they push, so a field read always refers to the table the caller left there.
// Errors are recorded in the shared LuaDataReader instead of being thrown, so callers have to ask
// ok() before they keep a result.
class ItemDescReader {
 public:
  ItemDescReader(LuaDataReader& r, int32_t language) : r_(r), L(r.L), language_(language) {}

  // Desc[1..count], each a table handed to read(index) with the table at the
  // top; a missing or non-table element fails the read with its index.
  template <class F>
  void ForEachDesc(const char* global, int32_t count, F&& read) {
    r_.PushGlobal(global);
    r_.Enter(global);
    if (!lua_istable(L, -1)) {
      // Fail does not leave the function: the loop below is skipped because ok() is now false, and
      // the closing Leave and Pop still run.
      r_.Fail(std::string("a table is required, got ") + lua_typename(L, lua_type(L, -1)));
    }
    // Runs to the type count and not to the length of the list, so a gap is noticed and surplus
    // elements are not read. Lua counts from 1, while read gets the index from 0: Desc[1] is type
    // 0.
    for (int32_t i = 1; i <= count && r_.ok(); ++i) {
      r_.EnterIndex(i);
      r_.PushIndex(i);
      if (lua_istable(L, -1)) {
        read(i - 1);
      } else {
        r_.Fail(std::string("missing: every index up to ") + std::to_string(count) + " needs a table, got " +
                lua_typename(L, lua_type(L, -1)));
      }
      r_.Pop();
      r_.Leave();
    }
    r_.Leave();
    r_.Pop();
  }

  bool ok() const { return r_.ok(); }

  template <class T>
  T Int(const char* key, T fallback) {
    return r_.Integer<T>(key, fallback);
  }

  void ReadRanks(EquipRankList& ranks) {
    const int n = r_.LengthOfTop();
    // An empty rank list is no error here; the type then has no ranks and GetEquipRankDesc returns
    // null for it.
    if (n <= 0) return;
    // Sized before reading, so the references given to ReadRank stay valid throughout.
    ranks.resize(static_cast<size_t>(n));
    r_.ForEachRecord(n, [&](int r) { ReadRank(ranks[static_cast<size_t>(r)]); });
  }

  void ReadBasic(BasicItemDesc& d) {
    d.order = Int<uint32_t>("order", 0);
    d.buy = Int<uint32_t>("buy", 0);
    d.sell = Int<uint32_t>("sell", 0);
    d.flags = Int<uint32_t>("flags", 0);
    // Fixed orbs have no level, so the second argument is dropped.
    ReadOrbList("orbs", [&](OrbDataPtr orb, int32_t) { d.orbs.push_back(std::move(orb)); });
  }

  void ReadSukima(SukimaDesc& d) {
    d.order = Int<uint32_t>("order", 0);
    d.buy = Int<uint32_t>("buy", 0);
    d.sell = Int<uint32_t>("sell", 0);
    r_.PushField("stride");
    if (lua_istable(L, -1)) {
      // With "stride" at the top, these two keys come from the inner table and not from the
      // container's own prices read above.
      d.stride_buy = Int<uint16_t>("buy", 0);
      d.stride_sell = Int<uint16_t>("sell", 0);
    } else {
      r_.Enter("stride");
      r_.Fail("a container needs its \"stride\" table with \"buy\" and \"sell\"");
      r_.Leave();
    }
    r_.Pop();
    // Needs the Pop before it: flags and orbs belong to the container, not to "stride".
    d.flags = Int<uint32_t>("flags", 0);
    ReadOrbList("orbs", [&](OrbDataPtr orb, int32_t) { d.orbs.push_back(std::move(orb)); });
  }

  void ReadOrb(OrbDesc& d, int16_t type) {
    d.order = Int<uint32_t>("order", 0);
    d.buy = Int<uint32_t>("buy", 0);
    d.sell = Int<uint32_t>("sell", 0);
    d.flags = Int<uint32_t>("flags", 0);
    r_.Text("format", d.format);
    r_.PushField("abbr");
    // Tests the exact type because lua_isstring would also accept a number. One string stands for
    // a single abbreviation, a table for one per target.
    if (lua_type(L, -1) == LUA_TSTRING) {
      d.abbr.push_back(TopText());
    } else if (lua_istable(L, -1)) {
      r_.Enter("abbr");
      const int n = r_.LengthOfTop();
      r_.Leave();
      for (int i = 1; i <= n && r_.CountElement(); ++i) {
        r_.PushIndex(i);
        // An element that is no string still takes a place as an empty text, so the later ones
        // keep their position, which is their target.
        d.abbr.push_back(lua_type(L, -1) == LUA_TSTRING ? TopText() : std::string());
        r_.Pop();
      }
    }
    r_.Pop();
    r_.PushField("data");
    // Read before "import_limit", which starts as a copy of these parameters.
    if (lua_istable(L, -1)) d.data = NewOrb(type, nullptr, true);
    r_.Pop();
    r_.PushField("import_limit");
    // Values the limit table does not give come from the defaults just read; without a "data"
    // table the base is null and nothing is copied.
    if (lua_istable(L, -1)) d.import_limit = NewOrb(type, d.data.get(), true);
    r_.Pop();
    r_.PushField("exceptions");
    if (lua_istable(L, -1)) {
      r_.Enter("exceptions");
      const int n = r_.LengthOfTop();
      for (int i = 1; i <= n && r_.ok() && r_.CountElement(); ++i) {
        r_.PushIndex(i);
        if (lua_istable(L, -1)) {
          OrbTargetDesc target;
          // Reads the exception's own table, still at the top, in instance mode, so the target it
          // names is taken along.
          target.data = NewOrb(type, nullptr, false);
          // The orb's own prices are the fallback, so they must have been read by now: with d.buy
          // at 500, an exception without "buy" also costs 500.
          target.buy = Int<uint32_t>("buy", d.buy);
          target.sell = Int<uint32_t>("sell", d.sell);
          r_.PushField("import_limit");
          if (lua_istable(L, -1)) target.import_limit = NewOrb(type, target.data.get(), true);
          r_.Pop();
          // Elements that are no tables leave no gap, so a position in this vector need not be the
          // position in the data; the target has to be taken from the entry's data.
          d.exceptions.push_back(std::move(target));
        }
        r_.Pop();
      }
      r_.Leave();
    }
    r_.Pop();
    r_.PushField("conflict");
    ForEachNumber([&](double number) {
      // Numbers outside the orb types are dropped without failing the load: {3, 200, 5} leaves 3
      // and 5.
      if (const std::optional<int16_t> other = orbType(number)) d.conflict.push_back(*other);
    });
    r_.Pop();
  }

  void ReadGlobal(ItemGlobalDesc& d) {
    // These fallbacks repeat the initial values in ItemGlobalDesc and are what counts after a
    // load, so a changed default has to be changed in both places.
    d.MaxOrbSlot = Int<uint8_t>("MaxOrbSlot", 20);
    d.MaxAbilities = Int<uint8_t>("MaxAbilities", 10);
    d.ReincarnationMaxLevelStride = Int<uint8_t>("ReincarnationMaxLevelStride", 20);
    d.LevelPriceStride = Int<uint16_t>("LevelPriceStride", 100);
    d.AugPriceStride = Int<uint16_t>("AugPriceStride", 50);
    d.ReincarnationLimitLevel = Int<uint32_t>("ReincarnationLimitLevel", 999);
    const std::pair<const char*, std::vector<uint8_t>*> lists[] = {
        {"RarityMaxLevel", &d.RarityMaxLevel}, {"RarityMaxAttack", &d.RarityMaxAttack},
        {"RarityMaxDefense", &d.RarityMaxDefense}, {"RarityMaxAug", &d.RarityMaxAug},
        {"RarityMaxOrbSlot", &d.RarityMaxOrbSlot}};
    for (const auto& [key, list] : lists) {
      r_.PushField(key);
      // Only a table is taken. A missing list, or a plain number in its place, leaves the vector
      // empty, and RarityLimit then reports no cap.
      if (lua_istable(L, -1)) {
        r_.Enter(key);
        const int n = r_.LengthOfTop();
        r_.Leave();
        for (int i = 1; i <= n && r_.CountElement(); ++i) list->push_back(r_.NumberAt<uint8_t>(i));
      }
      r_.Pop();
    }
  }

  // CaptionDesc[1..15]: per category a list of types, each a list of variant
  // tables or itself the only variant.
  void ReadCaptions(Orrin::Tables::ItemCaptionTables& tables) {
    // Fills the shared text tables directly, without a temporary table: if a later category fails,
    // the texts read before it stay until FreeItemDatabase.
    r_.PushGlobal("CaptionDesc");
    r_.Enter("CaptionDesc");
    if (!lua_istable(L, -1)) {
      r_.Fail(std::string("a table is required, got ") + lua_typename(L, lua_type(L, -1)));
    }
    for (int32_t c = 0; c < kItemCategoryCount && r_.ok(); ++c) {
      r_.EnterIndex(c + 1);
      r_.PushIndex(c + 1);
      if (!lua_istable(L, -1)) {
        // A category without texts still needs an empty table here; only a missing or non-table
        // one fails.
        r_.Fail(std::string("every category 1..15 needs its list of types, got ") +
                lua_typename(L, lua_type(L, -1)));
      } else {
        const int n = r_.LengthOfTop();
        auto& types = tables[static_cast<size_t>(c)];
        // The number of types comes from the data and not from ItemTypeCount, so GetItemText is
        // bounded by what the texts hold.
        if (n > 0) types.resize(static_cast<size_t>(n));
        r_.ForEachTable(std::max(n, 0), [&](int t) { ReadCaptionType(c, types[static_cast<size_t>(t)]); });
      }
      r_.Pop();
      r_.Leave();
    }
    r_.Leave();
    r_.Pop();
  }

 private:
  void ReadRank(EquipRankDesc& d) {
    d.order = Int<uint32_t>("order", 0);
    // The fallback -1 means no appearance; 0 would be the first texture type.
    d.tex = Int<int16_t>("tex", -1);
    d.exp_mag = Int<uint16_t>("exp_mag", 100);
    d.attack = Int<uint16_t>("attack", 0);
    d.attack_stride = Int<uint16_t>("attack_stride", 0);
    d.defense = Int<uint16_t>("defense", 0);
    d.defense_stride = Int<uint16_t>("defense_stride", 0);
    d.max_aug = Int<uint8_t>("max_aug", 0);
    d.max_aug_stride = Int<uint8_t>("max_aug_stride", 0);
    d.orb_slot = Int<uint8_t>("orb_slot", 0);
    d.orb_slot_stride = Int<uint8_t>("orb_slot_stride", 0);
    d.attack_growth = Int<uint8_t>("attack_growth", 0);
    d.defense_growth = Int<uint8_t>("defense_growth", 0);
    d.max_aug_growth = Int<uint8_t>("max_aug_growth", 0);
    d.orb_slot_growth = Int<uint8_t>("orb_slot_growth", 0);
    d.level = Int<uint16_t>("level", 0);
    d.rarity = Int<uint8_t>("rarity", 0);
    d.flags = Int<uint8_t>("flags", 0);
    d.buy = Int<uint32_t>("buy", 0);
    d.sell = Int<uint32_t>("sell", 0);
    ReadOrbList("orbs", [&](OrbDataPtr orb, int32_t) { d.orbs.push_back(std::move(orb)); });
    // Has to follow the reading of the fixed orbs, so that each has a slot: orb_slot 2 with three
    // orbs becomes 3, orb_slot 4 stays 4. The count is held to 255 before the cast, since a larger
    // one would wrap in the byte.
    d.orb_slot = static_cast<uint8_t>(std::max<size_t>(d.orb_slot, std::min<size_t>(d.orbs.size(), 255)));
    // Here the level counts: it is kept beside the orb and says from which item level the ability
    // applies.
    ReadOrbList("abilities", [&](OrbDataPtr orb, int32_t lv) { d.abilities.push_back({std::move(orb), lv}); });
    ReadOrbList("resonance", [&](OrbDataPtr orb, int32_t lv) { d.resonance.push_back({std::move(orb), lv}); });
    ReadEffect("swing", d.swing);
    ReadEffect("hit", d.hit);
  }

  void ReadEffect(const char* key, EquipEffectDesc& d) {
    r_.PushField(key);
    if (lua_istable(L, -1)) {
      d.effect = Int<int16_t>("effect", -1);
      d.se = Int<int16_t>("se", -1);
      // Looks for "color" in the table at the top, so it has to run before the Pop below.
      ReadDescColor(d.color, L);
    }
    r_.Pop();
  }

  // A new orb of the type: a copy of `base` when given, then the table at the
  // top read in the mode given. Null when the orb cannot be made.
  OrbDataPtr NewOrb(int16_t type, const OrbData* base, bool descriptionMode) {
    OrbDataPtr orb = own(CreateOrbData(type));
    if (!orb) return nullptr;
    // The copy comes before the table is read; the other way round it would overwrite the values
    // the table gives.
    if (base != nullptr) static_cast<void>(orb->CopyFrom(base));
    orb->ReadParams(L, descriptionMode);
    return orb;
  }

  // "orbs", "abilities", "resonance": a list or a single orb; each element
  // an orb type (the description's defaults, level 0) or a table {type,
  // parameters..., lv = level}. Types above 136 and orbs that cannot be made
  // are skipped.
  template <class Add>
  void ReadOrbList(const char* key, Add&& add) {
    r_.PushField(key);
    // A bare number is a list of one: orbs = 5 gives orb type 5. A table is always taken as a
    // list, so {5, {7, lv = 10}} gives type 5 at level 0 and type 7 at level 10, while {7, lv = 3}
    // is a list holding only the number 7 and its lv is not read.
    if (lua_type(L, -1) == LUA_TNUMBER) {
      AddOrbElement(add);
    } else if (lua_istable(L, -1)) {
      r_.Enter(key);
      const int n = r_.LengthOfTop();
      r_.Leave();
      for (int i = 1; i <= n && r_.CountElement(); ++i) {
        r_.PushIndex(i);
        AddOrbElement(add);
        r_.Pop();
      }
    }
    r_.Pop();
  }

  template <class Add>
  void AddOrbElement(Add& add) {
    // The exact type is tested, so a numeric string such as "5" is not taken for an orb type.
    if (lua_type(L, -1) == LUA_TNUMBER) {
      const std::optional<int16_t> type = orbType(lua_tonumber(L, -1));
      if (!type) return;
      OrbDataPtr orb = own(CreateOrbData(*type));
      if (!orb) return;
      // Takes the defaults through the orb's description, which is why the orb entry runs before
      // the tables that name orbs.
      orb->ResetToDesc();
      add(std::move(orb), 0);
    } else if (lua_istable(L, -1)) {
      r_.PushIndex(1);
      const std::optional<int16_t> type =
          lua_type(L, -1) == LUA_TNUMBER ? orbType(lua_tonumber(L, -1)) : std::nullopt;
      // The type must be off the stack before "lv" and the parameters are read, since both expect
      // the element's table at the top.
      r_.Pop();
      if (!type) return;
      const int32_t lv = Int<int32_t>("lv", 0);
      if (OrbDataPtr orb = NewOrb(*type, nullptr, false)) add(std::move(orb), lv);
    }
  }

  // The value at the top as a list of numbers or one number.
  template <class F>
  void ForEachNumber(F&& each) {
    // Reads the value without popping it; that is left to the caller. List elements that are no
    // numbers are passed over.
    if (lua_type(L, -1) == LUA_TNUMBER) {
      each(lua_tonumber(L, -1));
    } else if (lua_istable(L, -1)) {
      const int n = r_.LengthOfTop();
      for (int i = 1; i <= n && r_.CountElement(); ++i) {
        r_.PushIndex(i);
        if (lua_type(L, -1) == LUA_TNUMBER) each(lua_tonumber(L, -1));
        r_.Pop();
      }
    }
  }

  std::string TopText() {
    size_t length = 0;
    // Expects a string at the top. The length comes from Lua, so zero bytes inside the text are
    // kept; what exceeds kMaxText is cut off.
    const char* text = lua_tolstring(L, -1, &length);
    return std::string(text, std::min<size_t>(length, kMaxText));
  }

  // A string field; anything else reads as empty.
  std::string StringField(const char* key) {
    std::string out;
    r_.PushField(key);
    const bool isString = lua_type(L, -1) == LUA_TSTRING;
    // Popped before Text runs, because Text looks the key up again in the table that must then be
    // at the top.
    r_.Pop();
    if (isString) r_.Text(key, out);
    return out;
  }

  void ReadCaptionType(int32_t category, std::vector<ItemTextRecord>& variants) {
    // The first element tells the two forms apart: {{name = "A"}, {name = "B"}} gives two
    // variants, {name = "A"} gives one.
    r_.PushIndex(1);
    const bool hasVariants = lua_istable(L, -1);
    r_.Pop();
    if (hasVariants) {
      const int n = r_.LengthOfTop();
      if (n > 0) variants.resize(static_cast<size_t>(n));
      r_.ForEachRecord(std::max(n, 0), [&](int v) {
        ReadTextRecord(variants[static_cast<size_t>(v)]);
        // Pairs may stand in each variant as well as in the type's own table, which is read after
        // the loop; both go to the same category.
        ReadAutoComplete(category);
      });
    } else {
      variants.resize(1);
      ReadTextRecord(variants[0]);  // the type's own table: its pairs are read below
    }
    ReadAutoComplete(category);
  }

  void ReadTextRecord(ItemTextRecord& record) {
    record.name = StringField("name");
    if (language_ == kJapanese) record.yomi = StringField("yomi");
    record.caption = StringField("caption");
    // Tabs are taken out of captions only; names and readings keep theirs.
    std::erase(record.caption, '\t');
    record.abbreviation = StringField("abbreviation");
  }

  // "auto_complete" = { {reading, text}, ... } to the item-name completions.
  void ReadAutoComplete(int32_t category) {
    r_.PushField("auto_complete");
    if (lua_istable(L, -1)) {
      r_.Enter("auto_complete");
      const int n = r_.LengthOfTop();
      r_.Leave();
      for (int i = 1; i <= n && r_.CountElement(); ++i) {
        r_.PushIndex(i);
        if (lua_istable(L, -1)) {
          r_.PushIndex(1);
          // The pair's table has moved to -2 because its first element now lies above it.
          LuaRawIndex(L, -2, 2);
          if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TSTRING) {
            // The text was pushed last, so it comes off first and the reading after it; both are
            // copied before their Pop.
            const std::string text = TopText();
            r_.Pop();
            const std::string reading = TopText();
            r_.Pop();
            // Passes the position of the pair in its own list, counted from 0; skipped elements
            // still count.
            AutoCompleteTree::getInstance().Register(category, i - 1, reading, text);
          } else {
            r_.Pop(2);
          }
        }
        r_.Pop();
      }
    }
    r_.Pop();
  }

  static constexpr size_t kMaxText = 65535;

  LuaDataReader& r_;
  // Taken once from the reader, so the reader and this class work on the same stack.
  lua_State* const L;
  int32_t language_;
};

// Loads and runs one chunk on the thread; false (logged, entry named) when it
// does not compile or raises an error.
bool runChunk(lua_State* L, const char* bytes, size_t size, const std::string& name) {
  const int top = lua_gettop(L);
  // The leading "=" makes Lua show the name as it stands in its messages, without the [string
  // "..."] form.
  const std::string chunkName = "=" + name;
  if (LuaLoadText(L, bytes, size, chunkName.c_str()) != 0) {
    // The message lies at the top of the stack, so it is logged before the stack is reset.
    LuaLogError(L, -1, name.c_str());
    lua_settop(L, top);
    return false;
  }
  // Asks for no results: a chunk hands over its data only through the global it sets.
  const bool ran = LuaProtectedCall(L, 0, 0, name.c_str()) == 0;  // logs the error
  lua_settop(L, top);
  return ran;
}

// Reads the global the entry's chunk left into the store; a table read in
// part stays out of it.
template <class T>
void keep(const ItemDescReader& read, std::vector<T>& out, std::vector<T>& table) {
  // On failure the store's table is left alone; it is empty then, since a load begins by clearing
  // everything.
  if (read.ok()) out = std::move(table);
}

void readEntry(ItemDescReader& read, int32_t entry) {
  ItemDatabaseStore& s = ItemDatabaseStore::getInstance();
  auto equip = [&read](std::vector<EquipRankList>& out, int32_t count) {
    // All elements exist before the read starts, so every index that ForEachDesc hands out is
    // valid.
    std::vector<EquipRankList> table(static_cast<size_t>(count));
    read.ForEachDesc("Desc", count, [&](int32_t t) { read.ReadRanks(table[static_cast<size_t>(t)]); });
    keep(read, out, table);
  };
  auto basic = [&read](std::vector<BasicItemDesc>& out, int32_t count) {
    std::vector<BasicItemDesc> table(static_cast<size_t>(count));
    read.ForEachDesc("Desc", count, [&](int32_t t) { read.ReadBasic(table[static_cast<size_t>(t)]); });
    keep(read, out, table);
  };
  // For entries 0 to 10 the entry number is also the item category, so it serves to ask for the
  // type count.
  const int32_t count = ItemTypeCount(entry);
  switch (entry) {
    case 0: equip(s.weapons, count); break;
    case 1: equip(s.shields, count); break;
    case 2: equip(s.amulets, count); break;
    case 3: basic(s.foods, count); break;
    case 4: basic(s.drugs, count); break;
    case 5: basic(s.cards, count); break;
    case 6: basic(s.tags, count); break;
    case 7: {
      std::vector<SukimaDesc> table(static_cast<size_t>(count));
      read.ForEachDesc("Desc", count, [&](int32_t t) { read.ReadSukima(table[static_cast<size_t>(t)]); });
      keep(read, s.sukimas, table);
      break;
    }
    case kOrbEntry: {
      std::vector<OrbDesc> table(static_cast<size_t>(count));
      // The table being read answers GetOrbDesc until the read ends, however it ends.
      struct Reading {
        // Declared after the table, so it is destroyed first: the pointer is cleared while the
        // vector still exists.
        ItemDatabaseStore& s;
        ~Reading() { s.orbsReading = nullptr; }
      } reading{s};
      // Set before the first orb is read, so that orbs created during the read find a description
      // for their type.
      s.orbsReading = &table;
      read.ForEachDesc("Desc", count,
                       [&](int32_t t) { read.ReadOrb(table[static_cast<size_t>(t)], static_cast<int16_t>(t)); });
      keep(read, s.orbs, table);
      break;
    }
    case 9: {
      std::vector<OtherDesc> table(static_cast<size_t>(count));
      read.ForEachDesc("Desc", count, [&](int32_t t) {
        OtherDesc& d = table[static_cast<size_t>(t)];
        d.order = read.Int<uint32_t>("order", 0);
        d.buy = read.Int<uint32_t>("buy", 0);
        d.sell = read.Int<uint32_t>("sell", 0);
        d.flags = read.Int<uint32_t>("flags", 0);
      });
      keep(read, s.others, table);
      break;
    }
    case 10: {
      std::vector<MaterialDesc> table(static_cast<size_t>(count));
      read.ForEachDesc("Desc", count, [&](int32_t t) {
        MaterialDesc& d = table[static_cast<size_t>(t)];
        d.order = read.Int<uint32_t>("order", 0);
        d.buy = read.Int<uint32_t>("buy", 0);
        d.sell = read.Int<uint32_t>("sell", 0);
        d.rarity = read.Int<uint32_t>("rarity", 1);
      });
      keep(read, s.materials, table);
      break;
    }
    // The only entry read straight into its destination, without keep().
    case kCaptionEntry: read.ReadCaptions(Orrin::Tables::itemCaptionTables()); break;
    default: break;
  }
}

// What the encyclopedia's item list is built from.
DictionaryDesc::ItemSource itemSource() {
  DictionaryDesc::ItemSource source;
  // The callbacks hold no table pointers but look everything up when called, and the ranks are
  // returned as copies.
  source.equipRanks = [](int32_t category, int32_t type) {
    std::vector<DictionaryDesc::EquipRank> ranks;
    if (const EquipRankList* list = GetEquipRankTable(category, type)) {
      for (const EquipRankDesc& rank : *list) ranks.push_back({rank.order, rank.tex});
    }
    return ranks;
  };
  source.typeOrder = [](int32_t category, int32_t type) -> std::optional<uint32_t> {
    return std::visit(
        [type](const auto& table) -> std::optional<uint32_t> {
          using T = std::decay_t<decltype(table)>;
          // Equipment has its sort order per rank and not per type, so it gives none here. The
          // choice is made at compile time because a rank list has no order member and monostate
          // cannot be dereferenced.
          if constexpr (std::is_same_v<T, std::monostate> ||
                        std::is_same_v<T, const std::vector<EquipRankList>*>) {
            return std::nullopt;
          } else {
            if (static_cast<uint32_t>(type) >= table->size()) return std::nullopt;
            return (*table)[static_cast<uint32_t>(type)].order;
          }
        },
        GetItemDescTable(category));
  };
  return source;
}

using ChunkSource = std::function<bool(int32_t entry, std::vector<char>& bytes)>;

bool loadAll(ScriptManager& scripts, const ChunkSource& source, int32_t language) {
  // Also empties the completion tree, so loading twice does not register the same pairs a second
  // time.
  FreeItemDatabase();
  StartupScriptScope scope(scripts);
  lua_State* L = scope.thread();
  if (L == nullptr) {
    VX_LOG_ERROR << "The item database cannot be read: no script state";
    return false;
  }
  // Has to precede the first chunk, since the chunks may use these enumerations while they run.
  if (!scope.publish(&LuaExportItemDescEnums, "the item database's enumerations")) return false;
  std::vector<char> bytes;
  for (const int32_t entry : kEntryOrder) {
    const std::string name = gameFileName(FileGroup::ItemDesc, -1, entry);
    if (!source(entry, bytes)) {
      VX_LOG_ERROR << "Data file " << name << " is missing or cannot be read";
      return false;
    }
    if (!runChunk(L, bytes.data(), bytes.size(), name)) {
      VX_LOG_ERROR << "The item database stopped at " << name << ": the chunk failed";
      return false;
    }
    // Raw reads with the collector stopped: no script runs while they do.
    lua_gc(L, LUA_GCSTOP, 0);
    LuaRawGlobal(L, entry == kCaptionEntry ? "CaptionDesc" : "Desc");
    // Records the length the data really has, or -1 when the global is no table. ForEachDesc stops
    // at the type count, so a list that is too long shows only here.
    ItemDatabaseStore::getInstance().sourceLengths[static_cast<size_t>(entry)] =
        lua_istable(L, -1) ? static_cast<int32_t>(std::min<size_t>(lua_objlen(L, -1), INT32_MAX)) : -1;
    lua_pop(L, 1);
    // Made anew for each entry, so a failure carries that entry's name.
    LuaDataReader reader(L, name);
    ItemDescReader read(reader, language);
    // Handled apart because "Desc" is here one table of constants and not a list of types.
    if (entry == kGlobalEntry) {
      auto global = std::make_unique<ItemGlobalDesc>();
      reader.PushGlobal("Desc");
      if (lua_istable(L, -1)) {
        read.ReadGlobal(*global);
      } else {
        reader.Enter("Desc");
        reader.Fail(std::string("a table is required, got ") + lua_typename(L, lua_type(L, -1)));
      }
      reader.Pop();
      // Moved in only after a full read, so GetItemGlobalDesc returns null and not half-read
      // constants after a failure.
      if (reader.ok()) ItemDatabaseStore::getInstance().global = std::move(global);
    } else {
      readEntry(read, entry);
    }
    // Comes before the test of the reader, so the early return does not leave the collector
    // stopped.
    lua_gc(L, LUA_GCRESTART, 0);
    if (!reader.ok()) return false;
  }
  // Reached only when all thirteen entries have been read; the encyclopedia gets its source at the
  // same point, so it is not pointed at a partial load.
  ItemDatabaseStore::getInstance().loaded = true;
  DictionaryDesc::SetItemSource(itemSource());
  return true;
}

}  // namespace

bool LoadItemDatabase(FileId& fileId, ScriptManager& scripts, int32_t language) {
  if (!fileId.set(static_cast<int32_t>(FileGroup::ItemDesc), -1)) {
    VX_LOG_ERROR << "The item database cannot be read: " << kArchiveNames[FileGroup::ItemDesc]
                 << " cannot be selected";
    return false;
  }
  const bool ok = loadAll(
      scripts,
      [&fileId](int32_t entry, std::vector<char>& bytes) {
        int32_t size = 0;
        void* data = LoadFileToMemory(fileId, entry, &size);
        if (data == nullptr) return false;
        const char* begin = static_cast<const char*>(data);
        // Copies the file into the buffer that all entries share, replacing the previous one; a
        // negative size counts as empty.
        bytes.assign(begin, begin + std::max(size, 0));
        // The loaded block is released here, after the copy, so the caller has only the vector to
        // look after.
        std::free(data);
        return true;
      },
      language);
  // Runs after success and failure alike, so the archive does not stay selected in the caller's
  // object.
  fileId.reset();
  return ok;
}

bool LoadItemDatabaseChunks(ScriptManager& scripts, const std::vector<std::string>& chunks, int32_t language) {
  return loadAll(
      scripts,
      [&chunks](int32_t entry, std::vector<char>& bytes) {
        // Fails when the entry is asked for and not up front: since entry 8 runs first, a list of
        // eight chunks or fewer stops before anything is read.
        if (static_cast<size_t>(entry) >= chunks.size()) return false;
        const std::string& chunk = chunks[static_cast<size_t>(entry)];
        bytes.assign(chunk.begin(), chunk.end());
        return true;
      },
      language);
}
