#pragma once
// The minimap atlas: 38 pieces of 10 x 10 texels on a grid of 11 texels,
// read 0.5 texel inside each grid square so filtering never picks up a
// neighbour. Rows 0-1 are room ground by edge shape (0-14), rows 2-3 corridor
// ground by edge shape, row 4 the markers. The same table draws the atlas at
// build time (tools/minimapatlasbuild.cpp), so picture and rectangles agree.
#include <array>
#include <cstddef>
#include <cstdint>

namespace minimapatlas {

inline constexpr int PieceCount = 38;
inline constexpr int GridTexels = 11;
inline constexpr int PieceTexels = 10;
inline constexpr int Columns = 8;
inline constexpr int Rows = 5;
// The atlas picture's logical size.
inline constexpr int Width = Columns * GridTexels;
inline constexpr int Height = Rows * GridTexels;

inline constexpr int EdgeShapeCount = 15;
inline constexpr int OpenShape = 14;        // no wall side (and walls on all four)
inline constexpr int CorridorPieces = 15;   // corridor ground: edge shape + 15

// Markers.
inline constexpr int ViewerMarker = 30;
inline constexpr int FriendMarker = 31;
inline constexpr int NonPlayerMarker = 32;
inline constexpr int EnemyMarker = 33;
inline constexpr int ItemMarker = 34;
inline constexpr int TrapMarker = 35;
inline constexpr int StairMarker = 36;
inline constexpr int LandformMarker = 37;

struct PieceRect {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// The grid square of a piece: rows of 8, 7, 8, 7 and 8 pieces.
constexpr void PieceCell(int piece, int& column, int& row) {
  constexpr int RowStarts[Rows + 1] = {0, 8, 15, 23, 30, PieceCount};
  row = 0;
  while (piece >= RowStarts[row + 1]) ++row;
  column = piece - RowStarts[row];
}

constexpr std::array<PieceRect, PieceCount> BuildPieces() {
  std::array<PieceRect, PieceCount> pieces{};
  for (int n = 0; n < PieceCount; ++n) {
    int c = 0, r = 0;
    PieceCell(n, c, r);
    const float x = static_cast<float>(GridTexels * c) + 0.5f;
    const float y = static_cast<float>(GridTexels * r) + 0.5f;
    pieces[static_cast<size_t>(n)] = {x, y, x + PieceTexels, y + PieceTexels};
  }
  return pieces;
}

inline constexpr std::array<PieceRect, PieceCount> Pieces = BuildPieces();

static_assert(Pieces[14].left == 66.5f && Pieces[14].top == 11.5f);
static_assert(Pieces[37].right == 87.5f && Pieces[37].bottom == 54.5f);

// The wall bits of an edge shape (North 1, East 2, South 4, West 8), in
// shape order.
inline constexpr std::array<uint8_t, EdgeShapeCount> ShapeWallBits = {1, 3, 2, 6, 4, 12, 8, 9, 5, 10, 11, 7, 14, 13, 0};

// The edge shape of a wall-bit pattern; OpenShape for a pattern outside the
// list (walls on all four sides).
constexpr int EdgeShape(unsigned wallBits) {
  for (int s = 0; s < EdgeShapeCount; ++s) {
    if (ShapeWallBits[static_cast<size_t>(s)] == wallBits) return s;
  }
  return OpenShape;
}

}  // namespace minimapatlas
