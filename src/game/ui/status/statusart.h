#pragma once
// The status screen's pictures: every piece its bars, panels and menu cut
// from the two UI atlases of the menu texture group, the trimmed atlas
// (eUITrim, texture 6, the common UI atlas) and the untrimmed one (eUIUntrim,
// texture 8, the common icon sheet). Each piece keeps its atlas member name,
// its rectangle in texels of the atlas's logical size and the corner of its
// quad relative to the node (icons and marks are centred on their node, an
// item icon a little above it).
//
// The pictures are this game's own: the build draws the trimmed pieces by
// content/art/recipes/ui_common_status.json (same rectangles) and the
// untrimmed ones from this table (tools/iconsheetbuild.cpp); moving a piece
// means changing both. Constant data; any thread.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/art/spriteframe.h"

namespace statusart {

// The atlases of the menu texture group the pieces are cut from.
inline constexpr int32_t kTrimTexture = 6;    // eUITrim
inline constexpr int32_t kUntrimTexture = 8;  // eUIUntrim

enum StatusFrameId : int32_t {
  // eUITrim: headers, captions and plates.
  HeadTactics,
  HeadEquip,
  HeadStatus,
  HeadSkill,
  StatusList,
  StatusListPlayer,
  SkillBox,
  ReturnPlate,
  PlayerPlate,
  PartnerPlate,
  NameFrame,
  ChoiceCircle,
  WeaponCaption,
  ArmorCaption,
  AccessoryCaption,
  EquipLevelCaption,
  CurrentOperationTag,
  QuestionBox,
  // eUIUntrim: the bars' plate, item icons, marks and operation icons.
  ChoicePlate,
  IconWeapon,
  IconArmor,
  IconAccessory,
  IconFood,
  IconMedicine,
  IconSpell,
  IconSukima,
  IconSeal,
  IconMisc,
  IconMaterial,
  IconFrozen,
  MarkBlessed,
  MarkCursed,
  CommandAccompany,
  CommandAttack,
  CommandExplore,
  CommandStay,
  StatusFrameCount,
};

struct StatusFrame {
  std::string_view name;  // the atlas member
  int32_t texture;        // kTrimTexture or kUntrimTexture
  Orrin::UI::UvRect rect;
  float x;  // the quad's corner in the node's space
  float y;
};

// clang-format off
inline constexpr std::array<StatusFrame, StatusFrameCount> kFrames{{
    {"status_STheadTactics",        kTrimTexture,   {1324, 564, 1724, 600},  0, 0},
    {"status_STheadEquip",          kTrimTexture,   {300, 988, 700, 1024},   0, 0},
    {"status_STheadStatus",         kTrimTexture,   {1744, 600, 2044, 636},  0, 0},
    {"status_STheadSkill",          kTrimTexture,   {876, 564, 1316, 600},   0, 0},
    {"status_STstatusList",         kTrimTexture,   {366, 1072, 656, 1252},  0, 0},
    {"status_STstatusListPlayer",   kTrimTexture,   {800, 652, 1090, 708},   0, 0},
    {"status_STskillBox",           kTrimTexture,   {1954, 1072, 2018, 1136},  0, 0},
    {"status_STreturn",             kTrimTexture,   {1688, 1072, 1948, 1116},  0, 0},
    {"status_STplayer",             kTrimTexture,   {392, 564, 492, 594},    0, 0},
    {"status_STpartner",            kTrimTexture,   {1088, 608, 1188, 638},  0, 0},
    {"ADV_nameFrame",               kTrimTexture,   {4, 1268, 100, 1324},    0, 0},
    {"status_STchoiceCircle",       kTrimTexture,   {104, 1268, 160, 1324},  0, 0},
    {"status_STweapon",             kTrimTexture,   {1284, 608, 1374, 628},  0, 0},
    {"status_STarmor",              kTrimTexture,   {1384, 608, 1474, 628},  0, 0},
    {"status_STaccesory",           kTrimTexture,   {1484, 608, 1574, 628},  0, 0},
    {"result_resultEquipLv",        kTrimTexture,   {668, 584, 696, 600},    0, 0},
    {"ObbertFusion_choosing",       kTrimTexture,   {1196, 608, 1276, 630},  0, 0},
    {"ObbertFusion_boxQuestion",    kTrimTexture,   {500, 564, 522, 584},    0, 0},
    {"status_STchoice",             kUntrimTexture, {712, 90, 992, 148},     0, 0},
    {"ObbertFusion_iconWeaponM",    kUntrimTexture, {70, 944, 102, 976},     -16, -18},
    {"ObbertFusion_iconArmorM",     kUntrimTexture, {114, 944, 146, 976},    -16, -18},
    {"ObbertFusion_iconAccesoryM",  kUntrimTexture, {158, 944, 190, 976},    -16, -18},
    {"ObbertFusion_iconFoodM",      kUntrimTexture, {202, 944, 234, 976},    -16, -18},
    {"ObbertFusion_iconMedicineM",  kUntrimTexture, {246, 944, 278, 976},    -16, -18},
    {"ObbertFusion_iconSpellM",     kUntrimTexture, {290, 944, 322, 976},    -16, -18},
    {"ObbertFusion_iconSukimaM",    kUntrimTexture, {334, 944, 366, 976},    -16, -18},
    {"ObbertFusion_iconSealM",      kUntrimTexture, {378, 944, 410, 976},    -16, -18},
    {"ObbertFusion_iconMiscM",      kUntrimTexture, {422, 944, 454, 976},    -16, -18},
    {"ObbertFusion_iconMaterialM",  kUntrimTexture, {466, 944, 498, 976},    -16, -18},
    {"ItemMenu_iconFrozenM",        kUntrimTexture, {510, 944, 542, 976},    -16, -18},
    {"ItemMenu_holy",               kUntrimTexture, {70, 990, 90, 1010},     -10, -10},
    {"ItemMenu_curse",              kUntrimTexture, {96, 990, 116, 1010},    -10, -10},
    {"status_STcommandAccompany",   kUntrimTexture, {554, 944, 594, 984},    -20, -20},
    {"status_STcommandAttack",      kUntrimTexture, {598, 944, 638, 984},    -20, -20},
    {"status_STcommandExplore",     kUntrimTexture, {642, 944, 682, 984},    -20, -20},
    {"status_STcommandStay",        kUntrimTexture, {686, 944, 726, 984},    -20, -20},
}};
// clang-format on

constexpr const StatusFrame& Frame(StatusFrameId id) { return kFrames[static_cast<size_t>(id)]; }

// The piece as a sprite frame (its rectangle stays in the table).
constexpr Orrin::UI::SpriteFrameDef FrameDef(StatusFrameId id) {
  const StatusFrame& f = Frame(id);
  return {&f.rect, f.x, f.y, 0};
}

constexpr float FrameWidth(StatusFrameId id) { return Frame(id).rect.right - Frame(id).rect.left; }
constexpr float FrameHeight(StatusFrameId id) { return Frame(id).rect.bottom - Frame(id).rect.top; }

// The piece of the atlas member name; null for a name the screen does not use.
constexpr const StatusFrame* FindFrame(std::string_view name) {
  for (const StatusFrame& f : kFrames) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace statusart
