#pragma once
// The game's application object: the framework drives it through the
// command line, initialize, update and render once per frame, and finalize.
// It reads the one command-line switch, refuses a video card that is too
// weak, chooses low-end mode and the display language, reads the metadata
// and hands everything else to the game manager (gamemanager.h). It owns the
// player's options, key bindings and the language, which the code below
// reads from the services record. Main thread only.
#include <cstdint>
#include <map>
#include <string_view>

#include "engine/system/orrinmanager.h"
#include "game/app/appmetadata.h"
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/services/gamelanguage.h"
#include "vx/graphics/graphicscapabilities.h"
#include "vx/system/framework.h"

class CMainApp : public vx::Framework {
 public:
  // The game's number with the store services (the local store's state file is named after it).
  static constexpr int32_t StoreApplicationId = 2400110;
  // Display languages.
  using Language = GameLanguage::Value;
  using enum GameLanguage::Value;
  static constexpr int32_t DefaultLanguage = GameLanguage::Default;
  static constexpr char16_t ForceLowSpecKey[] = u"force_v_mode";
  static constexpr char16_t UnsupportedCaption[] = u"Error";
  static constexpr char16_t UnsupportedText[] =
      u"It is unsupported hardware.\nOpenGL 3.3 or higher video card is required.";

  // Hands its options, key bindings and language to the services record
  // (gameservices.h) and takes them back when it goes.
  CMainApp();
  ~CMainApp() override;

  // The framework's application object when it is a CMainApp, else null.
  static CMainApp* getInstance();

  bool onEvent(std::shared_ptr<vx::Window> window, std::shared_ptr<vx::Event> event) override;
  // Always true; only "force_v_mode" (any value, even none) has an effect.
  bool processCommandLine(int argc, const vx::WString* argv) override;
  bool initialize() override;
  void finalize() override;
  void update() override;
  void render(vx::GraphicsContext* context, vx::RenderTarget* backBuffer, vx::DepthBuffer* depthBuffer) override;

  // The arguments after the program's name split at their first "=": key to
  // value (empty without "="); a later key replaces an earlier one.
  static std::map<vx::WString, vx::WString> parseCommandLine(int argc, const vx::WString* argv);

  // A start-up or frame failure: the message and a line break on standard
  // output, at most 1,023 characters, and the same as an ERROR log line.
  // Returns the characters written.
  static int reportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

  // A card below the 10-class level or with textures smaller than 4096 is refused.
  static bool isSupportedHardware(const vx::GraphicsCapabilities& caps);
  // Forced, textures below 8192 or a card below the 11 class run in low-end mode.
  static bool isLowSpecHardware(const vx::GraphicsCapabilities& caps, bool forced);
  // The language of a store language name; English for any other name.
  static int32_t languageFromStoreName(std::string_view name);

  int32_t getLanguage() const { return language_; }
  bool isForceLowSpec() const { return forceLowSpec_ != 0; }
  const AppMetadata& getMetadata() const { return metadata_; }
  // The player's options and key bindings, at their defaults until the save
  // manager applies "config.sav" and "keyconfig.json".
  GameSetting& getGameSetting() { return gameSetting_; }
  GameKeyConfigSetting& getKeyConfig() { return keyConfig_; }

 private:
  void setWindowIcon();

  Orrin::QzOrrinManager engineManager_;
  AppMetadata metadata_;
  int32_t language_ = DefaultLanguage;
  uint8_t forceLowSpec_ = 0;
  GameSetting gameSetting_;
  GameKeyConfigSetting keyConfig_;
};
