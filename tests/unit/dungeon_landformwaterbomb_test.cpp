// The puddle, the icicle and the earth-break bomb, and the floor's landform
// removal, on the death tests' floor (the player at (1, 1) sees the room
// (0,0)-(5,5); columns from 7 on are out of sight).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/battle/battlecontext.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformbomb.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/landformpoison.h"
#include "game/dungeon/landformwater.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "support/broken_walls.h"
#include "support/const_texts.h"
#include "support/dungeon_floor.h"
#include "support/item_database_chunks.h"
#include "support/landform_kinds.h"
#include "support/life_actions.h"

namespace {

using WaterCell = Orrin::Primitive::QzPoint;

// The first cell is in the player's sight and the second is not, so a test can take both the shown
// and the unshown course of an effect.
constexpr WaterCell kSeenWaterCell{3, 3};
constexpr WaterCell kUnseenWaterCell{9, 3};
// Type 7 is made by the test's own food class, while the type 1 it spoils into comes from the
// ordinary factory.
constexpr int kSpoilingFoodType = 7;
constexpr int kSpoiledFoodType = 1;

// Food that spoils into food type 1, with a price for the shop cases.
class PuddleSpoilingFood final : public IItemImpl {
 public:
  static constexpr int kPrice = 80;
  int GetBuyPrice() const override { return kPrice; }
  int GetSpoiledType() const override { return kSpoiledFoodType; }
};

class WaterBombTest : public orrin::test::LandformFloorTest {
 protected:
  // Puts two hooks into shared objects: an item maker that builds the spoiling food, and a debt
  // function that records each charge instead of making it. Both outlive the test, so TearDown has
  // to undo them.
  void SetUp() override {
    LifeActionTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(SetUpLandformFloor(orrin::test::EmptyItemDescChunks(), 5));
    CDungeonItemManager::GetInstance()->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
      // Every other item still goes through the ordinary factory, so weapons, stairs and traps are
      // the real ones.
      if (category != static_cast<int>(eItemCategory::Food) || type != kSpoilingFoodType) {
        return CreateItemImpl(category, type);
      }
      auto food = std::make_unique<PuddleSpoilingFood>();
      if (!food->Init(category, type)) return nullptr;
      return food;
    });
    previousDebt_ = ItemServices::getInstance().addShopDebt;
    // The function holds this fixture's address, so it must not stay in place after the test.
    ItemServices::getInstance().addShopDebt = [this](uint32_t amount) { debts.push_back(amount); };
    ASSERT_NO_FATAL_FAILURE(bombTexts_.set({
        {"const_g_pszAttackActionMessage_0", "{0} hits {1} for {2}"},
        {"const_g_pszAttackDamageMessage_0", "{0} takes {1}"},
        {"const_g_pszFoodMessage_2", "{0} went bad"},
    }));
  }
  void TearDown() override {
    ItemServices::getInstance().addShopDebt = previousDebt_;
    CDungeonItemManager::GetInstance()->SetItemMaker(nullptr);
    LandformFloorTest::TearDown();
  }

  // Null if the cell holds no landform. The position must lie on the floor, because the cell is
  // used unchecked.
  CLandform* LandformAt(WaterCell at) const {
    return static_cast<CLandform*>(map.GetCellAt(at)->GetObj(eGameObjType::Landform));
  }

  std::vector<uint32_t> debts;
  orrin::test::ScopedConstTexts bombTexts_;

 private:
  std::function<void(uint32_t)> previousDebt_;
};

// ---- the puddle ----

TEST_F(WaterBombTest, APuddleDriesUpAtItsTenthTurnEndAndTakesItemsFromTheFirst) {
  for (WaterCell at : {kSeenWaterCell, kUnseenWaterCell}) {
    CLandform* puddle = Make(eLandformType::Puddle, at);
    CPuddleImpl* kind = KindOf<CPuddleImpl>(puddle);
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(kind->AcceptsItem()) << "refused right after placement";
    EXPECT_EQ(puddle->GetLayer(1).width, 110);
    // 25 degrees is 0.43633232 radians, the unit of rotation_.
    EXPECT_LE(std::fabs(puddle->rotation_), 0.43633232f) << "tilted at most 25 degrees";
    TurnEnd(puddle);
    EXPECT_TRUE(kind->AcceptsItem());
    // With the turn end above this makes nine, the last one the puddle survives. The next dries it
    // up.
    for (int turn = 2; turn <= 9; ++turn) TurnEnd(puddle);
    EXPECT_TRUE(Standing(puddle));
    TurnEnd(puddle);
    EXPECT_FALSE(Standing(puddle));
    EXPECT_EQ(LandformAt(at), nullptr);
  }
}

TEST_F(WaterBombTest, PuddleTiltsStayWithinTwentyFiveDegrees) {
  // Both start outside the possible range, on the wrong side, so the very first tilt replaces
  // them.
  float lowest = 1.0f;
  float highest = -1.0f;
  for (int n = 0; n < 200; ++n) {
    CLandform* puddle = Make(eLandformType::Puddle, kUnseenWaterCell);
    lowest = std::min(lowest, puddle->rotation_);
    highest = std::max(highest, puddle->rotation_);
    DestroyLandform(puddle);
  }
  EXPECT_GE(lowest, -0.43633232f);
  // The range is half open: the lowest tilt may be exactly -25 degrees, but the highest stays
  // below +25.
  EXPECT_LT(highest, 0.43633232f);
  EXPECT_LT(lowest, -0.3f) << "the tilt goes both ways";
  EXPECT_GT(highest, 0.3f);
}

TEST_F(WaterBombTest, FoodUnderANewPuddleSpoilsAtOnceOtherItemsStay) {
  struct Case {
    const char* name;
    int category;
    int type;
    int after;
  };
  const Case cases[] = {
      {"spoiling food", static_cast<int>(eItemCategory::Food), kSpoilingFoodType, kSpoiledFoodType},
      {"a weapon", static_cast<int>(eItemCategory::Weapon), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The item lies there before the puddle is made, so it is the forming of the puddle that
    // affects it, although a new puddle does not take items yet.
    CItem* item = FloorItem(c.category, c.type, kSeenWaterCell);
    CLandform* puddle = Make(eLandformType::Puddle, kSeenWaterCell);
    ASSERT_TRUE(RunActions());
    ASSERT_NE(item->GetImpl(), nullptr);
    // The type is read through the floor item again after the change. The floor item stays the
    // same object and is destroyed as such below.
    EXPECT_EQ(item->GetImpl()->type_, c.after);
    EXPECT_TRUE(Standing(puddle)) << "the puddle stays";
    DestroyLandform(puddle);
    map.DestroyGameObj(item);
  }
}

TEST_F(WaterBombTest, FoodLandingInAPuddleSpoilsOnlyOnceItTakesItemsAgain) {
  CLandform* puddle = Make(eLandformType::Puddle, kSeenWaterCell);
  CItem* food = FloorItem(static_cast<int>(eItemCategory::Food), kSpoilingFoodType, kSeenWaterCell);
  // Unlike food that is already there when the puddle forms, food landing in the same turn is left
  // alone. The first turn end lifts the refusal.
  puddle->AffectObject(food);
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(food->GetImpl()->type_, kSpoilingFoodType) << "placed this turn: items are refused";
  TurnEnd(puddle);
  puddle->AffectObject(food);
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(food->GetImpl()->type_, kSpoiledFoodType);
  // The refused attempt must have logged nothing, so the one line belongs to the second.
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find(" went bad"), std::string::npos);
}

TEST_F(WaterBombTest, UnpaidFoodSpoiledInAPuddleIsChargedOnlyWithThePlayerInTheShop) {
  struct Case {
    const char* name;
    bool unpaid;
    bool playerInShop;
    std::vector<uint32_t> debts;
  };
  // The 80 charged is the price of the food before it spoiled. It takes both an item still marked
  // as the shop's and the player inside the shop room.
  const Case cases[] = {
      {"unpaid, player in the shop", true, true, {PuddleSpoilingFood::kPrice}},
      {"unpaid, player outside", true, false, {}},
      {"paid", false, true, {}},
  };
  const int shop = AddTestRoom(map, 6, 0, 11, 5, eRoomType::Shop);
  ASSERT_GE(shop, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    debts.clear();
    // The food lies at (9, 4) in the shop each time. Just the player moves, to (8, 1) inside or
    // (1, 1) outside.
    map.SetGameObjCell(c.playerInShop ? 8 : 1, 1, player);
    CItem* food = FloorItem(static_cast<int>(eItemCategory::Food), kSpoilingFoodType, {9, 4});
    if (c.unpaid) food->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
    CLandform* puddle = Make(eLandformType::Puddle, {9, 4});
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(food->GetImpl()->type_, kSpoiledFoodType);
    EXPECT_EQ(debts, c.debts);
    DestroyLandform(puddle);
    map.DestroyGameObj(food);
  }
}

TEST_F(WaterBombTest, AJarvessaDriesAPuddleUpOthersLeaveIt) {
  struct Case {
    int actorType;
    bool dried;
  };
  // The actor's type decides: both walkers are enemies placed and handled the same way, and differ
  // in actorType_ alone.
  for (const Case c : {Case{ActorTypeOf(eActorType::Jarvessa), true}, Case{1, false}}) {
    SCOPED_TRACE(c.actorType);
    CLandform* puddle = Make(eLandformType::Puddle, kSeenWaterCell);
    CActor& walker = Place(eActorCategory::Enemy, kSeenWaterCell.x, kSeenWaterCell.y);
    walker.actorType_ = c.actorType;
    puddle->AffectObject(&walker);
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(Standing(puddle), !c.dried);
    DestroyLandform(puddle);
    map.DestroyGameObj(&walker);
  }
  // A Jarvessa already standing where a puddle forms dries it at once.
  CActor& jarvessa = Place(eActorCategory::Enemy, kSeenWaterCell.x, kSeenWaterCell.y);
  jarvessa.actorType_ = ActorTypeOf(eActorType::Jarvessa);
  // Here the actor is on the cell first, so making the puddle has to look for one, as it does for
  // food.
  CLandform* puddle = Make(eLandformType::Puddle, kSeenWaterCell);
  ASSERT_TRUE(RunActions());
  EXPECT_FALSE(Standing(puddle));
}

// ---- the icicle ----

TEST_F(WaterBombTest, AnIcicleMeltsIntoAPuddleAtItsFifteenthTurnEnd) {
  CLandform* icicle = Make(eLandformType::Icicle, kSeenWaterCell);
  ASSERT_NE(KindOf<CIcicleImpl>(icicle), nullptr);
  // After fourteen turn ends the icicle is unchanged. The fifteenth removes it and puts a puddle
  // on the same cell.
  for (int turn = 1; turn <= 14; ++turn) TurnEnd(icicle);
  EXPECT_TRUE(Standing(icicle));
  EXPECT_EQ(LandformAt(kSeenWaterCell), icicle);
  TurnEnd(icicle);
  EXPECT_FALSE(Standing(icicle));
  CLandform* puddle = LandformAt(kSeenWaterCell);
  ASSERT_NE(puddle, nullptr) << "a puddle where the icicle stood";
  EXPECT_TRUE(puddle->IsType(eLandformType::Puddle));
  // The puddle starts its own count: the turn end that melted the icicle is not one of its ten, so
  // the water is gone after 25 turn ends in all.
  for (int turn = 1; turn <= 9; ++turn) TurnEnd(puddle);
  EXPECT_TRUE(Standing(puddle));
  TurnEnd(puddle);
  EXPECT_FALSE(Standing(puddle)) << "the puddle lasts its own ten turn ends";
}

TEST_F(WaterBombTest, OneStrikeBreaksAnIcicleLeavingNothing) {
  CLandform* icicle = Make(eLandformType::Icicle, kSeenWaterCell);
  EXPECT_TRUE(icicle->GetImpl()->IsBreakable());
  // Breaking differs from melting: the cell is left empty, with no puddle.
  icicle->TakeHit(player);
  ASSERT_TRUE(RunActions());
  EXPECT_FALSE(Standing(icicle));
  EXPECT_EQ(LandformAt(kSeenWaterCell), nullptr) << "no puddle";
  EXPECT_EQ(map.GetCellAt(kSeenWaterCell)->GetObj(eGameObjType::Item), nullptr) << "nothing dropped";
}

TEST_F(WaterBombTest, IciclesAndBombsBlockActorsItemsThrowsAndShots) {
  for (eLandformType type : {eLandformType::Icicle, eLandformType::EarthBreakBomb, eLandformType::EarthBreakBombRed}) {
    SCOPED_TRACE(static_cast<int>(type));
    CLandform* landform = Make(type, kSeenWaterCell);
    const ILandformImpl* kind = landform->GetImpl();
    // Each way of passing is a separate question to the kind, so each is checked by itself, and
    // CanEnter then shows that the map heeds the answer for a walking actor.
    EXPECT_FALSE(kind->IsPassable());
    EXPECT_FALSE(kind->IsShotPassable());
    EXPECT_FALSE(kind->AcceptsItem());
    EXPECT_FALSE(kind->IsThrowPassable());
    EXPECT_FALSE(kind->IsBarragePassable());
    const CActor& walker = Place(eActorCategory::Enemy, 2, 2);
    EXPECT_FALSE(map.CanEnter(map.GetCellAt(kSeenWaterCell), &walker, false));
    map.DestroyGameObj(const_cast<CActor*>(&walker));
    DestroyLandform(landform);
  }
}

// ---- the bomb ----

TEST_F(WaterBombTest, ABombOfFiveTurnsRedInItsLastTurnsAndExplodesAtTheFifth) {
  // Turning red early is a matter of chance. These two collect over the 24 seeds that both
  // outcomes do occur, while the certain turns are checked for each seed.
  bool redAtSecondOrThird = false;
  bool plainAtThird = false;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    GameRandom::Instance().setSeed(seed);
    CLandform* bomb = Make(eLandformType::EarthBreakBomb, {9, 1});
    CEarthBreakBombImpl* kind = KindOf<CEarthBreakBombImpl>(bomb);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetCountdown(), 5);
    EXPECT_EQ(bomb->GetLayer(0).height, 220);
    std::vector<bool> red;
    for (int turn = 1; turn <= 4; ++turn) {
      TurnEnd(bomb);
      // Entry n is the look after turn end n + 1, with 4 - n turns left: red[0] has four left and
      // red[3] has one.
      red.push_back(bomb->IsType(eLandformType::EarthBreakBombRed));
      EXPECT_FALSE(kind->HasExploded()) << turn;
    }
    EXPECT_FALSE(red[0]) << "four turns left: never red";
    EXPECT_TRUE(red[3]) << "one turn left: surely red";
    // With three or two turns left the bomb may be red or still plain.
    redAtSecondOrThird = redAtSecondOrThird || red[1] || red[2];
    plainAtThird = plainAtThird || !red[2];
    TurnEnd(bomb);
    EXPECT_TRUE(kind->HasExploded());
    EXPECT_FALSE(Standing(bomb));
  }
  EXPECT_TRUE(redAtSecondOrThird);
  EXPECT_TRUE(plainAtThird);
}

TEST_F(WaterBombTest, ABombOfTwoTurnsRedAtTheFirstTurnEnd) {
  CLandform* bomb = Make(eLandformType::EarthBreakBomb, {9, 1});
  CEarthBreakBombImpl* kind = KindOf<CEarthBreakBombImpl>(bomb);
  // Replaces the five turns a new bomb starts with. After the first turn end one turn is left, at
  // which the bomb is surely red.
  kind->Arm(nullptr, 2, 1);
  TurnEnd(bomb);
  EXPECT_TRUE(bomb->IsType(eLandformType::EarthBreakBombRed));
  EXPECT_FALSE(kind->HasExploded());
  TurnEnd(bomb);
  EXPECT_TRUE(kind->HasExploded());
  // A turn end between the blast and the bomb's removal sets off nothing more.
  CCommandController commands;
  const int16_t left = kind->GetCountdown();
  // The countdown must stay as it is too, or a bomb waiting for its removal could go on counting.
  EXPECT_FALSE(kind->UpdateTurn(commands, bomb));
  EXPECT_EQ(kind->GetCountdown(), left);
}

TEST_F(WaterBombTest, TheBlastTakesAShareOfHpThenAFixedHitFromEveryActorTheOwnerToo) {
  CActor& enemy = Place(eActorCategory::Enemy, 3, 3);
  CActor& owner = Place(eActorCategory::Enemy, 9, 4);
  CLandform* bomb = Make(eLandformType::EarthBreakBomb, {4, 1});
  CEarthBreakBombImpl* kind = KindOf<CEarthBreakBombImpl>(bomb);
  // Armed with one turn, so the next turn update sets it off, and with an owner who stands in the
  // blast as well.
  kind->Arm(&owner, 1, 1);
  // The fixed hits, worked out as the blast works them out.
  auto fixedHit = [&owner](CActor& target) {
    BattleContext context;
    context.Init(&owner, &target, nullptr);
    return context.CalcFixedDamageValue(static_cast<float>(target.maxHp_ * 20 / 100));
  };
  const int32_t playerFixed = fixedHit(*player);
  const int32_t enemyFixed = fixedHit(enemy);
  ASSERT_GT(playerFixed, 0);
  // No cell catches fire as the floor changes.
  map.SetRandomDraw([] { return 99u; });

  // Queued and not yet run, unlike with TurnEnd, so that the state between the explosion and its
  // damage can be checked.
  bomb->QueueTurnUpdate();
  EXPECT_TRUE(kind->HasExploded());
  EXPECT_EQ(player->hp_, 100) << "every hit is worked out before any is applied";
  EXPECT_EQ(enemy.hp_, 100);
  EXPECT_EQ(owner.hp_, 100);
  ASSERT_TRUE(RunActions());

  EXPECT_EQ(player->hp_, 100 - 25 - playerFixed) << "a quarter of the player's HP, then the fixed hit";
  EXPECT_LE(enemy.hp_, 0) << "an enemy loses all its HP to the first hit";
  EXPECT_LE(owner.hp_, 0) << "the owner is hit too";
  const std::vector<std::string> lines = LogLines();
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // The two hits are logged as one sum: 25 plus the fixed hit for the player, 100 plus the fixed
  // hit for the enemy, even though that exceeds its HP.
  EXPECT_TRUE(has(owner.GetLogName() + " hits " + player->GetLogName() + " for " + std::to_string(25 + playerFixed)));
  EXPECT_TRUE(has(owner.GetLogName() + " hits " + enemy.GetLogName() + " for " + std::to_string(100 + enemyFixed)));
  EXPECT_FALSE(Standing(bomb));
}

TEST_F(WaterBombTest, AnOwnerlessBlastNamesOnlyTheTarget) {
  CLandform* bomb = Make(eLandformType::EarthBreakBomb, {4, 1});
  KindOf<CEarthBreakBombImpl>(bomb)->Arm(nullptr, 1, 1);
  map.SetRandomDraw([] { return 99u; });
  TurnEnd(bomb);
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  // Without an owner the other message is used, which has no attacker in it. The line must start
  // with the target's name.
  EXPECT_EQ(lines.front().rfind(player->GetLogName() + " takes ", 0), 0u) << lines.front();
}

class BombFloorTest : public WaterBombTest {
 protected:
  // The wall-break parts are fitted to the finished map and report to the two members below:
  // redrawn collects the cells and rebuilds counts the minimap's rebuilds.
  void SetUp() override {
    WaterBombTest::SetUp();
    orrin::test::FitWallBreakParts(map, &redrawn, &rebuilds);
  }
  // Every draw of the floor answers the value.
  void DrawsAlways(uint32_t value) {
    // 99 keeps every cell from catching fire, and 0 sets fire to every cell that may burn.
    map.SetRandomDraw([value] { return value; });
  }

  std::vector<Orrin::Primitive::QzPoint> redrawn;
  int rebuilds = 0;
};

TEST_F(BombFloorTest, TheBlastBreaksEveryWallButRowZeroColumnZeroAndHardWalls) {
  // Row 0, column 0 and column 11 become walls. The corner (11, 0) belongs to row 0 and so has to
  // stand.
  for (int x = 0; x < map.GetWidth(); ++x) map.GetCell(x, 0)->SetCellType(eCellType::Wall);
  for (int y = 0; y < map.GetHeight(); ++y) map.GetCell(0, y)->SetCellType(eCellType::Wall);
  for (int y = 0; y < map.GetHeight(); ++y) map.GetCell(11, y)->SetCellType(eCellType::Wall);
  map.GetCell(6, 3)->SetCellType(eCellType::HardWall);
  map.GetCell(7, 3)->SetCellType(eCellType::Wall);
  DrawsAlways(99);
  // Changes the floor without a bomb, so no actor takes the blast's hits. The second argument is
  // the handle of whoever set the fire, and -1 is passed where there is nobody.
  CEarthBreakBombImpl::SetFloorAblaze(&map, -1);
  for (int y = 0; y < map.GetHeight(); ++y) {
    for (int x = 0; x < map.GetWidth(); ++x) {
      const eCellType type = map.GetCell(x, y)->GetCellType();
      if (x == 0 || y == 0) {
        EXPECT_EQ(type, eCellType::Wall) << x << "," << y;
      } else if (x == 6 && y == 3) {
        EXPECT_EQ(type, eCellType::HardWall);
      } else {
        EXPECT_NE(type, eCellType::Wall) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(rebuilds, 1) << "the minimap is rebuilt once for the floor";
  // Five broken walls in column 11, rows 1 to 5, and the one at (7, 3). The hard wall is not among
  // them.
  EXPECT_EQ(redrawn.size(), static_cast<size_t>(5 + 1));
}

TEST_F(BombFloorTest, TheBlastClearsLooseItemsAndPuddlesAndSparesStairsAndWarpTraps) {
  CItem* loose = FloorItem(static_cast<int>(eItemCategory::Weapon), 1, {2, 2});
  CItem* stair = FloorItem(static_cast<int>(eItemCategory::Stair), 0, {3, 2});
  // Traps are told apart by type: this one is spared like the stair, while type 1 below is cleared
  // away like a loose item.
  CItem* warp = FloorItem(static_cast<int>(eItemCategory::Trap), 17, {4, 2});
  CItem* trap = FloorItem(static_cast<int>(eItemCategory::Trap), 1, {5, 2});
  CLandform* puddle = Make(eLandformType::Puddle, {2, 4});
  CLandform* fog = Make(eLandformType::PoisonFog, {3, 4});
  DrawsAlways(99);
  CEarthBreakBombImpl::SetFloorAblaze(&map, -1);
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Item), nullptr);
  // Off the cell is not enough: the object must have been released as well.
  EXPECT_TRUE(loose->IsReleased());
  EXPECT_EQ(map.GetCell(3, 2)->GetObj(eGameObjType::Item), stair);
  EXPECT_EQ(map.GetCell(4, 2)->GetObj(eGameObjType::Item), warp);
  EXPECT_EQ(map.GetCell(5, 2)->GetObj(eGameObjType::Item), nullptr) << "other traps go";
  EXPECT_TRUE(trap->IsReleased());
  EXPECT_FALSE(Standing(puddle));
  // Of the two landforms the puddle alone dries up. The blast leaves the fog standing.
  EXPECT_TRUE(Standing(fog));
}

TEST_F(BombFloorTest, FiresBreakOutOnTenInAHundredCellsWithoutAnotherLandform) {
  for (int y = 0; y < map.GetHeight(); ++y) {
    // With the whole floor hard wall, the two cells opened below are the only ones that can burn,
    // which makes the number and order of the draws known.
    for (int x = 0; x < map.GetWidth(); ++x) map.GetCell(x, y)->SetCellType(eCellType::HardWall);
  }
  map.GetCell(3, 2)->SetCellType(eCellType::Floor);
  map.GetCell(3, 3)->SetCellType(eCellType::Floor);
  CActor& owner = Place(eActorCategory::Enemy, 3, 2);
  // Enough HP to survive the burning, so the loss can be read from a living actor.
  owner.hp_ = owner.maxHp_ = 1000;
  // (3, 2) draws 109 (9 of 100: fire), (3, 3) draws 110 (10: none).
  ScriptedDraws draws{{109, 110}};
  map.SetRandomDraw(draws.Fn());
  CEarthBreakBombImpl::SetFloorAblaze(&map, owner.GetHandle());
  EXPECT_EQ(draws.taken, 2u) << "one draw per cell that may burn";
  CLandform* made = LandformAt({3, 2});
  ASSERT_NE(made, nullptr);
  ASSERT_TRUE(made->IsType(eLandformType::Fire));
  // The fire is credited to the owner even on the cell where the owner itself stands and gets
  // burnt.
  EXPECT_EQ(KindOf<CFireImpl>(made)->GetSource(), &owner) << "the owner set the fire";
  EXPECT_EQ(LandformAt({3, 3}), nullptr);
  EXPECT_TRUE(Played(CSoundManager::SoundEffect, 23));
  ASSERT_TRUE(RunActions());
  EXPECT_LT(owner.hp_, 1000) << "the actor on the cell burns";
}

TEST_F(BombFloorTest, NoFireWhereAnotherLandformStandsButWhereAPuddleLay) {
  CLandform* fog = Make(eLandformType::PoisonFog, {2, 2});
  CLandform* fire = Make(eLandformType::Fire, {3, 2});
  CLandform* puddle = Make(eLandformType::Puddle, {4, 2});
  CItem* stair = FloorItem(static_cast<int>(eItemCategory::Stair), 0, {5, 2});
  // A draw of 0 burns every cell that may burn, so a cell without fire was ruled out and not just
  // lucky.
  DrawsAlways(0);
  CEarthBreakBombImpl::SetFloorAblaze(&map, -1);
  EXPECT_EQ(LandformAt({2, 2}), fog);
  EXPECT_EQ(LandformAt({3, 2}), fire);
  // Puddles go before the fire is drawn for their cell, so a puddle does not protect it as the fog
  // and the older fire do.
  EXPECT_FALSE(Standing(puddle));
  ASSERT_NE(LandformAt({4, 2}), nullptr);
  EXPECT_TRUE(LandformAt({4, 2})->IsType(eLandformType::Fire)) << "the puddle dried and the cell caught fire";
  EXPECT_EQ(LandformAt({5, 2}), nullptr) << "a stair's cell catches no fire";
  EXPECT_EQ(map.GetCell(5, 2)->GetObj(eGameObjType::Item), stair);
  // An ordinary cell next to the others, which shows that this draw does light fires.
  ASSERT_NE(LandformAt({6, 2}), nullptr);
  EXPECT_EQ(LandformAt({0, 2}), nullptr) << "column 0 is not visited";
  EXPECT_EQ(LandformAt({2, 0}), nullptr) << "row 0 is not visited";
}

// ---- removal ----

TEST_F(WaterBombTest, RemovingALandformRunsTheKindsOwnCleanUp) {
  CLandform* fire = Make(eLandformType::Fire, {2, 2});
  CLandform* puddle = Make(eLandformType::Puddle, {3, 2});
  CLandform* fog = Make(eLandformType::PoisonFog, {4, 2});
  CLandform* swamp = Make(eLandformType::Poisonswamp, {2, 4});
  CLandform* bog = Make(eLandformType::Bog, {3, 4});
  // Removal goes through the map for every kind, yet the kind's own clean-up has to run: the fire
  // must count as extinguished and not just be off its cell.
  for (CLandform* landform : {fire, puddle, fog, swamp, bog}) map.RemoveLandform(landform);
  EXPECT_TRUE(KindOf<CFireImpl>(fire)->IsExtinguished());
  for (CLandform* landform : {fire, puddle, fog, swamp, bog}) EXPECT_FALSE(Standing(landform));
  for (WaterCell at : {WaterCell{2, 2}, WaterCell{3, 2}, WaterCell{4, 2}, WaterCell{2, 4}, WaterCell{3, 4}}) {
    EXPECT_EQ(LandformAt(at), nullptr);
  }
  // Null is accepted, and so is a landform removed before, so a caller need not check whether it
  // is still there.
  map.RemoveLandform(nullptr);
  map.RemoveLandform(fire);  // already gone: nothing
}

}  // namespace
