/*
 * Turns the game variables, game flags and costume types into global Lua tables, passing names and
 * counts to LuaExportEnum.
 */
#include "game/script/gamestateenums.h"

#include <iterator>

#include "game/script/luahelpers.h"
#include "game/state/gamedata.h"
#include "game/state/gamevarstore.h"

namespace {

const char* const kCosTypeNames[] = {"TalvoDefault", "TalvoSanta", "TalvoR", "TalvoSwim"};
// LuaExportEnum reads one name per value, so a new costume does not build until its name is added.
static_assert(std::size(kCosTypeNames) == static_cast<size_t>(eCosType::CosTypeMax));

}  // namespace

void LuaExportGameVarEnums(lua_State* L) {
  LuaExportEnum(L, "eGV", "Max", static_cast<int>(eGV::Max), GameVarNames());
  LuaExportEnum(L, "eGF", "Max", static_cast<int>(eGF::Max), GameFlagNames());
}

void LuaExportCosTypeEnum(lua_State* L) {
  LuaExportEnum(L, "eCosType", "CosTypeMax", static_cast<int>(eCosType::CosTypeMax), kCosTypeNames);
}
