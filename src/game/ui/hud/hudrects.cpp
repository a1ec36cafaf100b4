#include "game/ui/hud/hudrects.h"

#include <array>

namespace Orrin::UI {

namespace {

// The standard layout, in enumeration order.
constexpr std::array<UvRect, kHudRectCount> kStandardHudRects{{
    {1, 1, 509, 79},        // bar
    {1, 476, 146, 525},     // command_commandAccompany
    {148, 476, 293, 525},   // command_commandAttack
    {295, 476, 440, 525},   // command_commandExplore
    {1, 527, 146, 576},     // command_commandStay
    {1, 578, 435, 653},     // crossmenuExpFrame1
    {1, 655, 435, 730},     // crossmenuExpFrame2
    {303, 906, 403, 946},   // dialogFrameDeco1
    {1, 742, 301, 822},     // equipExpFrame
    {1, 824, 301, 904},     // equipExpFrame2
    {1, 1020, 444, 1159},   // floorFrame: 443 x 139, the floor frame's texts fall inside it
    {1, 1161, 384, 1211},   // floorFrameNoLevel
    {1, 1213, 422, 1263},   // moneyFrame: the money and the fuel on it
    {178, 292, 303, 424},   // partnerFace
    {1, 81, 389, 145},      // partnerHpGauge
    {1, 292, 176, 474},     // playerFace
    {305, 335, 405, 375},   // playerLevelMin
    {305, 292, 436, 333},   // power
    {1, 245, 46, 290},      // shot_shot1Large
    {48, 245, 93, 290},     // shot_shot2Large
    {95, 245, 140, 290},    // shot_shot3Large
    {142, 245, 187, 290},   // shot_shot4Large
    {189, 245, 289, 290},   // shotFrameMin
    {414, 147, 493, 226},   // shotRevolver
    {1, 147, 412, 243},     // shotRevolverFrame
}};

// Character 161: five more barrage pieces after "power".
constexpr std::array<UvRect, kWideHudRectCount> kWideHudRects = [] {
  std::array<UvRect, kWideHudRectCount> r{};
  for (int i = 0; i < 18; ++i) r[i] = kStandardHudRects[i];
  for (int i = 0; i < 5; ++i) {
    const float left = 1.0f + 47.0f * static_cast<float>(i);
    r[18 + i] = {left, 968, left + 45, 1013};
  }
  for (int i = 18; i < kHudRectCount; ++i) r[i + 5] = kStandardHudRects[i];
  return r;
}();

// The second form of 72: dialogFrameDeco1 out, Extended in after equipExpFrame2.
constexpr std::array<UvRect, kHudRectCount> kExtendedHudRects = [] {
  std::array<UvRect, kHudRectCount> r = kStandardHudRects;
  r[7] = kStandardHudRects[8];
  r[8] = kStandardHudRects[9];
  r[9] = {303, 886, 377, 902};
  return r;
}();

constexpr HudSkinArt Standard(int32_t texture) {
  return {texture, kStandardHudRects.data(), kHudRectCount, kHudIconBase};
}

// The menu textures of the skins: by character, by costume of 45, by form of 72.
constexpr std::array<HudSkinArt, 23> kHudSkinArts{{
    Standard(18), Standard(19), Standard(20), Standard(21), Standard(22), Standard(23), Standard(25),
    Standard(26), Standard(27), Standard(28), Standard(30), Standard(31), Standard(32),
    {33, kWideHudRects.data(), kWideHudRectCount, kWideHudIconBase, eHudRectLayout::Wide},
    Standard(34), Standard(35),
    {36, kExtendedHudRects.data(), kHudRectCount, kHudIconBase, eHudRectLayout::Extended},
    Standard(37), Standard(38), Standard(39), Standard(40), Standard(41), Standard(42),
}};

constexpr UvRect kNoRect{0, 0, 0, 0};

}  // namespace

int32_t HudSkinArt::PieceIndex(eHudPiece piece) const {
  const auto p = static_cast<int32_t>(piece);
  if (layout == eHudRectLayout::Extended) {
    if (piece == eHudPiece::Extended) return 9;
    if (piece == eHudPiece::DialogFrameDeco1) return -1;
    if (piece == eHudPiece::EquipExpFrame || piece == eHudPiece::EquipExpFrame2) return p - 1;
    return p;
  }
  if (piece == eHudPiece::Extended) return -1;
  if (layout == eHudRectLayout::Wide && p >= kHudIconBase) return p + (kWideHudIconBase - kHudIconBase);
  return p;
}

const UvRect& HudSkinArt::Piece(eHudPiece piece) const {
  const int32_t i = PieceIndex(piece);
  return i >= 0 && i < rectCount ? rects[i] : kNoRect;
}

std::span<const HudSkinArt> HudSkinArts() { return kHudSkinArts; }

const HudSkinArt* FindHudSkinArt(int32_t texture) {
  for (const HudSkinArt& art : kHudSkinArts) {
    if (art.texture == texture) return &art;
  }
  return nullptr;
}

}  // namespace Orrin::UI
