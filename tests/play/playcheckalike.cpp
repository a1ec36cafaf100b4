/*
 * Judges two pictures of equal size by one measure at two scales: over the whole picture, where a
 * broad change of colour shows, then over a grid of blocks, where a small part that differs is not
 * lost in the mean. The pair must load first, since the grid comes from the first picture's size
 * and is used on both. Failures are counted, not returned at once, so one run reports each block
 * that is off.
 */
#include "play/playcheckalike.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "play/playcheckpicture.h"

namespace {

// The largest mean absolute difference of a colour channel over a block of
// `a` against `b`'s pixels (dx, dy) off (held inside `b`), the excepted
// rectangle left out; 0 when nothing is left.
double BlockDifference(const CheckPicture& a, const CheckPicture& b, const AlikeRect& block, int dx, int dy,
                       const std::optional<AlikeRect>& except) {
  std::array<long long, 3> sums{};
  long long count = 0;
  for (int y = block.top; y < block.bottom; ++y) {
    for (int x = block.left; x < block.right; ++x) {
      if (except && x >= except->left && x < except->right && y >= except->top && y < except->bottom) continue;
      const stbi_uc* p = a.at(x, y);
      // Holding the position inside `b` repeats its edge pixels: x = 0 with dx = -2 reads column
      // 0.
      const stbi_uc* q = b.at(std::clamp(x + dx, 0, b.width - 1), std::clamp(y + dy, 0, b.height - 1));
      for (size_t c = 0; c < 3; ++c) sums[c] += std::abs(int(p[c]) - int(q[c]));
      ++count;
    }
  }
  if (count == 0) return 0;
  // The worst channel decides, so a change in one colour is not thinned by the others: sums of 0,
  // 0 and 6400 over 64 pixels give 100, not 33.
  return static_cast<double>(*std::max_element(sums.begin(), sums.end())) / static_cast<double>(count);
}

}  // namespace

int CheckPicturesAlike(const std::string& first, const std::string& second, const std::optional<AlikeRect>& except) {
  CheckPicture a, b;
  if (!LoadCheckPicturePair(first, second, a, b)) return 1;
  int failures = 0;
  const double whole = BlockDifference(a, b, {0, 0, a.width, a.height}, 0, 0, except);
  std::printf("%s against %s: mean difference %.2f\n", first.c_str(), second.c_str(), whole);
  if (whole > kAlikeMeanLimit) {
    std::fprintf(stderr, "orrin-play-check: %s and %s differ by %.2f on average in a channel, more than %.0f\n",
                 first.c_str(), second.c_str(), whole, kAlikeMeanLimit);
    ++failures;
  }
  double worst = 0;
  for (int y = 0; y < a.height; y += kAlikeBlockSide) {
    for (int x = 0; x < a.width; x += kAlikeBlockSide) {
      const AlikeRect block{x, y, std::min(a.width, x + kAlikeBlockSide), std::min(a.height, y + kAlikeBlockSide)};
      // The block as it stands, then, only when that is off, its best place nearby.
      double best = BlockDifference(a, b, block, 0, 0, except);
      // Both loops stop at the first offset within the limit, so `best`, and with it the `worst`
      // printed at the end, need not be the smallest difference nearby.
      for (int dy = -kAlikeShift; dy <= kAlikeShift && best > kAlikeBlockLimit; ++dy) {
        for (int dx = -kAlikeShift; dx <= kAlikeShift && best > kAlikeBlockLimit; ++dx) {
          best = std::min(best, BlockDifference(a, b, block, dx, dy, except));
        }
      }
      worst = std::max(worst, best);
      if (best > kAlikeBlockLimit) {
        std::fprintf(stderr, "orrin-play-check: %s and %s differ by %.1f in the block at %d,%d, more than %.0f\n",
                     first.c_str(), second.c_str(), best, x, y, kAlikeBlockLimit);
        ++failures;
      }
    }
  }
  std::printf("%s against %s: the most different block %.1f\n", first.c_str(), second.c_str(), worst);
  return failures == 0 ? 0 : 1;
}
