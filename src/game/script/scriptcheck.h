#pragma once
// Compiles a script the way the game would load it, without running it: in a
// sandboxed script manager, text chunks only. The content build runs every
// Lua file of the sample content through it (tools/luacheck.cpp), so a
// syntax error fails the build with its file and line.
#include <cstddef>
#include <string>

// True when the chunk compiles; otherwise false with Lua's message, which
// starts with "<name>:<line>:".
bool CheckScriptChunk(const char* bytes, size_t size, const std::string& name, std::string& error);
