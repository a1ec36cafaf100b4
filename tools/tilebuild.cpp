// Draws the procedural floors' map chips from an autotile recipe: the main
// texture (ground variants and three blocks of wall quarter pieces, 512 x 512
// logical) and the water texture (512 x 128 logical), in the layout the
// procedural map layer reads (src/game/map/layers/proceduralmaplayer.h).
// Pictures are written at twice their logical size, as the normal data wants.
//
// A recipe (content/art/tiles/*.json):
//   "ground": {"color", "speck", "seed"}            plain ground and three decorated variants
//   "wall":   {"top", "face", "edge", "seed"}       wall top, its visible face, the rim
//   "water":  {"color", "shore", "ripple", "seed"}  open water, its rim, the wave lines
//
// Each quarter piece is drawn from the sides where the autotile table puts
// an edge (see PieceShape): a rim along each open side and a notch in the
// corner of an inner piece; walls show their face below an open bottom side.
//
//   orrin-tile-build <recipe.json> <main.png> <water.png>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::Rgba;
using orrin::tools::mixBits;
using orrin::tools::shade;

constexpr int kScale = 2;
constexpr int kPiece = 64;       // logical width of a quarter piece
constexpr int kGround = 128;     // logical size of a ground tile
constexpr int kBlockHeight = 128;

// Where a quarter piece has open sides: toward ground (or toward anything
// that is not alike), and an inner notch in one corner.
struct PieceShape {
  bool left = false, right = false, top = false, bottom = false;
  int notch = -1;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
};

// Pieces 0..7 are top quarters, 8..15 bottom quarters (the layer's table).
PieceShape ShapeOf(int piece) {
  PieceShape s;
  switch (piece) {
    case 0: s.left = s.top = true; break;       // top-left outer corner
    case 1: s.top = true; break;                // top edge
    case 2: s.left = true; break;               // left edge
    case 3: break;                              // inside
    case 4: s.notch = 0; break;                 // top-left inner corner
    case 5: s.right = s.top = true; break;      // top-right outer corner
    case 6: s.right = true; break;              // right edge
    case 7: s.notch = 1; break;                 // top-right inner corner
    case 8: s.left = s.bottom = true; break;    // bottom-left outer corner
    case 9: s.bottom = true; break;             // bottom edge
    case 10: s.left = true; break;              // left edge
    case 11: break;                             // inside
    case 12: s.notch = 2; break;                // bottom-left inner corner
    case 13: s.right = s.bottom = true; break;  // bottom-right outer corner
    case 14: s.right = true; break;             // right edge
    case 15: s.notch = 3; break;                // bottom-right inner corner
    default: break;
  }
  return s;
}

// A rectangle in logical texels filled with seeded brightness grain.
void Grain(Canvas& canvas, int x, int y, int w, int h, Rgba color, int amount, uint32_t seed) {
  for (int py = y * kScale; py < (y + h) * kScale; ++py) {
    for (int px = x * kScale; px < (x + w) * kScale; ++px) {
      const uint32_t r = mixBits(seed ^ mixBits(static_cast<uint32_t>(px) * 73856093u ^ static_cast<uint32_t>(py) * 19349663u));
      const int delta = amount == 0 ? 0 : static_cast<int>(r % static_cast<uint32_t>(2 * amount + 1)) - amount;
      canvas.at(px, py) = shade(color, delta);
    }
  }
}

void Fill(Canvas& canvas, int x, int y, int w, int h, Rgba color) {
  canvas.fillRect(x * kScale, y * kScale, w * kScale, h * kScale, color);
}

Rgba Color(const nlohmann::json& style, const char* key) {
  return orrin::tools::parseColor(style.at(key).get<std::string>());
}

// Ground variant v at (128 v, 128): grain, and specks on the rarer variants.
void DrawGround(Canvas& canvas, const nlohmann::json& style, int variant) {
  const Rgba base = Color(style, "color");
  const Rgba speck = Color(style, "speck");
  const uint32_t seed = style.value("seed", 1u) * 131u + static_cast<uint32_t>(variant);
  const int x0 = variant * kGround;
  const int y0 = kGround;
  Grain(canvas, x0, y0, kGround, kGround, base, 6, seed);
  for (int i = 0; i < variant * 5; ++i) {
    const uint32_t r = mixBits(seed * 977u + static_cast<uint32_t>(i));
    const int sx = x0 + 8 + static_cast<int>(r % 104u);
    const int sy = y0 + 8 + static_cast<int>((r >> 8) % 104u);
    const int size = 3 + static_cast<int>((r >> 16) % 6u);
    canvas.ellipse(sx * kScale, sy * kScale, size * kScale, size * kScale, speck);
  }
}

// One wall piece (top strip 32 high, bottom strip 96) of a block.
void DrawWallPiece(Canvas& canvas, const nlohmann::json& style, int block, int piece) {
  const PieceShape s = ShapeOf(piece);
  const bool topStrip = piece < 8;
  const int x0 = kPiece * (piece % 8);
  const int y0 = block * kBlockHeight + (topStrip ? 0 : 32);
  const int h = topStrip ? 32 : 96;
  const uint32_t seed = style.value("seed", 1u) * 7919u + static_cast<uint32_t>(block * 16 + piece);
  Rgba top = Color(style, "top");
  top = shade(top, block == 2 ? -8 : block == 3 ? 8 : 0);
  const Rgba face = Color(style, "face");
  const Rgba edge = Color(style, "edge");
  Grain(canvas, x0, y0, kPiece, h, top, 5, seed);
  constexpr int rim = 6;
  if (s.left) Fill(canvas, x0, y0, rim, h, edge);
  if (s.right) Fill(canvas, x0 + kPiece - rim, y0, rim, h, edge);
  if (s.top) Fill(canvas, x0, y0, kPiece, rim, edge);
  if (s.bottom) {
    // The wall's face shows under an open bottom side.
    constexpr int faceHeight = 40;
    Grain(canvas, x0, y0 + h - faceHeight, kPiece, faceHeight, face, 4, seed ^ 0x55u);
    for (int line = y0 + h - faceHeight + 12; line < y0 + h; line += 14) Fill(canvas, x0, line, kPiece, 2, shade(face, -30));
    Fill(canvas, x0, y0 + h - faceHeight - rim, kPiece, rim, edge);
    if (s.left) Fill(canvas, x0, y0 + h - faceHeight, rim, faceHeight, shade(face, -40));
    if (s.right) Fill(canvas, x0 + kPiece - rim, y0 + h - faceHeight, rim, faceHeight, shade(face, -40));
  }
  if (s.notch >= 0) {
    const int nx = s.notch % 2 == 0 ? x0 : x0 + kPiece - rim;
    const int ny = s.notch < 2 ? y0 : y0 + h - rim;
    Fill(canvas, nx, ny, rim, rim, edge);
  }
}

// One water piece (top strip 96 high, bottom strip 32).
void DrawWaterPiece(Canvas& canvas, const nlohmann::json& style, int piece) {
  const PieceShape s = ShapeOf(piece);
  const bool topStrip = piece < 8;
  const int x0 = kPiece * (piece % 8);
  const int y0 = topStrip ? 0 : 96;
  const int h = topStrip ? 96 : 32;
  const uint32_t seed = style.value("seed", 1u) * 104729u + static_cast<uint32_t>(piece);
  const Rgba water = Color(style, "color");
  const Rgba shore = Color(style, "shore");
  const Rgba ripple = Color(style, "ripple");
  Grain(canvas, x0, y0, kPiece, h, water, 3, seed);
  // Wave lines at fixed heights of the cell, so neighbouring pieces meet.
  for (int line = (topStrip ? 18 : 114); line < (topStrip ? 96 : 128); line += 24) {
    Fill(canvas, x0 + 6, line, kPiece - 20, 2, ripple);
  }
  constexpr int rim = 8;
  if (s.left) Fill(canvas, x0, y0, rim, h, shore);
  if (s.right) Fill(canvas, x0 + kPiece - rim, y0, rim, h, shore);
  if (s.top) Fill(canvas, x0, y0, kPiece, rim, shore);
  if (s.bottom) Fill(canvas, x0, y0 + h - rim, kPiece, rim, shore);
  if (s.notch >= 0) {
    const int nx = s.notch % 2 == 0 ? x0 : x0 + kPiece - rim;
    const int ny = s.notch < 2 ? y0 : y0 + h - rim;
    Fill(canvas, nx, ny, rim, rim, shore);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orrin-tile-build <recipe.json> <main.png> <water.png>\n");
    return 2;
  }
  try {
    const nlohmann::json recipe = orrin::tools::readJsonFile(argv[1]);
    Canvas main(512 * kScale, 512 * kScale);
    for (int variant = 0; variant < 4; ++variant) DrawGround(main, recipe.at("ground"), variant);
    for (int block : {0, 2, 3}) {
      for (int piece = 0; piece < 16; ++piece) DrawWallPiece(main, recipe.at("wall"), block, piece);
    }
    Canvas water(512 * kScale, 128 * kScale);
    for (int piece = 0; piece < 16; ++piece) DrawWaterPiece(water, recipe.at("water"), piece);
    if (!main.writePng(argv[2])) throw std::runtime_error(std::string(argv[2]) + ": cannot be written");
    if (!water.writePng(argv[3])) throw std::runtime_error(std::string(argv[3]) + ": cannot be written");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-tile-build: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
