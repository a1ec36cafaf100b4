#pragma once
// The character-select screens' pictures: the pieces cut from the select
// atlas (entry 5 of the menu texture group) and from the common UI atlas
// (entry 6), in texels of each atlas's logical size. The build draws the
// select atlas from this table (tools/menuartbuild.cpp), so the pieces and
// the picture cannot drift apart. Constant data; any thread.
#include <cstdint>

#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"

namespace Orrin::UI::selectart {

inline constexpr int32_t kSelectTexture = 5;
// The select atlas's logical size.
inline constexpr int32_t kAtlasWidth = 2048;
inline constexpr int32_t kAtlasHeight = 1024;

// Select atlas: the face icon's highlight frame and rim.
inline constexpr UvRect kIconHighlight{608, 550, 729, 671};
inline constexpr UvRect kIconRim{731, 550, 852, 671};
// Select atlas: the name plates of the two styles.
inline constexpr UvRect kPlayerNamePlate{423, 959, 843, 999};
inline constexpr UvRect kPartnerNamePlate{1, 959, 421, 999};
// Select atlas: the equipment panel's backdrop, stretched between its ends.
inline constexpr SliceBox kEquipBackdrop{608, 673, 1113, 678};
inline constexpr SliceBox kEquipBackdropBorders{100, 0, 100, 0};
// Select atlas: the standing pictures' backdrops and the whole menu's.
inline constexpr UvRect kPlayerBackdrop{491, 1, 979, 548};
inline constexpr UvRect kPartnerBackdrop{1, 1, 489, 548};
inline constexpr UvRect kMenuBackdrop{981, 1, 2005, 513};
// The standing pictures' backdrops are drawn enlarged.
inline constexpr float kViewBackdropScale = 1.315f;

// Common UI atlas: the title plate, cut nine ways.
inline constexpr SliceBox kTitlePlate{1196, 741, 1312, 797};
inline constexpr SliceBox kTitlePlateBorders{43, 27, 43, 27};
// Common UI atlas: the equipment panel's heading tag in each style, the
// weapon, shield and amulet tags, and the rule under each line.
inline constexpr UvRect kPlayerEquipHeading{778, 166, 866, 190};
inline constexpr UvRect kPartnerEquipHeading{776, 192, 864, 215};
inline constexpr UvRect kSlotTags[3] = {{783, 75, 877, 102}, {568, 472, 653, 498}, {944, 897, 1007, 923}};
inline constexpr SliceBox kEquipRule{608, 562, 839, 567};
inline constexpr SliceBox kEquipRuleBorders{12, 0, 12, 0};

}  // namespace Orrin::UI::selectart
