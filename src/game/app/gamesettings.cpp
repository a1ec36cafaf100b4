// The game manager's side of the player's options: applying the settings to
// the running game, the key start-up, and the key-guide glyphs that show the
// key or button bound to an action.
#include <cmath>

#include "engine/input/gamepaddevice.h"
#include "engine/input/inputsystem.h"
#include "engine/input/virtualkey.h"
#include "game/anim/animcontainer.h"
#include "game/app/gamemanager.h"
#include "game/app/keyglyphs.h"
#include "game/dictionaries/extendfontcharacter.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/messagelog.h"
#include "game/resource/texturecontainer.h"
#include "game/services/gameservices.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"
#include "game/sound/soundmanager.h"

namespace {

using Orrin::InputSystem::DeviceKind;
using Orrin::InputSystem::QzGamePadDevice;
using Orrin::InputSystem::QzInputSystem;

// The virtual keys' devices.
constexpr int32_t KeyboardDevice = 0;
constexpr int32_t PadDevice = 1;
// At the fixed frame of 1/60 s, 6 updates put 0.1 s between repeats.
constexpr int32_t KeyRepeatInterval = 6;   // updates
constexpr float PadDirectionSector = 1.0471976f;  // pi / 3
// Holds only until applyKeyBindings finds a free pad and sets the player's stickDeadZone in its
// place.
constexpr float PadStartStickThreshold = 0.8f;
// The Escape key reaches the confirm actions whatever the bindings say.
constexpr int32_t EngineKeyEscape = 0;
// Each of these gets Escape in addition to its configured chords, not instead of them.
constexpr int32_t EscapeActions[] = {GameKey::DUNGEON_ATTACK, GameKey::MENU_OK, GameKey::ADV_NEXT};

QzInputSystem* inputSystem() { return Orrin::System::singleton<QzInputSystem>::getInstance(); }

// The shared pointer is a temporary, so the raw pointer returned does not keep the device alive.
// Use it at once and don't store it; it is null when no free pad is found.
QzGamePadDevice* freeGamePad() {
  return static_cast<QzGamePadDevice*>(inputSystem()->findFreeGamePad().get());
}

// Pad buttons START, SELECT and R1: held together as a continued game
// starts, they end the loaded run.
constexpr int32_t PadStart = 8;
constexpr int32_t PadSelect = 9;
constexpr int32_t PadR1 = 10;

}  // namespace

// With no free pad the answer is false, so a run continued from the keyboard is never ended this
// way.
bool CGameManager::isTitlePadChordHeld() {
  const QzGamePadDevice* pad = freeGamePad();
  return pad && pad->isButtonDown(PadStart) && pad->isButtonDown(PadSelect) && pad->isButtonDown(PadR1);
}

bool CGameManager::applyGameSetting(int32_t kind) {
  // For example, -1 runs kinds 0, 1, 2 and 3 through this same method. The calls it makes have
  // kinds of 0 or more, so the recursion goes one level deep.
  if (kind < 0) {
    for (int32_t each = 0; each <= 3; ++each) {
      if (!applyGameSetting(each)) return false;
    }
    return true;
  }
  switch (kind) {
    case 0:
      return true;
    case 1:
      applyVolumes();
      return true;
    case 2:
      applyKeyBindings();
      return true;
    case 3:
      // The container takes the reciprocal: a gameSpeed of 2 is passed as 0.5. The setting must
      // therefore not be zero.
      CAnimContainer::getInstance().SetInverseGameSpeed(1.0f / getGameSetting().gameSpeed);
      MessageLog::getInstance().ApplySettings(MessageLog::EasyLayout());
      // Outside a dungeon visit dungeon_ is null and the two HUD options are passed over, while
      // the animation speed and the message log settings above take effect regardless.
      if (HUDController* hud = dungeon_ ? dungeon_->GetHud() : nullptr) {
        hud->SetEquipmentFramesMode(getGameSetting().equipmentFramesMode);
        hud->SelectStatusLayout(getGameSetting().standardStatusLayout);
      }
      return true;
    default:
      VX_LOG_ERROR << "applyGameSetting: no setting kind " << kind;
      return false;
  }
}

// The settings hold percentages and the sound manager takes fractions, so a musicVolume of 75 is
// passed as 0.75.
void CGameManager::applyVolumes() {
  const GameSetting& setting = getGameSetting();
  CSoundManager* sound = CSoundManager::getInstance();
  sound->setVolume(CSoundManager::Bgm, static_cast<float>(setting.musicVolume) / 100.0f);
  sound->setVolume(CSoundManager::SoundEffect, static_cast<float>(setting.effectVolume) / 100.0f);
  // Jingles have no volume of their own: they follow the sound effects.
  sound->setVolume(CSoundManager::Jingle, static_cast<float>(setting.effectVolume) / 100.0f);
  sound->setVolume(CSoundManager::Voice, static_cast<float>(setting.voiceVolume) / 100.0f);
}

// Rebuilds the actions from nothing: keyboard chords, then the fixed Escape bindings, then pad
// chords. The key icons and the trophy statistics are brought up to date even before the virtual
// keys exist.
void CGameManager::applyKeyBindings() {
  const GameKeyConfigSetting& keys = getKeyConfig();
  if (virtualKeys_) {
    virtualKeys_->setRepeatInterval(KeyRepeatInterval);
    // Binding adds to what an action already has, so without this the chords of the former
    // settings would go on working beside the new ones.
    virtualKeys_->clearActions();
    // One chord of an action's keyboard codes (both held when both are set).
    for (int32_t action = 0; action < GameKey::Count; ++action) {
      Orrin::InputSystem::Chord chord;
      for (int16_t code : keys.GetBinding(GameKeyConfigSetting::Keyboard, action)) {
        // Unset codes are left out: a binding of 30 and kNoCode gives a chord of one key, and two
        // unset codes give an empty chord, which is not bound at all.
        if (code != GameKeyConfigSetting::kNoCode) chord.push_back({KeyboardDevice, code, false});
      }
      if (!chord.empty()) static_cast<void>(virtualKeys_->bind(action, chord));
    }
    // This has to come after clearActions, which would drop it again, and so it is repeated each
    // time the bindings are applied.
    for (int32_t action : EscapeActions) static_cast<void>(virtualKeys_->bindKey(action, KeyboardDevice, EngineKeyEscape));
    if (QzGamePadDevice* pad = freeGamePad()) {
      pad->setStickThresholds(PadDirectionSector, static_cast<float>(keys.stickDeadZone));
    }
    // The pad codes form a second chord for the same action. Put into the keyboard's chord, they
    // would require key and button to be held together.
    for (int32_t action = 0; action < GameKey::Count; ++action) {
      Orrin::InputSystem::Chord chord;
      for (int16_t code : keys.GetBinding(GameKeyConfigSetting::GamePad, action)) {
        if (code != GameKeyConfigSetting::kNoCode) chord.push_back({PadDevice, code, false});
      }
      if (!chord.empty()) static_cast<void>(virtualKeys_->bind(action, chord));
    }
  }
  refreshKeyIcons();
  trophyManager_.reportKeyConfigStats();
}

// A missing keyboard is tolerated and leaves the pointer null, but a missing pad ends the step
// before virtualKeys_ is touched.
bool CGameManager::initializeKeys() {
  QzInputSystem* input = inputSystem();
  std::shared_ptr<Orrin::InputSystem::IOrrinInputDevice> keyboard;
  if (input->acquire(static_cast<int>(DeviceKind::Keyboard))) keyboard = input->findFreeKeyboard();
  if (!input->acquire(static_cast<int>(DeviceKind::GamePad))) return false;
  const std::shared_ptr<Orrin::InputSystem::IOrrinInputDevice> padDevice = input->findFreeGamePad();
  if (!padDevice) return false;
  auto* pad = static_cast<QzGamePadDevice*>(padDevice.get());
  pad->setStickThresholds(PadDirectionSector, PadStartStickThreshold);
  pad->setLeftStickButtons(false);
  pad->setRightStickButtons(true);
  // The left stick also presses the direction buttons.
  pad->setLeftStickExtraButtons(Orrin::InputSystem::PadUp, Orrin::InputSystem::PadDown,
                                Orrin::InputSystem::PadRight, Orrin::InputSystem::PadLeft);
  // The manager owns this object, while the two service records hold plain pointers to it.
  // Whenever it is replaced or released, both pointers must be changed too, or they dangle.
  virtualKeys_ = std::make_unique<Orrin::InputSystem::QzVirtualKey>();
  GameServices::getInstance().keys = virtualKeys_.get();
  Orrin::UI::UIServices::getInstance().keys = virtualKeys_.get();  // the keys the UI trees poll
  // The keyboard is offered first even when there is none (nothing is added then).
  static_cast<void>(virtualKeys_->addDevice(Orrin::InputSystem::asKeySource(keyboard)));
  static_cast<void>(virtualKeys_->addDevice(Orrin::InputSystem::asKeySource(padDevice)));
  return true;
}

void CGameManager::refreshKeyIcons() {
  // Both conditions are needed: without a connected pad the keyboard's keys are shown, whatever
  // the player chose.
  const bool showPad = isPadConnected() && getGameSetting().keyIconVariant == 0;
  std::vector<ExtendedCharacter> table = BuildKeyGlyphs(getKeyConfig(), showPad, padIconLookup_);
  // The fonts must get the table before the move below, which empties it.
  registerExtendedCharacters(table);
  keyIcons_ = std::move(table);
  ++keyIconRefreshes_;
}

void CGameManager::registerExtendedCharacters(const std::vector<ExtendedCharacter>& table) {
  vx::Texture* sheet = nullptr;
  // The slot count is checked before the entry is fetched. If the slot or its entry is absent, the
  // sheet stays null and the glyphs are still registered with it.
  if (commonTextures_.getSlotCount() > kCommonIconSheetEntry) {
    if (TextureEntry* entry = commonTextures_.getEntry(kCommonIconSheetEntry)) {
      sheet = textures_.resolveTexture(entry);
    }
  }
  RegisterExtendedCharacters(table, sheet, fonts_);
}

std::vector<CGameManager::ExtendedCharacter> CGameManager::extendedFontCharacters() {
  std::vector<ExtendedCharacter> table;
  for (const auto& [tag, record] : ExtendFontCharacterDesc::getInstance().Records()) {
    // A target font of -1 has all bits set, so the AND leaves exactly kAllFontsMask, while 2 stays
    // 2 and selects font 1 alone.
    table.push_back({record.character, static_cast<uint8_t>(record.targetFont & kAllFontsMask), record.spriteId});
  }
  return table;
}
