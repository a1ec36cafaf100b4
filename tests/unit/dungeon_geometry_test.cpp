// Floor geometry and movement: directions, neighbours, free-cell searches and
// their draws, straight lines, entering cells, placing items, diagonal steps.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/dungeon/landform.h"
#include "game/state/gamerandom.h"
#include "support/dungeon_floor.h"

namespace {

using Orrin::Primitive::QzPoint;

// Directions count clockwise from north, and y grows downwards, so north is (0, -1) and south-west
// is (-1, 1).
constexpr int N = Dir(eDirectionType::North), NE = Dir(eDirectionType::NorthEast), E = Dir(eDirectionType::East),
              SE = Dir(eDirectionType::SouthEast), S = Dir(eDirectionType::South),
              SW = Dir(eDirectionType::SouthWest), W = Dir(eDirectionType::West),
              NW = Dir(eDirectionType::NorthWest);

// GetDirection and DirectionFromVector choose the nearest of eight 45-degree sectors. A delta of
// (-2, 1) lies about 27 degrees off west, past the 22.5 limit, and gives SW; (-3, 1) lies about 18
// degrees off and stays W. Equal points give N.
TEST(FloorGeometry, Directions) {
  struct Case {
    QzPoint from, to;
    int direction;
  };
  const Case cases[] = {
      {{5, 5}, {6, 3}, NE}, {{5, 5}, {4, 5}, W},  {{5, 5}, {5, 5}, N},  {{5, 5}, {5, 9}, S},
      {{5, 5}, {4, 7}, SW}, {{5, 5}, {3, 3}, NW}, {{5, 5}, {8, 6}, E},  {{5, 5}, {6, 6}, SE},
      {{0, 0}, {-2, 1}, SW}, {{0, 0}, {-3, 1}, W}, {{0, 0}, {1, -3}, N},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    EXPECT_EQ(CDungeonMap::GetDirection(c.from, c.to), c.direction);
    EXPECT_EQ(CDungeonMap::DirectionFromVector(float(c.to.x - c.from.x), float(c.to.y - c.from.y)), c.direction);
  }
  struct Delta {
    QzPoint delta;
    int direction;
  };
  // DirectionFromDelta looks only at the signs, so (3, 9) is SE here although its angle is nearer
  // to south. A zero delta gives -1, where GetDirection answers N, so callers must be ready for a
  // value that is no array index.
  const Delta deltas[] = {{{0, -3}, N}, {{2, -1}, NE}, {{-1, -5}, NW}, {{4, 0}, E}, {{-1, 0}, W},
                          {{0, 0}, -1}, {{0, 2}, S},   {{3, 9}, SE},   {{-1, 1}, SW}};
  for (const Delta& d : deltas) {
    EXPECT_EQ(CDungeonMap::DirectionFromDelta(d.delta), d.direction) << d.delta.x << "," << d.delta.y;
  }
  for (int d = 0; d < DirectionCount; ++d) EXPECT_EQ(CDungeonMap::GetOppositeDirection(d), (d + 4) % 8);
  // Distance is the larger of the two axis differences, here max(3, 2) = 3, which makes a diagonal
  // step as long as a straight one.
  EXPECT_EQ(CDungeonMap::GetDistance({1, 1}, {4, -1}), 3);
  // A cell counts as adjacent to itself; code that wants a true neighbour has to rule out equal
  // points separately.
  EXPECT_TRUE(CDungeonMap::IsAdjacent({2, 2}, {2, 2}));
  EXPECT_TRUE(CDungeonMap::IsAdjacent({2, 2}, {3, 1}));
  EXPECT_FALSE(CDungeonMap::IsAdjacent({2, 2}, {4, 2}));
}

// Test landform answers; the landform made from them owns a copy.
struct Landform {
  // The defaults describe a landform that hinders nothing, so a test sets just the one answer it
  // is about.
  bool passable = true, acceptsItem = true, throwPassable = true, barragePassable = true;
};
struct GeometryLandformImpl : ILandformImpl {
  explicit GeometryLandformImpl(const Landform& a) : answers(a) {}
  // Held by value and left changeable, so a test can alter the answers of a landform already on
  // the map through GetImpl.
  Landform answers;
  bool IsPassable() const override { return answers.passable; }
  bool AcceptsItem() const override { return answers.acceptsItem; }
  bool IsThrowPassable() const override { return answers.throwPassable; }
  bool IsBarragePassable() const override { return answers.barragePassable; }
};
// The landform owns the implementation, and the caller receives a bare pointer that it must hand
// to the manager with Append.
CLandform* NewGeometryLandform(const Landform& answers) {
  return new CLandform(std::make_unique<GeometryLandformImpl>(answers));
}

class FloorTest : public testing::Test {
 protected:
  void SetUp() override {
    // The manager is a singleton, so it is destroyed before use as well as after; otherwise
    // objects left by another test would carry over into this one.
    CGameObjManager::DestroyInstance();
    manager = CGameObjManager::GetInstance();
    manager->Initialize(&map);
    // Searches now take their random numbers from the scripted list. The tests can thus name the
    // exact cell picked and check through draws.taken how many numbers were used.
    map.SetRandomDraw(draws.Fn());
  }
  void TearDown() override {
    // Cells hold plain pointers to their objects. They are emptied before the objects are
    // released, because the map is a member and outlives TearDown, and would otherwise be left
    // with dangling pointers.
    for (int i = 0; i < map.GetCellCount(); ++i) {
      for (int t = 0; t < GameObjTypeCount; ++t) map.GetCellByIndex(i)->SetObj(static_cast<eGameObjType>(t), nullptr);
    }
    manager->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
  }
  // Writes the position into the object and the object into the cell, since some searches start
  // from one and some from the other. No entry rule is asked, so objects can be put on walls too.
  // The floor must be built first and the point must lie on it, as GetCell gives null off the
  // grid.
  template <class T>
  T* Put(T* obj, int x, int y) {
    obj->SetPoints({x, y});
    map.GetCell(x, y)->SetObj(obj->GetGameObjType(), obj);
    return obj;
  }
  // Going by the CanEnter test, category 0 is the player, 1 a friend, 3 an enemy and 4 a boss. The
  // category matters, because some cells refuse enemies and bosses only.
  CActor* PutActor(int category, int x, int y) { return Put(manager->CreateActor(category, 1, 1, 1, 0), x, y); }
  // The implementations passed in are mostly locals of the test, which die before TearDown runs.
  // That is why tests with such items call ReleaseAll themselves as their last step.
  CItem* PutItem(IItemImpl* impl, int x, int y) { return Put(manager->CreateItem(impl), x, y); }
  CLandform* PutLandform(const Landform& answers, int x, int y) {
    return Put(static_cast<CLandform*>(manager->Append(NewGeometryLandform(answers))), x, y);
  }

  CDungeonMap map;
  CGameObjManager* manager = nullptr;
  ScriptedDraws draws;
};


// Results are placed by direction, not packed: the one actor, at (0, 2), is south-west of (1, 1)
// and fills only that slot. The return value is the number found, so it cannot serve as a loop
// bound over the array.
TEST_F(FloorTest, NeighboursStayInTheirDirectionsPlace) {
  BuildFloor(map, {"...", "...", "..."});
  PutActor(3, 0, 2);
  IGameObj* out[DirectionCount];
  EXPECT_EQ(map.GetNeighbours(out, eGameObjType::Actor, {1, 1}), 1);
  for (int d = 0; d < DirectionCount; ++d) EXPECT_EQ(out[d] != nullptr, d == SW) << d;
  EXPECT_EQ(map.GetNeighbours(out, eGameObjType::Actor, {9, 9}), 0);
}

// The room spans (1, 1) to (3, 2) and the search widens it by one cell, to (0, 0) to (4, 3), so x
// = 4 is in and x = 5 is out. The centre actor is not part of its own result. From a corridor cell
// only the eight cells around it are searched.
TEST_F(FloorTest, CollectsInTheWidenedRoomOrAroundACorridor) {
  BuildFloor(map, {"#######", "#...#.#", "#...#.#", "#######"});
  AddTestRoom(map, 1, 1, 3, 2);
  CActor* centre = PutActor(0, 1, 1);
  CActor* inRoom = PutActor(3, 3, 2);
  CActor* onRing = PutActor(3, 4, 1);  // the wall ring beside the room counts
  PutActor(3, 5, 2);                   // too far
  std::vector<IGameObj*> out;
  EXPECT_EQ(map.CollectActorsInRoom(out, eGameObjType::Actor, centre), 2);
  // Order is pinned as well: inRoom in row 2 comes before onRing in row 1, so the result does not
  // follow the rows.
  EXPECT_EQ(out, (std::vector<IGameObj*>{inRoom, onRing}));
  CActor* corridor = PutActor(0, 5, 1);
  EXPECT_EQ(map.CollectActorsInRoom(out, eGameObjType::Actor, corridor), 2);  // (4, 1) and (5, 2)
  // An actor without a cell finds nothing, and the vector still holding the two earlier results is
  // emptied.
  CActor* offMap = manager->CreateActor(0, 1, 1, 1, 0);
  EXPECT_EQ(map.CollectActorsInRoom(out, eGameObjType::Actor, offMap), 0);
  EXPECT_TRUE(out.empty());
}

// The pick is the draw modulo the number of candidates, with both rectangle ends included and the
// occupied (1, 1) left out. A rectangle reaching past the grid is clipped, and 5 mod 4 = 1 then
// selects the second candidate.
TEST_F(FloorTest, FreeCellInRectTakesOneDrawOverTheCandidates) {
  BuildFloor(map, {"#####", "#.D.#", "#...#", "#####"});
  CActor* walker = manager->CreateActor(3, 1, 1, 1, 0);
  PutActor(3, 1, 1);
  draws.values = {4};
  QzPoint out;
  // Candidates by rows: (2,1) (3,1) (1,2) (2,2) (3,2); draw 4 -> (3,2).
  ASSERT_TRUE(map.FindFreeCellInRect(out, walker, {0, 0, 4, 3}, 0));
  EXPECT_EQ(out, (QzPoint{3, 2}));
  // Without the door: (3,1) (1,2) (2,2) (3,2); draw 5 -> index 1.
  draws.values = {5};
  draws.taken = 0;
  ASSERT_TRUE(map.FindFreeCellInRect(out, walker, {-3, -3, 9, 9}, PlaceNoDoor));
  EXPECT_EQ(out, (QzPoint{1, 2}));
  EXPECT_EQ(draws.taken, 1u);
  // Nothing to choose: no draw.
  draws.taken = 0;
  // Row 0 is all wall, so the search fails without using up a random number; a wasted draw would
  // shift the results of later ones.
  EXPECT_FALSE(map.FindFreeCellInRect(out, walker, {0, 0, 4, 0}, 0));
  EXPECT_EQ(draws.taken, 0u);
}

// One floor with every kind of refusal: walls, water, fire, a door, a shop
// doorway, landforms, a lying item and trap, an occupant, a reserved and a
// sealed cell. Each search must pick the same cell with the same single draw
// for every object kind, flag set and rectangle, including ones off the grid.
TEST_F(FloorTest, FreeCellInRectPicksPinnedCellsOnAMixedFloor) {
  BuildFloor(map, {"###########",
                   "#....D....E",
                   "#.~..#....#",
                   "#..f......#",
                   "#....#...H#",
                   "###########"});
  AddTestRoom(map, 1, 1, 4, 4);
  AddTestRoom(map, 6, 1, 9, 4, eRoomType::Shop);
  IItemImpl lyingImpl, warp, newcomerImpl;
  // The warp trap is there for the walker, an enemy, which may not enter it; another kind of trap
  // would not keep it out.
  warp.category_ = static_cast<uint8_t>(eItemCategory::Trap);
  warp.type_ = TrapTypeWarp;
  PutItem(&lyingImpl, 2, 3);
  PutItem(&warp, 4, 1);
  PutActor(3, 1, 1);
  Landform solid, refusing, open;
  solid.passable = false;
  refusing.acceptsItem = false;
  PutLandform(solid, 3, 1);
  PutLandform(refusing, 7, 3);
  PutLandform(open, 8, 2);
  // Reserved is a work flag and sealed a terrain flag: they sit in different fields and are tested
  // apart from each other.
  map.GetCell(2, 4)->workFlags_ = WorkReserved;
  map.GetCell(4, 3)->terrainFlags_ = TerrainSealed;
  CActor* walker = manager->CreateActor(3, 1, 1, 1, 0);
  CItem* newcomer = manager->CreateItem(&newcomerImpl);
  struct Search {
    const char* what;
    const IGameObj* obj;
    RoomRect rect;
    unsigned flags;
    QzPoint picks[4];  // for each of `drawn`
  };
  // Picked by the search as first written, which collected every candidate.
  const Search searches[] = {
      {"walker, whole grid", walker, {0, 0, 10, 5}, 0,
       {{2, 1}, {1, 2}, {5, 1}, {7, 1}}},
      {"walker, off the grid", walker, {-4, -2, 14, 9}, PlaceNoDoor,
       {{2, 1}, {3, 2}, {7, 3}, {1, 4}}},
      {"walker, no landform", walker, {0, 0, 10, 5}, PlaceNoLandform,
       {{2, 1}, {1, 2}, {5, 1}, {3, 4}}},
      {"walker, shop", walker, {6, 1, 9, 4}, PlaceNoDoor | PlaceNoLandform,
       {{6, 1}, {6, 3}, {7, 1}, {8, 3}}},
      {"item, whole grid", newcomer, {0, 0, 10, 5}, 0,
       {{1, 1}, {10, 1}, {1, 3}, {3, 4}}},
      {"item, no door", newcomer, {-1, -1, 11, 6}, PlaceNoDoor,
       {{1, 1}, {1, 2}, {6, 4}, {6, 3}}},
      {"item, shop", newcomer, {6, 1, 10, 4}, PlaceNoLandform,
       {{6, 1}, {8, 3}, {6, 4}, {10, 1}}},
      {"nothing, whole grid", nullptr, {0, 0, 10, 5}, 0,
       {{0, 0}, {7, 0}, {5, 2}, {3, 0}}},
      {"nothing, no door nor landform", nullptr, {2, 0, 8, 5}, PlaceNoDoor | PlaceNoLandform,
       {{2, 0}, {2, 1}, {4, 5}, {7, 0}}},
  };
  // The draws run from 0 to the largest 32-bit value. That last one must be reduced as an unsigned
  // number: taken as signed it would be -1 and give a negative index.
  const uint32_t drawn[] = {0, 7, 123456789, 0xFFFFFFFFu};
  for (const Search& s : searches) {
    for (size_t i = 0; i < std::size(drawn); ++i) {
      SCOPED_TRACE(testing::Message() << s.what << ", draw " << drawn[i]);
      draws.values = {drawn[i]};
      draws.taken = 0;
      // The start value lies off the grid, so a search that reports success without writing its
      // result is noticed.
      QzPoint out{-9, -9};
      ASSERT_TRUE(map.FindFreeCellInRect(out, s.obj, s.rect, s.flags));
      EXPECT_EQ(out, s.picks[i]);
      EXPECT_EQ(draws.taken, 1u);
    }
  }
  manager->ReleaseAll(false);  // the map items go before the items they carry
}

// The whole room order is shuffled before a room is searched: three rooms take two draws, and the
// chosen room's cell takes the third. Changing when or how often numbers are drawn changes the
// floors produced from a given seed.
TEST_F(FloorTest, RandomRoomCellShufflesRoomsThenSearches) {
  BuildFloor(map, {"..........", "..........", ".........."});
  AddTestRoom(map, 0, 0, 1, 0);                  // 0
  AddTestRoom(map, 3, 0, 4, 0, eRoomType::Shop);  // 1
  AddTestRoom(map, 6, 0, 7, 0);                  // 2
  AddTestRoom(map, 8, 2, 9, 2);                  // 3
  // Order 0 2 3 (shop left out); draws 1 (swap 0 and 2 -> 2 0 3), 0; then
  // room 2's cells (6,0) (7,0), draw 1 -> (7,0).
  draws.values = {1, 0, 1};
  QzPoint out;
  ASSERT_TRUE(map.FindRandomRoomCell(out, nullptr, PlaceNoShop));
  EXPECT_EQ(out, (QzPoint{7, 0}));
  EXPECT_EQ(draws.taken, 3u);

  CDungeonMap shopOnly;
  BuildFloor(shopOnly, {"..."});
  AddTestRoom(shopOnly, 0, 0, 2, 0, eRoomType::Shop);
  EXPECT_FALSE(shopOnly.FindRandomRoomCell(out, nullptr, PlaceNoShop));
}

TEST_F(FloorTest, RandomRoomIndexWithoutRoomsDrawsNothing) {
  BuildFloor(map, {"..."});
  // No rooms gives -1 and takes no draw, which also avoids a modulo by zero. With two rooms, the
  // draw 7 gives 7 mod 2 = 1.
  EXPECT_EQ(map.GetRandomRoomIndex(), -1);
  QzPoint out;
  EXPECT_FALSE(map.FindRandomRoomCell(out, nullptr, 0));
  EXPECT_EQ(draws.taken, 0u);
  AddTestRoom(map, 0, 0, 0, 0);
  AddTestRoom(map, 1, 0, 2, 0);
  draws.values = {7};
  EXPECT_EQ(map.GetRandomRoomIndex(), 1);
}

// Uses no fixture, because FloorTest would install the scripted draws. Two generators with the
// same seed must stay in step for eight calls, so each call has to take exactly one number and
// reduce it modulo the five rooms.
TEST(FloorRandom, WithoutADrawFunctionTheSharedGeneratorDraws) {
  CDungeonMap map;
  BuildFloor(map, {"....."});
  for (int i = 0; i < 5; ++i) AddTestRoom(map, i, 0, i, 0);
  vx::Random reference;
  ASSERT_TRUE(reference.setSeed(4242));
  ASSERT_TRUE(GameRandom::Instance().setSeed(4242));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(map.GetRandomRoomIndex(), static_cast<int>(reference.nextUInt32() % 5));
}

// The number after the object kind's walker is the largest ring searched. Rings are tried from the
// nearest, and the first with a free cell supplies the answer, so limits of 2 and 3 give the same
// cell here.
TEST_F(FloorTest, FreeCellAroundWalksRingsOutwards) {
  BuildFloor(map, {".....", ".###.", ".#.#.", ".###.", "....."});
  CActor* walker = manager->CreateActor(0, 1, 1, 1, 0);
  QzPoint out;
  // The centre (2, 2) is free floor, yet a limit of 0 finds nothing: the search starts with ring
  // 1.
  EXPECT_FALSE(map.FindFreeCellAround(out, walker, 0, {2, 2}, false));
  EXPECT_EQ(draws.taken, 0u);
  EXPECT_FALSE(map.FindFreeCellAround(out, walker, 1, {2, 2}, false));  // ring 1 is all wall
  EXPECT_EQ(draws.taken, 0u);
  // Ring 2 from (0,0) clockwise: top row east, right edge south, bottom row
  // west, left edge north: 16 cells; draw 5 -> (4,1).
  draws.values = {5};
  ASSERT_TRUE(map.FindFreeCellAround(out, walker, 3, {2, 2}, false));
  EXPECT_EQ(out, (QzPoint{4, 1}));
  draws.values = {21};  // 21 mod 16 = 5 again
  draws.taken = 0;
  ASSERT_TRUE(map.FindFreeCellAround(out, walker, 2, {2, 2}, false));
  EXPECT_EQ(out, (QzPoint{4, 1}));
  // Rooms only: just the room's cells of the ring.
  AddTestRoom(map, 0, 4, 1, 4);
  draws.values = {1};
  draws.taken = 0;
  ASSERT_TRUE(map.FindFreeCellAround(out, walker, 2, {2, 2}, true));
  EXPECT_EQ(out, (QzPoint{0, 4}));  // bottom row runs west: (1,4) then (0,4)
  // The ring is clipped to the grid.
  draws.values = {0};
  draws.taken = 0;
  ASSERT_TRUE(map.FindFreeCellAround(out, walker, 1, {0, 0}, false));
  // Around the corner (0, 0) only (1, 0) and (0, 1) are both on the grid and open, in that
  // clockwise order, so draw 0 gives the first.
  EXPECT_EQ(out, (QzPoint{1, 0}));
}

// The three flags mean, in order: ignore walls, trace as a shot, and go on through actors. The
// return value is the cell where the line ends, which may be the wall that stopped it, and hit
// receives the living actors met on the way.
TEST_F(FloorTest, TraceLine) {
  BuildFloor(map, {"........", "...#....", "........", ".#......", "........"});
  std::vector<CActor*> hit;
  // A wall east of the start stops the line on the wall.
  EXPECT_EQ(map.TraceLine(hit, {2, 1}, E, 3, false, false, false), map.GetCell(3, 1));
  // Ignoring walls it runs on.
  EXPECT_EQ(map.TraceLine(hit, {2, 1}, E, 3, true, false, false), map.GetCell(5, 1));
  // Diagonal: (2,2) -> (1,3)? corners (2,3) and (1,2) open: passes.
  EXPECT_EQ(map.TraceLine(hit, {2, 2}, SW, 1, false, false, false), map.GetCell(1, 3));
  // (4,2) NW to (3,1) is a wall itself.
  EXPECT_EQ(map.TraceLine(hit, {4, 2}, NW, 2, false, false, false), map.GetCell(3, 1));
  // (0,2) SE to (1,3)... the wall (1,3) is the target. Two-corner case below.
  // The grid edge ends the line.
  EXPECT_EQ(map.TraceLine(hit, {6, 0}, E, 5, false, false, false), map.GetCell(7, 0));
  // A count of 0 takes no step and answers the starting cell.
  EXPECT_EQ(map.TraceLine(hit, {2, 2}, E, 0, false, false, false), map.GetCell(2, 2));

  CActor* first = PutActor(3, 4, 4);
  CActor* dead = PutActor(3, 5, 4);
  // An actor without hit points neither stops the line nor is collected, so the line passes (5, 4)
  // and meets the next actor at (6, 4).
  dead->hp_ = 0;
  CActor* second = PutActor(3, 6, 4);
  EXPECT_EQ(map.TraceLine(hit, {2, 4}, E, 9, false, false, false), map.GetCell(4, 4));
  EXPECT_EQ(hit, (std::vector<CActor*>{first}));
  // When the line goes on through actors, the answer is the cell of the last living actor met, not
  // the last cell walked. Nine steps would run to the edge at (7, 4), yet (6, 4) is returned;
  // three steps reach (5, 4), yet (4, 4) is.
  EXPECT_EQ(map.TraceLine(hit, {2, 4}, E, 9, false, false, true), map.GetCell(6, 4));
  EXPECT_EQ(hit, (std::vector<CActor*>{first, second}));
  EXPECT_EQ(map.TraceLine(hit, {2, 4}, E, 3, false, false, true), map.GetCell(4, 4));  // count reaches (5,4)
  EXPECT_EQ(hit, (std::vector<CActor*>{first}));
  // count < 0: every living actor to the edge, no cell.
  EXPECT_EQ(map.TraceLine(hit, {0, 4}, E, -1, false, false, false), nullptr);
  EXPECT_EQ(hit, (std::vector<CActor*>{first, second}));
  // A start off the grid gives null as well, and empties the actors left from the call before.
  EXPECT_EQ(map.TraceLine(hit, {-1, 4}, E, -1, false, false, false), nullptr);
  EXPECT_TRUE(hit.empty());
}

// When both corners of a diagonal step are walls, the line is still reported as ending on the cell
// beyond them, (0, 0), and not on the start. One blocked corner does not hinder the line at all.
TEST_F(FloorTest, TraceLineDiagonalCornersAndLandforms) {
  BuildFloor(map, {".#..", "#...", "....", "...."});
  std::vector<CActor*> hit;
  // (0,1)... from (1,1) NW to (0,0): corners (1,0) and (0,1) both walls.
  EXPECT_EQ(map.TraceLine(hit, {1, 1}, NW, 3, false, false, false), map.GetCell(0, 0));
  // From (2,1) NW to (1,0) is a wall itself; from (2,2) NW to (1,1): corners (2,1) open, (1,2) open.
  EXPECT_EQ(map.TraceLine(hit, {3, 3}, NW, 2, false, false, false), map.GetCell(1, 1));
  // One corner blocked: (1,0) wall, (2,1)... from (2,1) to (1,0)? use (0,2)->(1,1): corners (0,1) wall, (1,2) open.
  EXPECT_EQ(map.TraceLine(hit, {0, 2}, NE, 1, false, false, false), map.GetCell(1, 1));

  Landform blocking;
  blocking.throwPassable = false;
  CLandform* blocker = PutLandform(blocking, 2, 2);
  EXPECT_EQ(map.TraceLine(hit, {0, 2}, E, 3, false, false, false), map.GetCell(2, 2));
  // A shot line ignores the throw answer but stops after a barrage blocker.
  EXPECT_EQ(map.TraceLine(hit, {0, 2}, E, 3, false, true, false), map.GetCell(3, 2));
  // The landform works on its own copy, so changing the local blocking would have no effect. The
  // cast holds because PutLandform builds each landform with this implementation type.
  static_cast<GeometryLandformImpl*>(blocker->GetImpl())->answers.barragePassable = false;
  EXPECT_EQ(map.TraceLine(hit, {0, 2}, E, 3, false, true, false), map.GetCell(2, 2));
}

// The ignore flag lifts the refusals for an occupant, a reserved cell and a warp trap, but not the
// one for a wall. Only a warp trap keeps enemies and bosses out; the player and friends may step
// on it.
TEST_F(FloorTest, CanEnter) {
  BuildFloor(map, {"......~#"});
  CActor* player = manager->CreateActor(0, 1, 1, 1, 0);
  CActor* enemy = manager->CreateActor(3, 1, 1, 1, 0);
  CActor* boss = manager->CreateActor(4, 1, 1, 1, 0);
  CActor* friendActor = manager->CreateActor(1, 1, 1, 1, 0);
  IItemImpl warp;
  warp.category_ = static_cast<uint8_t>(eItemCategory::Trap);
  warp.type_ = TrapTypeWarp;
  // Copied from the warp trap so that the two differ in type alone, which shows that the type and
  // not the trap category causes the refusal.
  IItemImpl otherTrap = warp;
  otherTrap.type_ = 3;
  PutActor(3, 0, 0);
  PutItem(&warp, 1, 0);
  PutItem(&otherTrap, 2, 0);
  map.GetCell(3, 0)->workFlags_ = WorkReserved;
  Landform wall;
  wall.passable = false;
  PutLandform(wall, 4, 0);
  struct Case {
    const char* what;
    CActor* actor;
    int x;
    bool ignore, expected;
  };
  const Case cases[] = {
      {"occupied", player, 0, false, false},         {"occupied, ignored", player, 0, true, true},
      {"warp, player", player, 1, false, true},      {"warp, friend", friendActor, 1, false, true},
      {"warp, enemy", enemy, 1, false, false},       {"warp, boss", boss, 1, false, false},
      {"warp, enemy ignored", enemy, 1, true, true}, {"other trap, enemy", enemy, 2, false, true},
      {"reserved", player, 3, false, false},         {"reserved, ignored", player, 3, true, true},
      {"impassable landform", player, 4, false, false}, {"free", enemy, 5, false, true},
      {"water", player, 6, false, false},            {"wall, ignored", player, 7, true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(map.CanEnter(map.GetCell(c.x, 0), c.actor, c.ignore), c.expected) << c.what;
  manager->ReleaseAll(false);  // the map items go before the items they carry
}

TEST_F(FloorTest, LandformsAndItemsEntering) {
  BuildFloor(map, {"......"});
  IItemImpl plain, stair, trap;
  stair.category_ = static_cast<uint8_t>(eItemCategory::Stair);
  trap.category_ = static_cast<uint8_t>(eItemCategory::Trap);
  PutActor(3, 0, 0);
  PutItem(&plain, 1, 0);
  PutItem(&stair, 2, 0);
  PutItem(&trap, 3, 0);
  Landform open, solid, refusing;
  solid.passable = false;
  refusing.acceptsItem = false;
  // These landforms belong to the manager but stand on no cell, since CanEnter is given the cell
  // to test and needs no position from the object.
  auto* openObj = static_cast<CLandform*>(manager->Append(NewGeometryLandform(open)));
  auto* solidObj = static_cast<CLandform*>(manager->Append(NewGeometryLandform(solid)));
  auto* refusingObj = static_cast<CLandform*>(manager->Append(NewGeometryLandform(refusing)));
  struct Case {
    const char* what;
    CLandform* landform;
    int x;
    bool expected;
  };
  // A landform may cover an actor only if it is passable, and an item only if it accepts items.
  // Stairs and traps refuse even the fully open one, while an impassable landform may still go on
  // an empty cell.
  const Case cases[] = {
      {"passable onto actor", openObj, 0, true}, {"solid onto actor", solidObj, 0, false},
      {"onto item", openObj, 1, true},           {"refusing items onto item", refusingObj, 1, false},
      {"onto stair", openObj, 2, false},         {"onto trap", openObj, 3, false},
      {"solid onto empty", solidObj, 4, true},
  };
  for (const Case& c : cases) EXPECT_EQ(map.CanEnter(map.GetCell(c.x, 0), c.landform, false), c.expected) << c.what;

  // An item enters through the item test; a lying item keeps its place.
  CItem* lying = manager->CreateItem(&plain);
  EXPECT_TRUE(map.CanEnter(map.GetCell(1, 0), lying, true));
  IItemImpl other;
  CItem* newcomer = manager->CreateItem(&other);
  EXPECT_FALSE(map.CanEnter(map.GetCell(1, 0), newcomer, false));
  EXPECT_TRUE(map.CanEnter(map.GetCell(5, 0), newcomer, false));
  manager->ReleaseAll(false);  // the map items go before the items they carry
}

// In a shop, the cells next to a doorway take no items, diagonals included: with the entrance at
// (6, 1), both (5, 1) and (5, 2) are refused, while (4, 2), two columns away, is allowed.
TEST_F(FloorTest, CanPlaceItem) {
  BuildFloor(map, {"#######", "#.....E", "#.....#", "#~....#", "#######"});
  AddTestRoom(map, 1, 1, 5, 3, eRoomType::Shop);
  IItemImpl lyingImpl, other, trap;
  trap.category_ = static_cast<uint8_t>(eItemCategory::Trap);
  PutItem(&lyingImpl, 2, 2);
  Landform refusing, open;
  refusing.acceptsItem = false;
  PutLandform(refusing, 3, 2);
  PutLandform(open, 4, 3);
  map.GetCell(2, 3)->terrainFlags_ = TerrainSealed;
  struct Case {
    const char* what;
    int x, y;
    // Compared by address: the two rows for (2, 2) differ only in this pointer, and an item is
    // allowed to stay where it already lies.
    const IItemImpl* item;
    bool expected;
  };
  const Case cases[] = {
      {"floor", 1, 2, &other, true},
      {"wall", 0, 0, &other, false},
      {"water", 1, 3, &other, false},
      {"sealed", 2, 3, &other, false},
      {"its own place", 2, 2, &lyingImpl, true},
      {"another item's place", 2, 2, &other, false},
      {"landform refusing items", 3, 2, &other, false},
      {"landform, plain item", 4, 3, &other, true},
      {"landform, trap", 4, 3, &trap, false},
      {"shop doorway ring", 5, 1, &other, false},
      {"shop doorway ring, diagonal", 5, 2, &other, false},
      {"shop inside", 4, 2, &other, true},
      {"off the grid", -1, 0, &other, false},
  };
  for (const Case& c : cases) EXPECT_EQ(map.CanPlaceItem(map.GetCell(c.x, c.y), c.item), c.expected) << c.what;
  manager->ReleaseAll(false);  // the map items go before the items they carry
}

// Moving needs both corners clear of walls, while reaching a neighbour needs just one. Water in a
// corner hinders neither. A water target separates the first two checks: CanStepTo looks at the
// walls alone, CanMoveStep also asks whether the walker may enter.
TEST_F(FloorTest, DiagonalStepsAndCorners) {
  // Origin (1,1); targets NE (2,0) with corners (1,0) and (2,1).
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool moveStep, stepTo, reach;
  };
  const std::vector<Case> cases = {
      {"open", {"...", "...", "..."}, true, true, true},
      {"one wall corner", {".#.", "...", "..."}, false, false, true},
      {"two wall corners", {".#.", "..#", "..."}, false, false, false},
      {"water corner", {".~.", "...", "..."}, true, true, true},
      {"hard wall target", {"..H", "...", "..."}, false, false, false},
      {"water target", {"..~", "...", "..."}, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDungeonMap floor;
    BuildFloor(floor, c.rows);
    CActor* walker = manager->CreateActor(0, 1, 1, 1, 0);
    const CCell* origin = floor.GetCell(1, 1);
    const CCell* target = floor.GetCell(2, 0);
    // CanMoveStep takes the target first and the origin second, the reverse of the two calls below
    // it. Both are cell pointers, so the compiler does not notice a swap.
    EXPECT_EQ(floor.CanMoveStep(target, origin, walker, false), c.moveStep);
    EXPECT_EQ(floor.CanStepTo(origin, target), c.stepTo);
    EXPECT_EQ(floor.CanReachNeighbour(origin, target), c.reach);
  }
  CDungeonMap floor;
  BuildFloor(floor, {"...", "...", "..."});
  CActor* walker = manager->CreateActor(0, 1, 1, 1, 0);
  EXPECT_TRUE(floor.CanMoveStep(floor.GetCell(1, 0), floor.GetCell(1, 1), walker, false));  // straight
  EXPECT_FALSE(floor.CanMoveStep(nullptr, floor.GetCell(1, 1), walker, false));
  EXPECT_FALSE(floor.CanStepTo(floor.GetCell(0, 0), floor.GetCell(2, 2)));  // not a neighbour
  EXPECT_FALSE(floor.CanReachNeighbour(nullptr, floor.GetCell(2, 2)));
  // Staying on the same cell counts as a permitted step, whereas a cell two away is refused even
  // on open floor.
  EXPECT_TRUE(floor.CanStepTo(floor.GetCell(1, 1), floor.GetCell(1, 1)));
}

TEST_F(FloorTest, OffScreenAgainstTheCamera) {
  BuildFloor(map, {"..."});
  TestObj frame(eGameObjType::Actor, "frame");
  const IGameObj* actor = &frame;
  EXPECT_FALSE(map.IsOffScreen(actor, 0.0f, 0.0f));  // no camera: never off
  CDungeonCamera camera;
  camera.Setup(CDungeonCamera::Fixed, 1280, 720, nullptr);
  map.SetCamera(&camera);
  // View (-640, -360) to (640, 360); bounds x +-50, y -100..0: inclusive.
  EXPECT_FALSE(map.IsOffScreen(actor, 690.0f, 0.0f));
  EXPECT_TRUE(map.IsOffScreen(actor, 690.5f, 0.0f));
  EXPECT_FALSE(map.IsOffScreen(actor, 0.0f, -360.0f));
  EXPECT_TRUE(map.IsOffScreen(actor, 0.0f, 460.5f));
}

}  // namespace
