/*
 * Takes a number apart into decimal digits on the stack and places one sprite per digit at a fixed
 * step. SplitDigits yields the digits units first, so the right-to-left forms walk them as stored,
 * while the left-to-right ones index from the far end. DrawDigit turns a digit and a position into
 * a cell and hands it to DrawMenuPiece. The int forms pass through DigitValueOf first; the grouped
 * forms take an unsigned value and set separators between groups of three. Nothing is kept between
 * calls.
 */
#include "game/render/numbersprites.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/art/menupieces.h"

namespace {

constexpr int kMaxDigits = 20;          // a 64-bit value
constexpr int kSeparatorIndex = 10;     // the grouped forms' eleventh rectangle
constexpr int kSeparatorAdvance = 6;
constexpr int kSeparatorDrop = 3;       // the separator's bottom below the digits'

// Decimal digits of the value, units first; at least one.
int SplitDigits(uint64_t value, uint8_t (&out)[kMaxDigits]) {
  int count = 0;
  // The body runs before the test, so 0 still gives one digit; 507 gives 7, 0, 5 and a count of 3.
  do {
    out[count++] = static_cast<uint8_t>(value % 10);
    value /= 10;
  } while (value != 0 && count < kMaxDigits);
  return count;
}

uint64_t DigitValueOf(int value) { return value < 0 ? 0u : static_cast<uint64_t>(value); }

float FrameWidth(const MenuFrame& f) { return f.right - f.left; }
float FrameHeight(const MenuFrame& f) { return f.bottom - f.top; }

// Digit d in digit 0's cell with its top-left corner at (x, y).
void DrawDigit(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits, int digit,
               float x, float y) {
  // digits[digit] picks the source and digits[0] the size, so digits of different widths share one
  // cell size and the columns stay even.
  DrawMenuPiece(sprites, texture, digits[digit], x, y, x + FrameWidth(digits[0]), y + FrameHeight(digits[0]));
}

int DrawDigitsLeftToRight(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                          int value, int x, int y, int step, bool centred) {
  uint8_t split[kMaxDigits];
  const int count = SplitDigits(DigitValueOf(value), split);
  // The split comes before this test because the returned width needs the digit count even when
  // nothing is drawn.
  if (sprites == nullptr || digits == nullptr) return count * step;
  // With x 100, step 10 and three digits the first cell starts at 100 - 30 / 2 = 85.
  const int start = centred ? x - (step * count) / 2 : x;
  for (int i = 0; i < count; ++i) {
    DrawDigit(sprites, texture, digits, split[count - 1 - i], static_cast<float>(start + i * step),
              static_cast<float>(y));
  }
  return count * step;
}

}  // namespace

int DrawNumberSprites(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      int value, int x, int y, int step) {
  uint8_t split[kMaxDigits];
  const int count = SplitDigits(DigitValueOf(value), split);
  if (sprites == nullptr || digits == nullptr) return count * step;
  for (int i = 0; i < count; ++i) {
    DrawDigit(sprites, texture, digits, split[i], static_cast<float>(x - i * step), static_cast<float>(y));
  }
  return count * step;
}

int DrawNumberForward(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      int value, int x, int y, int step) {
  return DrawDigitsLeftToRight(sprites, texture, digits, value, x, y, step, false);
}

int DrawNumberCentred(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      int value, int x, int y, int step) {
  return DrawDigitsLeftToRight(sprites, texture, digits, value, x, y, step, true);
}

int DrawNumberFixedDigits(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                          int value, int x, int y, int step, int digitCount) {
  const int count = std::clamp(digitCount, 0, 10);
  if (sprites == nullptr || digits == nullptr) return count * step;
  uint8_t split[kMaxDigits];
  const int significant = SplitDigits(DigitValueOf(value), split);
  for (int i = 0; i < count; ++i) {
    // Digits past the count are dropped from the left: 12345 in three digits draws 345, and 7
    // draws 007.
    const int digit = i < significant ? split[i] : 0;  // leading zeros
    DrawDigit(sprites, texture, digits, digit, static_cast<float>(x - i * step), static_cast<float>(y));
  }
  return count * step;
}

int DrawNumberGrouped(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture, const MenuFrame* digits,
                      uint64_t value, int x, int y, int step) {
  uint8_t split[kMaxDigits];
  const int count = SplitDigits(value, split);
  // (count - 1) / 3 is the number of separators the loop below would place: seven digits at step
  // 10 give 70 + 2 x 6 = 82.
  if (sprites == nullptr || digits == nullptr) return count * step + ((count - 1) / 3) * kSeparatorAdvance;
  const MenuFrame& separator = digits[kSeparatorIndex];
  const float cellWidth = FrameWidth(digits[0]);
  const float bottom = static_cast<float>(y) + FrameHeight(digits[0]) + kSeparatorDrop;
  int cursor = x;
  for (int i = 0; i < count; ++i) {
    if (i > 0 && i % 3 == 0) {
      const float right = static_cast<float>(cursor) + cellWidth;
      DrawMenuPiece(sprites, texture, separator, right - FrameWidth(separator), bottom - FrameHeight(separator), right,
                bottom);
      // 1234 from x 100 at step 10: 4, 3 and 2 stand at 100, 90 and 80, the cursor goes from 70 to
      // 64 for the 1 and ends at 54, so 46 is returned.
      cursor -= kSeparatorAdvance;
    }
    DrawDigit(sprites, texture, digits, split[i], static_cast<float>(cursor), static_cast<float>(y));
    cursor -= step;
  }
  return x - cursor;
}

int DrawNumberGroupedForward(Orrin::Graphics::IOrrinSpriteDraw* sprites, vx::Texture* texture,
                             const MenuFrame* digits, uint64_t value, int x, int y, int step) {
  uint8_t split[kMaxDigits];
  const int count = SplitDigits(value, split);
  int cursor = x;
  // The cursor takes the same steps without drawing, so a call with a null drawer measures the
  // number.
  const bool draw = sprites != nullptr && digits != nullptr;
  for (int i = count - 1; i >= 0; --i) {
    // i counts from the units, so in 1234 the separator comes before the 2. The first test keeps
    // one from leading 123.
    if (i < count - 1 && (i + 1) % 3 == 0) {
      if (draw) {
        const MenuFrame& separator = digits[kSeparatorIndex];
        const float bottom = static_cast<float>(y) + FrameHeight(digits[0]) + kSeparatorDrop;
        const auto left = static_cast<float>(cursor);
        DrawMenuPiece(sprites, texture, separator, left, bottom - FrameHeight(separator), left + FrameWidth(separator),
                  bottom);
      }
      cursor += kSeparatorAdvance;
    }
    if (draw) DrawDigit(sprites, texture, digits, split[i], static_cast<float>(cursor), static_cast<float>(y));
    cursor += step;
  }
  // The result is an x position, one cell width past the final cursor, and not a width; without a
  // digit table the cell counts as 0.
  const int digitWidth = digits != nullptr ? static_cast<int>(FrameWidth(digits[0])) : 0;
  return cursor + digitWidth;
}
