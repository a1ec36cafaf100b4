#pragma once
// What the UI toolkit takes from the game around it: the renderer every
// sprite batch draws with, and the store that keeps texture entries alive and
// turns them into loaded textures. The game sets both once at start-up (the
// store is the texture container); tests set recording stand-ins. Main thread
// only.
#include "vx/graphics/texture.h"

struct TextureEntry;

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

struct UIServices {
  Graphics::IOrrinRenderer* renderer = nullptr;
  IUITextureStore* textures = nullptr;

  static UIServices& get();
};

}  // namespace Orrin::UI
