#pragma once
// Where the title screen's pictures are: the rectangles its windows cut out
// of the menu textures, in texels of each texture's logical size. Nearly all
// are on the title atlas (menu texture 24, 2048 texels square); the choice
// plates are on the common UI atlas (texture 6). The title atlas is drawn at
// build time from this same table (tools/titleatlasbuild.cpp), so the
// pictures and the rectangles the windows read cannot drift apart.
#include <array>
#include <cstdint>

#include "game/art/spriteframe.h"

namespace titleart {

using Orrin::UI::UvRect;

inline constexpr int32_t kTitleAtlasTexture = 24;
// Loaded at once and not resident, unlike the atlases the whole game shares:
// only the title draws it, so it goes with the title's last sprite.
inline constexpr uint8_t kTitleAtlasLoadFlags = 0x02;
inline constexpr float kTitleAtlasSize = 2048.0f;

// The text bands, by style: the rectangle and its nine-slice borders
// (left, top, right, bottom), and the plate's width.
struct BandStyle {
  UvRect rect;
  UvRect borders;
  float width;
};
inline constexpr std::array<BandStyle, 2> kBandStyles = {{
    {{1, 1, 1339, 359}, {400, 98, 400, 98}, 1334},
    {{1, 361, 1285, 665}, {400, 35, 400, 35}, 1280},
}};

// Choice plates on the common UI atlas: the highlight and the frame.
inline constexpr UvRect kOptionHighlight{465, 909, 669, 980};
inline constexpr UvRect kOptionFrame{879, 64, 1729, 136};
inline constexpr UvRect kOptionBorders{70, 35, 70, 35};

// Pictures on the title atlas.
inline constexpr UvRect kImageOptionPicture{1005, 1743, 1365, 1918};
inline constexpr UvRect kSlotPicture1{701, 667, 1096, 1052};
inline constexpr UvRect kSlotPicture2{701, 1054, 1096, 1439};
inline constexpr UvRect kSlotGlow{1302, 1920, 1347, 1964};
inline constexpr UvRect kSlotHeader{701, 1518, 1720, 1633};
inline constexpr UvRect kOverwriteHeader{1098, 1064, 1881, 1181};
inline constexpr UvRect kTakeOverHeader{1098, 949, 2007, 1062};
inline constexpr UvRect kCopyHeader{1098, 833, 2007, 947};
inline constexpr UvRect kDeleteHeader{1098, 717, 2037, 831};
inline constexpr UvRect kHelpHeader{1098, 1183, 1811, 1300};
inline constexpr UvRect kInheritHeader{1287, 483, 2030, 600};
inline constexpr UvRect kSigninHeader{1287, 363, 2030, 481};
inline constexpr UvRect kIndicatorBackdrop{607, 1986, 735, 2047};
inline constexpr UvRect kProcessingRing{737, 1986, 792, 2041};
inline constexpr UvRect kFailureMark{643, 1587, 690, 1630};
inline constexpr UvRect kSuccessMark{1983, 1, 2043, 61};
inline constexpr UvRect kHelpArrow{1722, 1530, 1790, 1598};
inline constexpr UvRect kFieldFrame{643, 1920, 1047, 1984};
inline constexpr UvRect kFieldBorders{30, 30, 30, 30};
inline constexpr UvRect kOnlineBackground{1, 1587, 641, 1947};
inline constexpr UvRect kOnlineTitle0{1098, 1302, 1760, 1408};
inline constexpr UvRect kOnlineTitle1{643, 1635, 1305, 1741};
inline constexpr UvRect kOnlineTitle2{1098, 1410, 1760, 1516};
inline constexpr UvRect kOnlineRow{1098, 667, 1277, 704};
inline constexpr UvRect kOnlinePage1Header{1, 1127, 699, 1585};
inline constexpr UvRect kOnlinePage2Header{1, 667, 699, 1125};

// What each picture of the title atlas is, for the atlas builder.
enum class Picture : uint8_t { Band, Slot, Glow, Header, Indicator, Ring, Mark, Arrow, Field, Background, Strip };
struct AtlasPiece {
  const UvRect* rect;
  Picture picture;
};
inline constexpr AtlasPiece kAtlasPieces[] = {
    {&kBandStyles[0].rect, Picture::Band},   {&kBandStyles[1].rect, Picture::Band},
    {&kImageOptionPicture, Picture::Slot},   {&kSlotPicture1, Picture::Slot},
    {&kSlotPicture2, Picture::Slot},         {&kSlotGlow, Picture::Glow},
    {&kSlotHeader, Picture::Header},         {&kOverwriteHeader, Picture::Header},
    {&kTakeOverHeader, Picture::Header},     {&kCopyHeader, Picture::Header},
    {&kDeleteHeader, Picture::Header},       {&kHelpHeader, Picture::Header},
    {&kInheritHeader, Picture::Header},      {&kSigninHeader, Picture::Header},
    {&kIndicatorBackdrop, Picture::Indicator}, {&kProcessingRing, Picture::Ring},
    {&kFailureMark, Picture::Mark},          {&kSuccessMark, Picture::Mark},
    {&kHelpArrow, Picture::Arrow},           {&kFieldFrame, Picture::Field},
    {&kOnlineBackground, Picture::Background}, {&kOnlineTitle0, Picture::Strip},
    {&kOnlineTitle1, Picture::Strip},        {&kOnlineTitle2, Picture::Strip},
    {&kOnlineRow, Picture::Strip},           {&kOnlinePage1Header, Picture::Background},
    {&kOnlinePage2Header, Picture::Background},
};

}  // namespace titleart
