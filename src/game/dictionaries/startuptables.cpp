#include "game/dictionaries/startuptables.h"

#include <cstdlib>

#include "game/files/filesystem.h"
#include "game/resource/fileid.h"
#include "game/script/luahelpers.h"
#include "game/script/luarawread.h"
#include "game/script/scriptmanager.h"
#include "vx/system/logging.h"

std::string StartupFileName(uint32_t group, int32_t subList, int32_t entry) {
  std::string name = group < FileGroup::Count ? kArchiveNames[group] : "?";
  name += "[";
  if (subList >= 0) name += std::to_string(subList) + "/";
  return name + std::to_string(entry) + "]";
}

bool RunStartupEntries(FileId& fileId, ScriptManager& scripts, uint32_t group, int32_t count) {
  fileId.set(static_cast<int32_t>(group), -1);
  bool ok = true;
  for (int32_t entry = 0; entry < count && ok; ++entry) {
    const std::string name = StartupFileName(group, -1, entry);
    int32_t size = 0;
    void* bytes = LoadFileToMemory(fileId, entry, &size);
    if (bytes == nullptr) {
      VX_LOG_ERROR << "Data file " << name << " is missing or cannot be read";
      ok = false;
      break;
    }
    // The host logs a chunk that does not compile, with its name and line.
    const std::string chunkName = "=" + name;
    ok = scripts.RunChunk(static_cast<const char*>(bytes), static_cast<size_t>(size), chunkName.c_str());
    std::free(bytes);
  }
  fileId.reset();
  return ok;
}

StartupScriptScope::StartupScriptScope(ScriptManager& scripts) : scripts_(scripts) {
  coroutine_ = scripts.CreateCoroutine();
  if (coroutine_ != nullptr && lua_checkstack(coroutine_->thread, 64)) thread_ = coroutine_->thread;
}

StartupScriptScope::~StartupScriptScope() {
  if (held_ && scripts_.GetState() != nullptr) lua_gc(scripts_.GetState(), LUA_GCRESTART, 0);
  scripts_.DestroyCoroutine(coroutine_);
}

namespace {

struct PublishCall {
  void (*publish)(lua_State* L);
};

int runPublish(lua_State* L) {
  const auto* call = static_cast<const PublishCall*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  call->publish(L);
  return 0;
}

}  // namespace

bool StartupScriptScope::publish(void (*publish)(lua_State* L), const char* what) {
  if (thread_ == nullptr) return false;
  PublishCall call{publish};
  const int top = lua_gettop(thread_);
  if (lua_cpcall(thread_, runPublish, &call) != 0) {
    LuaLogError(thread_, -1, what);
    lua_settop(thread_, top);
    return false;
  }
  lua_settop(thread_, top);
  return true;
}

void StartupScriptScope::holdCollector() {
  if (thread_ == nullptr || held_) return;
  lua_gc(thread_, LUA_GCSTOP, 0);
  held_ = true;
}

int LuaRecordReader::lengthOfTop(const char* name) {
  if (!lua_istable(L, -1)) return 0;
  size_t n = lua_objlen(L, -1);
  if (n > static_cast<size_t>(kMaxListLength)) {
    VX_LOG_ERROR << file_ << ": " << name << " has " << n << " elements; the first " << kMaxListLength
                 << " are read";
    n = kMaxListLength;
  }
  if (static_cast<int64_t>(n) > elementsLeft_) {
    if (elementsLeft_ > 0) {
      VX_LOG_ERROR << file_ << ": more than " << kMaxElements << " list elements; " << name
                   << " and what follows are read in part";
    }
    n = static_cast<size_t>(elementsLeft_);
  }
  elementsLeft_ -= static_cast<int64_t>(n);
  return static_cast<int>(n);
}

int LuaRecordReader::OpenGlobalList(const char* name) {
  LuaRawGlobal(L, name);
  return lengthOfTop(name);
}

bool LuaRecordReader::PushElement(const char* list, int i) {
  LuaRawIndex(L, -1, i);
  if (lua_istable(L, -1)) return true;
  if (list == warnedList_) return false;
  warnedList_ = list;
  VX_LOG_ERROR << file_ << ": " << list << "[" << i << "] is a " << lua_typename(L, lua_type(L, -1))
               << ", not a table; such elements are skipped";
  return false;
}

int32_t LuaRecordReader::Int(const char* key, int32_t fallback) const {
  LuaRawField(L, -1, key);
  const int32_t value = lua_isnumber(L, -1) ? LuaTruncToInt32(lua_tonumber(L, -1)) : fallback;
  lua_pop(L, 1);
  return value;
}

int32_t LuaRecordReader::IntAt(int i, int32_t fallback) const {
  LuaRawIndex(L, -1, i);
  const int32_t value = lua_isnumber(L, -1) ? LuaTruncToInt32(lua_tonumber(L, -1)) : fallback;
  lua_pop(L, 1);
  return value;
}

std::string LuaRecordReader::Text(const char* key) {
  LuaRawField(L, -1, key);
  std::string text;
  if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
    size_t length = 0;
    const char* bytes = lua_tolstring(L, -1, &length);  // converts the pushed copy only
    if (static_cast<uint64_t>(length) <= static_cast<uint64_t>(textBytesLeft_)) {
      text.assign(bytes, length);
      textBytesLeft_ -= static_cast<int64_t>(length);
    } else if (textBytesLeft_ >= 0) {
      VX_LOG_ERROR << file_ << ": more than " << kMaxTextBytes << " bytes of text; `" << key
                   << "` and the texts after it read as empty";
      textBytesLeft_ = -1;
    }
  }
  lua_pop(L, 1);
  return text;
}

std::vector<int32_t> LuaRecordReader::IntList(const char* key, int32_t add) {
  std::vector<int32_t> values;
  LuaRawField(L, -1, key);
  const int n = lengthOfTop(key);
  values.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    // Wraps like the 32-bit sum it stands for.
    values.push_back(static_cast<int32_t>(static_cast<uint32_t>(IntAt(i, 0)) + static_cast<uint32_t>(add)));
  }
  lua_pop(L, 1);
  return values;
}

bool LuaRecordReader::Has(const char* key) const {
  LuaRawField(L, -1, key);
  const bool present = !lua_isnil(L, -1);
  lua_pop(L, 1);
  return present;
}
