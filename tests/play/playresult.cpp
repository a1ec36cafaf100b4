/*
 * Reports the end of a run in two ways. ResultWatch::OnFrame compares the result menu, its screen
 * and the retry question with what it saw the frame before and writes a line on each reported
 * change; during the floor exit it also wraps the dungeon's closing hooks in Lua. PrintRanking
 * needs no running dungeon: it sets up a save manager of its own, has the save thread read the
 * first slot, decodes it and prints the ranking from the play record.
 */
#include "play/playresult.h"

#include <lua.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "game/app/gamemanager.h"
#include "game/dungeon/dungeon.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/dictionaries/menutype.h"
#include "game/menu/resultsummarymenu.h"
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/save/savemanager.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"
#include "game/ui/result/resultscreen.h"
#include "play/playvisit.h"
#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace play_result {
namespace {

// How long the ranking read waits for the save thread.
constexpr auto kReadWait = std::chrono::seconds(20);

const char* AnswerName(int32_t answer) {
  switch (answer) {
    case DialogWindow::First: return "Yes";
    case DialogWindow::Second: return "No";
    case DialogWindow::Cancelled: return "cancelled";
    default: return "none";
  }
}

// The menus not closed (a closing one still fading counts), and the dialog
// and the select list while shown.
int CountOpenMenus(const CDungeon* dungeon) {
  const DungeonMenuController* menus = dungeon != nullptr ? dungeon->GetMenus() : nullptr;
  if (menus == nullptr) return 0;
  int open = 0;
  for (int32_t index = 0; index < kMenuCount; ++index) {
    const Menu* menu = menus->GetMenu(static_cast<eMenuType>(index));
    if (menu != nullptr && menu->IsOpen()) ++open;
  }
  if (menus->GetDialog().IsShown()) ++open;
  if (menus->IsChoiceActive()) ++open;
  return open;
}

// Called from the Lua wrappers with the hook's name as its one argument. The menus are counted at
// the moment of the call, before the wrapped hook's own body runs.
int NoteClosingHook(lua_State* L) {
  const char* name = lua_tostring(L, 1);
  PlayOut(std::string("hook: ") + (name != nullptr ? name : "?") + ", menus open " +
          std::to_string(CountOpenMenus(CGameManager::GetInstance()->getDungeon())));
  return 0;
}

// Wraps the closing hooks once each (again after a script defines one anew).
void TraceClosingHooks(CDungeon& dungeon) {
  // Running this again is harmless: play_traced_hooks remembers the wrappers, so a global that
  // already holds one is skipped, while a function a script has since put there is unknown and
  // gets wrapped. Weak keys let replaced wrappers be collected. The wrapper passes on the
  // arguments and results of the hook, and a global that is neither nil nor a function stays as it
  // is.
  static constexpr char kWrap[] = R"(
    local note = ...
    play_traced_hooks = play_traced_hooks or setmetatable({}, {__mode = "k"})
    for _, name in ipairs({"retrieve_items", "endgame"}) do
      local f = rawget(_G, name)
      if f == nil or (type(f) == "function" and not play_traced_hooks[f]) then
        local wrapped
        if f == nil then
          wrapped = function() note(name) end
        else
          wrapped = function(...) note(name) return f(...) end
        end
        play_traced_hooks[wrapped] = true
        rawset(_G, name, wrapped)
      end
    end)";
  lua_State* L = dungeon.GetLuaState();
  if (L == nullptr) return;
  const int top = lua_gettop(L);
  if (luaL_loadstring(L, kWrap) == 0) {
    // Becomes the chunk's "..." and so its local note.
    lua_pushcfunction(L, &NoteClosingHook);
    if (lua_pcall(L, 1, 0, 0) != 0) {
      const char* why = lua_tostring(L, -1);
      PlayOut(std::string("hook trace failed: ") + (why != nullptr ? why : "(no message)"));
    }
  } else {
    PlayOut("hook trace failed: the wrapper does not load");
  }
  // Drops whatever is left, such as the message of a failed load or call, so the dungeon's Lua
  // stack is as high as before even though this runs every frame of the exit.
  lua_settop(L, top);
}

}  // namespace

const char* OutcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::None: return "None";
    case RunOutcome::Defeated: return "Defeated";
    case RunOutcome::Cleared: return "Cleared";
    case RunOutcome::GaveUp: return "GaveUp";
    case RunOutcome::ReturnedHome: return "ReturnedHome";
  }
  // Reached by a value outside the enumerators, so the caller always has a string to append.
  return "unknown";
}

void ResultWatch::OnFrame(CDungeon& dungeon, int64_t keyFrame) {
  if (dungeon.GetState() == CDungeon::FloorExitState) TraceClosingHooks(dungeon);
  const DungeonMenuController* menus = dungeon.GetMenus();
  // The cast also yields null when the menu is absent or of another class; the watch then keeps
  // its state untouched until a later frame.
  const auto* summary =
      menus != nullptr ? dynamic_cast<const CResultSummaryMenu*>(menus->GetMenu(eMenuType::ResultSummaryMenu)) : nullptr;
  if (summary == nullptr) return;
  const Orrin::UI::ResultMenu* screen = summary->GetRoot() != nullptr ? summary->GetRoot()->GetMenu() : nullptr;
  if (summary->IsOpen() != open_) {
    open_ = summary->IsOpen();
    // Forgets the last screen state at each opening and closing. Otherwise a second opening whose
    // screen is Ready again would equal the remembered state and write no "screen ready" line.
    screenState_ = -1;
    asking_ = false;
    if (!open_) {
      PlayOut("result: closed");
      return;
    }
    std::fprintf(stderr, "orrin-play: result menu open at key frame %lld\n", static_cast<long long>(keyFrame));
    const RunResult* shown = screen != nullptr ? screen->GetRecord() : nullptr;
    if (shown == nullptr) {
      PlayOut("result: open, no result shown");
    } else {
      PlayOut(std::string("result: open, outcome ") + OutcomeName(shown->Outcome()) + ", dungeon " +
              std::to_string(shown->dungeon) + ", turns " + std::to_string(shown->turnsTaken) + ", score " +
              std::to_string(shown->score));
    }
  }
  if (!open_) return;
  if (screen != nullptr && screen->GetState() != screenState_) {
    screenState_ = screen->GetState();
    if (screenState_ == Orrin::UI::ResultMenu::Ready) {
      std::fprintf(stderr, "orrin-play: result screen ready at key frame %lld\n", static_cast<long long>(keyFrame));
      PlayOut("result: screen ready");
    }
  }
  // Turns false as soon as the menu leaves the asking state or the dialog is hidden, and the
  // answer is read in that same frame. If the whole menu closes first, the return above is taken
  // and no answer is written.
  const bool asking = summary->GetStateIndex() == CResultSummaryMenu::AskRetryState && menus->GetDialog().IsShown();
  if (asking != asking_) {
    asking_ = asking;
    PlayOut(asking ? "result: retry question" : std::string("result: retry answered ") + AnswerName(menus->GetDialogResult()));
  }
}

int PrintRanking(const std::string& runFolder) {
  // The save folder is named after the title of the run folder's appconf.json.
  if (chdir(runFolder.c_str()) != 0) {
    std::fprintf(stderr, "orrin-play: the run folder %s cannot be entered\n", runFolder.c_str());
    return 1;
  }
  vx::ApplicationSettings& settings = vx::ApplicationSettings::getInstance();
  // The relative name is found only because of the chdir above. The title has to be loaded before
  // the save path is asked for, as the save folder is named after it.
  settings.loadApplicationConfig(u"appconf.json");
  if (settings.title.empty()) {
    std::fprintf(stderr, "orrin-play: %s/appconf.json names no title, so no save folder\n", runFolder.c_str());
    return 1;
  }
  PlayRecord record;
  GameData data{record, [] { return 1u; }};
  GameSetting setting;
  GameKeyConfigSetting keys;
  // The manager works on these local objects: what LoadCurrentSlot decodes is read back from
  // record below.
  CSaveManager saves(CSaveManager::GameState{record, data, setting, keys}, CSaveManager::Services{});
  const std::string path = vx::wideToUtf8(saves.GetSavePath(CSaveManager::Slot1));
  if (!saves.FileExists(CSaveManager::Slot1)) {
    std::fprintf(stderr, "orrin-play: there is no save %s\n", path.c_str());
    return 1;
  }
  if (!saves.StartSaveThread()) {
    std::fprintf(stderr, "orrin-play: the save thread did not start\n");
    return 1;
  }
  saves.SetCurrentSlot(CSaveManager::NoSlot);
  saves.RequestFileStatus();
  saves.RequestRead(CSaveManager::Slot1, false);
  // A steady clock keeps the limit at 20 seconds even if the system time is changed during the
  // wait.
  const auto giveUp = std::chrono::steady_clock::now() + kReadWait;
  while (!saves.IsReadFinished() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asks again instead of judging by the clock, so a read that finishes just as the time runs out
  // still counts.
  if (!saves.IsReadFinished()) {
    saves.StopSaveThread();
    std::fprintf(stderr, "orrin-play: %s was not read within %lld s\n", path.c_str(),
                 static_cast<long long>(kReadWait.count()));
    return 1;
  }
  // The slot becomes current only after its read has finished, because LoadCurrentSlot takes no
  // slot number and works on the current one.
  saves.SetCurrentSlot(CSaveManager::Slot1);
  const bool loaded = saves.LoadCurrentSlot(true);
  // Stopped before the result is looked at, so the thread ends on success and failure alike.
  saves.StopSaveThread();
  if (!loaded) {
    std::fprintf(stderr, "orrin-play: %s does not decode\n", path.c_str());
    return 1;
  }
  // Runs on across the dungeons while place starts anew in each: groups of 3 and 2 results print
  // places 1 to 3 and 1 to 2, then "5 results". An empty ranking prints "0 results" and still
  // returns 0.
  size_t count = 0;
  for (const RankingGroup& group : record.Ranking().Groups()) {
    for (size_t place = 0; place < group.results.size(); ++place) {
      const RunResult& result = *group.results[place];
      PlayOut("ranking: dungeon " + std::to_string(group.dungeon) + ", place " + std::to_string(place + 1) +
              ", outcome " + OutcomeName(result.Outcome()) + ", turns " + std::to_string(result.turnsTaken) +
              ", score " + std::to_string(result.score) + ", floor " + std::to_string(result.floorReached) +
              ", killer " + std::to_string(result.killerType));
      ++count;
    }
  }
  PlayOut("ranking: " + std::to_string(count) + " results");
  return 0;
}

}  // namespace play_result
