/*
 * Builds screen effects from Lua files, then plays, times and queues them for drawing.
 * createScriptManager has to succeed first, because Load needs its Lua state and command module.
 * Load and RunScript both fill a set by making it the module's current set, calling setup_effect
 * and then clearing the current set again. The playing list holds plain pointers into the block of
 * sets, so it is emptied before that block is released. The scripted set stays outside the list
 * and is updated and drawn after it.
 */
#include "game/anim/animcontainer.h"

#include <algorithm>
#include <string>

#include "game/anim/animcommand.h"
#include "game/files/filereader.h"
#include "game/files/filesystem.h"
#include "game/render/renderqueue.h"
#include "game/resource/texturecontainer.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "game/sound/soundmanager.h"
#include "vx/system/logging.h"

namespace {

// The global function a script file defines to describe its effect; Load and RunScript find it by
// this name.
constexpr const char* kSetupFunction = "setup_effect";

// How log lines and chunk names call a script file (gameFileName).
std::string fileName(int group, int subgroup, uint32_t index) {
  return gameFileName(static_cast<uint32_t>(group), subgroup, static_cast<int32_t>(index));
}

// A negative number counts as no files, so the callers' loops do not run; cast to unsigned it
// would ask for a huge group.
uint32_t fileCount(int group, int subgroup) {
  if (group < 0 || subgroup < 0) return 0;
  return FileSystem::Instance().getSubgroupFileCount(static_cast<uint32_t>(group), static_cast<uint32_t>(subgroup));
}

// The whole file; false (logged) when it cannot be opened or read.
bool readFile(int group, int subgroup, uint32_t index, std::vector<char>& bytes) {
  FileReader reader;
  if (!reader.openSubgroup(static_cast<uint32_t>(group), static_cast<uint32_t>(subgroup), index)) {
    VX_LOG_ERROR << "Animation script " << fileName(group, subgroup, index) << " could not be opened";
    return false;
  }
  bytes.assign(reader.getSize(), '\0');
  const uint32_t read = reader.read(bytes.data(), static_cast<uint32_t>(bytes.size()));
  reader.close();
  // A short count, such as 900 of 1000 bytes, is a failure: a script cut off in the middle is not
  // run.
  if (read != bytes.size()) {
    VX_LOG_ERROR << "Animation script " << fileName(group, subgroup, index) << " could not be read (" << read
                 << " of " << bytes.size() << " bytes)";
    return false;
  }
  return true;
}

// Clears the global setup_effect of the main state, so that an effect file
// without one gives an empty set instead of re-running the previous file's.
int forgetSetup(lua_State* L) {
  lua_pushnil(L);
  lua_setfield(L, LUA_GLOBALSINDEX, kSetupFunction);
  return 0;
}

// Gives the thread a global table T of its own: T's metatable is T, and
// T.__index the main state's globals, so the script reads every shared
// global while its own definitions stay in T.
int giveOwnGlobals(lua_State* L) {
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_setmetatable(L, -2);
  // Read before the lua_replace below. After it this index means T itself, and T.__index would
  // lead back to T instead of to the shared globals.
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  lua_setfield(L, -2, "__index");
  lua_replace(L, LUA_GLOBALSINDEX);
  return 0;
}

// The default sound player, which the constructor installs. A kind outside the three plays
// nothing.
void playThroughSoundManager(uint8_t kind, uint16_t id) {
  CSoundManager* sound = CSoundManager::getInstance();
  switch (kind) {
    case AnimSoundCue::SoundEffect: sound->playSe(id); break;
    case AnimSoundCue::Jingle: sound->playJingle(id); break;
    case AnimSoundCue::Voice: sound->playVoice(id); break;
    default: break;
  }
}

}  // namespace

CAnimContainer& CAnimContainer::getInstance() {
  // The game's animations draw from the game's textures.
  static CAnimContainer container(&CTextureContainer::getInstance());
  return container;
}

CAnimContainer::CAnimContainer(CTextureContainer* textures)
    : textures_(textures), scripted_(textures), soundPlayer_(&playThroughSoundManager) {}

// Finalize leaves everything it releases empty or null, so running it here after an explicit call
// finds nothing left to do.
CAnimContainer::~CAnimContainer() { Finalize(); }

ScriptManager* CAnimContainer::createScriptManager(int group, int subgroup) {
  if (manager_) return manager_.get();
  // Held in a local until each library file has run. An early return destroys it together with the
  // module and leaves the members null, so a later call can start afresh.
  auto manager = std::make_unique<ScriptManager>();
  auto* command = new CAnimCommand();
  if (!manager->AddCommand(command)) {
    // The manager owns the module once AddCommand succeeds; until then it has to be deleted here.
    delete command;
    VX_LOG_ERROR << "The animation scripts' library could not be added to their script manager";
    return nullptr;
  }
  // A failed start-up shuts the manager down, which deletes the module.
  if (!manager->Initialize()) return nullptr;
  manager->OpenLibraries(ScriptManager::LibTable);
  const uint32_t count = fileCount(group, subgroup);
  std::vector<char> bytes;
  for (uint32_t i = 0; i < count; ++i) {
    if (!readFile(group, subgroup, i, bytes)) return nullptr;
    // The leading = makes Lua show the rest of the chunk name as it stands in error messages,
    // rather than as a piece of source text.
    const std::string chunk = "=" + fileName(group, subgroup, i);
    if (!manager->RunChunk(bytes.data(), bytes.size(), chunk.c_str())) return nullptr;
  }
  command_ = command;
  manager_ = std::move(manager);
  return manager_.get();
}

// A coroutine goes back to the manager that made it while that manager exists, which is why
// Finalize calls this before it resets the manager.
void CAnimContainer::ReleaseScripts() {
  for (ScriptCoroutine* co : scripts_) {
    if (manager_) {
      manager_->DestroyCoroutine(co);
    } else {
      delete co;
    }
  }
  scripts_.clear();
}

bool CAnimContainer::Load(int group, int setSubgroup, int scriptSubgroup) {
  if (!manager_ || !command_) {
    VX_LOG_ERROR << "The animation sets cannot load before their script manager exists";
    return false;
  }
  ReleaseScripts();
  missingLogged_.clear();
  // The old playing list goes before the sets it points to. What an earlier Load built is dropped
  // here even if this one fails later.
  playing_.clear();
  sets_.release();
  scripted_.ClearImages();

  const uint32_t setCount = fileCount(group, setSubgroup);
  // Room for the full count is reserved up front, because the playing list and the draw callbacks
  // keep the addresses of sets.
  sets_.reserve(setCount);
  // One coroutine runs the set files in turn on the main state's globals. That is why setup_effect
  // must be forgotten between files, whereas the argument scripts further down get globals of
  // their own.
  ScriptCoroutine* runner = manager_->CreateCoroutine();
  if (!runner) return false;
  lua_State* L = manager_->GetState();
  std::vector<char> bytes;
  bool loaded = true;
  for (uint32_t i = 0; i < setCount && loaded; ++i) {
    loaded = readFile(group, setSubgroup, i, bytes);
    if (!loaded) break;
    CAnimSet& set = sets_.emplace(textures_);
    command_->SetCurrentSet(&set);
    lua_cpcall(L, forgetSetup, nullptr);
    const std::string chunk = "=" + fileName(group, setSubgroup, i);
    loaded = runner->RunChunk(bytes.data(), bytes.size(), chunk.c_str());
    if (!loaded) break;
    // What the file's top level registered is not part of the effect.
    set.ClearImages();
    // The load goes on whatever this call records: a set without images still takes its place, so
    // set numbers keep matching file numbers.
    runner->CallGlobal(kSetupFunction);
    set.FinishDefinition();
  }
  // Errors leave the loop by break, so this clean-up runs after a failure too, before the result
  // is looked at.
  command_->SetCurrentSet(nullptr);
  lua_cpcall(L, forgetSetup, nullptr);
  lua_settop(L, 0);
  manager_->DestroyCoroutine(runner);
  if (!loaded) return false;

  const uint32_t scriptCount = fileCount(group, scriptSubgroup);
  scripts_.reserve(scriptCount);
  for (uint32_t j = 0; j < scriptCount; ++j) {
    if (!readFile(group, scriptSubgroup, j, bytes)) return false;
    ScriptCoroutine* co = manager_->CreateCoroutine();
    if (!co) return false;
    const std::string chunk = "=" + fileName(group, scriptSubgroup, j);
    // The private globals come first, because a chunk takes the thread's global table as its
    // environment when it is loaded. Each script's setup_effect then stays apart from those of the
    // other scripts.
    if (lua_cpcall(co->thread, giveOwnGlobals, nullptr) != 0 ||
        !co->RunChunk(bytes.data(), bytes.size(), chunk.c_str())) {
      if (lua_gettop(co->thread) > 0) LuaLogError(co->thread, -1, chunk.c_str() + 1);
      // This coroutine is not in scripts_ yet, so ReleaseScripts would not find it. The scripts
      // stored before it stay.
      manager_->DestroyCoroutine(co);
      return false;
    }
    scripts_.push_back(co);
  }
  return true;
}

CAnimSet* CAnimContainer::FindSet(unsigned index) const {
  if (index < sets_.size()) return const_cast<CAnimSet*>(sets_.at(index));
  // insert reports whether the number was new, so a repeated request for it stays quiet until Load
  // or Finalize empties the record.
  if (missingLogged_.insert(index).second) {
    VX_LOG_WARNING << "screen animation " << index << " (" << AnimName(static_cast<int>(index))
                   << ") is missing from the animations: nothing plays";
  }
  return nullptr;
}

// The order matters: the playing list goes before the sets it points into, and the coroutines
// before the manager that destroys them. command_ belongs to the manager and would dangle if it
// were kept.
void CAnimContainer::Finalize() {
  missingLogged_.clear();
  playing_.clear();
  sets_.release();
  scripted_.ClearImages();
  ReleaseScripts();
  command_ = nullptr;
  manager_.reset();
}

void CAnimContainer::Play(unsigned index, float x, float y) {
  CAnimSet* set = FindSet(index);
  if (!set) return;
  set->SetPosition(x, y);
  set->Start();
  // Removing the set first keeps it in the list once when it is restarted while playing. Listed
  // twice, it would advance twice per frame and be drawn twice.
  playing_.remove(set);
  playing_.push_back(set);
}

void CAnimContainer::Stop(unsigned index) {
  CAnimSet* set = FindSet(index);
  if (!set) return;
  set->Stop();
  playing_.remove(set);
}

void CAnimContainer::StopAll() {
  for (CAnimSet* set : playing_) set->Stop();
  playing_.clear();
}

void CAnimContainer::SetPosition(unsigned index, float x, float y) {
  if (CAnimSet* set = FindSet(index)) set->SetPosition(x, y);
}

void CAnimContainer::SetVisible(unsigned index, bool visible) {
  if (CAnimSet* set = FindSet(index)) set->SetHidden(!visible);
}

bool CAnimContainer::IsVisible(unsigned index) const {
  const CAnimSet* set = FindSet(index);
  return set && set->IsVisible();
}

bool CAnimContainer::IsPlaying(unsigned index) const {
  // Looks the set up directly instead of through FindSet, so asking about a missing number logs
  // nothing.
  const CAnimSet* set = sets_.at(index);
  return set && set->IsPlaying();
}

void CAnimContainer::PauseAll(bool paused) {
  for (CAnimSet* set : playing_) set->SetPaused(paused);
}

float CAnimContainer::GetDuration(unsigned index) const {
  const CAnimSet* set = FindSet(index);
  return set ? set->GetDuration() : 0.0f;
}

template <typename Push>
void CAnimContainer::RunScript(unsigned script, float x, float y, Push&& push) {
  if (script >= scripts_.size() || !command_) return;
  command_->SetCurrentSet(&scripted_);
  scripted_.ClearImages();
  lua_State* t = scripts_[script]->thread;
  // The height is restored after the call, so the coroutine's stack does not grow whether
  // setup_effect was missing, failed or succeeded.
  const int top = lua_gettop(t);
  lua_getfield(t, LUA_GLOBALSINDEX, kSetupFunction);
  if (lua_isfunction(t, -1)) {
    const int nargs = push(t);
    // An error ends the call; the images registered before it stay.
    LuaProtectedCall(t, nargs, 0, kSetupFunction);
  }
  lua_settop(t, top);
  scripted_.FinishDefinition();
  scripted_.SetPosition(x, y);
  command_->SetCurrentSet(nullptr);
  scripted_.Start();
}

void CAnimContainer::PlayScript(unsigned script, const std::vector<int>& values, float x, float y) {
  RunScript(script, x, y, [&values](lua_State* t) {
    lua_createtable(t, static_cast<int>(values.size()), 0);
    for (size_t i = 0; i < values.size(); ++i) {
      // Each number is pushed above the table and popped into slot i + 1 by lua_rawseti, so the
      // values 5 and 7 become t[1] = 5 and t[2] = 7.
      lua_pushnumber(t, values[i]);
      lua_rawseti(t, -2, static_cast<int>(i + 1));
    }
    return 1;
  });
}

void CAnimContainer::PlayScript(unsigned script, const std::vector<ScriptValue>& values, float x, float y) {
  RunScript(script, x, y, [&values](lua_State* t) {
    LuaPushValues(t, values);
    return static_cast<int>(values.size());
  });
}

void CAnimContainer::PlayScript(unsigned script, int value, float x, float y) {
  RunScript(script, x, y, [value](lua_State* t) {
    lua_pushinteger(t, value);
    return 1;
  });
}

void CAnimContainer::ClearScript() { scripted_.ClearImages(); }

void CAnimContainer::Update(float dt) {
  for (auto it = playing_.begin(); it != playing_.end();) {
    (*it)->Update(dt, soundPlayer_);
    // Asked after the update, so a set that ends in this frame leaves at once. erase returns the
    // next element, so no neighbour is skipped.
    it = (*it)->IsPlaying() ? std::next(it) : playing_.erase(it);
  }
  if (scripted_.IsPlaying()) {
    scripted_.Update(dt, soundPlayer_);
    if (!scripted_.IsPlaying()) scripted_.ClearImages();
  }
}

void CAnimContainer::Draw(Orrin::Graphics::QzRenderQueue& queue, Orrin::Graphics::IOrrinSpriteDraw* draw) {
  // The sets live in one block and the scripted set in the container, so the
  // callbacks may keep their addresses until the queue draws this frame.
  for (CAnimSet* set : playing_) {
    // The priority is read now, but the drawing runs later and shows the state the set has then.
    queue.Push(set->GetPriority(), [set, draw] { set->Draw(draw); });
  }
  if (scripted_.IsPlaying()) {
    CAnimSet* set = &scripted_;
    queue.Push(set->GetPriority(), [set, draw] { set->Draw(draw); });
  }
}
