#pragma once
// What the dismantling screen's files share: the pictures' rectangles on its
// atlases, its figures and text keys, and the helpers of its rows and frame.
#include <cstdint>
#include <vector>

#include "game/art/spriteframe.h"
#include "game/ui/craftshop/dismantle/obbertfusiondismantle.h"
#include "game/ui/slicedsprite.h"

class IItemImpl;

namespace Orrin::UI {

class UISprite;

inline constexpr uint32_t kDismantleTabMasks[ObbertFusionDismantleFrame::kTabCount] = {
    0xFFFFFFFFu, 0x001, 0x002, 0x004, 0x040, 0x010, 0x020, 0x008, 0x080, 0x200};
inline constexpr const char
    *kDismantleTabNameKeys[ObbertFusionDismantleFrame::kTabCount] = {
        "ObbertFusionCombineTab_kCombineTabName_0",
        "ObbertFusionCombineTab_kCombineTabName_1",
        "ObbertFusionCombineTab_kCombineTabName_2",
        "ObbertFusionCombineTab_kCombineTabName_3",
        "ObbertFusionCombineTab_kCombineTabName_4",
        "ObbertFusionCombineTab_kCombineTabName_5",
        "ObbertFusionCombineTab_kCombineTabName_6",
        "ObbertFusionCombineTab_kCombineTabName_7",
        "ObbertFusionCombineTab_kCombineTabName_8",
        "ObbertFusionCombineTab_kCombineTabName_9"};
inline constexpr const char *kDismantleUnknownKey = "ObbertFusionEquipLabel_113";
inline constexpr const char *kDismantleUnknownNameKey =
    "ObbertFusionNameLabel_kUnknownName_0";
inline constexpr const char *kDismantleWarningKey =
    "ObbertFusionFusion_DecompositionWarning_0";
inline constexpr const char *kDismantlePageKey = "DictionaryRoot_565";
inline constexpr const char *kDismantleHeadlineKeys[2] = {
    "ObbertFusionDismantle_kHeadlineStr_0",
    "ObbertFusionDismantle_kHeadlineStr_1"};

// Pictures (menu texture group entries 6, 8 and 9).
inline constexpr UvRect kDismantleTitle{251, 1, 498, 120};
inline constexpr UvRect kDismantlePartyLabel{1752, 46, 2044, 89};
inline constexpr UvRect kDismantleStorageLabel{1752, 1, 2044, 44};
inline constexpr SliceBox kDismantleHeadlinePlate{308, 1, 522, 56};
inline constexpr UvRect kDismantleFrameMark{2034, 305, 2044, 315};
inline constexpr UvRect kDismantlePaneBackground{875, 148, 1495, 158};
inline constexpr UvRect kDismantleMaterialIcon{639, 311, 690, 362};
inline constexpr UvRect kDismantlePercent{573, 299, 594, 319};
inline constexpr UvRect kDismantleRowPlate{868, 172, 1478, 182};
inline constexpr UvRect kDismantleYieldIcon{1476, 221, 1510, 252};
inline constexpr UvRect kDismantleTabIcons[ObbertFusionDismantleFrame::kTabCount] = {
    {966, 214, 1017, 265}, {54, 563, 105, 614},  {834, 240, 885, 291},
    {966, 161, 1017, 212}, {586, 364, 637, 415}, {692, 311, 743, 362},
    {524, 373, 575, 424},  {167, 466, 218, 517}, {426, 424, 477, 475},
    {745, 311, 796, 362}};
inline constexpr UvRect kDismantleTabPlates[3] = {
    {365, 58, 437, 127}, {892, 159, 964, 228}, {892, 88, 964, 157}};
inline constexpr SliceBox kDismantleThumb{1720, 138, 1728, 162};
inline constexpr SliceBox kDismantleTrack{2034, 273, 2044, 303};

inline constexpr float kDismantleGrey = 0.49803925f;
inline constexpr float kDismantleRowAlpha = 0.6f;
inline constexpr float kDismantlePulseTime = 0.6f;
inline constexpr uint32_t kDismantleRetrieveFlag = 4;
inline constexpr int32_t kDismantleHelpParty = 14;
inline constexpr int32_t kDismantleHelpStronghold = 15;

void DismantleSetFrame(UISprite &sprite, const UvRect &r);
bool DismantleInMask(const IItemImpl *item, uint32_t mask);
bool DismantleHoldsItems(const IItemImpl *item);
int32_t DismantleYield(const IItemImpl *item, std::vector<uint16_t> &rolled);
bool DismantleAtStronghold();
int32_t DismantleRank(const IItemImpl *item);
// The first name of a material, or null for a type outside the tables.
const char *DismantleMaterialName(int32_t type);
bool DismantleIsMaterialType(int32_t type);
// The yields of the marked entries with each unit counted once: a gap bag
// marked with some of its own contents does not count them again.
std::vector<int32_t>
DismantleMarkedYields(const std::vector<const DismantleEntry *> &marked);
std::vector<const DismantleEntry *>
DismantleMarked(const std::vector<DismantleEntry> &entries);

} // namespace Orrin::UI
