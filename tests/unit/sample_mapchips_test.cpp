// The sample map chips and fixed maps the build lays into the run folder: two
// procedural styles in four subgroups (water 512 x 128 and main 512 x 512
// logical, at twice that size), and the fixed town, whose entry builds into
// a floor whose cell types are those of its source grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/dungeon/dungeonmap.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/maplayer.h"
#include "game/resource/archivetexturesource.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/build_paths.h"
#include "support/map_generator.h"
#include "support/run_folder_pictures.h"
#include "vx/graphics/texture.h"

namespace {

class SampleMapChipsTest : public orrin::test::RunFolderPicturesTest {};

TEST_F(SampleMapChipsTest, EveryFloorsMapChipSubgroupHasItsWaterAndMainTextures) {
  for (int subgroup = 0; subgroup < 4; ++subgroup) {
    SCOPED_TRACE(subgroup);
    EXPECT_EQ(PictureSize(FileGroup::MapchipProcedural, subgroup, 0), (std::pair<uint32_t, uint32_t>{1024, 256}));
    EXPECT_EQ(PictureSize(FileGroup::MapchipProcedural, subgroup, 1), (std::pair<uint32_t, uint32_t>{1024, 1024}));
  }
  EXPECT_EQ(PictureSize(FileGroup::MapchipFixed, 0, 0), (std::pair<uint32_t, uint32_t>{1024, 512}));
  EXPECT_EQ(PictureSize(FileGroup::MapchipFixed, 0, 1), (std::pair<uint32_t, uint32_t>{512, 256}));
}

// The "cells" grid of the town's source, as the floor dump writes it.
std::vector<std::string> SourceCells() {
  std::ifstream in(std::string(ORRIN_SOURCE_DIR) + "/content/maps/town.txt");
  std::vector<std::string> rows;
  std::string line;
  bool inCells = false, inGrid = false;
  while (std::getline(in, line)) {
    if (line == "cells") inCells = true;
    if (inCells && line == "grid") {
      inGrid = true;
      continue;
    }
    if (inGrid && line == "end") break;
    if (!inGrid) continue;
    std::string row;
    for (char c : line) row += c == 'I' ? '?' : c;  // Impenetrable has no dump character of its own
    rows.push_back(row);
  }
  return rows;
}

TEST_F(SampleMapChipsTest, TheFixedTownBuildsTheFloorOfItsSource) {
  FileReader reader;
  ASSERT_TRUE(reader.open(FileGroup::TiledBin, 0));
  std::vector<uint8_t> bytes(reader.getSize());
  ASSERT_EQ(reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
  FixedMapData data;
  data.Load(bytes);
  ASSERT_EQ(data.tileLayers.size(), 2u);

  CDungeonMap map;
  ASSERT_TRUE(map.CreateCells(40, 24));
  ASSERT_EQ(map.BuildFromFixedMap(data, MapLayerServices{}), eFixedMapBuild::Built);
  EXPECT_EQ(map.GetMapLayer(0)->GetPriority(), 12) << "the ground under the objects";
  EXPECT_EQ(map.GetMapLayer(1)->GetPriority(), 10) << "the roof over them";
  EXPECT_TRUE(map.GetMapLayer(1)->IsVisible());

  std::vector<std::string> expected = SourceCells();
  ASSERT_EQ(expected.size(), 24u);
  expected[11][38] = '?';  // the gate's door, one step inside its entrance
  expected[14][35] = '?';  // the stall's, one step inside its opening
  std::vector<std::string> built;
  for (int y = 0; y < 24; ++y) {
    std::string row;
    for (int x = 0; x < 40; ++x) row += orrin::test::CellChar(map.GetCell(x, y)->GetCellType());
    built.push_back(row);
  }
  EXPECT_EQ(built, expected);
  // The square, and the stall inside it as a room of its own.
  ASSERT_EQ(map.GetRoomCount(), 2);
  EXPECT_EQ(map.GetRoom(0).doors, (std::vector<Orrin::Primitive::QzPoint>{{38, 11}}));
  EXPECT_EQ(map.GetRoom(1).doors, (std::vector<Orrin::Primitive::QzPoint>{{35, 14}}));
  EXPECT_EQ(map.GetCell(38, 11)->GetCellType(), eCellType::Door);
  EXPECT_EQ(map.GetRoomIndex(36, 15), 1);
  EXPECT_EQ(map.GetRoomIndex(20, 14), 0);
}

}  // namespace
