#pragma once
// Set-up of the death, level-up and revive tests, over the turn tests' floor:
// a dark 12 x 6 floor whose room (0,0)-(5,5) the player sees (cells from
// column 7 on are out of sight), a game record with the main character's play
// record, the dungeon record the rules read (its rates and switches are the
// test's), a visit that counts its outcome and trophies, a recording sound
// manager, the texts of the log lines, and a status table where actor type 1
// has two enemy ranks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command_steps.h"
#include "const_texts.h"
#include "game/action/actionmanager.h"
#include "game/actor/actor.h"
#include "game/actor/actorstatus.h"
#include "game/actor/damageservices.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/messagelog.h"
#include "game/item/itemservices.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "services_record.h"
#include "turn_controllers.h"

namespace orrin::test {

class LifeActionTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    BuildFloor(map, {"............", "............", "............", "............", "............", "............"});
    AddTestRoom(map, 0, 0, 5, 5);
    map.SetDark(true);
    services_ = std::make_unique<ServicesRecord>();
    sound_ = std::make_unique<RecordedSound>();
    // Voices are silent, so no step waits for one, unless a test turns them up.
    services_->setting.voiceVolume = 0;
    GameServices::getInstance().gameData = &game;
    GameServices::getInstance().playRecord = &play;
    game.SelectCharacter(GameData::kMainCharacter);
    ItemServices::getInstance().currentRoute = [this] { return &route; };
    DamageServices::getInstance() = DamageServices{};
    // A table test sets up again for each case: what a case changed goes.
    route = RouteDesc{};
    trophies.clear();
    dungeon.ClearOutcome(~0u);
    SetCurrentDungeon(&dungeon);
    dungeon.GetHost().unlockTrophy = [this](int32_t trophy) { trophies.push_back(trophy); };
    MessageLog::getInstance().Clear();
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszDemiseMessage_0", "gained {0}"},
        {"const_g_pszDemiseMessage_1", "{0} defeated {1}"},
        {"const_g_pszCurseMessage_2", "{0} was cursed"},
        {"const_g_pszReviveMessage_0", "came back"},
        {"const_g_pszReviveTagMessage_0", "{0} came back"},
        {"const_g_pszLevelUpMessage_0", "{0} at level {1}"},
        {"const_g_pszLevelUpMessage_1", "{0} grew into {1}"},
        {"const_g_pszLevelUpMessage_2", "{0} shrank into {1}"},
    }));
    ActorStatusTable::Instance().Clear();
    scripts_ = std::make_unique<ScriptManager>();
    ASSERT_TRUE(scripts_->Initialize());
    scripts_->OpenLibraries(ScriptManager::LibTable);
    std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
    chunks[1] =
        "Status = { fullname = 'Crawler', enemy = { { name = 'Crawler', hp = 20 }, "
        "{ name = 'Big Crawler', hp = 30 } } }";
    ASSERT_TRUE(LoadActorStatusChunks(*scripts_, chunks));
  }
  void TearDown() override {
    TurnTest::TearDown();
    ActorStatusTable::Instance().Clear();
    scripts_.reset();
    SetCurrentDungeon(nullptr);
    // The records go with the fixture: no later test may reach them.
    if (GameServices::getInstance().gameData == &game) GameServices::getInstance().gameData = nullptr;
    if (GameServices::getInstance().playRecord == &play) GameServices::getInstance().playRecord = nullptr;
    ItemServices::getInstance().currentRoute = nullptr;
    DamageServices::getInstance() = DamageServices{};
    MessageLog::getInstance().Clear();
    sound_.reset();
    services_.reset();
  }

  // An actor of the category on the cell; the player becomes the viewer, a
  // partner joins the party list.
  CActor& Place(eActorCategory category, int x, int y, int type = 1) {
    CActor* actor = objects->CreateActor(static_cast<int>(category), type, 0, 1, 0);
    EXPECT_TRUE(map.SetGameObjCell(x, y, actor));
    actor->hp_ = actor->maxHp_ = 100;
    if (category == eActorCategory::Player) map.SetViewer(actor);
    if (category == eActorCategory::Friend) map.GetFriends().push_back(actor);
    return *actor;
  }
  // Updates the action manager (and the sound manager, as the game's frame
  // does) until nothing is left to run; false when it had not finished after
  // the cap.
  static bool RunActions(int maxFrames = 20000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      CSoundManager::getInstance()->update(kFrame);
      if (CActionManager::GetInstance()->Update(kFrame)) return true;
    }
    return false;
  }
  static std::vector<std::string> LogLines() {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }
  // Whether the jingle was asked for.
  bool Played(int category, int id) const {
    const auto wanted = RecordedSound::Of(category, id);
    for (const auto& play : sound_->Plays()) {
      if (play == wanted) return true;
    }
    return false;
  }
  int PlayCount(int category, int id) const {
    const auto wanted = RecordedSound::Of(category, id);
    int n = 0;
    for (const auto& play : sound_->Plays()) n += play == wanted ? 1 : 0;
    return n;
  }

  std::unique_ptr<ServicesRecord> services_;
  PlayRecord play;
  GameData game{play, [] { return 1u; }};
  RouteDesc route;
  CDungeon dungeon;
  std::vector<int32_t> trophies;
  std::unique_ptr<RecordedSound> sound_;
  ScopedConstTexts texts_;
  std::unique_ptr<ScriptManager> scripts_;
};

}  // namespace orrin::test
