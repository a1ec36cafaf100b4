#pragma once
// A texture container over a fake source that holds the landform sheets, for
// the tests of the floor pictures loaded ahead.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/dictionaries/landformtable.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "fake_texture_source.h"

namespace orrin::test {

// Call through ASSERT_NO_FATAL_FAILURE: the container's set-up is checked.
inline void OpenLandformTextures(FakeTextureSource& source, CTextureContainer& container) {
  source.fileCounts = {{static_cast<int32_t>(FileGroup::ObjectLandform), LandformTextureEntryCount}};
  container.setSource(&source);
  ASSERT_TRUE(container.initialize());
  ASSERT_TRUE(container.addGroup(LandformTextureGroup, FileGroup::ObjectLandform, false, 0));
}

}  // namespace orrin::test
