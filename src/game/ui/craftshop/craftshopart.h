#pragma once
// The crafting shop's pictures: the pieces its screens cut from the menu
// texture group's entries 6 (common UI), 7 (the shop's own pictures), 8 (the
// icon sheet), 9 (the shop's icons and gears) and 43 (the smith's portrait),
// in texels of each atlas's logical size. The build draws the shop's pieces
// of these atlases from this table, so the pictures and the rectangles cannot
// drift apart. Constant data; any thread.
#include <cstdint>

#include "game/ui/slicedsprite.h"
#include "game/ui/spriteframe.h"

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
// Top frame (entry 7 and the portrait, entry 43).
inline constexpr UvRect kTopPictureA{1, 409, 530, 601};
inline constexpr UvRect kTopPictureB{1, 1612, 278, 1882};
inline constexpr UvRect kTopPlate{620, 632, 885, 669};
inline constexpr UvRect kTopPortrait{1, 1, 521, 682};
// Background: the ornament, the drifting pattern's tile (entry 6) and the gear (entry 9).
inline constexpr UvRect kBackgroundOrnament{1116, 882, 1296, 1065};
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
// Entry 8: the button plate, the inner and outer frames and the dialog panel.
inline constexpr SliceBox kButtonPlate{892, 31, 995, 86};
inline constexpr SliceBox kInnerFrame{659, 675, 694, 710};
inline constexpr SliceBox kOuterFrame{524, 1, 708, 185};
inline constexpr SliceBox kDialogPanel{170, 120, 328, 278};
// Entry 6: the yes and no captions of the two buttons.
inline constexpr UvRect kButtonCaptions[2] = {{2007, 657, 2046, 676}, {493, 326, 551, 345}};
// Entry 7: the message box header's three pieces and its style pictures.
inline constexpr UvRect kHeaderCrest{470, 979, 930, 1199};
inline constexpr UvRect kHeaderWing{783, 1, 1014, 79};
inline constexpr UvRect kMessageStylePictures[5] = {
    {350, 1321, 696, 1453}, {348, 1455, 692, 1586}, {1, 1317, 348, 1449}, {626, 498, 977, 630}, {670, 81, 1021, 214}};
// Confirm frame by kind: its picture (entry 7) and title (entry 6).
inline constexpr UvRect kConfirmPictures[5] = {
    {932, 979, 982, 1359}, {573, 286, 624, 626}, {1, 234, 641, 284}, {1, 182, 641, 232}, {842, 1201, 892, 1581}};
inline constexpr UvRect kConfirmTitles[5] = {
    {1314, 784, 1551, 804}, {468, 732, 842, 752}, {466, 776, 703, 796}, {467, 754, 704, 774}, {1, 774, 237, 794}};
// Result frame by kind: its picture and title (entry 7).
inline constexpr UvRect kResultPictures[2] = {{1, 234, 641, 284}, {1, 1, 781, 51}};
inline constexpr UvRect kResultTitles[2] = {{626, 498, 977, 630}, {626, 364, 977, 496}};

}  // namespace Orrin::UI::craftart
