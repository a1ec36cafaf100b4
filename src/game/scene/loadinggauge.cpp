/*
 * Converts the loading animation's progress into a bar and a percentage. Fraction derives a value
 * from 0 to 1, and Draw takes that plain number, so it needs no animation itself. A null bar or
 * font just leaves out its part.
 */
#include "game/scene/loadinggauge.h"

#include <algorithm>
#include <cstdio>

#include "engine/graphics/ispritedraw.h"
#include "game/anim/animcontainer.h"
#include "game/resource/bmpfont.h"
#include "game/script/drawenums.h"

namespace LoadingGauge {

float Fraction(const CAnimContainer& anims) {
  const auto loading = static_cast<unsigned>(eAnim::WakeUpNowLoading);
  const CAnimSet* set = anims.GetSet(loading);
  if (!set || !set->IsPlaying()) return 0.0f;
  const float length = set->GetDuration();
  // Written as a negation so that NaN is rejected along with zero and negative lengths.
  if (!(length > 0.0f)) return 0.0f;
  return std::clamp(set->GetElapsed() / length, 0.0f, 1.0f);
}

void Draw(Orrin::Graphics::IOrrinSpriteDraw* draw, vx::Texture* bar, Orrin::FontLib::CBmpFont* font, float fraction) {
  constexpr int AlphaBlend = 2;
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (bar) {
    const Orrin::Graphics::Rect source{0.0f, 0.0f, 50.0f, 3.0f};
    // The source stays whole while the width scales, so the picture is stretched, not cropped.
    const Orrin::Graphics::Rect destination{Left, Top, Left + FullWidth * fraction, Bottom};
    draw->setBlendKind(AlphaBlend);
    draw->setColor(1.0f, 1.0f, 1.0f, 0.47f);
    draw->draw(bar, &destination, &source);
    // The colour persists in the draw interface, so it goes back to opaque white for later
    // sprites.
    draw->setColor(1.0f, 1.0f, 1.0f, 1.0f);
  }
  if (font) {
    // The cast truncates: 0.999 shows 99%.
    const int percent = std::clamp(static_cast<int>(fraction * 100.0f), 0, 100);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    // Right-aligned by hand: one, two or three digits.
    const float x = percent < 10 ? 1179.0f : percent < 100 ? 1167.0f : 1155.0f;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    font->drawText(text, x, 683.0f, white, -1, 0.0f, 0.0f);
  }
}

}  // namespace LoadingGauge
