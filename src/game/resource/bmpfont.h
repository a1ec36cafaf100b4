#pragma once
// A bitmap font: glyph images on texture pages (entries of the texture
// container), described by a BMFont binary file, plus icon glyphs added by
// the game with textures of their own. It measures text and draws it through
// a glyph drawer (the renderer's sprite drawer). Main thread only.
//
// Page glyphs are drawn at the font's scale (0.5 outside low-end mode,
// where the pages hold twice the drawn size); added glyphs at their own size.
// A character without a glyph is drawn with the glyph of "@".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/resource/bmfontfile.h"
#include "game/resource/texturehandle.h"

namespace Orrin::Graphics {
class IOrrinRenderer;
}

namespace Orrin::FontLib {

struct GlyphRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// What the font draws through: the renderer's sprite drawer, or a drawer of
// the caller's (tests, benchmarks).
class IGlyphDrawer {
 public:
  virtual ~IGlyphDrawer() = default;
  // Alpha blending, draw option 2 and the colour for the glyphs that follow.
  virtual void begin(const float color[4]) = 0;
  // source: left, top, right, bottom in the texture's logical pixels.
  virtual void draw(vx::Texture* texture, const GlyphRect& destination, const float source[4]) = 0;
  // Blend kind, draw option and colour back to the drawer's defaults.
  virtual void end() = 0;
};

// The glyph drawer over the renderer's sprite drawer: alpha blending (blend
// kind 2), draw option 2 and the colour; resetState at the end.
class SpriteDrawGlyphDrawer final : public IGlyphDrawer {
 public:
  void setRenderer(Graphics::IOrrinRenderer* renderer) { renderer_ = renderer; }
  void begin(const float color[4]) override;
  void draw(vx::Texture* texture, const GlyphRect& destination, const float source[4]) override;
  void end() override;

 private:
  Graphics::IOrrinRenderer* renderer_ = nullptr;
};

class CBmpFont {
 public:
  static constexpr uint32_t kFallbackCode = '@';
  static constexpr uint32_t kIdeographicSpace = 0x3000;
  // Load flags of the page requests: load at once.
  static constexpr uint8_t kPageLoadFlags = 0x02;

  explicit CBmpFont(CTextureContainer* container) : container_(container) {}
  CBmpFont(const CBmpFont&) = delete;
  CBmpFont& operator=(const CBmpFont&) = delete;
  ~CBmpFont() { clear(); }

  // The renderer whose sprite drawer draws the glyphs (not owned); a
  // renderer or a glyph drawer is needed before loading.
  bool setRenderer(Graphics::IOrrinRenderer* renderer);
  // Draws through `drawer` instead (not owned).
  void setGlyphDrawer(IGlyphDrawer* drawer) { drawer_ = drawer; }
  // Reads the font file, entry 0 of subgroup `subgroup` of file group
  // `fileGroup`, and takes its pages from (textureGroup, subgroup) as
  // loadFromMemory does. False, with the font left empty, when the file
  // can't be read in full or loadFromMemory fails.
  bool load(int32_t textureGroup, int32_t fileGroup, int32_t subgroup);
  // Reads the font file's bytes (metrics halved in low-end mode) and takes
  // its pages, entries 1 and up of (textureGroup, subgroup) of the container,
  // loaded at once. False, with the font left empty, when there is no
  // renderer, the file is refused or a page has no entry.
  bool loadFromMemory(const uint8_t* data, size_t size, int32_t textureGroup, int32_t subgroup, std::string_view name);
  // Releases the pages and empties the glyphs; the four sizes become 0.
  void clear();

  // Adds or replaces a glyph drawn from its own texture: source rectangle r
  // (left, top, right, bottom), x offset sideMargin, centred in a line plus
  // adjustment, and the advance (0: the rectangle's width + 2 x sideMargin).
  void addGlyph(uint32_t code, vx::Texture* texture, const float r[4], int32_t sideMargin, float adjustment,
                int32_t advance);

  // UTF-8 text, at most maxBytes bytes (negative: all); a character whose
  // first byte lies within the limit is drawn whole.
  void drawText(const char* text, float x, float y, const float color[4], int32_t maxBytes, float spacing,
                float lineSpacing);
  // 16-bit units, each one character; at most maxUnits (negative: all).
  void drawTextW(const char16_t* text, float x, float y, const float color[4], int32_t maxUnits, float spacing,
                 float lineSpacing);
  void drawTextScaled(const char* text, float x, float y, const float color[4], float factor, float spacing,
                      float lineSpacing);
  // From the left edge; returns the width drawn, spacing after the last character included.
  int32_t drawNumber(int32_t value, float x, float y, const float color[4], float spacing);
  // Ending at the right edge x; returns the width drawn.
  int32_t drawNumberRight(int32_t value, float x, float y, const float color[4], float spacing);

  float getCharWidth(uint32_t code) const;
  int32_t getTextWidth(const char* text, int32_t spacing) const;
  // The same for text that need not be zero-terminated; nothing past its end is read.
  int32_t getTextWidth(std::string_view text, int32_t spacing) const;
  int32_t getTextWidthW(const char16_t* text, int32_t spacing) const;
  // x, y 0; the widest line's width and the text's height.
  GlyphRect measureText(const char* text, int32_t spacing, float lineSpacing) const;
  // The digit widths + (2n - 1) x spacing (and the minus sign + spacing).
  int32_t getNumberWidth(int32_t value, int32_t spacing) const;

  // The glyph of the code point, else of "@", else null.
  const CharDesc* findGlyph(uint32_t code) const;
  // The glyph of the code point alone.
  const CharDesc* findExact(uint32_t code) const;

  uint8_t getSize() const { return fontSize_; }
  uint8_t getLineHeight() const { return lineHeight_; }
  uint8_t getLargestAdvance() const { return largestAdvance_; }
  uint8_t getPageCount() const { return pageCount_; }
  float getScale() const { return scale_; }
  void setScale(float scale) { scale_ = scale; }

 private:
  template <class Next>
  void drawRun(Next next, float x0, float y0, const float color[4], float factor, float spacing, float lineSpacing);
  void drawGlyph(const CharDesc& glyph, float x, float y, float width) const;
  vx::Texture* glyphTexture(const CharDesc& glyph) const;

  CTextureContainer* container_;
  SpriteDrawGlyphDrawer rendererDrawer_;
  IGlyphDrawer* drawer_ = nullptr;
  uint8_t fontSize_ = 0;
  uint8_t lineHeight_ = 0;
  uint8_t largestAdvance_ = 0;
  uint8_t pageCount_ = 0;
  float scale_ = 1.0f;
  std::vector<TextureHandlePtr> pages_;
  std::vector<std::pair<uint32_t, CharDesc>> glyphs_;  // sorted by code point
};

}  // namespace Orrin::FontLib

// The text with line breaks between words so that each line fits maxWidth,
// measured with the font's getTextWidth at fontSize (truncated) as spacing.
std::string wrapTextToWidth(const Orrin::FontLib::CBmpFont& font, std::string_view text, float maxWidth,
                            float fontSize);
