/*
 * Looks up shared services, answering null when a service is absent or an index is out of range.
 */
#include "game/services/gameservices.h"

#include "game/resource/bmpfont.h"
#include "game/resource/textureset.h"
#include "game/state/gamedata.h"

Orrin::FontLib::CBmpFont* GameServices::Font(int index) const {
  return fonts != nullptr && index >= 0 && index < kFontCount ? fonts + index : nullptr;
}

vx::Texture* GameServices::CommonTexture(int32_t index) const {
  if (commonTextures == nullptr || index < 0 || commonTextures->getSlotCount() <= index) return nullptr;
  return commonTextures->resolve(index);
}

// The test is needed because a member's address taken through a null pointer is not a usable null.
DungeonRunRecord* GameServices::RunRecord() const { return gameData != nullptr ? &gameData->run : nullptr; }

GameServices& GameServices::getInstance() {
  static GameServices services;
  return services;
}
