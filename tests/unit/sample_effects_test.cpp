// The sample effect pictures the build lays into the run folder: every
// effect texture exists, the pictures of the rows the game plays first are
// the frame grids the effect table cuts them by (at twice the logical size),
// and entry 327 is the darkness overlay's 512 x 512 nine-patch.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "game/action/burnoutaction.h"
#include "game/action/itemsequences.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/visualdimness.h"
#include "game/files/filesystem.h"
#include "support/run_folder_pictures.h"

namespace {

class SampleEffectsTest : public orrin::test::RunFolderPicturesTest {
 protected:
  // Pixel size of effect picture `entry`; (0, 0) when it does not load.
  std::pair<uint32_t, uint32_t> PictureSize(int entry) {
    return RunFolderPicturesTest::PictureSize(FileGroup::Effects, entry, -1);
  }
};

TEST_F(SampleEffectsTest, PicturesMatchTheEffectTable) {
  EXPECT_EQ(FileSystem::Instance().getFileCount(FileGroup::Effects), uint32_t(kEffectTexCount));
  for (eEffectType type : {eEffectType::arrow, eEffectType::Curse, eEffectType::Dark, eEffectType::Effect_LvUpSmoke,
                           eEffectType::enjou, eEffectType::hit_strike, eEffectType::ice, eEffectType::speca_Hit,
                           eEffectType::yaku, eEffectType::ExlosionFire_Explosion, eEffectType::Critical,
                           eEffectType::Blackwind, static_cast<eEffectType>(CBurnoutAction::kFireEffect),
                           static_cast<eEffectType>(ItemSequences::kBreakEffect)}) {
    const EffectTableRow& row = *GetEffectTableRow(static_cast<int>(type));
    SCOPED_TRACE(GetEffectTypeNames()[static_cast<size_t>(type)]);
    const auto [width, height] = PictureSize(row.texture);
    EXPECT_EQ(width, 2u * row.textureWidth);
    EXPECT_EQ(height, 2u * row.textureHeight);
  }
  const auto [width, height] = PictureSize(VisualDimness::TextureEntryNumber);
  EXPECT_EQ(width, 1024u);
  EXPECT_EQ(height, 1024u);
  // Every other entry is the shared stand-in, which loads too.
  EXPECT_GT(PictureSize(kEffectTexCount - 1).first, 0u);
}

}  // namespace
