#pragma once
// The UI picture enumerations the data scripts name pictures by: 94 global
// Lua tables (eDictionary_*, eUIChar_*, eUIFace_*, eUIHUD_*, eUIItem_icon,
// eUINumber, eUITrim and the others), each mapping its member names, kept in
// case-insensitive alphabetical order, to their positions, and "Max" to the
// member count. The start-up data loaders call RegisterUIEnums on their Lua
// state before they run their chunks; a later call replaces the tables.
// Main thread only.
#include <cstddef>
#include <string>
#include <vector>

struct lua_State;

namespace Orrin::UI {

struct UIPictureEnum {
  std::string name;
  std::vector<std::string> members;
};

// The 94 enumerations in the order they are published.
const std::vector<UIPictureEnum>& UIPictureEnums();

}  // namespace Orrin::UI

void RegisterUIEnums(lua_State* L);
