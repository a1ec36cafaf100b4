/*
 * Hands the rows to the container in order and stops at the first failure, with the earlier rows
 * already handed over.
 */
#include "game/resource/texturegroups.h"

#include "game/resource/texturecontainer.h"

bool addTextureGroups(CTextureContainer& container, std::span<const TextureGroupSource> groups) {
  for (const TextureGroupSource& row : groups) {
    if (!container.addGroup(row.group, int32_t(row.fileGroup), row.withSubgroups, row.baseEntry)) return false;
  }
  return true;
}
