#include "game/ui/numberlabel.h"

#include <iterator>

#include "vx/system/logging.h"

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

const NumberDigitMetrics kNumberDigitMetrics[3] = {{22, 41, 4}, {15, 32, 4}, {11, 28, 2}};

NumberLabel::NumberLabel(int32_t id, UITextureHandle& texture, int32_t digitSet, int32_t maxDigits, bool grouping)
    : UIObject(id, true),
      NumberBatch<NumberLabel>(this),
      Tweener<NumberLabel>(this),
      texture_(texture.entry),
      digitSetArg_(digitSet),
      maxDigitsArg_(maxDigits),
      grouping_(grouping) {
  texture.entry = nullptr;
  const bool supported = digitSet >= kDigitsLarge && digitSet <= kDigitsSmall && maxDigits >= 0;
  if (!supported) {
    VX_LOG_ERROR << "NumberLabel " << id << ": digit set " << digitSet << " and maximum " << maxDigits
                 << " are not supported (sets 0 to 2, maximum 0 or more); the label stays empty";
    digitSet = kDigitsLarge;
    maxDigits = 0;
  }
  const NumberDigitSet& set = NumberLabel_kDigitSets[digitSet];
  frames_.reserve(static_cast<size_t>(set.count));
  for (int32_t i = 0; i < set.count; ++i) frames_.push_back(SpriteFrame::From(set.frames[i]));
  UIObject::SetTexture(texture_);
  SetUp(digitSet, maxDigits, grouping);
}

NumberLabel::~NumberLabel() {
  if (texture_ != nullptr) {
    if (IUITextureStore* store = UIServices::get().textures) store->releaseTexture(texture_);
  }
}

void NumberLabel::SetValue(uint64_t value) {
  if (value == value_) return;
  value_ = value;
  layoutPending_ = true;
  BuildGeometry();
}

}  // namespace Orrin::UI
