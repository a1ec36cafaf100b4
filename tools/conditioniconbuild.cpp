// orrin-condition-icon-build: draws the six condition icon sheets
// (status_effects.cat entries 0..5) from the game's own icon records, so the
// pictures and the rectangles the game draws them by cannot drift apart.
//
//   orrin-condition-icon-build <output folder>
//
// Writes sheet_0.png .. sheet_5.png at twice the logical size (the game
// halves textures when it loads them) and half/sheet_N.png at 1x for the
// half-size data. Every frame of an icon is a soft disc in the icon's own
// hue that swells and shrinks over the cycle, with a marker that walks round
// it, so the animation and the frame order can be seen; the starvation icon
// is an empty bowl.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/condition/conditiontypes.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::hueSegment;
using orrin::tools::Rgba;

constexpr int kScale = 2;
constexpr int kSheetCount = 6;
constexpr double kPi = 3.14159265358979323846;

struct Size {
  int width = 0;
  int height = 0;
};

int RowsOf(const ConditionIconRecord& r) {
  return r.columns < 2 ? 1 : (r.frameCount + r.columns - 1) / r.columns;
}
int ColumnsOf(const ConditionIconRecord& r) { return r.columns < 2 ? r.frameCount : r.columns; }

// The logical size of a sheet: what its records reach, at least 64 square.
Size SheetSize(int sheet) {
  Size size{64, 64};
  for (int icon = 0; icon < kConditionIconCount; ++icon) {
    const ConditionIconRecord& r = *GetConditionIconRecord(icon);
    if (r.sheet != sheet) continue;
    size.width = std::max(size.width, r.sourceX + r.width * ColumnsOf(r));
    size.height = std::max(size.height, r.sourceY + r.height * RowsOf(r));
  }
  return size;
}

Rgba Hue(int icon) {
  // Evenly spread hues, bright and opaque.
  const double h = std::fmod(icon * 0.618033988749895, 1.0) * 6.0;
  const double f = h - std::floor(h);
  const auto c = [](double v) { return static_cast<uint8_t>(std::lround(90 + 165 * v)); };
  return hueSegment(static_cast<int>(h), c(f), c(1 - f), c(0), c(1));
}

void DrawFrame(Canvas& canvas, int icon, const ConditionIconRecord& r, int frame) {
  const int column = r.columns < 2 ? frame : frame % r.columns;
  const int row = r.columns < 2 ? 0 : frame / r.columns;
  const int x = (r.sourceX + column * r.width) * kScale;
  const int y = (r.sourceY + row * r.height) * kScale;
  const int w = r.width * kScale;
  const int h = r.height * kScale;
  const double phase = static_cast<double>(frame) / std::max<int>(r.frameCount, 1);
  const int cx = x + w / 2;
  const int cy = y + h / 2;
  const int side = std::min(w, h);
  if (icon == kStarvationIcon) {
    // An empty bowl that rocks from side to side.
    const int tilt = static_cast<int>(std::lround(std::sin(phase * 2 * kPi) * side / 10));
    canvas.ellipse(cx - side / 3 + tilt, cy - side / 8, side * 2 / 3, side / 3, Rgba{236, 226, 200, 255});
    canvas.ellipse(cx - side / 4 + tilt, cy - side / 10, side / 2, side / 6, Rgba{120, 96, 64, 255});
    return;
  }
  const Rgba hue = Hue(icon);
  const int radius = static_cast<int>(side * (0.30 + 0.08 * std::sin(phase * 2 * kPi)));
  canvas.ellipse(cx - radius, cy - radius, radius * 2, radius * 2, Rgba{hue.r, hue.g, hue.b, 200});
  canvas.ellipse(cx - radius / 2, cy - radius / 2, radius, radius, Rgba{255, 255, 255, 120});
  const int mx = cx + static_cast<int>(std::lround(std::cos(phase * 2 * kPi) * (radius + side / 12)));
  const int my = cy + static_cast<int>(std::lround(std::sin(phase * 2 * kPi) * (radius + side / 12)));
  const int dot = std::max(side / 10, 2);
  canvas.ellipse(mx - dot / 2, my - dot / 2, dot, dot, Rgba{255, 255, 255, 255});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orrin-condition-icon-build <output folder>\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (int sheet = 0; sheet < kSheetCount; ++sheet) {
    const Size size = SheetSize(sheet);
    Canvas canvas(size.width * kScale, size.height * kScale);
    for (int icon = 0; icon < kConditionIconCount; ++icon) {
      const ConditionIconRecord& r = *GetConditionIconRecord(icon);
      if (r.sheet != sheet) continue;
      for (int frame = 0; frame < r.frameCount; ++frame) DrawFrame(canvas, icon, r, frame);
    }
    const std::string name = "sheet_" + std::to_string(sheet) + ".png";
    if (!canvas.writePng(folder + "/" + name) || !canvas.halved().writePng(folder + "/half/" + name)) {
      std::fprintf(stderr, "orrin-condition-icon-build: cannot write %s under %s\n", name.c_str(), folder.c_str());
      return 1;
    }
  }
  return 0;
}
