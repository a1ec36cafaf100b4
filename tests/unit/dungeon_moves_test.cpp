// Object moves on the floor: leaving a cell, moving, swapping, destroying,
// cell types, the route-search bits and emptying the map between floors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/dungeon/visualdimness.h"
#include "support/dungeon_floor.h"

namespace {

using Orrin::Primitive::QzPoint;

// Holds the map and the manager singleton that the tests share: each test places objects with Put,
// calls one of the map's moves and then reads both records of a placement, the cell's slot for
// that kind and the object's own points. The moves have to keep the two in step, and the tests
// also pin down the cases where they part, such as an overwritten occupant or a position off the
// grid.
class MovesTest : public testing::Test {
 protected:
  void SetUp() override {
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    // Columns run 0 to 5 and rows 0 to 3, so the (6, 0) used below is the first position past the
    // right edge.
    BuildFloor(map, {"......", "......", "......", "......"});
    manager->Initialize(&map);
  }
  void TearDown() override {
    // The map is a member and outlives TearDown, so the objects and the manager go first while the
    // map still exists.
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
  // An object of that kind standing on (col, row), pixel position set.
  IGameObj* Put(eGameObjType type, int col, int row) {
    IGameObj* obj = type == eGameObjType::Actor  ? manager->CreateActor(3, 1, 0, 1, 0)
                    : type == eGameObjType::Item ? static_cast<IGameObj*>(manager->CreateItem(nullptr))
                                                 : manager->Append(new TestObj(type, "obj"));
    // Position and slot are written directly rather than through SetGameObjCell, so the set-up
    // does not lean on a move under test. Whatever the slot held before is overwritten.
    obj->SetPoints({col, row});
    if (CCell* cell = map.GetCell(col, row)) cell->SetObj(type, obj);
    return obj;
  }

  CDungeonMap map;
  CGameObjManager* manager = nullptr;
};

TEST_F(MovesTest, UnlinkTakesAnObjectOffItsCellAndHidesIt) {
  IGameObj* actor = Put(eGameObjType::Actor, 2, 1);
  // A value other than 255, so the check below proves that unlinking resets it.
  actor->alpha_ = 40;
  map.UnlinkGameObj(actor);
  EXPECT_EQ(map.GetCell(2, 1)->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_EQ(actor->GetPoints(), (QzPoint{-1, -1}));
  EXPECT_EQ(actor->GetPrevPoints(), (QzPoint{2, 1}));
  EXPECT_NE(actor->objFlags_ & GameObjFlags::Inactive, 0u);
  EXPECT_EQ(actor->visible_, 0);
  EXPECT_EQ(actor->alpha_, 255);

  // Already off the grid, or on a position past its edge: nothing changes at all.
  for (QzPoint off : {QzPoint{-1, -1}, QzPoint{6, 0}}) {
    IGameObj* item = Put(eGameObjType::Item, 0, 0);
    // Emptying the slot by hand leaves the object known by its points alone, which is what
    // UnlinkGameObj has to judge by.
    map.GetCell(0, 0)->SetObj(eGameObjType::Item, nullptr);
    item->SetPoints(off);
    item->alpha_ = 40;
    map.UnlinkGameObj(item);
    EXPECT_EQ(item->GetPoints(), off);
    // The previous point (0, 0) comes from the SetPoints call above; an unlink that did anything
    // would have replaced it with the off-grid position.
    EXPECT_EQ(item->GetPrevPoints(), (QzPoint{0, 0}));
    EXPECT_EQ(item->objFlags_ & GameObjFlags::Inactive, 0u);
    EXPECT_EQ(item->visible_, 1);
    EXPECT_EQ(item->alpha_, 40);
  }
}

TEST_F(MovesTest, SetGameObjCellMovesTheSlotAndThePositionsNotThePixels) {
  IGameObj* actor = Put(eGameObjType::Actor, 1, 1);
  const FloatPoint pixel = actor->pixelPos_;
  EXPECT_TRUE(map.SetGameObjCell(3, 2, actor));
  EXPECT_EQ(map.GetCell(1, 1)->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_EQ(map.GetCell(3, 2)->GetObj(eGameObjType::Actor), actor);
  EXPECT_EQ(actor->GetPoints(), (QzPoint{3, 2}));
  EXPECT_EQ(actor->GetPrevPoints(), (QzPoint{1, 1}));
  EXPECT_EQ(actor->pixelPos_.x, pixel.x);
  EXPECT_EQ(actor->pixelPos_.y, pixel.y);

  // Onto an occupied cell: the occupant's slot is overwritten. Other kinds stay.
  IGameObj* other = Put(eGameObjType::Actor, 4, 2);
  IGameObj* item = Put(eGameObjType::Item, 4, 2);
  map.SetGameObjCell(4, 2, actor);
  EXPECT_EQ(map.GetCell(4, 2)->GetObj(eGameObjType::Actor), actor);
  EXPECT_EQ(map.GetCell(4, 2)->GetObj(eGameObjType::Item), item);
  // The overwritten occupant is not told: it still gives (4, 2) as its position although the slot
  // now holds the other actor. A caller that needs both must move the occupant first.
  EXPECT_EQ(other->GetPoints(), (QzPoint{4, 2}));

  // Off the grid: the old slot empties and the object keeps the position.
  EXPECT_TRUE(map.SetGameObjCell(9, -3, actor));
  EXPECT_EQ(map.GetCell(4, 2)->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_EQ(actor->GetPoints(), (QzPoint{9, -3}));
  EXPECT_EQ(actor->GetPrevPoints(), (QzPoint{4, 2}));
  // And back on from off the grid.
  map.SetGameObjCell(0, 0, actor);
  EXPECT_EQ(map.GetCell(0, 0)->GetObj(eGameObjType::Actor), actor);
}

TEST_F(MovesTest, SwapPutsEachObjectOnTheOthersCell) {
  struct Case {
    const char* name;
    eGameObjType a, b;
  };
  // Slots are kept per kind. Two actors exchange the same slot on each cell, while an actor and an
  // item use different ones, so the slots they leave must be emptied as well.
  for (const Case& c : {Case{"two actors", eGameObjType::Actor, eGameObjType::Actor},
                        Case{"an actor and an item", eGameObjType::Actor, eGameObjType::Item}}) {
    SCOPED_TRACE(c.name);
    IGameObj* a = Put(c.a, 1, 1);
    IGameObj* b = Put(c.b, 2, 3);
    const FloatPoint pixelA = a->pixelPos_;
    EXPECT_TRUE(map.SwapGameObjs(a, b));
    EXPECT_EQ(map.GetCell(2, 3)->GetObj(c.a), a);
    EXPECT_EQ(map.GetCell(1, 1)->GetObj(c.b), b);
    if (c.a != c.b) {
      EXPECT_EQ(map.GetCell(1, 1)->GetObj(c.a), nullptr);
      EXPECT_EQ(map.GetCell(2, 3)->GetObj(c.b), nullptr);
    }
    EXPECT_EQ(a->GetPoints(), (QzPoint{2, 3}));
    EXPECT_EQ(b->GetPoints(), (QzPoint{1, 1}));
    EXPECT_EQ(a->GetPrevPoints(), (QzPoint{1, 1}));
    EXPECT_EQ(b->GetPrevPoints(), (QzPoint{2, 3}));
    EXPECT_EQ(a->pixelPos_.x, pixelA.x);  // left to the move animation
    // Clears both cells, since the next case puts its objects on the same two.
    map.DestroyGameObj(a);
    map.DestroyGameObj(b);
  }
  // One of the two off the grid: nothing moves.
  IGameObj* a = Put(eGameObjType::Actor, 1, 1);
  IGameObj* b = Put(eGameObjType::Actor, 2, 2);
  map.UnlinkGameObj(b);
  map.SwapGameObjs(a, b);
  EXPECT_EQ(a->GetPoints(), (QzPoint{1, 1}));
  EXPECT_EQ(map.GetCell(1, 1)->GetObj(eGameObjType::Actor), a);
}

TEST_F(MovesTest, DestroyReleasesAndAnswersFalse) {
  IGameObj* item = Put(eGameObjType::Item, 2, 2);
  // False does not mean failure, as the next check shows the item released. DestroyGameObjById
  // differs: it answers true when it finds the handle.
  EXPECT_FALSE(map.DestroyGameObj(item));
  EXPECT_TRUE(item->IsReleased());
  EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Item), nullptr);
  EXPECT_EQ(item->GetPoints(), (QzPoint{2, 2}));  // readable on the pending list, where it was

  IGameObj* actor = Put(eGameObjType::Actor, 3, 3);
  const int handle = actor->GetHandle();
  EXPECT_TRUE(map.DestroyGameObjById(handle));
  EXPECT_TRUE(actor->IsReleased());
  EXPECT_EQ(map.GetCell(3, 3)->GetObj(eGameObjType::Actor), nullptr);
  EXPECT_FALSE(map.DestroyGameObjById(handle));  // released: no longer found
  EXPECT_FALSE(map.DestroyGameObjById(123456));
}

TEST_F(MovesTest, CellTypesAndRouteBits) {
  map.SetCellTypeAt(1, 2, eCellType::Water);
  map.SetCellTypeAt(-1, 2, eCellType::Water);  // off the grid: nothing
  // Counted row by row, an unchecked (6, 0) would be index 6, which is cell (0, 1); that is why
  // that cell is checked to be Floor still.
  map.SetCellTypeAt(6, 0, eCellType::Water);
  EXPECT_EQ(map.GetCell(1, 2)->GetCellType(), eCellType::Water);
  EXPECT_EQ(map.GetCell(0, 1)->GetCellType(), eCellType::Floor);

  for (int i = 0; i < map.GetCellCount(); ++i) {
    CCell* cell = map.GetCellByIndex(i);
    // WorkReserved is set beside the two route marks so that zeroing the whole field would fail
    // the test: the clear must remove the marks and keep the other bit.
    cell->workFlags_ = WorkRouteMarkA | WorkRouteMarkB | WorkReserved;
    cell->routeData_ = {0x1234, 0xFFFFFFFFFFFFFFFFull};
  }
  map.ClearCellTurnBits();
  for (int i = 0; i < map.GetCellCount(); ++i) {
    const CCell* cell = map.GetCellByIndex(i);
    EXPECT_EQ(cell->workFlags_, WorkReserved);
    EXPECT_EQ(cell->routeData_[0], 0u);
    EXPECT_EQ(cell->routeData_[1], 0u);
  }
}

// Counts its own deletion through a pointer, because the object is gone by the time the test asks.
// The counter must outlive it.
struct CountingMiniMap : IMiniMap {
  explicit CountingMiniMap(int* deleted) : deleted_(deleted) {}
  ~CountingMiniMap() override { ++*deleted_; }
  void Refresh(bool) override {}
  int* deleted_;
};

TEST_F(MovesTest, ClearFloorEmptiesTheMapAndKeepsTheParty) {
  // The room covers (2, 1), so the -1 from GetRoomIndex after the clear is a real change.
  AddTestRoom(map, 1, 1, 3, 2);
  auto* viewer = static_cast<CActor*>(Put(eGameObjType::Actor, 2, 1));
  auto* partner = static_cast<CActor*>(Put(eGameObjType::Actor, 2, 2));
  map.SetViewer(viewer);
  map.GetFriends().push_back(partner);
  map.npcIds_ = {4, 5};
  map.bossIds_ = {6};
  map.SetVisualDimness(std::make_unique<VisualDimness>(nullptr));
  int minimapsDeleted = 0;
  map.SetMiniMap(std::make_unique<CountingMiniMap>(&minimapsDeleted));

  map.ClearFloor();
  EXPECT_EQ(map.GetCellCount(), 0);
  EXPECT_EQ(map.GetRoomCount(), 0);
  // Width and height stay 6 and 4, so (2, 1) still passes a bounds check; with no cells left the
  // answer must be null, and callers looping over the size must expect that.
  EXPECT_EQ(map.GetCell(2, 1), nullptr);
  EXPECT_EQ(map.GetRoomIndex(2, 1), -1);
  EXPECT_TRUE(map.npcIds_.empty());
  EXPECT_TRUE(map.bossIds_.empty());
  EXPECT_EQ(map.GetVisualDimness(), nullptr);
  EXPECT_EQ(map.GetMiniMap(), nullptr);
  EXPECT_EQ(minimapsDeleted, 1);
  EXPECT_EQ(map.GetViewer(), viewer);
  EXPECT_EQ(map.GetFriends(), std::vector<CActor*>{partner});
  EXPECT_EQ(map.GetWidth(), 6);  // until the next floor sets them
  EXPECT_EQ(map.GetHeight(), 4);
  // Moves on the emptied map touch no cell.
  map.SetGameObjCell(1, 1, viewer);
  map.UnlinkGameObj(viewer);
  // SetGameObjCell stored the position without a cell, and UnlinkGameObj, finding none there, left
  // it alone instead of setting (-1, -1).
  EXPECT_EQ(viewer->GetPoints(), (QzPoint{1, 1}));
}

}  // namespace
