#include "game/ui/uienums.h"

void RegisterUIEnums(lua_State* /*L*/) {
  // No UI sprite table exists yet: nothing to publish.
}
