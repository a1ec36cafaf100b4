// Bitmap-font text: drawText of a 2,000-character page per frame and its
// measuring, CPU time per glyph, with a glyph drawer that only counts (the
// cost of decoding, glyph lookup, page resolving and pen arithmetic).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "vx/graphics/texture.h"

namespace {

using namespace Orrin::FontLib;

// A texture record without device objects.
class BenchTexture : public vx::Texture {
 public:
  BenchTexture() : vx::Texture(1) {
    desc_.width = 1024;
    desc_.height = 1024;
  }
  vx::SurfaceBuffer* getSurface(uint32_t, uint32_t) override { return nullptr; }
  bool create(const vx::TextureDesc&) override { return false; }
  bool loadFromMemory(const void*, size_t) override { return false; }
  void release() override {}
};

class PageSource : public ITextureSource {
 public:
  int32_t getFileCount(int32_t) override { return 1; }
  int32_t getSubgroupFileCount(int32_t, int32_t) override { return 2; }
  Result loadTexture(int32_t, int32_t, int32_t) override { return {std::make_shared<BenchTexture>(), {}}; }
};

class CountingDrawer : public IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const GlyphRect& destination, const float*) override {
    ++glyphs;
    benchmark::DoNotOptimize(destination);
  }
  void end() override {}
  int64_t glyphs = 0;
};

std::vector<uint8_t> asciiFont() {
  BmFontDescription font;
  font.fontSize = 48;
  font.lineHeight = 56;
  font.pageNames = {"page_000.png"};
  for (uint32_t c = 33; c < 127; ++c) {
    BmFontGlyph glyph;
    glyph.id = c;
    glyph.x = uint16_t((c % 16) * 32);
    glyph.y = uint16_t((c / 16) * 56);
    glyph.width = 28;
    glyph.height = 48;
    glyph.advance = 26;
    font.glyphs.push_back(glyph);
  }
  return writeBmFont(font);
}

// 2,000 characters in lines of 80.
std::string page() {
  const std::string words = "The party descends to the ninth floor and rests by the stairs; HP 120/120. ";
  std::string text;
  while (text.size() < 2000) {
    text += words[text.size() % words.size()];
    if (text.size() % 81 == 80) text += '\n';
  }
  text.resize(2000);
  return text;
}

struct Fixture {
  Fixture() {
    container.setSource(&source);
    container.initialize();
    container.addGroup(0, true, 0);
    font.setGlyphDrawer(&drawer);
    const std::vector<uint8_t> bytes = asciiFont();
    font.loadFromMemory(bytes.data(), bytes.size(), 0, 0, "bench");
    font.setScale(0.5f);
  }
  PageSource source;
  CTextureContainer container;
  CountingDrawer drawer;
  CBmpFont font{&container};
  std::string text = page();
};

void BM_DrawTextPage(benchmark::State& state) {
  Fixture fixture;
  const float white[4] = {1, 1, 1, 1};
  for (auto _ : state) fixture.font.drawText(fixture.text.c_str(), 0, 0, white, -1, 1, 2);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
  state.counters["glyphs_per_frame"] = double(fixture.drawer.glyphs) / double(state.iterations());
}
BENCHMARK(BM_DrawTextPage);

void BM_MeasureTextPage(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.font.measureText(fixture.text.c_str(), 1, 2));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
}
BENCHMARK(BM_MeasureTextPage);

}  // namespace
