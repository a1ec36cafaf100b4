#pragma once
// Texts named by a fixed key: the key is hashed (HashFnv1String) and looked
// up in the localized text pool, first text of the entry. The game manager
// installs its pool once it is loaded; before that, and for a key the pool
// lacks, every text is empty (never null). Main thread only.
#include <cstdint>

#include <lua.hpp>

namespace TextPoolLib {
class TextPool;
}

// The pool GetConstText reads; null removes it.
void SetConstTextPool(const TextPoolLib::TextPool* pool);
const char* GetConstText(uint32_t hash);
// The text of the key itself (hashed here); a null key reads as "".
const char* GetConstText(const char* key);

// The global table ConstText with the function get(key), and the global
// table eTextKey holding every key of the installed pool as its hash read
// as a signed 32-bit integer, in the pool's entry order.
void LuaRegisterConstText(lua_State* L);
