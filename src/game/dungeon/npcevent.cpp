#include "game/dungeon/npcevent.h"

#include <lua.hpp>

#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/dictionaries/menutype.h"
#include "game/dungeon/floormenus.h"
#include "game/dungeon/messagelogview.h"
#include "game/dungeon/storyscenes.h"
#include "game/item/dungeonitemmanager.h"
#include "vx/system/logging.h"
#include "game/dungeon/eventkinds.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"

namespace {

constexpr const char* kTableName = "Npc";
constexpr const char* kSelfField = "ThirPtr";
// Longer than any conversation: the scene holds until the answer releases it.
constexpr float kHoldForever = std::numeric_limits<float>::max();

// The events whose table may still be called: a script can keep the table
// (or forge "ThirPtr") after its event has ended.
std::unordered_set<const NpcEvent*>& LiveNpcEvents() {
  static std::unordered_set<const NpcEvent*> live;
  return live;
}

constexpr luaL_Reg kNpcFunctions[] = {
    {"open_menu", &NpcEvent::open_menu},
    {"open_dialog", &NpcEvent::open_dialog},
    {"open_select", &NpcEvent::open_select},
    {"open_orb_select", &NpcEvent::open_orb_select},
    {"open_gachalist", &NpcEvent::open_gachalist},
    {"get_menu_select", &NpcEvent::get_menu_select},
};

IFloorMenus* Menus() { return EventHost::getInstance().menus; }

}  // namespace

NpcEvent::NpcEvent(IGameObj* owner, const EventInfo& info) : IEventImpl(owner, info) { LiveNpcEvents().insert(this); }

NpcEvent::~NpcEvent() {
  LiveNpcEvents().erase(this);
  DestroyCoroutine();
}

void NpcEvent::DestroyCoroutine() {
  if (coroutine_ != nullptr && scripts_ != nullptr) scripts_->DestroyCoroutine(coroutine_);
  coroutine_ = nullptr;
}

bool NpcEvent::Prepare() {
  scripts_ = EventHost::getInstance().scripts;
  coroutine_ = scripts_ != nullptr ? scripts_->CreateCoroutine() : nullptr;
  if (coroutine_ == nullptr) return false;
  lua_State* L = coroutine_->thread;
  lua_newtable(L);
  lua_pushlightuserdata(L, this);
  lua_setfield(L, -2, kSelfField);
  for (const luaL_Reg& f : kNpcFunctions) {
    lua_pushcfunction(L, f.func);
    lua_setfield(L, -2, f.name);
  }
  lua_setfield(L, LUA_GLOBALSINDEX, kTableName);
  return IsLuaFunction(scripts_, info_.firstText);
}

void NpcEvent::Start() {
  if (coroutine_ == nullptr) return;
  wait_ = WaitScript;
  std::vector<ScriptValue> args;
  if (owner_ != nullptr) args.push_back(ScriptValue::FromInt(owner_->GetHandle()));
  if (MessageLogView* log = EventHost::getInstance().logView) log->Clear();
  if (IStoryScenes* stories = EventHost::getInstance().stories) {
    stories->StartStory(coroutine_, info_.firstText.c_str(), args);
  }
}

bool NpcEvent::Update(float) {
  IFloorMenus* menus = Menus();
  IStoryScenes* stories = EventHost::getInstance().stories;
  switch (wait_) {
    case WaitScript:
      if (IsAdventureBusy(stories)) return false;
      if (!secondRun_ && coroutine_ != nullptr && IsLuaFunction(scripts_, info_.secondText)) {
        secondRun_ = true;
        coroutine_->CallGlobal(info_.secondText.c_str());
        // A menu it opened runs with the story scene idle (a scene may play
        // from it) and the event lasts until that menu has closed, so the
        // field takes no keys meanwhile.
        if (wait_ != WaitScript) return false;
      }
      return true;
    case WaitMenu: {
      if (menus != nullptr && menus->IsMenuOpen(waited_)) return false;
      if (menus != nullptr && menus->HasCurrentMenu()) return false;
      // A request the talk's menu raised is the talk's: it must not count as
      // the player's turn at his next menu visit (the cell events clear theirs too).
      if (menus != nullptr) menus->ClearRequests();
      break;
    }
    case WaitDialog:
      if (menus != nullptr && menus->GetDialogResult() == IFloorMenus::kNoAnswer) return false;
      if (menus != nullptr) menus->CloseDialog();
      break;
    case WaitChoice:
      if (menus != nullptr && menus->IsChoiceActive()) return false;
      break;
    default: return false;
  }
  // The answer is there: the scene goes on with the script.
  if (stories != nullptr && stories->StoryWaiting()) stories->HoldStory(0.0f, true);
  wait_ = WaitScript;
  return false;
}

void NpcEvent::Finish() { DestroyCoroutine(); }

NpcEvent* NpcEvent::FromLua(lua_State* L) {
  lua_getfield(L, LUA_GLOBALSINDEX, kTableName);
  void* self = nullptr;
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, kSelfField);
    if (lua_type(L, -1) == LUA_TLIGHTUSERDATA) self = lua_touserdata(L, -1);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  auto* event = static_cast<NpcEvent*>(self);
  return LiveNpcEvents().count(event) != 0 ? event : nullptr;
}

void NpcEvent::Hold(int16_t wait, uint16_t waited) {
  wait_ = wait;
  waited_ = waited;
  if (IStoryScenes* stories = EventHost::getInstance().stories) stories->HoldStory(kHoldForever, true);
  HoldEventKeysUntilReleased();
}

int NpcEvent::open_menu(lua_State* L) {
  const ScriptArgs args(L);
  NpcEvent* self = FromLua(L);
  if (self == nullptr) return ScriptReturnNone(L);
  const int32_t menu = args.Int(1);
  // A number outside the menus opens none and waits for none (and never
  // reads as the dialog or the list); the script goes on when the scene is idle.
  const bool known = CheckMenuNumber(menu, "Npc.open_menu");
  if (IFloorMenus* menus = Menus(); known && menus != nullptr) menus->Open(menu, args.Int(2));
  self->Hold(WaitMenu, known ? static_cast<uint16_t>(menu) : kWaitedNothing);
  return ScriptReturnNone(L);
}

int NpcEvent::open_dialog(lua_State* L) {
  const ScriptArgs args(L);
  NpcEvent* self = FromLua(L);
  if (self == nullptr) return ScriptReturnNone(L);
  const char* text = args.String(1);
  // Sounds on, cancel counts as No, no shade, the cursor on No.
  if (IFloorMenus* menus = Menus()) {
    menus->ShowDialog(text != nullptr ? text : "", args.Int(2), true, false, false, true);
  }
  self->Hold(WaitDialog, kWaitedDialog);
  return ScriptReturnNone(L);
}

int NpcEvent::open_select(lua_State* L) {
  const ScriptArgs args(L);
  NpcEvent* self = FromLua(L);
  if (self == nullptr) return ScriptReturnNone(L);
  std::vector<std::string> texts;
  for (int i = 1; i <= args.count; ++i) {
    const char* text = args.String(i);
    if (text != nullptr && *text != '\0') texts.emplace_back(text);
  }
  if (IFloorMenus* menus = Menus()) menus->ShowNameInput(texts);
  self->Hold(WaitChoice, kWaitedChoice);
  return ScriptReturnNone(L);
}

int NpcEvent::open_orb_select(lua_State* L) {
  const ScriptArgs args(L);
  NpcEvent* self = FromLua(L);
  if (self == nullptr) return ScriptReturnNone(L);
  // Only an item the run's item manager lists is shown: a reference a script
  // kept past the item's end, or anything else, opens the window empty.
  IItemImpl* item = args.ItemRef(1);
  const CDungeonItemManager* items = CDungeonItemManager::FindInstance();
  if (item == nullptr || items == nullptr || !items->Owns(item)) {
    VX_LOG_WARNING << "Npc.open_orb_select: the first argument is not a live item; the window opens empty";
    item = nullptr;
  }
  if (IFloorMenus* menus = Menus()) {
    menus->SetOrbWindowItem(item);
    menus->Open(MenuIndex(eMenuType::OrbDescMenu), args.Int(2));
  }
  self->Hold(WaitMenu, MenuIndex(eMenuType::OrbDescMenu));
  return ScriptReturnNone(L);
}

int NpcEvent::open_gachalist(lua_State* L) {
  const ScriptArgs args(L);
  NpcEvent* self = FromLua(L);
  if (self == nullptr) return ScriptReturnNone(L);
  std::vector<int32_t> list;
  if (args.count >= 1 && lua_istable(L, 1)) {
    const size_t n = lua_objlen(L, 1);
    for (size_t i = 1; i <= n; ++i) {
      lua_rawgeti(L, 1, static_cast<int>(i));
      list.push_back(LuaIntArg(L, -1));
      lua_pop(L, 1);
    }
  }
  if (IFloorMenus* menus = Menus()) {
    menus->SetGachaList(std::move(list));
    menus->Open(MenuIndex(eMenuType::GachaListMenu), 0);
  }
  self->Hold(WaitMenu, MenuIndex(eMenuType::GachaListMenu));
  // The key that passed the last line does not close the list at once.
  HoldEventKeysUntilReleased();
  return ScriptReturnNone(L);
}

int NpcEvent::get_menu_select(lua_State* L) {
  const ScriptArgs args(L);
  NpcEvent* self = FromLua(L);
  IFloorMenus* menus = Menus();
  if (self == nullptr || menus == nullptr) return ScriptReturnNil(L);
  switch (self->waited_) {
    case kWaitedDialog: return ScriptReturnBool(L, menus->GetDialogResult() == IFloorMenus::kFirstAnswer);
    case kWaitedChoice: return ScriptReturnInt(L, static_cast<int8_t>(menus->GetChoiceResult()));
    case MenuIndex(eMenuType::OrbDescMenu): return ScriptReturnInt(L, menus->GetOrbWindowCursor());
    case MenuIndex(eMenuType::Inventory): return ScriptReturnItemRef(L, menus->GetInventorySelection());
    case MenuIndex(eMenuType::MerchandiseMenu): return ScriptReturnItemRef(L, menus->GetMerchandiseItem());
    default: return ScriptReturnNil(L);
  }
}
