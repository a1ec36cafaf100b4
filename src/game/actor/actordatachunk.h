#pragma once
// Running one of the actor data chunks (the actor archive's Status tables,
// the library's abilities): the chunk runs in a coroutine of the manager's
// state and a reader over the globals it left runs afterwards, with raw reads,
// the collector stopped and list limits that cut rather than fail. Unlike the
// other start-up tables a chunk that raises fails too, not only one that does
// not compile (logged by the script layer with the chunk's name). Main thread only.
#include <cstddef>
#include <functional>
#include <string>

class LuaDataReader;
class ScriptManager;
class ScriptCoroutine;

// In a coroutine of its own, collected when it goes.
bool RunActorDataChunk(ScriptManager& scripts, const char* bytes, size_t size, const std::string& name,
                       const std::function<void(LuaDataReader&)>& read);
// In the caller's coroutine (null: logged, false), which a run of chunks
// shares so that the state is collected once for the run, not per chunk.
bool RunActorDataChunkIn(ScriptCoroutine* coroutine, const char* bytes, size_t size, const std::string& name,
                         const std::function<void(LuaDataReader&)>& read);
