// orrin-minimap-atlas-build: draws the minimap atlas (menu_dungeon.cat entry
// 11) from the game's own piece table (minimapatlas.h), so that the pictures
// and the rectangles the minimap reads them by cannot drift apart.
//
//   orrin-minimap-atlas-build <atlas.png> [<half-size atlas.png>]
//
// The atlas is 88 x 55 logical texels, written at twice that size (the game
// halves textures when it loads them) and optionally at 1x for the half-size
// data. Ground pieces are faint tiles (the floor and what stands on it show
// through) with a bright line on each wall side of their edge shape (room
// ground warm, corridor ground cool); markers are round dots, one colour per
// kind. Each picture fills its whole 11-texel
// square, since filtering at a piece's edge reads the texel past it.
#include <cstdio>

#include "game/dungeon/minimapatlas.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::parseColor;
namespace atlas = minimapatlas;

constexpr int kScale = 2;

void drawGround(Canvas& canvas, int x, int y, int shape, bool corridor) {
  // The whole grid square: filtering at the piece's edge reads the texel past it.
  const int size = atlas::GridTexels * kScale;
  canvas.fillRect(x, y, size, size, parseColor(corridor ? "#5878a050" : "#a0885850"));
  const unsigned walls = atlas::ShapeWallBits[static_cast<size_t>(shape)];
  const auto edge = parseColor(corridor ? "#c8e0ffff" : "#fff0c8ff");
  const int t = 2 * kScale;  // two logical texels
  if (walls & 1) canvas.fillRect(x, y, size, t, edge);
  if (walls & 2) canvas.fillRect(x + size - t, y, t, size, edge);
  if (walls & 4) canvas.fillRect(x, y + size - t, size, t, edge);
  if (walls & 8) canvas.fillRect(x, y, t, size, edge);
}

void drawMarker(Canvas& canvas, int x, int y, int marker) {
  const char* colours[] = {
      "#ffe040ff",  // the player
      "#40e060ff",  // friend
      "#f0f0f0ff",  // non-player actor
      "#ff4040ff",  // enemy
      "#40d0ffff",  // item
      "#c060ffff",  // trap
      "#ff9020ff",  // stairs
      "#a07040ff",  // landform
  };
  const int size = atlas::GridTexels * kScale;
  canvas.ellipse(x + 2, y + 2, size - 4, size - 4, parseColor("#000000c0"));
  canvas.ellipse(x + 4, y + 4, size - 8, size - 8, parseColor(colours[marker - atlas::ViewerMarker]));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: orrin-minimap-atlas-build <atlas.png> [<half-size atlas.png>]\n");
    return 2;
  }
  Canvas canvas(atlas::Width * kScale, atlas::Height * kScale);
  for (int piece = 0; piece < atlas::PieceCount; ++piece) {
    int column = 0, row = 0;
    atlas::PieceCell(piece, column, row);
    const int x = column * atlas::GridTexels * kScale;
    const int y = row * atlas::GridTexels * kScale;
    if (piece < atlas::CorridorPieces) {
      drawGround(canvas, x, y, piece, false);
    } else if (piece < atlas::ViewerMarker) {
      drawGround(canvas, x, y, piece - atlas::CorridorPieces, true);
    } else {
      drawMarker(canvas, x, y, piece);
    }
  }
  if (!canvas.writePng(argv[1])) {
    std::fprintf(stderr, "orrin-minimap-atlas-build: cannot write %s\n", argv[1]);
    return 1;
  }
  if (argc == 3 && !canvas.halved().writePng(argv[2])) {
    std::fprintf(stderr, "orrin-minimap-atlas-build: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
