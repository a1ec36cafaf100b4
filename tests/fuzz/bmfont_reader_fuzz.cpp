// libFuzzer target: arbitrary bytes read as a bitmap-font file, then measured
// and drawn with whatever glyphs they hold (no pages: nothing resolves).
#include "game/resource/bmpfont.h"
#include "vx/system/logging.h"

namespace {

class NoDrawer : public Orrin::FontLib::IGlyphDrawer {
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (vx::Logging::setThreshold(vx::LogFatal), true);
  (void)quiet;
  for (float factor : {1.0f, 0.5f}) {
    std::optional<Orrin::FontLib::BmFontData> font = Orrin::FontLib::parseBmFont(data, size, factor, "fuzz");
    if (!font) continue;
    // The glyph list is sorted and unique.
    for (size_t i = 1; i < font->glyphs.size(); ++i) {
      if (font->glyphs[i - 1].first >= font->glyphs[i].first) __builtin_trap();
    }
  }
  // The same bytes through a font without a running container: pages have no
  // entry, so only files without pages load; measure and draw them.
  static CTextureContainer container;
  static NoDrawer drawer;
  Orrin::FontLib::CBmpFont font(&container);
  font.setGlyphDrawer(&drawer);
  if (font.loadFromMemory(data, size, 0, 0, "fuzz")) {
    const float white[4] = {1, 1, 1, 1};
    const char* text = "Ab @\n\xE3\x80\x80z\xF0\x9F\x8C\x80\xE3";
    font.drawText(text, 0, 0, white, -1, 1, 1);
    font.measureText(text, 1, 1);
    font.drawNumberRight(-305, 100, 0, white, 1);
    font.getNumberWidth(-2147483647 - 1, 1);
  }
  return 0;
}
