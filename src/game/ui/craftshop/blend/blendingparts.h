/*
 * Keeps the blending screen's shared constants in one place and declares the helpers its frames
 * call. The rectangles and figures are inline constexpr, so including them in several files still
 * gives one definition. Frames hand the rectangles to sprites while building themselves, and use
 * the category and flag values when gathering materials. BlendFind is how a frame reaches its
 * sibling panes, searching down from a common parent by class id.
 */
#pragma once
// What the blending screen's files share: the pictures' rectangles on its
// atlases, its figures and text keys, and the small helpers of its rows and frames.
#include <cstdint>

#include "game/art/spriteframe.h"
#include "game/ui/craftshop/blend/blendingrecords.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/uiobject.h"

class IItemImpl;
struct RouteDesc;

namespace Orrin::UI {

class TiledSprite;
class TweenColor;

inline constexpr const char* kBlendTabNameKey = "ObbertFusionBlendingTab_kBlendingTabName_";
inline constexpr const char* kBlendUnknownNameKey = "ObbertFusionBlendingNameLabel_kUnknownName_0";
inline constexpr const char* kBlendCaptionKeys[2] = {"ObbertFusionBlendingItemInfo_kCaption_0",
                                                     "ObbertFusionBlendingItemInfo_kCaption_1"};
inline constexpr const char* kBlendConfirmKey = "ObbertFusionBlendingConfirmDialog_kConfirmMessage_0";
inline constexpr const char* kBlendRetrieveKey = "const_g_pszRetrievePrizeMsg_1";

// Pictures (menu texture group entries 6, 8 and 9).
inline constexpr UvRect kBlendTabIcons[kBlendingTabCount] = {
    {966, 214, 1017, 265}, {54, 563, 105, 614},  {834, 240, 885, 291}, {966, 161, 1017, 212},
    {586, 364, 637, 415},  {692, 311, 743, 362}, {524, 373, 575, 424}, {167, 466, 218, 517},
    {426, 424, 477, 475},  {745, 311, 796, 362}};
inline constexpr UvRect kBlendTabPlates[3] = {{365, 58, 437, 127}, {892, 159, 964, 228}, {892, 88, 964, 157}};
inline constexpr UvRect kBlendRowPlate{868, 172, 1478, 182};
inline constexpr UvRect kBlendFrameMark{2034, 305, 2044, 315};
inline constexpr UvRect kBlendMark{1476, 199, 1513, 219};
inline constexpr UvRect kBlendNotReadyMark{1476, 221, 1510, 252};
inline constexpr UvRect kBlendNamePlate{875, 148, 1495, 158};
inline constexpr UvRect kBlendCarriedMark{1752, 46, 2044, 89};
inline constexpr UvRect kBlendStorageMark{1752, 1, 2044, 44};
inline constexpr UvRect kBlendPaneBackground{875, 148, 1495, 158};
inline constexpr UvRect kBlendMaterialBackground{1, 311, 571, 321};
inline constexpr UvRect kBlendTermsIcon{443, 717, 466, 740};
inline constexpr SliceBox kBlendHeadlinePlate{308, 1, 522, 56};
inline constexpr SliceBox kBlendThumb{1720, 138, 1728, 162};
inline constexpr SliceBox kBlendTrack{2034, 273, 2044, 303};
inline constexpr SliceBox kBlendWindow{1527, 138, 1718, 329};

inline constexpr float kBlendGrey = 127.0f / 255.0f;
inline constexpr float kBlendDimAlpha = 0.6f;
inline constexpr float kBlendPulseTime = 0.6f;
inline constexpr float kBlendFlyTime = 0.3f;
// Tested against a sukima's type: without this flag the bag may still be a material, but its
// contents are not gathered.
inline constexpr uint32_t kBlendRetrieveFlag = 4;
inline constexpr uint32_t kBlendStorageMask = 2047;
// Has to stay equal to kBlendingMaterialCategory in blendingrecords.cpp: the temporary items made
// with this category are freed only because the candidate handle's deleter finds that number in
// them.
inline constexpr int32_t kBlendMaterialCategory = 10;
inline constexpr int32_t kBlendSukimaCategory = 7;
inline constexpr uint32_t kBlendRareMaterial = 6;
inline constexpr int32_t kBlendItemTrophy = 28;
inline constexpr int32_t kBlendEquipTrophy = 29;
inline constexpr int32_t kBlendRareTrophy = 44;

const RouteDesc* BlendRoute();
// Decides whether the recipe frame may switch to the storage, and whether it stays open when the
// material frame hands back a nonzero result.
bool BlendAtStronghold();
void BlendSetPulse(TweenColor& pulse, float time);
// The bar of a row: 2 opened or selected (teal), 1 under the cursor (pulse),
// 0 plain (`plain` colour, dimmed).
void BlendPaintBar(TiledSprite& bar, int32_t highlight, float plain);
void BlendShow(UIObject* node, bool shown);
bool BlendIsRunUnidentified(int32_t category, int32_t type);
bool BlendReincarnated(const IItemImpl* item);

// The cast is unchecked, so `id` must be the class id of T or of a class derived from it. A null
// start or a failed search gives null, which callers have to test.
template <class T>
T* BlendFind(UIObject* from, int32_t id) {
  return from != nullptr ? static_cast<T*>(from->FindById(id)) : nullptr;
}

}  // namespace Orrin::UI
