// Throwing items and the item sequences a throw or a use sets off: how far
// the item flies (Pygmy, walls, LongCast through them), what becomes of it
// after hitting or missing (used up, a boomerang coming down, a fragile item
// breaking), several targets and their average line, the curse that keeps a
// worn item in hand, a gap bag shattering with one running scatter index, a
// disguised monster jumping out, a broken bag scattering its contents, and
// turbulent air hurling the item on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/command/deferredcall.h"
#include "game/action/itemsequences.h"
#include "game/action/throwaction.h"
#include "game/action/useitemaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/itemservices.h"
#include "game/item/sukimaimpl.h"
#include "game/sound/soundmanager.h"
#include "support/item_action_floor.h"
#include "support/item_mark.h"
#include "support/sukima_fixture.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kEast = 2;
constexpr int kSouth = 4;
constexpr QzPoint kThrowFrom{0, 2};
constexpr QzPoint kNowhere{-1, -1};
// A gap bag type without a kind of its own.
constexpr int kPlainBag = 5;

// A behaviour that catches every thrown item coming its way; it takes the
// item into its bag, or lets it be, and queues a step of its own on the
// throw's sequence that notes when it ran.
class CatchingBehaviour final : public IActorImpl {
 public:
  CatchingBehaviour(CActor* actor, bool takes) : IActorImpl(actor), takes_(takes) {}
  void Setup() override {}
  bool OnItemHit(CCommandController& sequence, IItemImpl* item, int range, float time) override {
    if (takes_) GetActor()->inventory_->Append(item);
    rangeLeft = range;
    meetTime = time;
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&NoteStepRan, &stepRan), time);
    return true;
  }

  int rangeLeft = -1;
  float meetTime = -1.0f;
  bool stepRan = false;

 private:
  static void NoteStepRan(bool* ran) { *ran = true; }
  bool takes_;
};

class ThrowActionTest : public ItemActionFloorTest {
 protected:
  // Drugs of the first type have a price, for the shop's debts.
  void AddItemLua(std::vector<std::string>& chunks) override {
    ItemActionFloorTest::AddItemLua(chunks);
    chunks[static_cast<size_t>(eItemCategory::Drug)] += "Desc[1] = { buy = 120, sell = 60 }\n";
  }
  void TearDown() override {
    ItemServices::getInstance().addShopDebt = nullptr;
    ItemActionFloorTest::TearDown();
  }
  bool Throw(CActor& thrower, IItemImpl* item, int anim = CThrowAction::kPlayerThrowAnim) {
    return PlayWithObjects(CThrowAction::FromActor(&thrower, item, kEast, anim));
  }
  // The cell an item lies on; kNowhere when it lies on no cell (or is gone).
  static QzPoint CellOf(const IItemImpl* item, const CDungeonMap& floor) {
    if (!Items().Owns(item) || item->location_ != eItemLocation::Floor) return kNowhere;
    const auto* object = static_cast<const CItem*>(item->holder_);
    const CCell* cell = floor.GetCellAt(object->GetPoints());
    return cell != nullptr && cell->GetObj(eGameObjType::Item) == object ? object->GetPoints() : kNowhere;
  }
  QzPoint CellOf(const IItemImpl* item) const { return CellOf(item, map); }
  // Whether the marked item has left the run's items.
  static bool Gone(const ItemMark& item) { return !item.ListedBy(Items()); }
  bool Sound(int id) const { return Played(CSoundManager::SoundEffect, id); }
  // A Catch orb that always snatches the item.
  void AlwaysCatches(CActor& actor) { PutWeaponOrb(Wear(actor, eEquipSlot::Amulet), eOrbType::Catch, 100); }
  void Wall(QzPoint at) { map.SetCellTypeAt(at.x, at.y, eCellType::Wall); }
  static std::vector<MessageLog::Line> Lines() {
    const auto& lines = MessageLog::getInstance().GetLines();
    return {lines.begin(), lines.end()};
  }
  // The monster of a disguise on the floor; null when none has jumped out.
  CActor* FindMimic() const {
    for (int y = 0; y < map.GetHeight(); ++y) {
      for (int x = 0; x < map.GetWidth(); ++x) {
        auto* actor = static_cast<CActor*>(map.GetCell(x, y)->GetObj(eGameObjType::Actor));
        if (actor != nullptr && actor->actorType_ == kMimicActorType) return actor;
      }
    }
    return nullptr;
  }
  // Plays the fixture's sequence to its end.
  void PlaySequence() {
    sequence_.Start();
    for (int frame = 0; frame < 5000 && !sequence_.IsFinished(); ++frame) {
      objects->Update(kFrame);
      sequence_.Update(kFrame);
    }
    EXPECT_TRUE(sequence_.IsFinished());
  }
};

TEST_F(ThrowActionTest, TheItemFliesItsReachAndComesDownAtTheEnd) {
  struct Case {
    const char* name;
    bool pygmy;
    QzPoint wall;  // kNowhere: none
    QzPoint landing;
  };
  const Case cases[] = {
      {"ten cells", false, kNowhere, {10, 2}},
      {"a Pygmy reaches one cell", true, kNowhere, {1, 2}},
      {"a wall stops it before itself", false, {4, 2}, {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
    if (c.pygmy) player.conditions_.Add(static_cast<int>(eConditionType::Pygmy), 10, false);
    if (c.wall.x >= 0) Wall(c.wall);
    IItemImpl* drug = Carry(player, eItemCategory::Drug, 0);
    EXPECT_TRUE(Throw(player, drug));
    EXPECT_EQ(CellOf(drug), c.landing);
    EXPECT_EQ(drug->location_, eItemLocation::Floor);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{player.GetLogName() + " throws " + drug->GetLogName(),
                                                    drug->GetLogName() + " landed"}));
    EXPECT_TRUE(Sound(CThrowAction::kFlightSound));
  }
}

TEST_F(ThrowActionTest, WhatBecomesOfAnItemThatHitsOrMisses) {
  struct Case {
    const char* name;
    bool withOrb;
    eOrbType orb;
    bool caught;
    bool stays;  // the item comes down at the target's cell, else it is gone
    int sound;   // heard besides the flight
  };
  const Case cases[] = {
      {"a weapon that hits is used up", false, eOrbType::Boomerang, false, false, 5},
      {"a boomerang comes down by its target", true, eOrbType::Boomerang, false, true, 5},
      {"a fragile item breaks", true, eOrbType::Fragile, false, false, CThrowAction::kBreakSound},
      {"a miss comes down by the target", false, eOrbType::Boomerang, true, true, CThrowAction::kMissSound},
      {"a fragile item that misses comes down whole", true, eOrbType::Fragile, true, true, CThrowAction::kMissSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    if (c.caught) AlwaysCatches(enemy);
    IItemImpl* sword = Carry(player, eItemCategory::Weapon, 0);
    if (c.withOrb) PutWeaponOrb(*sword, c.orb, 100);
    const ItemMark thrown(sword);
    EXPECT_TRUE(Throw(player, sword));
    EXPECT_EQ(enemy.hp_ < 100, !c.caught);
    if (c.stays) {
      EXPECT_EQ(CellOf(sword), (QzPoint{3, 2}));
    } else {
      EXPECT_TRUE(Gone(thrown));
    }
    EXPECT_TRUE(Sound(c.sound));
  }
}

TEST_F(ThrowActionTest, SeveralTargetsWriteTheirHitsToTheBacklogAndOneAverageOfTheHits) {
  CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
  CActor& first = Place(eActorCategory::Enemy, 2, 2);
  CActor& catcher = Place(eActorCategory::Enemy, 3, 2);
  CActor& last = Place(eActorCategory::Enemy, 4, 2);
  AlwaysCatches(catcher);
  IItemImpl* spear = Carry(player, eItemCategory::Weapon, 0);
  PutWeaponOrb(*spear, eOrbType::PenetrationActor, 100);
  EXPECT_TRUE(Throw(player, spear));

  const int dealtFirst = 100 - first.hp_;
  const int dealtLast = 100 - last.hp_;
  ASSERT_GT(dealtFirst, 0);
  ASSERT_GT(dealtLast, 0);
  EXPECT_EQ(catcher.hp_, 100);
  int hitLines = 0;
  bool average = false;
  for (const MessageLog::Line& line : Lines()) {
    if (line.text.find(" hit ") != std::string::npos) {
      ++hitLines;
      EXPECT_TRUE(line.backlogOnly) << line.text;
    }
    if (line.text == std::to_string((dealtFirst + dealtLast) / 2) + " on average") {
      average = true;
      EXPECT_FALSE(line.backlogOnly);
    }
  }
  EXPECT_EQ(hitLines, 2);
  EXPECT_TRUE(average) << "the average takes the two hits, not the catch";
}

// An actor that catches the item ends the flight at its cell: the actors
// behind it are not hit, and nothing is left in the air: the item is in the
// catcher's bag, or comes down at its feet.
TEST_F(ThrowActionTest, ACatchEndsTheFlightAndLeavesNothingInTheAir) {
  for (const bool takes : {true, false}) {
    SCOPED_TRACE(takes ? "the catcher takes the item" : "the catcher lets it be");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
    CActor& catcher = Place(eActorCategory::Enemy, 3, 2);
    CActor& behind = Place(eActorCategory::Enemy, 5, 2);
    auto behaviour = std::make_unique<CatchingBehaviour>(&catcher, takes);
    const CatchingBehaviour& caught = *behaviour;
    catcher.SetBehaviour(std::move(behaviour));
    IItemImpl* drug = Carry(player, eItemCategory::Drug, 0);
    EXPECT_TRUE(Throw(player, drug));

    // Three cells of the throw's ten are flown before the catch; the
    // catcher's own step ran within the throw.
    EXPECT_EQ(caught.rangeLeft, 7);
    EXPECT_GT(caught.meetTime, 0.0f);
    EXPECT_TRUE(caught.stepRan);

    EXPECT_EQ(behind.hp_, 100);
    EXPECT_EQ(catcher.hp_, 100);
    if (takes) {
      EXPECT_EQ(drug->location_, eItemLocation::Inventory);
      EXPECT_EQ(drug->holder_, &catcher);
    } else {
      EXPECT_EQ(CellOf(drug), (QzPoint{3, 2}));
      EXPECT_EQ((static_cast<CItem*>(drug->holder_)->objFlags_ & GameObjFlags::Flying), 0u);
    }
    // Every item object left is one lying on a cell.
    for (IGameObj* object : objects->GetList(eGameObjType::Item)) {
      const CCell* cell = map.GetCellAt(object->GetPoints());
      EXPECT_TRUE(cell != nullptr && cell->GetObj(eGameObjType::Item) == object);
    }
  }
}

TEST_F(ThrowActionTest, LongCastFliesThroughWallsHitsEveryoneAndIsAlwaysLost) {
  struct Case {
    const char* name;
    eItemCategory category;
    int type;
    bool trophy;
  };
  const Case cases[] = {
      {"a weapon", eItemCategory::Weapon, 0, false},
      {"a gap bag gains the lost-bag trophy", eItemCategory::Sukima, kPlainBag, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::LongCast, 100);
    Wall({3, 2});
    CActor& near = Place(eActorCategory::Enemy, 5, 2);
    CActor& far = Place(eActorCategory::Enemy, 9, 2);
    IItemImpl* item = Carry(player, c.category, c.type);
    const std::string name = item->GetLogName();
    const ItemMark thrown(item);
    EXPECT_TRUE(Throw(player, item));
    EXPECT_TRUE(Gone(thrown));
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), name + " was lost");
    if (c.category == eItemCategory::Weapon) {
      EXPECT_LT(near.hp_, 100);
      EXPECT_LT(far.hp_, 100);
    }
    EXPECT_EQ(trophies == std::vector<int32_t>{CThrowAction::kLostBagTrophy}, c.trophy);
  }
}

TEST_F(ThrowActionTest, AWornItemIsTakenOffFirstUnlessItsCurseHoldsIt) {
  for (const bool cursed : {false, true}) {
    SCOPED_TRACE(cursed ? "cursed" : "uncursed");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
    IItemImpl* sword = CarryWorn(player, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
    if (cursed) sword->flags_ |= ItemStateFlags::Cursed;
    const std::string name = sword->GetLogName();
    EXPECT_TRUE(Throw(player, sword));
    if (cursed) {
      EXPECT_EQ(player.GetEquipment(eEquipSlot::Weapon), sword);
      EXPECT_EQ(LogLines(), std::vector<std::string>{name + " is cursed"});
      EXPECT_TRUE(Played(CSoundManager::Jingle, 6));
    } else {
      EXPECT_EQ(player.GetEquipment(eEquipSlot::Weapon), nullptr);
      EXPECT_FALSE(sword->HasFlags(ItemStateFlags::Equipped));
      EXPECT_EQ(CellOf(sword), (QzPoint{10, 2}));
    }
  }
}

TEST_F(ThrowActionTest, UnpaidGoodsAreChargedOnlyWhenTheyComeDownOutsideTheShop) {
  struct Case {
    const char* name;
    bool wall;  // stops the item inside the shop room
    QzPoint landing;
    bool charged;
  };
  const Case cases[] = {
      {"inside the shop", true, {3, 2}, false},
      {"out of the shop", false, {10, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    std::vector<uint32_t> debts;
    ItemServices::getInstance().addShopDebt = [&debts](uint32_t amount) { debts.push_back(amount); };
    map.GetRoom(0).kind = eRoomType::Shop;
    CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
    if (c.wall) Wall({4, 2});
    IItemImpl* drug = Carry(player, eItemCategory::Drug, 0);
    ASSERT_TRUE(drug->SetShopFlag());
    const int price = drug->GetBuyPrice();
    ASSERT_GT(price, 0);
    EXPECT_TRUE(Throw(player, drug));
    EXPECT_EQ(CellOf(drug), c.landing);
    EXPECT_EQ(debts, c.charged ? std::vector<uint32_t>{static_cast<uint32_t>(price)} : std::vector<uint32_t>{});
    EXPECT_EQ(drug->IsShopItem(), !c.charged);
  }
}

TEST_F(ThrowActionTest, ADisguisedItemHitsForOneAndItsMonsterJumpsOut) {
  CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
  CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
  IItemImpl* box = Carry(player, eItemCategory::Drug, 0);
  box->SetMimicInfo(1, 3);
  const ItemMark thrown(box);
  EXPECT_TRUE(Throw(player, box));
  EXPECT_EQ(enemy.hp_, 99);
  EXPECT_TRUE(Gone(thrown));
  const CActor* mimic = FindMimic();
  ASSERT_NE(mimic, nullptr);
  EXPECT_LE(CDungeonMap::GetDistance(enemy.GetPoints(), mimic->GetPoints()), 2);
}

TEST_F(ThrowActionTest, UsingADisguisedItemLetsItsMonsterOutInsteadAndSpendsIt) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  IItemImpl* box = Carry(player, eItemCategory::Drug, 0);
  box->SetMimicInfo(1, 3);
  const ItemMark used(box);
  EXPECT_TRUE(PlayWithObjects(std::make_unique<CUseItemAction>(&player, box, nullptr)));
  EXPECT_TRUE(Gone(used));
  const CActor* mimic = FindMimic();
  ASSERT_NE(mimic, nullptr);
  EXPECT_EQ(CDungeonMap::GetDistance(player.GetPoints(), mimic->GetPoints()), 1);
  EXPECT_EQ(player.hp_, 100);
}

TEST_F(ThrowActionTest, AShatteringBagSpillsItsContentsWithOneRunningIndex) {
  CActor& player = Place(eActorCategory::Player, kThrowFrom.x, kThrowFrom.y);
  Wall({5, 2});
  CSukimaImpl* bag = MakeSukima(Items(), kPlainBag, 5);
  ASSERT_NE(bag, nullptr);
  ASSERT_EQ(player.inventory_->Append(bag), bag);
  carriers_.push_back(&player);
  bag->flags_ |= ItemStateFlags::Cursed;
  std::vector<IItemImpl*> contents;
  for (int n = 0; n < 3; ++n) {
    contents.push_back(Make(eItemCategory::Drug, 0));
    ASSERT_TRUE(bag->Insert(contents.back()));
  }
  const ItemMark thrown(bag);
  EXPECT_TRUE(Throw(player, bag));

  EXPECT_TRUE(Gone(thrown));
  // The scatter order from the end cell (4, 2): itself, the wall east of it
  // (skipped, the index moves on), west, north.
  const QzPoint expected[] = {{4, 2}, {3, 2}, {4, 1}};
  for (size_t i = 0; i < contents.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(CellOf(contents[i]), expected[i]);
    EXPECT_TRUE(contents[i]->HasFlags(ItemStateFlags::Cursed)) << "a cursed bag curses what it held";
  }
  int quietLanded = 0;
  for (const MessageLog::Line& line : Lines()) {
    if (line.text.ends_with(" landed")) quietLanded += line.backlogOnly ? 1 : 0;
  }
  EXPECT_EQ(quietLanded, 3);
  EXPECT_EQ(LogLines().back(), "3 scattered");
  EXPECT_TRUE(Sound(CThrowAction::kBreakSound));
}

TEST_F(ThrowActionTest, AMonsterJumpsOutOntoTheFirstRingThenTheSecond) {
  struct Case {
    const char* name;
    bool disguised;
    bool ringWalled;
    int distance;  // of the monster from the centre; 0: none spawned
    bool unseen;   // on a dark floor, out of the player's sight
  };
  const Case cases[] = {
      {"no disguise: only the line", false, false, 0, false},
      {"the first ring", true, false, 1, false},
      {"the second ring when the first is walled", true, true, 2, false},
      {"out of sight: no burst, never hidden", true, false, 1, true},
  };
  const QzPoint centre{2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 5, 5);
    // A dark floor where the player sees only his neighbours.
    map.SetDark(c.unseen);
    player.inDarkness_ = c.unseen;
    if (c.ringWalled) {
      for (const QzPoint& offset : ItemSequences::kMimicRing1) Wall({centre.x + offset.x, centre.y + offset.y});
    }
    IItemImpl* box = Make(eItemCategory::Drug, 0);
    if (c.disguised) box->SetMimicInfo(1, 3);
    const std::string name = box->GetLogName();
    sequence_.Clear();
    ItemSequences::PushReleaseMimic(sequence_, map, box, centre, 0.0f);
    PlaySequence();
    CActor* mimic = FindMimic();
    if (c.distance == 0) {
      EXPECT_EQ(mimic, nullptr);
      EXPECT_EQ(LogLines(), std::vector<std::string>{"nothing in " + name});
      continue;
    }
    ASSERT_NE(mimic, nullptr);
    EXPECT_EQ(CDungeonMap::GetDistance(centre, mimic->GetPoints()), c.distance);
    EXPECT_EQ(mimic->category_, eActorCategory::Enemy);
    EXPECT_EQ(mimic->visible_, 1) << "shown again after its burst, or never hidden";
    EXPECT_EQ(LogLines(), std::vector<std::string>{mimic->GetLogName() + " jumped out"});
    EXPECT_EQ(Sound(21), !c.unseen);
    // The item is plain now: a second hit or use lets nothing out.
    EXPECT_FALSE(box->IsDisguised());
  }
}

TEST_F(ThrowActionTest, ABrokenBagScattersOneLineOnScreenOrACountAndAlwaysGoes) {
  struct Case {
    const char* name;
    int held;
  };
  const Case cases[] = {{"empty", 0}, {"one item", 1}, {"three items", 3}};
  const QzPoint landing{2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    Place(eActorCategory::Player, 5, 5);
    CSukimaImpl* bag = MakeSukima(Items(), kPlainBag, 5);
    ASSERT_NE(bag, nullptr);
    for (int n = 0; n < c.held; ++n) ASSERT_TRUE(bag->Insert(Make(eItemCategory::Drug, 0)));
    CItem* object = map.DropItem(bag, landing, 0);
    ASSERT_NE(object, nullptr);
    const ItemMark broken(bag);
    sequence_.Clear();
    ItemSequences::PushStorageBreak(sequence_, map, nullptr, object, landing, 0.0f);
    PlaySequence();
    EXPECT_TRUE(Gone(broken));
    EXPECT_TRUE(Sound(ItemSequences::kBreakSound));
    std::vector<MessageLog::Line> fell;
    std::vector<std::string> onScreen;
    for (const MessageLog::Line& line : Lines()) {
      if (line.text.ends_with(" fell")) fell.push_back(line);
      if (!line.backlogOnly) onScreen.push_back(line.text);
    }
    EXPECT_EQ(static_cast<int>(fell.size()), c.held);
    for (const MessageLog::Line& line : fell) EXPECT_EQ(line.backlogOnly, c.held > 1) << line.text;
    if (c.held > 1) {
      EXPECT_EQ(onScreen, std::vector<std::string>{std::to_string(c.held) + " scattered"});
    }
    if (c.held == 0) {
      EXPECT_TRUE(LogLines().empty());
    }
  }
}

TEST_F(ThrowActionTest, ABreakPastItsLastScatterCellLosesTheRestAndANonBagDoesNotBreak) {
  const QzPoint landing{2, 2};
  Place(eActorCategory::Player, 5, 5);
  // Of the 25 scatter cells only the first two are open.
  for (int i = 2; i < ItemSequences::kScatterSize; ++i) {
    Wall({landing.x + ItemSequences::kScatterOffsets[i].x, landing.y + ItemSequences::kScatterOffsets[i].y});
  }
  CSukimaImpl* bag = MakeSukima(Items(), kPlainBag, 5);
  ASSERT_NE(bag, nullptr);
  std::vector<IItemImpl*> contents;
  for (int n = 0; n < 3; ++n) {
    contents.push_back(Make(eItemCategory::Drug, 0));
    ASSERT_TRUE(bag->Insert(contents.back()));
  }
  CItem* object = map.DropItem(bag, landing, 0);
  ASSERT_NE(object, nullptr);
  const ItemMark broken(bag);
  const ItemMark third(contents[2]);
  sequence_.Clear();
  ItemSequences::PushStorageBreak(sequence_, map, nullptr, object, landing, 0.0f);
  PlaySequence();
  EXPECT_TRUE(Gone(broken));
  EXPECT_EQ(CellOf(contents[0]), landing);
  EXPECT_EQ(CellOf(contents[1]), (QzPoint{landing.x + 1, landing.y}));
  EXPECT_TRUE(Gone(third)) << "no cell is left for the third";

  // Anything else that is asked to break stays where it lies, silently.
  MessageLog::getInstance().Clear();
  IItemImpl* drug = Make(eItemCategory::Drug, 0);
  CItem* plain = map.DropItem(drug, {5, 5}, 0);
  ASSERT_NE(plain, nullptr);
  sequence_.Clear();
  ItemSequences::PushStorageBreak(sequence_, map, nullptr, plain, {5, 5}, 0.0f);
  EXPECT_EQ(sequence_.GetStepCount(), 0u);
  EXPECT_EQ(CellOf(drug), (QzPoint{5, 5}));
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ThrowActionTest, TurbulentAirHurlsTheItemOnTowardsTheNearestActorOrDropsItBeside) {
  // Flung south from (3, 0) into the air at (3, 2): two cells of the reach are
  // spent there. On the air's eight lines the only actor stands two cells east.
  constexpr QzPoint kAir{3, 2};
  struct Case {
    const char* name;
    int range;
    uint32_t raw;  // every battle draw: 0 hits and uses the air up, 99 misses and keeps it
    bool hurt;
    bool airStays;
    QzPoint landing;  // kNowhere: used up by the hit; kAir: beside the air
  };
  const Case cases[] = {
      {"no reach left: it drops beside the air", 2, 99, false, true, kAir},
      {"it flies on one cell shorter and hits", 10, 0, true, false, kNowhere},
      {"it flies on, misses and comes down by the actor", 10, 99, false, true, {5, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 0, 0);
    CActor& enemy = Place(eActorCategory::Enemy, 5, 2);
    const int hp = enemy.hp_;
    ASSERT_NE(PutLandform(eLandformType::TurbulentAir, kAir), nullptr);
    IItemImpl* sword = Carry(player, eItemCategory::Weapon, 0);
    const ItemMark thrown(sword);
    EXPECT_TRUE(PlayWithObjects(std::make_unique<CThrowAction>(&player, sword, QzPoint{3, 0}, kSouth, c.range)));
    EXPECT_EQ(enemy.hp_ < hp, c.hurt);
    EXPECT_EQ(LiveLandformOn(map.GetCellAt(kAir)) != nullptr, c.airStays);
    if (c.landing == kNowhere) {
      EXPECT_TRUE(Gone(thrown));
    } else if (c.landing == kAir) {
      const QzPoint at = CellOf(sword);
      EXPECT_FALSE(at == kAir) << "the air takes no items";
      EXPECT_LE(std::max(std::abs(at.x - kAir.x), std::abs(at.y - kAir.y)), 1) << at.x << "," << at.y;
    } else {
      EXPECT_EQ(CellOf(sword), c.landing);
    }
  }
}

}  // namespace
}  // namespace orrin::test
