// Bitmap-font text: a 2,000-character page per frame, CPU time per
// character. drawText through the engine renderer's sprite drawer beside the
// same glyph quads through drawSprite (on the null device: the CPU side, the
// framework's commands played on the null context); drawText and measureText
// with a glyph drawer that only counts (decoding, glyph lookup, page
// resolving, pen arithmetic).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/spritedraw.h"
#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "support/font_pages.h"
#include "support/null_engine.h"
#include "vx/graphics/graphicsdevice.h"

namespace {

using namespace Orrin::FontLib;

// Takes the place of a real glyph drawer, so that the time left is the font's own work. It can
// also record the quads for a benchmark to replay.
class CountingDrawer : public IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture* texture, const GlyphRect& destination, const float* source) override {
    ++glyphs;
    // Keeps the compiler from dropping the arithmetic that produced the rectangle, since nothing
    // else here reads it when recording is off.
    benchmark::DoNotOptimize(destination);
    // The source floats are copied one by one because the quad is kept after the call, when the
    // pointer may no longer be valid. Recording stays off in timed drawText loops, where the
    // growing vector would be measured too.
    if (record) quads.push_back({texture, destination, {source[0], source[1], source[2], source[3]}});
  }
  void end() override {}
  struct Quad {
    vx::Texture* texture;
    GlyphRect destination;
    float source[4];
  };
  int64_t glyphs = 0;
  bool record = false;
  std::vector<Quad> quads;
};

// Builds a font in memory with one glyph for each code from 33 to 126, laid on a grid of 32 by 56
// cells, sixteen to a row. For example 'A', code 65, lands in column 1 of row 4, at x 32 and y
// 224. The space has no glyph of its own.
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
    // A line is 80 characters and its newline, 81 in all: at size 80 the newline goes in and the
    // next line starts at 81. The newline counts towards the size that indexes the phrase, so one
    // phrase character is skipped at each break. The page ends up with 24 full lines and a last
    // one of 56 characters.
    if (text.size() % 81 == 80) text += '\n';
  }
  // A newline added on the last pass could take the text one past 2,000; this holds the length
  // exact.
  text.resize(2000);
  return text;
}

// A loaded font with its texture container and the counting drawer. The container is declared
// before the font, which is built with its address, and so is also destroyed after it.
struct Fixture {
  Fixture() {
    container.setSource(&source);
    container.initialize();
    container.addGroup(0, 0, true, 0);
    font.setGlyphDrawer(&drawer);
    const std::vector<uint8_t> bytes = asciiFont();
    font.loadFromMemory(bytes.data(), bytes.size(), 0, 0, "bench");
    font.setScale(0.5f);
  }
  BenchPageSource source;
  CTextureContainer container;
  CountingDrawer drawer;
  CBmpFont font{&container};
  std::string text = page();
};

// A frame of the engine renderer on the null device.
struct EngineFrame : NullEngine {
  EngineFrame() : NullEngine(8 << 20) {}
  template <class Body>
  void run(Body body) {
    // The body runs between the sprite drawer's begin and end, inside an open frame. The flush
    // comes last and within the timed call, so playing the recorded commands is part of the
    // measured cost.
    renderer->beginFrame(target.get(), nullptr);
    renderer->clear(0xFF000000);
    Orrin::Graphics::IOrrinSpriteDraw* sprites = renderer->getSpriteDraw();
    sprites->begin();
    body(*sprites);
    sprites->end();
    renderer->endFrame();
    renderer->present();
    framework.flush();  // played on the null context: nothing reaches a GPU
  }
};

void BM_DrawTextPageThroughSpriteDraw(benchmark::State& state) {
  EngineFrame engine;
  if (!engine.ready) {
    state.SkipWithError("no engine renderer on the null device");
    return;
  }
  // Declared after the engine so that it is destroyed first, while the renderer its font was given
  // still exists.
  Fixture fixture;
  fixture.font.setRenderer(engine.renderer);
  const float white[4] = {1, 1, 1, 1};
  for (auto _ : state) {
    engine.run([&](Orrin::Graphics::IOrrinSpriteDraw&) {
      fixture.font.drawText(fixture.text.c_str(), 0, 0, white, -1, 1, 2);
    });
  }
  // Items are the page's characters, newlines and spaces included, so the reported rate is
  // characters per second.
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
}
BENCHMARK(BM_DrawTextPageThroughSpriteDraw)->Unit(benchmark::kMicrosecond);

// The quads drawText makes for the page, drawn with drawSprite.
void BM_SamePageQuadsThroughDrawSprite(benchmark::State& state) {
  EngineFrame engine;
  if (!engine.ready) {
    state.SkipWithError("no engine renderer on the null device");
    return;
  }
  Fixture fixture;
  const float white[4] = {1, 1, 1, 1};
  // The page is laid out once, before timing starts, so the loop below pays only for submitting
  // quads and for the frame around them.
  fixture.drawer.record = true;
  fixture.font.drawText(fixture.text.c_str(), 0, 0, white, -1, 1, 2);
  const std::vector<CountingDrawer::Quad> quads = fixture.drawer.quads;
  for (auto _ : state) {
    engine.run([&](Orrin::Graphics::IOrrinSpriteDraw& sprites) {
      sprites.setBlendKind(2);
      sprites.setColor(1, 1, 1, 1);
      for (const CountingDrawer::Quad& q : quads) {
        sprites.drawSprite(q.texture, q.destination.x, q.destination.y, q.source[0], q.source[1], q.source[2],
                           q.source[3], 0, 0, 0.5f, 0.5f, 0);
      }
      // Undoes the blend kind and colour set above, so that no state carries into the next frame.
      sprites.resetState();
    });
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
  state.counters["quads_per_frame"] = double(quads.size());
}
BENCHMARK(BM_SamePageQuadsThroughDrawSprite)->Unit(benchmark::kMicrosecond);

// Uses the fixture's counting drawer and no engine, so no sprite or frame cost enters the figure.
void BM_DrawTextPage(benchmark::State& state) {
  Fixture fixture;
  const float white[4] = {1, 1, 1, 1};
  for (auto _ : state) fixture.font.drawText(fixture.text.c_str(), 0, 0, white, -1, 1, 2);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
  // The glyph count is never reset and grows over all iterations, hence the division.
  state.counters["glyphs_per_frame"] = double(fixture.drawer.glyphs) / double(state.iterations());
}
BENCHMARK(BM_DrawTextPage);

void BM_MeasureTextPage(benchmark::State& state) {
  Fixture fixture;
  // The result is otherwise unused, so it is passed on to keep the measurement from being
  // optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(fixture.font.measureText(fixture.text.c_str(), 1, 2));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
}
BENCHMARK(BM_MeasureTextPage);

}  // namespace
