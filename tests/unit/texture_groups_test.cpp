#include <gtest/gtest.h>

#include "game/adventure/advbackground.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/visualdimness.h"
#include "game/files/filesystem.h"
#include "game/item/mapitemsheet.h"
#include "game/map/layers/maplayer.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/ui/uitextures.h"
#include "support/fake_texture_source.h"

namespace {

using Orrin::UI::kMenuTextureGroup;

// Each container group holds the file group its row names: a file group of
// n files gives its container group n subgroups (its number plus one here).
TEST(TextureGroups, EachContainerGroupTakesTheFileGroupOfItsRow) {
  orrin::test::FakeTextureSource source;
  for (const TextureGroupSource& row : kTextureGroups) {
    source.fileCounts[int32_t(row.fileGroup)] = int32_t(row.fileGroup) + 1;
    for (int32_t s = 0; s <= int32_t(row.fileGroup); ++s) source.subgroupCounts[{int32_t(row.fileGroup), s}] = 2;
  }
  CTextureContainer container;
  container.setSource(&source);
  ASSERT_TRUE(addTextureGroups(container));
  EXPECT_EQ(container.getGroupCount(), int32_t(std::size(kTextureGroups)));
  for (const TextureGroupSource& row : kTextureGroups) {
    const int32_t files = int32_t(row.fileGroup) + 1;
    EXPECT_EQ(container.getSubgroupCount(row.group), row.withSubgroups ? files : files - row.baseEntry) << row.group;
    const TextureEntry* first = container.findEntry(row.group, 0, 0);
    ASSERT_NE(first, nullptr) << row.group;
    EXPECT_EQ(first->fileGroup, row.fileGroup) << row.group;
  }
  // A second fill finds its numbers taken.
  EXPECT_FALSE(addTextureGroups(container));
}

// The drawing code's own group numbers name the groups of the table.
TEST(TextureGroups, TheDrawingCodesGroupNumbersAreTheTablesRows) {
  const auto fileGroupOf = [](int32_t group) {
    for (const TextureGroupSource& row : kTextureGroups) {
      if (row.group == group) return int64_t(row.fileGroup);
    }
    return int64_t(-1);
  };
  EXPECT_EQ(fileGroupOf(kMenuTextureGroup), FileGroup::MenuDungeon);
  EXPECT_EQ(fileGroupOf(CAdvBackground::TextureGroup), FileGroup::Adventure);
  EXPECT_EQ(fileGroupOf(CEffect::TextureGroup), FileGroup::Effects);
  EXPECT_EQ(fileGroupOf(VisualDimness::TextureGroup), FileGroup::Effects);
  EXPECT_EQ(fileGroupOf(mapitemsheet::TextureGroup), FileGroup::ObjectItem);
  EXPECT_EQ(fileGroupOf(MapChipProceduralTextureGroup), FileGroup::MapchipProcedural);
  EXPECT_EQ(fileGroupOf(MapChipFixedTextureGroup), FileGroup::MapchipFixed);
}

}  // namespace
