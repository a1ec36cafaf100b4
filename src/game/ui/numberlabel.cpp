/*
 * Takes over a texture, copies the digit frames and sizes the quad lists once, so that a new value
 * only rewrites quads. The first layout waits for PrepareDraw unless SetValue brings a nonzero
 * value sooner.
 */
#include "game/ui/numberlabel.h"

#include "vx/system/logging.h"

namespace Orrin::UI {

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
    // Keeps the table lookup below in range; the getters still report the rejected arguments.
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
    if (IUITextureStore* store = UIServices::getInstance().textures) store->releaseTexture(texture_);
  }
}

void NumberLabel::SetValue(uint64_t value) {
  // A new label already holds 0, so SetValue(0) returns here and PrepareDraw lays out the single
  // 0.
  if (value == value_) return;
  value_ = value;
  layoutPending_ = true;
  // Digits beyond the maximum are dropped from the left: 1234 with a maximum of 3 shows 234.
  BuildGeometry();
}

}  // namespace Orrin::UI
