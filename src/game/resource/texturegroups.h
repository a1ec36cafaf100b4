#pragma once
// The game's texture container groups: the number the drawing code asks the
// container for, and the file group each takes its images from. Filled once
// at start-up (CGameManager::addTextureGroups); tests fill the rows they need.
#include <cstdint>
#include <span>

#include "game/files/filesystem.h"

class CTextureContainer;

namespace TextureGroup {
enum : int32_t {
  ActorTp = 0,  // actor pages by actor, from entry 1
  Adventure = 1,
  MapchipProcedural = 2,
  MapchipFixed = 3,
  Effects = 4,
  Cutin = 5,
  EquipWeapon = 6,
  EquipShield = 7,
  ObjectItem = 8,
  ObjectLandform = 9,
  StatusEffects = 10,
  FloorAnnounce = 11,
  MenuTitle = 12,
  MenuDungeon = 13,
  MenuDictionary = 14,
  MenuResultImage = 15,
  Font = 16,
};
}  // namespace TextureGroup

struct TextureGroupSource {
  int32_t group;         // TextureGroup
  uint32_t fileGroup;    // FileGroup
  bool withSubgroups;    // a subgroup per file, an entry per image in it
  int32_t baseEntry = 0;  // the first image of each file that is used
};

inline constexpr TextureGroupSource kTextureGroups[] = {
    {TextureGroup::ActorTp, FileGroup::ActorTp, true, 1},
    {TextureGroup::Adventure, FileGroup::Adventure, false},
    {TextureGroup::MapchipProcedural, FileGroup::MapchipProcedural, true},
    {TextureGroup::MapchipFixed, FileGroup::MapchipFixed, true},
    {TextureGroup::Effects, FileGroup::Effects, false},
    {TextureGroup::Cutin, FileGroup::Cutin, false},
    {TextureGroup::EquipWeapon, FileGroup::EquipWeapon, false},
    {TextureGroup::EquipShield, FileGroup::EquipShield, false},
    {TextureGroup::ObjectItem, FileGroup::ObjectItem, false},
    {TextureGroup::ObjectLandform, FileGroup::ObjectLandform, false},
    {TextureGroup::StatusEffects, FileGroup::StatusEffects, false},
    {TextureGroup::FloorAnnounce, FileGroup::FloorAnnounce, false},
    {TextureGroup::MenuTitle, FileGroup::MenuTitle, false},
    {TextureGroup::MenuDungeon, FileGroup::MenuDungeon, false},
    {TextureGroup::MenuDictionary, FileGroup::MenuDictionary, false},
    {TextureGroup::MenuResultImage, FileGroup::MenuResultImage, false},
    {TextureGroup::Font, FileGroup::Font, true},
};

// Adds each row's group to the container; false (logged by the container) at the first that fails.
bool addTextureGroups(CTextureContainer& container, std::span<const TextureGroupSource> groups = kTextureGroups);
