#pragma once
// IStoryScenes: the story scenes as the floor's rules start and watch them (a
// talk, a cell event, a figure's conversation). The story system implements
// it; the rules reach it through EventHost while a floor is played, so they
// need not see the screens. Main thread only.
#include <vector>

#include "game/script/luahelpers.h"

class ScriptCoroutine;

class IStoryScenes {
 public:
  // Starts the global function `name` as the scene, resuming `coroutine`
  // with the arguments; false when nothing started.
  virtual bool StartStory(ScriptCoroutine* coroutine, const char* name, const std::vector<ScriptValue>& args) = 0;
  // A scene is under way (from its opening to its close).
  virtual bool StoryRunning() const = 0;
  // The scene holds in a timed wait (a figure's question waiting for its answer).
  virtual bool StoryWaiting() const = 0;
  // Holds the running scene for `seconds`; 0 lets it go on, the largest float
  // holds it until the next call.
  virtual void HoldStory(float seconds, bool noSkip) = 0;

 protected:
  ~IStoryScenes() = default;
};
