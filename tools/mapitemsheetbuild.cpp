// orrin-mapitem-sheet-build: draws the four pictures of the item archive
// ("object_item.cat") from the game's own layout table (mapitemsheet.h), so
// that the pictures and the rectangles the map items draw them by cannot
// drift apart.
//
//   orrin-mapitem-sheet-build <output folder>
//
// Writes item_sheet.png (entry 0: one picture per item cell, the
// hallucination cell among them), stairs_animated.png (entry 1: the stairs
// and the stair trap), stairs_type1.png and stairs_type2.png (entries 2 and
// 3), each at twice its logical size (the game halves textures when it loads
// them), and the same at 1x under half/. Pictures are simple shapes, one look
// per kind of item and a marked plate per trap type; the stair sheets hold 16
// ground frames of a glowing hole and 16 standing frames of a column of light.
#include <cstdio>
#include <string>

#include "game/item/mapitemsheet.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::hueSegment;
using orrin::tools::parseColor;
using orrin::tools::Rgba;
namespace sheet = mapitemsheet;

// Drawing in the logical pixels of one picture, at the canvas' scale.
class Pen {
 public:
  Pen(Canvas& canvas, int scale, int originX, int originY)
      : canvas_(canvas), scale_(scale), x0_(originX), y0_(originY) {}
  void rect(int x, int y, int w, int h, Rgba c) { canvas_.fillRect(X(x), Y(y), w * scale_, h * scale_, c); }
  void frame(int x, int y, int w, int h, int t, Rgba c) {
    canvas_.frame(X(x), Y(y), w * scale_, h * scale_, t * scale_, c);
  }
  void oval(int x, int y, int w, int h, Rgba c) { canvas_.ellipse(X(x), Y(y), w * scale_, h * scale_, c); }
  void shade(int x, int y, int w, int h, Rgba from, Rgba to) {
    canvas_.gradient(X(x), Y(y), w * scale_, h * scale_, from, to, true);
  }

 private:
  int X(int x) const { return (x0_ + x) * scale_; }
  int Y(int y) const { return (y0_ + y) * scale_; }
  Canvas& canvas_;
  int scale_;
  int x0_;
  int y0_;
};

// A colour of a wheel of n steps, for the trap plates.
Rgba Hue(int i, int n) {
  const int h = (i * 1536) / n;  // six segments of 256
  const auto f = static_cast<uint8_t>(h % 256);
  return hueSegment(h / 256, f, static_cast<uint8_t>(255 - f), 0, 255);
}

const Rgba kOutline = parseColor("#202028ff");
const Rgba kShadow = parseColor("#00000060");

// Every picture stands on a soft shadow at the foot of its cell.
void Shadow(Pen& pen) { pen.oval(30, 104, 68, 16, kShadow); }

void Blade(Pen& pen, Rgba steel, Rgba grip) {
  for (int i = 0; i < 12; ++i) pen.rect(30 + i * 5, 84 - i * 6, 10, 10, steel);
  pen.rect(22, 80, 26, 6, grip);
  pen.rect(28, 86, 8, 16, grip);
}

void Bottle(Pen& pen, Rgba glass) {
  pen.rect(54, 34, 20, 16, parseColor("#c8d0d8ff"));
  pen.rect(58, 26, 12, 8, parseColor("#8a5a30ff"));
  pen.oval(38, 46, 52, 58, kOutline);
  pen.oval(41, 49, 46, 52, glass);
  pen.oval(50, 58, 10, 14, parseColor("#ffffffa0"));
}

void Orb(Pen& pen, Rgba body, bool marked) {
  pen.oval(34, 40, 60, 60, kOutline);
  pen.oval(37, 43, 54, 54, body);
  pen.oval(48, 52, 16, 12, parseColor("#ffffffb0"));
  if (marked) pen.frame(30, 36, 68, 68, 3, parseColor("#ffe060ff"));
}

void Pellets(Pen& pen, Rgba c) {
  pen.oval(40, 60, 26, 26, kOutline);
  pen.oval(43, 63, 20, 20, c);
  pen.oval(64, 70, 22, 22, kOutline);
  pen.oval(67, 73, 16, 16, c);
  pen.oval(54, 44, 18, 18, kOutline);
  pen.oval(57, 47, 12, 12, c);
}

void Box(Pen& pen, Rgba body, Rgba trim) {
  pen.rect(30, 50, 68, 50, kOutline);
  pen.shade(33, 53, 62, 44, body, orrin::tools::shade(body, -60));
  pen.rect(33, 68, 62, 5, trim);
}

// The look of item cell `cell`.
void DrawItemCell(Pen& pen, int cell) {
  Shadow(pen);
  if (cell >= sheet::TrapFirstCell) {
    const int trap = cell - sheet::TrapFirstCell;
    const Rgba mark = Hue(trap, sheet::TrapTypeCount);
    pen.rect(16, 36, 96, 72, kOutline);
    pen.shade(19, 39, 90, 66, parseColor("#6a6a74ff"), parseColor("#3a3a44ff"));
    pen.oval(40, 48, 48, 48, mark);
    pen.oval(50, 58, 28, 28, kOutline);
    // The type in dots (1 to 4) over bars (0 to 7), so neighbouring plates differ.
    for (int dot = 0; dot <= trap % 4; ++dot) pen.rect(24 + dot * 8, 96, 5, 5, mark);
    for (int bar = 0; bar < trap / 4; ++bar) pen.rect(80 + bar * 4, 92, 2, 10, mark);
    return;
  }
  switch (cell) {
    case 0: Blade(pen, parseColor("#d8dce8ff"), parseColor("#8a5a30ff")); break;  // weapon
    case 1:                                                                          // shield
      pen.oval(28, 28, 72, 80, kOutline);
      pen.oval(32, 32, 64, 72, parseColor("#4a70b8ff"));
      pen.rect(60, 36, 8, 64, parseColor("#d8c060ff"));
      break;
    case 2:  // amulet
      pen.oval(40, 24, 48, 40, parseColor("#c8a040ff"));
      pen.oval(46, 30, 36, 28, parseColor("#30281cff"));
      pen.oval(44, 56, 40, 44, kOutline);
      pen.oval(48, 60, 32, 36, parseColor("#d04070ff"));
      break;
    case 4: Bottle(pen, parseColor("#40b060e0")); break;   // drug
    case 12: Bottle(pen, parseColor("#d05050e0")); break;  // drug with its own icon
    case 5:                                                // card
      pen.rect(36, 28, 56, 76, kOutline);
      pen.rect(39, 31, 50, 70, parseColor("#f0e8d0ff"));
      pen.oval(50, 50, 28, 28, parseColor("#c03030ff"));
      break;
    case 6:  // tag
      pen.rect(44, 24, 40, 80, kOutline);
      pen.rect(47, 27, 34, 74, parseColor("#f0e060ff"));
      pen.rect(52, 44, 24, 4, parseColor("#c03030ff"));
      pen.rect(52, 56, 24, 4, parseColor("#c03030ff"));
      pen.rect(52, 68, 24, 4, parseColor("#c03030ff"));
      break;
    case 7:  // gap bag
      pen.oval(26, 40, 76, 60, parseColor("#6a2a8aff"));
      pen.oval(38, 56, 52, 28, parseColor("#100418ff"));
      pen.oval(56, 64, 6, 6, parseColor("#ff4060ff"));
      pen.oval(68, 64, 6, 6, parseColor("#ff4060ff"));
      break;
    case 8: Orb(pen, parseColor("#50a0e0ff"), false); break;
    case 24: Orb(pen, parseColor("#e0a050ff"), true); break;
    case 9:  // other goods
      pen.oval(32, 56, 64, 44, kOutline);
      pen.oval(35, 59, 58, 38, parseColor("#8a8a80ff"));
      break;
    case 10:  // money
      for (int i = 0; i < 3; ++i) {
        pen.oval(30 + i * 20, 64 - i * 10, 36, 30, kOutline);
        pen.oval(33 + i * 20, 67 - i * 10, 30, 24, parseColor("#f0c830ff"));
      }
      break;
    case 11:  // food
      pen.oval(30, 48, 68, 52, kOutline);
      pen.oval(33, 51, 62, 46, parseColor("#d09050ff"));
      pen.oval(44, 56, 20, 10, parseColor("#f0c890ff"));
      break;
    case 13:  // material
      pen.rect(48, 34, 20, 66, kOutline);
      pen.shade(51, 37, 14, 60, parseColor("#a0f0f0ff"), parseColor("#3090a0ff"));
      pen.rect(68, 54, 16, 46, kOutline);
      pen.shade(71, 57, 10, 40, parseColor("#a0f0f0ff"), parseColor("#3090a0ff"));
      break;
    case 14:  // newspapers, the invisible stair and what a hallucinating viewer sees
      pen.oval(28, 34, 72, 70, parseColor("#ff70c0c0"));
      pen.oval(42, 48, 44, 42, parseColor("#70e0ffc0"));
      pen.oval(54, 60, 20, 18, parseColor("#fff070ff"));
      break;
    case 15: Pellets(pen, parseColor("#ff3030ff")); break;  // power
    case 16: Pellets(pen, parseColor("#ff9030ff")); break;
    case 20: Pellets(pen, parseColor("#30c0ffff")); break;  // fuel
    case 21: Pellets(pen, parseColor("#60ff60ff")); break;
    case 17:  // surprise ball
      pen.oval(36, 44, 56, 56, kOutline);
      pen.oval(39, 47, 50, 50, parseColor("#f0f0f0ff"));
      pen.rect(39, 68, 50, 8, parseColor("#d03030ff"));
      break;
    case 18: Box(pen, parseColor("#a06a30ff"), parseColor("#f0d060ff")); break;  // a revealed mimic
    case 19:                                                                      // fuel can
      pen.rect(38, 40, 52, 62, kOutline);
      pen.shade(41, 43, 46, 56, parseColor("#e04040ff"), parseColor("#801818ff"));
      pen.rect(56, 30, 16, 10, kOutline);
      break;
    case 23:  // scroll
      pen.rect(34, 44, 60, 50, kOutline);
      pen.rect(37, 47, 54, 44, parseColor("#f0e0b0ff"));
      pen.rect(30, 42, 8, 54, parseColor("#a07040ff"));
      pen.rect(90, 42, 8, 54, parseColor("#a07040ff"));
      break;
    default:  // cells no item shows
      pen.frame(40, 48, 48, 48, 2, parseColor("#80808080"));
      break;
  }
}

// One frame of a stair sheet: the glowing hole on the ground (flat) and the
// column of light over it (standing). The glow swells and ebbs over the 16
// frames; sparks rise through the column.
void DrawStairFrame(Canvas& canvas, int scale, int frame, Rgba glow) {
  const int pulse = frame < 8 ? frame : 16 - frame;  // 0 .. 8 .. 1
  int x = 0, y = 0;
  sheet::FrameOrigin(sheet::FlatLayout, frame, x, y);
  Pen flat(canvas, scale, x, y);
  Rgba ring = glow;
  ring.a = static_cast<uint8_t>(120 + pulse * 15);
  flat.oval(14, 30, 100, 80, ring);
  flat.oval(24, 40, 80, 60, parseColor("#0c0c18ff"));
  flat.rect(40, 56, 48, 6, parseColor("#5a5a6aff"));
  flat.rect(44, 68, 40, 6, parseColor("#44445aff"));
  flat.rect(48, 80, 32, 6, parseColor("#30304aff"));

  sheet::FrameOrigin(sheet::StandingLayout, frame, x, y);
  Pen standing(canvas, scale, x, y);
  Rgba top = glow;
  top.a = 0;
  Rgba foot = glow;
  foot.a = static_cast<uint8_t>(60 + pulse * 10);
  standing.shade(34, 40, 60, 200, top, foot);
  for (int spark = 0; spark < 4; ++spark) {
    const int rise = (frame * 12 + spark * 48) % 192;
    standing.oval(40 + spark * 14, 228 - rise, 6, 6, parseColor("#ffffffd0"));
  }
}

Canvas ItemSheet(int scale) {
  Canvas canvas(sheet::SheetWidth * scale, sheet::SheetHeight * scale);
  for (int cell = 0; cell < sheet::CellCount; ++cell) {
    const sheet::Cell& c = sheet::Cells[static_cast<size_t>(cell)];
    Pen pen(canvas, scale, c.x, c.y);
    DrawItemCell(pen, cell);
  }
  return canvas;
}

Canvas StairSheet(int scale, Rgba glow) {
  Canvas canvas(sheet::AnimSheetWidth * scale, sheet::AnimSheetHeight * scale);
  for (int frame = sheet::FirstFrame; frame <= sheet::LastFrame; ++frame) DrawStairFrame(canvas, scale, frame, glow);
  return canvas;
}

bool Write(const Canvas& canvas, const std::string& path) {
  if (canvas.writePng(path)) return true;
  std::fprintf(stderr, "orrin-mapitem-sheet-build: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orrin-mapitem-sheet-build <output folder>\n");
    return 2;
  }
  static_assert(sheet::HallucinationCell.x == sheet::Cells[sheet::PlainCell].x &&
                    sheet::HallucinationCell.y == sheet::Cells[sheet::PlainCell].y,
                "the hallucination picture is drawn as the plain cell");
  const std::string out = argv[1];
  struct Picture {
    const char* name;
    Canvas (*draw)(int scale);
  };
  const Picture pictures[] = {
      {"item_sheet.png", &ItemSheet},
      {"stairs_animated.png", [](int scale) { return StairSheet(scale, parseColor("#60a0ffff")); }},
      {"stairs_type1.png", [](int scale) { return StairSheet(scale, parseColor("#60ff90ff")); }},
      {"stairs_type2.png", [](int scale) { return StairSheet(scale, parseColor("#ffa040ff")); }},
  };
  for (const Picture& picture : pictures) {
    if (!Write(picture.draw(2), out + "/" + picture.name)) return 1;
    if (!Write(picture.draw(1), out + "/half/" + picture.name)) return 1;
  }
  return 0;
}
