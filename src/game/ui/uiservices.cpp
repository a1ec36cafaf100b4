/*
 * Passes the texture store's calls on to the texture container and holds the single set of
 * services that the UI code shares.
 */
#include "game/ui/uiservices.h"

#include "game/resource/texturecontainer.h"

namespace Orrin::UI {

void UIContainerTextureStore::retainTexture(TextureEntry* entry) { container_.retainTexture(entry); }
void UIContainerTextureStore::releaseTexture(TextureEntry* entry) { container_.releaseTexture(entry); }
vx::Texture* UIContainerTextureStore::resolveTexture(TextureEntry* entry) { return container_.resolveTexture(entry); }
TextureEntry* UIContainerTextureStore::getTexture(int32_t group, int32_t index, uint8_t flags) {
  return container_.getTexture(group, index, flags);
}

UIServices& UIServices::getInstance() {
  // Created at the first call, with every pointer null until it is set.
  static UIServices services;
  return services;
}

}  // namespace Orrin::UI
