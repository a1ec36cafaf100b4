/*
 * Turns a skin atlas into the frame records of the floor, money, equipment and cross menu
 * experience frames. Each accessor holds a static table that, on the accessor's first call, runs
 * its maker once for each skin key whose texture has an atlas. The maker cuts the pieces, gives
 * them their places and keeps the records in the table's own store, so the pointers in an entry
 * last as long as the table.
 */
#include "game/ui/hud/hudframeskins.h"

#include <array>

#include "game/ui/hud/hudrects.h"

namespace Orrin::UI {

namespace {

// Where each skin places its floor picture, its stronghold picture and its
// money picture, in canvas pixels.
struct HudFramePlacement {
  int32_t texture;
  float floorX, floorY;
  float floorNoLevelX, floorNoLevelY;
  float moneyX, moneyY;
};
// Floor (x, y), stronghold floor (x, y), money (x, y): every skin takes the
// first costume's (texture 18) places but the skin of texture 19.
constexpr HudFramePlacement kDefaultFramePlacement{18, 833, 578, 901, 670, 3, 668};
constexpr std::array<HudFramePlacement, 1> kHudFramePlacements{{
    {19, 833, 612, 900, 668, 3, 668},
}};

// The makers take only the places from the result and read the texture from art. Texture 20
// matches no entry, so its floor picture goes to 833, 578 like that of texture 18, while texture
// 19 gets 833, 612.
const HudFramePlacement& FramePlacementOf(const HudSkinArt& art) {
  for (const HudFramePlacement& p : kHudFramePlacements) {
    if (p.texture == art.texture) return p;
  }
  return kDefaultFramePlacement;
}

HudFramePairSkin MakeFloorFrameSkin(const HudSkinArt& art, HudSkinStore& store) {
  const HudFramePlacement& at = FramePlacementOf(art);
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::FloorFrame), at.floorX, at.floorY, 0},
                                               {&art.Piece(eHudPiece::FloorFrameNoLevel), at.floorNoLevelX,
                                                at.floorNoLevelY, 0}});
  return {&frames[0], &frames[1], art.texture};
}

HudSingleFrameSkin MakeMoneyFrameSkin(const HudSkinArt& art, HudSkinStore& store) {
  const HudFramePlacement& at = FramePlacementOf(art);
  return {store.Frames({{&art.Piece(eHudPiece::MoneyFrame), at.moneyX, at.moneyY, 0}}), art.texture};
}

HudFrameTableSkin MakeEquipmentFrameSkin(const HudSkinArt& art, HudSkinStore& store) {
  // Piece resolves the entry by the skin's layout: texture 36 is Extended and finds these two at
  // entries 7 and 8 instead of 8 and 9. The count of 2 returned below must match this list.
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::EquipExpFrame), -3.0f, -3.0f, 0},
                                               {&art.Piece(eHudPiece::EquipExpFrame2), -2.0f, -3.0f, 0}});
  return {frames, 2, art.texture};
}

// The cross menu's frame pictures, drawn from the frame node's corner.
HudFramePairSkin MakeCrossMenuExpFrameSkin(const HudSkinArt& art, HudSkinStore& store) {
  const SpriteFrameDef* frames = store.Frames({{&art.Piece(eHudPiece::CrossmenuExpFrame1), -3.0f, -3.0f, 0},
                                               {&art.Piece(eHudPiece::CrossmenuExpFrame2), 8.0f, -3.0f, 0}});
  return {&frames[0], &frames[1], art.texture};
}

}  // namespace

const HudSkinTable<HudFramePairSkin>& FloorFrameSkins() {
  static const HudSkinTable<HudFramePairSkin> table(HudSkinDomains::WithForm, MakeFloorFrameSkin);
  return table;
}

const HudSkinTable<HudSingleFrameSkin>& MoneyFrameSkins() {
  static const HudSkinTable<HudSingleFrameSkin> table(HudSkinDomains::WithForm, MakeMoneyFrameSkin);
  return table;
}

const HudSkinTable<HudFrameTableSkin>& EquipmentFrameSkins() {
  static const HudSkinTable<HudFrameTableSkin> table(HudSkinDomains::WithForm, MakeEquipmentFrameSkin);
  return table;
}

const HudSkinTable<HudFramePairSkin>& CrossMenuExpFrameSkins() {
  static const HudSkinTable<HudFramePairSkin> table(HudSkinDomains::WithForm, MakeCrossMenuExpFrameSkin);
  return table;
}

}  // namespace Orrin::UI
