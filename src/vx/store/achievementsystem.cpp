/*
 * Fills the one achievement slot with either the store-backed service or the inert base class, so
 * callers use the same interface whether or not a store is running. The inert methods report
 * success and hand out futures with empty results. The slot is a plain unique pointer without a
 * lock.
 */
#include "vx/store/achievementsystem.h"

#include <memory>
#include <new>

#include "vx/store/localachievements.h"
#include "vx/store/localstoreapi.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"

namespace vx {

namespace {

std::unique_ptr<AchievementSystem> gAchievementSystem;

}  // namespace

AchievementSystem::~AchievementSystem() = default;

bool AchievementSystem::initialize() { return true; }
void AchievementSystem::finalize() {}
void AchievementSystem::update() {}
bool AchievementSystem::isReady() const { return true; }

std::future<void> AchievementSystem::setAchievement(WStringView, float) {
  // A deferred task starts no thread: the empty body runs when the caller waits on the future, and
  // a dropped future does not block.
  return std::async(std::launch::deferred, [] {});
}

std::future<std::vector<AchievementDescription>> AchievementSystem::getAchievementDescriptions() {
  return std::async(std::launch::deferred, [] { return std::vector<AchievementDescription>(); });
}

std::future<std::vector<Achievement>> AchievementSystem::getAchievements() {
  return std::async(std::launch::deferred, [] { return std::vector<Achievement>(); });
}

bool createAchievementSystem() {
  if (gAchievementSystem) return true;
  const Framework* framework = getFramework();
  std::shared_ptr<LocalStoreClient> client;
  if (framework != nullptr && framework->getApplicationId() != -1) {
    client = getStoreClient();
    if (client == nullptr) VX_LOG_ERROR << "The store services are not running: achievements are not kept.";
  }
  // LocalAchievements needs a non-null client, so the choice rests on the pointer and not on the
  // application id.
  if (client) {
    gAchievementSystem.reset(new (std::nothrow) LocalAchievements(std::move(client)));
  } else {
    gAchievementSystem.reset(new (std::nothrow) AchievementSystem());
  }
  return gAchievementSystem != nullptr;
}

void destroyAchievementSystem() { gAchievementSystem.reset(); }

AchievementSystem* getAchievementSystem() { return gAchievementSystem.get(); }

}  // namespace vx
