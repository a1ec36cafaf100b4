/*
 * Loads a bitmap font and its page textures, draws UTF-8, UTF-16 and number text with it, and
 * measures text by its advances. setRenderer has to come first, since loading fails and drawing
 * does nothing without a drawer. load reads the file and hands the bytes to loadFromMemory;
 * addGlyph then adds to the table that clear empties. The table stays sorted by code point for the
 * binary search in findExact. The text draws feed drawRun from a character source, and the text
 * widths use getCharWidth, which follows drawRun's advance rules.
 */
#include "game/resource/bmpfont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/ispritedraw.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/files/textwrap.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace Orrin::FontLib {

namespace {

constexpr uint32_t kNewline = 10;
constexpr uint32_t kSpace = 32;

// The characters of zero-terminated UTF-8 text, at most maxBytes bytes
// (negative: all), for drawRun: a byte that starts no character (or starts
// one cut short by the terminator) is passed on as invalid and skipped.
auto utf8Characters(const char* text, int32_t maxBytes) {
  return [text, p = text, maxBytes](uint32_t& code, bool& valid) mutable {
    // Tested before decoding, so a character that starts inside the limit is passed whole: with a
    // limit of 4, two three-byte characters both come through.
    if (*p == 0 || (maxBytes >= 0 && p - text >= maxBytes)) return false;
    const uint8_t length = DecodeUtf8CodePoint(code, p);
    valid = length > 0;
    p += valid ? length : 1;
    return true;
  };
}

// Decimal digits of |value| behind a minus sign for negative values.
std::string numberText(int32_t value) {
  std::string digits = std::to_string(std::llabs(int64_t(value)));
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

namespace {
constexpr int kAlphaBlendKind = 2;
constexpr int kGlyphDrawOption = 2;
}  // namespace

// begin and end bracket a run of draw calls: the state set here holds until end resets it.
void SpriteDrawGlyphDrawer::begin(const float color[4]) {
  if (renderer_ == nullptr) return;
  Graphics::IOrrinSpriteDraw* sprites = renderer_->getSpriteDraw();
  sprites->setBlendKind(kAlphaBlendKind);
  sprites->setDrawOption(kGlyphDrawOption);
  sprites->setColor(color[0], color[1], color[2], color[3]);
}

void SpriteDrawGlyphDrawer::draw(vx::Texture* texture, const GlyphRect& destination, const float source[4]) {
  if (renderer_ == nullptr) return;
  const Graphics::Rect to{destination.x, destination.y, destination.x + destination.width,
                          destination.y + destination.height};
  const Graphics::Rect from{source[0], source[1], source[2], source[3]};
  renderer_->getSpriteDraw()->draw(texture, &to, &from);
}

void SpriteDrawGlyphDrawer::end() {
  if (renderer_ != nullptr) renderer_->getSpriteDraw()->resetState();
}

bool CBmpFont::setRenderer(Graphics::IOrrinRenderer* renderer) {
  rendererDrawer_.setRenderer(renderer);
  drawer_ = renderer != nullptr ? &rendererDrawer_ : nullptr;
  return true;
}

bool CBmpFont::load(int32_t textureGroup, int32_t fileGroup, int32_t subgroup) {
  const std::string name =
      fileGroup < 0 ? "file group " + std::to_string(fileGroup) + " subgroup " + std::to_string(subgroup)
                    : describeGameFile(uint32_t(fileGroup), subgroup, 0);
  // Tested before clear, so this failure keeps the font loaded earlier, while later failures leave
  // it empty.
  if (drawer_ == nullptr) {
    VX_LOG_ERROR << "font " << name << ": no renderer to draw with";
    return false;
  }
  clear();
  FileReader reader;
  // Negative numbers are refused before the casts, which would turn them into large unsigned ones.
  if (fileGroup < 0 || subgroup < 0 || !reader.openSubgroup(uint32_t(fileGroup), uint32_t(subgroup), 0)) {
    VX_LOG_ERROR << "font " << name << ": the file cannot be opened";
    return false;
  }
  std::vector<uint8_t> bytes(reader.getSize());
  if (reader.read(bytes.data(), uint32_t(bytes.size())) != bytes.size()) {
    VX_LOG_ERROR << "font " << name << ": the file reads short";
    return false;
  }
  reader.close();
  return loadFromMemory(bytes.data(), bytes.size(), textureGroup, subgroup, name);
}

bool CBmpFont::loadFromMemory(const uint8_t* data, size_t size, int32_t textureGroup, int32_t subgroup,
                              std::string_view name) {
  if (drawer_ == nullptr) {
    VX_LOG_ERROR << "font " << name << ": no renderer to draw with";
    return false;
  }
  // Also drops glyphs added by addGlyph, so those have to be added again after a load.
  clear();
  const float factor = container_->isLowSpec() ? 0.5f : 1.0f;
  std::optional<BmFontData> font = parseBmFont(data, size, factor, name);
  if (!font) return false;
  fontSize_ = font->fontSize;
  lineHeight_ = font->lineHeight;
  largestAdvance_ = font->largestAdvance;
  pageCount_ = font->pageCount;
  glyphs_ = std::move(font->glyphs);
  pages_.reserve(pageCount_);
  for (int32_t p = 0; p < pageCount_; ++p) {
    // Page 0 comes from entry 1, page 1 from entry 2.
    TextureEntry* entry = container_->getSubgroupTexture(textureGroup, subgroup, p + 1, kPageLoadFlags);
    if (entry == nullptr) {
      VX_LOG_ERROR << "font " << name << ": page " << p << " has no texture entry (" << textureGroup << ", "
                   << subgroup << ", " << p + 1 << ")";
      // Drops the pages gathered so far, so that a failed load leaves no half-filled font.
      clear();
      return false;
    }
    pages_.emplace_back(container_).Assign(entry);
    container_->releaseTexture(entry);
  }
  return true;
}

void CBmpFont::clear() {
  pages_.clear();
  glyphs_.clear();
  fontSize_ = 0;
  lineHeight_ = 0;
  largestAdvance_ = 0;
  pageCount_ = 0;
}

// Needs the line height, font size and scale to be set already, as it reads them here once; a
// later scale change does not recompute the stored offset. The glyph holds the bare texture
// pointer, so the texture has to outlive it.
void CBmpFont::addGlyph(uint32_t code, vx::Texture* texture, const float r[4], int32_t sideMargin, float adjustment,
                        int32_t advance) {
  CharDesc glyph;
  std::copy(r, r + 4, glyph.source);
  glyph.xOffset = int8_t(std::clamp(sideMargin, -128, 127));
  // Centres the glyph in the scaled line: a line of 24 and a rectangle 16 high give an offset of
  // 4.
  const double centred = (lineHeight_ * double(scale_) - (r[3] - r[1])) * 0.5 + adjustment;
  glyph.yOffset = int8_t(std::clamp(std::trunc(centred), -128.0, 127.0));
  // An advance of 0 asks for the automatic one: a width of 20 with a margin of 2 gives 24.
  const double automatic = std::trunc(double(r[2]) - r[0] + 2.0 * sideMargin);
  glyph.advance = uint8_t(std::clamp(advance != 0 ? double(advance) : automatic, 0.0, 255.0));
  glyph.page = kOwnTexturePage;
  glyph.texture = texture;
  if (glyph.advance > largestAdvance_) largestAdvance_ = std::min(glyph.advance, fontSize_);
  // Inserting at the lower bound keeps the order findExact needs; a code already there is
  // replaced.
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), code,
                             [](const auto& item, uint32_t key) { return item.first < key; });
  if (it != glyphs_.end() && it->first == code) {
    it->second = glyph;
  } else {
    glyphs_.insert(it, {code, glyph});
  }
}

// The pointer leads into glyphs_, so adding a glyph or clearing can make it dangle.
const CharDesc* CBmpFont::findExact(uint32_t code) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), code,
                             [](const auto& item, uint32_t key) { return item.first < key; });
  return it != glyphs_.end() && it->first == code ? &it->second : nullptr;
}

const CharDesc* CBmpFont::findGlyph(uint32_t code) const {
  if (const CharDesc* glyph = findExact(code)) return glyph;
  // Can still be null when the font has no fallback glyph either; callers test for that.
  return findExact(kFallbackCode);
}

vx::Texture* CBmpFont::glyphTexture(const CharDesc& glyph) const {
  if (glyph.texture != nullptr) return glyph.texture;
  // A page past the font's pages has no texture: the glyph is skipped.
  if (glyph.page >= pages_.size()) return nullptr;
  return pages_[glyph.page].resolve();
}

void CBmpFont::drawGlyph(const CharDesc& glyph, float x, float y, float w) const {
  vx::Texture* texture = glyphTexture(glyph);
  if (texture == nullptr) return;
  const GlyphRect destination{x + glyph.xOffset * w, y + glyph.yOffset * w, (glyph.source[2] - glyph.source[0]) * w,
                              (glyph.source[3] - glyph.source[1]) * w};
  drawer_->draw(texture, destination, glyph.source);
}

// Draws characters from `next`, which yields (code point, consumed) pairs and
// false at the end; a consumed count of 0 with code 0 is a byte that starts
// no character, skipped without spacing.
template <class Next>
void CBmpFont::drawRun(Next next, float x0, float y0, const float color[4], float factor, float spacing,
                       float lineSpacing) {
  if (drawer_ == nullptr) return;
  drawer_->begin(color);
  // factor shrinks the line height but not the line spacing, while the letter spacing below is
  // shrunk.
  const float lineStep = lineSpacing + lineHeight_ * scale_ * factor;
  float x = x0;
  float y = y0;
  uint32_t code = 0;
  bool valid = false;
  while (next(code, valid)) {
    if (!valid) continue;
    if (code == kNewline) {
      x = x0;
      y += lineStep;
    } else if (code == kSpace) {
      // Halved as an integer before scaling: a font size of 15 gives 7. getCharWidth does the
      // same, and the two have to agree.
      x += float(fontSize_ / 2) * scale_ * factor;
    } else if (code == kIdeographicSpace) {
      x += fontSize_ * scale_ * factor;
    } else if (const CharDesc* glyph = findGlyph(code)) {
      // A glyph with its own texture ignores the font's scale here; addGlyph centred it against
      // the already scaled line.
      const float w = glyph->texture != nullptr ? factor : scale_ * factor;
      drawGlyph(*glyph, x, y, w);
      x += glyph->advance * w;
    }
    // Also reached when no glyph is found, so such a character still takes up its spacing.
    x += spacing * factor;
  }
  drawer_->end();
}

void CBmpFont::drawText(const char* text, float x, float y, const float color[4], int32_t maxBytes, float spacing,
                        float lineSpacing) {
  if (text == nullptr) return;
  drawRun(utf8Characters(text, maxBytes), x, y, color, 1.0f, spacing, lineSpacing);
}

void CBmpFont::drawTextW(const char16_t* text, float x, float y, const float color[4], int32_t maxUnits, float spacing,
                         float lineSpacing) {
  if (text == nullptr) return;
  const char16_t* p = text;
  auto next = [&](uint32_t& code, bool& valid) {
    if (*p == 0 || (maxUnits >= 0 && p - text >= maxUnits)) return false;
    // Each unit is taken as a code point by itself; surrogate pairs are not joined.
    code = *p++;
    valid = true;
    return true;
  };
  drawRun(next, x, y, color, 1.0f, spacing, lineSpacing);
}

void CBmpFont::drawTextScaled(const char* text, float x, float y, const float color[4], float factor, float spacing,
                              float lineSpacing) {
  if (text == nullptr) return;
  drawRun(utf8Characters(text, -1), x, y, color, factor, spacing, lineSpacing);
}

int32_t CBmpFont::drawNumber(int32_t value, float x0, float y, const float color[4], float spacing) {
  if (drawer_ == nullptr) return 0;
  drawer_->begin(color);
  float x = x0;
  for (char c : numberText(value)) {
    // findExact leaves a missing digit out instead of showing the fallback.
    if (const CharDesc* glyph = findExact(uint8_t(c))) {
      drawGlyph(*glyph, x, y, scale_);
      x += glyph->advance * scale_;
    }
    x += spacing;
  }
  drawer_->end();
  return int32_t(x - x0);
}

// x0 is the right edge, so digits are laid from last to first and each advance is taken off before
// its draw. With advances of 10, spacing 2 and scale 1, -25 puts the 5 at x0 - 10, the 2 at x0 -
// 22 and the minus at x0 - 34, and returns 34.
int32_t CBmpFont::drawNumberRight(int32_t value, float x0, float y, const float color[4], float spacing) {
  if (drawer_ == nullptr) return 0;
  drawer_->begin(color);
  const std::string digits = std::to_string(std::llabs(int64_t(value)));
  float x = x0;
  for (size_t i = digits.size(); i-- > 0;) {
    if (const CharDesc* glyph = findExact(uint8_t(digits[i]))) {
      x -= glyph->advance * scale_;
      drawGlyph(*glyph, x, y, scale_);
    }
    if (i > 0) x -= spacing;
  }
  if (value < 0) {
    const CharDesc* minus = findExact('-');
    x -= (minus != nullptr ? minus->advance * scale_ : 0.0f) + spacing;
    if (minus != nullptr) drawGlyph(*minus, x, y, scale_);
  }
  drawer_->end();
  return int32_t(x0 - x);
}

float CBmpFont::getCharWidth(uint32_t code) const {
  if (code == 0) return 0.0f;
  if (code == kSpace) return float(fontSize_ / 2) * scale_;
  if (code == kIdeographicSpace) return fontSize_ * scale_;
  const CharDesc* glyph = findGlyph(code);
  if (glyph == nullptr) return 0.0f;
  return glyph->texture != nullptr ? float(glyph->advance) : glyph->advance * scale_;
}

// Measures one line: a newline is not split here, as measureText does, but looked up like other
// codes.
int32_t CBmpFont::getTextWidth(const char* text, int32_t spacing) const {
  if (text == nullptr) return 0;
  float width = 0.0f;
  auto next = utf8Characters(text, -1);
  uint32_t code = 0;
  for (bool valid = false; next(code, valid);) {
    if (valid) width += float(spacing) + getCharWidth(code);
  }
  // Truncated once at the end, so fractions add up across characters.
  return int32_t(width);
}

int32_t CBmpFont::getTextWidth(std::string_view text, int32_t spacing) const {
  float width = 0.0f;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    uint32_t code = 0;
    // The end pointer keeps the decoder from reading past a view that has no terminator.
    const uint8_t length = DecodeUtf8CodePoint(code, p, end);
    if (length == 0) {
      ++p;
      continue;
    }
    p += length;
    if (code == 0) break;  // a terminator inside the view ends the text, as for zero-terminated text
    width += float(spacing) + getCharWidth(code);
  }
  return int32_t(width);
}

int32_t CBmpFont::getTextWidthW(const char16_t* text, int32_t spacing) const {
  if (text == nullptr) return 0;
  float width = 0.0f;
  for (const char16_t* p = text; *p != 0; ++p) width += float(spacing) + getCharWidth(*p);
  return int32_t(width);
}

GlyphRect CBmpFont::measureText(const char* text, int32_t spacing, float lineSpacing) const {
  const float line = lineHeight_ * scale_;
  // Starts one line high, so empty or null text has a height but no width. Three lines of 20 with
  // spacing 4 give 68.
  GlyphRect extent{0.0f, 0.0f, 0.0f, line};
  if (text == nullptr) return extent;
  float width = 0.0f;
  auto next = utf8Characters(text, -1);
  uint32_t code = 0;
  for (bool valid = false; next(code, valid);) {
    if (!valid) continue;
    if (code == kNewline) {
      extent.width = std::max(extent.width, width);
      width = 0.0f;
      extent.height += line + lineSpacing;
      continue;
    }
    width += float(spacing) + getCharWidth(code);
  }
  extent.width = std::max(extent.width, width);
  return extent;
}

int32_t CBmpFont::getNumberWidth(int32_t value, int32_t spacing) const {
  const std::string digits = std::to_string(std::llabs(int64_t(value)));
  float width = value < 0 ? getCharWidth('-') + float(spacing) : 0.0f;
  for (size_t i = 0; i < digits.size(); ++i) {
    width += getCharWidth(uint8_t(digits[i])) + float(spacing);
    if (i + 1 < digits.size()) width += float(spacing);
  }
  return int32_t(width);
}

}  // namespace Orrin::FontLib

std::string wrapTextToWidth(const Orrin::FontLib::CBmpFont& font, std::string_view text, float maxWidth,
                            float fontSize) {
  // The size that the wrapper passes on is used as letter spacing. The view overload can measure
  // pieces in the middle of the text, which have no terminator.
  auto measure = [&font](std::string_view line, int32_t size) { return font.getTextWidth(line, size); };
  return wrapTextToWidth(measure, text, maxWidth, fontSize);
}
