#pragma once
// dictionaries/ holds two concepts: the encyclopedia and the start-up data tables of others (dungeons, items).
//
// DictionaryDesc: the records behind the in-game encyclopedia: characters,
// enemy families, traps, landforms, conditions, orbs, barrage characters and
// barrages, read from the Lua tables of "Dictionary.spk" (entries 0 to 7),
// and the item list built from the item database.
//
// One object for the run (Instance), filled once by the start-up data load
// (CGameManager::initializeGameData) and only read afterwards by the
// encyclopedia screens, which keep copies of the record pointers they show.
// Main thread only.
//
// Equal keys: a later character with the same `no` replaces the earlier one;
// the first barrage character of an actor type stays; enemies, traps,
// landforms, conditions and barrages keep every entry. A missing table leaves
// its kind empty; a missing field takes its default (-1 for most integers,
// see the records). Loading fails only for an entry that is missing or does
// not compile (see startuptables.h).
//
// The item list is built from the item database, which loads before it and
// sets itself as the item source (SetItemSource); without a source the list
// stays empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class GameVarStore;
class LuaDataReader;
class ScriptManager;
struct FileId;

class DictionaryDesc {
 public:
  static constexpr int kEntryCount = 8;  // Dictionary.spk entries 0 to 7

  struct CharactorData {
    int32_t no = -1;
    int32_t actor_type = -1;
    int32_t sprite = -1;  // portrait in the encyclopedia's sprite table; -1 none
    std::string name;
    std::string cast;
    std::string text;
    std::vector<int32_t> voice;      // 0-based: the script's numbers minus 1
    std::vector<int32_t> open_flag;  // game flags; -1 stands for none

    // Shown when the list is empty, or when any listed flag but -1 is set.
    bool IsOpen(const GameVarStore& vars) const;
  };
  struct EnemyData {
    int32_t no = -1;
    int32_t actor_type = -1;
    int32_t actor_category = -1;
    int32_t origin_rank = 1;  // first rank of the family
    int32_t count_rank = -1;  // number of ranks
    int32_t icon = -1;
    std::string name, classname, fullname, race, properties, entry, text;
  };
  struct TrapData {
    int32_t no = -1;
    int32_t type = -1;
    std::string caption, denger, vanish, orb;
    int32_t icon = -1;
  };
  struct LandformData {
    int32_t no = -1;
    int32_t type = -1;
    std::string caption;
    int32_t icon = -1;
  };
  struct ConditionData {
    int32_t no = -1;
    int32_t type = -1;
    std::string caption, denger, orb;
    int32_t icon = -1;
    int32_t actor_type = -1;
    int32_t actor_category = -1;
  };
  struct ItemData {
    uint32_t order = 0;
    int32_t category = 0;  // eItemCategory
    int32_t type = 0;
    int32_t rank = 0;  // rank index of weapons, shields and amulets; 0 otherwise
    int32_t tex = -1;  // the rank entry's picture of weapons, shields and amulets
  };
  struct OrbData {
    int32_t no = -1;
    int32_t type = -1;
    int32_t target = -1;
    int32_t flag = 0;
    std::string name, caption;
  };
  struct ShotCharaData {
    int32_t no = -1;
    int32_t actor_type = -1;
    std::string name;
  };
  struct ShotData {
    int32_t no = -1;
    int32_t charactor = -1;
    int32_t type = -1;
    std::string caption, name, yomi, point, range;
    int32_t icon = -1;
    std::string figure, hit;
  };

  // What the item list is built from: the {order, tex} of each rank entry of
  // an equipment type (categories 0 to 2), and the order of another
  // category's type (none when the type has no description).
  struct EquipRank {
    uint32_t order = 0;
    int16_t tex = -1;
  };
  struct ItemSource {
    std::function<std::vector<EquipRank>(int32_t category, int32_t type)> equipRanks;
    std::function<std::optional<uint32_t>(int32_t category, int32_t type)> typeOrder;
  };
  // An `item_black_list_dictionary` element that removes items.
  struct BlackListEntry {
    int32_t category = 0;
    int32_t type = -1;
    int32_t rank = 0;
  };

  static DictionaryDesc& GetInstance();
  static void SetItemSource(ItemSource source);

  DictionaryDesc();

  // Runs Dictionary.spk entries 0 to 7 in the manager's state and reads the
  // tables; false (logged, file named) for an entry missing or not compiling.
  bool Load(FileId& fileId, ScriptManager& scripts);
  // The same over chunks given as text (tests, fuzzing): chunk i stands for
  // entry i. Empties the object first.
  bool LoadChunks(ScriptManager& scripts, const std::vector<std::string>& chunks);
  void Clear();

  std::shared_ptr<CharactorData> FindCharactor(int32_t no) const;
  // Each appends every record of its kind to out and sorts out by `no` (items
  // by order); records with equal keys come in no fixed order.
  void GetCharactorRecords(std::vector<std::shared_ptr<CharactorData>>& out) const;
  void GetEnemyRecords(std::vector<std::shared_ptr<EnemyData>>& out) const;
  void GetTrapRecords(std::vector<std::shared_ptr<TrapData>>& out) const;
  void GetLandformRecords(std::vector<std::shared_ptr<LandformData>>& out) const;
  void GetConditionRecords(std::vector<std::shared_ptr<ConditionData>>& out) const;
  void GetItemRecords(std::vector<std::shared_ptr<ItemData>>& out) const;
  void GetOrbRecords(std::vector<std::shared_ptr<OrbData>>& out) const;
  void GetShotCharaRecords(std::vector<std::shared_ptr<ShotCharaData>>& out) const;
  void GetShotRecords(std::vector<std::shared_ptr<ShotData>>& out) const;

  // Rebuilds the item list from the source (empty without one), then removes
  // what the black list names.
  void BuildItemList(const ItemSource& source);
  const std::vector<BlackListEntry>& GetItemBlackList() const { return blackList_; }

 private:
  template <class T>
  using Map = std::unordered_map<int32_t, std::shared_ptr<T>>;
  template <class T>
  using MultiMap = std::unordered_multimap<int32_t, std::shared_ptr<T>>;

  bool loadChunks(ScriptManager& scripts, const std::function<bool()>& runChunks, const std::string& file);
  void read(LuaDataReader& r);

  Map<CharactorData> characters_;
  MultiMap<EnemyData> enemies_;
  MultiMap<TrapData> traps_;
  MultiMap<LandformData> landforms_;
  MultiMap<ConditionData> conditions_;
  std::vector<std::shared_ptr<ItemData>> items_;
  std::vector<std::shared_ptr<OrbData>> orbs_;
  Map<ShotCharaData> shotCharacters_;
  MultiMap<ShotData> shots_;
  std::vector<BlackListEntry> blackList_;
};
