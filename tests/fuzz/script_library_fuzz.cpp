// libFuzzer target over the dungeon's script libraries: a visit of one of the
// sample dungeon's first four floors is set up and played into the floor's
// play (visit_fuzz.h), a conversation makes the "Npc" table, then the input
// becomes up to 64 calls of "Dungeon", "GameObj", "Actor" and "Npc" functions
// with random argument lists (library_calls.h), a frame of the visit after
// every eighth, and every sixteenth a block of long texts, lists and ranges
// (CallLongArguments). The conversation ends after the
// call the input's second byte names, so that later "Npc" calls find none.
// No call may raise a Lua error: one aborts with the call and its message.
// Needs a built data folder, by default the test build's run folder
// (ORRIN_FUZZ_DATA overrides it):
//   build/fuzz/tests/fuzz/fuzz_script_library -max_total_time=600 corpus/library
#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/library_calls.h"
#include "fuzz/visit_fuzz.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/events.h"
#include "game/item/dungeonitemmanager.h"
#include "game/menu/dungeonscreens.h"
#include "vx/system/logging.h"

namespace {

// Calls of the floor map, party, progress, money and presentation functions
// with what the generic argument lists rarely make: long texts (a dialog's
// question and log lines past the dialog's 255 bytes, cut inside a
// character), lists for the gacha presentation and ranges of flags and voices.
void CallLongArguments(lua_State* L, library_calls::Bytes& bytes, std::vector<int>& kept) {
  const char* const pieces[] = {"a", "\xc3\xa9", "\xe3\x81\x82", "\xf0\x9f\x8c\x99", "{0}", "<color>", "\xff"};
  std::string text;
  const size_t length = static_cast<size_t>(bytes.Small() & 0x0FFF);
  while (text.size() < length && !bytes.Empty()) text += pieces[bytes.Next() % std::size(pieces)];
  const int column = bytes.Next() % 64, row = bytes.Next() % 40;
  std::string called, error;
  const auto check = [&](bool ok) {
    if (!ok) {
      std::fprintf(stderr, "%s raised a Lua error: %s\n", called.c_str(), error.c_str());
      std::abort();
    }
  };
  int step = 0;
  called = "Dungeon.set_cell_event";
  check(library_calls::CallNamed(L, called, 6, [&] {
    const int32_t values[] = {column, row, static_cast<int32_t>(eEventType::ConfirmDialog), bytes.Next() % 3, 1};
    if (step < 5) {
      lua_pushnumber(L, values[step++]);
    } else {
      lua_pushlstring(L, text.data(), text.size());
    }
  }, kept, error));
  called = "Dungeon.post_log";
  check(library_calls::CallNamed(L, called, 1, [&] { lua_pushlstring(L, text.data(), text.size()); }, kept, error));
  called = "Dungeon.play_gacha_animation";
  check(library_calls::CallNamed(L, called, 1, [&] {
    lua_newtable(L);
    const int n = bytes.Next() % 24;
    for (int i = 1; i <= n; ++i) {
      library_calls::PushArgument(L, bytes, kept);
      lua_rawseti(L, -2, i);
    }
  }, kept, error));
  for (const char* ranged : {"Dungeon.set_global_flags_range", "Dungeon.stop_voice_range"}) {
    called = ranged;
    const int count = std::string(ranged).find("flags") != std::string::npos ? 3 : 2;
    check(library_calls::CallNamed(L, called, count, [&] { lua_pushnumber(L, bytes.Int32()); }, kept, error));
  }
}

using visit_fuzz::kFrame;
constexpr int kSetupFrames = 3000;
constexpr int kCalls = 64;

visit_fuzz::Services* g_world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_world = visit_fuzz::StartServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  library_calls::Bytes bytes(data, size);
  GameData& game = g_world->game;
  game.Reset();
  visit_fuzz::EnterDungeonOne(game, bytes.Next() % 4);
  {
    CDungeon dungeon(MakeVisitScreens());
    const visit_fuzz::CurrentVisit current(dungeon);
    // Every input needs the floor in play: its events reach the scripts only then.
    visit_fuzz::PlayIntoFloorOrAbort(*g_world, dungeon, kSetupFrames);
    lua_State* L = dungeon.GetLuaState();
    static_cast<void>(luaL_dostring(L, "function fuzz_talk() end"));
    EventInfo talk;
    talk.type = static_cast<int32_t>(eEventType::Npc);
    talk.firstText = "fuzz_talk";
    std::unique_ptr<IEventImpl> conversation =
        CreateEventForMode(dungeon.GetMap() ? dungeon.GetMap()->GetViewer() : nullptr, talk);
    if (conversation) conversation->Prepare();
    const int conversationEnd = bytes.Next() % kCalls;
    const std::vector<std::string> names = library_calls::FunctionNames(L);
    std::vector<int> kept;
    for (int call = 0; call < kCalls && !bytes.Empty(); ++call) {
      if (call == conversationEnd) conversation.reset();
      std::string called, error;
      if (!library_calls::CallOne(L, names, bytes, kept, called, error)) {
        std::fprintf(stderr, "%s raised a Lua error: %s\n", called.c_str(), error.c_str());
        std::abort();
      }
      if (call % 16 == 15) CallLongArguments(L, bytes, kept);
      if (call % 8 == 7 && !dungeon.HasFailed()) {
        g_world->fade.Finish();
        dungeon.Update(kFrame);
        g_world->queue.Clear();
      }
    }
  }
  DestroyDungeonItemManager();
  return 0;
}
