#pragma once
// A visit of the run folder's sample dungeon 1 (four floors) over the game's
// own content, with a recording host (scene requests, saves with the run
// record's bytes, floor seeds, stored items, trophies), a waiting player and
// the result summary confirmed and its retry question answered No unless a
// test says otherwise. Tests of floor play and of how runs end derive from it.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "game/actor/actor.h"
#include "game/adventure/adventuresystem.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/dungeonscreens.h"
#include "game/menu/resultsummarymenu.h"
#include "game/render/renderqueue.h"
#include "game/render/screenfade.h"
#include "game/resource/bmpfont.h"
#include "game/files/binaryio.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/result/resultscreen.h"
#include "game/ui/uiservices.h"
#include "frame_step.h"
#include "mounted_game_files.h"
#include "run_folder.h"
#include "services_record.h"
#include "turn_controllers.h"
#include "ui_keys.h"
#include "visit_services.h"

namespace orrin::test {

// Gives the actor a bag of exactly `count` weapons of type 1.
inline void FillBag(CActor& actor, int count) {
  ASSERT_NE(actor.inventory_, nullptr);
  actor.inventory_->DeleteAll();
  for (int i = 0; i < count; ++i) {
    ASSERT_NE(actor.inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Weapon), 1), nullptr);
  }
}

class FloorPlayTest : public testing::Test, protected VisitServices {
 protected:
  FloorPlayTest() : VisitServices([] { return 7u; }) {}
  void SetUp() override {
    runFolder_.emplace();
    files_.emplace();
    Install();
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
    summaryFrames_ = 0;
    DungeonRelay::getInstance().Reset();
    DestroyDungeonItemManager();
    TurnManager::DestroyInstance();
    StartFreshRun(4242);
    scenes_.clear();
    stored_.clear();
    trophies_.clear();
    saves_ = 0;
  }
  void TearDown() override {
    dungeon_.reset();
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    TurnManager::DestroyInstance();
    game_.run.party.Clear();  // its items belong to the manager
    DestroyDungeonItemManager();
    DungeonRelay::getInstance().Reset();
    files_.reset();
    runFolder_.reset();
  }

  // The visit of GameData's current dungeon (1 unless a test sets another)
  // on `floor` (0-based), played up to its first turn (with `play`; else
  // only created, and Play goes on).
  void Open(int32_t floor = 0, bool play = true) {
    game_.run.floor = floor;
    dungeon_.emplace(MakeVisitScreens());
    DungeonHost host;
    host.changeScene = [this](int32_t id) { scenes_.push_back(id); };
    host.saveSlot = [this] {
      BinaryWriter run;
      game_.run.Write(run);
      savedRun_ = run.Take();
      ++saves_;
      return slotSave_ ? slotSave_() : saveAccepted_;
    };
    host.showSaveIndicator = [this] { ++indicators_; };
    host.nextFloorSeed = [this] { return ++seeds_; };
    host.gameSpeed = [this] { return gameSpeed_; };
    host.unlockTrophy = [this](int32_t trophy) { trophies_.push_back(trophy); };
    host.storeItem = [this](IItemImpl* item) { stored_.push_back(item); };
    dungeon_->SetHost(host);
    ASSERT_TRUE(dungeon_->Initialize());
    ASSERT_TRUE(dungeon_->Create());
    if (play) Play();
  }
  void Play() {
    TurnManager::getInstance()->GetRules().controllerOf = [this](CActor& actor) -> IActorController* {
      return &actor == dungeon_->GetMap()->GetViewer() ? &waiting_ : actor.GetController();
    };
    ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() == CDungeon::FloorPlayState; }));
    dungeon_->Update(kFrame);  // "enter_floor"
  }
  template <class Done>
  bool RunUntil(Done done, int limit = 3000) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      // The result summary is confirmed (and its retry question answered No)
      // by OK pressed every other frame.
      const Menu* current = dungeon_->GetMenus() != nullptr ? dungeon_->GetMenus()->GetCurrent() : nullptr;
      const bool summary = current != nullptr && current->GetMenuType() == eMenuType::ResultSummaryMenu;
      if (summary) ++summaryFrames_;
      keys_.frame(summary && confirmResults_ && frame % 2 == 1 ? std::set<int>{Orrin::UI::MenuOk} : std::set<int>{});
      fade_.Finish();
      if (dungeon_->GetAdventure() && dungeon_->GetAdventure()->IsRunning()) dungeon_->GetAdventure()->End();
      dungeon_->Update(kFrame);
    }
    return done();
  }
  // Once the run's result screen is ready: OK on it and OK on the retry
  // question, Up first putting its cursor on Yes when `yes`. The exit goes on
  // with the frames that follow.
  void AnswerRetry(bool yes) {
    confirmResults_ = false;
    auto* summary = dynamic_cast<CResultSummaryMenu*>(dungeon_->GetMenus()->GetMenu(eMenuType::ResultSummaryMenu));
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(RunUntil([summary] {
      return summary->GetStateIndex() == CResultSummaryMenu::WaitForDecideState &&
             summary->GetRoot()->GetMenu()->GetState() == Orrin::UI::ResultMenu::Ready;
    }));
    for (const std::set<int>& held : ScriptedMenuKeys::parse(yes ? "- ok - - up up - ok -" : "- ok - - ok -")) {
      keys_.frame(held);
      dungeon_->Update(kFrame);
    }
  }
  int32_t TurnCounter() const { return TurnManager::getInstance()->GetTurnCounter(); }
  // A number in the floor script's "lantern" table; -1 when it is not set.
  int LanternValue(const char* key) {
    lua_State* L = dungeon_->GetLuaState();
    lua_getfield(L, LUA_GLOBALSINDEX, "lantern");
    lua_getfield(L, -1, key);
    const int value = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : -1;
    lua_pop(L, 2);
    return value;
  }
  // Raises the outcome and plays until the floor has been left.
  void Leave(uint32_t outcome) {
    dungeon_->SetOutcome(outcome);
    ASSERT_TRUE(RunUntil([this] { return dungeon_->GetState() != CDungeon::FloorPlayState || !scenes_.empty(); }));
  }

  std::optional<orrin::test::InRunFolder> runFolder_;
  std::optional<orrin::test::MountedGameFiles> files_;
  orrin::test::ServicesRecord services_;
  std::optional<CDungeon> dungeon_;
  WaitingController waiting_;
  std::vector<int32_t> scenes_;
  int saves_ = 0;
  bool saveAccepted_ = true;
  // When set, a save of the visit goes here too and its answer is the host's.
  std::function<bool()> slotSave_;
  std::vector<uint8_t> savedRun_;  // the run record's bytes at the last save
  int indicators_ = 0;
  float gameSpeed_ = 1.0f;
  uint32_t seeds_ = 100;
  std::vector<int32_t> trophies_;
  std::vector<IItemImpl*> stored_;
  orrin::test::ScriptedMenuKeys keys_;
  // Frames the result summary menu was the current menu; whether RunUntil confirms it.
  int summaryFrames_ = 0;
  bool confirmResults_ = true;
};

}  // namespace orrin::test
