// The engine's core objects: reference counts, the singleton holder, the
// system clock and the random seed taken from it, the engine manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/system/orrinmanager.h"
#include "engine/system/refcountobject.h"
#include "engine/system/singleton.h"
#include "engine/timer/systemclock.h"

namespace {

using Orrin::System::IOrrinRefCountObject;
using Orrin::System::singleton;
using Orrin::Timer::QzSystemClock;

// Counts its destructions.
class Counted : public IOrrinRefCountObject {
 public:
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}
  ~Counted() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(EngineRefCount, StartsAtOneAndTheLastReleaseDeletes) {
  int destroyed = 0;
  auto* object = new Counted(&destroyed);
  EXPECT_EQ(object->getRefCount(), 1);
  object->addRef();
  EXPECT_EQ(object->release(), 1);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(object->release(), 0);
  EXPECT_EQ(destroyed, 1);
}

// A type with a virtual destructor, as the input system has.
struct Polymorphic {
  static inline int destroyed = 0;
  virtual ~Polymorphic() { ++destroyed; }
};
struct Derived : Polymorphic {};

TEST(EngineSingleton, MadeOnFirstUseAndDeletedByItsHolder) {
  using Holder = singleton<Polymorphic>;
  EXPECT_EQ(Holder::findInstance(), nullptr);
  Polymorphic* first = Holder::getInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Holder::getInstance(), first);
  EXPECT_EQ(Holder::findInstance(), first);

  Holder::destroyInstance();
  EXPECT_EQ(Polymorphic::destroyed, 1);
  EXPECT_EQ(Holder::findInstance(), nullptr);
  Holder::destroyInstance();  // nothing left to delete
  EXPECT_EQ(Polymorphic::destroyed, 1);

  // What the holder does at exit: delete the instance and clear the pointer.
  Holder::getInstance();
  {
    struct ExitHolder : Holder {};
    ExitHolder holder;
  }
  EXPECT_EQ(Polymorphic::destroyed, 2);
  EXPECT_EQ(Holder::findInstance(), nullptr);
}

TEST(EngineClock, StartTimeIsTheSteadyClockAtConstruction) {
  const int64_t before = QzSystemClock::now();
  const QzSystemClock clock;
  const int64_t after = QzSystemClock::now();
  EXPECT_GE(clock.startTime, before);
  EXPECT_LE(clock.startTime, after);
}

TEST(EngineClock, RandomSeedIsTheMillisecondsSinceTheClockWasMade) {
  using Holder = singleton<QzSystemClock>;
  Holder::destroyInstance();
  const unsigned int seed = Orrin::Timer::seedStandardRandom();
  QzSystemClock* clock = Holder::findInstance();
  ASSERT_NE(clock, nullptr) << "the seed makes the clock when there is none";
  const int64_t elapsedMs = (QzSystemClock::now() - clock->startTime) / 1000000;
  EXPECT_LE(static_cast<int64_t>(seed), elapsedMs);

  // The generator runs from that seed.
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(std::rand());
  std::srand(seed);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(std::rand(), drawn[static_cast<size_t>(i)]);

  // An existing clock is kept: a later seed counts from the same start.
  clock->startTime -= 5000 * int64_t{1000000};
  EXPECT_GE(Orrin::Timer::seedStandardRandom(), 5000u);
  EXPECT_EQ(Holder::findInstance(), clock);
  Holder::destroyInstance();
}

TEST(EngineManager, InitializeSucceedsAndFinalizeDoesNothing) {
  Orrin::QzOrrinManager manager;
  EXPECT_TRUE(manager.initialize());
  manager.finalize();
  EXPECT_TRUE(manager.initialize());
}

}  // namespace
