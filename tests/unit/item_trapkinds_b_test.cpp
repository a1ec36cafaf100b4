// The trap kinds that reach the floor: Invocation and Stair (enemies called
// up within the floor's limit, the player side pulled next to an enemy),
// AddTrap, Realization, Sukima and Training, each seen and unseen, and the
// Warp trap that no forced or thrown activation uses up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/warpaction.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/moneyimpl.h"
#include "game/item/trapkinds.h"
#include "game/script/scriptmanager.h"
#include "support/trap_floor.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;
using TrapT = eTrapType;
using A = eActorCategory;

// The enemy type of the sample floor table below.
constexpr int kTableEnemy = 13;

class TrapFloorKindsTest : public TrapFloorTest {
 protected:
  void SetUp() override {
    TrapFloorTest::SetUp();
    ASSERT_TRUE(scripts_.Initialize());
    scripts_.OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(set_.Init(28, 3, &scripts_));
    // The two TrapTable rows are what AddTrap may scatter here; its test accepts Confusion and
    // Slow and no other type, so a change to these rows must be matched there.
    const std::string dungeon =
        "DropRangeTable = { traps = {{{1, 0}, {1, 1}}} } TrapTable = { {11, 3, 5}, {11, 4, 5} }";
    ASSERT_TRUE(set_.LoadDungeonChunk(dungeon.data(), dungeon.size(), "d028/dungeon.lua"));
    ASSERT_NO_FATAL_FAILURE(useFloor(10));
    // GetPopulation() is read into a local, so the two pointers take effect only once
    // SetPopulation() hands the changed value back. The other settings of the population are kept
    // as they were.
    FloorPopulation population = map_.GetPopulation();
    population.desc = &set_;
    population.game = &game_;
    map_.SetPopulation(population);
    // A process-wide service now points at this fixture's game data; TearDown resets it.
    ItemServices::getInstance().gameData = &game_;
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszTrapMessage_0", "{0} trap {1}"},
        {"const_g_pszNoEffectMessage_0", "nothing"},
        {"const_g_pszInvocationTrapMessage_0", "summoned"},
        {"const_g_pszInvocationTrapMessage_1", "pulled"},
        {"const_g_pszKingsFieldMessage_0", "traps added"},
        {"const_g_pszRealizationTrapMessage_0", "realized {0}"},
        {"const_g_pszHealMessage_4", "power {0} {1}"},
        {"const_g_pszHealMessage_5", "maxpower {0} {1}"},
        {"const_g_pszDamageMessage_2", "hungry {0} {1}"},
    }));
  }

  // The singleton outlives the fixture, so its pointer is dropped first; otherwise a later test
  // could reach game data that is gone.
  void TearDown() override {
    ItemServices::getInstance().gameData = nullptr;
    TrapFloorTest::TearDown();
  }

  // The floor's enemy table holds one kind; at most `maxEnemies` enemies.
  void useFloor(int maxEnemies) {
    // The only enemy entry is kTableEnemy. Banning that one type therefore leaves nothing to call
    // up, which the banned row of the Invocation cases relies on.
    const std::string floor = "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, max_enemy_count = " +
                              std::to_string(maxEnemies) +
                              ", enemies = { {" + std::to_string(kTableEnemy) + ", 0, 1, -1, -1, 0, 10, 0} } }";
    // An ASSERT here leaves only this helper, not the test that called it. That is why callers
    // wrap useFloor() in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(set_.LoadFloorChunk(0, floor.data(), floor.size(), "d028/floor.lua"));
    // The trap list is built from the loaded tables, so it has to be rebuilt after a chunk is
    // loaded.
    ASSERT_TRUE(set_.BuildFloorItemList(static_cast<int>(eStockRow::Traps)));
  }
  // Every actor and item off the floor; the player again on (col, row), seen or not.
  void freshFloor(int col, int row, bool seen) {
    // Releasing the objects is not relied on to empty the cells or the friends list, so both are
    // cleared by hand; a pointer left there would refer to an actor or item of the previous round.
    // player_ is replaced as well, so a reference to *player_ taken before this call must not be
    // used after it.
    objects_->ReleaseAll(false);
    for (int i = 0; i < map_.GetCellCount(); ++i) {
      map_.GetCellByIndex(i)->SetObj(eGameObjType::Actor, nullptr);
      map_.GetCellByIndex(i)->SetObj(eGameObjType::Item, nullptr);
    }
    map_.GetFriends().clear();
    MessageLog::getInstance().Clear();
    player_ = &Put(A::Player, col, row);
    // With no viewer nobody watches the trap go off; this is how the tests stage an unseen
    // activation.
    map_.SetViewer(seen ? player_ : nullptr);
  }
  int enemies() const { return objects_->CountActors(static_cast<int>(A::Enemy), -1); }
  int trapsLying() const {
    int count = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      const IItemImpl* item = static_cast<CItem*>(obj)->GetImpl();
      if (item != nullptr && item->IsCategory(eItemCategory::Trap)) ++count;
    }
    return count;
  }
  IItemImpl* carry(eItemCategory category, int type, uint16_t flags = 0) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr);
    item->flags_ |= flags;
    player_->inventory_->Append(item);
    return item;
  }
  static bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
  // True for the eight cells around an actor, diagonals included, but not for its own cell: (5,4)
  // and (4,3) are neighbours, (5,4) and (7,4) are not.
  static bool nextTo(const CActor& a, const CActor& b) {
    return std::abs(a.GetPoints().x - b.GetPoints().x) <= 1 && std::abs(a.GetPoints().y - b.GetPoints().y) <= 1 &&
           a.GetPoints() != b.GetPoints();
  }
  // The next chance(0.5) draw of the game generator comes out good or bad.
  static void seedChance(bool good) {
    // The first predicate accepts whatever comes, so the wanted outcome is tied to the second
    // draw. Good means the lower half of the 32-bit range: 0x7FFFFFFF is good, 0x80000000 is bad.
    // If a trap made one draw more or less before its chance roll, the tests using this would
    // check the wrong number.
    SeedGameDraws({[](uint32_t) { return true; }, [good](uint32_t d) { return (d < 0x80000000u) == good; }});
  }

  ScriptManager scripts_;
  DungeonDescSet set_;
};

TEST_F(TrapFloorKindsTest, TheFloorKindsAreMadeAndTheAlwaysShownOnesAreDetected) {
  struct Case {
    TrapT type;
    bool shown;  // detected from the start
  };
  const Case cases[] = {{TrapT::Invocation, false}, {TrapT::Realization, false}, {TrapT::Sukima, true},
                        {TrapT::Stair, true},       {TrapT::AddTrap, false},     {TrapT::Training, true}};
  for (const Case& c : cases) {
    std::unique_ptr<IItemImpl> made = CreateInitializedItem(static_cast<int>(eItemCategory::Trap), static_cast<int>(c.type));
    const CTrapImpl* trap = AsTrap(made.get());
    ASSERT_NE(trap, nullptr) << static_cast<int>(c.type);
    EXPECT_EQ(trap->IsDetected(), c.shown) << static_cast<int>(c.type);
  }
  // In a dungeon where traps are the player's, every kind is known.
  route_.trapAvailable = true;
  // The flag is set only after the loop, since the rows that expect a hidden trap hold only while
  // it is off.
  std::unique_ptr<IItemImpl> made = CreateInitializedItem(static_cast<int>(eItemCategory::Trap), 11);
  EXPECT_TRUE(AsTrap(made.get())->IsDetected());
}

// ---- Invocation and Stair ----

TEST_F(TrapFloorKindsTest, ThePlayerCallsUpEnemiesWithinTheFloorsLimit) {
  struct Case {
    const char* name;
    TrapT type;
    int maxEnemies;
    int existing;
    int banned;  // the run's banned actor type
    bool seen;
    int made;
    const char* line;
  };
  // The expected count is the smaller of four and the room left under the limit: limit 20 with
  // nobody there gives 4, limit 4 with one enemy gives 3, limit 1 with one gives 0. The Stair rows
  // leave at most three places, so they check the limit and not a cap of four.
  const Case cases[] = {
      {"invocation: four at most", TrapT::Invocation, 20, 0, -1, true, 4, "summoned"},
      {"invocation: three short of the limit", TrapT::Invocation, 4, 1, -1, true, 3, "summoned"},
      {"invocation: at the limit", TrapT::Invocation, 1, 1, -1, true, 0, "nothing"},
      {"invocation: the banned type only", TrapT::Invocation, 20, 0, kTableEnemy, true, 0, "nothing"},
      {"stair: three short of the limit", TrapT::Stair, 5, 2, -1, true, 3, "summoned"},
      {"stair: at the limit", TrapT::Stair, 2, 2, -1, true, 0, "nothing"},
      {"stair unseen: three short", TrapT::Stair, 3, 0, -1, false, 3, "summoned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor(4, 3, c.seen);
    // The enemies already present stand in column 12, far from the player in column 4, so the
    // neighbour count below finds only the newly called ones.
    for (int i = 0; i < c.existing; ++i) Put(A::Enemy, 12, 1 + i);
    ASSERT_NO_FATAL_FAILURE(useFloor(c.maxEnemies));
    // The run data survives freshFloor(), so each row writes its ban, and -1 lifts the one set by
    // the row before.
    game_.run.excludedActorType = static_cast<int16_t>(c.banned);
    CTrapImpl& trap = lay(c.type, 4, 3);
    EXPECT_EQ(fire(trap, *player_), c.seen) << "an unseen Stair trap is discarded";
    EXPECT_EQ(enemies(), c.existing + c.made);
    int around = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      const CActor* actor = AsActor(obj);
      if (actor->category_ == A::Enemy && nextTo(*actor, *player_)) ++around;
    }
    // Together with the total above, this shows that the new enemies all stand directly beside the
    // player and none landed elsewhere.
    EXPECT_EQ(around, c.made);
    EXPECT_TRUE(contains(lines(), c.line)) << testing::PrintToString(lines());
    EXPECT_FALSE(lies(trap)) << "both are always used up";
  }
}

TEST_F(TrapFloorKindsTest, AStairTrapUnderAnEnemyCallsNobody) {
  CActor& enemy = Put(A::Enemy, 5, 3);
  for (bool seen : {true, false}) {
    SCOPED_TRACE(seen);
    // Without clearing, the "nothing" line of the seen pass would satisfy the check of the unseen
    // one.
    MessageLog::getInstance().Clear();
    map_.SetViewer(seen ? player_ : nullptr);
    CTrapImpl& trap = lay(TrapT::Stair, 5, 3);
    EXPECT_EQ(fire(trap, enemy), seen);
    EXPECT_EQ(enemies(), 1);
    EXPECT_TRUE(contains(lines(), "nothing")) << testing::PrintToString(lines());
  }
}

TEST_F(TrapFloorKindsTest, AnEnemyPullsThePlayerAndHisPartnersNextToItself) {
  CActor& partner = Put(A::Friend, 1, 1);
  // Put() alone is not relied on to make the actor a partner; the friends list is filled by hand
  // so that the trap can find him.
  map_.GetFriends().push_back(&partner);
  CActor& enemy = Put(A::Enemy, 5, 4);
  CTrapImpl& trap = lay(TrapT::Invocation, 5, 4);
  EXPECT_TRUE(fire(trap, enemy));
  EXPECT_TRUE(nextTo(*player_, enemy));
  EXPECT_TRUE(nextTo(partner, enemy));
  // An actor's own coordinates and the cell's occupant are separate records. A pull that updated
  // just one of them would pass the neighbour checks above and fail here.
  EXPECT_EQ(map_.GetCellAt(player_->GetPoints())->GetObj(eGameObjType::Actor), player_);
  EXPECT_EQ(map_.GetCellAt(partner.GetPoints())->GetObj(eGameObjType::Actor), &partner);
  EXPECT_EQ(enemies(), 1) << "an enemy summons nobody";
  EXPECT_TRUE(contains(lines(), "pulled")) << testing::PrintToString(lines());
}

TEST_F(TrapFloorKindsTest, AnInvocationWithoutAFreeNeighbourMovesNobody) {
  // The enemy stands walled in but for the player's cell.
  Move(map_, *player_, 2, 1);
  // Seven of the eight cells around (1,1) become wall and the eighth, (2,1), holds the player. His
  // own cell is occupied, so it does not count as free although he already stands next to the
  // enemy.
  for (const QzPoint at : {QzPoint{0, 0}, QzPoint{1, 0}, QzPoint{2, 0}, QzPoint{0, 1}, QzPoint{0, 2}, QzPoint{2, 2},
                           QzPoint{1, 2}}) {
    map_.GetCell(at.x, at.y)->SetCellType(eCellType::Wall);
  }
  CActor& enemy = Put(A::Enemy, 1, 1);
  const QzPoint before = player_->GetPoints();
  EXPECT_TRUE(fire(lay(TrapT::Invocation, 1, 1), enemy));
  EXPECT_EQ(player_->GetPoints(), before);
  EXPECT_TRUE(contains(lines(), "nothing")) << testing::PrintToString(lines());
}

// ---- AddTrap ----

TEST_F(TrapFloorKindsTest, AddTrapScattersTrapsOfTheFloorsListSeenOrNot) {
  auto run = [this](bool seen) {
    freshFloor(2, 2, seen);
    CTrapImpl& trap = lay(TrapT::AddTrap, 2, 2);
    // Seeding after the floor is set up and right before firing gives both runs the same draws,
    // whatever the setup itself consumed. Only then can the seen and unseen positions be compared
    // one by one, in list order.
    GameRandom::Instance().setSeed(77);
    EXPECT_EQ(fire(trap, *player_), seen);
    EXPECT_TRUE(contains(lines(), "traps added")) << testing::PrintToString(lines());
    std::vector<QzPoint> at;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) at.push_back(obj->GetPoints());
    return at;
  };
  const std::vector<QzPoint> seen = run(true);
  const std::vector<QzPoint> unseen = run(false);
  EXPECT_GE(seen.size(), 20u) << "most of 30..40 find a cell of the 35-cell room";
  EXPECT_LE(seen.size(), 40u);
  EXPECT_EQ(seen, unseen);
  // The second run has cleared the first one's items, so these are the traps of the unseen run.
  // The laid AddTrap must be gone too, as its type would fail the check below.
  for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
    const CTrapImpl* trap = AsTrap(static_cast<CItem*>(obj)->GetImpl());
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(trap->GetTrapType() == TrapT::Confusion || trap->GetTrapType() == TrapT::Slow);
    EXPECT_FALSE(trap->IsDetected());
  }
}

TEST_F(TrapFloorKindsTest, AddTrapWithAnEmptyTrapListOnlyWritesItsLine) {
  const std::string dungeon = "TrapTable = {}";
  ASSERT_TRUE(set_.LoadDungeonChunk(dungeon.data(), dungeon.size(), "d028/dungeon.lua"));
  // The list built in SetUp still comes from the earlier table, so loading the empty one is not
  // enough without this rebuild.
  set_.BuildFloorItemList(static_cast<int>(eStockRow::Traps));
  fire(lay(TrapT::AddTrap, 2, 2), *player_);
  EXPECT_EQ(trapsLying(), 0);
  EXPECT_TRUE(contains(lines(), "traps added"));
}

// ---- Realization ----

TEST_F(TrapFloorKindsTest, RealizationSellsOneLooseBagItem) {
  // The expected line takes its name from a separately created item, which must read the same as
  // the loose Food item of type 0 carried below.
  const std::string loose = "realized " + CDungeonItemManager::GetInstance()->CreateItem(3, 0)->GetLogName();
  struct Case {
    const char* name;
    bool looseItem, equipped, money, rescued, guardSteal;
    bool sold;
  };
  // No row offers more than one item that may be sold, so the outcome does not hang on which bag
  // item the trap happens to choose.
  const Case cases[] = {
      {"a loose item is sold", true, true, true, false, false, true},
      {"equipped items and money stay", false, true, true, false, false, false},
      {"an item marked for rescue stays", false, false, false, true, false, false},
      {"GuardSteal keeps the bag", true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    // The loop walks a copy of the list, because deleting items may change the bag's own list
    // while it is being read.
    for (IItemImpl* item : std::vector<IItemImpl*>(player_->inventory_->Items())) {
      CDungeonItemManager::GetInstance()->DeleteItem(item, false);
    }
    // The slots are emptied together with the bag, so that none still refers to an item just
    // deleted.
    player_->equipment_ = {};
    IItemImpl* food = c.looseItem ? carry(eItemCategory::Food, 0) : nullptr;
    if (c.equipped) carry(eItemCategory::Food, 1, ItemStateFlags::Equipped);
    if (c.money) carry(eItemCategory::Other, Money::kType);
    if (c.rescued) carry(eItemCategory::Food, 2, ItemStateFlags::Rescue);
    if (c.guardSteal) orb(wear(*player_, eEquipSlot::Amulet), eOrbType::GuardSteal);
    // The count is taken after the amulet is worn, and the price is read before firing, because
    // the sold item may no longer exist afterwards.
    const size_t before = player_->inventory_->Items().size();
    const uint32_t price = food != nullptr ? static_cast<uint32_t>(food->GetBuyPrice()) : 0;
    game_.moneyCarried = 10;
    fire(lay(TrapT::Realization, 2, 2), *player_);
    EXPECT_EQ(player_->inventory_->Items().size(), before - (c.sold ? 1 : 0));
    EXPECT_EQ(game_.moneyCarried, 10 + (c.sold ? price : 0));
    EXPECT_EQ(contains(lines(), loose), c.sold) << testing::PrintToString(lines());
    EXPECT_EQ(contains(lines(), "nothing"), !c.sold);
  }
}

TEST_F(TrapFloorKindsTest, RealizationTurnsAnEnemyIntoMoneyAndSparesOthers) {
  struct Case {
    A who;
    bool realized;
  };
  for (const Case& c : {Case{A::Enemy, true}, Case{A::Friend, false}, Case{A::Boss, false}}) {
    SCOPED_TRACE(static_cast<int>(c.who));
    freshFloor(2, 2, true);
    CActor& actor = Put(c.who, 4, 3);
    GameRandom::Instance().setSeed(5);
    fire(lay(TrapT::Realization, 4, 3), actor);
    // A realized enemy is first only released; this call takes it out of the object list before
    // the search below.
    objects_->DestroyReleased(nullptr);
    bool stands = false;
    // Only addresses are compared. The actor may already be destroyed here, so it must not be read
    // through the reference.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) stands |= obj == &actor;
    EXPECT_EQ(stands, !c.realized);
    uint32_t coins = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      // The amounts are added up, so the bounds below apply to the total, however many piles it
      // lies in.
      if (const auto* money = dynamic_cast<const Money*>(static_cast<CItem*>(obj)->GetImpl())) coins += money->GetAmount();
    }
    if (c.realized) {
      EXPECT_GE(coins, 150u);
      EXPECT_LE(coins, 500u);
    } else {
      EXPECT_EQ(coins, 0u);
      EXPECT_TRUE(contains(lines(), "nothing"));
    }
  }
}

// ---- Sukima ----

TEST_F(TrapFloorKindsTest, SukimaDropsOneBagItemInARoomUnlessWardedOff) {
  for (bool warded : {false, true}) {
    SCOPED_TRACE(warded);
    freshFloor(2, 2, true);
    for (int i = 0; i < 3; ++i) carry(eItemCategory::Food, i);
    carry(eItemCategory::Food, 4, ItemStateFlags::Equipped);
    // The resistance is set to a rate of 100, at which the test expects the bag to stay whole.
    if (warded) orb<RateOrb>(wear(*player_, eEquipSlot::Amulet), eOrbType::LostRes).rate = 100;
    const size_t before = player_->inventory_->Items().size();
    CTrapImpl& trap = lay(TrapT::Sukima, 2, 2);
    fire(trap, *player_);
    EXPECT_EQ(player_->inventory_->Items().size(), before - (warded ? 0 : 1));
    int dropped = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      if (static_cast<CItem*>(obj)->GetImpl()->IsCategory(eItemCategory::Food)) {
        ++dropped;
        // A room index of 0 or more means the cell belongs to a room, so an item dropped in a
        // corridor would fail.
        EXPECT_GE(map_.GetCellAt(obj->GetPoints())->GetRoomIndex(), 0);
      }
    }
    EXPECT_EQ(dropped, warded ? 0 : 1);
    EXPECT_EQ(contains(lines(), "nothing"), warded);
    // The equipped one never goes.
    bool keepsEquipped = false;
    for (IItemImpl* item : player_->inventory_->Items()) keepsEquipped |= item->HasFlags(ItemStateFlags::Equipped);
    EXPECT_TRUE(keepsEquipped);
  }
}

TEST_F(TrapFloorKindsTest, SukimaWarpsAPartnerAndFindsNoRoomOnARoomlessFloor) {
  CActor& partner = Put(A::Friend, 4, 4);
  CCommandController steps;
  // Activate() is called directly, and the partner's warp is checked only as a queued action; it
  // is never carried out, so his position says nothing here.
  EXPECT_TRUE(lay(TrapT::Sukima, 4, 4).Activate(&steps, &partner, 0.0f));
  ASSERT_EQ(CActionManager::GetInstance()->GetQueueSize(), 1u);
  EXPECT_NE(dynamic_cast<const CWarpAction*>(CActionManager::GetInstance()->GetQueued(0)), nullptr);
  // The action manager is shared between tests, so the queued warp must not stay behind after its
  // partner is gone.
  CActionManager::GetInstance()->Clear();

  CDungeonMap bare;
  BuildFloor(bare, {".....", "....."});
  // The point starts at a value that is no cell of the map, which shows that a failed pick leaves
  // the output untouched.
  QzPoint out{-7, -7};
  EXPECT_FALSE(CSukimaTrap::PickRandomRoomCell(bare, out));
  EXPECT_EQ(out, (QzPoint{-7, -7}));
}

// ---- Training ----

TEST_F(TrapFloorKindsTest, TrainingRewardsOrPunishesByEvenOdds) {
  struct Case {
    const char* name;
    A who;
    bool good;
    bool seen;
    int maxPower, power;
    int wantMaxPower, wantPower;
    int wantHp, wantSatiety;
  };
  // A reward adds 3 to max power, capped at 15, then 3 to power, capped at the new max: 8 and 4
  // become 11 and 7, while 13 and 13 stop at 15 and 15. A punishment leaves 1 HP and, for the
  // player only, 1 satiety.
  const Case cases[] = {
      {"max power 13 rises to 15", A::Player, true, true, 13, 13, 15, 15, 100, 50},
      {"power rises by 3, never above the new max", A::Player, true, false, 8, 4, 11, 7, 100, 50},
      {"a partner's reward", A::Friend, true, true, 15, 15, 15, 15, 100, 50},
      {"the player keeps 1 HP and 1 satiety", A::Player, false, true, 8, 8, 8, 8, 1, 1},
      {"unseen alike", A::Player, false, false, 8, 8, 8, 8, 1, 1},
      {"a partner keeps its satiety", A::Friend, false, true, 8, 8, 8, 8, 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor(2, 2, c.seen);
    // The reference is bound after freshFloor(), which has just replaced player_.
    CActor& actor = c.who == A::Player ? *player_ : Put(c.who, 3, 3);
    actor.maxPower_ = static_cast<uint8_t>(c.maxPower);
    actor.power_ = static_cast<uint8_t>(c.power);
    actor.satiety_ = 50;
    CTrapImpl& trap = lay(TrapT::Training, actor.GetPoints().x, actor.GetPoints().y);
    seedChance(c.good);
    EXPECT_EQ(fire(trap, actor), c.seen);
    EXPECT_EQ(actor.maxPower_, c.wantMaxPower);
    EXPECT_EQ(actor.power_, c.wantPower);
    EXPECT_EQ(actor.hp_, c.wantHp);
    EXPECT_EQ(actor.satiety_, c.wantSatiety);
    // The line reports the actual gain and not the nominal 3: from 13 to 15 it ends in 2. A max
    // power already at 15 gains nothing, so no such line is asked for.
    if (c.good && c.maxPower < 15) {
      EXPECT_TRUE(contains(lines(), "maxpower " + actor.GetLogName() + " " + std::to_string(c.wantMaxPower - c.maxPower)));
    }
    if (!c.good && c.who == A::Player) {
      // Satiety was set to 50 and falls to 1, so the reported loss is 49.
      EXPECT_TRUE(contains(lines(), "hungry " + actor.GetLogName() + " 49"));
    }
    EXPECT_FALSE(lies(trap));
  }
}

// ---- Warp ----

TEST_F(TrapFloorKindsTest, NoForcedOrThrownWarpIsUsedUp) {
  // The added room gives the warp a destination away from the trap; index 1 below identifies it.
  AddTestRoom(map_, 10, 1, 12, 3);
  for (bool forced : {true, false}) {
    CTrapImpl& trap = lay(TrapT::Warp, 3, 3);
    // The first warp left the player in the other room, so he is put back on the trap's cell for
    // the second pass.
    Move(map_, *player_, 3, 3);
    // Exactly one of the two flags is set in each pass, so each is shown to keep the trap by
    // itself.
    trap.forced_ = forced;
    trap.thrown_ = !forced;
    fire(trap, *player_);
    EXPECT_TRUE(lies(trap)) << (forced ? "forced" : "thrown");
    EXPECT_EQ(map_.GetCellAt(player_->GetPoints())->GetRoomIndex(), 1);
  }
}

}  // namespace
}  // namespace orrin::test
