#pragma once
// What the UI toolkit takes from the game around it: the renderer every
// sprite batch draws with, and the store that keeps texture entries alive and
// turns them into loaded textures. The renderer is set by the game at
// start-up; the store is the game's texture container unless a test sets a
// recording stand-in. Main thread only.
#include "vx/graphics/texture.h"

struct TextureEntry;
class CTextureContainer;

namespace Orrin::Graphics {
class IOrrinRenderer;
}

namespace Orrin::UI {

// Reference counting and resolving of texture entries. A null entry is
// accepted everywhere and resolves to null.
class IUITextureStore {
 public:
  virtual ~IUITextureStore() = default;
  virtual void retainTexture(TextureEntry* entry) = 0;
  virtual void releaseTexture(TextureEntry* entry) = 0;
  // The loaded texture, or null when it cannot be had.
  virtual vx::Texture* resolveTexture(TextureEntry* entry) = 0;
};

// A texture container as a store.
class UIContainerTextureStore final : public IUITextureStore {
 public:
  explicit UIContainerTextureStore(CTextureContainer& container) : container_(container) {}
  void retainTexture(TextureEntry* entry) override;
  void releaseTexture(TextureEntry* entry) override;
  vx::Texture* resolveTexture(TextureEntry* entry) override;

 private:
  CTextureContainer& container_;
};

// The game's texture container (CTextureContainer::getInstance) as a store.
IUITextureStore& ContainerTextureStore();

struct UIServices {
  Graphics::IOrrinRenderer* renderer = nullptr;
  IUITextureStore* textures = &ContainerTextureStore();

  static UIServices& get();
};

}  // namespace Orrin::UI
