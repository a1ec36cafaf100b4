// libFuzzer target over the "Item" script table: a visit of one of the sample
// dungeon's first four floors is played into its play (visit_fuzz.h), items
// of the categories 0..12 are made (types from the input; the equipment, a
// food, a tag and a gap bag go into the player's bag, the weapon worn), then
// the input becomes up to 64 calls of "Item" functions (picked by index from
// the sorted names), each with up to six arguments: nil, a boolean, numbers
// (small, 32-bit, extremes, NaN), numeric and other strings, a full userdata,
// an actor's handle, a live item of the run, or a value an earlier call
// returned; a frame of the visit runs after every eighth call. No call may
// raise a Lua error: one aborts with the call and its message.
//
// kPassDeadItems adds three more argument kinds: a light userdata holding the
// handle of an item that was deleted, one holding the address of memory that
// is no item, which the table must read as no item, and one holding any
// 32-bit value as a handle.
//
// Needs a built data folder, by default the test build's run folder
// (ORRIN_FUZZ_DATA overrides it):
//   build-fuzz/tests/fuzz/fuzz_item_library -max_total_time=600 corpus/item_library
#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.h"
#include "fuzz/library_calls.h"
#include "fuzz/visit_fuzz.h"
#include "game/actor/actor.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/script/itemcommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemhandles.h"
#include "game/item/itemrecord.h"
#include "game/menu/dungeonscreens.h"

namespace {

using fuzz_input::Bytes;
using visit_fuzz::kFrame;
constexpr int kSetupFrames = 3000;
constexpr int kCalls = 64;
constexpr int kMaxArguments = 6;

// Deleted and foreign item pointers as arguments (see the top comment).
constexpr bool kPassDeadItems = true;

visit_fuzz::Services* g_world = nullptr;

constexpr const char* kItemTable[] = {"Item"};

// One item of each category 0..12 with a type from the input; the
// equipment, a food, a tag and a gap bag are carried by the player, the
// weapon worn.
void MakeItems(CDungeonItemManager& items, CActor* player, Bytes& bytes) {
  for (int category = 0; category <= static_cast<int>(eItemCategory::Power); ++category) {
    const int count = std::max(GetItemTypeCount(category), 1);
    IItemImpl* item = items.CreateItem(category, bytes.Next() % count);
    if (!item || !player || !player->inventory_) continue;
    const auto kind = static_cast<eItemCategory>(category);
    if (item->IsEquipment() || kind == eItemCategory::Food || kind == eItemCategory::Tag ||
        kind == eItemCategory::Sukima) {
      if (player->inventory_->Append(item) == item && kind == eItemCategory::Weapon) item->Equip();
    }
  }
}

struct CallState {
  CDungeonItemManager* items = nullptr;
  std::vector<int> kept;                   // registry references of earlier results
  std::vector<ItemHandle> deleted;          // handles of items known to be gone (kPassDeadItems)
  int foreign = 0;                         // memory that is no item (kPassDeadItems)
};

// A live item of the run picked by the byte; null when there is none.
IItemImpl* SomeItem(const CDungeonItemManager& items, uint8_t pick) {
  const ItemList& list = items.GetItems();
  return list.Size() == 0 ? nullptr : list.At(pick % list.Size());
}

void PushArgument(lua_State* L, Bytes& bytes, CallState& state) {
  const uint8_t kind = bytes.Next();
  switch (kind % 16) {
    case 0: lua_pushnil(L); break;
    case 1: lua_pushboolean(L, bytes.Next() & 1); break;
    case 2: lua_pushnumber(L, static_cast<int8_t>(bytes.Next())); break;
    case 3: lua_pushnumber(L, bytes.Int32()); break;
    case 4: {
      const double extremes[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), 1e300, -1e300, 2147483647.0,
                                 2147483648.0, -2147483649.0, 4294967296.0, 0.5, -0.5, 999999999.0, 1e-300};
      lua_pushnumber(L, extremes[bytes.Next() % std::size(extremes)]);
      break;
    }
    case 5: lua_pushstring(L, std::to_string(static_cast<int8_t>(bytes.Next())).c_str()); break;
    case 6: {
      const char* texts[] = {"", "x", "0x10", " 7 ", "1e9", "nan", "\xff\xfe", "99999999999"};
      lua_pushstring(L, texts[bytes.Next() % std::size(texts)]);
      break;
    }
    case 7: static_cast<void>(lua_newuserdata(L, 1 + bytes.Next() % 64)); break;
    case 8: lua_pushnumber(L, library_calls::SomeHandle(bytes.Next())); break;
    case 9: {
      const uint8_t which = bytes.Next();
      if (!kPassDeadItems) {
        lua_pushnil(L);
      } else if (which % 4 == 0 || state.deleted.empty()) {
        lua_pushlightuserdata(L, &state.foreign);
      } else if (which % 4 == 1) {
        // Any 32-bit value in a handle's place: a slot never handed out, a
        // stale generation, or by chance a live item.
        ScriptPushItemHandle(L, static_cast<ItemHandle>(bytes.Int32()));
      } else {
        ScriptPushItemHandle(L, state.deleted[which % state.deleted.size()]);
      }
      break;
    }
    case 10:
      if (!state.kept.empty()) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.kept[bytes.Next() % state.kept.size()]);
        break;
      }
      [[fallthrough]];
    default:
      if (IItemImpl* item = SomeItem(*state.items, bytes.Next())) {
        ScriptPushItemRef(L, item);
      } else {
        lua_pushnil(L);
      }
      break;
  }
}

// One call; false with the error's text when it raised one. Item references
// are taken from the run's list when they are used, so none outlives its item.
bool CallOne(lua_State* L, const std::vector<std::string>& names, Bytes& bytes, CallState& state,
             std::string& called, std::string& error) {
  if (names.empty()) return true;
  called = library_calls::PickName(names, bytes);
  std::vector<ItemHandle> before;
  if (kPassDeadItems) {
    for (size_t i = 0; i < state.items->GetItems().Size(); ++i) {
      before.push_back(state.items->GetItems().At(i)->GetItemHandle());
    }
  }
  const int count = bytes.Next() % (kMaxArguments + 1);
  if (!library_calls::CallNamed(L, called, count, [&] { PushArgument(L, bytes, state); }, state.kept, error)) {
    return false;
  }
  // What the call deleted (kept to 64 handles).
  for (const ItemHandle item : before) {
    if (FindLiveItem(item) == nullptr && state.deleted.size() < 64) state.deleted.push_back(item);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_world = visit_fuzz::StartServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, size);
  GameData& game = g_world->game;
  game.Reset();
  visit_fuzz::EnterDungeonOne(game, bytes.Next() % 4);
  {
    CDungeon dungeon(MakeVisitScreens());
    const visit_fuzz::CurrentVisit current(dungeon);
    visit_fuzz::PlayIntoFloorOrAbort(*g_world, dungeon, kSetupFrames);
    lua_State* L = dungeon.GetLuaState();
    lua_getglobal(L, "Item");
    const bool published = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!published) ItemCommand::RegisterItemTable(L);

    CallState state;
    state.items = CDungeonItemManager::GetInstance();
    MakeItems(*state.items, dungeon.GetMap() ? dungeon.GetMap()->GetViewer() : nullptr, bytes);
    if (IItemImpl* gone = kPassDeadItems ? state.items->CreateItem(static_cast<int>(eItemCategory::Food), 0) : nullptr) {
      const ItemHandle handle = gone->GetItemHandle();
      state.items->DeleteItem(gone, false);
      state.deleted.push_back(handle);
    }

    const std::vector<std::string> names = library_calls::FunctionNames(L, kItemTable);
    for (int call = 0; call < kCalls && !bytes.Empty(); ++call) {
      std::string called, error;
      if (!CallOne(L, names, bytes, state, called, error)) {
        std::fprintf(stderr, "%s raised a Lua error: %s\n", called.c_str(), error.c_str());
        std::abort();
      }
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
