#pragma once
// Font pages for benchmarks: a texture container group whose entries are
// 1024 x 1024 texture records without device objects, so fonts lay out and
// draw glyphs with nothing behind them.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/resource/bmfontwriter.h"
#include "engine/graphics/renderer.h"
#include "game/resource/bmpfont.h"

#include "game/resource/texturecontainer.h"
#include "vx/graphics/texture.h"

// A glyph drawer that draws nothing: the text's layout and the glyph walk are measured alone.
class BenchNoGlyphDrawer : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};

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

// A font of printable ASCII at twice `size` texels (drawn at half size, as
// outside low-end mode), its glyphs of varied advances on one page.
inline std::vector<uint8_t> BenchFontBytes(int size) {
  Orrin::FontLib::BmFontDescription font;
  font.fontSize = uint16_t(size * 2);
  font.lineHeight = uint16_t(size * 2 + 8);
  font.pageNames = {"page_000.png"};
  for (uint32_t c = 33; c < 127; ++c) {
    Orrin::FontLib::BmFontGlyph glyph;
    glyph.id = c;
    glyph.x = uint16_t((c % 16) * 40);
    glyph.y = uint16_t((c / 16) * 56);
    glyph.advance = int16_t(size + (c * 7) % (size / 2));
    glyph.width = uint16_t(glyph.advance - 2);
    glyph.height = uint16_t(size * 2);
    font.glyphs.push_back(glyph);
  }
  return Orrin::FontLib::writeBmFont(font);
}

// The three bench fonts (24, 20 and 16 at half size) loaded into `fonts`;
// false when one fails to load.
inline bool LoadBenchFonts(Orrin::FontLib::CBmpFont (&fonts)[3], Orrin::Graphics::QzRenderer* renderer) {
  const int sizes[3] = {24, 20, 16};
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    const std::vector<uint8_t> bytes = BenchFontBytes(sizes[i]);
    if (renderer) fonts[i].setRenderer(renderer);
    ok = fonts[i].loadFromMemory(bytes.data(), bytes.size(), 0, 0, "bench") && ok;
    fonts[i].setScale(0.5f);
  }
  return ok;
}
