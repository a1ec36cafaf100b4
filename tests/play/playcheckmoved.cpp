/*
 * Takes the view's size and the landform boxes from a transcript, maps each box from view to
 * picture coordinates and counts the pixels in it that are not identical in the two pictures. The
 * transcript is read to its end before a box is mapped, as the scale needs the view's size. An
 * unusable transcript or picture ends the check at once, while a box that fails is counted and the
 * rest are still looked at.
 */
#include "play/playcheckmoved.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <vector>

#include "game/dictionaries/landformtable.h"
#include "play/playcheckpicture.h"

namespace {

struct LandformBox {
  std::string line;
  double left = 0, top = 0, right = 0, bottom = 0;
  bool still = false;
};

// Kinds whose every drawn layer is a single frame (a basket, a shrine, the
// growing stages) do not animate: there is nothing to see move.
bool IsStillKind(const std::string& name) {
  // A name that is not in the table gives false, so its box is compared like an animated one.
  // Empty layers are passed over.
  for (int type = 0; type < LandformTypeCount; ++type) {
    if (name != LandformTypeNames[static_cast<size_t>(type)]) continue;
    for (const LandformFrameAnim* anim : LandformTable[static_cast<size_t>(type)].layers) {
      if (anim != nullptr && anim->firstFrame != anim->lastFrame) return false;
    }
    return true;
  }
  return false;
}

}  // namespace

int CheckLandformsMoved(const std::string& first, const std::string& later, const std::string& transcript,
                        int share) {
  std::ifstream in(transcript);
  if (!in) {
    std::fprintf(stderr, "orrin-play-check: %s cannot be read\n", transcript.c_str());
    return 1;
  }
  const std::regex viewLine(R"(frame: view ([0-9]+)x([0-9]+))");
  const std::regex boxLine(R"(frame: landform ([A-Za-z0-9-]+) at [0-9]+,[0-9]+, box (-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+))");
  double viewWidth = 0, viewHeight = 0;
  std::vector<LandformBox> boxes;
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, viewLine)) {
      viewWidth = std::stod(m[1]);
      viewHeight = std::stod(m[2]);
    } else if (std::regex_match(line, m, boxLine)) {
      // Dropping the 7 characters of "frame: " leaves the text that names this box in the
      // messages.
      boxes.push_back({line.substr(7), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5]),
                       IsStillKind(m[1])});
    }
  }
  if (viewWidth <= 0 || viewHeight <= 0 || boxes.empty()) {
    std::fprintf(stderr, "orrin-play-check: %s names no view or no landform of the picture\n", transcript.c_str());
    return 1;
  }
  CheckPicture a, b;
  if (!LoadCheckPicturePair(first, later, a, b)) return 1;
  // The view fills the picture's width or height and is centred in the other.
  const double scale = std::min(a.width / viewWidth, a.height / viewHeight);
  // A 1024 x 768 view in a 1280 x 720 picture gets the scale min(1.25, 0.9375) = 0.9375: it is 960
  // wide, starts 160 pixels in and has no offset from the top.
  const double offsetX = (a.width - viewWidth * scale) / 2;
  const double offsetY = (a.height - viewHeight * scale) / 2;
  int failures = 0;
  for (const LandformBox& box : boxes) {
    const int x0 = std::max(0, static_cast<int>(offsetX + box.left * scale));
    const int y0 = std::max(0, static_cast<int>(offsetY + box.top * scale));
    const int x1 = std::min(a.width, static_cast<int>(offsetX + box.right * scale));
    const int y1 = std::min(a.height, static_cast<int>(offsetY + box.bottom * scale));
    // Clipping left nothing of the box. This comes before the test for still kinds, so those must
    // lie in the picture too.
    if (x0 >= x1 || y0 >= y1) {
      std::fprintf(stderr, "orrin-play-check: %s lies outside the picture\n", box.line.c_str());
      ++failures;
      continue;
    }
    if (box.still) {
      std::printf("%s: a still kind, not compared\n", box.line.c_str());
      continue;
    }
    long differ = 0;
    for (int y = y0; y < y1; ++y) {
      const size_t row = static_cast<size_t>(y) * static_cast<size_t>(a.width);
      for (int x = x0; x < x1; ++x) {
        const size_t at = (row + static_cast<size_t>(x)) * 3;
        // One differing byte of the three is enough, and the pixel still counts once.
        differ += !std::equal(a.pixels.get() + at, a.pixels.get() + at + 3, b.pixels.get() + at);
      }
    }
    const long area = static_cast<long>(x1 - x0) * (y1 - y0);
    std::printf("%s: %ld of %ld pixels differ\n", box.line.c_str(), differ, area);
    // Multiplying avoids a rounded percentage: with a share of 5, 50 of 1000 pixels pass and 49
    // fail.
    if (differ * 100 < area * share) {
      std::fprintf(stderr, "orrin-play-check: %s did not move: %ld of %ld pixels differ, %d %% wanted\n",
                   box.line.c_str(), differ, area, share);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
