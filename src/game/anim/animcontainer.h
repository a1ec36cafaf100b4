#pragma once
// The animation container: the owner of the game's scripted screen effects.
// The effect sets are built once at start-up, one per file of
// "animation.spk" sub-list 2 and numbered by file order (the eAnim
// enumeration names the numbers); game code plays, moves, hides, pauses,
// stops and times them by that number. One scripted set is rebuilt each time
// a script of sub-list 1 is played with arguments (a cut-in, the floor
// announcement, the floor title). Both kinds are defined in Lua through the
// AnimSys library (animcommand.h) in a script state of the container's own,
// whose library chunks come from sub-list 0.
//
// The game manager makes and loads it during start-up (createScriptManager,
// the enumerations, Load), updates it once per frame after the scene with
// the frame time times the game speed, and has it push one render command
// per playing set before the scene draws. Everything runs on the main thread.
//
// Every operation that takes an effect number ignores one at or beyond the
// number of sets (queries answer false, GetDuration 0); the first play, stop,
// move, showing or timing of each such number after a load is logged, naming
// it.
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <vector>

#include "game/anim/animset.h"
#include "game/anim/blocklist.h"
#include "game/script/luahelpers.h"

class CAnimCommand;
class ScriptCoroutine;
class ScriptManager;
namespace Orrin::Graphics {
class IOrrinSpriteDraw;
class QzRenderQueue;
}  // namespace Orrin::Graphics

class CAnimContainer {
 public:
  // Where the game finds its animations: file group 27 and its sub-lists.
  static constexpr int kLibrarySubgroup = 0;
  static constexpr int kScriptSubgroup = 1;
  static constexpr int kSetSubgroup = 2;
  // The scripts of sub-list 1.
  enum Script : unsigned { CutIn = 0, FloorAnnounce = 1, FloorTitle = 2 };

  // The game's one container.
  static CAnimContainer& getInstance();

  explicit CAnimContainer(CTextureContainer* textures);
  CAnimContainer(const CAnimContainer&) = delete;
  CAnimContainer& operator=(const CAnimContainer&) = delete;
  ~CAnimContainer();

  // Makes the Lua state with the AnimSys library and runs the library files
  // of (group, subgroup) in it; the existing manager when there is one.
  // Null when the state cannot be made or a file cannot be opened or does
  // not compile (logged, naming the file).
  ScriptManager* createScriptManager(int group, int subgroup);
  // Builds one effect set per file of (group, setSubgroup) and loads the
  // scripts of (group, scriptSubgroup). False without a script manager, or
  // at a file that cannot be opened or does not compile (logged, naming the
  // file); what loaded before stays.
  bool Load(int group, int setSubgroup, int scriptSubgroup);
  // Releases every set, script and the Lua state.
  void Finalize();

  // (Re)starts set `index` at offset (x, y) and makes it the last of the playing list.
  void Play(unsigned index, float x, float y);
  void Stop(unsigned index);
  // Every playing set; the scripted set is left alone.
  void StopAll();
  void SetPosition(unsigned index, float x, float y);
  // A hidden set keeps its time and sounds but draws nothing.
  void SetVisible(unsigned index, bool visible);
  bool IsVisible(unsigned index) const;
  bool IsPlaying(unsigned index) const;
  // Pauses or resumes every playing set; the scripted set is left alone.
  void PauseAll(bool paused);
  // The set's length from its start; EndlessTime when part of it repeats.
  float GetDuration(unsigned index) const;

  // Rebuilds the scripted set with script `script`'s setup_effect and starts
  // it at (x, y), replacing any scripted animation. The values go in as one
  // table (1-based array of numbers), as separate arguments, or as one
  // integer. A script number beyond the scripts does nothing.
  void PlayScript(unsigned script, const std::vector<int>& values, float x, float y);
  void PlayScript(unsigned script, const std::vector<ScriptValue>& values, float x, float y);
  void PlayScript(unsigned script, int value, float x, float y);
  void ClearScript();
  bool IsScriptPlaying() const { return scripted_.IsPlaying(); }
  float GetScriptTime() const { return scripted_.GetElapsed(); }

  // Advances the playing sets in list order and drops those that stopped,
  // then the scripted set (cleared once it stops).
  void Update(float dt);
  // One render command per playing set at the set's priority, then one for
  // the scripted set while it plays.
  void Draw(Orrin::Graphics::QzRenderQueue& queue, Orrin::Graphics::IOrrinSpriteDraw* draw);

  // 1 / the game speed of the options, kept for the game code that times
  // its waits in real time (1 at start).
  void SetInverseGameSpeed(float value) { inverseGameSpeed_ = value; }
  float GetInverseGameSpeed() const { return inverseGameSpeed_; }

  // How the sets' sound cues are played; the game's sound manager by default.
  void SetSoundPlayer(CAnimSet::SoundPlayer player) { soundPlayer_ = std::move(player); }

  size_t GetSetCount() const { return sets_.size(); }
  size_t GetScriptCount() const { return scripts_.size(); }
  CAnimSet* GetSet(unsigned index) { return sets_.at(index); }
  const CAnimSet* GetSet(unsigned index) const { return sets_.at(index); }
  CAnimSet& GetScriptedSet() { return scripted_; }
  const std::list<CAnimSet*>& GetPlayingList() const { return playing_; }
  ScriptManager* GetScriptManager() const { return manager_.get(); }
  CAnimCommand* GetCommand() const { return command_; }

 private:
  void ReleaseScripts();
  // Fills the scripted set from script `script` with the arguments `push`
  // leaves on the coroutine's stack (returning how many), then starts it.
  template <typename Push>
  void RunScript(unsigned script, float x, float y, Push&& push);
  // The set of the number, or null (logged once per number) when it is missing.
  CAnimSet* FindSet(unsigned index) const;

  CTextureContainer* textures_;
  std::unique_ptr<ScriptManager> manager_;
  std::vector<ScriptCoroutine*> scripts_;
  CAnimCommand* command_ = nullptr;  // owned by the manager
  BlockList<CAnimSet> sets_;
  std::list<CAnimSet*> playing_;
  CAnimSet scripted_;
  CAnimSet::SoundPlayer soundPlayer_;
  float inverseGameSpeed_ = 1.0f;
  // The missing numbers already logged since the last load.
  mutable std::set<unsigned> missingLogged_;
};
