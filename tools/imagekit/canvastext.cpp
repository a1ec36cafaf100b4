/*
 * Draws one line of UTF-8 text on a Canvas: the text is decoded to code points, FreeType renders
 * each glyph, and its coverage is blended in one colour. Both public drawing calls go to draw,
 * which measures at falling sizes until the line fits, places the baseline, then walks the
 * characters again to paint them. The face holds one current size and one glyph at a time, so each
 * load sets the size again and replaces the glyph before it.
 */
#include "imagekit/canvastext.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace orrin::tools {

namespace {

// The code points of UTF-8 text; a malformed sequence is refused by name.
std::vector<uint32_t> codePoints(const std::string& text) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is refused here, so the loop below never reads
    // past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      throw std::runtime_error("\"" + text + "\": not UTF-8");
    }
    // Keeps the lead byte's payload bits: for C3 A9 the mask 0x1F leaves 3, and the next byte
    // makes (3 << 6) | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) throw std::runtime_error("\"" + text + "\": not UTF-8");
      code = (code << 6) | (next & 0x3Fu);
    }
    codes.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return codes;
}

}  // namespace

// The const methods still change the face's size and glyph slot, so one TextFace must not be used
// from two threads at once.
struct TextFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string path;

  void setSize(int pixels) const {
    if (pixels < 1 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
      throw std::runtime_error(path + ": no size of " + std::to_string(pixels) + " pixels");
    }
  }
  // Loads the glyph of the code at the size, rendered; throws when the face lacks it.
  FT_GlyphSlot load(uint32_t code, int pixels, const std::string& text) const {
    setSize(pixels);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) throw std::runtime_error(path + " has no character " + std::to_string(code) + " of \"" + text + "\"");
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
      throw std::runtime_error(path + ": character " + std::to_string(code) + " does not render");
    }
    return face->glyph;
  }
};

TextFace::TextFace(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType does not start");
  if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
    // The destructor does not run when the constructor throws, so the library is released by hand.
    FT_Done_FreeType(impl_->library);
    throw std::runtime_error(path + ": FreeType cannot open it");
  }
}

TextFace::~TextFace() {
  // The face goes first, because closing the library frees its faces too.
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
}

int TextFace::measure(const std::string& text, int pixels) const {
  int width = 0;
  // Advances are in 1/64 pixel; each is rounded on its own, just as draw moves its pen, so the two
  // widths agree.
  for (uint32_t code : codePoints(text)) width += static_cast<int>((impl_->load(code, pixels, text)->advance.x + 32) >> 6);
  return width;
}

void TextFace::drawCentred(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int pixels,
                           Rgba colour) const {
  draw(canvas, text, x, y, w, h, pixels, colour, true);
}

void TextFace::drawLeft(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int pixels,
                        Rgba colour) const {
  draw(canvas, text, x, y, w, h, pixels, colour, false);
}

void TextFace::draw(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int pixels, Rgba colour,
                    bool centred) const {
  int size = pixels;
  while (size > pixels / 2 && measure(text, size) > w) --size;
  const int width = measure(text, size);
  if (width > w) {
    throw std::runtime_error("\"" + text + "\" is " + std::to_string(width) + " pixels wide at " +
                             std::to_string(size) + ", wider than its " + std::to_string(w));
  }
  // An empty text loads no glyph in measure, so the size must be set here before the metrics are
  // read.
  impl_->setSize(size);
  // The line's box: from the ascender to the descender, centred in the box.
  const FT_Size_Metrics& metrics = impl_->face->size->metrics;
  const int ascender = static_cast<int>((metrics.ascender + 32) >> 6);
  const int descender = static_cast<int>((metrics.descender - 32) >> 6);  // negative
  // With h 30, ascender 15 and descender -5 the line is 20 tall, so the baseline lies 5 + 15 = 20
  // below y.
  const int baseline = y + (h - (ascender - descender)) / 2 + ascender;
  int pen = centred ? x + (w - width) / 2 : x;
  for (uint32_t code : codePoints(text)) {
    const FT_GlyphSlot slot = impl_->load(code, size, text);
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int coverage = bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(column)];
        if (coverage == 0) continue;
        // bitmap_top counts upwards from the baseline while canvas rows count down, so it is
        // subtracted.
        canvas.blend(pen + slot->bitmap_left + static_cast<int>(column),
                     baseline - slot->bitmap_top + static_cast<int>(row), colour, coverage);
      }
    }
    pen += static_cast<int>((slot->advance.x + 32) >> 6);
  }
}

}  // namespace orrin::tools
