// "Dungeon": the events of the current floor's cells and objects, and its
// teleporters. A new event in a cell or an object's slot deletes the old one.
#include <cstdint>
#include <cstring>
#include <memory>

#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/item.h"
#include "vx/system/logging.h"

namespace {

// ExtraRoute: the flag a script may set in the menu parameter.
constexpr uint32_t kExtraRouteFlag = 0x80000000u;

// Looks the command object up from the Lua state on each call instead of keeping a pointer. The
// result is null when there is no command object or it has no map, so callers test it before use.
CDungeonMap* eventsMap(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  return self ? self->GetMap() : nullptr;
}

// The cell of arguments 1 and 2; null (with a warning naming the function) off the grid.
CCell* eventsCell(lua_State* L, const ScriptArgs& args, const char* function) {
  CDungeonMap* map = eventsMap(L);
  CCell* cell = map ? map->GetCell(args.Int(1), args.Int(2)) : nullptr;
  // A missing map passes without a line; the warning is kept for a map that exists but has no cell
  // at these coordinates.
  if (map && !cell) {
    VX_LOG_WARNING << "Dungeon." << function << ": (" << args.Int(1) << ", " << args.Int(2)
                   << ") is no cell of the floor; ignored";
  }
  return cell;
}

// Accepts 0 up to ObjectEventSlotCount - 1. Both object functions run this before handing the slot
// to the object.
bool eventsValidSlot(int32_t slot) { return slot >= 0 && slot < ObjectEventSlotCount; }

// Turns a missing text into an empty one, because building a std::string from a null pointer is
// undefined.
std::string eventsText(const ScriptArgs& args, int i) {
  const char* text = args.String(i);
  return text ? text : "";
}

}  // namespace

// Arguments 1 and 2 are the cell, 3 the type and 4 the mode; what 5 and 6 mean depends on the
// type.
int DungeonCommand::set_cell_event(lua_State* L) {
  const ScriptArgs args(L);
  CCell* cell = eventsCell(L, args, "set_cell_event");
  if (!cell) return ScriptReturnNone(L);
  auto event = std::make_unique<EventInfo>();
  event->type = args.Int(3);
  event->mode = args.Int(4);
  // With a mode of 2 or more the event is still set on the cell, but arguments 5 and 6 are not
  // read and the other fields keep their defaults.
  if (event->mode < 2) {
    switch (static_cast<eEventType>(event->type)) {
      case eEventType::CallScript:
      case eEventType::Npc:
        event->firstText = eventsText(args, 5);
        // Without a sixth text, secondText keeps its default, whereas firstText is always
        // assigned, empty if need be.
        if (args.String(6)) event->secondText = args.String(6);
        break;
      case eEventType::RouteSelect: event->routeValue = args.Int(5); break;
      case eEventType::ConfirmDialog:
        event->dialogValue = args.Int(5);
        if (!event->SetText(args.String(6))) {
          VX_LOG_WARNING << "Dungeon.set_cell_event: the question (" << std::strlen(args.String(6))
                         << " bytes) is cut to " << std::strlen(event->dialogText) << " bytes, all a dialog holds";
        }
        break;
      case eEventType::ExtraRoute:
        // The value is combined as unsigned because the flag is the top bit of 32. For example, 5
        // with the flag becomes 0x80000005, which the signed field holds as -2147483643.
        event->dialogValue =
            static_cast<int32_t>(static_cast<uint32_t>(args.Int(5)) | (args.Flag(6) ? kExtraRouteFlag : 0u));
        break;
      case eEventType::OpenMenu:
        // Both menu values are narrowed to 16 bits, so they should lie in -32768..32767; 70000
        // would arrive as 4464.
        event->menu = static_cast<int16_t>(args.Int(5));
        event->menuParameter = static_cast<int16_t>(args.Int(6));
        break;
      default: break;
    }
  }
  // The cell takes ownership here. A type with no case of its own also gets this far and replaces
  // the old event, carrying only its type and mode.
  cell->SetEvent(event.release());
  return ScriptReturnNone(L);
}

// The order is object, type, slot, then the slot's own values. A bad object or slot leaves
// everything as it was, without a warning.
int DungeonCommand::set_gameobj_event(lua_State* L) {
  const ScriptArgs args(L);
  IGameObj* obj = args.Object(1);
  const int32_t slot = args.Int(3);
  if (!obj || !eventsValidSlot(slot)) return ScriptReturnNone(L);
  auto event = std::make_unique<EventInfo>();
  event->type = args.Int(2);
  // The slot doubles as the event's mode, so a script passes no separate mode as it does for a
  // cell.
  event->mode = slot;
  // The slot decides first how the remaining arguments are read; the type matters only within the
  // Actor slot.
  switch (static_cast<ObjectEventMode>(slot)) {
    case ObjectEventMode::Actor:
      if (event->IsType(eEventType::CallScript) || event->IsType(eEventType::Npc)) {
        if (args.String(4)) event->firstText = args.String(4);
        if (args.String(5)) event->secondText = args.String(5);
      } else if (event->IsType(eEventType::OpenMenu)) {
        event->menu = static_cast<int16_t>(args.Int(4));
        event->menuParameter = static_cast<int16_t>(args.Int(5));
      }
      break;
    case ObjectEventMode::TakeItem: {
      // Only an item object can be picked up.
      const CItem* item = args.Item(1);
      const IItemImpl* impl = item ? item->GetImpl() : nullptr;
      // Leaving here frees the half-built event through its unique_ptr, and the object keeps
      // whatever event the slot already had.
      if (!impl) return ScriptReturnNone(L);
      event->itemCategory = impl->category_;
      event->itemType = impl->type_;
      event->firstText = eventsText(args, 4);
      break;
    }
    default: event->firstText = eventsText(args, 4); break;
  }
  obj->SetEvent(slot, event.release());
  return ScriptReturnNone(L);
}

// A cell off the grid is passed over silently here, without the warning that set_cell_event gives.
int DungeonCommand::remove_cell_event(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = eventsMap(L);
  if (CCell* cell = map ? map->GetCell(args.Int(1), args.Int(2)) : nullptr) cell->SetEvent(nullptr);
  return ScriptReturnNone(L);
}

// The slot is argument 2 here but argument 3 in set_gameobj_event.
int DungeonCommand::remove_gameobj_event(lua_State* L) {
  const ScriptArgs args(L);
  IGameObj* obj = args.Object(1);
  const int32_t slot = args.Int(2);
  if (obj && eventsValidSlot(slot)) obj->ReleaseDelegate(slot);
  return ScriptReturnNone(L);
}

int DungeonCommand::set_teleporter(lua_State* L) {
  const ScriptArgs args(L);
  CCell* cell = eventsCell(L, args, "set_teleporter");
  if (!cell) return ScriptReturnNone(L);
  // A number in sixth place moves the text along by one. Five numbers and a text give -1 as the
  // last constructor value and text from argument 6; six numbers and a text use the sixth and take
  // the text from argument 7.
  const bool directed = args.HasInt(6);
  auto teleporter =
      std::make_unique<TeleporterInfo>(args.Int(3), args.Int(4), args.Int(5), directed ? args.Int(6) : -1);
  if (const char* text = args.String(directed ? 7 : 6)) teleporter->firstText = text;
  // A teleporter takes the cell's ordinary event place, so it displaces an event from
  // set_cell_event, and remove_cell_event takes it away.
  cell->SetEvent(teleporter.release());
  return ScriptReturnNone(L);
}
