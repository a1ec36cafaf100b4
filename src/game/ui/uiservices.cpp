#include "game/ui/uiservices.h"

#include "game/resource/texturecontainer.h"

namespace Orrin::UI {

void UIContainerTextureStore::retainTexture(TextureEntry* entry) { container_.retainTexture(entry); }
void UIContainerTextureStore::releaseTexture(TextureEntry* entry) { container_.releaseTexture(entry); }
vx::Texture* UIContainerTextureStore::resolveTexture(TextureEntry* entry) { return container_.resolveTexture(entry); }

IUITextureStore& ContainerTextureStore() {
  static UIContainerTextureStore store(CTextureContainer::getInstance());
  return store;
}

UIServices& UIServices::get() {
  static UIServices services;
  return services;
}

}  // namespace Orrin::UI
