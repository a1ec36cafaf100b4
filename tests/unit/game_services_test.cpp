// The services record: the game manager adds what it holds and takes it back
// when it goes, the options stay the owner's, start-up needs them, and the
// code below the application layer reads the record a test hands in.
#include <gtest/gtest.h>

#include "game/app/gamemanager.h"
#include "game/dungeon/floorstatus.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/log_capture.h"
#include "support/services_record.h"

namespace {

TEST(GameServicesTest, TheManagerAddsItsServicesAndTakesThemBack) {
  orrin::test::ServicesRecord services;
  const GameServices& record = GameServices::getInstance();
  {
    CGameManager game;
    EXPECT_EQ(record.gameData, &game.getGameData());
    EXPECT_EQ(record.playRecord, &game.getPlayRecord());
    EXPECT_EQ(record.screenFade, &game.getScreenFade());
    EXPECT_EQ(record.renderQueue, &game.getRenderQueue());
    EXPECT_EQ(record.commonTextures, &game.getCommonTextures());
    EXPECT_EQ(record.trophies, &game.getTrophyManager());
    EXPECT_EQ(record.Font(2), &game.getFont(2));
    EXPECT_EQ(record.Font(GameServices::kFontCount), nullptr);
    EXPECT_EQ(record.renderer, nullptr) << "made by start-up";
    // The options are the record's owner's, not a copy of the manager's.
    EXPECT_EQ(&game.getGameSetting(), &services.setting);
    EXPECT_EQ(&game.getKeyConfig(), &services.keyConfig);
    ASSERT_TRUE(record.skipDrawing);
    ASSERT_TRUE(record.fixFrameTime);
  }
  EXPECT_EQ(record.gameData, nullptr);
  EXPECT_EQ(record.screenFade, nullptr);
  EXPECT_EQ(record.fonts, nullptr);
  EXPECT_FALSE(record.skipDrawing);
  EXPECT_EQ(record.setting, &services.setting);
  EXPECT_EQ(record.keyConfig, &services.keyConfig);
}

TEST(GameServicesTest, StartUpWithoutOptionsIsRefusedBeforeAnyStep) {
  orrin::test::ServicesRecord services;
  GameServices::getInstance().setting = nullptr;
  orrin::test::LogCapture log;
  CGameManager game;
  EXPECT_FALSE(game.initialize());
  EXPECT_EQ(log.count("holds no options or key bindings"), 1);
  EXPECT_EQ(game.getSceneController(), nullptr) << "no step ran";
  EXPECT_EQ(game.getSaveManager(), nullptr);
}

TEST(GameServicesTest, TheCodeBelowReadsTheRecordATestHandsIn) {
  orrin::test::ServicesRecord services;
  EXPECT_EQ(GetFloorStatus(), nullptr);
  PlayRecord play;
  GameData data(play, [] { return 7u; });
  GameServices::getInstance().gameData = &data;
  EXPECT_EQ(GetFloorStatus(), &data.run);
  EXPECT_EQ(GameServices::getInstance().RunRecord(), &data.run);
  EXPECT_EQ(GameServices::getInstance().CommonTexture(0), nullptr) << "no texture set";
}

}  // namespace
