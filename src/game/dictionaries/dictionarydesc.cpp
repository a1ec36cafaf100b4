/*
 * Fills the encyclopedia's records from Lua tables and hands them out sorted. Load and LoadChunks
 * differ only in how the scripts are run; both go through loadChunks, which empties the object,
 * publishes the enumerations, runs the scripts, reads the tables they left as globals and last
 * builds the item list. The item list comes from callbacks kept outside the object, so
 * SetItemSource has to run before a load for items to appear. The Get methods add shared pointers
 * to the caller's vector, so a record someone holds outlives a later Clear.
 */
#include "game/dictionaries/dictionarydesc.h"

#include <algorithm>

#include "game/dictionaries/startuptables.h"
#include "game/dictionaries/uipictureenums.h"
#include "game/files/filesystem.h"
#include "game/script/gameenums.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamevarstore.h"
#include "vx/system/logging.h"

namespace {

constexpr size_t kInitialBuckets = 8;

// Item categories in the list, with their type counts, in building order.
struct ListedCategory {
  int32_t category;
  int32_t typeCount;
  bool equipment;  // one record per rank entry
};
// Category 8 has no row, so none of its types reach the list, whatever the source knows about it.
// A count is an exclusive bound: 197 makes BuildItemList ask for types 0 to 196 and no further.
constexpr ListedCategory kListedCategories[] = {
    {0, 197, true}, {1, 221, true}, {2, 55, true},  {3, 64, false},  {4, 84, false},
    {5, 70, false}, {6, 20, false}, {7, 24, false}, {9, 96, false}, {10, 163, false},
};

// A function-local static is built on first use, so a source can be set before any DictionaryDesc
// exists. It starts with both callbacks empty, which BuildItemList accepts.
DictionaryDesc::ItemSource& itemSource() {
  static DictionaryDesc::ItemSource source;
  return source;
}

// Empties the map before resizing it: rehash cannot go below size divided by load factor, so a map
// still holding 100 records would keep at least 100 buckets. The count of 8 is a minimum that the
// library may round up.
template <class M>
void prepare(M& map) {
  map.clear();
  map.max_load_factor(1.0f);
  map.rehash(kInitialBuckets);
}

// Reads the global list `name` element by element: a record is made, filled
// and handed to insert for every element that is a table.
template <class Record, class Fill, class Insert>
void readList(LuaDataReader& r, const char* name, Fill fill, Insert insert) {
  const int n = r.OpenGlobalList(name);
  r.Enter(name);
  r.ForEachRecord(n, [&](int) {
    // A new record per element means that a field the script leaves out cannot inherit a value
    // from the element before.
    auto record = std::make_shared<Record>();
    fill(*record);
    insert(std::move(record));
  });
  r.Leave();
  r.Pop();
}

template <class Record>
void sortByNo(std::vector<std::shared_ptr<Record>>& out) {
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->no < b->no; });
}

template <class Map, class Record>
void collect(const Map& records, std::vector<std::shared_ptr<Record>>& out) {
  for (const auto& [key, record] : records) out.push_back(record);
  sortByNo(out);
}

}  // namespace

// A list that holds just -1 is not empty and names no flag, so the character stays closed. With
// {-1, 12} only flag 12 decides.
bool DictionaryDesc::CharactorData::IsOpen(const GameVarStore& vars) const {
  if (open_flag.empty()) return true;
  return std::any_of(open_flag.begin(), open_flag.end(), [&vars](int32_t flag) { return flag != -1 && vars.GetFlag(flag); });
}

DictionaryDesc& DictionaryDesc::GetInstance() {
  static DictionaryDesc instance;
  return instance;
}

// Replaces the source for all DictionaryDesc objects but leaves item lists already built as they
// are; the next load uses the new one.
void DictionaryDesc::SetItemSource(ItemSource source) { itemSource() = std::move(source); }

DictionaryDesc::DictionaryDesc() { Clear(); }

// Leaves the item source alone, since it is not part of the object. The constructor relies on this
// method too, to give the maps their load factor and first buckets.
void DictionaryDesc::Clear() {
  prepare(characters_);
  prepare(enemies_);
  prepare(traps_);
  prepare(landforms_);
  prepare(conditions_);
  items_.clear();
  orbs_.clear();
  prepare(shotCharacters_);
  prepare(shots_);
  blackList_.clear();
}

bool DictionaryDesc::Load(FileId& fileId, ScriptManager& scripts) {
  // The scripts are passed as a callback because loadChunks must clear the object and publish the
  // enumerations before they run.
  return loadChunks(
      scripts, [&] { return RunStartupEntries(fileId, scripts, FileGroup::Dictionary, kEntryCount); },
      kArchiveNames[FileGroup::Dictionary]);
}

bool DictionaryDesc::LoadChunks(ScriptManager& scripts, const std::vector<std::string>& chunks) {
  return loadChunks(
      scripts,
      [&] {
        for (size_t i = 0; i < chunks.size(); ++i) {
          // A leading "=" tells Lua to show the rest of the chunk name as it stands in error
          // messages.
          const std::string name = "=" + gameFileName(FileGroup::Dictionary, -1, static_cast<int32_t>(i));
          if (!scripts.RunChunk(chunks[i].data(), chunks[i].size(), name.c_str())) return false;
        }
        return true;
      },
      kArchiveNames[FileGroup::Dictionary]);
}

// On each false return the object stays empty, because Clear comes first and nothing is stored
// before read.
bool DictionaryDesc::loadChunks(ScriptManager& scripts, const std::function<bool()>& runChunks,
                                const std::string& file) {
  Clear();
  StartupScriptScope scope(scripts);
  if (scope.thread() == nullptr) {
    VX_LOG_ERROR << file << " not read: no script state";
    return false;
  }
  static_cast<void>(scope.publish(&LuaExportGameEnums, "game enumerations"));
  static_cast<void>(scope.publish(&RegisterUIEnums, "UI enumerations"));
  if (!runChunks()) return false;
  scope.holdCollector();
  LuaDataReader reader = StartupReader(scope.thread(), file);
  read(reader);
  // Has to follow read, which fills the black list that is applied here.
  BuildItemList(itemSource());
  return true;
}

// The maps are keyed by a field of the record, not by its position in the script: an element
// without that field is filed under -1, the field's default.
void DictionaryDesc::read(LuaDataReader& r) {
  readList<CharactorData>(
      r, "actor_dictionary",
      [&r](CharactorData& c) {
        c.no = r.Integer<int32_t>("no", -1);
        c.actor_type = r.Integer<int32_t>("actor_type", -1);
        c.sprite = r.Integer<int32_t>("sprite", -1);
        r.Text("name", c.name);
        r.Text("cast", c.cast);
        r.Text("text", c.text);
        // The second argument is an offset added to each number: a script's {1, 3} is stored as
        // {0, 2}. The flags below use 0, so their -1 marker survives.
        c.voice = r.IntList("voice", -1);
        c.open_flag = r.IntList("open_flag", 0);
      },
      [this](std::shared_ptr<CharactorData> c) { characters_[c->no] = std::move(c); });
  readList<EnemyData>(
      r, "enemy_catalogue",
      [&r](EnemyData& e) {
        e.no = r.Integer<int32_t>("no", -1);
        e.actor_type = r.Integer<int32_t>("actor_type", -1);
        e.actor_category = r.Integer<int32_t>("actor_category", -1);
        e.origin_rank = r.Integer<int32_t>("origin_rank", 1);
        e.count_rank = r.Integer<int32_t>("count_rank", -1);
        e.icon = r.Integer<int32_t>("icon", -1);
        r.Text("name", e.name);
        r.Text("classname", e.classname);
        r.Text("fullname", e.fullname);
        r.Text("race", e.race);
        r.Text("properties", e.properties);
        r.Text("entry", e.entry);
        r.Text("text", e.text);
      },
      [this](std::shared_ptr<EnemyData> e) { enemies_.emplace(e->actor_type, std::move(e)); });
  readList<TrapData>(
      r, "trap_dictionary",
      [&r](TrapData& t) {
        t.no = r.Integer<int32_t>("no", -1);
        t.type = r.Integer<int32_t>("type", -1);
        r.Text("caption", t.caption);
        r.Text("denger", t.denger);
        r.Text("vanish", t.vanish);
        r.Text("orb", t.orb);
        t.icon = r.Integer<int32_t>("icon", -1);
      },
      [this](std::shared_ptr<TrapData> t) { traps_.emplace(t->type, std::move(t)); });
  readList<LandformData>(
      r, "landform_dictionary",
      [&r](LandformData& l) {
        l.no = r.Integer<int32_t>("no", -1);
        l.type = r.Integer<int32_t>("type", -1);
        r.Text("caption", l.caption);
        l.icon = r.Integer<int32_t>("icon", -1);
      },
      [this](std::shared_ptr<LandformData> l) { landforms_.emplace(l->type, std::move(l)); });
  readList<ConditionData>(
      r, "condition_dictionary",
      [&r](ConditionData& c) {
        c.no = r.Integer<int32_t>("no", -1);
        c.type = r.Integer<int32_t>("type", -1);
        r.Text("caption", c.caption);
        r.Text("denger", c.denger);
        r.Text("orb", c.orb);
        c.icon = r.Integer<int32_t>("icon", -1);
        c.actor_type = r.Integer<int32_t>("actor_type", -1);
        c.actor_category = r.Integer<int32_t>("actor_category", -1);
      },
      [this](std::shared_ptr<ConditionData> c) { conditions_.emplace(c->type, std::move(c)); });
  readList<OrbData>(
      r, "orb_dictionary",
      [&r](OrbData& o) {
        o.no = r.Integer<int32_t>("no", -1);
        o.type = r.Integer<int32_t>("type", -1);
        o.target = r.Integer<int32_t>("target", -1);
        o.flag = r.Integer<int32_t>("flag", 0);
        r.Text("name", o.name);
        r.Text("caption", o.caption);
      },
      [this](std::shared_ptr<OrbData> o) { orbs_.push_back(std::move(o)); });
  readList<ShotCharaData>(
      r, "shot_dictionary_charactor",
      [&r](ShotCharaData& s) {
        s.no = r.Integer<int32_t>("no", -1);
        s.actor_type = r.Integer<int32_t>("actor_type", -1);
        r.Text("name", s.name);
      },
      [this](std::shared_ptr<ShotCharaData> s) { shotCharacters_.emplace(s->actor_type, std::move(s)); });
  readList<ShotData>(
      r, "shot_dictionary",
      [&r](ShotData& s) {
        s.no = r.Integer<int32_t>("no", -1);
        s.charactor = r.Integer<int32_t>("charactor", -1);
        s.type = r.Integer<int32_t>("type", -1);
        r.Text("caption", s.caption);
        r.Text("name", s.name);
        r.Text("yomi", s.yomi);
        r.Text("point", s.point);
        r.Text("range", s.range);
        s.icon = r.Integer<int32_t>("icon", -1);
        r.Text("figure", s.figure);
        r.Text("hit", s.hit);
      },
      [this](std::shared_ptr<ShotData> s) { shots_.emplace(s->type, std::move(s)); });
  // Only elements without a non-negative `dlc` remove items.
  readList<BlackListEntry>(
      r, "item_black_list_dictionary",
      [&r](BlackListEntry& e) {
        e.category = r.Integer<int32_t>("category", 0);
        e.type = r.Integer<int32_t>("type", -1);
        e.rank = r.Integer<int32_t>("rank", 0);
        // An element with dlc = 0 is given type -1 and so falls out at the test below, just as one
        // that has no type does.
        if (r.Integer<int32_t>("dlc", -1) >= 0) e.type = -1;  // names no item
      },
      [this](std::shared_ptr<BlackListEntry> e) {
        if (e->type >= 0) blackList_.push_back(*e);
      });
}

// Can be called again after a load: the black list is kept from the last read and applied to the
// new list.
void DictionaryDesc::BuildItemList(const ItemSource& source) {
  items_.clear();
  for (const ListedCategory& listed : kListedCategories) {
    for (int32_t type = 0; type < listed.typeCount; ++type) {
      if (listed.equipment) {
        if (!source.equipRanks) continue;
        const std::vector<EquipRank> ranks = source.equipRanks(listed.category, type);
        // Three ranks give three items with ranks 0, 1 and 2; an empty vector gives none.
        for (size_t rank = 0; rank < ranks.size(); ++rank) {
          items_.push_back(std::make_shared<ItemData>(
              ItemData{ranks[rank].order, listed.category, type, static_cast<int32_t>(rank), ranks[rank].tex}));
        }
      } else if (source.typeOrder) {
        // Tests whether there is an order, not its value, so an order of 0 still yields an item.
        if (const std::optional<uint32_t> order = source.typeOrder(listed.category, type)) {
          // Rank 0 is fixed here, so a black list entry removes such an item only if its own rank
          // is 0, the default.
          items_.push_back(std::make_shared<ItemData>(ItemData{*order, listed.category, type, 0, -1}));
        }
      }
    }
  }
  // Removes a single rank, not the whole type: an entry for category 0, type 12, rank 2 leaves
  // ranks 0 and 1 in place. An entry that matches nothing has no effect.
  for (const BlackListEntry& banned : blackList_) {
    std::erase_if(items_, [&banned](const std::shared_ptr<ItemData>& item) {
      return item->category == banned.category && item->type == banned.type && item->rank == banned.rank;
    });
  }
}

std::shared_ptr<DictionaryDesc::CharactorData> DictionaryDesc::FindCharactor(int32_t no) const {
  const auto found = characters_.find(no);
  return found == characters_.end() ? nullptr : found->second;
}

void DictionaryDesc::GetCharactorRecords(std::vector<std::shared_ptr<CharactorData>>& out) const {
  collect(characters_, out);
}
void DictionaryDesc::GetEnemyRecords(std::vector<std::shared_ptr<EnemyData>>& out) const { collect(enemies_, out); }
void DictionaryDesc::GetTrapRecords(std::vector<std::shared_ptr<TrapData>>& out) const { collect(traps_, out); }
void DictionaryDesc::GetLandformRecords(std::vector<std::shared_ptr<LandformData>>& out) const {
  collect(landforms_, out);
}
void DictionaryDesc::GetConditionRecords(std::vector<std::shared_ptr<ConditionData>>& out) const {
  collect(conditions_, out);
}
void DictionaryDesc::GetOrbRecords(std::vector<std::shared_ptr<OrbData>>& out) const {
  out.insert(out.end(), orbs_.begin(), orbs_.end());
  sortByNo(out);
}
void DictionaryDesc::GetShotCharaRecords(std::vector<std::shared_ptr<ShotCharaData>>& out) const {
  collect(shotCharacters_, out);
}
void DictionaryDesc::GetShotRecords(std::vector<std::shared_ptr<ShotData>>& out) const { collect(shots_, out); }

void DictionaryDesc::GetItemRecords(std::vector<std::shared_ptr<ItemData>>& out) const {
  // The member list keeps its building order; only the caller's vector is sorted.
  out.insert(out.end(), items_.begin(), items_.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
}
