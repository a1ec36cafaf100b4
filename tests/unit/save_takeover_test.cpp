// The take-over of the earlier title's save over the sample item data: what
// each element of the record becomes (banks, variables, stocks, marks,
// storages, the carried things by the carry table, the kept equipment), the
// recipes the flags unlock, the fix-up of every stored item, and that a
// refused file changes nothing. Fixture files come from our own writer.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemcontainer.h"
#include "game/item/itemfactory.h"
#include "game/item/itemrecord.h"
#include "game/item/sukimaimpl.h"
#include "game/item/storageitemmanager.h"
#include "game/item/earliertakeover.h"
#include "game/state/dungeonrunrecord.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/earlier_save_writer.h"
#include "support/equip_fixture.h"
#include "support/log_capture.h"
#include "support/storage_blocks.h"

namespace {

using EarlierSaveFile::Bytes;
using EarlierSaveFile::Record;
using orrin::test::MaterialStockBlock;
using orrin::test::writeEarlierFile;

// The name serves for log messages alone: the take-over is handed the bytes, and the tests count
// log lines by this text.
constexpr const char* kTakeOverFile = "My Games/ZEP PC/g00.sav";

// An item of the identity made by the factory, or a bare one where the factory
// makes none; set up either way.
std::unique_ptr<IItemImpl> takeOverItem(eItemCategory category, int type) {
  std::unique_ptr<IItemImpl> item = CreateInitializedItem(static_cast<int>(category), type);
  // A fatal assertion cannot be used in a function that returns a value, so a wrong item is
  // reported and still returned. It may be null, which a caller about to use it has to check.
  EXPECT_TRUE(item && item->IsCategory(category) && item->type_ == type)
      << "no item " << static_cast<int>(category) << "/" << type;
  return item;
}

// One stored entry of a fixture storage: the item, its count, what it holds.
struct FixtureEntry {
  // Takes the item without being explicit, so tests can write {item} or {item, 3} in a push_back.
  // The entry owns its item and can be moved but not copied.
  FixtureEntry(std::unique_ptr<IItemImpl> stored, uint32_t n = 1) : item(std::move(stored)), count(n) {}
  std::unique_ptr<IItemImpl> item;
  uint32_t count;
  std::vector<std::unique_ptr<IItemImpl>> contents;
};

// A storage's save block as the earlier title wrote it: the item list, then
// {id, count} per entry.
Bytes storageBlock(std::vector<FixtureEntry> entries) {
  ItemList list;
  std::vector<std::pair<IItemImpl*, uint32_t>> rows;
  for (FixtureEntry& e : entries) {
    // The list becomes the owner and the raw pointer stays good for as long as the list lives,
    // which is what the rows rely on.
    IItemImpl* item = list.Append(std::move(e.item));
    item->SetHolder(eItemLocation::Storage, nullptr);
    rows.emplace_back(item, e.count);
    for (std::unique_ptr<IItemImpl>& content : e.contents) {
      // What a container holds goes into the same list as the container and is then linked to it
      // by Insert, but gets no row. A bag with four things inside thus gives five listed items and
      // one entry.
      IItemImpl* inside = list.Append(std::move(content));
      EXPECT_TRUE(AsItemContainer(item) && AsItemContainer(item)->Insert(inside));
    }
  }
  BinaryWriter w;
  list.Save(w);
  orrin::test::StorageRows ids;
  // Rows name their items by id, so they mean something only together with the item list written
  // ahead of them in the same block.
  for (const auto& [item, count] : rows) ids.emplace_back(item->id_, count);
  orrin::test::WriteStorageRows(w, ids);
  return w.Take();
}

// One character's kept equipment: the actor type, a zero, then one blob for each slot. A null item
// gives an empty blob, so an empty slot keeps its place and the slots after it do not move up.
Bytes keptEquipmentBlock(uint16_t actorType, std::vector<std::unique_ptr<IItemImpl>> items) {
  BinaryWriter w;
  w.WriteU16(actorType);
  w.WriteI16(0);
  std::vector<std::vector<uint8_t>> slots;
  for (const std::unique_ptr<IItemImpl>& item : items) {
    BinaryWriter slot;
    if (item) WriteItemImpl(slot, *item);
    slots.push_back(slot.Take());
  }
  w.WriteBlobArray(slots);
  return w.Take();
}

// The run's item manager section and the party's snapshots holding its items:
// the first list is the player's, the others the partners'.
void writeRun(Record& r, const std::vector<std::vector<std::pair<eItemCategory, int>>>& carried) {
  // The game's single item manager is used as a workbench. It is cleared before and after, so
  // whatever a test had in it is lost.
  CDungeonItemManager* manager = CDungeonItemManager::GetInstance();
  manager->Clear();
  std::deque<ActorSnapshot> party(carried.size());
  for (size_t i = 0; i < carried.size(); ++i) {
    for (const auto& [category, type] : carried[i]) {
      // The manager owns the item and the snapshot merely holds it, as in a real run. That is why
      // the manager's section and the snapshots have to be written from the same set of items.
      party[i].HoldItem(manager->CreateItem(static_cast<int>(category), type));
    }
  }
  BinaryWriter items;
  // Saved while the snapshots still hold their items, so both parts of the record describe the
  // same moment.
  manager->Save(items);
  r.dungeonItems = items.Take();
  r.partnerSnapshots.clear();
  for (size_t i = 0; i < party.size(); ++i) {
    BinaryWriter w;
    party[i].Write(w);
    (i == 0 ? r.playerSnapshot : r.partnerSnapshots.emplace_back()) = w.Take();
  }
  // The snapshots are let go first, while the items they hold still exist. Clearing the manager
  // then removes the items themselves.
  party.clear();
  manager->Clear();
}

// What a storage holds, as (category, type, count) per entry.
struct StoredRow {
  int category;
  int type;
  uint32_t count;
  bool operator==(const StoredRow&) const = default;
};
std::ostream& operator<<(std::ostream& out, const StoredRow& r) {
  return out << "{" << r.category << ", " << r.type << ", " << r.count << "}";
}
// Rows come in the storage's own order, so comparing them checks the order of storing as well as
// the contents. Things inside a container do not show up here.
std::vector<StoredRow> storedRows(int storage) {
  std::vector<StoredRow> rows;
  for (const StorageEntry& e : StorageItemManager::GetAt(storage)->GetEntries()) {
    rows.push_back({static_cast<int>(e.item->GetCategory()), e.item->type_, e.count});
  }
  return rows;
}
StoredRow row(eItemCategory category, int type, uint32_t count = 1) {
  return {static_cast<int>(category), type, count};
}

// Sets up the process-wide objects the take-over writes to, namely the storages and the item
// services' game data, on top of the equipment fixture. Teardown also clears the crafting tables,
// whose recipes would otherwise reach the next test.
class TakeOverTest : public orrin::test::EquipTest {
 protected:
  void SetUp() override {
    EquipTest::SetUp();
    CreateStorageItemManagers();
    ItemServices::getInstance().gameData = &data_;
  }
  void TearDown() override {
    DestroyStorageItemManagers();
    DestroyDungeonItemManager();
    CraftingTables::Instance().Clear();
    EquipTest::TearDown();
  }

  // Goes the whole way through a file image, header and compressed frame included, so the tests
  // exercise the reading as well as the conversion.
  bool takeOver(const Record& r) { return TakeOverSave(writeEarlierFile(r), kTakeOverFile, play_, data_); }

  // A variable number of -1 means that no variable is set. Flags not listed stay off.
  static Bytes varsBlock(const std::vector<int>& flags, int var = -1, int32_t value = 0) {
    GameVarStore vars;
    for (int f : flags) vars.SetFlag(f, true);
    if (var >= 0) vars.SetVar(var, value);
    BinaryWriter w;
    vars.Save(w);
    return w.Take();
  }

  // The written form serves as a snapshot: two equal results mean that nothing the game data saves
  // has changed in between.
  Bytes gameDataBytes() const {
    BinaryWriter w;
    data_.Write(w);
    return w.Take();
  }

  // A record with something in every element: storage 0 holds a drug, the
  // player carries a food and a partner a card, character 45 keeps a weapon;
  // version 3 adds storages 1 (a drug) and 2 (a food) and selects storage 2.
  Record richRecord(uint32_t version, uint16_t dungeon) {
    const int food = 0, drug = 1, card = 2;
    Record r;
    r.version = version;
    r.currentDungeon = dungeon;
    r.moneyCarried = 1200;
    r.moneyBank0 = 98765;
    r.fuelCarried = 33;
    r.fuelBank0 = 4400;
    r.gameVars = varsBlock({static_cast<int>(eGF::Blend_Item_01)}, 5, 77);
    // Material 3 is both in the bank (5) and carried (2), material 7 is carried only (1). The
    // first shows that carried stock is added to what is there, the second that it can open a new
    // entry.
    r.materialStock0 = MaterialStockBlock({{3, 5}});
    r.carriedMaterialStock = MaterialStockBlock({{3, 2}, {7, 1}});
    // Actor type 0: enemy ranks 0 and 2, boss rank 1; type 1 only kinds this
    // game does not mark.
    r.defeatMarks = {{0, 0, 0, 0b101, 0b010}, {0xFF, 0xFF, 0xFF}};
    std::vector<FixtureEntry> stored0;
    stored0.push_back({takeOverItem(eItemCategory::Drug, drug)});
    r.itemStorage0 = storageBlock(std::move(stored0));
    std::vector<std::unique_ptr<IItemImpl>> kept;
    kept.push_back(takeOverItem(eItemCategory::Weapon, 5));
    r.characterEquipment = {keptEquipmentBlock(45, std::move(kept)), keptEquipmentBlock(46, {})};
    writeRun(r, {{{eItemCategory::Food, food}}, {{eItemCategory::Card, card}}});
    if (version >= 3) {
      // These arrays start at storage 1, since storage 0 has fields of its own: 500 is bank 1 and
      // 600 is bank 2. The fuel, the material stocks and the item storages are laid out the same
      // way.
      r.moneyBanks = {500, 600};
      r.fuelBanks = {70, 80};
      r.storageIndex = 2;
      // Not 0, so that the check for workshop 0 after the take-over proves that the index was set
      // back.
      r.workshopIndex = 1;
      r.materialStocks = {MaterialStockBlock({{4, 9}}), MaterialStockBlock({{3, 10}})};
      std::vector<FixtureEntry> s1, s2;
      s1.push_back({takeOverItem(eItemCategory::Drug, 4)});
      s2.push_back({takeOverItem(eItemCategory::Food, 6)});
      r.itemStorages = {storageBlock(std::move(s1)), storageBlock(std::move(s2))};
    }
    return r;
  }

  // Declared before the game data, which is constructed with it: members are built in the order of
  // their declaration and destroyed in reverse.
  PlayRecord play_;
  GameData data_{play_, [] { return 3u; }};
};

// Three records tell the rules apart. Version 2 knows one storage and puts the carried things
// there. Version 3 puts them into the storage its index names. A save made in dungeon 1 loses what
// was carried but still hands over the equipment kept for characters.
TEST_F(TakeOverTest, EachElementComesOverByVersionAndCarryTable) {
  ASSERT_NO_FATAL_FAILURE(load());
  const int food = 0, drug = 1, card = 2;  // as richRecord stores them
  struct Case {
    const char* name;
    uint32_t version;
    uint16_t dungeon;
    // Expected: the bank and stock of the storage the carried things go to.
    int current;
    uint32_t money;
    uint32_t fuel;
    uint16_t stockOf3;
    uint16_t stockOf7;
    std::vector<StoredRow> storage0, storage1, storage2;
  };
  const Case cases[] = {
      {"version 2: storage 0 only, the carried things into it", 2, 0, 0, 98765 + 1200, 4400 + 33, 5 + 2, 1,
       {row(eItemCategory::Drug, drug), row(eItemCategory::Food, food), row(eItemCategory::Card, card),
        row(eItemCategory::Weapon, 5)},
       {},
       {}},
      {"version 3: storages 1 and 2, the carried things into the index's storage", 3, 0, 2, 600 + 1200, 80 + 33,
       10 + 2, 1,
       {row(eItemCategory::Drug, drug)},
       {row(eItemCategory::Drug, 4)},
       {row(eItemCategory::Food, 6), row(eItemCategory::Food, food), row(eItemCategory::Card, card),
        row(eItemCategory::Weapon, 5)}},
      {"version 3 from dungeon 1: the carried things are lost, the kept equipment comes", 3, 1, 2, 600, 80, 10, 0,
       {row(eItemCategory::Drug, drug)},
       {row(eItemCategory::Drug, 4)},
       {row(eItemCategory::Food, 6), row(eItemCategory::Weapon, 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the play record something from before the take-over, so that the count at the end of
    // the round can show it starting anew.
    play_.FindOrAddCharacterPlayRecordIndex(7);
    const Record r = richRecord(c.version, c.dungeon);

    orrin::test::LogCapture log;
    ASSERT_TRUE(takeOver(r));
    // A take-over that succeeds also logs the file's name, exactly once.
    EXPECT_EQ(log.count(kTakeOverFile), 1) << log.text();

    // Worked through: version 2 gives bank 0 98765 + 1200 = 99965 and fuel 4433. Version 3 gives
    // bank 2 600 + 1200 = 1800 and fuel 113. From dungeon 1 the bank keeps its 600 and 80.
    EXPECT_EQ(data_.MoneyBank(c.current), c.money);
    EXPECT_EQ(data_.FuelBank(c.current), c.fuel);
    EXPECT_EQ(data_.MoneyBank(0), c.current == 0 ? c.money : 98765u);
    EXPECT_EQ(data_.FuelBank(0), c.current == 0 ? c.fuel : 4400u);
    EXPECT_EQ(data_.MoneyBank(1), c.version >= 3 ? 500u : 0u);
    EXPECT_EQ(data_.FuelBank(1), c.version >= 3 ? 70u : 0u);
    // The record's index of 2 chooses where the carried things go and is not taken over itself:
    // the game starts at storage 0 and workshop 0.
    EXPECT_EQ(data_.StorageIndex(), 0);
    EXPECT_EQ(data_.WorkshopIndex(), 0);
    EXPECT_EQ(data_.moneyCarried, 0u);
    EXPECT_EQ(data_.FuelCarried(), 0u);

    EXPECT_EQ(data_.vars.GetVar(5), 77);
    EXPECT_TRUE(data_.vars.GetFlag(eGF::Blend_Item_01));
    const MaterialStock& stock = data_.materialStocks[static_cast<size_t>(c.current)];
    // Carried stock is merged into the stock of the same storage as the money, here 5 + 2 = 7 or
    // 10 + 2 = 12. From dungeon 1 it is lost and the 10 remain.
    EXPECT_EQ(stock.GetCount(3), c.stockOf3);
    EXPECT_EQ(stock.GetCount(7), c.stockOf7);
    EXPECT_EQ(data_.materialStocks[1].GetCount(4), c.version >= 3 ? 9 : 0);
    EXPECT_TRUE(data_.IsCarriedStockEmpty());

    // Each bit is a rank: 0b101 marks ranks 0 and 2 for the enemy kind, 0b010 marks rank 1 for the
    // boss kind. Actor type 1 has its bits in other kinds and must come out unmarked.
    for (int rank = 0; rank < GameData::kDefeatRanks; ++rank) {
      EXPECT_EQ(data_.TestActorDefeated(0, GameData::kEnemyKind, rank), rank == 0 || rank == 2) << rank;
      EXPECT_EQ(data_.TestActorDefeated(0, GameData::kBossKind, rank), rank == 1) << rank;
      EXPECT_FALSE(data_.TestActorDefeated(1, GameData::kEnemyKind, rank));
    }

    // The expected order is also the order of storing: first what the storage held, then the
    // player's food, the partner's card, and last the kept weapon.
    EXPECT_EQ(storedRows(0), c.storage0);
    EXPECT_EQ(storedRows(1), c.storage1);
    EXPECT_EQ(storedRows(2), c.storage2);
    // The kept entries and the run's items themselves are not kept.
    EXPECT_EQ(data_.CharacterEquipmentCount(), 0u);
    EXPECT_EQ(CDungeonItemManager::GetInstance()->GetItems().Size(), 0u);
    EXPECT_EQ(play_.CharacterPlayRecordCount(), 1u) << "the play record starts anew";
  }
}

TEST_F(TakeOverTest, ARecordCutAnywhereIsTakenOverWithWhatCameBeforeTheCut) {
  // Every length of a rich version-3 record under a right header: accepted,
  // the run's items gone, the indices 0, and what the cut left of the
  // storages fitted and placed.
  ASSERT_NO_FATAL_FAILURE(load());
  const orrin::test::EarlierRecordBytes written = orrin::test::writeEarlierRecord(richRecord(3, 0));
  // The bound is inclusive, so the last round takes over the uncut record and its result is what
  // the check after the loop looks at. Length 0, an empty record, is accepted as well.
  for (size_t cut = 0; cut <= written.bytes.size(); ++cut) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    const Bytes part(written.bytes.begin(), written.bytes.begin() + static_cast<long>(cut));
    // The header is written for the shortened part, so the file as a whole is sound and the record
    // just ends early. Being fatal, the assertion stops at the first length that fails instead of
    // repeating the report for every later one.
    ASSERT_TRUE(TakeOverSave(writeEarlierFile(part, 3), kTakeOverFile, play_, data_));
    ASSERT_EQ(CDungeonItemManager::GetInstance()->GetItems().Size(), 0u);
    ASSERT_EQ(data_.StorageIndex(), 0);
    for (int s = 0; s < StorageItemManager::kStorageCount; ++s) {
      for (const StorageEntry& e : StorageItemManager::GetAt(s)->GetEntries()) {
        // An entry cut off halfway must not be left without an item or with a count of 0.
        ASSERT_NE(e.item, nullptr);
        EXPECT_EQ(e.item->location_, eItemLocation::Storage);
        EXPECT_GE(e.count, 1u);
      }
    }
  }
  // The whole record: every storage as in the full case.
  EXPECT_EQ(storedRows(2).size(), 4u);
}

// A recipe is unlocked by the flag of its rank, in a group picked by its product. Products
// starting with 0 or 1 go by the equipment flags, those starting with 4 by the item flags. The
// plain flags open recipes in workshop 0, the dlc01 ones in workshop 1.
TEST_F(TakeOverTest, TheBlendingFlagsUnlockRecipesOfTheFirstThreeRanks) {
  ASSERT_NO_FATAL_FAILURE(load());
  const std::string recipes = R"(BlendingTable = {
      { id = 0, rank = 0, product = { 0, 5 } },
      { id = 1, rank = 1, product = { 4, 2 } },
      { id = 2, rank = 2, product = { 1, 3 } },
      { id = 3, rank = 3, product = { 0, 6 } },
      { id = 4, rank = 0, product = { 4, 1 } },
    })";
  const std::string rules = "DecompositionTable = {}";
  CraftingTables& crafting = CraftingTables::Instance();
  ASSERT_TRUE(crafting.LoadChunks({rules.data(), rules.size(), "rules"}, {recipes.data(), recipes.size(), "recipes"}));
  crafting.SetRecipeFlagIn(4, 3);  // progress of before the take-over goes
  Record r;
  r.version = 3;
  // The flags of a group follow each other by rank, so the rank is added to the group's first
  // flag.
  const auto flag = [](eGF f, int rank) { return static_cast<int>(f) + rank; };
  // Recipe 0 is opened by the first flag, recipe 1 by the second, and recipe 2 by the next two,
  // once in each workshop. Recipe 3 has its flag set but is of rank 3, past the ranks that count.
  // Recipe 4 would need an item flag of rank 0, and none is set.
  r.gameVars = varsBlock({flag(eGF::Blend_Equip_01, 0), flag(eGF::dlc01_Blend_Item_01, 1),
                          flag(eGF::Blend_Equip_01, 2), flag(eGF::dlc01_Blend_Equip_01, 2),
                          flag(eGF::Blend_Equip_01, 3), flag(eGF::Blend_Item_01, 2)});
  ASSERT_TRUE(takeOver(r));
  const struct {
    int32_t id;
    bool workshop0;
    bool workshop1;
  } expected[] = {{0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}, {4, false, false}};
  for (const auto& e : expected) {
    EXPECT_EQ(crafting.IsRecipeFlagSetIn(e.id, 0), e.workshop0) << "recipe " << e.id;
    EXPECT_EQ(crafting.IsRecipeFlagSetIn(e.id, 1), e.workshop1) << "recipe " << e.id;
  }
  EXPECT_FALSE(crafting.IsRecipeFlagSetIn(4, 3));
}

TEST_F(TakeOverTest, SingleItemsAreFittedToThisGame) {
  ASSERT_NO_FATAL_FAILURE(load());
  struct Case {
    eItemCategory category;
    int type;
    bool kept;
    int typeAfter;
  };
  // The limits differ by category: weapon 132 goes while shield 140 stays. Orbs are not cut at one
  // number, since 90 and 98 go but 91 stays. Cards 31, 32 and 33 change places in a ring to 33, 31
  // and 32, each turned once and not passed on again.
  const Case cases[] = {
      {eItemCategory::Orb, 90, false, 90},     {eItemCategory::Orb, 98, false, 98},
      {eItemCategory::Orb, 130, false, 130},   {eItemCategory::Orb, 55, true, 55},
      {eItemCategory::Orb, 91, true, 91},      {eItemCategory::Card, 31, true, 33},
      {eItemCategory::Card, 32, true, 31},     {eItemCategory::Card, 33, true, 32},
      {eItemCategory::Card, 30, true, 30},     {eItemCategory::Weapon, 131, true, 131},
      {eItemCategory::Weapon, 132, false, 132}, {eItemCategory::Weapon, 140, false, 140},
      {eItemCategory::Shield, 140, true, 140}, {eItemCategory::Amulet, 40, true, 40},
      {eItemCategory::Food, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.category)) + "/" + std::to_string(c.type));
    std::unique_ptr<IItemImpl> item = takeOverItem(c.category, c.type);
    ASSERT_TRUE(item);
    item->flags_ |= ItemStateFlags::Blessed;
    // False means that the item has no place in this game. The function leaves both the removal
    // and the type to the caller, so the item can still be looked at below.
    EXPECT_EQ(TakeOverFixItem(*item), c.kept);
    EXPECT_EQ(item->type_, c.typeAfter);
    EXPECT_TRUE(item->HasFlags(ItemStateFlags::Blessed)) << "a turned card keeps its state";
    if (c.category == eItemCategory::Card) {
      // Turned in place: the new type's class is the old one's.
      EXPECT_EQ(typeid(*item), typeid(*CreateItemImpl(static_cast<int>(c.category), c.typeAfter)));
      // The name has to follow the new type, so nothing taken from the old type may linger in the
      // item.
      EXPECT_EQ(item->GetName(), takeOverItem(c.category, c.typeAfter)->GetName());
    }
  }
}

// Orbs reach a piece of equipment in three ways: fused by the player, given as abilities by its
// rank, and given as resonances. The fix-up has to go through each list. The extra shield data is
// added ahead of load, which reads it in.
TEST_F(TakeOverTest, EquipmentLosesTheOrbsOfMissingTypesAndItsSealedAbilities) {
  // A shield whose rank gives abilities and resonance entries of a missing
  // type and of a kept one from level 1.
  add(1, R"(Desc[eShieldType.LidOfPot + 1] = { { order = 1, level = 1, defense = 2, orb_slot = 4,
      abilities = { { eOrbType.GrowStopper, lv = 1 }, { eOrbType.Health, rate = 5, lv = 1 },
                    { eOrbType.Lost, rate = 5, lv = 1 } },
      resonance = { { eOrbType.Apotropaic, lv = 1 }, { eOrbType.Stronger, rate = 10, lv = 1 } } } })");
  ASSERT_NO_FATAL_FAILURE(load());
  // Three orbs are fused, of which ItemProtection and Apotropaic are missing types. Health has to
  // survive alone.
  std::unique_ptr<CEquipImpl> lid = shield(typeOf(eItemCategory::Shield, "LidOfPot"));
  lid->AppendOrb(CreateOrbData(OrbId(eOrbType::ItemProtection)));
  lid->AppendOrb(CreateOrbData(OrbId(eOrbType::Health)));
  lid->AppendOrb(CreateOrbData(OrbId(eOrbType::Apotropaic)));
  const auto types = [](const CEquipImpl::OrbList& orbs) {
    std::vector<int> out;
    for (const auto& orb : orbs) out.push_back(orb->GetType());
    return out;
  };
  // Fatal, because the checks after the fix-up prove nothing unless the shield starts with the
  // missing types in these lists.
  ASSERT_EQ(types(lid->GetAbilities()),
            (std::vector<int>{OrbId(eOrbType::GrowStopper), OrbId(eOrbType::Health), OrbId(eOrbType::Lost)}));
  ASSERT_EQ(types(lid->GetResonances()), (std::vector<int>{OrbId(eOrbType::Apotropaic), OrbId(eOrbType::Stronger)}));
  // Seals the third ability, Lost. After the fix-up it is gone from the abilities and from the
  // sealed list alike, so no seal is left pointing at an ability that does not exist.
  ASSERT_TRUE(lid->SealAbility(lid->GetAbilityAt(2)));

  // The shield itself is kept: missing orbs cost it those orbs and not its place in the storage.
  ASSERT_TRUE(TakeOverFixItem(*lid));
  std::vector<int> fused;
  for (const auto& orb : lid->GetOrbs()) fused.push_back(orb->GetType());
  EXPECT_EQ(fused, std::vector<int>{OrbId(eOrbType::Health)});
  EXPECT_EQ(types(lid->GetAbilities()), std::vector<int>{OrbId(eOrbType::Health)});
  EXPECT_TRUE(lid->GetSealedAbilities().empty());
  EXPECT_EQ(types(lid->GetResonances()), std::vector<int>{OrbId(eOrbType::Stronger)});
}

TEST_F(TakeOverTest, EveryStoredItemIsFixedUpContainersKeepingWhatFits) {
  ASSERT_NO_FATAL_FAILURE(load());
  Record r;
  r.version = 3;
  // Storage 1 is the one in use, so the equipment kept for characters is stored behind that
  // storage's own items.
  r.storageIndex = 1;
  std::vector<FixtureEntry> stored;
  stored.push_back({takeOverItem(eItemCategory::Card, 31), 2});
  stored.push_back({takeOverItem(eItemCategory::Weapon, 140)});
  stored.push_back({takeOverItem(eItemCategory::Orb, 130), 3});
  stored.push_back({takeOverItem(eItemCategory::Weapon, 131)});
  FixtureEntry bag{takeOverItem(eItemCategory::Sukima, 0)};
  // The capacity is raised to the maximum so that all four things go in when the block is built.
  // The cast relies on the factory making this class for the category.
  static_cast<CSukimaImpl*>(bag.item.get())->SetCapacity(CSukimaImpl::kMaxCapacity);
  bag.contents.push_back(takeOverItem(eItemCategory::Orb, 130));
  bag.contents.push_back(takeOverItem(eItemCategory::Food, 2));
  bag.contents.push_back(takeOverItem(eItemCategory::Weapon, 140));
  bag.contents.push_back(takeOverItem(eItemCategory::Orb, 55));
  stored.push_back(std::move(bag));
  auto fusedShield = takeOverItem(eItemCategory::Shield, 3);
  fusedShield->AppendOrb(CreateOrbData(OrbId(eOrbType::Apotropaic)));
  stored.push_back({std::move(fusedShield)});
  r.itemStorage0 = storageBlock(std::move(stored));
  std::vector<FixtureEntry> second;
  second.push_back({takeOverItem(eItemCategory::Orb, 98)});
  second.push_back({takeOverItem(eItemCategory::Card, 33)});
  r.itemStorages = {storageBlock(std::move(second))};
  // Copies stored by the take-over are fixed up too.
  std::vector<std::unique_ptr<IItemImpl>> kept;
  // Weapon 150 is past the last type this game has and shield 4 is not, so just the shield may
  // turn up in storage 1.
  kept.push_back(takeOverItem(eItemCategory::Weapon, 150));
  kept.push_back(takeOverItem(eItemCategory::Shield, 4));
  r.characterEquipment = {keptEquipmentBlock(45, std::move(kept))};

  ASSERT_TRUE(takeOver(r));
  // Weapon 140 and the three orbs of type 130 are gone. The entries behind them move up in order,
  // and the turned card keeps its count of 2.
  EXPECT_EQ(storedRows(0), (std::vector<StoredRow>{row(eItemCategory::Card, 33, 2), row(eItemCategory::Weapon, 131),
                                                   row(eItemCategory::Sukima, 0), row(eItemCategory::Shield, 3)}));
  EXPECT_EQ(storedRows(1), (std::vector<StoredRow>{row(eItemCategory::Card, 32), row(eItemCategory::Shield, 4)}));
  const StorageItemManager& storage = *StorageItemManager::GetAt(0);
  // Four entries remain, with the bag now third, at index 2. Its two remaining things are listed
  // beside the entries, which makes 4 + 2 = 6 items.
  ASSERT_EQ(storage.GetEntryCount(), 4u);
  IItemContainer* contents = AsItemContainer(storage.GetEntries()[2].item);
  ASSERT_NE(contents, nullptr);
  std::vector<StoredRow> inside;
  for (int i = 0; i < contents->GetCount(); ++i) {
    inside.push_back({static_cast<int>(contents->GetAt(i)->GetCategory()), contents->GetAt(i)->type_, 1});
  }
  // Orb 130 and weapon 140 are taken out of the bag by the same rules as in the storage itself,
  // and what stays keeps its order.
  EXPECT_EQ(inside, (std::vector<StoredRow>{row(eItemCategory::Food, 2), row(eItemCategory::Orb, 55)}));
  // The bag and what stays in it are all the storage lists: the removed
  // contents were deleted, not left behind.
  EXPECT_EQ(storage.GetItems().Size(), 6u);
  // The last entry is the shield with Apotropaic fused in: a stored item loses its missing orbs
  // just as a single one does.
  EXPECT_TRUE(storage.GetEntries()[3].item->GetOrbs().empty());
}

TEST_F(TakeOverTest, ARefusedFileLeavesEveryRecordAsItWas) {
  ASSERT_NO_FATAL_FAILURE(load());
  Record good;
  good.version = 3;
  good.moneyBank0 = 4;
  const Bytes file = writeEarlierFile(good);
  struct Case {
    const char* name;
    Bytes bytes;
    bool storages;
    const char* reason;
  };
  Bytes older = file;
  // One changed byte at the very start is enough for the file to be taken for the older format,
  // and it is refused with that reason instead of as damaged.
  older[0] ^= 0x5A;
  Bytes badFrame = file;
  // This byte lies behind the header, so the header is still accepted and the failure comes from
  // the compressed frame.
  badFrame[20] ^= 0xFF;
  const Case cases[] = {
      {"empty", {}, true, "shorter than its header"},
      {"the older scrambled format", older, true, "older scrambled format"},
      {"a frame that does not decompress", badFrame, true, "damaged"},
      {"a good file without the storages", file, false, "item storage 0 does not exist"},
  };
  // A single recipe is enough: it gives the test an unlock flag that a refused take-over must not
  // clear.
  const std::string recipes = "BlendingTable = { { id = 0 } }";
  const std::string rules = "DecompositionTable = {}";
  CraftingTables& crafting = CraftingTables::Instance();
  ASSERT_TRUE(crafting.LoadChunks({rules.data(), rules.size(), "rules"}, {recipes.data(), recipes.size(), "recipes"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round starts from the same known state, with something set in the bank, variables,
    // stock, story, recipes, play record and a storage. A take-over that cleared even one of them
    // before refusing would be noticed.
    data_.Reset();
    data_.SetBankedMoney(55);
    data_.vars.SetVar(3, 9);
    data_.materialStocks[0].Add(3, 4);
    data_.SetStory(2);
    crafting.SetRecipeFlagIn(0, 1);
    play_.FindOrAddCharacterPlayRecordIndex(7);
    StorageItemManager* storage = StorageItemManager::GetAt(2);
    ASSERT_NE(storage->StoreCopy(takeOverItem(eItemCategory::Food, 1).get()), nullptr);
    // The address is kept, not just the contents, so that a storage emptied and filled again with
    // an equal item would still be told apart.
    IItemImpl* stored = storage->GetEntries()[0].item;
    // Destroying the storages leaves both pointers above dangling, so this round must not use them
    // again.
    if (!c.storages) DestroyStorageItemManagers();
    // Taken after the storages are dealt with, so the comparison covers the take-over call and
    // nothing else.
    const Bytes before = gameDataBytes();
    const size_t characters = play_.CharacterPlayRecordCount();

    orrin::test::LogCapture log;
    EXPECT_FALSE(TakeOverSave(c.bytes, kTakeOverFile, play_, data_));
    EXPECT_EQ(log.count(kTakeOverFile), 1) << log.text();
    EXPECT_EQ(log.count(c.reason), 1) << log.text();

    EXPECT_EQ(gameDataBytes(), before);
    EXPECT_EQ(play_.CharacterPlayRecordCount(), characters);
    EXPECT_TRUE(crafting.IsRecipeFlagSetIn(0, 1));
    if (!c.storages) {
      // The storages are put back for the teardown, and the checks on the stored item are skipped
      // because that item went with the old storages.
      CreateStorageItemManagers();
      continue;
    }
    ASSERT_EQ(storage->GetEntryCount(), 1u);
    EXPECT_EQ(storage->GetEntries()[0].item, stored);
    // Resetting the game data does not empty the storages, so the item is removed here. Otherwise
    // the next round would not find its own copy as the single entry.
    storage->Clear();
  }
}

}  // namespace
