#pragma once
// The start-up loading gauge the initial scene shows while the loading
// effect (animation set WakeUpNowLoading) plays: a translucent white bar
// over the bottom right of the canvas, 250 pixels at full length, cut from
// effect picture color_poly, and the fraction beside it as a whole
// percentage in font 2. The fraction is the loading effect's own progress
// (its time over its length), so the bar fills as the effect plays out.
// Main thread only, inside a render-queue callback.
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
}
namespace Orrin::FontLib {
class CBmpFont;
}
namespace vx {
class Texture;
}
class CAnimContainer;

namespace LoadingGauge {

inline constexpr float Left = 955.0f;
inline constexpr float Top = 680.0f;
inline constexpr float Bottom = 683.0f;
inline constexpr float FullWidth = 250.0f;

// 0 to 1; 0 while the loading effect does not play or has no length.
float Fraction(const CAnimContainer& anims);
// The bar (when there is a picture) and the percentage (when there is a font).
void Draw(Orrin::Graphics::IOrrinSpriteDraw* draw, vx::Texture* bar, Orrin::FontLib::CBmpFont* font, float fraction);

}  // namespace LoadingGauge
