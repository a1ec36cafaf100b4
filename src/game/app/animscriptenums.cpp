/*
 * Runs the separate enumeration publishers in turn on one Lua state, so the caller needs a single
 * call.
 */
#include "game/app/animscriptenums.h"

#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"
#include "game/sound/soundenums.h"

void PublishAnimScriptEnums(lua_State* L) {
  PublishDrawPriorityEnum(L);
  PublishBlendModeEnum(L);
  LuaExportEffectTex(L);
  LuaExportSEType(L);
  LuaExportJingle(L);
  LuaExportVoiceEnums(L);
}
