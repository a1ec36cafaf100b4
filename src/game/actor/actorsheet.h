#pragma once
// The shared actor sheet (sheet 0, page 0): the shadow, the four hand
// pictures, the level plate and the digits drawn around every actor. The
// places are the sheet's layout, in its logical pixels.
namespace ActorSheet {

struct Rect {
  float left, top, right, bottom;
};

inline constexpr Rect Shadow{0, 128, 128, 196};
inline constexpr float ShadowScale = 0.6640625f;
// Hand picture i (0..3) at (16 i, HandTop).
inline constexpr float HandSize = 16.0f;
inline constexpr float HandTop = 200.0f;
inline constexpr Rect LevelPlate{128, 128, 162, 152};
// Digit d at x = DigitLeft + d x DigitWidth.
inline constexpr float DigitLeft = 128.0f;
inline constexpr float DigitTop = 160.0f;
inline constexpr float DigitWidth = 12.0f;
inline constexpr float DigitHeight = 16.0f;

// The sheltered look: a cell of the item sheet, drawn 100 pixels wide.
inline constexpr Rect Sheltered{896, 0, 1024, 128};
inline constexpr float ShelteredScale = 0.78125f;

}  // namespace ActorSheet
