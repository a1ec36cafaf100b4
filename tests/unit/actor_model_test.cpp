// The actor's data model: its save record, names, relations and lifecycle.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/files/binaryio.h"
#include "game/state/gamerandom.h"
#include "support/condition_support.h"
#include "support/actor_fixture.h"

namespace {

using orrin::test::ActorTest;
using C = eActorCategory;
using Bytes = std::vector<uint8_t>;

Bytes SaveOf(const CActor& actor) {
  BinaryWriter writer;
  actor.Save(writer);
  return writer.Data();
}

class ActorModelTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    manager_ = CDungeonItemManager::GetInstance();
    manager_->SetItemMaker([](int, int) { return std::make_unique<IItemImpl>(); });
    ActorServices::getInstance().findItem = [this](int32_t id) { return manager_->GetItems().FindById(id); };
  }
  void TearDown() override {
    DestroyDungeonItemManager();
    ActorTest::TearDown();
  }

  IItemImpl* carry(CActor& actor, eItemCategory category, int type) {
    IItemImpl* item = manager_->CreateItem(static_cast<int>(category), type);
    EXPECT_EQ(actor.inventory_->Append(item), item);
    return item;
  }

  CDungeonItemManager* manager_ = nullptr;
};

TEST_F(ActorModelTest, TheStatusRecordIs69BytesInItsOrder) {
  CActor actor;
  actor.actorType_ = 45;
  actor.rank_ = 2;
  actor.level_ = 7;
  actor.textureId_ = 300;
  actor.stableFlags_ = 0x11;
  actor.raceBits_ = 0x20;
  actor.exp_ = 0x0102030405;
  actor.hp_ = 55;
  actor.baseMaxHp_ = 60;
  actor.satiety_ = 90;
  actor.power_ = 5;
  actor.partnerTactics_ = 2;
  actor.baseAttack_ = 12;
  actor.baseDefense_ = 3;
  actor.baseAddAttack_ = 1;
  actor.baseSpeedType_ = eSpeedType::Quick;
  actor.facing_ = 6;
  actor.room_ = 3;
  actor.stateFlags_ = 0x0408;
  actor.SetHungerWarning(1, 2);
  const Bytes params = {0x2D, 0x00, 0x00, 0x02, 0x07, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x11, 0x00,
                        0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00,
                        0x37, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x00, 0x00, 0x5A, 0x64, 0x05, 0x08, 0x02, 0x00,
                        0x0C, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x01, 0x14, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x08, 0x04};
  ASSERT_EQ(params.size(), ActorParams::kRecordSize);
  Bytes whole = params;
  // An empty bag, three empty slots, an AI record without memories, an empty
  // condition set (flags 0, count 60, sixty zero slots), the player's
  // hunger-warning pair.
  const Bytes slots = {0,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                       0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  whole.insert(whole.end(), slots.begin(), slots.end());
  const Bytes conditionsHead = {0, 0, 0, 0, 60, 0, 0, 0};
  whole.insert(whole.end(), conditionsHead.begin(), conditionsHead.end());
  whole.insert(whole.end(), 60 * 12, 0);
  const Bytes hunger = {1, 0, 2, 0};
  whole.insert(whole.end(), hunger.begin(), hunger.end());
  EXPECT_EQ(SaveOf(actor), whole);

  // Write, read, write: the same bytes; derived values are worked out again.
  CActor loaded;
  BinaryReader reader(whole, 0);
  loaded.Load(reader);
  EXPECT_TRUE(reader.Exhausted());
  EXPECT_EQ(SaveOf(loaded), whole);
  EXPECT_EQ(loaded.GetHungerWarning(), (std::pair<uint16_t, uint16_t>{1, 2}));
  EXPECT_EQ(loaded.maxHp_, 60) << "from the base max HP";
  EXPECT_EQ(loaded.attack_, 12);
  EXPECT_EQ(loaded.speedType_, eSpeedType::Quick);
}

TEST_F(ActorModelTest, AShortStreamKeepsWhatWasReadAndZeroesTheRest) {
  CActor source;
  source.actorType_ = 12;
  source.category_ = C::Enemy;
  source.rank_ = 1;
  source.level_ = 9;
  source.textureId_ = 77;
  source.hp_ = 40;
  Bytes bytes = SaveOf(source);
  bytes.resize(10);  // inside the texture id
  CActor loaded;
  loaded.satiety_ = 50;
  BinaryReader reader(bytes, 0);
  loaded.Load(reader);
  EXPECT_TRUE(reader.Exhausted());
  EXPECT_EQ(loaded.actorType_, 12);
  EXPECT_EQ(loaded.category_, C::Enemy);
  EXPECT_EQ(loaded.rank_, 1);
  EXPECT_EQ(loaded.level_, 9);
  EXPECT_EQ(loaded.textureId_, 0);
  EXPECT_EQ(loaded.hp_, 0);
  EXPECT_EQ(loaded.satiety_, 0);
  EXPECT_EQ(loaded.summoner_, 0);
  EXPECT_EQ(loaded.inventory_->Size(), 0);
  EXPECT_EQ(loaded.maxHp_, 1) << "worked out again, at least 1";
}

TEST_F(ActorModelTest, WornItemsComeBackByIdAndOnlyIntoTheirSlots) {
  CActor actor;
  IItemImpl* sword = carry(actor, eItemCategory::Weapon, 1);
  IItemImpl* lid = carry(actor, eItemCategory::Shield, 1);
  IItemImpl* drug = carry(actor, eItemCategory::Drug, 1);
  actor.Equip(0, sword, true);
  actor.Equip(1, lid, true);
  BinaryWriter ids;
  manager_->Save(ids);  // numbers the items
  const Bytes saved = SaveOf(actor);
  actor.UnequipAll();
  actor.inventory_->ReleaseAll();

  CActor loaded;
  BinaryReader reader(saved, 0);
  loaded.Load(reader);
  EXPECT_EQ(loaded.equipment_, (std::array<IItemImpl*, 3>{sword, lid, nullptr}));
  EXPECT_EQ(SaveOf(loaded), saved);
  loaded.UnequipAll();
  loaded.inventory_->ReleaseAll();

  // Slot ids that name nothing, another category, or an item the actor does not hold.
  const int32_t offset = static_cast<int32_t>(ActorParams::kRecordSize) + 4 + 4 * 3;
  struct Case {
    const char* what;
    int slot;
    int32_t id;
  } cases[] = {
      {"an id that resolves to nothing", 0, 999},
      {"a drug in the weapon slot", 0, drug->id_},
      {"a weapon in the amulet slot", 2, sword->id_},
  };
  for (const Case& c : cases) {
    Bytes bytes = saved;
    const int32_t at = offset + 4 * c.slot;
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(at + i)] = static_cast<uint8_t>(c.id >> (8 * i));
    CActor other;
    BinaryReader in(bytes, 0);
    other.Load(in);
    EXPECT_EQ(other.equipment_[static_cast<size_t>(c.slot)], nullptr) << c.what;
    other.UnequipAll();
    other.inventory_->ReleaseAll();
  }
}

TEST_F(ActorModelTest, NamesCarryTheCategorysColour) {
  ASSERT_TRUE(loadStatus({{12, "Status = { fullname = 'Moth', enemy = { name = 'Moth' }, boss = { name = 'Queen' },"
                               " npc = { name = 'Keeper' }, player = { name = 'Talvo' }, friend = { name = 'Nal' } }"}}));
  useTexts({{"const_g_szPombrelActorName_0", "Pombrel"}, {"const_g_szInvisibleActorName_0", "Someone"}});
  struct Case {
    C category;
    int level;
    const char* log;
    const char* number;
  } cases[] = {
      {C::Player, 3, "<color = 134, 184, 245>Talvo</color>", "<color = 134, 184, 245>12</color>"},
      {C::Friend, 3, "<color = 188, 243, 128>Nal</color>", "<color = 188, 243, 128>12</color>"},
      {C::Enemy, 3, "<color = 255, 130, 140>Moth3</color>", "<color = 255, 130, 140>12</color>"},
      {C::Boss, 1, "〠<color = 255, 130, 140>Queen</color>", "<color = 255, 130, 140>12</color>"},
      {C::NonPlayer, 3, "Keeper", "12"},
  };
  for (const Case& c : cases) {
    CActor actor;
    spawn(actor, c.category, 12, 0, c.level);
    EXPECT_EQ(actor.GetLogName(), c.log);
    EXPECT_EQ(actor.GetColoredNumberText(12), c.number);
  }
  CActor moth;
  spawn(moth, C::Enemy, 12, 0, 1);
  moth.stateFlags_ |= ActorState::CommonLook;
  EXPECT_EQ(moth.GetName(), "Pombrel");
  orrin::test::SetCondition(moth, eConditionType::StealthEx, true);
  EXPECT_EQ(moth.GetName(), "Someone");
}

TEST(ActorRelationsTest, AlliesEnemiesAndWhoMayBeAttacked) {
  const C all[] = {C::Player, C::Friend, C::NonPlayer, C::Enemy, C::Boss};
  // Rows: this actor; columns: the other, in the order above.
  const bool ally[5][5] = {{1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}};
  const bool hostile[5][5] = {{0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}};
  const bool attack[5][5] = {{0, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
  for (int a = 0; a < 5; ++a) {
    for (int b = 0; b < 5; ++b) {
      CActor self, other;
      self.category_ = all[a];
      other.category_ = all[b];
      EXPECT_EQ(self.IsAllyOf(other), ally[a][b]) << a << " " << b;
      EXPECT_EQ(self.IsHostileTo(other), hostile[a][b]) << a << " " << b;
      EXPECT_EQ(self.MayAttack(&other), attack[a][b]) << a << " " << b;
    }
  }
  CActor player, friendly, dead;
  friendly.category_ = C::Friend;
  orrin::test::SetCondition(friendly, eConditionType::Scapegoat, true);
  EXPECT_FALSE(player.IsAllyOf(friendly)) << "a scapegoat is nobody's ally";
  EXPECT_TRUE(player.IsHostileTo(friendly));
  friendly.conditions_.RemoveAll();
  orrin::test::SetCondition(friendly, eConditionType::Berserk, true);
  EXPECT_TRUE(player.IsHostileTo(friendly)) << "a berserker is everybody's enemy";
  orrin::test::SetCondition(player, eConditionType::Confusion, true);
  EXPECT_TRUE(player.MayAttack(&friendly));
  dead.hp_ = 0;
  dead.category_ = C::Enemy;
  EXPECT_FALSE(player.MayAttack(&dead));
  EXPECT_FALSE(player.MayAttack(nullptr));
}

constexpr const char* kShortMoth =
    "Status = { fullname = 'Moth', enemy = { { name = 'Moth', hp = { 10, 1000 }, atk = 50, exp = 30 }, { name = 'Big' } },"
    " friend = { name = 'Pal', hp = 300 }, player = { name = 'Talvo', hp = 200 } }";
constexpr const char* kBeetle = "Status = { fullname = 'Beetle', enemy = { name = 'Beetle', hp = 70 },"
                                " friend = { name = 'Beetle', hp = 700 } }";

TEST_F(ActorModelTest, AChangeOfTypeHealsAnEnemyAndKeepsAPartnersValues) {
  ASSERT_TRUE(loadStatus({{12, kShortMoth}, {13, kBeetle}}));
  CActor enemy;
  spawn(enemy, C::Enemy, 12, 0, 99);
  EXPECT_EQ(enemy.maxHp_, 1000);
  EXPECT_EQ(enemy.exp_, 30u);
  enemy.hp_ = 3;
  enemy.SetActorType(13, false);
  EXPECT_EQ(enemy.maxHp_, 70);
  EXPECT_EQ(enemy.hp_, 70) << "full HP";
  EXPECT_EQ(enemy.name_, "Beetle99");

  CActor partner;
  spawn(partner, C::Friend, 12, 0, 5);
  EXPECT_EQ(partner.maxHp_, 300);
  partner.hp_ = 20;
  partner.SetActorType(13, false);
  EXPECT_EQ(partner.hp_, 20);
  EXPECT_EQ(partner.baseMaxHp_, 300) << "the partner keeps its values";
  EXPECT_EQ(partner.name_, "Beetle");
  EXPECT_EQ(partner.level_, 5);
}

TEST_F(ActorModelTest, MetamorphoseClampsAndStartsOverEmptyHanded) {
  ASSERT_TRUE(loadStatus({{12, kShortMoth}, {13, kBeetle}}));
  CActor enemy;
  spawn(enemy, C::Enemy, 13, 0, 1);
  IItemImpl* sword = carry(enemy, eItemCategory::Weapon, 1);
  carry(enemy, eItemCategory::Drug, 1);
  enemy.Equip(0, sword, true);
  enemy.AddActionPoints(100);
  enemy.Metamorphose(9, 200000000, 12);
  EXPECT_EQ(enemy.rank_, 1) << "held to the type's ranks";
  EXPECT_EQ(enemy.level_, 99999999);
  EXPECT_EQ(enemy.actorType_, 12);
  EXPECT_EQ(enemy.name_, "Big99999999");
  EXPECT_EQ(enemy.equipment_, (std::array<IItemImpl*, 3>{}));
  EXPECT_EQ(enemy.inventory_->Size(), 0);
  EXPECT_EQ(enemy.GetActionGauge(), 0);
  EXPECT_EQ(enemy.hp_, enemy.maxHp_);
}

TEST_F(ActorModelTest, CarriedItemsDrawOncePerStepInOrder) {
  ASSERT_TRUE(loadStatus({{12, "Status = { enemy = { name = 'Moth', unique_drop_rate = 100,"
                                " ItemDropTable = { { 4, 9, 1 } } } }"}}));
  std::vector<std::string> made;
  FloorDropRules rules{100, 100, 100, [](int row) -> const ItemTableEntry* {
                         static ItemTableEntry entries[3];
                         entries[row].category = static_cast<uint8_t>(row == 0 ? 3 : 12);
                         entries[row].type = static_cast<uint16_t>(row + 1);
                         entries[row].weight = 1;
                         return &entries[row];
                       }};
  bool dropsOn = true;
  ActorServices::getInstance().floorDrops = [&]() -> std::optional<FloorDropRules> {
    return dropsOn ? std::optional<FloorDropRules>(rules) : std::nullopt;
  };
  ActorServices::getInstance().createFromItemDesc = [&](const ItemTableEntry& entry) {
    made.push_back(std::to_string(entry.category) + "/" + std::to_string(entry.type));
    return manager_->CreateItem(entry.category, entry.type);
  };
  ItemServices::getInstance().createItem = [&](int category, int type) {
    made.push_back(std::to_string(category) + "/" + std::to_string(type));
    return manager_->CreateItem(category, type);
  };
  int cursed = 0;
  ActorServices::getInstance().applyRandomCurse = [&](IItemImpl*) { ++cursed; };

  CActor enemy;
  spawn(enemy, C::Enemy, 12, 0, 1);
  static_cast<void>(GameRandom::Instance().setSeed(5));
  enemy.GenerateCarriedItems();
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made[0], "3/1");
  EXPECT_TRUE(made[1] == "12/2" || made[1] == "12/3") << made[1];
  EXPECT_EQ(made[2], "12/3");
  EXPECT_EQ(made[3], "4/9");
  EXPECT_EQ(cursed, 2) << "the floor's entry and the own entry";
  EXPECT_EQ(enemy.inventory_->Size(), 4);

  // The draws: one per step, a second for the money bag's size, one for the own entry's pick.
  static_cast<void>(GameRandom::Instance().setSeed(5));
  std::vector<uint32_t> expected;
  for (int i = 0; i < 7; ++i) expected.push_back(GameRandom::Instance().nextUInt32());
  static_cast<void>(GameRandom::Instance().setSeed(5));
  made.clear();
  CActor second;
  spawn(second, C::Enemy, 12, 0, 1);
  second.GenerateCarriedItems();
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), expected[6]) << "six draws before this one";

  // Nothing without the floor's drops, for a summoned enemy, or for the player side.
  made.clear();
  dropsOn = false;
  enemy.GenerateCarriedItems();
  dropsOn = true;
  CActor summoned;
  spawn(summoned, C::Enemy, 12, 0, 1);
  summoned.stateFlags_ |= ActorState::Summoned;
  summoned.GenerateCarriedItems();
  CActor partner;
  spawn(partner, C::Friend, 12, 0, 1);
  partner.GenerateCarriedItems();
  EXPECT_TRUE(made.empty());
  for (CActor* a : {&enemy, &second}) a->inventory_->ReleaseAll();
}

}  // namespace
