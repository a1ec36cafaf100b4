#pragma once
// The held weapon's picture for orrin-equip-picture-build: the weapon a
// hand holds, drawn upright twice, once in each half of the picture. The
// game draws one half over the body (the right one while the wearer's weapon
// hand is on the screen's right) with the point where the half's grip lies
// on the wearer's hand (kWeaponGrips), so each half has its grip where that
// point falls: in the middle of the half, three quarters of the way down,
// with the blade or the shaft rising above it.
#include <string>

#include "game/actor/actoroverlays.h"
#include "imagekit/imagekit.h"

namespace orrin::tools {

// Logical size of a weapon picture (the file is `scale` times as large).
inline constexpr int kWeaponPictureSize = 256;

// Where `grip` lies in half `half` of a two-half picture, in logical pixels
// from the picture's top left: the game cuts the half from texel
// (1 + half x kWeaponPictureSize, 1) and puts its grip point on the hand.
struct PicturePoint {
  int x, y;
};
PicturePoint GripInPicture(const EquipGrip& grip, int half);

// The picture of the weapon look `texName` (an eWeaponTexType name: its
// stem picks the shape, a rank suffix above _1 a brighter trim).
Canvas WeaponPicture(const std::string& texName, int scale);

}  // namespace orrin::tools
