// Floor objects and their manager: handles, gauges, colour, terrain table,
// event slots, creation, lists, lookup, release during updates, destruction,
// clearing the floor and counting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "support/dungeon_floor.h"

namespace {

// A handle is the counter's value at construction with bit 31 masked off, so read as an int it is
// never negative. The counter is one global shared by all objects, which is why the test sets it
// before each group of constructions.
TEST(GameObj, HandlesComeFromTheCounterWithBit31Cleared) {
  ObjectHandleCounter() = 41;
  TestObj a(eGameObjType::Effector, "a");
  TestObj b(eGameObjType::Effector, "b");
  EXPECT_EQ(a.GetHandle(), 41);
  EXPECT_EQ(b.GetHandle(), 42);
  // Clearing bit 31 of 0x80000000 leaves handle 0, so a handle can come round again once the
  // counter has passed 0x7FFFFFFF.
  ObjectHandleCounter() = 0x80000000u;
  TestObj c(eGameObjType::Effector, "c");
  EXPECT_EQ(c.GetHandle(), 0);
  EXPECT_EQ(ObjectHandleCounter(), 0x80000001u);  // the counter keeps counting
  // This is the largest handle there can be: all 31 low bits are set and the mask changes nothing.
  ObjectHandleCounter() = 0x7FFFFFFFu;
  TestObj d(eGameObjType::Effector, "d");
  EXPECT_EQ(d.GetHandle(), 0x7FFFFFFF);
}

// One action costs 100 points and the count is the whole hundreds in the gauge: 250 points make 2
// actions, and consuming one leaves 150.
TEST(GameObj, ActionGauge) {
  TestObj obj(eGameObjType::Actor, "a");
  obj.AddActionPoints(250);
  EXPECT_EQ(obj.GetActionCount(), 2);
  obj.ConsumeAction();
  EXPECT_EQ(obj.GetActionGauge(), 150);
  obj.ClearActionPoints();
  obj.AddActionPoints(60);
  // Consuming with fewer than 100 points stops at zero: 60 - 100 gives 0, not -40, so no debt is
  // carried into the next points added.
  obj.ConsumeAction();
  EXPECT_EQ(obj.GetActionGauge(), 0);
  EXPECT_EQ(obj.GetActionCount(), 0);
}

TEST(GameObj, PositionAndColour) {
  TestObj obj(eGameObjType::Item, "i");
  // An object that has not been placed stands at {-1, -1}, which is no cell of the grid.
  EXPECT_EQ(obj.GetPoints(), (Orrin::Primitive::QzPoint{-1, -1}));
  obj.pixelOffset_ = {50.0f, 100.0f};
  obj.SetPoints({3, 4});
  // A cell is 100 pixels wide and high and the offset is added on top: x = 5 * 100 + 50 = 550 and
  // y = 2 * 100 + 100 = 300. The second call also moves {3, 4} into the previous position.
  obj.SetPoints({5, 2});
  EXPECT_EQ(obj.GetPrevPoints(), (Orrin::Primitive::QzPoint{3, 4}));
  EXPECT_FLOAT_EQ(obj.pixelPos_.x, 550.0f);
  EXPECT_FLOAT_EQ(obj.pixelPos_.y, 300.0f);
  FloatPoint p;
  // CellToPixel uses the object's offset, so row 1 gives 1 * 100 + 100 = 200, but it writes only
  // to the point passed in.
  obj.CellToPixel(p, {0, 1});
  EXPECT_FLOAT_EQ(p.y, 200.0f);
  EXPECT_FLOAT_EQ(obj.pixelPos_.y, 300.0f);  // not moved

  EXPECT_EQ(obj.GetColor(), 0xFFFFFFFFu);
  obj.SetColor(255, 0, 0);
  obj.alpha_ = 128;
  // The packed colour holds alpha in the top byte, then blue, green and red in the lowest. Alpha
  // 128 with pure red is therefore 0x80, 00, 00, FF.
  EXPECT_EQ(obj.GetColor(), 0x800000FFu);
  // SetColor leaves alpha alone, so the 0x80 from before is still on top. Three different channel
  // values show up a swapped byte order, which pure red could hide for green and blue.
  obj.SetColor(0x12, 0x34, 0x56);
  EXPECT_EQ(obj.GetColor(), 0x80563412u);
}

// Each terrain class has a number and a corner flag that are set separately. The test changes one
// of the two at a time and checks that the other holds.
TEST(GameObj, TerrainTable) {
  TestObj obj(eGameObjType::Actor, "a");
  struct Entry {
    int value;
    bool corner;
  };
  const Entry defaults[TerrainClassCount] = {{0, false}, {1, true}, {0, false}, {0, false}, {0, true},
                                             {0, true},  {1, true}, {1, true},  {1, true}};
  // Run on the fresh object and again after the reset, so that both have to give the same table
  // for all classes.
  auto expectDefaults = [&] {
    for (int c = 0; c < TerrainClassCount; ++c) {
      EXPECT_EQ(obj.GetTerrainValue(c), defaults[c].value) << c;
      EXPECT_EQ(obj.CanCutCorner(c), defaults[c].corner) << c;
    }
  };
  expectDefaults();
  obj.SetTerrainValue(1, 50);
  EXPECT_EQ(obj.GetTerrainValue(1), 50);
  EXPECT_TRUE(obj.CanCutCorner(1));  // the corner flag stays
  // All 32 bits are set here, so bit 31 has to be dropped from the value and must not turn up as
  // the corner flag, which is false for class 2.
  obj.SetTerrainValue(2, 0xFFFFFFFFu);
  EXPECT_EQ(obj.GetTerrainValue(2), 0x7FFFFFFF);  // masked to 31 bits
  EXPECT_FALSE(obj.CanCutCorner(2));
  obj.SetTerrainFlag(1, false);
  EXPECT_EQ(obj.GetTerrainValue(1), 50);  // the value stays
  EXPECT_FALSE(obj.CanCutCorner(1));
  // The flag can be set on a class whose value is 0, and the value stays 0. It also gives the
  // reset below a changed class 3 to put back.
  obj.SetTerrainFlag(3, true);
  EXPECT_EQ(obj.GetTerrainValue(3), 0);
  obj.ResetTerrainTable();
  expectDefaults();
}

// The object owns the events in its slots. The counter goes up once for each event deleted, which
// shows when replacing, releasing and destroying free them.
TEST(GameObj, EventSlots) {
  int deleted = 0;
  {
    TestObj obj(eGameObjType::Actor, "a");
    obj.SetEvent(2, new CountedEvent(&deleted));
    // Filling an occupied slot deletes the event that was there, so the count is 1 while the
    // second event stays in slot 2.
    obj.SetEvent(2, new CountedEvent(&deleted));
    EXPECT_EQ(deleted, 1);
    obj.SetEvent(6, new CountedEvent(&deleted));
    obj.ReleaseDelegate(6);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(obj.GetEvent(6), nullptr);
    obj.ReleaseDelegate(0);  // an empty slot
  }
  // Three events were made and three deletions counted: one replaced in slot 2, one released from
  // slot 6, and the last of slot 2 deleted with the object at the end of the scope.
  EXPECT_EQ(deleted, 3);
}

// Takes the place of the delayed message queue and notes the handle and kind of each removal in
// call order, so a test can compare the whole sequence.
class CountingFilter : public IDelayedMessageFilter {
 public:
  void RemoveFor(int handle, int kind) override { removed.push_back({handle, kind}); }
  std::vector<std::pair<int, int>> removed;
};

// Each test starts with a new manager over an empty floor of five by three cells, and with the
// handle counter at 0, so handles do not depend on which tests ran before.
class GameObjManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The manager is a singleton, so an instance left over from elsewhere is dropped before a new
    // one is fetched.
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    BuildFloor(map, {".....", ".....", "....."});
    manager->Initialize(&map);
    ObjectHandleCounter() = 0;
  }
  void TearDown() override {
    // The objects go while the map and the log are still alive: both are members of the fixture,
    // which is destroyed only after TearDown.
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
  TestObj* Add(eGameObjType type, const std::string& name) {
    // The cast back is valid because Append returns the object it was given. From here on the
    // manager owns it, so tests must not delete it.
    return static_cast<TestObj*>(manager->Append(new TestObj(type, name, &log)));
  }
  std::vector<std::string> Names(eGameObjType type) const {
    std::vector<std::string> names;
    // Names are gathered in link order, so comparing the result checks both who is in the list and
    // in what order.
    for (IGameObj* obj : manager->GetList(type)) names.push_back(obj->GetName());
    return names;
  }
  // Position is kept on both sides, as coordinates in the object and as a pointer in the cell, and
  // both have to be set for the object to count as standing there.
  void Put(IGameObj* obj, int x, int y) {
    obj->SetPoints({x, y});
    map.GetCell(x, y)->SetObj(obj->GetGameObjType(), obj);
  }

  CDungeonMap map;
  CGameObjManager* manager = nullptr;
  std::vector<std::string> log;
};

TEST_F(GameObjManagerTest, CreationDefaults) {
  // Out-of-range arguments are clamped: rank -2 becomes 0 and level 123456789 becomes 99999999.
  // Category 3 is Enemy.
  CActor* actor = manager->CreateActor(3, 12, -2, 123456789, 7);
  EXPECT_EQ(actor->drawLayer_, 1);
  EXPECT_FLOAT_EQ(actor->pixelOffset_.x, 50.0f);
  EXPECT_FLOAT_EQ(actor->pixelOffset_.y, 80.0f);
  EXPECT_FLOAT_EQ(actor->centre_.y, 1.0f);
  EXPECT_EQ(actor->category_, eActorCategory::Enemy);
  EXPECT_EQ(actor->actorType_, 12);
  EXPECT_EQ(actor->rank_, 0);
  EXPECT_EQ(actor->level_, 99999999);
  EXPECT_EQ(actor->facing_, Dir(eDirectionType::South));
  EXPECT_EQ(actor->textureId_, 7);
  EXPECT_EQ(manager->CreateActor(0, 1, 1, -5, 0)->level_, 0);

  // The item keeps a pointer to this local, which is gone before TearDown runs. That is why the
  // test empties the manager itself at its end.
  IItemImpl impl;
  CItem* item = manager->CreateItem(&impl);
  EXPECT_EQ(item->GetImpl(), &impl);
  EXPECT_EQ(item->drawLayer_, 1);
  EXPECT_FLOAT_EQ(item->pixelOffset_.y, 100.0f);
  EXPECT_FLOAT_EQ(item->centre_.x, 0.5f);
  // An item without an implementation is still created and listed, so the item count below is 2.
  EXPECT_NE(manager->CreateItem(nullptr), nullptr);
  EXPECT_EQ(manager->GetList(eGameObjType::Item).count, 2);
  EXPECT_EQ(manager->GetList(eGameObjType::Actor).count, 2);
  manager->ReleaseAll(false);  // the map items go before the items they carry
}

TEST_F(GameObjManagerTest, ANewActorIsCompleteAndStandsFacingSouth) {
  using C = eActorCategory;
  struct Case {
    C category;
    int rank;
    int texture;
    int rankAfter;
    int textureAfter;  // a texture id of 0 or less keeps the status record's (-1 without data)
    int anim;          // only the player's table has the idle block
  };
  // Ranks are held to 0 to 255, so -3 becomes 0 and 300 becomes 255. The 4 added to each animation
  // is the facing, South, counted from the first animation of its block.
  const Case cases[] = {
      {C::Player, 1, 0, 1, -1, AnimIndex::Idle + 4},     {C::Friend, -3, 9, 0, 9, AnimIndex::Walk + 4},
      {C::NonPlayer, 300, -1, 255, -1, AnimIndex::Walk + 4}, {C::Enemy, 2, 12, 2, 12, AnimIndex::Walk + 4},
      {C::Boss, 0, 0, 0, -1, AnimIndex::Walk + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    CActor* actor = manager->CreateActor(static_cast<int>(c.category), 12, c.rank, 3, c.texture);
    EXPECT_EQ(actor->floorMap_, &map);
    ASSERT_NE(actor->GetController(), nullptr);
    // Bosses are led by the enemies' controller.
    EXPECT_EQ(actor->GetController()->GetCategory(), c.category == C::Boss ? C::Enemy : c.category);
    EXPECT_EQ(actor->GetController()->GetMap(), &map);
    ASSERT_NE(actor->GetBehaviour(), nullptr);
    EXPECT_EQ(actor->GetBehaviour()->GetMap(), &map);
    EXPECT_EQ(actor->actorType_, 12);
    EXPECT_EQ(actor->rank_, c.rankAfter);
    EXPECT_EQ(actor->level_, 3);
    // Only a positive maximum and equal current HP are asked for, so the test does not depend on
    // particular status numbers.
    EXPECT_GT(actor->maxHp_, 0);
    EXPECT_EQ(actor->hp_, actor->maxHp_) << "status read, HP full";
    EXPECT_EQ(actor->facing_, 4);
    EXPECT_EQ(actor->curAnim_, c.anim);
    EXPECT_NE(actor->GetCurrentAnimDef(), nullptr);
    EXPECT_EQ(actor->textureId_, c.textureAfter);
  }
  // The manager is not emptied between the cases, so their five actors add up.
  EXPECT_EQ(manager->GetList(eGameObjType::Actor).count, 5);
}

TEST_F(GameObjManagerTest, ListsKeepCreationOrderAndLookupSkipsReleased) {
  TestObj* a = Add(eGameObjType::Effector, "a");
  Add(eGameObjType::Effector, "b");
  TestObj* c = Add(eGameObjType::Effector, "c");
  EXPECT_EQ(Names(eGameObjType::Effector), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(manager->FindByHandle(c->GetHandle()), c);
  EXPECT_EQ(manager->FindByHandle(99), nullptr);
  // Releasing unlinks the object from its type's list at once and puts it on the pending list. The
  // object itself lives on until the pending list is destroyed.
  manager->Release(a);
  manager->Release(a);  // already released: nothing changes
  EXPECT_EQ(manager->GetPending().count, 1);
  EXPECT_EQ(Names(eGameObjType::Effector), (std::vector<std::string>{"b", "c"}));
  // Lookup does not search the pending list, so the handle of a released object finds nothing
  // although its memory is still valid.
  EXPECT_EQ(manager->FindByHandle(a->GetHandle()), nullptr);
  EXPECT_EQ(a->GetName(), "a");  // still readable until destroyed
}

TEST_F(GameObjManagerTest, FindByHandleSearchesActorsFirst) {
  ObjectHandleCounter() = 5;
  TestObj* effect = Add(eGameObjType::Effector, "effect");
  // Setting the counter back gives two objects the same handle on purpose, so the result can
  // depend only on the order in which the lists are searched.
  ObjectHandleCounter() = 5;
  TestObj* actor = Add(eGameObjType::Actor, "actor");
  // The effect was added first, yet the actor is found: the type of list decides, not age. With
  // the actor released, the same handle reaches the effect.
  EXPECT_EQ(manager->FindByHandle(5), actor);
  manager->Release(actor);
  EXPECT_EQ(manager->FindByHandle(5), effect);
}

TEST_F(GameObjManagerTest, ReleasingDuringTheUpdateNeitherStopsNorSkips) {
  std::vector<std::string> updated;
  TestObj* a = Add(eGameObjType::Effector, "a");
  TestObj* b = Add(eGameObjType::Effector, "b");
  TestObj* c = Add(eGameObjType::Effector, "c");
  TestObj* d = Add(eGameObjType::Effector, "d");
  TestObj* e = Add(eGameObjType::Effector, "e");
  TestObj* item = Add(eGameObjType::Item, "item");
  // By default an object only notes its name. The callbacks of b and d are replaced below, so they
  // have to note their own names again.
  for (TestObj* obj : {a, b, c, d, e, item}) obj->onUpdate = [&updated, obj] { updated.push_back(obj->GetName()); };
  // b releases itself, then d releases itself and its successor e; a later
  // list goes on.
  b->onUpdate = [&] {
    updated.push_back("b");
    manager->Release(b);
  };
  d->onUpdate = [&] {
    updated.push_back("d");
    manager->Release(d);
    manager->Release(e);
  };
  manager->Update(0.016f);
  // The walk must not lean on links of the current or the next object, since d unlinks both. e was
  // released before its turn and so is missing, while the item list after it still runs.
  EXPECT_EQ(updated, (std::vector<std::string>{"a", "b", "c", "d", "item"}));
  EXPECT_EQ(Names(eGameObjType::Effector), (std::vector<std::string>{"a", "c"}));

  // An object that releases itself and the one after it.
  updated.clear();
  a->onUpdate = [&] {
    updated.push_back("a");
    manager->Release(a);
    manager->Release(c);
  };
  // With b, d and e gone, c is the direct successor of a, and f is linked behind it. The update
  // has to get from a past c to f.
  TestObj* f = Add(eGameObjType::Effector, "f");
  f->onUpdate = [&] { updated.push_back("f"); };
  manager->Update(0.016f);
  EXPECT_EQ(updated, (std::vector<std::string>{"a", "f", "item"}));
}

TEST_F(GameObjManagerTest, DestroyReleasedDropsDelayedMessagesOfActorsAndLandforms) {
  TestObj* actor = Add(eGameObjType::Actor, "actor");
  TestObj* effect = Add(eGameObjType::Effector, "effect");
  TestObj* landform = Add(eGameObjType::Landform, "landform");
  const int actorHandle = actor->GetHandle();
  const int landformHandle = landform->GetHandle();
  for (IGameObj* obj : {static_cast<IGameObj*>(actor), static_cast<IGameObj*>(effect), static_cast<IGameObj*>(landform)}) {
    manager->Release(obj);
  }
  CountingFilter filter;
  manager->DestroyReleased(&filter);
  // Removal is asked for with the actor's and the landform's handle, in the order of release, and
  // with kind -1. The effect's handle does not appear.
  EXPECT_EQ(filter.removed, (std::vector<std::pair<int, int>>{{actorHandle, -1}, {landformHandle, -1}}));
  EXPECT_EQ(manager->GetPending().count, 0);
  EXPECT_EQ(manager->GetPending().head, nullptr);

  manager->Release(Add(eGameObjType::Actor, "other"));
  manager->DestroyReleased(nullptr);  // without a queue
  EXPECT_EQ(manager->GetPending().count, 0);
}

TEST_F(GameObjManagerTest, ReleaseAllKeepsThePartyOffTheirCells) {
  CActor* player = manager->CreateActor(0, 1, 1, 1, 0);
  CActor* partner = manager->CreateActor(1, 2, 1, 1, 0);
  CActor* leaving = manager->CreateActor(1, 3, 1, 1, 0);
  // This flag makes the difference between the two friends: the partner without it is kept, the
  // one with it is destroyed like the enemy.
  leaving->stateFlags_ = ActorState::LeavesWithFloor;
  CActor* enemy = manager->CreateActor(3, 4, 1, 1, 0);
  Add(eGameObjType::Item, "item");
  Put(player, 0, 0);
  Put(partner, 1, 0);
  Put(leaving, 2, 0);
  Put(enemy, 3, 0);
  manager->ReleaseAll(true);
  EXPECT_EQ(manager->GetList(eGameObjType::Actor).count, 2);
  // The two survivors have to be linked correctly from both ends, with the removed actors gone
  // from behind them.
  EXPECT_EQ(manager->GetList(eGameObjType::Actor).head, player);
  EXPECT_EQ(manager->GetList(eGameObjType::Actor).tail, partner);
  EXPECT_EQ(manager->GetList(eGameObjType::Item).count, 0);
  EXPECT_EQ(manager->GetPending().count, 0);
  EXPECT_EQ(map.GetCell(0, 0)->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_EQ(map.GetCell(1, 0)->GetObj(eGameObjType::Actor), nullptr);
  // Unlinked: off the grid, remembering the cell, inactive and hidden until placed again.
  EXPECT_EQ(partner->GetPoints(), (Orrin::Primitive::QzPoint{-1, -1}));
  EXPECT_EQ(partner->GetPrevPoints(), (Orrin::Primitive::QzPoint{1, 0}));
  EXPECT_NE(partner->objFlags_ & GameObjFlags::Inactive, 0u);
  EXPECT_EQ(partner->visible_, 0);
  // The cells of the destroyed actors are the floor clean-up's to clear.
  for (int x : {2, 3}) map.GetCell(x, 0)->SetObj(eGameObjType::Actor, nullptr);

  // Without the party kept, the player and the partner go as well.
  manager->ReleaseAll(false);
  EXPECT_EQ(manager->GetList(eGameObjType::Actor).count, 0);
}

TEST_F(GameObjManagerTest, CountsMatchCategoryAndType) {
  manager->CreateActor(3, 10, 1, 1, 0);
  manager->CreateActor(3, 11, 1, 1, 0);
  manager->CreateActor(0, 10, 1, 1, 0);
  manager->Release(manager->CreateActor(3, 10, 1, 1, 0));
  struct Case {
    int category, type, count;
  };
  // The live actors are (3, 10), (3, 11) and (0, 10), as category and type, and -1 matches any
  // value. The released second (3, 10) is not counted, otherwise the first case would give 3.
  for (const Case& c : {Case{3, -1, 2}, Case{3, 10, 1}, Case{-1, 10, 2}, Case{-1, -1, 3}, Case{4, -1, 0}}) {
    EXPECT_EQ(manager->CountActors(c.category, c.type), c.count) << c.category << "," << c.type;
  }
  IItemImpl trap;
  trap.category_ = 11;
  trap.type_ = 17;
  IItemImpl other;
  manager->CreateItem(&trap);
  manager->CreateItem(&other);
  manager->CreateItem(nullptr);
  EXPECT_EQ(manager->CountItems(11, -1), 1);
  // Three items are listed but only two counted: an item without an implementation has no category
  // or type and is passed over even when both arguments are -1.
  EXPECT_EQ(manager->CountItems(-1, -1), 2);
  // Both conditions must hold. The trap matches category 11, but its type is 17 and not 3.
  EXPECT_EQ(manager->CountItems(11, 3), 0);
  manager->ReleaseAll(false);  // the map items go before the items they carry
}

}  // namespace
