#pragma once
// What the UI toolkit takes from the game around it: the renderer every
// sprite batch draws with, the store that keeps texture entries alive and
// turns them into loaded textures, the bitmap fonts of the labels, the
// virtual keys the UI root polls and the player of the UI's sound effects.
// The game sets them at start-up, the store over its texture container (none
// set: nothing drawn, no pictures, no text, no keys, silence). Main thread only.
#include <array>
#include <cstdint>

#include "vx/graphics/texture.h"

struct TextureEntry;
class CTextureContainer;

namespace Orrin::Graphics {
class IOrrinRenderer;
}
namespace Orrin::FontLib {
class CBmpFont;
}
namespace Orrin::InputSystem {
class QzVirtualKey;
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
  // The entry of (texture group, index) with one reference for the caller,
  // or null when the group or index is out of range.
  virtual TextureEntry* getTexture(int32_t group, int32_t index, uint8_t flags) = 0;
};

// Plays the UI's sound effects (eSEType ids) and voices (the sound
// manager's voice ids).
class IUISoundPlayer {
 public:
  virtual ~IUISoundPlayer() = default;
  virtual void playSe(int32_t id) = 0;
  virtual void playVoice(int32_t id) = 0;
  // Stops the voice (-1: every playing voice).
  virtual void stopVoice(int32_t /*id*/) {}
};

// The UI's sound effects. SoundMenuRefused is the menus' "not possible"
// (a key with nothing to act on, a full stock); SoundRefused the select
// list's.
enum UISound : int32_t { SoundDecide = 0, SoundCancel = 1, SoundCursor = 2, SoundMenuRefused = 3, SoundRefused = 330 };

// A texture container as a store.
class UIContainerTextureStore final : public IUITextureStore {
 public:
  explicit UIContainerTextureStore(CTextureContainer& container) : container_(container) {}
  void retainTexture(TextureEntry* entry) override;
  void releaseTexture(TextureEntry* entry) override;
  vx::Texture* resolveTexture(TextureEntry* entry) override;
  TextureEntry* getTexture(int32_t group, int32_t index, uint8_t flags) override;

 private:
  CTextureContainer& container_;
};

struct UIServices {
  static constexpr int kFontCount = 3;

  Graphics::IOrrinRenderer* renderer = nullptr;
  IUITextureStore* textures = nullptr;
  // The game's fonts by font number; null entries have no text.
  std::array<FontLib::CBmpFont*, kFontCount> fonts{};
  const InputSystem::QzVirtualKey* keys = nullptr;
  IUISoundPlayer* sounds = nullptr;

  // The font of the number, or null.
  FontLib::CBmpFont* Font(int index) const {
    return index >= 0 && index < kFontCount ? fonts[static_cast<size_t>(index)] : nullptr;
  }
  // Plays the effect when a player is set.
  void PlaySe(int32_t id) const {
    if (sounds != nullptr) sounds->playSe(id);
  }
  void PlayVoice(int32_t id) const {
    if (sounds != nullptr) sounds->playVoice(id);
  }
  void StopVoice(int32_t id) const {
    if (sounds != nullptr) sounds->stopVoice(id);
  }

  static UIServices& getInstance();
};

}  // namespace Orrin::UI
