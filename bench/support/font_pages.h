#pragma once
// Font pages for benchmarks: a texture container group whose entries are
// 1024 x 1024 texture records without device objects, so fonts lay out and
// draw glyphs with nothing behind them.
#include <cstdint>
#include <memory>

#include "game/resource/texturecontainer.h"
#include "vx/graphics/texture.h"

class BenchPageTexture : public vx::Texture {
 public:
  BenchPageTexture() : vx::Texture(1) {
    desc_.width = 1024;
    desc_.height = 1024;
  }
  vx::SurfaceBuffer* getSurface(uint32_t, uint32_t) override { return nullptr; }
  bool create(const vx::TextureDesc&) override { return false; }
  bool loadFromMemory(const void*, size_t) override { return false; }
  void release() override {}
};

class BenchPageSource : public ITextureSource {
 public:
  int32_t getFileCount(int32_t) override { return 1; }
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 2; }
  Result loadTexture(int32_t, int32_t, int32_t) override { return {std::make_shared<BenchPageTexture>(), {}}; }
};
