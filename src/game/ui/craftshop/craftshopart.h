#pragma once
// The crafting shop's pictures: the pieces its screens cut from the menu
// texture group's entries 6 (common UI), 7 (the shop's own pictures), 8 (the
// icon sheet), 9 (the shop's icons and gears) and 43 (the smith's portrait),
// in texels of each atlas's logical size. The build draws the shop's pieces
// of entries 6, 7, 9 and 43 from this table and those of entry 8 from
// craftsheetart.h, so the pictures and the rectangles cannot drift apart.
// Constant data; any thread.
#include <cstdint>

#include "game/ui/craftshop/craftsheetart.h"
#include "game/ui/slicedsprite.h"
#include "game/art/spriteframe.h"

namespace Orrin::UI::craftart {

inline constexpr int32_t kDigitsTexture = 4;
inline constexpr int32_t kCommonTexture = 6;
inline constexpr int32_t kPictureTexture = 7;
inline constexpr int32_t kIconTexture = 8;
inline constexpr int32_t kTopIconTexture = 9;
inline constexpr int32_t kPortraitTexture = 43;

// Top menu: the six entries' icons (entry 9) and the stripe under each (entry 6).
inline constexpr UvRect kTopEntryIcons[6] = {{1, 235, 243, 355},   {1, 479, 237, 595}, {1, 357, 243, 477},
                                             {245, 368, 482, 487}, {251, 1, 498, 120}, {1, 1, 249, 116}};
inline constexpr UvRect kTopEntryStripe{875, 138, 1525, 143};
// Entry 7 is shared with the result screen, the money boxes and the saving
// indicator; the shop's pictures that would lie on theirs sit in the rows
// below them, and the shop's pieces set the atlas's size.
inline constexpr int32_t kPictureAtlasWidth = 1024;
inline constexpr int32_t kPictureAtlasHeight = 2160;
// Top frame (entry 7 and the portrait, entry 43).
inline constexpr UvRect kTopPictureA{279, 1689, 808, 1881};
inline constexpr UvRect kTopPictureB{1, 1612, 278, 1882};
inline constexpr UvRect kTopPlate{620, 632, 885, 669};
inline constexpr UvRect kTopPortrait{1, 1, 521, 682};
// Background: the ornament, the drifting pattern's tile (entry 6) and the gear (entry 9).
inline constexpr UvRect kBackgroundOrnament{1116, 882, 1296, 1065};
// The appraisal pane's ornament: a small cog at its headline plate's left
// end, clear of the headline.
inline constexpr UvRect kAppraisalOrnament{1846, 2, 1890, 54};
inline constexpr SliceBox kBackgroundPatternTile{1034, 814, 1114, 894};
inline constexpr UvRect kBackgroundGear{239, 489, 449, 699};
// Navigation line (entry 6).
inline constexpr UvRect kNavigationBand{1, 311, 571, 321};
inline constexpr UvRect kCornerMark{2034, 305, 2044, 315};
inline constexpr UvRect kNavigationMark{443, 717, 466, 740};
// Money frame plates by style (entry 6).
inline constexpr UvRect kMoneyPlates[2] = {{1314, 711, 1665, 759}, {1314, 661, 1665, 709}};

// Window parts shared by the message box, the confirm and result frames.
inline constexpr UvRect kBarCorner{2034, 317, 2044, 327};
inline constexpr UvRect kButtonMark{1476, 199, 1513, 219};
inline constexpr UvRect kWindowPattern{1, 257, 595, 271};
inline constexpr UvRect kInnerPattern{1, 287, 591, 297};
inline constexpr UvRect kShadow{1116, 882, 1296, 1065};
inline constexpr UvRect kDividerLine{875, 145, 1515, 146};
// Entry 8: the button plate, the inner and outer frames and the dialog panel
// (the icon sheet's table holds them, so its own cells keep clear of them).
constexpr SliceBox SheetBox(const UvRect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline constexpr SliceBox kButtonPlate = SheetBox(kButtonPlateRect);
inline constexpr SliceBox kInnerFrame = SheetBox(kInnerFrameRect);
inline constexpr SliceBox kOuterFrame = SheetBox(kOuterFrameRect);
inline constexpr SliceBox kDialogPanel = SheetBox(kDialogPanelRect);
// Entry 6: the yes and no captions of the two buttons.
inline constexpr UvRect kButtonCaptions[2] = {{2007, 657, 2046, 676}, {493, 326, 551, 345}};
// Entry 7: the message box header's three pieces and its style pictures.
inline constexpr UvRect kHeaderCrest{1, 1935, 461, 2155};
inline constexpr UvRect kHeaderWing{783, 1, 1014, 79};
// The success picture serves as the fourth style and the first result title.
inline constexpr UvRect kSuccessPicture{626, 498, 977, 630};
inline constexpr UvRect kMessageStylePictures[5] = {
    {350, 1321, 696, 1453}, {348, 1455, 692, 1586}, {1, 1317, 348, 1449}, kSuccessPicture, {625, 221, 976, 354}};
// Confirm frame by kind: its picture (entry 7) and title (entry 6).
// The wide band serves the third confirm kind and the first result kind.
inline constexpr UvRect kWideBandPicture{279, 1587, 919, 1637};
inline constexpr UvRect kConfirmPictures[5] = {
    {932, 979, 982, 1359}, {573, 286, 624, 626}, kWideBandPicture, {279, 1638, 919, 1688}, {842, 1201, 892, 1581}};
inline constexpr UvRect kConfirmTitles[5] = {
    {1314, 784, 1551, 804}, {468, 732, 842, 752}, {466, 776, 703, 796}, {467, 754, 704, 774}, {1, 774, 237, 794}};
// Result frame by kind: its picture and title (entry 7).
inline constexpr UvRect kResultPictures[2] = {kWideBandPicture, {1, 1883, 781, 1933}};
inline constexpr UvRect kResultTitles[2] = {kSuccessPicture, {626, 364, 977, 496}};

// Every piece of entry 7 the shop cuts, each once.
inline constexpr const UvRect* kPictureSheetPieces[] = {
    &kTopPictureA,           &kTopPictureB,           &kTopPlate,              &kHeaderCrest,
    &kHeaderWing,            &kMessageStylePictures[0], &kMessageStylePictures[1], &kMessageStylePictures[2],
    &kSuccessPicture,        &kMessageStylePictures[4], &kConfirmPictures[0],  &kConfirmPictures[1],
    &kWideBandPicture,       &kConfirmPictures[3],    &kConfirmPictures[4],    &kResultPictures[1],
    &kResultTitles[1]};

// Item panes: the name line's pieces (entry 6).
inline constexpr UvRect kNamePlate{1915, 853, 1990, 908};
inline constexpr UvRect kNamePlateBright{671, 915, 726, 970};
inline constexpr UvRect kNamePlateReborn{1915, 796, 1990, 851};
inline constexpr UvRect kNameStripe{844, 741, 1194, 763};
inline constexpr UvRect kLevelCaption{2002, 726, 2032, 747};
inline constexpr UvRect kEquippedMark{1720, 280, 1745, 305};
// The cursed and blessed marks are the item rows' own on the icon sheet
// (entry 8): on entry 6 the cursed mark's rectangle lies on the choice plates.
// The equipment line's pieces (entry 6, the signs on the digits, entry 4).
inline constexpr UvRect kLevelPlate{1338, 537, 1455, 561};
inline constexpr UvRect kArrowUp{1731, 89, 1750, 112};
inline constexpr UvRect kArrowDown{1731, 64, 1750, 87};
inline constexpr UvRect kGaugeFrame{1185, 799, 1300, 805};
inline constexpr UvRect kWeaponCaption[2] = {{1752, 115, 2042, 137}, {706, 754, 821, 776}};
inline constexpr UvRect kShieldCaption[2] = {{1752, 91, 2042, 113}, {705, 778, 820, 800}};
inline constexpr UvRect kPlusSign{102, 35, 130, 63};
inline constexpr UvRect kMinusSign{73, 146, 101, 174};

// Orb panes: the orb icons and compare marks are entry 8's (craftsheetart.h).
// The rows' plates and the details window's row, highlight, arrow, list
// pattern and title plate (entry 6). The title plate is cut nine ways with
// borders (460, 45, 15, 45); it sits in the rows below the other screens' pieces.
inline constexpr UvRect kAbilityRow{1667, 661, 1735, 686};
inline constexpr UvRect kOrbSlotRow{1924, 769, 1992, 794};
inline constexpr UvRect kDetailsRowBackground{868, 172, 1478, 182};
inline constexpr UvRect kDetailsRowHighlight{2034, 305, 2044, 315};
inline constexpr UvRect kDetailsArrow{1994, 772, 2045, 973};
inline constexpr UvRect kListPattern{1034, 814, 1114, 894};
inline constexpr SliceBox kTitlePlate{400, 1268, 994, 1358};

// The list rows' mark on the chosen base (entry 6): combining's and fusion's.
inline constexpr UvRect kCombineBaseMarker{868, 846, 943, 871};
inline constexpr UvRect kFusionBaseMarker{1915, 910, 1990, 936};

// Every piece of entry 6 the shop cuts, each once (a shared picture under two
// names, or one the other screens draw too, counts once).
inline constexpr UvRect kCommonSheetPieces[] = {
    kTopEntryStripe,       kBackgroundOrnament,  kAppraisalOrnament,  ToUvRect(kBackgroundPatternTile), kNavigationBand,
    kCornerMark,           kNavigationMark,      kMoneyPlates[0],     kMoneyPlates[1],
    kBarCorner,            kButtonMark,          kWindowPattern,      kInnerPattern,
    kDividerLine,          kButtonCaptions[0],   kButtonCaptions[1],  kConfirmTitles[0],
    kConfirmTitles[1],     kConfirmTitles[2],    kConfirmTitles[3],   kConfirmTitles[4],
    kNamePlate,            kNamePlateBright,     kNamePlateReborn,    kNameStripe,
    kLevelCaption,         kEquippedMark,        kLevelPlate,         kArrowUp,
    kArrowDown,            kGaugeFrame,          kWeaponCaption[0],   kWeaponCaption[1],
    kShieldCaption[0],     kShieldCaption[1],    kAbilityRow,         kOrbSlotRow,
    kDetailsRowBackground, kDetailsArrow,        ToUvRect(kTitlePlate), kCombineBaseMarker,
    kFusionBaseMarker};

}  // namespace Orrin::UI::craftart
