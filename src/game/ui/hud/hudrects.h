#pragma once
// The HUD skin atlases: one texture of the menu texture group per playable
// character (and per costume of 45 and form of 72), each holding the pieces
// the HUD frames cut out of it: plates, faces' backdrops, the partner's mode
// icons, the barrage icons and wheel, the floor, money and equipment frames.
// CharacterHudRects is a skin's rectangle table, in the order of its
// eUIHUD_ picture enumeration (dictionaries/uipictureenums.cpp): 25 pieces, 30 for the
// skin of character 161, whose five extra barrage pieces come before the
// barrage icons, and the second form of 72 trades dialogFrameDeco1 for
// Extended. The build draws the sample atlases from these same tables
// (tools/menuartbuild.cpp). Constant data; any thread.
#include <cstdint>
#include <span>

#include "game/art/spriteframe.h"

namespace Orrin::UI {

// The pieces of a skin, by their position in the 25-piece enumeration.
enum class eHudPiece : int32_t {
  Bar = 0,
  CommandAccompany = 1,  // the partner's mode icons, modes 0 to 3
  CommandAttack = 2,
  CommandExplore = 3,
  CommandStay = 4,
  CrossmenuExpFrame1 = 5,
  CrossmenuExpFrame2 = 6,
  DialogFrameDeco1 = 7,
  EquipExpFrame = 8,
  EquipExpFrame2 = 9,
  FloorFrame = 10,
  FloorFrameNoLevel = 11,
  MoneyFrame = 12,
  PartnerFace = 13,
  PartnerHpGauge = 14,
  PlayerFace = 15,
  PlayerLevelMin = 16,
  Power = 17,
  Shot1Large = 18,  // the four barrage icons, slots 0 to 3
  Shot2Large = 19,
  Shot3Large = 20,
  Shot4Large = 21,
  ShotFrameMin = 22,
  ShotRevolver = 23,
  ShotRevolverFrame = 24,
  Extended = 25,  // only in the second form of 72
};
// The part of a mode icon's rectangle that its picture fills, from the
// rectangle's top left: the minimap accent menu sets the four icons of its
// cross 93 to 104 pixels apart across and 48 to 52 down, inside its 277 x 137
// panel, so a picture that filled the whole 145 x 49 rectangle would overlap
// its neighbours and pass the screen's bottom; at this size the outer three
// stop short of the panel's frame.
inline constexpr int32_t kModeIconPictureWidth = 72;
inline constexpr int32_t kModeIconPictureHeight = 22;
inline constexpr int32_t kHudRectCount = 25;
inline constexpr int32_t kWideHudRectCount = 30;
// The first barrage icon: entry 18, or 23 in the 30-piece table.
inline constexpr int32_t kHudIconBase = 18;
inline constexpr int32_t kWideHudIconBase = 23;
// The logical size of a skin atlas, in texels.
inline constexpr int32_t kHudAtlasWidth = 512;
inline constexpr int32_t kHudAtlasHeight = 1280;

// The characters the skin tables name.
namespace HudCharacter {
inline constexpr int32_t Dremola = 1;
inline constexpr int32_t Pelk = 2;
inline constexpr int32_t Tirnessa = 9;
inline constexpr int32_t Bendrel = 30;
inline constexpr int32_t Festrel = 36;
inline constexpr int32_t Talvo = 45;  // the main character: skins by stored costume
inline constexpr int32_t Brisvane = 50;
inline constexpr int32_t Lormi = 51;
inline constexpr int32_t Dunvelle = 52;
inline constexpr int32_t Pellidor = 66;
inline constexpr int32_t Marvosse = 68;
inline constexpr int32_t Bramvelle = 72;  // skins by form
inline constexpr int32_t Kelvane = 81;
inline constexpr int32_t Wallestre = 84;
inline constexpr int32_t Dolvane = 89;
inline constexpr int32_t Faldune = 118;
inline constexpr int32_t PlayerNevelisk = 161;  // the 30-piece table
inline constexpr int32_t PlayerFrelka = 162;
inline constexpr int32_t PlayerMorlevan = 163;
}  // namespace HudCharacter

// How a skin's rectangle table is ordered.
enum class eHudRectLayout : uint8_t {
  Standard,  // the 25-piece enumeration order
  Wide,      // five extra barrage pieces before the barrage icons (30 pieces)
  Extended,  // dialogFrameDeco1 out, Extended in after equipExpFrame2
};

// One skin atlas: its texture (an entry of the menu texture group) and its
// CharacterHudRects.
struct HudSkinArt {
  int32_t texture;
  const UvRect* rects;
  int32_t rectCount;  // 25 or 30
  int32_t iconBase;   // 18 or 23
  eHudRectLayout layout = eHudRectLayout::Standard;

  // The piece's entry of rects, or -1 when this skin has no such piece.
  int32_t PieceIndex(eHudPiece piece) const;
  // The piece's rectangle; an empty one when the skin has none.
  const UvRect& Piece(eHudPiece piece) const;
};

// The 23 skins.
std::span<const HudSkinArt> HudSkinArts();
// The skin drawn on the texture, or null.
const HudSkinArt* FindHudSkinArt(int32_t texture);

}  // namespace Orrin::UI
