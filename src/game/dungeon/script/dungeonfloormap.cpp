// "Dungeon": the current floor's cells, map layers, explored marks, light and
// rooms. A cell off the grid answers -1 or is left alone; a layer index
// outside the floor's layers is refused with a line naming the function.
#include <cstdint>

#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/item/itemeffects.h"
#include "game/map/layers/maplayer.h"
#include "vx/system/logging.h"

namespace {

// Null without a command object or a current map; each function here then does nothing or answers
// nil or -1.
CDungeonMap* floorMap(lua_State* L) {
  DungeonCommand* self = FindDungeonCommand(L);
  return self ? self->GetMap() : nullptr;
}

// The layer of argument 1; null (logged) outside the floor's layers.
IMapLayer* floorLayer(lua_State* L, const ScriptArgs& args, const char* function) {
  CDungeonMap* map = floorMap(L);
  // Having no floor is not logged; only an index that an existing floor refuses is.
  if (!map) return nullptr;
  IMapLayer* layer = map->GetMapLayer(args.Int(1));
  if (!layer) {
    VX_LOG_WARNING << "Dungeon." << function << ": layer " << args.Int(1) << " is not among the floor's "
                   << map->GetMapLayerCount() << " layers; ignored";
  }
  return layer;
}

}  // namespace

int DungeonCommand::set_layer_priority(lua_State* L) {
  const ScriptArgs args(L);
  if (IMapLayer* layer = floorLayer(L, args, "set_layer_priority")) layer->SetPriority(args.Int(2));
  return ScriptReturnNone(L);
}

int DungeonCommand::get_layer_priority(lua_State* L) {
  const ScriptArgs args(L);
  const IMapLayer* layer = floorLayer(L, args, "get_layer_priority");
  // Nil marks a refused layer or no floor, so it cannot be mistaken for a real priority, whatever
  // number that is.
  return layer ? ScriptReturnInt(L, layer->GetPriority()) : ScriptReturnNil(L);
}

int DungeonCommand::set_layer_visibility(lua_State* L) {
  const ScriptArgs args(L);
  // An omitted argument 2 reads the module pushed after the arguments: true.
  IMapLayer* layer = floorLayer(L, args, "set_layer_visibility");
  if (layer) layer->SetVisible(args.count < 2 || args.Flag(2));
  return ScriptReturnNone(L);
}

int DungeonCommand::get_layer_visibility(lua_State* L) {
  const ScriptArgs args(L);
  const IMapLayer* layer = floorLayer(L, args, "get_layer_visibility");
  // The result has three states: true, false, or nil for no such layer. A script testing only for
  // truth treats a missing layer as a hidden one.
  return layer ? ScriptReturnBool(L, layer->IsVisible()) : ScriptReturnNil(L);
}

// Without a floor, or with coordinates off the grid, nothing changes and nothing is logged, unlike
// the layer functions.
int DungeonCommand::set_cell_type(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = floorMap(L);
  if (CCell* cell = map ? map->GetCell(args.Int(1), args.Int(2)) : nullptr) {
    cell->SetCellType(static_cast<eCellType>(args.Int(3)));
  }
  return ScriptReturnNone(L);
}

int DungeonCommand::get_cell_type(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = floorMap(L);
  const CCell* cell = map ? map->GetCell(args.Int(1), args.Int(2)) : nullptr;
  // A missing floor and a cell off the grid both answer -1, so a script cannot tell them apart.
  return ScriptReturnInt(L, cell ? static_cast<int64_t>(cell->GetCellType()) : -1);
}

int DungeonCommand::set_tracked(lua_State* L) {
  const ScriptArgs args(L);
  // The coordinate pair goes to the map as given, with no cell looked up first as set_cell_type
  // does.
  if (CDungeonMap* map = floorMap(L)) map->MarkExplored({args.Int(1), args.Int(2)}, nullptr);
  return ScriptReturnNone(L);
}

// Takes no arguments: the whole floor is lit, through the same helper that the item effects
// provide.
int DungeonCommand::set_light_state(lua_State* L) {
  if (CDungeonMap* map = floorMap(L)) itemfx::LightFloor(map);
  return ScriptReturnNone(L);
}

int DungeonCommand::get_room_id(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = floorMap(L);
  if (!map) return ScriptReturnNil(L);
  // The number of arguments picks the form: exactly one is an object, whose own position is used,
  // and exactly two are a column and a row. Any other count falls through to nil.
  if (args.Passed(1)) {
    const IGameObj* obj = args.Object(1);
    if (!obj) return ScriptReturnNil(L);
    return ScriptReturnInt(L, map->GetRoomIndex(obj->GetPoints().x, obj->GetPoints().y));
  }
  if (args.Passed(2)) return ScriptReturnInt(L, map->GetRoomIndex(args.Int(1), args.Int(2)));
  return ScriptReturnNil(L);
}

// The room is named by any cell inside it, not by its index.
int DungeonCommand::create_monster_house(lua_State* L) {
  const ScriptArgs args(L);
  CDungeonMap* map = floorMap(L);
  // No floor gives -1 just as a negative room index would. The single test below therefore covers
  // both, and map cannot be null where it is dereferenced.
  const int room = map ? map->GetRoomIndex(args.Int(1), args.Int(2)) : -1;
  if (room >= 0) map->CreateMonsterHouse(room);
  return ScriptReturnNone(L);
}
