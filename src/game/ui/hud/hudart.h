#pragma once
// The HUD's pieces on the common UI atlas (menu texture 6): gauge beds,
// captions, slashes, the barrage gauge's overlay and the condition bubbles.
// The build draws them into the atlas at these rectangles
// (content/art/recipes/ui_common_hud.json). Constant data.
#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"

namespace Orrin::UI {

inline constexpr UvRect kHudArtHpGaugeBed{1314, 635, 1738, 656};
inline constexpr UvRect kHudArtSatietyGaugeBed{1, 77, 420, 88};
inline constexpr UvRect kHudArtLevelGaugeBed{1522, 331, 1644, 341};
inline constexpr UvRect kHudArtHpCaption{1753, 1, 1792, 26};
inline constexpr UvRect kHudArtSlashMiddle{1480, 172, 1495, 197};
inline constexpr UvRect kHudArtSlashSmall{2034, 250, 2047, 271};
inline constexpr UvRect kHudArtPartnerHpGaugeBed{1314, 761, 1628, 782};
inline constexpr UvRect kHudArtPartnerLevelGaugeBed{783, 104, 876, 115};
inline constexpr UvRect kHudArtShotGaugeEffect{1298, 1010, 1449, 1036};
// The easy layout's pieces: the floating bar's backdrop and gauge beds, the
// reduced barrage gauge's bed, the partner's HP plate and its gauge bed.
inline constexpr UvRect kHudArtBarMin{1341, 384, 1464, 442};
inline constexpr UvRect kHudArtBarMinEffect{353, 742, 465, 760};
inline constexpr UvRect kHudArtShotGaugeEffectMin{783, 117, 874, 124};
inline constexpr UvRect kHudArtPartnerHpGaugeMin{1338, 444, 1458, 481};
inline constexpr UvRect kHudArtPartnerHpGaugeEffectMin{671, 127, 780, 138};

// The condition bubbles: with a tail (large) and without (small).
inline constexpr SliceBox kBalloonLargeRect{854.0f, 921.0f, 915.0f, 981.0f};
inline constexpr SliceBox kBalloonLargeBorders{31.0f, 21.0f, 21.0f, 31.0f};
inline constexpr SliceBox kBalloonSmallRect{1793.0f, 1.0f, 1844.0f, 52.0f};
inline constexpr SliceBox kBalloonSmallBorders{21.0f, 21.0f, 21.0f, 21.0f};

}  // namespace Orrin::UI
