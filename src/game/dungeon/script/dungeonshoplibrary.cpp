// "Dungeon" functions of the floor's shop: a room made a shop, the merchandise list in use.
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/script/dungeoncommand.h"
#include "game/dungeon/script/scriptargs.h"
#include "game/dungeon/shop.h"

int DungeonCommand::create_shop(lua_State* L) {
  const ScriptArgs args(L);
  DungeonCommand* self = FindDungeonCommand(L);
  CDungeonMap* map = self ? self->GetMap() : nullptr;
  const int room = map ? map->GetRoomIndex(args.Int(1), args.Int(2)) : -1;
  if (room >= 0) map->CreateShopRoom(room);
  return ScriptReturnNone(L);
}

int DungeonCommand::set_current_merchandise(lua_State* L) {
  const ScriptArgs args(L);
  DungeonCommand* self = FindDungeonCommand(L);
  if (CDungeonMap* map = self ? self->GetMap() : nullptr) map->GetShop().SetCurrentMerchandise(args.Int(1));
  return ScriptReturnNone(L);
}
