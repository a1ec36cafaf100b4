// The game data record: its byte layout (fresh and filled), tolerant reading
// of short, old and damaged blobs, and the post-load fix-ups.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/dictionaries/craftingtables.h"
#include "game/files/binaryio.h"
#include "game/item/item.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/itemfactory.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The run record holds a whole shop section (no merchandise) even before a floor.
constexpr size_t kFreshSize = 8050;
// Offsets in a fresh record's blob.
constexpr size_t kBarrageKindAt = 17;
constexpr size_t kFuelCarriedAt = 20;
constexpr size_t kFuelBank0At = 24;
constexpr size_t kVarsBlobAt = 44;
constexpr size_t kItemFlagsAt = 752;
constexpr size_t kTrailerSize = 162;  // items 28 to 34
// A story stock record: {5, 1000}, {12, 1}, {5, 2}; read, {5, 999}, {12, 1}.
const Bytes kStoryStockAsWritten = {3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0xE8, 0x03, 4, 0, 0, 0,
                                    12, 0, 1, 0, 4, 0, 0, 0, 5, 0, 2, 0};
const Bytes kStoryStockAsRead = {2, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0xE7, 0x03, 4, 0, 0, 0, 12, 0, 1, 0};

struct GameDataFixture : ::testing::Test {
  // The record's crafting blob comes from the global tables: start from none,
  // whatever an earlier test (a started game) loaded.
  // The run's items likewise start from none and go with the test.
  GameDataFixture() {
    CraftingTables::Instance().Clear();
    DestroyDungeonItemManager();
  }
  ~GameDataFixture() override { DestroyDungeonItemManager(); }

  uint32_t nextSeed = 1000;
  PlayRecord play;
  GameData data{play, [this] { return nextSeed++; }};

  Bytes Write(const GameData& d) const {
    BinaryWriter w;
    d.Write(w);
    return w.Take();
  }
  // Reads into a second record over its own play record.
  void ReadInto(GameData& target, const Bytes& bytes, uint32_t version = 5) {
    BinaryReader r(bytes, version);
    target.Read(r);
  }
  void Fill() {
    data.moneyCarried = 77;
    data.DepositMoney(5000);
    data.SetStory(3);
    data.DepositMoney(300);
    data.DepositFuel(12);
    data.SetStory(1);
    data.SetWorkshop(4);
    data.currentDungeon = 9;
    data.SelectCharacter(12);
    data.AddPartyMember(11);
    data.AddPartyMember(30);
    data.stateFlags = GameData::kSuspendedRun;
    data.barrageKind = 2;
    data.SetPower(40);
    data.SetFuel(321);
    data.vars.SetVar(eGV::gacha_count, -5);
    data.vars.SetFlag(eGF::SceneList_001, true);
    data.materialStocks[0].Add(3, 9);
    // As an older save may hold it: a type twice, a count above the maximum;
    // the stock keeps one entry a type within its maximum.
    BinaryReader stock(kStoryStockAsWritten, 5);
    data.materialStocks[5].Load(stock);
    data.carriedMaterials.Add(7, 120);
    CharacterEquipment& kept = data.GetOrAddCharacterEquipment(30);
    kept.behaviourOrder = 2;
    kept.items[1] = CreateInitializedItem(9, 51);
    kept.items[1]->flags_ = ItemStateFlags::Blessed;
    data.SetItemFlag(0, 196);
    data.SetItemFlag(10, 3);
    data.GetItemRecord(2, 54)->RaiseBestLevel(3, 17);
    data.GetItemRecord(0, 0)->RaiseBestRank(2);
    data.MarkActorDefeated(163, GameData::kBossKind, 5);
    data.MarkActorDefeated(0, GameData::kEnemyKind, 0);
    DungeonResumeRecord resume;
    resume.dungeon = 9;
    resume.deepestFloor = 14;
    resume.player = {.level = 20, .experience = 1LL << 40, .baseMaxHp = 300, .maxSatiety = 100, .maxPower = 5,
                     .actorType = 12};
    resume.partners.push_back({.level = 3, .actorType = 30});
    data.ResumeRecords().push_back(resume);
    data.SetCharacterVariant(45, static_cast<uint16_t>(eCosType::TalvoSwim));
    data.run.floor = 6;
    data.run.playTime = 5000;
    data.run.runValue = -8;
    CDungeonItemManager& items = *CDungeonItemManager::GetInstance();
    items.CreateItem(9, 40);
    data.run.shopState = {8};
    data.run.party.player.actorType = 12;
    data.run.party.player.level = 4;
    data.run.party.player.HoldItem(items.CreateItem(9, 41));
    data.run.party.player.HoldItem(items.CreateItem(9, 42));
    data.run.party.partners.resize(2);
    data.run.party.partners[1].actorType = 30;
    data.run.party.warningStates = {1, -1};
  }
};

TEST_F(GameDataFixture, FreshRecordLayout) {
  data.Reset();
  const Bytes bytes = Write(data);
  ASSERT_EQ(bytes.size(), kFreshSize);
  // Items 1 to 14: zeros but player character 45, barrage stock 1 and the first seed.
  const Bytes head = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 45, 0, 0, 0, 1, 0, 0, 0, 0, 0,
                      0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 44), head);
  // The game variables as a nested blob of 680 bytes.
  EXPECT_EQ(bytes[kVarsBlobAt], 0xA8);
  EXPECT_EQ(bytes[kVarsBlobAt + 1], 0x02);
  // Item 20: a blob of 11 byte runs, the Weapon run 25 bytes long.
  const Bytes itemFlagsHead = {0xED, 0, 0, 0, 11, 0, 0, 0, 29, 0, 0, 0, 25, 0, 0, 0};
  EXPECT_EQ(Bytes(bytes.begin() + kItemFlagsAt, bytes.begin() + kItemFlagsAt + 16), itemFlagsHead);
  // Items 28 to 34: two word arrays of 5 zeros, indices 0, five empty stocks
  // and storages, and the second seed last.
  Bytes trailer = {5, 0, 0, 0};
  trailer.resize(24, 0);
  trailer.insert(trailer.end(), {5, 0, 0, 0});
  trailer.resize(48 + 2, 0);
  trailer.insert(trailer.end(), {5, 0, 0, 0});
  for (int i = 0; i < 5; ++i) trailer.insert(trailer.end(), {4, 0, 0, 0, 0, 0, 0, 0});
  trailer.insert(trailer.end(), {5, 0, 0, 0});
  for (int i = 0; i < 5; ++i) trailer.insert(trailer.end(), {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  trailer.insert(trailer.end(), {0xE9, 0x03, 0, 0});
  ASSERT_EQ(trailer.size(), kTrailerSize);
  EXPECT_EQ(Bytes(bytes.end() - kTrailerSize, bytes.end()), trailer);
}

TEST_F(GameDataFixture, WriteReadWriteGivesTheSameBytes) {
  data.Reset();
  Fill();
  const Bytes first = Write(data);
  PlayRecord play2;
  GameData copy(play2, [] { return 0u; });
  ReadInto(copy, first);
  EXPECT_EQ(Write(copy), first);

  EXPECT_EQ(copy.MoneyBank(0), 5000u);
  EXPECT_EQ(copy.MoneyBank(3), 300u);
  EXPECT_EQ(copy.FuelBank(3), 12u);
  EXPECT_EQ(copy.StorageIndex(), 1);
  EXPECT_EQ(copy.WorkshopIndex(), 4);
  EXPECT_EQ(copy.Party(), (std::vector<int16_t>{11, 30}));
  EXPECT_EQ(copy.materialStocks[5].SaveBytes(), kStoryStockAsRead);
  EXPECT_EQ(copy.materialStocks[0].GetCount(3), 9);
  EXPECT_EQ(copy.carriedMaterials.GetCount(7), 99) << "the run's stock holds 99 a type";
  EXPECT_EQ(copy.carriedMaterials.MaxCount(), 99u);
  EXPECT_EQ(copy.materialStocks[5].MaxCount(), 999u);
  ASSERT_NE(copy.FindCharacterEquipment(30), nullptr);
  const CharacterEquipment* keptBack = copy.FindCharacterEquipment(30);
  EXPECT_EQ(keptBack->items[0], nullptr);
  ASSERT_NE(keptBack->items[1], nullptr);
  EXPECT_EQ(keptBack->items[1]->type_, 51);
  EXPECT_EQ(keptBack->items[1]->flags_, ItemStateFlags::Blessed);
  EXPECT_TRUE(copy.TestItemFlag(0, 196));
  EXPECT_EQ(copy.GetItemRecord(2, 54)->GetBestLevel(3), 17u);
  EXPECT_TRUE(copy.TestActorDefeated(163, GameData::kBossKind, 5));
  EXPECT_EQ(copy.GetDeepestFloor(9), 14);
  EXPECT_EQ(copy.GetCharacterVariant(45), static_cast<uint16_t>(eCosType::TalvoSwim));
  EXPECT_EQ(copy.run.party.partners.size(), 2u);
  // The run's items came back with the record, the player's by their ids.
  EXPECT_EQ(CDungeonItemManager::GetInstance()->GetItems().Size(), 3u);
  ASSERT_EQ(copy.run.party.player.items.size(), 2u);
  EXPECT_EQ(copy.run.party.player.items[0]->type_, 41);
  EXPECT_EQ(copy.run.party.player.items[1]->type_, 42);
  EXPECT_EQ(copy.run.party.player.items[1]->holder_, &copy.run.party.player);
  EXPECT_EQ(copy.run.shopState, Bytes{8});
  // The current play record is the loaded player character's.
  ASSERT_NE(copy.CurrentPlayRecord(), nullptr);
  EXPECT_EQ(copy.CurrentPlayRecord()->actorType, 12);
  EXPECT_EQ(copy.fixedRandomCounter, data.fixedRandomCounter);
}

TEST_F(GameDataFixture, FreshRecordReadsBackWithTheMainCharacterVariantStored) {
  data.Reset();
  const Bytes fresh = Write(data);
  PlayRecord play2;
  GameData copy(play2, [] { return 0u; });
  ReadInto(copy, fresh);
  EXPECT_EQ(copy.floorSeed, 1000u);
  EXPECT_EQ(copy.fixedRandomCounter, 1001u);
  // Loading stores the main character's variant again (0 when none).
  const Bytes second = Write(copy);
  EXPECT_EQ(second.size(), fresh.size() + 8);
  ReadInto(copy, second);
  EXPECT_EQ(Write(copy), second);
  // The reset behind every load made a play record for the main character.
  EXPECT_NE(play2.FindCharacterPlayRecord(45), nullptr);
}

TEST_F(GameDataFixture, BlobEndingAfterItem27LeavesLaterStoragesEmpty) {
  data.Reset();
  Fill();
  data.SetStory(4);
  data.DepositMoney(9);
  data.DepositFuel(9);
  Bytes bytes = Write(data);
  // The filled trailer: story stock 5 and item storage 2 are longer than empty ones.
  const size_t trailer = kTrailerSize + (kStoryStockAsWritten.size() - 4);
  bytes.resize(bytes.size() - trailer);
  PlayRecord play2;
  GameData copy(play2, [] { return 0u; });
  ReadInto(copy, bytes);
  for (int s = 1; s < GameData::kStorageCount; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(copy.MoneyBank(s), 0u);
    EXPECT_EQ(copy.FuelBank(s), 0u);
    EXPECT_TRUE(copy.materialStocks[s].Empty());
  }
  EXPECT_EQ(copy.StorageIndex(), 0);
  EXPECT_EQ(copy.WorkshopIndex(), 0);
  EXPECT_EQ(copy.fixedRandomCounter, 0u);
  EXPECT_EQ(copy.MoneyBank(0), 5000u);
  EXPECT_EQ(copy.run.floor, 6);
}

TEST_F(GameDataFixture, LoadClampsDwimbleAndBarrageKindAndOutOfRangeIndices) {
  data.Reset();
  Bytes bytes = Write(data);
  const uint32_t bank = 1500000, carried = 120000;
  std::memcpy(&bytes[kFuelBank0At], &bank, 4);
  std::memcpy(&bytes[kFuelCarriedAt], &carried, 4);
  bytes[kBarrageKindAt] = 9;
  bytes[bytes.size() - 4 - 64 - 44 - 2] = 200;  // storage index
  bytes[bytes.size() - 4 - 64 - 44 - 1] = 6;    // workshop index
  PlayRecord play2;
  GameData copy(play2, [] { return 0u; });
  ReadInto(copy, bytes);
  EXPECT_EQ(copy.FuelBank(0), 999999u);
  EXPECT_EQ(copy.FuelCarried(), 99999u);
  EXPECT_EQ(copy.barrageKind, 4);
  EXPECT_EQ(copy.StorageIndex(), 0);
  EXPECT_EQ(copy.WorkshopIndex(), 0);
  copy.DepositMoney(1);  // the current storage is a real one
  EXPECT_EQ(copy.MoneyBank(0), 1u);
}

TEST_F(GameDataFixture, EmptyEquipmentEntriesVanishOnLoad) {
  data.Reset();
  data.GetOrAddCharacterEquipment(5);                         // order 0, no items
  data.GetOrAddCharacterEquipment(6).items[1] = CreateInitializedItem(9, 13);  // order 0 and an item
  data.GetOrAddCharacterEquipment(7).behaviourOrder = 3;      // an order, no items
  PlayRecord play2;
  GameData copy(play2, [] { return 0u; });
  ReadInto(copy, Write(data));
  EXPECT_EQ(copy.FindCharacterEquipment(5), nullptr);
  EXPECT_NE(copy.FindCharacterEquipment(6), nullptr);
  EXPECT_NE(copy.FindCharacterEquipment(7), nullptr);
  EXPECT_EQ(copy.CharacterEquipmentCount(), 2u);
}

TEST_F(GameDataFixture, StoredItemFlagArraysNeverShrink) {
  data.Reset();
  const Bytes fresh = Write(data);
  struct Case {
    uint32_t stored;
    size_t expectedSize;
  };
  for (const Case& c : {Case{10, 25}, Case{30, 30}}) {
    SCOPED_TRACE(c.stored);
    Bytes weapon(c.stored, 0xFF);
    BinaryWriter run;
    run.WriteByteRun(weapon.data(), c.stored);
    BinaryWriter arrays;
    arrays.WriteBlobArray({run.Data()});
    BinaryWriter w;
    Bytes bytes(fresh.begin(), fresh.begin() + kItemFlagsAt);
    w.WriteBlob(arrays.Data());
    bytes.insert(bytes.end(), w.Data().begin(), w.Data().end());
    PlayRecord play2;
    GameData copy(play2, [] { return 0u; });
    ReadInto(copy, bytes);
    const Bytes& flags = copy.ItemFlagBytes(0);
    ASSERT_EQ(flags.size(), c.expectedSize);
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i], i < c.stored ? 0xFF : 0) << i;
    EXPECT_EQ(copy.ItemFlagBytes(1).size(), 28u);  // not stored: kept at its size
  }
}

TEST_F(GameDataFixture, OldSavesMigrateTheirFlags) {
  data.Reset();
  data.vars.SetFlag(eGF::chapter_01, true);
  const Bytes bytes = Write(data);
  PlayRecord play2;
  GameData copy(play2, [] { return 0u; });
  ReadInto(copy, bytes, 4);
  EXPECT_TRUE(copy.vars.GetFlag(581));
  ReadInto(copy, bytes, 5);
  EXPECT_FALSE(copy.vars.GetFlag(581));
}

TEST_F(GameDataFixture, CurrentPlayRecordSurvivesAppendsToThePlayRecord) {
  data.Reset();
  data.SelectCharacter(12);
  for (int32_t type = 100; type < 200; ++type) play.FindOrAddCharacterPlayRecord(type);
  ASSERT_NE(data.CurrentPlayRecord(), nullptr);
  EXPECT_EQ(data.CurrentPlayRecord()->actorType, 12);
  data.CurrentPlayRecord()->turns = 5;
  EXPECT_EQ(play.FindCharacterPlayRecord(12)->turns, 5);
  // After the play record is cleared the character is selected again.
  play.Clear();
  ASSERT_NE(data.CurrentPlayRecord(), nullptr);
  EXPECT_EQ(data.CurrentPlayRecord()->actorType, 12);
}

TEST(GameDataDamageTest, TruncatedAndCorruptedBlobsNeverFail) {
  PlayRecord play;
  GameData data(play, [] { return 7u; });
  data.Reset();
  data.AddPartyMember(3);
  data.SetCharacterVariant(2, 1);
  BinaryWriter w;
  data.Write(w);
  const Bytes full = w.Take();
  for (size_t len = 0; len <= full.size(); len += 37) {
    Bytes cut(full.begin(), full.begin() + len);
    if (len > 0) cut[len / 2] ^= 0xFF;  // and a flipped byte
    PlayRecord p;
    GameData d(p, [] { return 7u; });
    BinaryReader r(cut, 5);
    d.Read(r);
    BinaryWriter once;
    d.Write(once);
    BinaryReader again(once.Data(), 5);
    PlayRecord p2;
    GameData d2(p2, [] { return 7u; });
    d2.Read(again);
    BinaryWriter twice;
    d2.Write(twice);
    EXPECT_EQ(twice.Data(), once.Data()) << len;
  }
}

}  // namespace
