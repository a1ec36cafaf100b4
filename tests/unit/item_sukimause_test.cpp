// Gap bags used: the vacuum's pull (walls, power items, traps and unpaid
// goods), the tunnel's digging, the orb press, and the monster and trap bags
// releasing what they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemthrow.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/sukimakinds.h"
#include "game/item/tagimpl.h"
#include "game/item/trapimpl.h"
#include "game/script/scriptmanager.h"
#include "support/broken_walls.h"
#include "support/item_mark.h"
#include "support/sukima_floor.h"

namespace sukima_use_tests {
namespace {

namespace F = ItemStateFlags;
using Orrin::Primitive::QzPoint;
using orrin::test::ItemMark;
// These numbers are the bag types given to bag(), whose second argument is the capacity. A bag
// made with 3 that spends one slot reports 2.
constexpr int kVacuumBag = 3;
constexpr int kMonsterBag = 6;
constexpr int kTunnelBag = 15;
constexpr int kTrapBag = 19;
constexpr int kExtractionBag = 20;
// Columns grow to the east and rows to the south, so facing 2 leads from (2, 2) to (3, 2) and
// facing 3 leads to (3, 3).
constexpr int kFacingEast = 2;
constexpr int kFacingSouthEast = 3;

class SukimaUseTest : public orrin::test::SukimaFloorTest {
 protected:
  // Uses the bag as the use action does and plays what it queued.
  void use(CSukimaImpl& used, IItemImpl* chosen = nullptr) {
    // A bag may act in part while Use runs and in part when the sequence plays. This helper
    // returns after both, so a test that looks at the state in between needs its own sequence.
    CCommandController sequence;
    used.Use(sequence, player_, chosen, 0.2f);
    play(sequence);
  }
  // An item of the kind lying on (col, row).
  IItemImpl* lying(eItemCategory category, int type, int col, int row) {
    CItem* object = map_.CreateItemByType(static_cast<int>(category), type, {col, row}, 0);
    EXPECT_NE(object, nullptr);
    // The tests count cells from the user, so an item set down on a neighbouring cell would change
    // their meaning. A failed creation is compared as a default point, which reports a failure
    // without reading through null.
    EXPECT_EQ(object ? object->GetPoints() : QzPoint{}, (QzPoint{col, row}));
    return object ? object->GetImpl() : nullptr;
  }
  std::vector<CActor*> enemies() const {
    std::vector<CActor*> out;
    // The list is read afresh on each call, so two calls around an action give a before and an
    // after that can be compared.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      if (auto* actor = AsActor(obj); actor && actor->category_ == eActorCategory::Enemy) out.push_back(actor);
    }
    return out;
  }
  std::vector<const CTrapImpl*> trapsOnFloor() const {
    std::vector<const CTrapImpl*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      // AsTrap gives null for an item that is no trap, so other goods on the floor are left out of
      // the result.
      if (const CTrapImpl* trap = AsTrap(static_cast<CItem*>(obj)->GetImpl())) out.push_back(trap);
    }
    return out;
  }
};

// ---- the vacuum ----

TEST_F(SukimaUseTest, AVacuumFacingAWallOrNothingPullableSpendsASlot) {
  player_->facing_ = kFacingEast;
  struct Case {
    const char* what;
    eCellType ahead;
    eItemCategory lyingCategory;
    int lyingType;
  };
  // The three rows share one outcome: the slot is spent and nothing enters the bag. A lyingType of
  // -1 means that no object is laid.
  const Case cases[] = {
      {"a wall in front", eCellType::Wall, eItemCategory::Other, -1},
      {"a bag lying ahead", eCellType::Floor, eItemCategory::Sukima, 12},
      {"a warp trap ahead", eCellType::Floor, eItemCategory::Trap, TrapTypeWarp},
  };
  for (const Case& c : cases) {
    map_.GetCell(3, 2)->SetCellType(c.ahead);
    IItemImpl* target = c.lyingType >= 0 ? lying(c.lyingCategory, c.lyingType, 5, 2) : nullptr;
    CSukimaImpl* vacuum = bag(kVacuumBag, 3);
    // The bag itself is marked unpaid, so the spent slot also shows up as a debt. Clearing the
    // debts in each round lets the check expect exactly one entry.
    vacuum->flags_ |= F::ShopItem;
    debts.clear();
    use(*vacuum);
    EXPECT_EQ(vacuum->GetCapacity(), 2) << c.what;
    EXPECT_EQ(vacuum->GetCount(), 0) << c.what;
    EXPECT_EQ(debts, (std::vector<uint32_t>{vacuum->GetSlotBuyPrice()})) << c.what << ": an unpaid bag pays its slot";
    // The wall of the first row has to go again, or it would stand between the user and the
    // objects that the later rows lay at (5, 2).
    map_.GetCell(3, 2)->SetCellType(eCellType::Floor);
    if (target) {
      EXPECT_EQ(target->location_, eItemLocation::Floor) << c.what << ": nothing moves";
      // The next row lays its object on the same cell, and lying() expects it to land exactly
      // there, so the cell must be emptied first.
      map_.DestroyGameObj(map_.GetCell(5, 2)->GetObj(eGameObjType::Item));
    }
  }
}

TEST_F(SukimaUseTest, AVacuumPullsTheFirstItemAheadIntoItselfAfterItsFlight) {
  player_->facing_ = kFacingEast;
  IItemImpl* goods = lying(eItemCategory::Other, 13, 5, 2);
  lying(eItemCategory::Other, 13, 6, 2);  // behind the first: stays
  CSukimaImpl* vacuum = bag(kVacuumBag, 3);
  CCommandController sequence;
  // Use is called directly here because use() would play the flight to its end, and the test has
  // to stop the clock halfway.
  vacuum->Use(sequence, player_, nullptr, 0.2f);
  // From one cell short of the item (450, 275) to half a cell past the user
  // (200, 275): 250 pixels at 0.0005 s each.
  sequence.Start();
  // The flight takes 250 * 0.0005 = 0.125 s. The first update stops at 0.1 s, before the landing,
  // and the next reaches 0.13 s, just after it. The 0.2 passed to Use does not hold the landing
  // back.
  sequence.Update(0.1f);
  EXPECT_EQ(vacuum->GetCount(), 0) << "still in flight at 0.1 s";
  sequence.Update(0.03f);
  EXPECT_EQ(vacuum->GetCount(), 1) << "landed by 0.13 s";
  play(sequence);
  // This check is fatal because the next lines read entry 0, which exists only when the item has
  // arrived.
  ASSERT_EQ(vacuum->GetCount(), 1);
  EXPECT_EQ(vacuum->GetAt(0), goods);
  EXPECT_EQ(goods->holder_, vacuum);
  EXPECT_EQ(vacuum->GetCapacity(), 3) << "a pulled item fills a slot, it spends none";
  // The pulled item must leave its cell as well as enter the bag, or it would be in two places.
  // The second item, one cell further on, shows that one use pulls one item.
  EXPECT_EQ(map_.GetCell(5, 2)->GetObj(eGameObjType::Item), nullptr);
  EXPECT_NE(map_.GetCell(6, 2)->GetObj(eGameObjType::Item), nullptr);
}

TEST_F(SukimaUseTest, AVacuumHandsPowerItemsToTheUserAndSpringsTrapsOnThem) {
  player_->facing_ = kFacingEast;
  // Collecting may destroy the item, so its pointer can't be relied on after the use. The mark is
  // taken while the item still lies there and is looked up in the manager later.
  const ItemMark power(lying(eItemCategory::Power, 0, 4, 2));
  CSukimaImpl* vacuum = bag(kVacuumBag, 3);
  CCommandController sequence;
  vacuum->Use(sequence, player_, nullptr, 0.2f);
  EXPECT_EQ(vacuum->GetCapacity(), 2) << "the slot goes at once";
  play(sequence);
  // The collection applies at once: the user stands on the cell it names.
  const IItemImpl* left = power.In(*manager);
  // Both a vanished item and one that has moved elsewhere count as collected. Only an item still
  // on the floor fails.
  EXPECT_FALSE(left != nullptr && left->location_ == eItemLocation::Floor) << "collected";
  EXPECT_EQ(vacuum->GetCount(), 0);

  // The trap goes on the cell that the power item has just left, and the same bag is used again,
  // so its capacity falls from 2 to 1.
  CTrapImpl& trap = lay(eTrapType::Confusion, 4, 2);
  // The trap has to start undetected, otherwise the check after the use would prove nothing about
  // the step hook.
  ASSERT_FALSE(trap.IsDetected());
  use(*vacuum);
  EXPECT_TRUE(trap.IsDetected()) << "the trap's step hook ran for the user";
  EXPECT_EQ(vacuum->GetCapacity(), 1);
  EXPECT_EQ(vacuum->GetCount(), 0);
  runQueued();
}

TEST_F(SukimaUseTest, VacuumingUnpaidGoodsOutsideAShopIsATake) {
  player_->facing_ = kFacingEast;
  IItemImpl* goods = lying(eItemCategory::Other, 13, 4, 2);
  goods->flags_ |= F::ShopItem;
  // The old record of 100 lies below the 301 of this take, so the take must raise it. An untouched
  // record would still read 100.
  game_.run.largestRobbery = 100;
  CSukimaImpl* vacuum = bag(kVacuumBag, 3);
  // The message list is compared as a whole further down, so older lines must be gone before the
  // bag is used.
  MessageLog::getInstance().Clear();
  use(*vacuum);
  EXPECT_FALSE(goods->IsShopItem());
  EXPECT_EQ(vacuum->GetAt(0), goods);
  EXPECT_EQ(game_.run.robberyValue, 301);
  EXPECT_EQ(game_.run.largestRobbery, 301);
  EXPECT_EQ(lines(), (std::vector<std::string>{"hands off"}));
}

// ---- the tunnel ----

TEST_F(SukimaUseTest, ATunnelDigsWallsUntilAHardWallAndDiagonalsOpenTheSides) {
  std::vector<QzPoint> redrawn;
  int rebuilds = 0;
  orrin::test::FitWallBreakParts(map_, &redrawn, &rebuilds);
  // Along row 2 the user at column 2 faces open ground at 3, walls at 4 and 5, a hard wall at 6
  // and another wall at 7. The dig opens 4 and 5, then ends at 6.
  for (int col : {4, 5, 7}) map_.GetCell(col, 2)->SetCellType(eCellType::Wall);
  map_.GetCell(6, 2)->SetCellType(eCellType::HardWall);
  player_->facing_ = kFacingEast;
  CSukimaImpl* tunnel = bag(kTunnelBag, 3);
  use(*tunnel);
  // The price is one slot for each use, not for each wall: two walls are opened here and the
  // capacity only falls from 3 to 2.
  EXPECT_EQ(tunnel->GetCapacity(), 2);
  EXPECT_TRUE(map_.GetCell(4, 2)->IsFloor());
  EXPECT_TRUE(map_.GetCell(5, 2)->IsFloor());
  EXPECT_EQ(map_.GetCell(6, 2)->GetCellType(), eCellType::HardWall);
  EXPECT_EQ(map_.GetCell(7, 2)->GetCellType(), eCellType::Wall) << "past the hard wall nothing is dug";

  // Seen from (2, 2) to the south-east, (3, 3) is the next cell on the line, and (3, 2) and (2, 3)
  // are the sides of that step. The wall at (4, 3) belongs to neither and must stay.
  for (QzPoint p : {QzPoint{3, 3}, QzPoint{3, 2}, QzPoint{2, 3}, QzPoint{4, 3}}) {
    map_.GetCell(p.x, p.y)->SetCellType(eCellType::Wall);
  }
  player_->facing_ = kFacingSouthEast;
  CCommandController sequence;
  // Three walls open but the result is 1, so the side cells are not counted.
  EXPECT_EQ(TunnelSukima::DigTunnel(sequence, player_, {2, 2}, 0.0f), 1) << "the diagonal's next cell is ground";
  play(sequence);
  for (QzPoint p : {QzPoint{3, 3}, QzPoint{3, 2}, QzPoint{2, 3}}) {
    EXPECT_TRUE(map_.GetCell(p.x, p.y)->IsFloor()) << p.x << "," << p.y;
  }
  EXPECT_EQ(map_.GetCell(4, 3)->GetCellType(), eCellType::Wall);
}

TEST_F(SukimaUseTest, ABrokenTunnelDigsFromWhereItLandsUnlessCursed) {
  player_->facing_ = kFacingEast;
  // The bag lands at (7, 4), so the dig has to cross the open cell (8, 4) before it meets this
  // wall.
  map_.GetCell(9, 4)->SetCellType(eCellType::Wall);
  for (bool cursed : {true, false}) {
    CSukimaImpl* tunnel = bag(kTunnelBag, 3);
    if (cursed) tunnel->flags_ |= F::Cursed;
    CCommandController broken;
    tunnel->OnShatter(broken, player_, {7, 4}, 0.2f);
    // The sequence is only inspected, not played. A cursed bag must queue nothing, an uncursed one
    // at least one step.
    EXPECT_EQ(broken.GetStepCount() > 0, !cursed) << "cursed " << cursed;
    EXPECT_EQ(tunnel->GetCapacity(), 3) << "breaking spends no slot";
  }
  // The edge of the floor ends a tunnel.
  CCommandController edge;
  EXPECT_EQ(TunnelSukima::DigTunnel(edge, player_, {13, 4}, 0.0f), 0);
}

// ---- the orb press ----

TEST_F(SukimaUseTest, AnOrbPressTakesAsManyOrbsAsItHasFreeSlots) {
  CSukimaImpl* press = bag(kExtractionBag, 3);
  // One of the three slots is filled beforehand, which leaves room for two of the weapon's four
  // orbs.
  ASSERT_TRUE(press->Insert(make(eItemCategory::Other, 13)));
  IItemImpl* weapon = make(eItemCategory::Weapon, 0);
  // The four orb types differ, so comparing types is enough to tell a moved orb from a copied one.
  for (int orbType : {12, 13, 14, 15}) weapon->AppendOrb(CreateOrbData(orbType));
  weapon->flags_ |= F::ShopItem;
  MessageLog::getInstance().Clear();
  use(*press, weapon);
  ASSERT_EQ(press->GetCount(), 3);
  EXPECT_EQ(weapon->GetOrbs().size(), 2u);
  std::vector<int> taken;
  // Entry 0 is the item inserted at the start, so the orbs are entries 1 and 2. Which two of the
  // four were taken is left open.
  for (int i = 1; i < 3; ++i) {
    const IItemImpl* orb = press->GetAt(i);
    ASSERT_TRUE(orb->IsCategory(eItemCategory::Orb));
    taken.push_back(orb->GetOrbData()->GetType());
    EXPECT_TRUE(orb->IsShopItem()) << "orbs of unpaid goods are unpaid";
    for (const auto& left : weapon->GetOrbs()) EXPECT_NE(left->GetType(), taken.back()) << "moved, not copied";
  }
  EXPECT_EQ(press->GetCapacity(), 3) << "the orbs fill slots, none is spent";
  ASSERT_EQ(lines().size(), 1u);
  // A result of 0 from find means that the line begins with this word. Two orbs were taken, yet
  // one line is logged.
  EXPECT_EQ(lines().front().find("pressed"), 0u);

  struct Case {
    const char* what;
    bool chosen;
  };
  // A null choice and an item without orbs must end the same way, with one message and an empty
  // bag. Each row gets a new press.
  for (const Case c : {Case{"no chosen item", false}, Case{"an item without orbs", true}}) {
    CSukimaImpl* empty = bag(kExtractionBag, 3);
    MessageLog::getInstance().Clear();
    use(*empty, c.chosen ? make(eItemCategory::Other, 13) : nullptr);
    EXPECT_EQ(lines(), (std::vector<std::string>{"nothing"})) << c.what;
    EXPECT_EQ(empty->GetCount(), 0) << c.what;
  }
}

// ---- monsters and traps ----

TEST_F(SukimaUseTest, AMonsterBagReleasesUpToItsCapacityFromTheCentreOutConfusedWhenBroken) {
  // A fatal failure inside a helper only leaves that helper, so this wrapper is needed to stop the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(useStock("", ""));
  struct Case {
    const char* what;
    QzPoint centre;
    bool thrown;
  };
  // The centres are eight columns apart, so the areas within two cells, columns 0 to 4 and 8 to
  // 12, don't overlap.
  for (const Case c : {Case{"used", {2, 2}, false}, Case{"broken", {10, 3}, true}}) {
    // The monsters of the first round are still on the floor in the second, so new ones are found
    // by leaving out those already present.
    const std::vector<CActor*> before = enemies();
    CSukimaImpl* den = bag(kMonsterBag, 3);
    CCommandController sequence;
    if (c.thrown) {
      den->OnShatter(sequence, player_, c.centre, 0.2f);
    } else {
      den->Use(sequence, player_, nullptr, 0.2f);
    }
    play(sequence);
    std::vector<CActor*> out;
    for (CActor* enemy : enemies()) {
      if (std::find(before.begin(), before.end(), enemy) == before.end()) out.push_back(enemy);
    }
    ASSERT_EQ(out.size(), 3u) << c.what;
    for (const CActor* monster : out) {
      EXPECT_EQ(monster->actorType_, kStockEnemy);
      EXPECT_LE(std::abs(monster->GetPoints().x - c.centre.x), 2) << c.what;
      EXPECT_LE(std::abs(monster->GetPoints().y - c.centre.y), 2) << c.what;
      EXPECT_EQ(monster->visible_, 1) << "shown by the sequence";
      // Comparing with thrown checks both directions: monsters from a broken bag are confused, and
      // those from a used bag are not.
      EXPECT_EQ(monster->HasCondition(eConditionType::Confusion), c.thrown) << c.what;
    }
    EXPECT_EQ(den->GetCapacity(), 3) << "no slot spent";
  }

  // The floor's banned kind leaves no candidate.
  game_.run.excludedActorType = static_cast<int16_t>(kStockEnemy);
  // The stock enemy is the only kind the bag released above, so banning it leaves nothing to
  // choose and the use ends with a message.
  CSukimaImpl* den = bag(kMonsterBag, 3);
  MessageLog::getInstance().Clear();
  use(*den);
  EXPECT_EQ(lines(), (std::vector<std::string>{"nothing"}));
  game_.run.excludedActorType = -1;
}

TEST_F(SukimaUseTest, ATrapBagLaysUpToItsCapacityOfTheFloorsTrapsAroundTheCell) {
  CSukimaImpl* snare = bag(kTrapBag, 3);
  // The bag is first used before the stock tables are set up. It lays nothing and keeps its
  // capacity, so the same bag can still lay three traps afterwards.
  use(*snare);
  EXPECT_TRUE(trapsOnFloor().empty()) << "a floor without a trap table";

  ASSERT_NO_FATAL_FAILURE(useStock("", ""));
  use(*snare);
  const std::vector<const CTrapImpl*> laid = trapsOnFloor();
  EXPECT_EQ(laid.size(), 3u);
  // Every item on the floor is measured, not only the traps, which works because nothing else has
  // been laid in this test.
  for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
    EXPECT_LE(std::abs(obj->GetPoints().x - 2), 2);
    EXPECT_LE(std::abs(obj->GetPoints().y - 2), 2);
  }
  for (const CTrapImpl* trap : laid) {
    EXPECT_TRUE(trap->GetTrapType() == eTrapType::Confusion || trap->GetTrapType() == eTrapType::Slow);
  }
  EXPECT_EQ(snare->GetCapacity(), 3) << "no slot spent";

  CSukimaImpl* thrown = bag(kTrapBag, 2);
  // A curse stops a broken tunnel bag but not a broken trap bag, so this one must still lay its
  // traps.
  thrown->flags_ |= F::Cursed;  // cursed or not
  CCommandController broken;
  thrown->OnShatter(broken, player_, {10, 4}, 0.2f);
  play(broken);
  // The count covers the whole floor: three traps from the used bag and two from the broken one,
  // whose capacity is 2.
  EXPECT_EQ(trapsOnFloor().size(), 5u);
}

}  // namespace
}  // namespace sukima_use_tests
