#pragma once
// A texture source for the null-device benches: every file it lists loads as
// a null texture of one size (named after its group, index and entry), so the
// container and the drawing run as in the game with no picture decoded.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "game/resource/texturecontainer.h"
#include "platform/null/nullgraphicsdevice.h"

namespace orrin::bench {

class NullTextures : public ITextureSource {
 public:
  // Files per group, subgroup files per group (every subgroup alike) and the pixel size.
  NullTextures(std::map<int32_t, int32_t> files, std::map<int32_t, int32_t> subgroupFiles, uint32_t width,
               uint32_t height)
      : files_(std::move(files)), subgroupFiles_(std::move(subgroupFiles)), width_(width), height_(height) {}

  int32_t getFileCount(int32_t group) override { return CountOf(files_, group); }
  int32_t getSubgroupFileCount(int32_t group, int32_t) override { return CountOf(subgroupFiles_, group); }
  Result loadTexture(int32_t group, int32_t index, int32_t entry) override {
    auto texture = std::make_shared<vx::null::NullTexture>(uint32_t(group * 1000 + index * 10 + entry + 1));
    vx::TextureDesc desc;
    desc.type = vx::TextureType::Texture2D;
    desc.format = vx::PixelFormat::R8G8B8A8_UNORM;
    desc.width = width_;
    desc.height = height_;
    desc.depth = 1;
    desc.mipLevels = 1;
    desc.arraySize = 1;
    texture->adopt(desc);
    return {std::move(texture), {}};
  }

 private:
  static int32_t CountOf(const std::map<int32_t, int32_t>& counts, int32_t group) {
    const auto found = counts.find(group);
    return found != counts.end() ? found->second : 0;
  }

  std::map<int32_t, int32_t> files_;
  std::map<int32_t, int32_t> subgroupFiles_;
  uint32_t width_;
  uint32_t height_;
};

}  // namespace orrin::bench
