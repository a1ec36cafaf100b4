// orrin-title-atlas-build: draws the title atlas (menu_dungeon.cat entry 24)
// from the title windows' own rectangle table (game/title/titleart.h), so
// that the pictures and the rectangles the windows cut them by cannot drift
// apart.
//
//   orrin-title-atlas-build <face.ttf> <atlas.png> [<half-size atlas.png>]
//
// The atlas is 2048 logical texels square, written at twice that size (the
// game halves textures when it loads them) and optionally at 1x for the
// half-size data. Each picture fills its whole rectangle: bands fade out
// toward their ends, slots and headers are framed plates (a header carries
// its window's title in the face given), marks, ring and arrow are simple
// shapes that show their orientation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "game/title/titleart.h"
#include "imagekit/canvastext.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::parseColor;
using orrin::tools::Rgba;
using titleart::Picture;

constexpr int kScale = 2;

struct Box {
  int x, y, w, h;
};

Box scaled(const Orrin::UI::UvRect& r) {
  return {static_cast<int>(r.left) * kScale, static_cast<int>(r.top) * kScale,
          static_cast<int>(r.right - r.left) * kScale, static_cast<int>(r.bottom - r.top) * kScale};
}

// A band: a dark body fading out over its left and right thirds, gold
// lines along its top and bottom.
void drawBand(Canvas& c, const Box& b) {
  const Rgba body = parseColor("#101830d8");
  const Rgba clear = parseColor("#10183000");
  const int end = std::min(b.w / 3, 400 * kScale);
  c.gradient(b.x, b.y, end, b.h, clear, body, false);
  c.fillRect(b.x + end, b.y, b.w - 2 * end, b.h, body);
  c.gradient(b.x + b.w - end, b.y, end, b.h, body, clear, false);
  c.fillRect(b.x + end / 2, b.y + 4, b.w - end, 3 * kScale, parseColor("#e8c870ff"));
  c.fillRect(b.x + end / 2, b.y + b.h - 4 - 3 * kScale, b.w - end, 3 * kScale, parseColor("#e8c870ff"));
}

void drawPlate(Canvas& c, const Box& b, const char* from, const char* to, const char* edge) {
  c.gradient(b.x, b.y, b.w, b.h, parseColor(from), parseColor(to), true);
  c.frame(b.x, b.y, b.w, b.h, 3 * kScale, parseColor(edge));
}

// A slot card: a framed plate with a small round emblem in its top left
// corner; the slot's lines are written over the rest of it, from 64 texels
// below its top down to its foot, right-aligned near its right edge.
void drawSlot(Canvas& c, const Box& b) {
  drawPlate(c, b, "#34508cff", "#141c38ff", "#f0e0b0ff");
  c.frame(b.x + 12 * kScale, b.y + 12 * kScale, b.w - 24 * kScale, b.h - 24 * kScale, kScale, parseColor("#a0b0e0ff"));
  const int d = 36 * kScale;
  c.ellipse(b.x + 20 * kScale, b.y + 18 * kScale, d, d, parseColor("#f0d890ff"));
}

// A right-pointing triangle, row by row.
void drawArrow(Canvas& c, const Box& b) {
  for (int row = 0; row < b.h; ++row) {
    const int half = b.h / 2;
    const int reach = b.w * (half - std::abs(row - half)) / std::max(half, 1);
    c.fillRect(b.x, b.y + row, reach, 1, parseColor("#fff0c0ff"));
  }
}

void drawRing(Canvas& c, const Box& b) {
  c.ellipse(b.x, b.y, b.w, b.h, parseColor("#f0f0ffe0"));
  c.ellipse(b.x + b.w / 5, b.y + b.h / 5, b.w * 3 / 5, b.h * 3 / 5, parseColor("#202840ff"));
  c.ellipse(b.x + b.w / 2 - b.w / 10, b.y, b.w / 5, b.h / 5, parseColor("#ffc040ff"));
}

// The titles the headers carry; the header's picture is the window's title.
struct HeaderTitle {
  const Orrin::UI::UvRect* rect;
  const char* words;
};
constexpr HeaderTitle kHeaderTitles[] = {
    {&titleart::kSlotHeader, "Save Slots"}, {&titleart::kOverwriteHeader, "Overwrite"},
    {&titleart::kTakeOverHeader, "Take Over"}, {&titleart::kCopyHeader, "Copy"},
    {&titleart::kDeleteHeader, "Delete"},    {&titleart::kHelpHeader, "Help"},
    {&titleart::kInheritHeader, "Earlier Game"}, {&titleart::kSigninHeader, "Sign In"},
};
constexpr int kHeaderTitlePixels = 56 * kScale;

const char* headerTitle(const Orrin::UI::UvRect* rect) {
  for (const HeaderTitle& title : kHeaderTitles) {
    if (title.rect == rect) return title.words;
  }
  return nullptr;
}

void drawPiece(Canvas& c, const orrin::tools::TextFace& face, const titleart::AtlasPiece& piece) {
  const Box b = scaled(*piece.rect);
  switch (piece.picture) {
    case Picture::Band: drawBand(c, b); break;
    case Picture::Slot: drawSlot(c, b); break;
    case Picture::Glow: c.ellipse(b.x, b.y, b.w, b.h, parseColor("#fff8d060")); break;
    case Picture::Header:
      drawPlate(c, b, "#f4e4b0ff", "#c09040ff", "#fffaf0ff");
      if (const char* words = headerTitle(piece.rect)) {
        face.drawCentred(c, words, b.x, b.y, b.w, b.h, kHeaderTitlePixels, parseColor("#4a2c0cff"));
      }
      break;
    case Picture::Indicator:
      c.fillRect(b.x, b.y, b.w, b.h, parseColor("#00000080"));
      c.frame(b.x, b.y, b.w, b.h, kScale, parseColor("#ffffff60"));
      break;
    case Picture::Ring: drawRing(c, b); break;
    case Picture::Mark: {
      const bool success = piece.rect == &titleart::kSuccessMark;
      c.ellipse(b.x, b.y, b.w, b.h, parseColor(success ? "#40c060ff" : "#d04040ff"));
      c.fillRect(b.x + b.w / 4, b.y + b.h / 2 - kScale * 2, b.w / 2, kScale * 4, parseColor("#ffffffff"));
      if (!success) break;
      c.fillRect(b.x + b.w / 2 - kScale * 2, b.y + b.h / 4, kScale * 4, b.h / 2, parseColor("#ffffffff"));
      break;
    }
    case Picture::Arrow: drawArrow(c, b); break;
    case Picture::Field:
      c.fillRect(b.x, b.y, b.w, b.h, parseColor("#08102080"));
      c.frame(b.x, b.y, b.w, b.h, 4 * kScale, parseColor("#c0c8e0ff"));
      break;
    case Picture::Background:
      c.gradient(b.x, b.y, b.w, b.h, parseColor("#203060ff"), parseColor("#080c18ff"), true);
      break;
    case Picture::Strip: drawPlate(c, b, "#5070b0ff", "#283868ff", "#e0e8ffff"); break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: orrin-title-atlas-build <face.ttf> <atlas.png> [<half-size atlas.png>]\n");
    return 2;
  }
  const int size = static_cast<int>(titleart::kTitleAtlasSize) * kScale;
  Canvas canvas(size, size);
  try {
    const orrin::tools::TextFace face(argv[1]);
    for (const titleart::AtlasPiece& piece : titleart::kAtlasPieces) drawPiece(canvas, face, piece);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-title-atlas-build: %s\n", error.what());
    return 1;
  }
  if (!canvas.writePng(argv[2])) {
    std::fprintf(stderr, "orrin-title-atlas-build: cannot write %s\n", argv[2]);
    return 1;
  }
  if (argc == 4 && !canvas.halved().writePng(argv[3])) {
    std::fprintf(stderr, "orrin-title-atlas-build: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
