#pragma once
// The number UI node: an unsigned whole number drawn right-aligned in its box
// with digit pictures of one of three built-in digit sets (large, medium,
// small), optionally with a separator glyph between groups of three digits.
// Its lists are sized once, at construction, for the most digits it shows;
// SetValue lays the quads out again at once, and only when the value changes.
//
//   auto* money = new NumberLabel(0, handle, NumberLabel::kDigitsMedium, 9, true);
//   money->SetValue(1234567);  // "1,234,567"
#include <cstdint>

#include "game/art/numberdigits.h"
#include "game/ui/spritebatch.h"
#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"
#include "game/ui/uisprite.h"

namespace Orrin::UI {

template <class T>
class NumberBatch : public SpriteBatchBase<T> {
 public:
  static constexpr int kSeparatorFrame = 10;

  explicit NumberBatch(T* owner) : SpriteBatchBase<T>(owner) {}

  // The layout: digits right to left, a separator after every third digit
  // when another follows (with grouping).
  void BuildGeometry() override;
  int GetVertexCount() const override { return usedVertexCount_; }
  int GetHalfVertexCount() const override { return usedTriangleCount_; }

  uint64_t GetValue() const { return value_; }
  bool IsLayoutPending() const { return layoutPending_; }
  int32_t GetSeparatorSlots() const { return separatorSlots_; }

 protected:
  // Sizes the lists for maxDigits (+ separator slots) quads and fills the
  // index list once.
  void SetUp(int32_t digitSet, int32_t maxDigits, bool grouping);

  int32_t digitSet_ = 0;
  uint64_t value_ = 0;
  int32_t maxDigits_ = 0;
  int32_t separatorSlots_ = 0;
  int32_t usedVertexCount_ = 0;
  int32_t usedTriangleCount_ = 0;
  bool layoutPending_ = true;
};

class NumberLabel : public UIObject,
                    public SpriteSheetHolder<NumberLabel>,
                    public NumberBatch<NumberLabel>,
                    public Tweener<NumberLabel> {
 public:
  enum DigitSet : int32_t { kDigitsLarge = 0, kDigitsMedium = 1, kDigitsSmall = 2 };

  // Takes over the caller's texture handle. A digit set outside 0..2 or a
  // negative maximum makes an empty node that draws nothing (logged).
  NumberLabel(int32_t id, UITextureHandle& texture, int32_t digitSet, int32_t maxDigits, bool grouping);
  ~NumberLabel() override;

  void Build() override {}
  void Update(float frameTime) override { Tweener<NumberLabel>::Update(frameTime); }
  void PrepareDraw() override {
    if (layoutPending_) BuildGeometry();
  }
  void Draw() override { SpriteBatchBase<NumberLabel>::Draw(); }

  // Lays out at once when the value differs; an equal value does nothing.
  void SetValue(uint64_t value);
  // The constructor's arguments as given.
  int32_t GetDigitSet() const { return digitSetArg_; }
  int32_t GetMaxDigits() const { return maxDigitsArg_; }
  bool IsGrouping() const { return grouping_; }

 private:
  TextureEntry* texture_ = nullptr;
  int32_t digitSetArg_;
  int32_t maxDigitsArg_;
  bool grouping_;
};

template <class T>
void NumberBatch<T>::SetUp(int32_t digitSet, int32_t maxDigits, bool grouping) {
  this->renderer_ = UIServices::getInstance().renderer;
  digitSet_ = digitSet;
  maxDigits_ = maxDigits;
  separatorSlots_ = grouping ? maxDigits / 3 : 0;
  this->BeginBuild();
  const auto quads = static_cast<size_t>(maxDigits_ + separatorSlots_);
  this->vertices_.assign(quads * 4, Graphics::Vertex48{});
  this->indices_.resize(quads * 6);
  for (size_t k = 0; k < quads; ++k) {
    const auto base = static_cast<uint16_t>(k * 4);
    const uint16_t quad[6] = {0, 3, 2, 0, 1, 3};
    for (size_t i = 0; i < 6; ++i) this->indices_[k * 6 + i] = static_cast<uint16_t>(base + quad[i]);
  }
}

template <class T>
void NumberBatch<T>::BuildGeometry() {
  layoutPending_ = false;
  // Decimal digits, least significant first (0 gives one digit).
  uint8_t digits[20];
  int count = 0;
  uint64_t v = value_;
  do {
    digits[count++] = static_cast<uint8_t>(v % 10);
    v /= 10;
  } while (v != 0);
  const int n = count < maxDigits_ ? count : maxDigits_;
  const NumberDigitMetrics& m = kNumberDigitMetrics[digitSet_];
  const float a = m.advance, h = m.lineHeight, s = m.separatorAdvance;
  float boxWidth = static_cast<float>(n) * a;
  if (separatorSlots_ > 0) boxWidth += static_cast<float>(separatorSlots_) * s;
  this->owner_->LocalRect() = UIRect{0.0f, 0.0f, boxWidth, h};

  const auto& frames = static_cast<SpriteSheetHolder<T>&>(*this->owner_).frames_;
  const size_t capacity = this->vertices_.size() / 4;
  const float iw = this->invTexWidth_, ih = this->invTexHeight_;
  auto writeQuad = [&](size_t o, const SpriteFrame& f, float cx, float cy) {
    const float hw = (f.right - f.left) / 2.0f;
    const float hh = (f.bottom - f.top) / 2.0f;
    const float xs[4] = {cx - hw, cx + hw, cx - hw, cx + hw};
    const float ys[4] = {cy - hh, cy - hh, cy + hh, cy + hh};
    const float us[4] = {f.left * iw, f.right * iw, f.left * iw, f.right * iw};
    const float vs[4] = {f.top * ih, f.top * ih, f.bottom * ih, f.bottom * ih};
    for (size_t i = 0; i < 4; ++i) {
      Graphics::Vertex48& vx = this->vertices_[o * 4 + i];
      vx = Graphics::Vertex48{};
      vx.position[0] = xs[i];
      vx.position[1] = ys[i];
      vx.position[3] = 1.0f;
      for (float& c : vx.color) c = 1.0f;
      vx.texcoord[0] = us[i];
      vx.texcoord[1] = vs[i];
    }
  };
  float c = boxWidth + a / 2.0f;
  size_t o = 0;
  for (int i = 0; i < n && o < capacity && frames.size() > kSeparatorFrame; ++o) {
    if (separatorSlots_ > 0 && o % 4 == 3) {
      c -= s / 2.0f + a / 2.0f;
      writeQuad(o, frames[kSeparatorFrame], c, h / 2.0f + h / 4.0f);
      c += a / 2.0f - s / 2.0f;
    } else {
      c -= a;
      writeQuad(o, frames[digits[i]], c, h / 2.0f);
      ++i;
    }
  }
  usedVertexCount_ = static_cast<int32_t>(o * 4);
  usedTriangleCount_ = static_cast<int32_t>(o * 2);
  this->geometryChanged_ = true;
}

}  // namespace Orrin::UI
