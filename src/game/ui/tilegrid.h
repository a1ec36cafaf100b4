#pragma once
// The tile walk shared by the tiled UI nodes: quads laid row by row from the
// top-left corner over a W x H area, the last column and the last row cut to
// fit and showing the matching leading part of the tile's texture range
// (never scaled). Row and column ends are found with a small tolerance, and
// no more quads are made than the ceil(W / tw) x ceil(H / th) counted first.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/vertex48.h"

namespace Orrin::UI {

struct TileGridInput {
  float width;   // area W
  float height;  // area H
  float tileW;   // full tile size on screen
  float tileH;
  float uL, uR;  // texture range of a full tile (or of the cut one when the area is smaller)
  float vT, vB;
  float sourceW;  // the tile's size that uR - uL and vB - vT stand for
  float sourceH;
};

// Quads that fit in 16-bit indices.
inline constexpr size_t kMaxTileQuads = 65536 / 4;

// Columns x rows (0 when a size is 0, or the tile has no size).
inline size_t TileQuadCount(float width, float height, float tileW, float tileH) {
  if (!(tileW > 0.0f) || !(tileH > 0.0f) || !(width > 0.0f) || !(height > 0.0f)) return 0;
  const double columns = std::ceil(static_cast<double>(width) / tileW);
  const double rows = std::ceil(static_cast<double>(height) / tileH);
  const double quads = columns * rows;
  return quads > static_cast<double>(kMaxTileQuads) ? kMaxTileQuads : static_cast<size_t>(quads);
}

// Writes up to `quads` quads (top-left, top-right, bottom-left, bottom-right)
// into vertices (already sized 4 x quads), colour white, and returns how many
// were written.
inline size_t BuildTileGrid(const TileGridInput& in, size_t quads, std::vector<Graphics::Vertex48>& vertices) {
  // Whole-pixel sums are exact; the tolerance only keeps fractional sizes
  // from leaving a sliver tile behind.
  constexpr float kEps = 1.0f / 1024.0f;
  float x = 0.0f, y = 0.0f;
  float cw = in.tileW, ch = in.tileH;
  float r = in.uR, b = in.vB;
  size_t k = 0;
  while (k < quads) {
    const float xs[4] = {x, x + cw, x, x + cw};
    const float ys[4] = {y, y, y + ch, y + ch};
    const float us[4] = {in.uL, r, in.uL, r};
    const float vs[4] = {in.vT, in.vT, b, b};
    for (int i = 0; i < 4; ++i) {
      Graphics::Vertex48& v = vertices[k * 4 + static_cast<size_t>(i)];
      v = Graphics::Vertex48{};
      v.position[0] = xs[i];
      v.position[1] = ys[i];
      v.position[3] = 1.0f;
      for (float& c : v.color) c = 1.0f;
      v.texcoord[0] = us[i];
      v.texcoord[1] = vs[i];
    }
    ++k;
    x += cw;
    if (x + kEps >= in.width) {
      // End of the row.
      x = 0.0f;
      cw = in.tileW;
      r = in.uR;
      y += ch;
      if (y + kEps >= in.height) break;
      if (y + ch > in.height) {
        ch = in.height - y;
        b = in.vT + (b - in.vT) * (ch / in.sourceH);
      }
    } else if (x + cw > in.width) {
      cw = in.width - x;
      r = in.uL + (r - in.uL) * (cw / in.sourceW);
    }
  }
  return k;
}

// Six indices per quad: (4k, 4k+3, 4k+2), (4k, 4k+1, 4k+3).
inline void FillQuadIndices(std::vector<uint16_t>& indices, size_t quads) {
  indices.resize(quads * 6);
  for (size_t k = 0; k < quads; ++k) {
    const auto base = static_cast<uint16_t>(k * 4);
    const uint16_t quad[6] = {0, 3, 2, 0, 1, 3};
    for (size_t i = 0; i < 6; ++i) indices[k * 6 + i] = static_cast<uint16_t>(base + quad[i]);
  }
}

}  // namespace Orrin::UI
