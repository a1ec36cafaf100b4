// Fixed maps: the bounded reading of a "tiled_bin.dat" entry, the property
// hashes, and the tiled layer's build and draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/fixedmapwriter.h"
#include "game/map/layers/tiledfixedmaplayer.h"
#include "game/render/renderqueue.h"
#include "game/services/gameservices.h"
#include "support/dungeon_floor.h"
#include "support/map_layers.h"
#include "support/services_record.h"

namespace {

// Builds one layer record on the heap for the tests below. Both the name and the value of each
// property are stored as hashes, so a lookup must hash its name too and compare the result with a
// hashed value.
std::unique_ptr<FixedMapLayer> MakeLayer(std::vector<FixedMapTile> tiles, std::vector<int32_t> ids, uint8_t visible,
                                         std::vector<std::pair<const char*, const char*>> properties = {}) {
  auto layer = std::make_unique<FixedMapLayer>();
  layer->tiles = std::move(tiles);
  layer->tilesetIds = std::move(ids);
  layer->visible = visible;
  for (const auto& [name, value] : properties) layer->properties.Set(PropertyHash(name), PropertyHash(value));
  return layer;
}

// The shared sample behind the round trip and the truncation test. It holds two tile layers, one
// cell type layer, one rectangle group and one map property. Later bounds such as "at most 2
// tiles" are the counts written here, so adding to the sample means changing them too.
FixedMapData SampleMap() {
  FixedMapData data;
  // The braces fill a tile in field order: x, y, tileset index, source column, source row, flags.
  // The first tile is therefore at (-1, 2), takes tileset index 1 and source column 3. The
  // negative coordinates and the wide flag value 0x7FF8 check sign and width on the way through
  // the bytes.
  data.tileLayers.push_back(MakeLayer({{-1, 2, 1, 3, 0, TileFlipVertical}, {5, -7, 0, 0, 1, 0x7FF8}}, {4, 9}, 1,
                                      {{"priority", "above"}, {"blend_mode", "add"}}));
  data.tileLayers.push_back(MakeLayer({}, {}, 0));
  data.cellTypeLayers.push_back(MakeLayer({{1, 1, 0, 1, 0, 0}}, {0}, 0));
  auto group = std::make_unique<FixedMapRectGroup>();
  group->rects = {{1, 2, 3, 4}, {-5, 0, 100, 2}};
  group->properties.Set(PropertyHash("name"), PropertyHash("hall"));
  data.rectGroups.push_back(std::move(group));
  // Here the value is a plain number, not a hash. The property table stores integers and makes no
  // difference between the two.
  data.properties.Set(PropertyHash("town"), 1);
  return data;
}

TEST(FixedMapDataTest, FourZeroCountsGiveAnEmptyMap) {
  FixedMapData data;
  data.tileLayers.push_back(MakeLayer({}, {}, 1));  // Load starts from empty data
  // Sixteen zero bytes are four 32-bit counts: tile layers, cell type layers, rectangle groups and
  // properties.
  const std::vector<uint8_t> bytes(16, 0);
  data.Load(bytes);
  EXPECT_TRUE(data.tileLayers.empty());
  EXPECT_TRUE(data.cellTypeLayers.empty());
  EXPECT_TRUE(data.rectGroups.empty());
  EXPECT_EQ(data.properties.Size(), 0u);
}

TEST(FixedMapDataTest, AWrittenMapReadsBackWhole) {
  // The bytes come from the writer, so a mistake made alike in writer and reader would cancel out
  // here. The tests with literal bytes further down pin the layout itself.
  const std::vector<uint8_t> bytes = EncodeFixedMap(SampleMap());
  FixedMapData data;
  data.Load(bytes);
  // The size checks are ASSERTs because the lines after them index into the vectors. With an
  // EXPECT, a short result would go on to read past the end.
  ASSERT_EQ(data.tileLayers.size(), 2u);
  const FixedMapLayer& first = *data.tileLayers[0];
  ASSERT_EQ(first.tiles.size(), 2u);
  EXPECT_EQ(first.tiles[0].x, -1) << "coordinates are signed";
  EXPECT_EQ(first.tiles[0].y, 2);
  EXPECT_EQ(first.tiles[0].tilesetIndex, 1);
  EXPECT_EQ(first.tiles[0].sourceColumn, 3);
  EXPECT_EQ(first.tiles[0].flags, TileFlipVertical);
  EXPECT_EQ(first.tiles[1].y, -7);
  EXPECT_EQ(first.tiles[1].flags, 0x7FF8);
  EXPECT_EQ(first.tilesetIds, (std::vector<int32_t>{4, 9}));
  EXPECT_EQ(first.visible, 1);
  EXPECT_EQ(first.properties.Get(PropertyHash("priority")), PropertyHash("above"));
  EXPECT_EQ(data.tileLayers[1]->visible, 0);
  ASSERT_EQ(data.cellTypeLayers.size(), 1u);
  EXPECT_EQ(data.cellTypeLayers[0]->tiles[0].sourceColumn, 1);
  ASSERT_EQ(data.rectGroups.size(), 1u);
  ASSERT_EQ(data.rectGroups[0]->rects.size(), 2u);
  EXPECT_EQ(data.rectGroups[0]->rects[1].x, -5);
  EXPECT_EQ(data.rectGroups[0]->rects[1].width, 100);
  EXPECT_EQ(data.rectGroups[0]->properties.Get(PropertyHash("name")), PropertyHash("hall"));
  EXPECT_EQ(data.properties.Get(PropertyHash("town")), 1);
  // Encoding the loaded data again also covers the fields not compared one by one above, such as
  // source rows and rectangle heights.
  EXPECT_EQ(EncodeFixedMap(data), bytes) << "the same data writes the same bytes";
  data.Clear();
  EXPECT_TRUE(data.tileLayers.empty());
  EXPECT_TRUE(data.rectGroups.empty());
}

// A tile blob of fewer than 8 bytes reads its missing fields as 0.
TEST(FixedMapDataTest, AShortTileBlobReadsItsMissingFieldsAsZero) {
  // The numbers are little-endian. The blob length 13 is 4 bytes of tile count, 4 bytes of tile
  // length and 5 bytes of tile. In the tile, 3 is x, 0xFE is y as a signed byte (-2), the pair 1,
  // 0 is a 16-bit tileset index of 1, and 2 is the source column. The source row and the two flag
  // bytes that would complete 8 bytes are absent.
  const std::vector<uint8_t> bytes = {
      1, 0, 0, 0,                 // one tile layer
      13, 0, 0, 0,                // its blob
      1, 0, 0, 0,                 // one tile
      5, 0, 0, 0, 3, 0xFE, 1, 0, 2,  // a 5-byte tile: x 3, y -2, index 1, source column 2
  };
  FixedMapData data;
  data.Load(bytes);
  ASSERT_EQ(data.tileLayers.size(), 1u);
  ASSERT_EQ(data.tileLayers[0]->tiles.size(), 1u);
  const FixedMapTile& tile = data.tileLayers[0]->tiles[0];
  EXPECT_EQ(tile.x, 3);
  EXPECT_EQ(tile.y, -2);
  EXPECT_EQ(tile.tilesetIndex, 1);
  EXPECT_EQ(tile.sourceColumn, 2);
  EXPECT_EQ(tile.sourceRow, 0);
  EXPECT_EQ(tile.flags, 0);
  // The blob also ends before its tileset ids and its visible value, so these take the same
  // defaults: an empty list and 0.
  EXPECT_TRUE(data.tileLayers[0]->tilesetIds.empty());
  EXPECT_EQ(data.tileLayers[0]->visible, 0);
  EXPECT_TRUE(data.cellTypeLayers.empty()) << "the entry ended inside the first blob array";
}

// Cuts the sample after every possible number of bytes, from none to all. A cut can fall inside a
// count, a length or a tile, so only upper bounds hold for the shorter inputs, and the rectangle
// group is demanded only of the whole entry.
TEST(FixedMapDataTest, EveryTruncationLoadsWhatIsPresent) {
  const std::vector<uint8_t> bytes = EncodeFixedMap(SampleMap());
  for (size_t n = 0; n <= bytes.size(); ++n) {
    FixedMapData data;
    data.Load(std::span<const uint8_t>(bytes.data(), n));
    EXPECT_LE(data.tileLayers.size(), 2u) << n;
    for (const auto& layer : data.tileLayers) {
      EXPECT_LE(layer->tiles.size(), 2u) << n;
      EXPECT_LE(layer->tilesetIds.size(), 2u) << n;
    }
    if (n == bytes.size()) {
      EXPECT_EQ(data.rectGroups.size(), 1u);
    }
  }
}

// In the first case a huge count is followed by four zero bytes, which make one blob of length 0;
// then the bytes run out, so one layer results. In the second the blob claims 0x7FFFFFFF bytes
// with four left, and still gives its layer. In the third the 12-byte blob holds no tiles, a huge
// id count and one id, 7.
TEST(FixedMapDataTest, AbsurdCountsAndLengthsStopAtTheEndOfTheBytes) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t layers;
  } cases[] = {
      {"a layer count beyond the bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 1},
      {"a blob longer than the bytes left", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, 1},
      {"a tileset id count beyond the bytes",
       {1, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0},
       1},
  };
  for (const Case& c : cases) {
    FixedMapData data;
    data.Load(c.bytes);
    EXPECT_EQ(data.tileLayers.size(), c.layers) << c.what;
    EXPECT_TRUE(data.cellTypeLayers.empty()) << c.what;
  }
  // The tileset list keeps the whole value present and makes none up.
  FixedMapData data;
  data.Load(cases[2].bytes);
  EXPECT_EQ(data.tileLayers[0]->tilesetIds, (std::vector<int32_t>{7}));
}

TEST(FixedMapDataTest, PropertyHashesAreFnv1OverSignedBytesAndTheLaterDuplicateWins) {
  // FNV-1 multiplies first and then mixes in the byte; FNV-1a does it the other way round and
  // gives other values. For "a", the 32-bit offset times the prime is 0x050C5D1F, and XOR with
  // 0x61 gives 0x050C5D7E.
  EXPECT_EQ(static_cast<uint32_t>(PropertyHash("a")), 0x050C5D7Eu);
  EXPECT_EQ(static_cast<uint32_t>(PropertyHash("abc")), 0x439C2F4Bu);
  // Bytes of 0x80 and above are sign-extended before the XOR: 0xC3 goes in as 0xFFFFFFC3 and flips
  // the upper 24 bits as well. Hashing unsigned bytes would give another value for any text that
  // isn't plain ASCII.
  EXPECT_EQ(static_cast<uint32_t>(PropertyHash("\xC3\xA9")), 0x16769FFDu);
  EXPECT_EQ(PropertyHash(""), 0) << "the empty text is 0, not the offset";

  // Each property has its own length, 8, followed by a 4-byte key and a 4-byte value. The third
  // entry repeats key 1, so 30 replaces 10 while key 2 keeps its 20.
  const std::vector<uint8_t> bytes = {
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // no layers, no rectangles
      3, 0, 0, 0,                           // three properties
      8, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0,  // key 1 = 10
      8, 0, 0, 0, 2, 0, 0, 0, 20, 0, 0, 0,  // key 2 = 20
      8, 0, 0, 0, 1, 0, 0, 0, 30, 0, 0, 0,  // key 1 = 30
  };
  FixedMapData data;
  data.Load(bytes);
  EXPECT_EQ(data.properties.Get(1), 30);
  EXPECT_EQ(data.properties.Get(2), 20);
  EXPECT_EQ(data.properties.Get(3), 0) << "an absent key reads 0";
}

using TiledLayerTest = orrin::test::MapLayerTest;

// Only "above" moves a layer, from priority 12 to 10, and only "add" and "screen" change the blend
// mode, from 2 to 3 and 4. A missing or unknown word, such as "over" or "multiply", keeps the
// default and isn't an error.
TEST_F(TiledLayerTest, PriorityAndBlendModeComeFromTheLayerPropertiesWithFallbacks) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> properties;
    int32_t priority;
    int blend;
  } cases[] = {
      {{}, 12, 2},
      {{{"priority", "below"}}, 12, 2},
      {{{"priority", "above"}}, 10, 2},
      {{{"priority", "over"}}, 12, 2},
      {{{"priority", ""}}, 12, 2},
      {{{"blend_mode", "alpha"}}, 12, 2},
      {{{"blend_mode", "add"}}, 12, 3},
      {{{"blend_mode", "screen"}}, 12, 4},
      {{{"blend_mode", "multiply"}}, 12, 2},
      {{{"priority", "above"}, {"blend_mode", "screen"}}, 10, 4},
  };
  CDungeonMap map;
  for (const Case& c : cases) {
    // A new layer for each case keeps one case's priority or blend mode from showing up in the
    // next.
    TiledFixedMapLayer layer(Services());
    auto record = MakeLayer({}, {}, 1, c.properties);
    layer.Build(map, record.get());
    EXPECT_EQ(layer.GetPriority(), c.priority) << (c.properties.empty() ? "none" : c.properties[0].second);
    EXPECT_EQ(layer.GetBlendMode(), c.blend) << (c.properties.empty() ? "none" : c.properties[0].second);
    EXPECT_TRUE(layer.IsVisible());
  }
}

// The tiles are dropped at two stages. Build leaves out the two whose tileset index has no id, so
// five tiles give three draw records. Draw then culls the one at (60, 60), which lies 6000 pixels
// out, so two sprite calls remain.
TEST_F(TiledLayerTest, DrawsEachTileFromItsTilesetWithFlipsAndTheLayersBlend) {
  CDungeonMap map;
  TiledFixedMapLayer layer(Services());
  // The extra bit 0x10 belongs to no flip. The checks below expect exactly a horizontal flip and a
  // transpose, so bits outside the flips must not disturb the draw.
  auto record = MakeLayer({{-1, 0, 1, 2, 1, TileFlipHorizontal | TileFlipDiagonal | 0x10},
                           {3, 2, 0, 0, 0, TileFlipVertical},
                           {4, 0, 2, 0, 0, 0},    // index beyond the two ids: skipped
                           {5, 0, -1, 0, 0, 0},   // negative index: skipped
                           {60, 60, 0, 0, 0, 0}},  // culled
                          {3, 1}, 1, {{"blend_mode", "screen"}});
  layer.Build(map, record.get());
  ASSERT_EQ(layer.GetDrawRecords().size(), 3u);
  EXPECT_EQ(layer.GetDrawRecords()[0].x, -100.0f) << "a tile at x = -1 lies at -100";
  layer.LoadTextures(1);
  ASSERT_EQ(layer.GetTextures().size(), 2u);
  // The textures stand in the order of the tileset ids, not of the tiles. Index 0 leads to id 3
  // and index 1 to id 1, so the first tile draws with the second texture.
  EXPECT_EQ(layer.GetTextures()[0].get(), container.findEntry(MapChipFixedTextureGroup, 1, 3));
  EXPECT_EQ(layer.GetTextures()[1].get(), container.findEntry(MapChipFixedTextureGroup, 1, 1));

  // Set to a value other than the layer's own 4, so that a draw which failed to put the old mode
  // back would be seen.
  sprites.setBlendKind(1);
  layer.Draw(CameraAt(-150.4f, 20.6f));  // offset (-150, 21)
  EXPECT_EQ(sprites.getBlendKind(), 1) << "the drawer's blend mode is restored";
  ASSERT_EQ(sprites.calls.size(), 2u);
  const auto& first = sprites.calls[0];
  EXPECT_EQ(first.kind, "drawFlipped");
  EXPECT_EQ(first.texture, layer.GetTextures()[1].resolve());
  EXPECT_EQ(first.blendKind, 4);
  // Source cells are 128 texels wide and the edges are drawn in by 0.8. Column 2 spans 256 to 384
  // and becomes 256.8 to 383.2; row 1 spans 128 to 256 and becomes 128.8 to 255.2.
  EXPECT_FLOAT_EQ(first.source.left, 256.8f);
  EXPECT_FLOAT_EQ(first.source.top, 128.8f);
  EXPECT_FLOAT_EQ(first.source.right, 383.2f);
  EXPECT_FLOAT_EQ(first.source.bottom, 255.2f);
  // The screen position is the floor position less the rounded camera offset: -100 + 150 = 50
  // across and 0 - 21 = -21 down, for a square of 100 pixels.
  EXPECT_FLOAT_EQ(first.destination.left, 50.0f);
  EXPECT_FLOAT_EQ(first.destination.top, -21.0f);
  EXPECT_FLOAT_EQ(first.destination.right, 150.0f);
  EXPECT_FLOAT_EQ(first.destination.bottom, 79.0f);
  EXPECT_TRUE(first.flipHorizontally);
  EXPECT_FALSE(first.flipVertically);
  EXPECT_TRUE(first.transpose);
  const auto& second = sprites.calls[1];
  EXPECT_EQ(second.texture, layer.GetTextures()[0].resolve());
  EXPECT_FALSE(second.flipHorizontally);
  EXPECT_TRUE(second.flipVertically);
  EXPECT_FALSE(second.transpose);
  EXPECT_FLOAT_EQ(second.destination.left, 450.0f);

  layer.LoadTextures(2);  // another floor: the old handles go back
  EXPECT_EQ(container.findEntry(MapChipFixedTextureGroup, 1, 3)->referenceCount.load(), 0);
}

TEST_F(TiledLayerTest, ANullRecordBuildsNothing) {
  CDungeonMap map;
  TiledFixedMapLayer layer(Services());
  layer.Build(map, nullptr);
  EXPECT_FALSE(layer.IsVisible());
  EXPECT_TRUE(layer.GetDrawRecords().empty());
}

// A layer given no drawer or no container has none: it never reaches for the
// game's record, even when the record holds a drawer.
TEST_F(TiledLayerTest, AMissingDrawerOrContainerIsNoneNotTheGames) {
  orrin::test::ServicesRecord record;
  // The game's record points at the same recording drawer the test watches. If a layer without a
  // drawer fell back on the record, its calls would land in sprites.calls and fail the last check.
  GameServices::getInstance().sprites = &sprites;
  CDungeonMap map;
  BuildFloor(map, {"..", ".."});
  auto tiles = MakeLayer({{0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}}, {2}, 1);
  struct Case {
    eMapType type;
    bool drawer, textures;
    int32_t group;
  } cases[] = {
      {eMapType::ProceduralMap, false, true, MapChipProceduralTextureGroup},
      {eMapType::ProceduralMap, true, false, MapChipProceduralTextureGroup},
      {eMapType::FixedMap, false, true, MapChipFixedTextureGroup},
      {eMapType::FixedMap, true, false, MapChipFixedTextureGroup},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "map type " << static_cast<int>(c.type) << ", drawer " << c.drawer
                                    << ", textures " << c.textures);
    sprites.calls.clear();
    std::unique_ptr<IMapLayer> layer =
        CreateMapLayer(c.type, {c.drawer ? &sprites : nullptr, c.textures ? &container : nullptr});
    layer->Build(map, tiles.get());
    layer->LoadTextures(1);
    // The fixed layer loads the tileset id given in its record, 2 here. The procedural layer
    // ignores the record's tiles and loads its own main texture.
    const int32_t index = c.type == eMapType::FixedMap ? 2 : ProceduralMapLayer::MainTextureIndex;
    // Pictures are loaded even when there is no drawer, hence a count of 1 then. The cases of one
    // map type share an entry, so the 0 expected in the second holds only because the first case's
    // layer gave its handle back when it was destroyed.
    EXPECT_EQ(container.findEntry(c.group, 1, index)->referenceCount.load(), c.textures ? 1 : 0);
    // The 200 x 200 view covers the whole 2 x 2 floor, so culling can't be why nothing is drawn.
    layer->Draw(CameraAt(0.0f, 0.0f, 200, 200));
    EXPECT_TRUE(sprites.calls.empty()) << "without a drawer or pictures nothing is drawn";
  }
}

// A layer that notes its draws and updates.
class NotingLayer final : public IMapLayer {
 public:
  // The log is borrowed, not owned, and must outlive the layer. The test below declares it before
  // the map that holds the layers.
  NotingLayer(std::string name, int32_t priority, bool visible, std::vector<std::string>* log)
      : name_(std::move(name)), log_(log) {
    priority_ = priority;
    visible_ = visible ? 1 : 0;
  }
  eMapType GetMapType() const override { return eMapType::FixedMap; }
  void Build(const CDungeonMap&, const FixedMapLayer*) override {}
  void LoadTextures(int32_t) override {}
  void Update(float) override { log_->push_back("update " + name_); }
  void Draw(const CDungeonCamera&) override { log_->push_back(name_); }
  void UpdateCell(const CCell&) override {}

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// Updates run in the order the layers were added, but drawing goes by priority: the two at 12 come
// first, then the game objects, then the roof at 10. Pushing the layers last to first is what
// leaves "ground" under "decor" when their priorities are equal.
TEST(MapLayerQueueTest, LayersAreQueuedLastToFirstAtTheirPriorities) {
  std::vector<std::string> log;
  CDungeonMap map;
  map.AddMapLayer(std::make_unique<NotingLayer>("ground", 12, true, &log));
  map.AddMapLayer(std::make_unique<NotingLayer>("hidden", 12, false, &log));
  map.AddMapLayer(std::make_unique<NotingLayer>("decor", 12, true, &log));
  map.AddMapLayer(std::make_unique<NotingLayer>("roof", 10, true, &log));
  map.UpdateMapLayers(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"update ground", "update decor", "update roof"}));
  log.clear();

  Orrin::Graphics::QzRenderQueue queue;
  CDungeonCamera camera;
  map.QueueMapLayerDraws(queue, camera);
  EXPECT_EQ(queue.GetCount(), 3u) << "an invisible layer is not queued";
  queue.Push(eDrawPriority::GameObj, [&log] { log.push_back("objects"); });
  queue.Sort();
  queue.Draw();
  EXPECT_EQ(log, (std::vector<std::string>{"ground", "decor", "objects", "roof"}));

  map.ClearFloor();
  EXPECT_EQ(map.GetMapLayerCount(), 0);
  // With the layers cleared, index 0 is out of range and gives null, so a caller has to check the
  // pointer.
  EXPECT_EQ(map.GetMapLayer(0), nullptr);
}

TEST(MapLayerQueueTest, CreateMapLayerMakesTheLayerOfItsMapType) {
  EXPECT_EQ(CreateMapLayer(eMapType::ProceduralMap)->GetMapType(), eMapType::ProceduralMap);
  EXPECT_EQ(CreateMapLayer(eMapType::FixedMap)->GetMapType(), eMapType::FixedMap);
  // The value 2 names no map type, and the factory answers with null.
  EXPECT_EQ(CreateMapLayer(static_cast<eMapType>(2)), nullptr);
}

}  // namespace
