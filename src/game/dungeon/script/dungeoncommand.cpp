#include "game/dungeon/script/dungeoncommand.h"

#include <array>

#include "game/dungeon/dungeon.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/script/scriptargs.h"

DungeonCommand::DungeonCommand(CDungeon* dungeon)
    : dungeon_(dungeon), map_(dungeon ? dungeon->GetMap() : nullptr), objects_(CGameObjManager::FindInstance()) {}

DungeonCommand* FindDungeonCommand(lua_State* L) {
  DungeonCommand* self = DungeonCommand::Self(L);
  lua_pop(L, 1);
  return self;
}

bool DungeonCommand::RegisterFunctions(lua_State* L) {
  ScriptRegisterLibrary(L, "Dungeon", {});
  return true;
}
