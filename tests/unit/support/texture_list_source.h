#pragma once
// A texture source over a list of textures made by the test: file i is
// textures[i]; the group reports `fileCount` files, or the list's size.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/resource/texturecontainer.h"

namespace orrin::test {

class TextureListSource : public ITextureSource {
 public:
  std::vector<std::shared_ptr<vx::Texture>> textures;
  int32_t fileCount = -1;

  int32_t getFileCount(int32_t) override {
    return fileCount >= 0 ? fileCount : static_cast<int32_t>(textures.size());
  }
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 0; }
  Result loadTexture(int32_t, int32_t index, int32_t) override {
    if (index < 0 || index >= static_cast<int32_t>(textures.size())) return {nullptr, "no such sheet"};
    return {textures[static_cast<size_t>(index)], {}};
  }
};

}  // namespace orrin::test
