// libFuzzer target over the six talk-script functions of the "Npc" table
// ("open_menu", "open_dialog", "open_select", "open_orb_select",
// "open_gachalist", "get_menu_select", and the route menus opened by
// "open_menu" with random parameters): a visit of the sample dungeon is set
// up and played to its first turn, then each input runs conversations whose
// script calls those functions with random argument lists (types, menu
// numbers, dialog kinds, long lists; library_calls.h) while the visit's
// frames go on with random menu keys held, so that menus, the dialog and the
// select list open, answer and close. No call may raise a Lua error, no
// conversation may hang past its frame budget: either aborts.
// Needs a built data folder, by default the test build's run folder
// (ORRIN_FUZZ_DATA overrides it):
//   build/fuzz/tests/fuzz/fuzz_talk_functions -max_total_time=600 corpus/talk
#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/virtualkey.h"
#include "fuzz/library_calls.h"
#include "fuzz/visit_fuzz.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/events.h"
#include "game/dungeon/npcevent.h"
#include "game/item/dungeonitemmanager.h"
#include "game/menu/dungeonscreens.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

using visit_fuzz::kFrame;
constexpr int kSetupFrames = 3000;
constexpr int kCalls = 32;
// Frames of random keys after each call, then at most this many frames of
// cancel pressed and released: every wait (a menu, the dialog of any kind,
// the select list) ends by then, or the conversation hangs.
constexpr int kRandomFrames = 8;
constexpr int kCancelFrames = 120;

// The menu keys (24..29) as one byte of the input chooses them.
class FuzzKeyboard final : public Orrin::InputSystem::IOrrinKeyBase {
 public:
  bool isDown(int code) const override { return (held >> (code - Orrin::UI::kFirstMenuKey) & 1u) != 0; }
  uint32_t held = 0;
};

visit_fuzz::Services* g_world = nullptr;
std::shared_ptr<FuzzKeyboard> g_keyboard;
Orrin::InputSystem::QzVirtualKey* g_keys = nullptr;

const std::vector<std::string> kTalkFunctions = {"_G.fuzz_open_menu",   "Npc.open_dialog",    "Npc.open_select",
                                                 "Npc.open_orb_select", "Npc.open_gachalist", "Npc.get_menu_select",
                                                 "_G.fuzz_route_menu"};

// The conversation's script stays in the scene while the calls come (the
// dungeon's scripts have no math library, so the helper does without). The
// route menus (route select, extra route, partner route, floor select and
// puzzle select) are opened through a helper of their own as well, so that
// their parameters, not the menu number, take the random arguments. The
// password menu is left out: on its grid cancel deletes a character and only
// the quit cell leaves, so no run of cancels ends it (fuzz_password_gacha
// tries it instead); a number the menu call would truncate to it counts too.
constexpr char kTalkScript[] =
    "function fuzz_talk() while true do coroutine.yield() end end\n"
    "function fuzz_open_menu(kind, ...)\n"
    "  local n = tonumber(kind)\n"
    "  if n and n >= eMenuType.QuelsworthPasswordMenu and n < eMenuType.QuelsworthPasswordMenu + 1 then return end\n"
    "  return Npc.open_menu(kind, ...)\n"
    "end\n"
    "local route_menus = {eMenuType.RouteSelect, eMenuType.ExtraRoute, eMenuType.PartnerRoute,\n"
    "                     eMenuType.FloorSelectMenu, eMenuType.PazzleSelectMenu}\n"
    "function fuzz_route_menu(pick, parameter)\n"
    "  local n = tonumber(pick) or 0\n"
    "  if n ~= n or n == 1 / 0 or n == -1 / 0 then n = 0 end\n"
    "  n = n % 5\n"
    "  return Npc.open_menu(route_menus[n - n % 1 + 1], parameter)\n"
    "end\n";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_world = visit_fuzz::StartServices();
  g_keyboard = std::make_shared<FuzzKeyboard>();
  g_keys = new Orrin::InputSystem::QzVirtualKey();
  g_keys->addDevice(g_keyboard);
  for (int k = Orrin::UI::kFirstMenuKey; k <= Orrin::UI::MenuCancel; ++k) g_keys->bindKey(k, 0, k);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  library_calls::Bytes bytes(data, size);
  GameData& game = g_world->game;
  game.Reset();
  visit_fuzz::EnterDungeonOne(game, 0);
  {
    CDungeon dungeon(MakeVisitScreens());
    const visit_fuzz::CurrentVisit current(dungeon);
    // Every input needs the floor in play: without it nothing would be tried.
    visit_fuzz::PlayIntoFloorOrAbort(*g_world, dungeon, kSetupFrames);
    // The keys join once the floor plays (the set-up's story scene would wait for them).
    GameServices::getInstance().keys = g_keys;
    Orrin::UI::UIServices::getInstance().keys = g_keys;
    lua_State* L = dungeon.GetLuaState();
    static_cast<void>(luaL_dostring(L, kTalkScript));
    std::vector<int> kept;
    EventInfo talk;
    talk.type = static_cast<int32_t>(eEventType::Npc);
    talk.firstText = "fuzz_talk";
    std::unique_ptr<IEventImpl> conversation =
        CreateEventForMode(dungeon.GetMap() ? dungeon.GetMap()->GetViewer() : nullptr, talk);
    if (!conversation || !conversation->Prepare()) {
      std::fprintf(stderr, "the conversation could not be prepared\n");
      std::abort();
    }
    {
      conversation->Start();
      const auto* npc = static_cast<const NpcEvent*>(conversation.get());
      const auto frame = [&](uint32_t held) {
        g_keyboard->held = held;
        g_keys->update();
        g_world->fade.Finish();
        dungeon.Update(kFrame);
        g_world->queue.Clear();
        return conversation->Update(kFrame);
      };
      bool ended = false;
      for (int call = 0; call < kCalls && !bytes.Empty() && !ended; ++call) {
        std::string called, error;
        if (!library_calls::CallOne(L, kTalkFunctions, bytes, kept, called, error)) {
          std::fprintf(stderr, "%s raised a Lua error: %s\n", called.c_str(), error.c_str());
          std::abort();
        }
        const uint8_t keys = bytes.Next();
        for (int f = 0; f < kRandomFrames && !ended; ++f) ended = frame(f % 2 == 0 ? keys : 0u);
        constexpr uint32_t kCancel = 1u << (Orrin::UI::MenuCancel - Orrin::UI::kFirstMenuKey);
        int f = 0;
        for (; f < kCancelFrames && !ended && npc->GetWaitState() != NpcEvent::WaitScript; ++f) {
          ended = frame(f % 2 == 0 ? kCancel : 0u);
        }
        if (!ended && npc->GetWaitState() != NpcEvent::WaitScript) {
          std::fprintf(stderr, "%s: the conversation still waits (state %d) after %d frames of cancel\n",
                       called.c_str(), npc->GetWaitState(), kCancelFrames);
          std::abort();
        }
      }
      conversation->Finish();
    }
    for (int ref : kept) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    GameServices::getInstance().keys = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
  }
  DestroyDungeonItemManager();
  return 0;
}
