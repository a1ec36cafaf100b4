/*
 * Holds the digit atlas rectangles of three sizes and wraps them, at compile time, in the frame
 * records that number labels and menu tables read. Each frame points at its rectangle instead of
 * copying it, so the rectangle arrays must live as long as the sets. The order is part of the
 * contract: a digit's value is its index, and the separator is index 10.
 */
#include "game/art/numberdigits.h"

#include <cstddef>
#include <iterator>

namespace Orrin::UI {

namespace {

// Glyph rectangles in the digit atlas: digits 0 to 9, then the separator.
constexpr UvRect kLargeRects[] = {
    {1, 1, 35, 42},    {1, 44, 35, 85},    {1, 87, 35, 128},   {1, 130, 35, 171}, {1, 173, 35, 214},
    {59, 1, 93, 42},   {37, 49, 71, 90},   {37, 92, 71, 133},  {37, 135, 71, 176}, {59, 212, 93, 253},
    {232, 1, 254, 27},
};
constexpr UvRect kMediumRects[] = {
    {1, 216, 28, 248},  {30, 216, 57, 248}, {37, 178, 64, 210}, {66, 178, 93, 210}, {73, 44, 100, 76},
    {95, 1, 122, 33},   {73, 78, 100, 110}, {73, 112, 100, 144}, {95, 176, 122, 208}, {95, 210, 122, 242},
    {37, 1, 55, 23},
};
constexpr UvRect kSmallRects[] = {
    {124, 1, 149, 29},  {102, 65, 127, 93},  {102, 95, 127, 123}, {103, 125, 128, 153}, {129, 65, 154, 93},
    {129, 95, 154, 123}, {132, 31, 157, 59}, {151, 1, 176, 29},   {178, 1, 203, 29},    {205, 1, 230, 29},
    {37, 25, 55, 47},
};

// A function cannot return a plain array, so the struct carries it out of MakeFrames.
template <size_t N>
struct FrameTable {
  SpriteFrameDef frames[N];
};

template <size_t N>
constexpr FrameTable<N> MakeFrames(const UvRect (&rects)[N]) {
  FrameTable<N> table{};
  for (size_t i = 0; i < N; ++i) table.frames[i] = SpriteFrameDef{&rects[i], 0.0f, 0.0f, 0};
  return table;
}

constexpr auto kLargeFrames = MakeFrames(kLargeRects);
constexpr auto kMediumFrames = MakeFrames(kMediumRects);
constexpr auto kSmallFrames = MakeFrames(kSmallRects);

}  // namespace

// The counts come from the tables' length, fixed before the first frame.
const NumberDigitSet NumberLabel_kDigitSets[3] = {
    {kLargeFrames.frames, static_cast<int32_t>(std::size(kLargeFrames.frames))},
    {kMediumFrames.frames, static_cast<int32_t>(std::size(kMediumFrames.frames))},
    {kSmallFrames.frames, static_cast<int32_t>(std::size(kSmallFrames.frames))},
};

// The line heights equal the digits' heights, such as 42 - 1 = 41 for the large set. The advances
// are smaller than the digit widths (22 against 34), so neighbouring quads overlap.
const NumberDigitMetrics kNumberDigitMetrics[3] = {{22, 41, 4}, {15, 32, 4}, {11, 28, 2}};

}  // namespace Orrin::UI
