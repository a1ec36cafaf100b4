#pragma once
// Font pages for fuzz targets: a texture container group whose entries are
// 4096 x 64 texture records without device objects, and a glyph drawer that
// draws nothing, so fonts lay out and "draw" text with nothing behind them.
#include <cstdint>
#include <memory>

#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "vx/graphics/texture.h"

class PageTexture : public vx::Texture {
 public:
  PageTexture() : vx::Texture(1) {
    desc_.width = 4096;
    desc_.height = 64;
  }
  vx::SurfaceBuffer* getSurface(uint32_t, uint32_t) override { return nullptr; }
  bool create(const vx::TextureDesc&) override { return false; }
  bool loadFromMemory(const void*, size_t) override { return false; }
  void release() override {}
};

class PageSource : public ITextureSource {
 public:
  int32_t getFileCount(int32_t) override { return 3; }
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 2; }
  Result loadTexture(int32_t, int32_t, int32_t) override { return {std::make_shared<PageTexture>(), {}}; }
};

class NoDrawer : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};
