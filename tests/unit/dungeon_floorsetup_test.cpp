// The floor set-up: which grids are built, darkness, the generator pick, the
// special-room requests and the no-corridor flag handed to the generator, the
// fixed floor from its bytes, liquid edges, the failures that are reported,
// and the floor's draw registration.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorsetup.h"
#include "game/dungeon/minimap.h"
#include "game/dungeon/visualdimness.h"
#include "game/map/layers/fixedmapwriter.h"
#include "game/map/layers/maplayer.h"
#include "game/map/layers/proceduralmaplayer.h"
#include "game/render/renderqueue.h"
#include "game/state/gamerandom.h"
#include "support/condition_support.h"
#include "support/dungeon_data.h"
#include "support/dungeon_floor.h"
#include "support/log_capture.h"
#include "support/map_generator.h"
#include "support/recording_sprite_draw.h"

namespace {

using orrin::test::DungeonDataTest;

// A generator that keeps what the set-up asked of it and lays out one room.
class RequestLog : public orrin::test::ScriptedGenerator {
 public:
  // Holds the request fields as they stood when Generate was called, so a test can still read them
  // after the set-up has reset the generator.
  struct Seen {
    int monsterHouse = 0, shop = 0, treasure = 0;  // requested side, 0 for none
    uint8_t flags = 0;
  };
  // One vector is shared by every generator of the fixture, so its size counts generator runs
  // whichever kind was picked. While it is null, nothing is recorded.
  std::vector<Seen>* log = nullptr;
  bool succeed = true;

  bool Generate(const GeneratorDesc&) override {
    // Recorded before the success check, so a run told to fail is logged too.
    if (log) log->push_back({monsterHouseWidth_, shopWidth_, treasureWidth_, flags_});
    if (!succeed) return false;
    // The corners are inclusive and stay two cells off each edge: a 12 x 9 grid gives {2, 2, 9,
    // 6}, hence the right edge of 9 expected further down.
    const int room = AddRoom({2, 2, width_ - 3, height_ - 3});
    for (int y = 2; y <= height_ - 3; ++y) {
      for (int x = 2; x <= width_ - 3; ++x) SetType(x, y, eCellType::Floor);
    }
    return room >= 0;
  }
};

// The fields are pasted into a Lua table constructor, so they must be comma-separated entries.
std::string FloorLua(const std::string& fields) {
  return "FloorDesc = { player_point = {1, 1}, " + fields + " }";
}

class FloorSetupTest : public DungeonDataTest {
 protected:
  void SetUp() override {
    DungeonDataTest::SetUp();
    // Every slot gets a RequestLog. The cast in Generator() relies on this, and it keeps the real
    // generators out of whatever kind a test picks.
    for (auto& slot : generators) {
      auto g = std::make_unique<RequestLog>();
      g->log = &seen;
      slot = std::move(g);
    }
    // The context keeps addresses of fixture members. Build loads new floor data without touching
    // desc, so this pointer has to stay good for the whole test.
    context.desc = &set_;
    context.generators = &generators;
    context.textures = &textures;
    context.layerServices = &services;
    // The failure test looks for this number in the logged line.
    context.dungeonId = 7;
    ASSERT_TRUE(loadDungeon("DropRangeTable = {}"));
  }
  // Loads the floor data, empties the map and sets it up. The load is checked with EXPECT because
  // GoogleTest's ASSERT macros need a function returning void. The index 2 passed here is what the
  // failure test expects to see logged as floor 3.
  eFloorSetup Build(const std::string& floorFields) {
    EXPECT_TRUE(loadFloor(FloorLua(floorFields), 2));
    // Without this, a second Build in the same test would find the earlier grid and return
    // Refreshed instead of building.
    map.ClearFloor();
    return map.Setup(context);
  }
  RequestLog& Generator(eGenerateType type) { return static_cast<RequestLog&>(*generators[static_cast<size_t>(type)]); }

  CDungeonMap map;
  GeneratorTable generators;
  std::vector<RequestLog::Seen> seen;
  CTextureContainer textures;  // not running: nothing loads
  orrin::test::RecordingSpriteDraw sprites;
  MapLayerServices services{&sprites, &textures};
  FloorSetupContext context;
};

TEST(FloorBorder, FillsEachBorderCellOnceAndSkipsCellsOffTheGrid) {
  struct Case {
    const char* what;
    RoomRect rect;
    // One string per row from the top, one character per cell; H is HardWall and a space is a cell
    // nothing has set.
    std::vector<std::string> expected;
  };
  // The grid is 3 wide and 4 tall and rect corners are inclusive, so {0, 0, 2, 2} leaves row 3
  // alone. For {-1, 1, 3, 5} the left, right and bottom edges fall at x -1, x 3 and y 5, all off
  // the grid, which leaves just row 1.
  const Case cases[] = {
      {"the whole 3 x 3 grid", {0, 0, 2, 2}, {"HHH", "H H", "HHH", "   "}},
      {"reaching past the grid", {-1, 1, 3, 5}, {"   ", "HHH", "   ", "   "}},  // only its top edge is on it
      {"inside", {0, 1, 2, 3}, {"   ", "HHH", "H H", "HHH"}},
  };
  for (const Case& c : cases) {
    CDungeonMap map;
    map.CreateCells(3, 4);
    map.FillRectBorder(c.rect, eCellType::HardWall);
    std::vector<std::string> rows;
    for (int y = 0; y < 4; ++y) {
      std::string row;
      for (int x = 0; x < 3; ++x) row += orrin::test::CellChar(map.GetCell(x, y)->GetCellType());
      rows.push_back(row);
    }
    EXPECT_EQ(rows, c.expected) << c.what;
  }
}

TEST(FloorLiquidEdges, NeighboursOfWaterAndFireTakeTheirTerrainClass) {
  CDungeonMap map;
  // Here ~ is water and f is fire, the latter at (3, 0).
  BuildFloor(map, {"~.~f.", "~~...", "....."});
  map.MarkLiquidEdges();
  EXPECT_EQ(map.GetCell(1, 0)->GetTerrainClass(), 7) << "a Floor between waters";
  EXPECT_EQ(map.GetCell(4, 0)->GetTerrainClass(), 8) << "beside fire";
  // Water lies directly above at (2, 0) and fire diagonally at (3, 0); the two flags add up
  // instead of one replacing the other.
  EXPECT_EQ(map.GetCell(2, 1)->terrainFlags_, TerrainBesideWater | TerrainBesideFire) << "diagonal neighbours count";
  // A liquid cell gets no flag for its own kind, but it does get one for the other, as (2, 0) next
  // to the fire shows.
  EXPECT_EQ(map.GetCell(0, 0)->terrainFlags_, 0) << "water beside water";
  EXPECT_EQ(map.GetCell(2, 0)->terrainFlags_, TerrainBesideFire) << "water beside fire";
  // The fire at (3, 0) is two rows up, out of reach of the eight neighbours.
  EXPECT_EQ(map.GetCell(4, 2)->terrainFlags_, 0);
}

TEST_F(FloorSetupTest, AProceduralFloorIsOutlinedBuiltAndGetsItsFloorObjects) {
  // With a single weighted entry the pick cannot vary, so no seed is needed.
  ASSERT_EQ(Build("map_size = {12, 9}, generator = {{4, 1}}"), eFloorSetup::Built);
  EXPECT_EQ(map.generatorType_, 4);
  ASSERT_EQ(map.GetWidth(), 12);
  for (int x = 0; x < 12; ++x) {
    EXPECT_EQ(map.GetCell(x, 0)->GetCellType(), eCellType::HardWall);
    EXPECT_EQ(map.GetCell(x, 8)->GetCellType(), eCellType::HardWall);
  }
  ASSERT_EQ(map.GetRoomCount(), 1);
  EXPECT_EQ(map.GetRoom(0).right, 9);
  // The map still has its room while the generator has none, so the map must not depend on the
  // generator's list after the set-up.
  EXPECT_TRUE(Generator(eGenerateType::TwelvePartition).GetRooms().empty()) << "the generator is reset";
  ASSERT_EQ(map.GetMapLayerCount(), 1);
  EXPECT_EQ(map.GetMapLayer(0)->GetMapType(), eMapType::ProceduralMap);
  EXPECT_NE(dynamic_cast<CMiniMap*>(map.GetMiniMap()), nullptr);
  EXPECT_TRUE(map.IsMiniMapVisible());
  EXPECT_NE(map.GetVisualDimness(), nullptr);

  // A second call over the same grid builds nothing and makes the objects anew.
  const IMiniMap* before = map.GetMiniMap();
  // The cell is inside the generated room, so a rebuild would turn it back to Floor. Water
  // surviving proves the grid was left alone.
  map.GetCell(3, 3)->SetCellType(eCellType::Water);
  EXPECT_EQ(map.Setup(context), eFloorSetup::Refreshed);
  EXPECT_EQ(map.GetCell(3, 3)->GetCellType(), eCellType::Water);
  EXPECT_NE(map.GetMiniMap(), before);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(FloorSetupTest, DarkUnlessTheFloorWasLit) {
  struct Case {
    const char* dimness;
    uint16_t floorFlags;
    bool dark;
  };
  // Darkness needs enable_dimness and the absence of FloorFlagLit; FloorFlagRevealed does not lift
  // it.
  const Case cases[] = {
      {"true", 0, true},
      {"true", FloorFlagLit, false},
      {"false", 0, false},
      {"true", FloorFlagRevealed, true},
  };
  for (const Case& c : cases) {
    context.floorFlags = c.floorFlags;
    Build(std::string("map_size = {12, 9}, generator = {{0, 1}}, enable_dimness = ") + c.dimness);
    EXPECT_EQ(map.IsDark(), c.dark) << c.dimness << " " << c.floorFlags;
  }
}

TEST_F(FloorSetupTest, GeneratorWeightsPickTheirKindsAndAnEmptyListAnyOfEleven) {
  std::set<int> zeroWeights, none;
  // Sixty seeds give each listed kind ample chance to turn up. The seed is set again before the
  // second Build so that both start from the same random state.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    GameRandom::Instance().setSeed(seed);
    Build("map_size = {12, 9}, generator = {{3, 0}, {7, 0}}");
    zeroWeights.insert(map.generatorType_);
    GameRandom::Instance().setSeed(seed);
    Build("map_size = {12, 9}");
    none.insert(map.generatorType_);
  }
  // Entries that all weigh 0 are still picked from, and nothing outside the list is.
  EXPECT_EQ(zeroWeights, (std::set<int>{3, 7}));
  // A lower bound, since which kinds appear depends on the draws. The set is sorted, so its first
  // and last elements give the range, 0 to 10 for eleven kinds.
  EXPECT_GE(none.size(), 8u);
  EXPECT_GE(*none.begin(), 0);
  EXPECT_LE(*none.rbegin(), 10);
}

TEST_F(FloorSetupTest, SpecialRoomRequestsAndTheNoCorridorFlagReachTheGenerator) {
  // Replaces the bare dungeon data from SetUp. Each room table has a single entry, so the
  // requested sides cannot vary with the draw.
  ASSERT_TRUE(loadDungeon(
      "DropRangeTable = {} "
      "MonsterHouseTable = { { enemy_count = {1, 2}, item_count = {1, 2}, trap_count = {1, 2} } } "
      "ShopTable = { {} } TreasureTable = { {} } "
      "DungeonDesc = { monsterhouse_rate_table = {{0, 1}}, shop_rate_table = {{0, 1}}, "
      "treasure_rate_table = {{0, 1}} }"));
  struct Case {
    const char* rates;
    bool nonCorridor;
    RequestLog::Seen expected;
  };
  // Rates of 100 and 0 make each request certain or impossible, so the cases hold for any seed. A
  // room that is not requested must leave its side at 0.
  const Case cases[] = {
      {"monsterhouse_rate = 100, shop_rate = 100, treasure_rate = 100", false,
       {3, 5, 3, GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure}},
      {"monsterhouse_rate = 0, shop_rate = 100, treasure_rate = 0", true, {0, 5, 0, GenRequestShop | GenNoCorridors}},
      {"monsterhouse_rate = 0, shop_rate = 0, treasure_rate = 0", false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The log grows over Builds; emptying it makes seen[0] belong to this case.
    seen.clear();
    context.nonCorridor = c.nonCorridor;
    ASSERT_EQ(Build(std::string("map_size = {20, 14}, generator = {{1, 1}}, ") + c.rates), eFloorSetup::Built);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].monsterHouse, c.expected.monsterHouse) << c.rates;
    EXPECT_EQ(seen[0].shop, c.expected.shop) << c.rates;
    EXPECT_EQ(seen[0].treasure, c.expected.treasure) << c.rates;
    // Only these four bits are compared, so other request flags may be set without failing the
    // test.
    EXPECT_EQ(seen[0].flags & (GenRequestMonsterHouse | GenRequestShop | GenRequestTreasure | GenNoCorridors),
              c.expected.flags)
        << c.rates;
  }
}

// A 5 x 4 fixed map: its cell-type layer sets Floor (room 0) and Water and
// leaves the rest unset, which becomes HardWall.
TEST_F(FloorSetupTest, AFixedFloorComesFromItsBytes) {
  FixedMapData data;
  auto cells = std::make_unique<FixedMapLayer>();
  for (int x = 1; x <= 3; ++x) cells->tiles.push_back({static_cast<int8_t>(x), 1, 0, 1, 0, 0});  // Floor
  cells->tiles.push_back({2, 2, 0, 3, 1, 0});  // 3 + 4: Water
  data.cellTypeLayers.push_back(std::move(cells));
  // Two empty tile layers account for the two map layers counted below; the cell-type layer and
  // the rects add none.
  data.tileLayers.push_back(std::make_unique<FixedMapLayer>());
  data.tileLayers.push_back(std::make_unique<FixedMapLayer>());
  auto rects = std::make_unique<FixedMapRectGroup>();
  // Inclusive corners again: this covers the three Floor cells from (1, 1) to (3, 1) and becomes
  // room 0.
  rects->rects = {{1, 1, 3, 1}};
  data.rectGroups.push_back(std::move(rects));
  const std::vector<uint8_t> bytes = EncodeFixedMap(data);
  int askedFor = -1;
  // Stands in for the archive reader. The id starts at -1, so a reader that was never called would
  // show up in the check against 6.
  context.readFixedMap = [&](int32_t id, std::vector<uint8_t>& out) {
    askedFor = id;
    out = bytes;
    return true;
  };
  ASSERT_EQ(Build("map_size = {5, 4}, map_type = 1, mapchip_id = 6"), eFloorSetup::Built);
  EXPECT_EQ(askedFor, 6);
  EXPECT_EQ(orrin::test::DumpFloor(map), "HHHHH\nH...H\nHH~HH\nHHHHH\n");
  EXPECT_EQ(map.GetCell(2, 1)->GetRoomIndex(), 0);
  // The cell sits right above the water at (2, 2), giving the same class 7 as in the liquid edge
  // test.
  EXPECT_EQ(map.GetCell(2, 1)->GetTerrainClass(), 7) << "liquid edges are marked on fixed floors too";
  EXPECT_EQ(map.GetMapLayerCount(), 2);
  EXPECT_TRUE(seen.empty()) << "no generator runs";
}

TEST_F(FloorSetupTest, AFailedBuildIsLoggedWithDungeonFloorAndMapAndReported) {
  // Has a rect group but no cell-type layer, so it can be encoded and read, and the failure comes
  // from its content.
  FixedMapData noCellTypes;
  noCellTypes.rectGroups.push_back(std::make_unique<FixedMapRectGroup>());
  const std::vector<uint8_t> noCellTypeBytes = EncodeFixedMap(noCellTypes);
  struct Case {
    const char* what;
    std::string fields;
    int reader;  // 0 fails, 1 gives a map without cell types
    bool generatorFails;
  };
  // The limits are probed from outside: 128 is one above the 127 that the standard floor test
  // builds, and generator 11 is one above the last kind, 10.
  const Case cases[] = {
      {"too narrow", "map_size = {2, 9}, generator = {{0, 1}}", 0, false},
      {"too tall", "map_size = {12, 128}, generator = {{0, 1}}", 0, false},
      {"an unknown generator", "map_size = {12, 9}, generator = {{11, 1}}", 0, false},
      {"the generator fails", "map_size = {12, 9}, generator = {{0, 1}}", 0, true},
      {"the fixed map cannot be read", "map_size = {12, 9}, map_type = 1, mapchip_id = 4", 0, false},
      {"the fixed map lacks cell types", "map_size = {12, 9}, map_type = 1, mapchip_id = 4", 1, false},
      {"an unknown map type", "map_size = {12, 9}, map_type = 2, mapchip_id = 4", 0, false},
  };
  for (const Case& c : cases) {
    // Set for each case, since the generators live as long as the fixture and a false would carry
    // over.
    Generator(eGenerateType::Standard).succeed = !c.generatorFails;
    // The bytes are filled in even when the reader reports failure, so the return value alone
    // separates the two fixed-map cases.
    context.readFixedMap = [&](int32_t, std::vector<uint8_t>& out) {
      out = noCellTypeBytes;
      return c.reader == 1;
    };
    // A new capture per case, so the count of 1 covers this Build alone. It is checked before the
    // second Setup below.
    orrin::test::LogCapture log;
    EXPECT_EQ(Build(c.fields), eFloorSetup::BuildFailed) << c.what;
    EXPECT_EQ(log.count("Floor set-up: dungeon 7 floor 3 ("), 1) << c.what << "\n" << log.text();
    EXPECT_NE(map.GetMiniMap(), nullptr) << c.what << ": the floor objects are still made";
    EXPECT_TRUE(Generator(eGenerateType::Standard).GetRooms().empty()) << c.what;
    EXPECT_EQ(map.GetCellCount(), 0) << c.what << ": no broken grid is left behind";
    // ClearFloor is deliberately not called here. A grid left over from the failure would make
    // this call return Refreshed and hide the error.
    EXPECT_EQ(map.Setup(context), eFloorSetup::BuildFailed) << c.what << ": set up again, it is built again";
  }
}

TEST_F(FloorSetupTest, AFixedMapTheArchiveLacksIsLoggedOnceWithItsEntryAndTheFloor) {
  context.readFixedMap = nullptr;  // the game's own reader, with no archive mounted
  orrin::test::LogCapture log;
  EXPECT_EQ(Build("map_size = {12, 9}, map_type = 1, mapchip_id = 4"), eFloorSetup::BuildFailed);
  // The reader and the set-up each log their own line, and each must appear exactly once.
  EXPECT_EQ(log.count("tiled_bin.dat entry 4 cannot be opened"), 1) << log.text();
  EXPECT_EQ(log.count("map chip 4, map_size 12 x 9)"), 1) << log.text();
}

// Layers at their own priorities (12 under the objects), darkness at 9 while
// dark, the minimap at 4 unless the floor is a stronghold; nothing at all for
// a blind viewer.
TEST_F(FloorSetupTest, TheFloorQueuesItsDrawingByPriority) {
  CDungeonCamera camera;
  CActor viewer;
  struct Case {
    const char* fields;
    bool blind;
    std::vector<uint32_t> priorities;
  };
  const Case cases[] = {
      {"floor_type = 0, enable_dimness = true", false, {12, 9, 4}},
      {"floor_type = 0, enable_dimness = false", false, {12, 4}},
      {"floor_type = 2, enable_dimness = true", false, {12, 9}},
      {"floor_type = 1, enable_dimness = true", true, {}},
  };
  for (const Case& c : cases) {
    Build(std::string("map_size = {12, 9}, generator = {{0, 1}}, ") + c.fields);
    // The viewer is shared by the cases, so the condition is written both ways.
    orrin::test::SetCondition(viewer, eConditionType::Blind, c.blind);
    map.SetViewer(&viewer);
    Orrin::Graphics::QzRenderQueue queue;
    map.QueueDraw(queue, camera, &sprites);
    std::vector<uint32_t> priorities;
    for (size_t i = 0; i < queue.GetCount(); ++i) priorities.push_back(queue.GetPriority(i));
    EXPECT_EQ(priorities, c.priorities) << c.fields;
    // The next case expects priority 4 again, so it relies on Build making the minimap visible
    // once more.
    map.SetMiniMapVisible(false);
    Orrin::Graphics::QzRenderQueue hidden;
    map.QueueDraw(hidden, camera, &sprites);
    // The comparison counts as 1 or 0: {12, 9, 4} leaves 2 entries, {12, 9} keeps both. The empty
    // test comes first because back() on an empty vector is undefined.
    EXPECT_EQ(hidden.GetCount(), c.priorities.empty() ? 0u : c.priorities.size() - (c.priorities.back() == 4));
    // The queues are emptied undrawn; the test judges only what was registered.
    queue.Clear();
    hidden.Clear();
  }
  // The map belongs to the fixture and outlives this local viewer, so it must let go of the
  // pointer first.
  map.SetViewer(nullptr);
}

// Whole floors from the standard generator, pinned by a hash of what the
// set-up leaves: every cell (type, flags, room, place, links), every room,
// every tile of the procedural layer, and the generator's next draw, so the
// draws taken are pinned too.
class StandardFloorTest : public DungeonDataTest {
 protected:
  // Readable totals beside the hash, which by itself cannot tell what changed.
  struct Counts {
    int ground = 0, walls = 0, water = 0;
  };
  void SetUp() override {
    DungeonDataTest::SetUp();
    context.desc = &set_;
    context.generators = &generators;
    context.textures = &textures;
    context.layerServices = &services;
    ASSERT_TRUE(loadDungeon("DropRangeTable = {}"));
  }
  // Adds to counts, so pass a zeroed one. Although const, it takes a draw from the global random
  // generator, so calling it twice on one floor gives different hashes.
  uint64_t Fingerprint(Counts& counts) const {
    uint64_t h = 1469598103934665603ull;
    // Xor then multiply, wrapping at 64 bits, makes the result depend on order. Adding, dropping
    // or reordering mixed values changes every pinned hash.
    const auto mix = [&](int64_t v) {
      h ^= static_cast<uint64_t>(v);
      h *= 1099511628211ull;
    };
    // Hashes the exact bits, so even a rounding difference in a tile's position counts.
    const auto mixFloat = [&](float v) { mix(std::bit_cast<uint32_t>(v)); };
    for (int i = 0; i < map.GetCellCount(); ++i) {
      const CCell& cell = *map.GetCellByIndex(i);
      for (int v : {static_cast<int>(cell.GetCellType()), int{cell.terrainFlags_}, int{cell.explored_},
                    int{cell.workFlags_}, cell.GetRoomIndex(), cell.GetColumn(), cell.GetRow(),
                    int{cell.GetLinearIndex()}}) {
        mix(v);
      }
      for (int d = 0; d < DirectionCount; ++d) {
        const CCell* near = cell.GetNeighbour(d);
        // Links are mixed as cell indexes because addresses differ between runs; -1 marks a
        // missing neighbour, distinct from cell 0.
        mix(near ? near->GetLinearIndex() : -1);
      }
      mix(cell.GetEvent() != nullptr);
    }
    for (int i = 0; i < map.GetRoomCount(); ++i) {
      const DungeonRoom& room = map.GetRoom(i);
      for (int v : {static_cast<int>(room.kind), int{room.left}, int{room.top}, int{room.right}, int{room.bottom}}) {
        mix(v);
      }
      // Packs a point into one number, unique while y stays below 256: (3, 5) gives 773.
      for (const auto& p : room.entrances) mix(p.x * 256 + p.y);
      for (const auto& p : room.doors) mix(p.x * 256 + p.y);
    }
    const auto* layer = dynamic_cast<const ProceduralMapLayer*>(map.GetMapLayer(0));
    // Ends with a value no case expects, so a wrong layer type fails the test instead of
    // dereferencing null.
    if (layer == nullptr) return 0;
    for (const ProceduralMapLayer::Tile& tile : layer->GetTiles()) {
      mix(tile.kind);
      counts.ground += tile.kind == ProceduralMapLayer::Ground;
      counts.walls += tile.kind == ProceduralMapLayer::WallTile;
      counts.water += tile.kind == ProceduralMapLayer::WaterTile;
      for (float v : {tile.width, tile.height, tile.x, tile.y}) mixFloat(v);
      for (const ProceduralMapLayer::Quarter& q : tile.quarters) {
        for (float v : {q.offsetX, q.offsetY, q.u, q.v, q.width, q.height}) mixFloat(v);
        mix(q.block);
      }
    }
    // Must follow the set-up directly: one draw more or fewer there shifts this value even if the
    // floor looks the same.
    mix(GameRandom::Instance().nextUInt32());
    return h;
  }

  CDungeonMap map;
  GeneratorTable generators = CreateGeneratorTable();
  CTextureContainer textures;  // not running: nothing loads
  // The sprite drawer may be null because these tests set floors up and never draw them.
  MapLayerServices services{nullptr, &textures};
  FloorSetupContext context;
};

TEST_F(StandardFloorTest, AFixedSeedGivesTheSameFloorEveryTime) {
  struct Case {
    int width, height;
    uint32_t seed;
    uint64_t hash;
    Counts counts;
  };
  // The three counts add up to the cell count, one tile per cell: 1076 + 14963 + 90 = 16129 = 127
  // x 127, and 460 + 1700 = 2160 = 60 x 36.
  const Case cases[] = {
      {127, 127, 1, 9590853551061663190ull, {1076, 14963, 90}},
      {127, 127, 29, 9321607509682822198ull, {1415, 14698, 16}},
      {60, 36, 5, 737933624059675181ull, {460, 1700, 0}},
  };
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.width) + ", " + std::to_string(c.height);
    const std::string what = size + " seed " + std::to_string(c.seed);
    ASSERT_TRUE(loadFloor("FloorDesc = { map_size = {" + size +
                          "}, player_point = {1, 1}, generator = {{0, 1}}, enable_dimness = true }"))
        << what;
    // Twice over the same map object: the second floor must not see the first.
    for (int pass = 0; pass < 2; ++pass) {
      // Reseeded on each pass, because both Setup and Fingerprint advance the generator.
      GameRandom::Instance().setSeed(c.seed);
      // Needed for the second pass to return Built; over an existing grid Setup would only
      // refresh.
      map.ClearFloor();
      ASSERT_EQ(map.Setup(context), eFloorSetup::Built) << what;
      Counts counts;
      EXPECT_EQ(Fingerprint(counts), c.hash) << what << " pass " << pass;
      EXPECT_EQ(counts.ground, c.counts.ground) << what;
      EXPECT_EQ(counts.walls, c.counts.walls) << what;
      EXPECT_EQ(counts.water, c.counts.water) << what;
    }
  }
}

}  // namespace
