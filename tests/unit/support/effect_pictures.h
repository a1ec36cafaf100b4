#pragma once
// The effect-picture group of a texture container over a fake source (every
// effect texture a file of it), as the actors' picture preloads ask it.
#include <gtest/gtest.h>

#include "fake_texture_source.h"
#include "game/files/filesystem.h"
#include "game/resource/effecttextures.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"

namespace orrin::test {

inline void SetUpEffectPictures(CTextureContainer& container, FakeTextureSource& source) {
  source.fileCounts[FileGroup::Effects] = kEffectTexCount;
  container.setSource(&source);
  ASSERT_TRUE(container.initialize());
  ASSERT_TRUE(container.addGroup(TextureGroup::Effects, FileGroup::Effects, false, 0));
}

}  // namespace orrin::test
