#pragma once
// GameServices: the game-wide services the code below the application layer
// uses (renderer, sprite drawer, fonts, render queue, screen fade, textures,
// sounds, the player's options, key bindings and language, the game state),
// in one record. The application object fills the options, key bindings and
// language it owns; the game manager fills the rest as it makes them and
// empties its fields when it goes. Code below the application layer reads
// this record and never reaches up for the objects behind it; a test fills
// the fields it needs (tests/unit/support/services_record.h). An empty field
// answers as a run without that service: nothing drawn, no option, no game.
// Main thread only.
#include <cstdint>
#include <functional>

#include "game/services/gamelanguage.h"

class CSoundManager;
class CTextureContainer;
class CTextureSet;
class CTrophyManager;
class DungeonRunRecord;
class GameData;
class GameKeyConfigSetting;
class GameSetting;
class PlayRecord;
class ScreenFade;
namespace Orrin::FontLib {
class CBmpFont;
}
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
class QzRenderer;
class QzRenderQueue;
}  // namespace Orrin::Graphics
namespace Orrin::InputSystem {
class QzVirtualKey;
}
namespace vx {
class Texture;
}

struct GameServices {
  static constexpr int kFontCount = 3;

  Orrin::Graphics::QzRenderer* renderer = nullptr;
  Orrin::Graphics::IOrrinSpriteDraw* sprites = nullptr;  // the renderer's sprite drawer
  // The game's kFontCount fonts, one array (font 0 first); null without fonts.
  Orrin::FontLib::CBmpFont* fonts = nullptr;
  // The frame's layers: a scene pushes its drawing here during its onDraw.
  Orrin::Graphics::QzRenderQueue* renderQueue = nullptr;
  // The fade over every scene.
  ScreenFade* screenFade = nullptr;
  CTextureContainer* textures = nullptr;
  CTextureSet* commonTextures = nullptr;  // the start-up set (UI sheets, icons)
  CSoundManager* sounds = nullptr;
  Orrin::InputSystem::QzVirtualKey* keys = nullptr;
  // Owned by the application object.
  GameSetting* setting = nullptr;
  GameKeyConfigSetting* keyConfig = nullptr;
  int32_t language = GameLanguage::Default;
  // The game state and the save's play record.
  GameData* gameData = nullptr;
  PlayRecord* playRecord = nullptr;
  // The store statistics and trophies.
  CTrophyManager* trophies = nullptr;
  // Asks the frame not to draw (a movie before its first picture).
  std::function<void()> skipDrawing;
  // Fixes the frame time (the post-effect chain's targets were made).
  std::function<void()> fixFrameTime;
  // A character's costume (the game manager's costume switch); none outside
  // the game. The stored variant is read from gameData.
  std::function<void(int32_t character, int32_t variant)> setCharacterVariant;
  // Puts the options of a kind into effect (the game manager's
  // applyGameSetting); none outside the game.
  std::function<bool(int32_t kind)> applyGameSetting;

  // The font of the number, or null.
  Orrin::FontLib::CBmpFont* Font(int index) const;
  // Entry `index` of the common texture set, or null.
  vx::Texture* CommonTexture(int32_t index) const;
  // The run record inside the game data, or null without a game.
  DungeonRunRecord* RunRecord() const;

  static GameServices& getInstance();
};
