// Events inside a played visit of the sample dungeon: the arguments a script
// event passes by mode, missing functions, the question that sends the party
// on, the stair and suspend menus, a fake staircase's vanishing, a route
// gate waiting for its menu, the teleporter, the "Npc" conversations and
// their answers, the talk action, the dash key that keeps the player from
// picking up, and the "Dungeon" functions that place events and teleporters.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fuzz/library_calls.h"
#include "game/action/action.h"
#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/action/talkaction.h"
#include "game/actor/actorstatus.h"
#include "game/adventure/adventuresystem.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/eventkinds.h"
#include "game/dungeon/events.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/npcevent.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/dungeon/shop.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/stairimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/orbdescwindow.h"
#include "game/menu/stairmenu.h"
#include "game/save/keyconfig.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/state/textformat.h"
#include "game/ui/uiroot.h"
#include "support/dungeon_floor.h"
#include "support/dungeon_visit.h"
#include "support/log_capture.h"
#include "support/ui_keys.h"

namespace orrin::test {
namespace {

using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;

class EventVisitTest : public DungeonVisitFixture {
 protected:
  // The menu keys come from a scripted keyboard, for the game and the UI alike.
  void SetUp() override {
    DungeonVisitFixture::SetUp();
    keys_.install();
    GameServices::getInstance().keys = &keys_.keys();
  }
  void TearDown() override {
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    DungeonVisitFixture::TearDown();
  }
  void OpenPlaying() {
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();
    ASSERT_EQ(dungeon_->GetState(), CDungeon::FloorPlayState);
    dungeon_->Update(kFrame);  // the floor's play begins: its events are reachable
    ASSERT_EQ(EventHost::getInstance().scripts, dungeon_->GetScriptManager());
    player_ = dungeon_->GetMap()->GetViewer();
    ASSERT_NE(player_, nullptr);
  }
  DungeonMenuController& Menus() { return *dungeon_->GetMenus(); }
  CAdventureSystem& Scene() { return *dungeon_->GetAdventure(); }
  double Number(const std::string& expression) {
    lua_State* L = dungeon_->GetLuaState();
    EXPECT_EQ(luaL_dostring(L, ("return " + expression).c_str()), 0) << lua_tostring(L, -1);
    const double value = lua_tonumber(L, -1);
    lua_settop(L, 0);
    return value;
  }
  std::string TypeOf(const std::string& expression) { return Text("type(" + expression + ")"); }
  std::string Text(const std::string& expression) {
    lua_State* L = dungeon_->GetLuaState();
    EXPECT_EQ(luaL_dostring(L, ("return tostring(" + expression + ")").c_str()), 0) << lua_tostring(L, -1);
    const std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_settop(L, 0);
    return value;
  }
  // Prepare and Start as the event action runs them; false when Prepare refused.
  static bool Begin(IEventImpl& event) {
    event.Init();
    if (!event.Prepare()) return false;
    event.Start();
    return true;
  }
  // One frame as the visit runs it with these keys held: the menus (their
  // visit ended when all has closed), the event, then the story scene.
  // True once the event has ended.
  bool EventFrame(IEventImpl& event, std::set<int> held = {}) {
    keys_.frame(std::move(held));
    DungeonMenuController& menus = Menus();
    if (menus.IsOpen() && menus.Update(kFrame)) menus.EndSession();
    if (event.Update(kFrame)) return true;
    if (Scene().IsRunning()) Scene().Update(kFrame);
    return false;
  }
  // Frames until the event ends (false: it never did).
  bool RunEvent(IEventImpl& event, int limit = 600) {
    for (int frame = 0; frame < limit; ++frame) {
      if (EventFrame(event)) return true;
    }
    return false;
  }
  // Plays a key script ("- up up - ok", ui_keys.h) while the event runs; false
  // when the event ended before the script did.
  bool PressKeys(IEventImpl& event, const std::string& script) {
    for (const std::set<int>& held : ScriptedMenuKeys::parse(script)) {
      if (EventFrame(event, held)) return false;
    }
    return true;
  }
  static EventInfo Script(eEventType type, int32_t mode, const char* first, const char* second = "") {
    EventInfo info;
    info.type = static_cast<int32_t>(type);
    info.mode = mode;
    info.firstText = first;
    info.secondText = second;
    return info;
  }

  CActor* player_ = nullptr;
  ScriptedMenuKeys keys_;
};

TEST_F(EventVisitTest, AScriptEventPassesTheArgumentsOfItsMode) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  Lua("function record_args(...) got_n = select('#', ...); got = {...} end");
  struct Case {
    const char* what;
    int32_t mode;
    int expectedCount;
    double first;
    double second;
  };
  const Case cases[] = {
      {"on a cell", 0, 0, 0, 0},
      {"talked to, a cell's -1 and -1", 1, 2, -1, -1},
      {"damage: nothing", 2, 0, 0, 0},
      {"experience: levels, even none, and experience", 3, 2, 0, 55},
      {"an item used: its category and type", 4, 2, 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lua("got_n = nil; got = {}");
    EventInfo info = Script(eEventType::CallScript, c.mode, "record_args");
    if (c.mode == 3) {
      info.levelGain = 0;
      info.expGain = 55;
    } else if (c.mode == 4) {
      info.itemCategory = 3;
      info.itemType = 9;
    }
    std::unique_ptr<IEventImpl> event = CreateEventForMode(player_, info);
    ASSERT_TRUE(Begin(*event));
    EXPECT_TRUE(RunEvent(*event));
    event->Finish();
    EXPECT_EQ(Number("got_n"), c.expectedCount);
    if (c.expectedCount == 2) {
      EXPECT_EQ(Number("got[1]"), c.first);
      EXPECT_EQ(Number("got[2]"), c.second);
    }
  }
}

TEST_F(EventVisitTest, MissingFunctionsEndAtOnceAndATeleporterAsksForItsTeleport) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  std::unique_ptr<IEventImpl> script = CreateEventForMode(player_, Script(eEventType::CallScript, 0, "no_such_function"));
  ASSERT_TRUE(Begin(*script));
  EXPECT_TRUE(script->Update(kFrame));
  script->Finish();

  dungeon_->ClearOutcome(~0u);
  const TeleporterInfo target(1, 4, 5, 2);
  std::unique_ptr<IEventImpl> teleporter = CreateEventForMode(player_, target);
  EXPECT_EQ(teleporter->GetOwner(), nullptr);
  ASSERT_TRUE(Begin(*teleporter));
  EXPECT_TRUE(teleporter->Update(kFrame)) << "no script: the first update asks";
  EXPECT_NE(dungeon_->GetOutcome() & eGameFlags::Teleport, 0u);
  teleporter->Finish();
  EXPECT_EQ(DungeonRelay::getInstance().teleportColumn, 4);
  dungeon_->ClearOutcome(~0u);
  DungeonRelay::getInstance().Reset();
}

// The question starts on No: up then decide answers Yes; decide alone, or
// cancel, answers No.
TEST_F(EventVisitTest, TheQuestionsYesSendsThePartyToItsDungeon) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  struct Case {
    const char* keys;
    bool yes;
  };
  const Case cases[] = {{"- - up up - ok", true}, {"- - ok", false}, {"- - cancel", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    dungeon_->ClearOutcome(~0u);
    game_.currentDungeon = 1;
    EventInfo info = Script(eEventType::ConfirmDialog, 0, "");
    info.dialogValue = 2;
    info.SetText("Go on?");
    std::unique_ptr<IEventImpl> dialog = CreateEventForMode(player_, info);
    ASSERT_TRUE(Begin(*dialog));
    EXPECT_TRUE(Menus().GetDialog().IsShown());
    EXPECT_TRUE(Menus().IsOpen()) << "the dialog opens a visit";
    EXPECT_EQ(Menus().GetDialog().GetKind(), DialogWindow::YesNo);
    EXPECT_FALSE(PressKeys(*dialog, c.keys)) << "answered on the last key";
    EXPECT_FALSE(Menus().GetDialog().IsShown());
    EXPECT_FALSE(Menus().IsOpen()) << "closing the dialog ends the visit";
    EXPECT_EQ(game_.currentDungeon, c.yes ? 2 : 1);
    EXPECT_EQ((dungeon_->GetOutcome() & eGameFlags::NextDungeon) != 0, c.yes);
  }
  dungeon_->ClearOutcome(~0u);
}

// A stair event opens the stair menu with the staircase's kind, an OpenMenu
// event the menu it names; the choice ORs its bit into the visit's outcome
// (the bits set before stay) and the event clears the request it raised.
TEST_F(EventVisitTest, TheStairAndSuspendMenusChooseForTheVisitAndTheEventClearsTheRequest) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  constexpr uint32_t kEarlier = eGameFlags::Teleport;
  struct Case {
    const char* what;
    eEventType type;
    int32_t parameter;  // the staircase kind
    eMenuType menu;
    const char* keys;
    uint32_t outcome;
  };
  const Case cases[] = {
      {"go on", eEventType::Stair, 0, eMenuType::Stair, "- - ok", eGameFlags::NextFloor},
      {"back up a reverse staircase", eEventType::Stair, 2, eMenuType::Stair, "- - ok", eGameFlags::PrevFloor},
      {"stay", eEventType::Stair, 0, eMenuType::Stair, "- - cancel", 0},
      {"suspend from the stairs", eEventType::Stair, 0, eMenuType::Stair, "- - down down - ok - - up up - ok",
       eGameFlags::Suspend},
      {"suspend", eEventType::OpenMenu, 0, eMenuType::Suspend, "- - ok - - ok", eGameFlags::Suspend},
      {"give up", eEventType::OpenMenu, 0, eMenuType::Suspend, "- - down down - ok - - ok", eGameFlags::GiveUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dungeon_->ClearOutcome(~0u);
    dungeon_->SetOutcome(kEarlier);
    EventInfo info = Script(c.type, -1, "");
    info.itemCategory = static_cast<int32_t>(eItemCategory::Stair);
    info.itemType = c.parameter;
    info.menu = static_cast<int16_t>(MenuIndex(c.menu));
    std::unique_ptr<IEventImpl> event = CreateEventForMode(player_, info);
    ASSERT_TRUE(Begin(*event));
    ASSERT_NE(Menus().GetCurrent(), nullptr);
    EXPECT_EQ(Menus().GetCurrent()->GetMenuType(), c.menu);
    ASSERT_TRUE(PressKeys(*event, c.keys));
    EXPECT_TRUE(RunEvent(*event));
    EXPECT_EQ(dungeon_->GetOutcome(), kEarlier | c.outcome);
    EXPECT_FALSE(Menus().HasAnyRequest()) << "the event clears the requests";
  }
  dungeon_->ClearOutcome(~0u);
}

// A talk that opens the stair menu: a choice there must not leave a request
// behind for the player's next menu visit to take as his turn.
TEST_F(EventVisitTest, ATalksStairMenuLeavesNoRequestBehind) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  dungeon_->ClearOutcome(~0u);
  Lua("function stair_talk() Npc.open_menu(eMenuType.Stair, eStairType.MagicSquare) coroutine.yield() "
      "stair_talk_done = true end");
  std::unique_ptr<IEventImpl> talk = CreateEventForMode(player_, Script(eEventType::Npc, 0, "stair_talk"));
  ASSERT_TRUE(Begin(*talk));
  ASSERT_NE(Menus().GetCurrent(), nullptr);
  EXPECT_EQ(Menus().GetCurrent()->GetMenuType(), eMenuType::Stair);
  ASSERT_TRUE(PressKeys(*talk, "- - ok"));
  EXPECT_TRUE(RunEvent(*talk));
  talk->Finish();
  EXPECT_EQ(Text("stair_talk_done"), "true");
  EXPECT_EQ(dungeon_->GetOutcome(), eGameFlags::NextFloor);
  EXPECT_FALSE(Menus().HasAnyRequest());
  dungeon_->ClearOutcome(~0u);
}

// On a fake staircase "go on" makes the staircase vanish: the action plays
// its smoke and sound and takes the staircase off the floor; the party stays.
TEST_F(EventVisitTest, AFakeStaircaseVanishesAndThePartyStays) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  dungeon_->ClearOutcome(~0u);
  const Orrin::Primitive::QzPoint at = player_->GetPoints();
  Lua("fake_stair = Dungeon.create_item(eItemCategory.Stair, eStairType.Fake, 0, " + std::to_string(at.x) + ", " +
      std::to_string(at.y) + ")");
  const CCell* cell = dungeon_->GetMap()->GetCellAt(at);
  ASSERT_NE(cell->GetObj(eGameObjType::Item), nullptr) << "the fake staircase lies under the player";
  EventInfo info = Script(eEventType::Stair, -1, "");
  info.itemCategory = static_cast<int32_t>(eItemCategory::Stair);
  info.itemType = static_cast<int32_t>(eStairType::Fake);
  std::unique_ptr<IEventImpl> event = CreateEventForMode(player_, info);
  ASSERT_TRUE(Begin(*event));
  ASSERT_TRUE(PressKeys(*event, "- - ok"));
  EXPECT_TRUE(RunEvent(*event));
  CActionManager* actions = CActionManager::GetInstance();
  ASSERT_EQ(actions->GetQueueSize(), 1u);
  EXPECT_EQ(actions->GetQueued(0)->GetType(), eActionType::CmdAction);
  // The floor's objects play the smoke while the action waits for it.
  int frames = 0;
  while (!actions->Update(kFrame) && ++frames < 600) CGameObjManager::GetInstance()->Update(kFrame);
  EXPECT_LT(frames, 600) << "the action ends once its smoke has played out";
  EXPECT_EQ(cell->GetObj(eGameObjType::Item), nullptr) << "the staircase is gone";
  EXPECT_EQ(dungeon_->GetOutcome(), 0u) << "no outcome: the party stays";
  EXPECT_FALSE(Menus().HasAnyRequest());
  // A true staircase under the actor stays where it is.
  Lua("Dungeon.create_item(eItemCategory.Stair, eStairType.MagicSquare, 0, " + std::to_string(at.x) + ", " +
      std::to_string(at.y) + ")");
  ASSERT_NE(cell->GetObj(eGameObjType::Item), nullptr);
  CCommandController sequence;
  auto* stairs = static_cast<StairMenu*>(Menus().GetMenu(eMenuType::Stair));
  ASSERT_TRUE(stairs->PlayFakeStairVanish(sequence, player_));
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    EXPECT_NE(sequence.GetStep(i)->GetType(), eCommandType::CallFunction) << "no removal of a true staircase";
  }
  sequence.Clear();
}

// A route menu that stays for a number of updates, then closes everything;
// it notes the parameter it was opened with.
class EventVisitGateMenu final : public Menu {
 public:
  explicit EventVisitGateMenu(int stay) : stay_(stay) {}
  eMenuType GetMenuType() const override { return eMenuType::RouteSelect; }
  void Draw() override {}
  void Open(int32_t parameter) override {
    Menu::Open(parameter);
    opened = parameter;
  }
  int32_t Update(float) override { return ++updates > stay_ ? MenuCode::CloseAll : MenuCode::Stay; }

  int32_t opened = -1;
  int updates = 0;

 private:
  int stay_;
};

// A route gate opens the route menu with its gate's value and waits, with no
// question of its own, until every menu has closed and the visit is over:
// at once for a gate that offers no route, later with a menu that stays.
TEST_F(EventVisitTest, ARouteGateWaitsForItsMenuAndEndsOnceTheVisitIsOver) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  struct Case {
    const char* what;
    int stay;  // updates the route menu stays; -1: the game's route select
  };
  // A gate bit no sample route carries: the route select closes on its first update.
  constexpr int32_t kNoRouteGate = 1 << 20;
  const Case cases[] = {{"a gate that offers no route closes on its first update", -1},
                        {"a menu that stays 20 frames", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventVisitGateMenu* gate = nullptr;
    if (c.stay >= 0) {
      auto menu = std::make_unique<EventVisitGateMenu>(c.stay);
      gate = menu.get();
      Menus().ReplaceMenu(std::move(menu));
    }
    EventInfo info = Script(eEventType::RouteSelect, -1, "");
    info.routeValue = kNoRouteGate;
    std::unique_ptr<IEventImpl> event = CreateEventForMode(player_, info);
    ASSERT_TRUE(Begin(*event));
    ASSERT_NE(Menus().GetCurrent(), nullptr);
    EXPECT_EQ(Menus().GetCurrent()->GetMenuType(), eMenuType::RouteSelect);
    if (gate != nullptr) {
      EXPECT_EQ(gate->opened, kNoRouteGate);
    }
    int frames = 1;
    while (!EventFrame(*event) && frames < 120) ++frames;
    EXPECT_LT(frames, 120) << "the event ends";
    EXPECT_GT(frames, c.stay) << "not before the menu has closed";
    EXPECT_FALSE(Menus().IsOpen());
    EXPECT_FALSE(Menus().GetDialog().IsShown()) << "no question was asked";
    if (gate != nullptr) {
      EXPECT_EQ(gate->updates, c.stay + 1);
    }
    event->Finish();
  }
}

// A menu number that names no menu, from an event's data or a talk, opens
// nothing, says so once, and the event or the talk goes on.
TEST_F(EventVisitTest, AMenuNumberOutsideTheMenusOpensNothingWithOneLine) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  for (const int16_t menu : {int16_t{-1}, int16_t{kMenuCount}, int16_t{99}}) {
    SCOPED_TRACE(menu);
    LogCapture log;
    EventInfo info = Script(eEventType::OpenMenu, 0, "");
    info.menu = menu;
    std::unique_ptr<IEventImpl> event = CreateEventForMode(player_, info);
    ASSERT_TRUE(Begin(*event));
    EXPECT_FALSE(Menus().IsOpen());
    EXPECT_TRUE(EventFrame(*event)) << "nothing to wait for";
    event->Finish();
    EXPECT_EQ(log.count("is not an eMenuType"), 1) << log.text();
  }
  Lua("function lost_menu_talk() Npc.open_menu(99, 0) coroutine.yield() lost_menu_after = true end");
  LogCapture log;
  std::unique_ptr<IEventImpl> talk = CreateEventForMode(player_, Script(eEventType::Npc, 0, "lost_menu_talk"));
  ASSERT_TRUE(Begin(*talk));
  EXPECT_FALSE(Menus().IsOpen());
  EXPECT_TRUE(RunEvent(*talk));
  talk->Finish();
  EXPECT_EQ(Text("lost_menu_after"), "true") << "the talk goes on";
  EXPECT_EQ(log.count("Npc.open_menu: menu 99 is not an eMenuType"), 1) << log.text();
}

// With the dash key held the player picks nothing up by stepping: he is told
// what lies there and it stays; let go, the same step takes it.
TEST_F(EventVisitTest, WithDashHeldThePlayerIsToldWhatHeStandsOnAndLeavesIt) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  constexpr int kDashCode = 200;  // past the menu keys' codes
  ASSERT_TRUE(keys_.keys().bindKey(GameKey::DUNGEON_DASH, 0, kDashCode));
  CDungeonMap& map = *dungeon_->GetMap();
  const Orrin::Primitive::QzPoint at = player_->GetPoints();
  Lua("Dungeon.create_item(eItemCategory.Food, 1, 0, " + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
  const CCell* cell = map.GetCellAt(at);
  auto* food = static_cast<CItem*>(cell->GetObj(eGameObjType::Item));
  ASSERT_NE(food, nullptr);
  const std::string name = food->GetLogName();
  MessageLog::getInstance().Clear();
  keys_.frame({kDashCode});
  EXPECT_FALSE(map.OnStepOnItem(player_));
  EXPECT_EQ(cell->GetObj(eGameObjType::Item), food) << "it stays";
  ASSERT_EQ(MessageLog::getInstance().GetLines().size(), 1u);
  EXPECT_EQ(MessageLog::getInstance().GetLines()[0].text, FormatConstText("const_g_pszTakeMessage_2", {name}));
  keys_.frame({});
  EXPECT_FALSE(map.OnStepOnItem(player_));
  EXPECT_EQ(cell->GetObj(eGameObjType::Item), nullptr) << "taken";
  MessageLog::getInstance().Clear();
}

TEST_F(EventVisitTest, AConversationWithoutItsFunctionIsDroppedInPrepare) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  std::unique_ptr<IEventImpl> npc = CreateEventForMode(player_, Script(eEventType::Npc, 0, "no_such_talk"));
  EXPECT_FALSE(Begin(*npc));
}

TEST_F(EventVisitTest, AConversationThatOpensNothingEndsWhenIdleAndRunsItsSecondFunctionOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  Lua("function quiet_talk(h) quiet_owner = h end\n"
      "function after_talk() after_runs = (after_runs or 0) + 1 end");
  std::unique_ptr<IEventImpl> npc =
      CreateEventForMode(player_, Script(eEventType::Npc, 0, "quiet_talk", "after_talk"));
  ASSERT_TRUE(Begin(*npc));
  EXPECT_TRUE(RunEvent(*npc));
  npc->Finish();
  EXPECT_EQ(Number("quiet_owner"), player_->GetHandle());
  EXPECT_EQ(Number("after_runs"), 1);
}

// A menu opened by the function after the conversation runs with the story
// scene idle, so a scene can play from it; the talk lasts until the menu has
// closed and never runs that function again.
TEST_F(EventVisitTest, AMenuOpenedAfterTheConversationLeavesTheSceneIdleAndHoldsTheTalkUntilItCloses) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  if (player_->inventory_->Size() == 0) {
    ASSERT_NE(player_->inventory_->Append(items->CreateItem(static_cast<int>(eItemCategory::Drug), 0)), nullptr);
  }
  Lua("function greet_talk() Npc.open_dialog('Hello', 0) coroutine.yield() greeted = true end\n"
      "function menu_after_talk() menu_runs = (menu_runs or 0) + 1 Npc.open_menu(eMenuType.Inventory, 3) end");
  for (const char* closing : {"- cancel", "- ok"}) {
    SCOPED_TRACE(closing);
    Lua("greeted = nil menu_runs = nil");
    std::unique_ptr<IEventImpl> talk =
        CreateEventForMode(player_, Script(eEventType::Npc, 0, "greet_talk", "menu_after_talk"));
    ASSERT_TRUE(Begin(*talk));
    auto* npc = static_cast<NpcEvent*>(talk.get());
    EXPECT_TRUE(Scene().IsRunning()) << "the greeting holds the scene";
    EXPECT_EQ(npc->GetWaitState(), NpcEvent::WaitDialog);
    ASSERT_TRUE(PressKeys(*talk, "- - ok"));
    int frames = 0;
    while (!Menus().IsOpen() && frames < 120) {
      ASSERT_FALSE(EventFrame(*talk)) << "the menu opens before the talk ends";
      ++frames;
    }
    ASSERT_TRUE(Menus().IsOpen());
    EXPECT_EQ(Text("greeted"), "true");
    EXPECT_EQ(npc->GetWaitState(), NpcEvent::WaitMenu);
    ASSERT_TRUE(PressKeys(*talk, "- - - -")) << "the talk lasts while the menu is open";
    EXPECT_TRUE(Menus().IsOpen());
    EXPECT_FALSE(Scene().IsRunning()) << "the scene is free for another story";
    ASSERT_TRUE(PressKeys(*talk, closing));
    EXPECT_TRUE(RunEvent(*talk));
    talk->Finish();
    EXPECT_FALSE(Menus().IsOpen());
    EXPECT_EQ(Number("menu_runs"), 1) << "the menu opens once";
  }
}

TEST_F(EventVisitTest, TheNpcTablesAnswersReachTheScript) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  Lua("function ask_talk() Npc.open_dialog('Stay?', 0) coroutine.yield() answer = Npc.get_menu_select() end\n"
      "function pick_talk() Npc.open_select('north', '', 'south', 'west') coroutine.yield() "
      "picked = Npc.get_menu_select() end\n"
      "function none_talk() Npc.open_select() coroutine.yield() nothing = Npc.get_menu_select() end");
  struct Case {
    const char* function;
    const char* keys;
    const char* variable;
    const char* expected;
  };
  const Case cases[] = {
      {"ask_talk", "- - up up - ok", "answer", "true"},
      {"ask_talk", "- - ok", "answer", "false"},
      {"ask_talk", "- - cancel", "answer", "false"},
      {"pick_talk", "- down down - ok", "picked", "1"},
      {"pick_talk", "- up up - ok", "picked", "2"},
      {"pick_talk", "- down down - cancel", "picked", "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " " + c.keys);
    Lua(std::string(c.variable) + " = nil");
    std::unique_ptr<IEventImpl> talk = CreateEventForMode(player_, Script(eEventType::Npc, 0, c.function));
    ASSERT_TRUE(Begin(*talk));
    auto* npc = static_cast<NpcEvent*>(talk.get());
    if (std::string(c.variable) == "answer") {
      EXPECT_EQ(npc->GetWaitState(), NpcEvent::WaitDialog);
      EXPECT_TRUE(Menus().GetDialog().IsShown());
    } else {
      EXPECT_EQ(npc->GetWaitState(), NpcEvent::WaitChoice);
      ASSERT_EQ(Menus().GetChoiceList().GetCount(), 3) << "empty texts are left out";
      EXPECT_EQ(Menus().GetChoiceList().GetOption(1), "south");
    }
    ASSERT_TRUE(PressKeys(*talk, c.keys));
    EXPECT_TRUE(RunEvent(*talk));
    talk->Finish();
    EXPECT_EQ(Text(c.variable), c.expected);
    EXPECT_FALSE(Menus().IsOpen());
  }
  // Without strings the list stays closed and the script goes on at once.
  std::unique_ptr<IEventImpl> none = CreateEventForMode(player_, Script(eEventType::Npc, 0, "none_talk"));
  ASSERT_TRUE(Begin(*none));
  EXPECT_FALSE(Menus().IsChoiceActive());
  EXPECT_EQ(Menus().GetChoiceResult(), DungeonMenuController::kNoChoice);
  EXPECT_TRUE(RunEvent(*none, 3));
  none->Finish();
  EXPECT_EQ(Number("nothing"), -1) << "the result byte 255 reads as a signed byte";
}

// The orb window from a talk: a live item's rows, the picked row read back;
// nil, a number or an item that has ended opens it empty (logged), and only
// cancel leaves it then.
TEST_F(EventVisitTest, TheOrbWindowShowsOnlyALiveItemAndAnswersThePickedRow) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  IItemImpl* sample = items->CreateItem(static_cast<int>(eItemCategory::Other), 0);
  ASSERT_NE(sample, nullptr);
  for (int i = 0; i < 3; ++i) sample->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Sweets)));
  IItemImpl* gone = items->CreateItem(static_cast<int>(eItemCategory::Other), 0);
  ASSERT_NE(gone, nullptr);
  const ItemHandle goneHandle = gone->GetItemHandle();
  items->DeleteItem(gone, false);
  lua_State* L = dungeon_->GetLuaState();
  ScriptPushItemRef(L, sample);
  lua_setglobal(L, "sample_item");
  ScriptPushItemHandle(L, goneHandle);
  lua_setglobal(L, "gone_item");
  Lua("function orb_talk() Npc.open_orb_select(shown, 1) coroutine.yield() chosen = Npc.get_menu_select() end");
  struct Case {
    const char* shown;
    const char* keys;
    int rows;
    int chosen;
  };
  const Case cases[] = {
      {"sample_item", "- down down - down down - ok", 3, 2},
      {"sample_item", "- down down - cancel", 3, -1},
      {"nil", "- down down - ok - cancel", 0, -1},
      {"42", "- cancel", 0, -1},
      {"gone_item", "- ok - cancel", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " " + c.keys);
    Lua(std::string("shown = ") + c.shown + " chosen = nil");
    LogCapture log;
    std::unique_ptr<IEventImpl> talk = CreateEventForMode(player_, Script(eEventType::Npc, 0, "orb_talk"));
    ASSERT_TRUE(Begin(*talk));
    const auto* window = static_cast<const COrbDescWindow*>(Menus().GetMenu(eMenuType::OrbDescMenu));
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->GetCount(), c.rows);
    EXPECT_EQ(log.count("Npc.open_orb_select: the first argument is not a live item"), c.rows == 0 ? 1 : 0)
        << log.text();
    ASSERT_TRUE(PressKeys(*talk, c.keys));
    EXPECT_TRUE(RunEvent(*talk));
    talk->Finish();
    EXPECT_EQ(Number("chosen"), c.chosen);
    EXPECT_FALSE(Menus().IsOpen());
  }
}

// A talk whose script raises an error after an answer: the error is logged
// once with its chunk and line, the conversation ends and the next one runs.
TEST_F(EventVisitTest, ATalkThatRaisesAnErrorIsLoggedOnceAndPlayGoesOn) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  Lua("function broken_talk()\n"
      "  Npc.open_dialog('Sure?', 0) coroutine.yield()\n"
      "  error('the talk broke here')\n"
      "end\n"
      "function fine_talk() Npc.open_select() coroutine.yield() fine = Npc.get_menu_select() end");
  LogCapture log;
  std::unique_ptr<IEventImpl> broken = CreateEventForMode(player_, Script(eEventType::Npc, 0, "broken_talk"));
  ASSERT_TRUE(Begin(*broken));
  ASSERT_TRUE(PressKeys(*broken, "- - ok"));
  EXPECT_TRUE(RunEvent(*broken));
  broken->Finish();
  EXPECT_EQ(log.count("the talk broke here"), 1) << log.text();
  EXPECT_EQ(log.count(":3: the talk broke here"), 1) << "with its line: " << log.text();
  EXPECT_FALSE(Menus().IsOpen());
  std::unique_ptr<IEventImpl> fine = CreateEventForMode(player_, Script(eEventType::Npc, 0, "fine_talk"));
  ASSERT_TRUE(Begin(*fine));
  EXPECT_TRUE(RunEvent(*fine));
  fine->Finish();
  EXPECT_EQ(Number("fine"), -1);
}

// "open_menu" on the inventory from a talk: a pick mode hands the picked item
// to "get_menu_select" (nil after a cancel); an opening mode the inventory
// lacks closes it at once with a line naming the mode, and the talk goes on.
TEST_F(EventVisitTest, AnInventoryPickReachesTheTalkAndAModeTheInventoryLacksClosesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  if (player_->inventory_->Size() == 0) {
    ASSERT_NE(player_->inventory_->Append(items->CreateItem(static_cast<int>(eItemCategory::Drug), 0)), nullptr);
  }
  IItemImpl* first = player_->inventory_->GetAt(0);
  Lua("function pick_talk() Npc.open_menu(eMenuType.Inventory, mode) coroutine.yield()"
      " picked = Npc.get_menu_select() end");
  struct Case {
    int mode;
    const char* keys;
    bool picks;
    bool refused;
  };
  const Case cases[] = {
      {3, "- ok", true, false},
      {3, "- cancel", false, false},
      {40, "-", false, true},
      {-2, "-", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.keys);
    Lua("mode = " + std::to_string(c.mode) + " picked = nil");
    LogCapture log;
    std::unique_ptr<IEventImpl> talk = CreateEventForMode(player_, Script(eEventType::Npc, 0, "pick_talk"));
    ASSERT_TRUE(Begin(*talk));
    EXPECT_EQ(log.count("open mode " + std::to_string(c.mode) + " "), c.refused ? 1 : 0) << log.text();
    ASSERT_TRUE(PressKeys(*talk, c.keys));
    EXPECT_TRUE(RunEvent(*talk));
    talk->Finish();
    EXPECT_FALSE(Menus().IsOpen());
    lua_State* L = dungeon_->GetLuaState();
    lua_getglobal(L, "picked");
    EXPECT_EQ(ScriptItemRefAt(L, -1), c.picks ? first : nullptr);
    lua_settop(L, 0);
  }
}

// The merchandise menu answers the last item bought, nil before any.
TEST_F(EventVisitTest, AShopTalkReadsTheItemBought) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CShop& shop = dungeon_->GetMap()->GetShop();
  shop.ClearMerchandise();
  Lua("function create_merchandise() return {{eItemCategory.Drug, 0}}, {}, {} end");
  shop.CreateMerchandise(dungeon_->GetLuaState());
  ASSERT_NE(shop.GetCurrentMerchandise(), nullptr);
  ASSERT_EQ(shop.GetCurrentMerchandise()->size(), 1u);
  IItemImpl* goods = shop.GetCurrentMerchandise()->front();
  game_.moneyCarried = static_cast<uint32_t>(goods->GetBuyPrice());
  Lua("function shop_talk() Npc.open_menu(eMenuType.MerchandiseMenu, 0) coroutine.yield()"
      " bought = Npc.get_menu_select() end");
  struct Case {
    const char* keys;
    bool buys;
  };
  for (const Case& c : {Case{"- cancel", false}, Case{"- ok - ok - up up - ok - - cancel", true}}) {
    SCOPED_TRACE(c.keys);
    Lua("bought = nil");
    std::unique_ptr<IEventImpl> talk = CreateEventForMode(player_, Script(eEventType::Npc, 0, "shop_talk"));
    ASSERT_TRUE(Begin(*talk));
    ASSERT_TRUE(PressKeys(*talk, c.keys));
    EXPECT_TRUE(RunEvent(*talk));
    talk->Finish();
    lua_State* L = dungeon_->GetLuaState();
    lua_getglobal(L, "bought");
    EXPECT_EQ(ScriptItemRefAt(L, -1), c.buys ? goods : nullptr);
    lua_settop(L, 0);
  }
  EXPECT_EQ(player_->inventory_->IndexOf(goods) >= 0, true);
}

// The table outlives its event and scripts can rewrite it: its functions then
// do nothing, and no argument list raises an error.
TEST_F(EventVisitTest, TheNpcFunctionsTakeAnyArgumentsAndOutliveTheirEvent) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  lua_State* L = dungeon_->GetLuaState();
  Lua("function held_talk() end");
  std::mt19937 random(58);
  const std::vector<std::string> names = {"Npc.open_menu",       "Npc.open_dialog",    "Npc.open_select",
                                          "Npc.open_orb_select", "Npc.open_gachalist", "Npc.get_menu_select"};
  for (int round = 0; round < 3; ++round) {
    std::unique_ptr<IEventImpl> npc = CreateEventForMode(player_, Script(eEventType::Npc, 0, "held_talk"));
    ASSERT_TRUE(npc->Prepare());
    if (round == 1) npc.reset();                    // the event has ended
    if (round == 2) Lua("Npc.ThirPtr = Npc.open_menu");  // a forged event
    std::vector<int> kept;
    for (int input = 0; input < 40; ++input) {
      std::vector<uint8_t> data(32 + random() % 96);
      for (uint8_t& b : data) b = static_cast<uint8_t>(random());
      library_calls::Bytes bytes(data.data(), data.size());
      while (!bytes.Empty()) {
        std::string called, error;
        ASSERT_TRUE(library_calls::CallOne(L, names, bytes, kept, called, error)) << called << ": " << error;
      }
    }
    for (int ref : kept) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    Lua("Npc.open_gachalist({1, 2, 'x', {}, 1e300})");
    if (npc) npc->Finish();
  }
  EXPECT_EQ(TypeOf("Npc.get_menu_select()"), "nil");
}

TEST_F(EventVisitTest, TheTalkActionRunsTheNamedScriptAndWakesTheListener) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  const int handle = static_cast<int>(Number("Dungeon.create_actor(eActorCategory.Enemy, 12, 1, 1, 0)"));
  auto* other = static_cast<CActor*>(CGameObjManager::GetInstance()->FindByHandle(handle));
  ASSERT_NE(other, nullptr);
  Lua("function listen(h) heard = h end");
  other->conditions_.Add(static_cast<int>(eConditionType::Dozing), -1, false);
  CTalkAction named(player_, other, "listen");
  named.Begin();
  EXPECT_FALSE(other->HasCondition(eConditionType::Dozing)) << "talking wakes a dozer";
  EXPECT_TRUE(named.Update(kFrame));
  named.End();
  EXPECT_EQ(Number("heard"), handle);
  // Without a name the other's own talk script runs (from its status data).
  ScriptManager statusScripts;
  ASSERT_TRUE(statusScripts.Initialize());
  statusScripts.OpenLibraries(ScriptManager::LibTable);
  std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
  chunks[1] = "Status = { fullname = 'Keeper', npc = { name = 'Keeper', hp = 10, talk_script = 'keeper_talk' } }";
  ASSERT_TRUE(LoadActorStatusChunks(statusScripts, chunks));
  const int keeperHandle = static_cast<int>(Number("Dungeon.create_actor(eActorCategory.NonPlayer, 1, 1, 1, 0)"));
  auto* keeper = static_cast<CActor*>(CGameObjManager::GetInstance()->FindByHandle(keeperHandle));
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->GetTalkScript(), "keeper_talk");
  Lua("function keeper_talk(h) keeper_heard = h end");
  CTalkAction own(player_, keeper, nullptr);
  own.Begin();
  EXPECT_TRUE(own.Update(kFrame));
  own.End();
  ActorStatusTable::Instance().Clear();
  EXPECT_EQ(Number("keeper_heard"), keeperHandle);
  // An empty name, and an actor without a talk script: no scene.
  for (const char* name : {"", static_cast<const char*>(nullptr)}) {
    CTalkAction quiet(player_, other, name);
    quiet.Begin();
    EXPECT_FALSE(Scene().IsRunning());
    EXPECT_TRUE(quiet.Update(kFrame));
    quiet.End();
  }
}

TEST_F(EventVisitTest, TheDungeonLibraryPlacesEventsAndTeleporters) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CDungeonMap* map = dungeon_->GetMap();
  CCell* cell = map->GetCell(1, 1);
  ASSERT_NE(cell, nullptr);
  int deleted = 0;
  cell->SetEvent(new CountedEvent(&deleted));
  struct Case {
    const char* call;
    int32_t type;
    int32_t mode;
    const char* first;
    const char* second;
    int32_t dialogValue;
  };
  const Case cases[] = {
      {"Dungeon.set_cell_event(1, 1, eEventType.CallScript, eEventMode.OnCell, 'a', 'b')", 0, 0, "a", "b", 0},
      {"Dungeon.set_cell_event(1, 1, eEventType.Npc, eEventMode.Talk, 'a', 7)", 26, 1, "a", "7", 0},
      {"Dungeon.set_cell_event(1, 1, eEventType.CallScript, 2, 'a', 'b')", 0, 2, "", "", 0},
      {"Dungeon.set_cell_event(1, 1, eEventType.ConfirmDialog, 0, 2, 'Go?')", 22, 0, "", "", 2},
      {"Dungeon.set_cell_event(1, 1, eEventType.ExtraRoute, 0, 3, true)", 23, 0, "", "", static_cast<int32_t>(0x80000003u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Lua(c.call);
    const EventInfo* event = cell->GetEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->type, c.type);
    EXPECT_EQ(event->mode, c.mode);
    EXPECT_EQ(event->firstText, c.first);
    EXPECT_EQ(event->secondText, c.second);
    EXPECT_EQ(event->dialogValue, c.dialogValue);
  }
  EXPECT_EQ(deleted, 1) << "the first new event deleted the old one";
  EXPECT_STREQ(cell->GetEvent()->dialogText, "");
  Lua("Dungeon.set_cell_event(1, 1, eEventType.OpenMenu, 0, 5, 6)");
  EXPECT_EQ(cell->GetEvent()->menu, 5);
  EXPECT_EQ(cell->GetEvent()->menuParameter, 6);

  struct Teleport {
    const char* call;
    int32_t direction;
    const char* text;
  };
  const Teleport teleports[] = {
      {"Dungeon.set_teleporter(1, 1, 3, 4, 5)", -1, ""},
      {"Dungeon.set_teleporter(1, 1, 3, 4, 5, 6)", 6, ""},
      {"Dungeon.set_teleporter(1, 1, 3, 4, 5, 'warp')", -1, "warp"},
      {"Dungeon.set_teleporter(1, 1, 3, 4, 5, 6, 'warp')", 6, "warp"},
  };
  for (const Teleport& t : teleports) {
    SCOPED_TRACE(t.call);
    Lua(t.call);
    const auto* teleporter = dynamic_cast<const TeleporterInfo*>(cell->GetEvent());
    ASSERT_NE(teleporter, nullptr);
    EXPECT_TRUE(teleporter->IsType(eEventType::Teleporter));
    EXPECT_EQ(teleporter->mode, static_cast<int32_t>(eEventMode::OnCell));
    EXPECT_EQ(teleporter->GetDestination(), 3);
    EXPECT_EQ(teleporter->GetDirection(), t.direction);
    EXPECT_EQ(teleporter->firstText, t.text);
  }
  Lua("Dungeon.remove_cell_event(1, 1); Dungeon.remove_cell_event(-5, 900); Dungeon.set_teleporter(-1, 0, 1, 1, 1)");
  EXPECT_EQ(cell->GetEvent(), nullptr);

  const std::string h = std::to_string(player_->GetHandle());
  Lua("Dungeon.set_gameobj_event(" + h + ", eEventType.CallScript, eEventMode.Actor, 'a', 'b')");
  const EventInfo* own = player_->GetEvent(static_cast<int>(ObjectEventMode::Actor));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->firstText, "a");
  EXPECT_EQ(own->secondText, "b");
  Lua("Dungeon.set_gameobj_event(" + h + ", eEventType.CallScript, eEventMode.TakeDamage, 'hurt')");
  ASSERT_NE(player_->GetEvent(static_cast<int>(ObjectEventMode::TakeDamage)), nullptr);
  EXPECT_EQ(player_->GetEvent(static_cast<int>(ObjectEventMode::TakeDamage))->firstText, "hurt");
  // An actor is no item to pick up; slots past 6 do not exist.
  Lua("Dungeon.set_gameobj_event(" + h + ", eEventType.CallScript, eEventMode.TakeItem, 'take')");
  EXPECT_EQ(player_->GetEvent(static_cast<int>(ObjectEventMode::TakeItem)), nullptr);
  Lua("Dungeon.set_gameobj_event(" + h + ", 0, 7, 'x'); Dungeon.remove_gameobj_event(" + h + ", -1)");
  Lua("Dungeon.remove_gameobj_event(" + h + ", eEventMode.TakeDamage)");
  EXPECT_EQ(player_->GetEvent(static_cast<int>(ObjectEventMode::TakeDamage)), nullptr);
  const std::string item = "Dungeon.create_item(eItemCategory.Food, 1, 0)";
  Lua("local i = " + item + "; Dungeon.set_gameobj_event(i, eEventType.CallScript, eEventMode.TakeItem, 'take');"
      "taken_event_set = i");
  auto* food = static_cast<CItem*>(CGameObjManager::GetInstance()->FindByHandle(static_cast<int>(Number("taken_event_set"))));
  ASSERT_NE(food, nullptr);
  const EventInfo* take = food->GetEvent(static_cast<int>(ObjectEventMode::TakeItem));
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->itemCategory, static_cast<int32_t>(eItemCategory::Food));
  EXPECT_EQ(take->itemType, 1);
  EXPECT_EQ(take->firstText, "take");
}

}  // namespace
}  // namespace orrin::test
