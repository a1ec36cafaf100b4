#pragma once
// Glyph drawers for font tests: one that draws nothing, one that records
// every glyph quad with the colour it was begun with.
#include <algorithm>
#include <vector>

#include "game/resource/bmpfont.h"

namespace orrin::test {

class NoGlyphDrawer : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float*) override {}
  void draw(vx::Texture*, const Orrin::FontLib::GlyphRect&, const float*) override {}
  void end() override {}
};

struct DrawnGlyph {
  vx::Texture* texture;
  Orrin::FontLib::GlyphRect destination;
  float source[4];
};

class RecordingGlyphDrawer : public Orrin::FontLib::IGlyphDrawer {
 public:
  void begin(const float color[4]) override {
    ++begun;
    std::copy(color, color + 4, this->color);
  }
  void draw(vx::Texture* texture, const Orrin::FontLib::GlyphRect& destination, const float source[4]) override {
    DrawnGlyph glyph{texture, destination, {}};
    std::copy(source, source + 4, glyph.source);
    drawn.push_back(glyph);
  }
  void end() override { ++ended; }

  std::vector<DrawnGlyph> drawn;
  float color[4] = {};
  int begun = 0;
  int ended = 0;
};

}  // namespace orrin::test
