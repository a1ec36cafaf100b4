#pragma once
// The achievement service: asks the store for the user's statistics at start,
// sets or clears achievements and has a worker store them, and lists the
// achievements, each list built by an asynchronous task.
//
// One instance lives in a module-wide slot. The engine configuration creates
// it right after the renderer and calls initialize; the engine shutdown
// destroys it.
#include <cstdint>
#include <future>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {

struct AchievementDescription {
  uint32_t index = 0;     // position in the store's list
  WString name;           // "name" display attribute
  WString extraText;      // always empty here
  WString description;    // "desc" display attribute
  bool hidden = false;    // the "hidden" attribute is exactly "1"
  int32_t icon = 0;       // the store's icon handle
  uint32_t extraValue = 0;  // always 0 here
};

struct Achievement {
  uint32_t index = 0;
  bool hidden = false;
  float achievedPercent = 0.0f;
  uint64_t value = 0;  // always 0 here
};

// The base class is the inert implementation, used when there is no store
// application: ready at once, empty lists, and nothing is ever set.
class AchievementSystem {
 public:
  AchievementSystem() = default;
  AchievementSystem(const AchievementSystem&) = delete;
  AchievementSystem& operator=(const AchievementSystem&) = delete;
  virtual ~AchievementSystem();

  virtual bool initialize();
  virtual void finalize();
  virtual void update();
  virtual bool isReady() const;
  // Sets the achievement when progress is 100 or more (or not a number),
  // clears it otherwise, then has the statistics stored. The task keeps its
  // own copies of the arguments.
  virtual std::future<void> setAchievement(WStringView apiName, float progress);
  virtual std::future<std::vector<AchievementDescription>> getAchievementDescriptions();
  virtual std::future<std::vector<Achievement>> getAchievements();
};

// True at once when the slot is taken. Without a framework or with its
// application id -1 the slot gets the inert system, else a LocalAchievements
// over the running store client (the inert system, with an error line, when
// the store services are not running). False only when allocation fails.
// Does not call initialize.
bool createAchievementSystem();
// Deletes the instance (which stops its worker) and empties the slot.
void destroyAchievementSystem();
AchievementSystem* getAchievementSystem();

}  // namespace vx
