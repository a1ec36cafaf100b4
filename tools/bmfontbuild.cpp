// Rasterises the sample fonts with FreeType into BMFont binary files
// (version 3) and their texture pages.
//
//   orrin-bmfont-build <fonts.json> <output folder>
//
// For font i it writes <output>/<i>/font.fnt (the subgroup's entry 0),
// <output>/<i>/page_<kkk>.png (entries k + 1), <output>/<i>/half/page_<kkk>.png
// (the pages at half size, for the half-size data, whose metrics the game
// halves when it reads them), <output>/<i>/half/font.fnt (the description
// of those pages: see halfSizeFont) and <output>/<i>/advances.tsv (code
// point and advance of every glyph, for the tests that measure text).
//
// fonts.json: {"pageSize": n, "fonts": [{"ttf": path, "size": logical pixels,
// "charset": file of code points and ranges, "0x20-0x7E" a line, optionally
// "pageSize": this font's own page size, optionally "extra": {"ttf": path,
// "charset": file}}, ...]}. The extra face draws the code points of its charset
// that the font's own charset does not list (kana for a Latin face), at the
// same size and on the same baseline; every one of them must be in it. Its
// glyphs are placed after the font's own, so adding them never moves those.
// Glyphs are rasterised at twice their logical size, white with the glyph's
// coverage as alpha, in all channels (channel 15). "@" (the fallback glyph)
// must be in the face; U+3000 is always listed (an empty glyph a font size wide).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/resource/bmfontwriter.h"
#include "imagekit/imagekit.h"

namespace {

using Orrin::FontLib::BmFontDescription;
using Orrin::FontLib::BmFontGlyph;
using orrin::tools::Canvas;

constexpr uint32_t kFallback = '@';
constexpr uint32_t kIdeographicSpace = 0x3000;
constexpr int kPadding = 2;

std::set<uint32_t> readCodePoints(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
  std::set<uint32_t> codes;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t dash = line.find('-');
    const uint32_t first = uint32_t(std::stoul(line.substr(0, dash), nullptr, 0));
    const uint32_t last = dash == std::string::npos ? first : uint32_t(std::stoul(line.substr(dash + 1), nullptr, 0));
    if (last < first || last > 0x10FFFF) throw std::runtime_error(path.string() + ": bad range \"" + line + "\"");
    for (uint32_t c = first; c <= last; ++c) codes.insert(c);
  }
  return codes;
}

std::set<uint32_t> readCharset(const std::filesystem::path& path) {
  std::set<uint32_t> codes = readCodePoints(path);
  codes.insert(kFallback);
  codes.insert(kIdeographicSpace);
  return codes;
}

struct Raster {
  BmFontGlyph glyph;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

int even(int v) { return (v + 1) & ~1; }

struct Face {
  std::string path;
  FT_Face face = nullptr;
  Face(FT_Library library, std::string ttf, int pixels) : path(std::move(ttf)) {
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) throw std::runtime_error(path + ": FreeType cannot open it");
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) {
      FT_Done_Face(face);
      throw std::runtime_error(path + ": size not available");
    }
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face() { FT_Done_Face(face); }
};

// The glyph of `code` in `face`, its top `ascender` pixels below the line's
// top; false when the face has no such glyph.
bool rasterise(const Face& face, uint32_t code, int ascender, int pageSize, Raster& raster) {
  raster.glyph.id = code;
  const FT_UInt index = FT_Get_Char_Index(face.face, code);
  if (index == 0) return false;
  if (FT_Load_Glyph(face.face, index, FT_LOAD_RENDER) != 0) {
    throw std::runtime_error(face.path + ": glyph " + std::to_string(code) + " does not render");
  }
  const FT_GlyphSlot slot = face.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  raster.width = int(bitmap.width);
  raster.height = int(bitmap.rows);
  raster.coverage.resize(size_t(raster.width) * size_t(raster.height));
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      raster.coverage[size_t(y * raster.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
    }
  }
  raster.glyph.width = uint16_t(raster.width);
  raster.glyph.height = uint16_t(raster.height);
  raster.glyph.xOffset = int16_t(slot->bitmap_left);
  raster.glyph.yOffset = int16_t(ascender - slot->bitmap_top);
  raster.glyph.advance = int16_t((slot->advance.x + 32) >> 6);
  if (raster.width + 2 * kPadding > pageSize || raster.height + 2 * kPadding > pageSize) {
    throw std::runtime_error(face.path + ": glyph " + std::to_string(code) + " is larger than a page");
  }
  return true;
}

// The description the half-size data holds for the half-size pages. Low-end
// mode halves every metric it reads and drops the half pixel, where normal
// mode draws the same numbers at a scale of 0.5: here each is even, so that
// nothing is dropped. A glyph's box grows to even sides over the clear
// padding beside it (an odd side would lose its last column of the half
// page); its offsets and the line height move to the even number next to
// them. An odd advance would leave every such glyph half a pixel short and
// a line of them narrower the longer it runs: it goes up for odd code
// points and down for even ones, so that a line's glyphs make up for each
// other and its width stays within a few pixels of normal mode's.
BmFontDescription halfSizeFont(BmFontDescription font) {
  const auto down = [](int v) { return v & ~1; };  // the even number at or below v
  font.lineHeight = uint16_t(even(font.lineHeight));
  for (BmFontGlyph& glyph : font.glyphs) {
    glyph.width = uint16_t(even(glyph.width));
    glyph.height = uint16_t(even(glyph.height));
    glyph.xOffset = int16_t(down(glyph.xOffset));
    glyph.yOffset = int16_t(down(glyph.yOffset));
    if (glyph.advance % 2 != 0) glyph.advance = int16_t(glyph.id % 2 != 0 ? glyph.advance + 1 : glyph.advance - 1);
  }
  return font;
}

void buildFont(FT_Library library, const nlohmann::json& fontRecipe, const std::filesystem::path& specDir, int pageSize,
               const std::filesystem::path& out) {
  const int pixels = fontRecipe.at("size").get<int>() * 2;
  const Face main(library, fontRecipe.at("ttf").get<std::string>(), pixels);
  const std::string& ttf = main.path;
  FT_Face face = main.face;
  const int ascender = int((face->size->metrics.ascender + 63) >> 6);
  const int lineHeight = int((face->size->metrics.height + 32) >> 6);

  std::vector<Raster> rasters;
  const std::set<uint32_t> own = readCharset(specDir / fontRecipe.at("charset").get<std::string>());
  for (uint32_t code : own) {
    Raster raster;
    raster.glyph.id = code;
    if (code == kIdeographicSpace) {
      raster.glyph.advance = int16_t(pixels);
      rasters.push_back(raster);
      continue;
    }
    if (!rasterise(main, code, ascender, pageSize, raster)) {
      if (code == kFallback) throw std::runtime_error(ttf + ": the face has no \"@\"");
      continue;  // not in this face
    }
    rasters.push_back(std::move(raster));
  }
  if (fontRecipe.contains("extra")) {
    const nlohmann::json& extraRecipe = fontRecipe.at("extra");
    const Face extra(library, extraRecipe.at("ttf").get<std::string>(), pixels);
    const std::string charset = extraRecipe.at("charset").get<std::string>();
    for (uint32_t code : readCodePoints(specDir / charset)) {
      if (own.count(code) != 0) continue;
      Raster raster;
      if (!rasterise(extra, code, ascender, pageSize, raster)) {
        throw std::runtime_error(extra.path + ": no glyph for code point " + std::to_string(code) + ", which " + charset +
                                 " lists");
      }
      rasters.push_back(std::move(raster));
    }
  }

  // Shelves, left to right and top to bottom, at even positions so that the
  // half-size pages hold every glyph at exactly half its position.
  std::vector<Canvas> pages;
  int x = pageSize, y = 0, shelf = 0;
  for (Raster& raster : rasters) {
    const int w = even(raster.width + kPadding), h = even(raster.height + kPadding);
    if (x + w > pageSize) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (pages.empty() || y + h > pageSize) {
      pages.emplace_back(pageSize, pageSize);
      pages.back().fill(orrin::tools::Rgba{255, 255, 255, 0});
      x = 0;
      y = 0;
      shelf = 0;
    }
    raster.glyph.x = uint16_t(x);
    raster.glyph.y = uint16_t(y);
    raster.glyph.page = uint8_t(pages.size() - 1);
    for (int j = 0; j < raster.height; ++j) {
      for (int i = 0; i < raster.width; ++i) {
        pages.back().at(x + i, y + j) = orrin::tools::Rgba{255, 255, 255, raster.coverage[size_t(j * raster.width + i)]};
      }
    }
    x += w;
    shelf = std::max(shelf, h);
  }
  if (pages.size() > 255) throw std::runtime_error(ttf + ": more than 255 pages");

  BmFontDescription font;
  font.fontSize = int16_t(pixels);
  font.faceName = std::string(face->family_name != nullptr ? face->family_name : "");
  font.lineHeight = uint16_t(lineHeight);
  font.base = uint16_t(ascender);
  font.pageWidth = uint16_t(pageSize);
  font.pageHeight = uint16_t(pageSize);
  std::filesystem::create_directories(out / "half");
  std::ofstream advances(out / "advances.tsv");
  for (const Raster& raster : rasters) {
    font.glyphs.push_back(raster.glyph);
    advances << raster.glyph.id << '\t' << raster.glyph.advance << '\n';
  }
  for (size_t k = 0; k < pages.size(); ++k) {
    // Page names of one length, as the format asks.
    char name[32];
    std::snprintf(name, sizeof name, "page_%03zu.png", k);
    font.pageNames.push_back(name);
    if (!pages[k].writePng((out / name).string()) || !pages[k].halved().writePng((out / "half" / name).string())) {
      throw std::runtime_error((out / name).string() + ": cannot be written");
    }
  }
  for (const auto& [path, description] : {std::pair{out / "font.fnt", font}, {out / "half" / "font.fnt", halfSizeFont(font)}}) {
    const std::vector<uint8_t> bytes = Orrin::FontLib::writeBmFont(description);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file.flush()) throw std::runtime_error(path.string() + ": cannot be written");
  }
  if (!advances.flush()) throw std::runtime_error((out / "advances.tsv").string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-bmfont-build <fonts.json> <output folder>\n");
    return 2;
  }
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "orrin-bmfont-build: FreeType does not start\n");
    return 1;
  }
  int status = 0;
  try {
    const nlohmann::json fontRecipe = orrin::tools::readJsonFile(argv[1]);
    const std::filesystem::path dir = std::filesystem::path(argv[1]).parent_path();
    const int pageSize = fontRecipe.value("pageSize", 512);
    const nlohmann::json& fonts = fontRecipe.at("fonts");
    for (size_t i = 0; i < fonts.size(); ++i) {
      buildFont(library, fonts[i], dir, fonts[i].value("pageSize", pageSize),
                std::filesystem::path(argv[2]) / std::to_string(i));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-bmfont-build: %s: %s\n", argv[1], error.what());
    status = 1;
  }
  FT_Done_FreeType(library);
  return status;
}
