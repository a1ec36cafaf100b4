// The game manager's settings over the engine's input on a fake backend:
// the key start-up, the kinds of applyGameSetting (volumes, bindings), the
// Escape chord, and the key-guide glyphs for the keyboard and a pad.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/keynames.h"
#include "engine/input/virtualkey.h"
#include "engine/system/singleton.h"
#include "game/anim/animcontainer.h"
#include "game/app/commonicons.h"
#include "game/app/gamemanager.h"
#include "game/files/textkeyhash.h"
#include "game/sound/soundmanager.h"
#include "support/engine_input_fixture.h"
#include "support/services_record.h"
#include "vx/input/keycodes.h"

namespace {

using Orrin::InputSystem::QzInputSystem;

constexpr uint32_t kGlyph0 = 0x1F300;

// Framework key codes the tests press.
constexpr int kFrameworkEscape = 6;
constexpr int kFrameworkD1 = 47;
constexpr int kFrameworkZ = 92;

class GameKeySettingsTest : public orrin::test::EngineInputTest {
 protected:
  void SetUp() override {
    EngineInputTest::SetUp();
    // The game's input system over this test's input globals, not one an
    // earlier run of the program in this process left behind.
    Orrin::System::singleton<QzInputSystem>::destroyInstance();
    game_ = CGameManager::GetInstance();
    ASSERT_TRUE(game_->initializeKeys());
  }
  void TearDown() override {
    CGameManager::DestroyInstance();
    Orrin::System::singleton<QzInputSystem>::destroyInstance();
    CSoundManager::destroyInstance();
    EngineInputTest::TearDown();
  }

  // One frame as the main loop runs it.
  void gameFrame() {
    vx::updateInput();
    game_->update();
  }

  Orrin::InputSystem::QzVirtualKey& keys() { return *game_->getVirtualKeys(); }
  void bindKeyboard(int action, GameKeyConfigSetting::Binding binding) {
    game_->getKeyConfig().SetBinding(GameKeyConfigSetting::Keyboard, action, binding);
  }
  int32_t icon(int action) const { return game_->getKeyIcons().at(static_cast<size_t>(action)).sprite; }

  orrin::test::ServicesRecord services_;
  CGameManager* game_ = nullptr;
};

TEST_F(GameKeySettingsTest, KeysStartWithoutAPadAndThePadReadsDisconnected) {
  EXPECT_EQ(keys().getDeviceCount(), 2);
  EXPECT_FALSE(CGameManager::isPadConnected());
  ASSERT_TRUE(game_->applyGameSetting(2));
  gameFrame();
  EXPECT_FALSE(keys().isDown(GameKey::DUNGEON_MOVE_UP));
}

TEST_F(GameKeySettingsTest, EachKindAppliesItsPartAndAnUnknownKindNothing) {
  struct Case {
    int32_t kind;
    bool result;
    bool volumes;
    bool bindings;
  };
  const Case cases[] = {
      {-1, true, true, true}, {-7, true, true, true},  {0, true, false, false},  {1, true, true, false},
      {2, true, false, true}, {3, true, false, false}, {4, false, false, false}, {99, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    GameSetting& setting = game_->getGameSetting();
    setting.SetDefaults();
    setting.SetMusicVolume(50);
    setting.SetEffectVolume(30);
    setting.SetVoiceVolume(180);  // kept within 0..100
    CSoundManager* sound = CSoundManager::getInstance();
    for (int category = 0; category < 4; ++category) sound->setVolume(category, 1.0f);
    keys().clearActions();
    const int refreshes = game_->getKeyIconRefreshCount();

    EXPECT_EQ(game_->applyGameSetting(c.kind), c.result);
    EXPECT_FLOAT_EQ(sound->getVolume(CSoundManager::Bgm), c.volumes ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(sound->getVolume(CSoundManager::SoundEffect), c.volumes ? 0.3f : 1.0f);
    // Jingles follow the sound-effect volume.
    EXPECT_FLOAT_EQ(sound->getVolume(CSoundManager::Jingle), c.volumes ? 0.3f : 1.0f);
    EXPECT_FLOAT_EQ(sound->getVolume(CSoundManager::Voice), 1.0f);
    EXPECT_EQ(keys().getActionCount(), c.bindings ? GameKey::Count : 0);
    EXPECT_EQ(game_->getKeyIconRefreshCount() - refreshes, c.bindings ? 1 : 0);
    if (c.bindings) {
      EXPECT_EQ(keys().getRepeatInterval(), 6);
    }
  }
}

TEST_F(GameKeySettingsTest, TheDisplayOptionsGiveTheAnimationsTheInverseGameSpeed) {
  GameSetting& setting = game_->getGameSetting();
  setting.SetDefaults();
  setting.gameSpeed = 2.0f;
  ASSERT_TRUE(game_->applyGameSetting(3));
  EXPECT_FLOAT_EQ(CAnimContainer::getInstance().GetInverseGameSpeed(), 0.5f);
  setting.SetDefaults();
  ASSERT_TRUE(game_->applyGameSetting(-1));
  EXPECT_FLOAT_EQ(CAnimContainer::getInstance().GetInverseGameSpeed(), 1.0f);
}

TEST_F(GameKeySettingsTest, EscapeStillReachesTheConfirmActionsAfterRebinding) {
  for (int action : {GameKey::DUNGEON_ATTACK, GameKey::ADV_NEXT, GameKey::MENU_OK}) bindKeyboard(action, {1, GameKeyConfigSetting::kNoCode});  // "D1"
  // Applied twice: chords do not pile up.
  ASSERT_TRUE(game_->applyGameSetting(2));
  ASSERT_TRUE(game_->applyGameSetting(2));

  struct Case {
    int frameworkKey;
    std::vector<int> down;
  };
  const Case cases[] = {
      {kFrameworkEscape, {GameKey::DUNGEON_ATTACK, GameKey::ADV_NEXT, GameKey::MENU_OK}},
      {kFrameworkD1, {GameKey::DUNGEON_ATTACK, GameKey::ADV_NEXT, GameKey::MENU_OK}},
      // Z was bound to those three alone, and is no longer.
      {kFrameworkZ, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameworkKey);
    key(c.frameworkKey, true);
    gameFrame();
    std::vector<int> down;
    for (int action = 0; action < GameKey::Count; ++action) {
      if (keys().isDown(action)) down.push_back(action);
    }
    EXPECT_EQ(down, c.down);
    key(c.frameworkKey, false);
    gameFrame();
  }
}

TEST_F(GameKeySettingsTest, TwoCodesOfABindingAreOneChordOfBothAndThePadIsDeviceOne) {
  // GameKey::DUNGEON_FOOT_STEPPING is "eLK_B" + "eLK_A" on the pad (the CROSS and
  // CIRCLE buttons, the framework pad's A and B): both must be held.
  ASSERT_TRUE(game_->applyGameSetting(2));
  pad(vx::PadButton::A);
  gameFrame();
  EXPECT_TRUE(keys().isDown(GameKey::DUNGEON_ATTACK));  // "eLK_B" alone
  EXPECT_FALSE(keys().isDown(GameKey::DUNGEON_FOOT_STEPPING));
  pad(vx::PadButton::A | vx::PadButton::B);
  gameFrame();
  EXPECT_TRUE(keys().isDown(GameKey::DUNGEON_FOOT_STEPPING));
  EXPECT_TRUE(keys().isDown(GameKey::DUNGEON_DASH));
}

TEST_F(GameKeySettingsTest, PluggingOrUnpluggingAPadRebuildsTheIconsOnce) {
  gameFrame();
  const int start = game_->getKeyIconRefreshCount();
  pad(0);
  gameFrame();
  EXPECT_TRUE(CGameManager::isPadConnected());
  EXPECT_EQ(game_->getKeyIconRefreshCount(), start + 1);
  gameFrame();
  gameFrame();
  EXPECT_EQ(game_->getKeyIconRefreshCount(), start + 1);
  fake_->disconnectPad(0);
  gameFrame();
  EXPECT_FALSE(CGameManager::isPadConnected());
  EXPECT_EQ(game_->getKeyIconRefreshCount(), start + 2);
  gameFrame();
  EXPECT_EQ(game_->getKeyIconRefreshCount(), start + 2);
}

TEST_F(GameKeySettingsTest, KeyboardIconsShowTheBoundKeyAndSprite24WhenUnknown) {
  bindKeyboard(GameKey::DUNGEON_MOVE_DOWN, {83, GameKeyConfigSetting::kNoCode});  // "OEM_102": no framework key
  bindKeyboard(GameKey::DUNGEON_MOVE_LEFT, {GameKeyConfigSetting::kNoCode, GameKeyConfigSetting::kNoCode});
  bindKeyboard(GameKey::DUNGEON_MOVE_RIGHT, {0, 43});  // "Escape" + "Z": the first code's picture
  game_->refreshKeyIcons();
  ASSERT_EQ(game_->getKeyIcons().size(), static_cast<size_t>(GameKey::Count));
  EXPECT_EQ(icon(GameKey::DUNGEON_MOVE_UP), 176);  // "Up" is framework key 25
  EXPECT_EQ(icon(GameKey::DUNGEON_MOVE_DOWN), CommonIconUnknownKey);
  EXPECT_EQ(icon(GameKey::DUNGEON_MOVE_LEFT), CommonIconUnknownKey);
  EXPECT_EQ(icon(GameKey::DUNGEON_MOVE_RIGHT), 105);  // "Esc" is framework key 6
  EXPECT_EQ(icon(GameKey::MENU_OK), 181);  // "Z" is framework key 92

  // Every font draws each action's glyph from the sprite's rectangle of the icon sheet.
  for (int font = 0; font < CGameManager::FontCount; ++font) {
    const Orrin::FontLib::CharDesc* glyph = game_->getFont(font).findExact(kGlyph0 + GameKey::DUNGEON_MOVE_UP);
    ASSERT_NE(glyph, nullptr) << font;
    EXPECT_FLOAT_EQ(glyph->source[0], CommonIconRects[176].left);
    EXPECT_FLOAT_EQ(glyph->source[3], CommonIconRects[176].bottom);
  }
}

TEST_F(GameKeySettingsTest, AConnectedPadShowsItsButtonsUnlessTheChoiceAsksForKeys) {
  pad(0);
  gameFrame();
  ASSERT_TRUE(CGameManager::isPadConnected());
  const std::string cross = "CROSS";
  game_->setPadIconLookup([&cross](uint32_t hash) { return hash == HashFnv1(cross.data(), cross.size()) ? 200 : -1; });
  game_->refreshKeyIcons();
  EXPECT_EQ(icon(GameKey::DUNGEON_ATTACK), 200);  // "eLK_B" is the CROSS button
  EXPECT_EQ(icon(GameKey::DUNGEON_MOVE_UP), CommonIconUnknownKey);  // no sprite for "UP"

  game_->getGameSetting().keyIconVariant = 1;
  game_->refreshKeyIcons();
  EXPECT_EQ(icon(GameKey::DUNGEON_MOVE_UP), 176);
  game_->getGameSetting().keyIconVariant = 0;
  fake_->disconnectPad(0);
  gameFrame();  // the frame notices and rebuilds
  EXPECT_EQ(icon(GameKey::DUNGEON_MOVE_UP), 176);
}

TEST_F(GameKeySettingsTest, ExtendedCharactersGoToTheFontsOfTheirMaskAndALaterOneReplaces) {
  game_->registerExtendedCharacters({{0xE000, 0x2, 94}, {0xE001, 0x5, 24}});
  EXPECT_EQ(game_->getFont(0).findExact(0xE000), nullptr);
  ASSERT_NE(game_->getFont(1).findExact(0xE000), nullptr);
  EXPECT_EQ(game_->getFont(2).findExact(0xE000), nullptr);
  EXPECT_FLOAT_EQ(game_->getFont(1).findExact(0xE000)->source[0], 809.0f);
  EXPECT_NE(game_->getFont(0).findExact(0xE001), nullptr);
  EXPECT_EQ(game_->getFont(1).findExact(0xE001), nullptr);
  EXPECT_NE(game_->getFont(2).findExact(0xE001), nullptr);
  game_->registerExtendedCharacters({{0xE000, 0x2, 24}});
  EXPECT_FLOAT_EQ(game_->getFont(1).findExact(0xE000)->source[0], 605.0f);
}

}  // namespace
