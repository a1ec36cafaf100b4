// Text label layout: SetText of a 300-character English paragraph with word
// wrap and shrink to fit into a 600 x 88 box (measure, wrap, measure again,
// shrink, split into lines), in a 48-pixel font drawn at half size as
// outside low-end mode.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/resource/bmfontwriter.h"
#include "game/resource/bmpfont.h"
#include "support/font_pages.h"
#include "game/ui/textlabel.h"

namespace {

using namespace Orrin::FontLib;

// Printable ASCII with advances from 14 to 37 (narrow and wide letters).
std::vector<uint8_t> proportionalFont() {
  BmFontDescription font;
  font.fontSize = 48;
  font.lineHeight = 56;
  font.pageNames = {"page_000.png"};
  for (uint32_t c = 33; c < 127; ++c) {
    BmFontGlyph glyph;
    glyph.id = c;
    glyph.x = uint16_t((c % 16) * 40);
    glyph.y = uint16_t((c / 16) * 56);
    glyph.advance = int16_t(14 + (c * 7) % 24);
    glyph.width = uint16_t(glyph.advance - 2);
    glyph.height = 48;
    font.glyphs.push_back(glyph);
  }
  return writeBmFont(font);
}

std::string paragraph() {
  const std::string words =
      "The stairs lead down into a damp hall where lanterns flicker and something moves behind the pillars. "
      "Your partner raises a hand: the floor ahead is trapped, and the merchant who waits by the far door "
      "asks a price for every step. Rest here, or press on before the wind turns and the monsters wake? ";
  return words.substr(0, 300);
}

struct Fixture {
  Fixture() {
    container.setSource(&source);
    container.initialize();
    container.addGroup(0, 0, true, 0);
    font.setGlyphDrawer(&drawer);
    const std::vector<uint8_t> bytes = proportionalFont();
    ok = font.loadFromMemory(bytes.data(), bytes.size(), 0, 0, "bench");
    font.setScale(0.5f);
  }
  BenchPageSource source;
  CTextureContainer container;
  BenchNoGlyphDrawer drawer;
  CBmpFont font{&container};
  bool ok = false;
};

void BM_TextLabelSetTextWrapShrink(benchmark::State& state) {
  Fixture f;
  if (!f.ok) {
    state.SkipWithError("the bench font did not load");
    return;
  }
  Orrin::UI::TextLabel label(0, &f.font, 1, 0, Orrin::UI::TextLabel::AlignCentre | Orrin::UI::TextLabel::AlignMiddle,
                             true, true);
  const std::string text = paragraph();
  for (auto _ : state) {
    label.LocalRect() = Orrin::UI::UIRect{0.0f, 0.0f, 600.0f, 88.0f};
    label.SetText(text.c_str());
    benchmark::DoNotOptimize(label.GetTextScale());
  }
  state.counters["lines"] = static_cast<double>(label.GetLines().size());
  state.counters["scale"] = label.GetTextScale();
}
BENCHMARK(BM_TextLabelSetTextWrapShrink)->Unit(benchmark::kMicrosecond);

}  // namespace
