// The texture container: addresses, flags, reference counts, queues and the
// loader thread, over a fake source of null-device textures.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <stdexcept>
#include <thread>

#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "support/fake_texture_source.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "vx/graphics/texture.h"

namespace {

using orrin::test::FakeTextureSource;
using State = TextureEntryState;
using namespace std::chrono_literals;

// Container groups as the game registers them, in small: 0 a sprite-sheet
// archive with subgroups from base entry 1, 1 five top-level images, 2 fonts.
constexpr int32_t kSheets = 0;
constexpr int32_t kImages = 1;
constexpr int32_t kFonts = 2;

class TextureContainerTest : public ::testing::Test {
 protected:
  explicit TextureContainerTest(std::chrono::milliseconds retryDelay = 1000ms, uint64_t keptBytes = 0)
      : container_(retryDelay, keptBytes) {
    source_.fileCounts = {{10, 3}, {13, 5}, {0, 1}};
    source_.subgroupCounts = {{{10, 0}, 4}, {{10, 1}, 7}, {{10, 2}, 1}, {{0, 0}, 3}};
    container_.setSource(&source_);
    container_.setFixedFrameCallback([this] { ++fixedFrames_; });
  }
  // Groups are registered after initialize, which finalizes first.
  void SetUp() override {
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(container_.addGroup(kSheets, FileGroup::ActorTp, true, 1));
    ASSERT_TRUE(container_.addGroup(kImages, FileGroup::StatusEffects, false, 0));
    ASSERT_TRUE(container_.addGroup(kFonts, FileGroup::Font, true, 0));
  }

  // Waits until the loader thread has nothing left to do. It runs at the
  // lowest priority, so a loaded machine may keep it waiting for seconds.
  void settle() {
    ASSERT_TRUE(orrin::test::waitFor([this] { return !container_.isBusy(); }, 60s));
  }
  // Holds the loader thread inside a load of top-level image 4.
  TextureEntry* occupyLoader() {
    source_.gate({13, 4, -1});
    TextureEntry* blocker = container_.getTexture(kImages, 4, 0x00);
    EXPECT_TRUE(source_.waitForGatedLoad());
    return blocker;
  }
  void freeLoader() { source_.open({13, 4, -1}); }
  // Random requests, releases, resolves, reloads and purges on the main
  // thread against the loader.
  void stress();

  FakeTextureSource source_;
  CTextureContainer container_;
  std::atomic<int> fixedFrames_{0};
};

TEST_F(TextureContainerTest, AGroupTakesTheNumberItIsGivenAndNoOtherOnce) {
  // Added in any order, with a gap: the numbers left out hold nothing.
  CTextureContainer container;
  container.setSource(&source_);
  ASSERT_TRUE(container.addGroup(5, FileGroup::StatusEffects, false, 0));
  ASSERT_TRUE(container.addGroup(2, FileGroup::Font, true, 0));
  EXPECT_EQ(container.getGroupCount(), 6);
  EXPECT_EQ(container.getSubgroupCount(5), 5);
  EXPECT_EQ(container.getSubgroupCount(2), 1);
  for (int32_t empty : {0, 1, 3, 4}) EXPECT_EQ(container.getSubgroupCount(empty), 0) << empty;
  EXPECT_EQ(container.findEntry(3, 0, 0), nullptr);

  // A number taken already or out of range is refused and changes nothing.
  orrin::test::LogCapture log;
  EXPECT_FALSE(container.addGroup(5, FileGroup::Font, true, 0));
  EXPECT_EQ(container.getSubgroupCount(5), 5);
  EXPECT_FALSE(container.addGroup(-1, FileGroup::Font, true, 0));
  EXPECT_FALSE(container.addGroup(CTextureContainer::kMaxGroup + 1, FileGroup::Font, true, 0));
  EXPECT_EQ(container.getGroupCount(), 6);
  EXPECT_NE(log.text().find("group 5 is registered already"), std::string::npos) << log.text();
}

TEST_F(TextureContainerTest, GroupsFollowTheFileSystemCounts) {
  EXPECT_EQ(container_.getGroupCount(), 3);
  EXPECT_EQ(container_.getSubgroupCount(kSheets), 3);
  EXPECT_EQ(container_.getEntryCount(kSheets, 1), 6);  // entries 1..6 of the subgroup
  EXPECT_EQ(container_.getEntryCount(kSheets, 2), 0);  // only the frame list
  TextureEntry* page = container_.findEntry(kSheets, 1, 0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->fileGroup, 10);
  EXPECT_EQ(page->fileIndex, 1);
  EXPECT_EQ(page->entryNumber, 1);

  // Without subgroups: one subgroup of one entry per top-level file.
  EXPECT_EQ(container_.getSubgroupCount(kImages), 5);
  TextureEntry* image = container_.findEntry(kImages, 3, 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->fileIndex, 3);
  EXPECT_EQ(image->entryNumber, -1);

  // Out of range, empty subgroups and unknown groups give no entry.
  EXPECT_EQ(container_.getTexture(kImages, 5, 0x01), nullptr);
  EXPECT_EQ(container_.getTexture(kSheets, 2, 0x01), nullptr);
  EXPECT_EQ(container_.getSubgroupTexture(kSheets, 0, 3, 0x01), nullptr);
  EXPECT_EQ(container_.getTexture(7, 0, 0x01), nullptr);
  EXPECT_EQ(container_.getTexture(-1, 0, 0x01), nullptr);
}

TEST_F(TextureContainerTest, RequestsBeforeInitializeGiveNothing) {
  CTextureContainer idle;
  idle.setSource(&source_);
  ASSERT_TRUE(idle.addGroup(0, FileGroup::StatusEffects, false, 0));
  EXPECT_EQ(idle.getTexture(0, 0, 0x02), nullptr);
  EXPECT_EQ(source_.order().size(), 0u);
}

TEST_F(TextureContainerTest, FlagsCombineByTheLargerPriorityAndMode) {
  occupyLoader();  // so the first request stays queued
  TextureEntry* entry = container_.getTexture(kImages, 0, 0x10);
  ASSERT_NE(container_.getTexture(kImages, 0, 0x02), nullptr);
  EXPECT_EQ(entry->loadFlags, 0x12);
  EXPECT_EQ(entry->referenceCount, 2);
  // The second request's mode 2 loaded it at once.
  EXPECT_EQ(container_.getState(entry), State::Loaded);
  EXPECT_NE(container_.resolveTexture(entry), nullptr);
  EXPECT_EQ(fixedFrames_, 1);
  freeLoader();
  settle();
  EXPECT_EQ(source_.loads({13, 0, -1}), 1);
}

// Menus ask for their atlases at once (0x22) for every sprite they make: only
// the request that finds the picture missing holds the frame up, and only
// that one fixes the next frame's time or counts as a load at once.
TEST_F(TextureContainerTest, OnlyALoadOfAMissingPictureFixesTheNextFrame) {
  orrin::test::LogCapture log;
  TextureEntry* atlas = container_.getTexture(kImages, 0, 0x22);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(fixedFrames_, 1);
  for (int i = 0; i < 3; ++i) container_.getTexture(kImages, 0, 0x22);
  EXPECT_NE(container_.resolveTexture(atlas), nullptr);
  std::vector<TextureEntry*> loaded{atlas};
  container_.loadTogether(loaded);
  EXPECT_EQ(fixedFrames_, 1);
  EXPECT_EQ(container_.getImmediateLoads().calls, 1);
  EXPECT_EQ(source_.loads({13, 0, -1}), 1);
  EXPECT_EQ(atlas->referenceCount, 4);

  // A batch with one picture missing holds the frame up once more.
  loaded.push_back(container_.reserveTexture(kImages, 1, 0, 0x22));
  container_.loadTogether(loaded);
  EXPECT_EQ(fixedFrames_, 2);
  EXPECT_EQ(container_.getImmediateLoads().calls, 2);
  EXPECT_EQ(source_.loads({13, 1, -1}), 1);

  // A picture whose load fails held the frame up all the same.
  source_.setFailing({13, 3, -1}, true);
  TextureEntry* missing = container_.getTexture(kImages, 3, 0x22);
  EXPECT_EQ(container_.getState(missing), State::Unloaded);
  EXPECT_EQ(fixedFrames_, 3);
  EXPECT_EQ(log.count("Picture status_effects.cat entry 3 (not in its file list) failed to load: no such file"), 1)
      << log.text();
}

TEST_F(TextureContainerTest, ModeZeroWaitsForTheLoaderAndModeOneLoadsWhenResolved) {
  TextureEntry* blocker = occupyLoader();
  TextureEntry* background = container_.getTexture(kImages, 0, 0x00);
  TextureEntry* onDemand = container_.getTexture(kImages, 1, 0x01);
  EXPECT_EQ(container_.getState(background), State::Queued);
  EXPECT_EQ(container_.resolveTexture(background), nullptr);
  EXPECT_EQ(fixedFrames_, 0);

  // Still queued behind the busy loader: resolving loads it here and now.
  EXPECT_NE(container_.resolveTexture(onDemand), nullptr);
  EXPECT_EQ(container_.getState(onDemand), State::Loaded);
  EXPECT_EQ(fixedFrames_, 1);
  EXPECT_EQ(container_.getImmediateLoads().calls, 1);

  freeLoader();
  settle();
  EXPECT_NE(container_.resolveTexture(background), nullptr);
  EXPECT_NE(container_.resolveTexture(blocker), nullptr);
  EXPECT_EQ(source_.loads({13, 1, -1}), 1);  // not again by the loader
  EXPECT_EQ(fixedFrames_, 1);
  // The loader's loads keep no main-thread time.
  EXPECT_EQ(container_.getImmediateLoads().calls, 1);
}

TEST_F(TextureContainerTest, LastReleaseActsByPriority) {
  TextureEntry* blocker = occupyLoader();
  TextureEntry* queued = container_.getTexture(kImages, 0, 0x00);
  container_.releaseTexture(queued);
  EXPECT_EQ(container_.getState(queued), State::Unloaded);
  EXPECT_EQ(queued->loadFlags, 0);
  freeLoader();
  settle();
  EXPECT_EQ(source_.loads({13, 0, -1}), 0);  // taken out of the queue unloaded
  container_.releaseTexture(blocker);

  struct Case {
    uint8_t flags;
    State after;
    uint8_t flagsAfter;
  };
  const Case cases[] = {{0x02, State::Unloaded, 0x00}, {0x12, State::Loaded, 0x12}, {0x22, State::Loaded, 0x22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.flags));
    TextureEntry* entry = container_.getTexture(kImages, 2, c.flags);
    ASSERT_EQ(container_.getState(entry), State::Loaded);
    container_.retainTexture(entry);
    container_.releaseTexture(entry);
    EXPECT_EQ(container_.getState(entry), State::Loaded);  // one holder left
    container_.releaseTexture(entry);
    EXPECT_EQ(container_.getState(entry), c.after);
    EXPECT_EQ(entry->loadFlags, c.flagsAfter);
    EXPECT_EQ(entry->texture != nullptr, c.after == State::Loaded);
    container_.purge();
  }
}

TEST_F(TextureContainerTest, ExtraReleasesStayAtZeroAndUnload) {
  TextureEntry* entry = container_.getTexture(kImages, 3, 0x02);
  container_.releaseTexture(entry);
  container_.releaseTexture(entry);
  container_.releaseTexture(entry);
  EXPECT_EQ(entry->referenceCount, 0);
  EXPECT_EQ(container_.getState(entry), State::Unloaded);
  // A later request starts from a count of one.
  container_.getTexture(kImages, 3, 0x02);
  EXPECT_EQ(entry->referenceCount, 1);
  EXPECT_EQ(container_.getState(entry), State::Loaded);
}

TEST_F(TextureContainerTest, PurgeFreesUnreferencedLowPriorityEntries) {
  TextureEntry* p0 = container_.getTexture(kImages, 0, 0x02);
  TextureEntry* p1 = container_.getTexture(kImages, 1, 0x12);
  TextureEntry* p2 = container_.getTexture(kImages, 2, 0x22);
  TextureEntry* held = container_.getTexture(kImages, 3, 0x12);
  for (TextureEntry* entry : {p1, p2}) container_.releaseTexture(entry);
  container_.releaseTexture(p0);  // freed already by its last release
  container_.beginBoost();

  container_.purge();
  EXPECT_FALSE(container_.isBoost());
  EXPECT_EQ(container_.getState(p1), State::Unloaded);
  EXPECT_EQ(p1->loadFlags, 0);
  EXPECT_EQ(p1->texture, nullptr);
  EXPECT_EQ(container_.getState(p2), State::Loaded);
  EXPECT_EQ(p2->loadFlags, 0x22);
  EXPECT_EQ(container_.getState(held), State::Loaded);
  EXPECT_EQ(held->loadFlags, 0x12);
  EXPECT_EQ(container_.getState(p0), State::Unloaded);
}

TEST_F(TextureContainerTest, LoaderTakesNewestFirstOutsideBoostAndOldestFirstInIt) {
  TextureEntry* sheetPage = container_.getSubgroupTexture(kSheets, 1, 0, 0x02);
  ASSERT_EQ(container_.getState(sheetPage), State::Loaded);

  TextureEntry* blocker = occupyLoader();
  for (int32_t i = 0; i < 3; ++i) container_.getTexture(kImages, i, 0x01);
  freeLoader();
  settle();
  container_.releaseTexture(blocker);
  std::vector<FakeTextureSource::Address> order = source_.order();
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[2], (FakeTextureSource::Address{13, 2, -1}));
  EXPECT_EQ(order[3], (FakeTextureSource::Address{13, 1, -1}));
  EXPECT_EQ(order[4], (FakeTextureSource::Address{13, 0, -1}));

  for (int32_t i = 0; i < 3; ++i) container_.releaseTexture(container_.findEntry(kImages, i, 0));
  container_.beginBoost();
  occupyLoader();
  for (int32_t i = 0; i < 3; ++i) container_.getTexture(kImages, i, 0x01);
  // A loaded mode-2 entry reloaded now goes to the boost queue, ahead of them all.
  container_.reloadTexture(sheetPage);
  EXPECT_EQ(container_.getState(sheetPage), State::BoostQueued);
  EXPECT_FALSE(container_.waitBoostDone());
  freeLoader();
  settle();
  order = source_.order();
  ASSERT_EQ(order.size(), 10u);
  EXPECT_EQ(order[6], (FakeTextureSource::Address{10, 1, 1}));
  EXPECT_EQ(order[7], (FakeTextureSource::Address{13, 0, -1}));
  EXPECT_EQ(order[8], (FakeTextureSource::Address{13, 1, -1}));
  EXPECT_EQ(order[9], (FakeTextureSource::Address{13, 2, -1}));
  EXPECT_EQ(container_.getState(sheetPage), State::Loaded);
}

TEST_F(TextureContainerTest, WaitBoostDoneTurnsBoostOffOnceTheBoostQueueIsDone) {
  EXPECT_TRUE(container_.waitBoostDone());  // boost off
  TextureEntry* entry = container_.getTexture(kImages, 0, 0x02);
  container_.beginBoost();
  occupyLoader();
  // In boost mode a mode-2 entry queued again goes to the boost queue.
  container_.reloadTexture(entry);
  EXPECT_EQ(container_.getState(entry), State::BoostQueued);
  EXPECT_FALSE(container_.waitBoostDone());
  EXPECT_TRUE(container_.isBoost());
  freeLoader();
  EXPECT_TRUE(orrin::test::waitFor([this] { return container_.waitBoostDone(); }, 60s));
  EXPECT_FALSE(container_.isBoost());
  EXPECT_EQ(container_.getState(entry), State::Loaded);
}

TEST_F(TextureContainerTest, WithoutShownFramesWaitBoostDoneAnswersDoneWhileTheBoostQueueServesFirst) {
  container_.setFramesShown(false);
  TextureEntry* entry = container_.getTexture(kImages, 0, 0x02);
  container_.beginBoost();
  occupyLoader();
  container_.reloadTexture(entry);
  EXPECT_EQ(container_.getState(entry), State::BoostQueued);
  EXPECT_TRUE(container_.waitBoostDone());
  // The answer does not end boost mode: its requests still go first.
  EXPECT_TRUE(container_.isBoost());
  freeLoader();
  settle();
  EXPECT_EQ(container_.getState(entry), State::Loaded);
  container_.endBoost();
  EXPECT_FALSE(container_.isBoost());
}

TEST_F(TextureContainerTest, ImagesAreHalvedExceptFontPagesAndInLowSpecMode) {
  struct Case {
    bool lowSpec;
    int32_t group;
    int32_t width;
    int32_t height;
  };
  const Case cases[] = {{false, kImages, 32, 16}, {false, kFonts, 64, 32}, {true, kImages, 64, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lowSpec);
    container_.setLowSpec(c.lowSpec);
    TextureEntry* entry = container_.getTexture(c.group, 0, 0x02);
    vx::Texture* texture = container_.resolveTexture(entry);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getWidth(), c.width);
    EXPECT_EQ(texture->getHeight(), c.height);
    container_.releaseTexture(entry);
  }
}

TEST_F(TextureContainerTest, TexturesLoadedByTheLoaderAreDroppedWhenReleasedMeanwhile) {
  source_.gate({13, 0, -1});
  TextureEntry* entry = container_.getTexture(kImages, 0, 0x00);
  ASSERT_TRUE(source_.waitForGatedLoad());
  EXPECT_EQ(container_.getState(entry), State::Loading);
  container_.releaseTexture(entry);
  source_.open({13, 0, -1});
  settle();
  EXPECT_EQ(container_.getState(entry), State::Unloaded);
  EXPECT_EQ(entry->texture, nullptr);
}

TEST_F(TextureContainerTest, FinalizeJoinsTheLoaderWithALoadInFlight) {
  occupyLoader();
  std::thread opener([this] {
    std::this_thread::sleep_for(50ms);
    freeLoader();
  });
  container_.finalize();
  opener.join();
  EXPECT_FALSE(container_.isRunning());
  EXPECT_EQ(container_.getGroupCount(), 0);
  EXPECT_EQ(source_.finished(), 1);
  EXPECT_EQ(container_.getTexture(kImages, 0, 0x02), nullptr);
}

TEST_F(TextureContainerTest, LoadTogetherDecodesSideBySideAndReturnsWhenAllAreDone) {
  orrin::test::LogCapture log;
  std::vector<TextureEntry*> entries;
  for (int32_t i = 0; i < 5; ++i) entries.push_back(container_.reserveTexture(kImages, i, 0, 0x22));
  entries.push_back(nullptr);  // a slot without an entry is passed over
  // Reserved: a reference and the flags, no load yet.
  EXPECT_EQ(entries[0]->referenceCount, 1);
  EXPECT_EQ(entries[0]->loadFlags, 0x22);
  EXPECT_EQ(source_.order().size(), 0u);

  source_.setFailing({13, 3, -1}, true);
  source_.gate({13, 0, -1});
  source_.gate({13, 1, -1});
  std::atomic<bool> returned{false};
  std::thread caller([&] {
    container_.loadTogether(entries);
    returned = true;
  });
  // Two files at the gates at once: they are read on different threads.
  EXPECT_TRUE(source_.waitForGatedLoads(2));
  EXPECT_FALSE(returned);
  source_.open({13, 0, -1});
  source_.open({13, 1, -1});
  caller.join();
  // One wait of the caller's, as long as the gates held it.
  EXPECT_EQ(container_.getImmediateLoads().calls, 1);
  EXPECT_GT(container_.getImmediateLoads().seconds, 0.0);

  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(container_.getState(entries[size_t(i)]), i == 3 ? State::Unloaded : State::Loaded) << i;
    EXPECT_EQ(source_.loads({13, i, -1}), 1) << i;
  }
  EXPECT_EQ(log.count("Picture status_effects.cat entry 3 (not in its file list) failed to load: no such file"), 1)
      << log.text();
  EXPECT_EQ(fixedFrames_, 1);  // one held-up frame for the lot
  EXPECT_FALSE(source_.overlapped());
  // Entries already loaded are not read again.
  container_.loadTogether(entries);
  EXPECT_EQ(source_.loads({13, 0, -1}), 1);
}

TEST_F(TextureContainerTest, LoadTogetherJoinsItsHelpersBeforeAnExceptionLeavesIt) {
  std::vector<TextureEntry*> entries;
  for (int32_t i = 0; i < 5; ++i) {
    entries.push_back(container_.reserveTexture(kImages, i, 0, 0x22));
    source_.gate({13, i, -1});
  }
  // The calling thread's own load throws; the helpers' loads wait at their
  // gates until every thread is inside one.
  source_.throwOnThread(std::this_thread::get_id());
  std::thread opener([&] {
    EXPECT_TRUE(source_.waitForGatedLoads(CTextureContainer::kParallelLoads));
    for (int32_t i = 0; i < 5; ++i) source_.open({13, i, -1});
  });
  EXPECT_THROW(container_.loadTogether(entries), std::runtime_error);
  // Every other file was read, and by threads already joined: nothing is
  // still in flight when the exception arrives.
  EXPECT_EQ(source_.finished(), 4);
  opener.join();
}

TEST_F(TextureContainerTest, LoadAheadReturnsAtOnceAndALaterLoadWaitsForItsDecodeInsteadOfReadingAgain) {
  std::vector<TextureEntry*> entries;
  for (int32_t i = 0; i < 3; ++i) entries.push_back(container_.reserveTexture(kImages, i, 0, 0x22));
  source_.gate({13, 0, -1});
  container_.loadAhead(entries);  // returns with file 0 held at its gate
  ASSERT_TRUE(source_.waitForFinished(2));
  EXPECT_EQ(container_.getState(entries[1]), State::Loaded);
  EXPECT_EQ(container_.getState(entries[2]), State::Loaded);
  EXPECT_EQ(container_.getState(entries[0]), State::Unloaded);

  // The batch that needs them now waits for the decode in flight.
  std::atomic<bool> returned{false};
  std::thread caller([&] {
    container_.loadTogether(entries);
    returned = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(returned);
  source_.open({13, 0, -1});
  caller.join();
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(container_.getState(entries[size_t(i)]), State::Loaded) << i;
    EXPECT_EQ(source_.loads({13, i, -1}), 1) << i;
  }
  EXPECT_FALSE(source_.overlapped());
}

TEST_F(TextureContainerTest, FinalizeStopsAndJoinsTheLoadAheadHelpersAndAStoppedContainerLoadsNothingAhead) {
  std::vector<TextureEntry*> entries;
  for (int32_t i = 0; i < 5; ++i) {
    entries.push_back(container_.reserveTexture(kImages, i, 0, 0x22));
    source_.gate({13, i, -1});
  }
  container_.loadAhead(entries);
  ASSERT_TRUE(source_.waitForGatedLoads(CTextureContainer::kParallelLoads));
  std::atomic<bool> finalized{false};
  std::thread finalizer([&] {
    container_.finalize();
    finalized = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_FALSE(finalized);  // the helpers are still inside their loads
  for (int32_t i = 0; i < 5; ++i) source_.open({13, i, -1});
  finalizer.join();
  // Nothing is read after finalize: every load begun had finished.
  const int finished = source_.finished();
  EXPECT_EQ(finished, int(source_.order().size()));
  EXPECT_GE(finished, CTextureContainer::kParallelLoads);

  // A container that is not running loads nothing ahead.
  CTextureContainer stopped;
  stopped.setSource(&source_);
  ASSERT_TRUE(stopped.addGroup(kImages, FileGroup::StatusEffects, false, 0));
  stopped.loadAhead({stopped.findEntry(kImages, 0, 0), stopped.findEntry(kImages, 1, 0)});
  EXPECT_EQ(source_.finished(), finished);
}

TEST_F(TextureContainerTest, AHeldQueueWaitsForTheReleaseWhileLoadsAtOnceLoadAheadAndBoostGoOn) {
  container_.holdBackground();
  TextureEntry* queued = container_.getTexture(kImages, 0, 0x00);
  std::vector<TextureEntry*> ahead = {container_.reserveTexture(kImages, 1, 0, 0x22),
                                      container_.reserveTexture(kImages, 2, 0, 0x22)};
  container_.loadAhead(ahead);
  TextureEntry* now = container_.getTexture(kImages, 3, 0x02);
  container_.beginBoost();
  TextureEntry* boosted = container_.getTexture(kImages, 4, 0x02);
  container_.reloadTexture(boosted);
  EXPECT_EQ(container_.getState(now), State::Loaded);
  EXPECT_TRUE(orrin::test::waitFor([&] { return container_.waitBoostDone(); }));
  EXPECT_EQ(container_.getState(boosted), State::Loaded);
  // A batch helper stores its entry after the source's load has returned.
  const auto loaded = [&](std::initializer_list<TextureEntry*> entries) {
    return orrin::test::waitFor([&] {
      for (TextureEntry* entry : entries) {
        if (container_.getState(entry) != State::Loaded) return false;
      }
      return true;
    });
  };
  EXPECT_TRUE(loaded({ahead[0], ahead[1]}));

  // The queue did not move while held, and the container says it is busy.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(container_.getState(queued), State::Queued);
  EXPECT_TRUE(container_.isBusy());
  EXPECT_EQ(source_.loads({13, 0, -1}), 0);

  container_.releaseBackground();
  ASSERT_TRUE(loaded({queued}));
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(source_.loads({13, i, -1}), 1) << i;

  // A second release starts nothing again.
  settle();
  const size_t loadsBefore = source_.order().size();
  container_.releaseBackground();
  settle();
  EXPECT_EQ(source_.order().size(), loadsBefore);
}

TEST_F(TextureContainerTest, FinalizeEndsAHoldAndAFreshStartIsNotHeld) {
  container_.holdBackground();
  ASSERT_NE(container_.getTexture(kImages, 0, 0x00), nullptr);
  container_.finalize();  // returns: nothing waits on the hold
  EXPECT_EQ(source_.order().size(), 0u);

  ASSERT_NO_FATAL_FAILURE(SetUp());
  TextureEntry* queued = container_.getTexture(kImages, 0, 0x00);
  settle();
  EXPECT_EQ(container_.getState(queued), State::Loaded);
}

class TextureRetryTest : public TextureContainerTest {
 protected:
  TextureRetryTest() : TextureContainerTest(40ms) {}
};

TEST_F(TextureRetryTest, AFailingFileIsRetriedAfterADelayAndLoggedOnce) {
  orrin::test::LogCapture log;
  source_.setFailing({13, 0, -1}, true);
  source_.setFailing({13, 1, -1}, true);
  TextureEntry* entry = container_.getTexture(kImages, 0, 0x00);
  // An immediate load that fails leaves the entry without a texture.
  TextureEntry* now = container_.getTexture(kImages, 1, 0x02);
  EXPECT_EQ(container_.resolveTexture(now), nullptr);
  EXPECT_EQ(container_.getState(now), State::Unloaded);
  // ...and its resolve waits for the retry delay instead of reading again each frame.
  container_.resolveTexture(now);
  EXPECT_EQ(source_.loads({13, 1, -1}), 1);

  std::this_thread::sleep_for(300ms);
  const int tries = source_.loads({13, 0, -1});
  EXPECT_GE(tries, 2);
  EXPECT_LE(tries, 9);  // a 40 ms delay, not a busy loop
  EXPECT_EQ(container_.resolveTexture(entry), nullptr);
  // The line names the archive and the entry.
  EXPECT_EQ(log.count("Picture status_effects.cat entry 0 (not in its file list) failed to load: no such file"), 1)
      << log.text();
  EXPECT_EQ(log.count("Picture status_effects.cat entry 1 (not in its file list) failed to load"), 1);

  source_.setFailing({13, 0, -1}, false);
  orrin::test::waitFor([&] { return container_.resolveTexture(entry) != nullptr; }, 60s);
  EXPECT_NE(container_.resolveTexture(entry), nullptr);

  // An unreferenced failure is not tried again.
  container_.releaseTexture(now);
  const int before = source_.loads({13, 1, -1});
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(source_.loads({13, 1, -1}), before);
}

void TextureContainerTest::stress() {
  std::mt19937 random(1234);
  std::vector<TextureEntry*> held;
  const uint8_t flagChoices[] = {0x00, 0x01, 0x02, 0x10, 0x11, 0x21, 0x12};
  for (int step = 0; step < 4000; ++step) {
    const int32_t subgroup = int32_t(random() % 2);
    const int32_t index = int32_t(random() % 6);
    switch (random() % 8) {
      case 0:
      case 1:
      case 2:
        if (TextureEntry* entry = container_.getSubgroupTexture(kSheets, subgroup, index % (subgroup ? 6 : 3),
                                                                 flagChoices[random() % 7])) {
          held.push_back(entry);
        }
        break;
      case 3:
      case 4:
        if (!held.empty()) {
          const size_t at = random() % held.size();
          container_.releaseTexture(held[at]);
          held.erase(held.begin() + long(at));
        }
        break;
      case 5:
        if (!held.empty()) container_.resolveTexture(held[random() % held.size()]);
        break;
      case 6:
        if (!held.empty()) container_.reloadTexture(held[random() % held.size()]);
        break;
      default:
        if (random() % 20 == 0) container_.purge();
        if (random() % 10 == 0) container_.beginBoost();
        if (random() % 10 == 0) container_.waitBoostDone();
        break;
    }
  }
  for (TextureEntry* entry : held) container_.releaseTexture(entry);
  settle();
  EXPECT_FALSE(source_.overlapped());
  EXPECT_GT(source_.finished(), 0);
  container_.finalize();
}

// No file is ever loaded twice at once, and under the sanitizers nothing is
// touched after it is freed.
TEST_F(TextureContainerTest, StressNeverLoadsAnEntryTwiceAtOnce) { stress(); }

// Kept pictures: a budget of two of the fake source's 64 x 32 RGBA pictures.
constexpr uint64_t kPictureBytes = 64 * 32 * 4;

class TextureKeepTest : public TextureContainerTest {
 protected:
  TextureKeepTest() : TextureContainerTest(1000ms, 2 * kPictureBytes) {}
  // Top-level image `index`, loaded at once, and released again.
  TextureEntry* useOnce(int32_t index) {
    TextureEntry* entry = container_.getTexture(kImages, index, 0x02);
    EXPECT_NE(container_.resolveTexture(entry), nullptr);
    container_.releaseTexture(entry);
    return entry;
  }
  int loads(int32_t index) { return source_.loads({13, index, -1}); }
};

TEST_F(TextureKeepTest, AReleasedPictureStaysDecodedUntilARequestTakesItBackWithoutALoad) {
  TextureEntry* entry = container_.getTexture(kImages, 0, 0x02);
  vx::Texture* texture = container_.resolveTexture(entry);
  ASSERT_NE(texture, nullptr);
  container_.releaseTexture(entry);
  EXPECT_EQ(entry->referenceCount, 0);
  EXPECT_EQ(container_.getState(entry), State::Loaded);
  EXPECT_EQ(entry->texture, texture);
  EXPECT_EQ(container_.getKeptBytes(), kPictureBytes);

  // Asked for again, even for a background load: the same texture, no load.
  TextureEntry* again = container_.getTexture(kImages, 0, 0x00);
  EXPECT_EQ(again, entry);
  EXPECT_EQ(container_.resolveTexture(again), texture);
  EXPECT_EQ(container_.getKeptBytes(), 0u);
  settle();
  EXPECT_EQ(loads(0), 1);

  // A holder that retains it takes it back too; its release keeps it again.
  container_.releaseTexture(entry);
  container_.retainTexture(entry);
  EXPECT_EQ(container_.getKeptBytes(), 0u);
  container_.releaseTexture(entry);
  container_.releaseTexture(entry);  // an extra release changes nothing
  EXPECT_EQ(container_.getKeptBytes(), kPictureBytes);

  // Entries of priority 1 and 2 stay by their priority, outside the budget.
  for (uint8_t flags : {uint8_t{0x12}, uint8_t{0x22}}) {
    TextureEntry* held = container_.getTexture(kImages, 1 + flags / 0x10, flags);
    container_.releaseTexture(held);
    EXPECT_EQ(container_.getState(held), State::Loaded);
  }
  EXPECT_EQ(container_.getKeptBytes(), kPictureBytes);

  // A picture larger than half the budget goes with its last reference
  // instead of pushing the kept one out; as does one larger than the whole.
  for (int32_t width : {65, 256}) {
    source_.width = width;
    TextureEntry* large = useOnce(4);
    EXPECT_EQ(container_.getState(large), State::Unloaded) << width;
    EXPECT_EQ(large->texture, nullptr) << width;
    EXPECT_EQ(container_.getKeptBytes(), kPictureBytes) << width;
  }
}

// Low-end mode's pictures have a quarter of the pixels: a quarter of the
// budget keeps as many of them as normal mode keeps of its own.
TEST_F(TextureKeepTest, LowEndModeKeepsAsManyPicturesInAQuarterOfTheBudget) {
  container_.setLowSpec(true);
  EXPECT_EQ(container_.getKeptBudget(), kPictureBytes / 2);
  source_.width = 32;
  source_.height = 16;
  TextureEntry* first = useOnce(0);
  TextureEntry* second = useOnce(1);
  EXPECT_EQ(container_.getKeptBytes(), kPictureBytes / 2);
  TextureEntry* third = useOnce(2);
  EXPECT_EQ(container_.getState(first), State::Unloaded) << "over the budget: the oldest goes";
  EXPECT_EQ(container_.getState(second), State::Loaded);
  EXPECT_EQ(container_.getState(third), State::Loaded);
  // A picture of normal mode's size is more than half of it: it goes with its last reference.
  source_.width = 64;
  source_.height = 32;
  EXPECT_EQ(container_.getState(useOnce(3)), State::Unloaded);
  EXPECT_EQ(container_.getKeptBytes(), kPictureBytes / 2);
}

TEST_F(TextureKeepTest, TheLeastRecentlyReleasedGoFirstAndPurgeReloadAndFinalizeFreeTheRest) {
  TextureEntry* first = useOnce(0);
  TextureEntry* second = useOnce(1);
  TextureEntry* third = useOnce(2);
  EXPECT_EQ(container_.getState(first), State::Unloaded) << "over the budget: the oldest goes";
  EXPECT_EQ(first->texture, nullptr);
  EXPECT_EQ(container_.getState(second), State::Loaded);
  EXPECT_EQ(container_.getState(third), State::Loaded);
  EXPECT_EQ(container_.getKeptBytes(), 2 * kPictureBytes);

  // Used again, the second becomes the newest: the next release drops the third.
  EXPECT_EQ(useOnce(1), second);
  TextureEntry* fourth = useOnce(3);
  EXPECT_EQ(container_.getState(third), State::Unloaded);
  EXPECT_EQ(container_.getState(second), State::Loaded);
  EXPECT_EQ(container_.getState(fourth), State::Loaded);
  EXPECT_EQ(loads(1), 1);
  EXPECT_EQ(loads(0), 1);
  EXPECT_EQ(useOnce(0), first);
  EXPECT_EQ(loads(0), 2) << "a picture that went is decoded again";

  // A reload frees a kept picture and the loader decodes it again: nobody
  // holds it, so it is kept again as it fits beside the other.
  container_.reloadTexture(first);
  settle();
  EXPECT_EQ(loads(0), 3);
  EXPECT_EQ(container_.getState(first), State::Loaded);
  EXPECT_EQ(container_.getKeptBytes(), 2 * kPictureBytes);

  // With the budget full, a picture released while the loader decodes it is
  // dropped: the loader never frees kept pictures to make room.
  source_.gate({13, 2, -1});
  TextureEntry* late = container_.getTexture(kImages, 2, 0x00);
  ASSERT_TRUE(source_.waitForGatedLoad());
  container_.releaseTexture(late);
  source_.open({13, 2, -1});
  settle();
  EXPECT_EQ(container_.getState(late), State::Unloaded);
  EXPECT_EQ(container_.getState(first), State::Loaded);
  EXPECT_EQ(container_.getState(fourth), State::Loaded);

  container_.purge();
  EXPECT_EQ(container_.getState(first), State::Unloaded);
  EXPECT_EQ(container_.getState(fourth), State::Unloaded);
  EXPECT_EQ(fourth->texture, nullptr);
  EXPECT_EQ(container_.getKeptBytes(), 0u);

  // Releasing the kept ones frees them alone: a held picture and one of
  // priority 1 stay, and a kept one asked for again is decoded anew.
  TextureEntry* held = container_.getTexture(kImages, 1, 0x02);
  TextureEntry* lasting = container_.getTexture(kImages, 4, 0x12);
  container_.releaseTexture(lasting);
  useOnce(0);
  ASSERT_EQ(container_.getKeptBytes(), kPictureBytes);
  container_.releaseKept();
  EXPECT_EQ(container_.getKeptBytes(), 0u);
  EXPECT_EQ(container_.getState(first), State::Unloaded);
  EXPECT_EQ(first->texture, nullptr);
  EXPECT_EQ(container_.getState(held), State::Loaded);
  EXPECT_EQ(container_.getState(lasting), State::Loaded);
  const int before = loads(0);
  EXPECT_EQ(useOnce(0), first);
  EXPECT_EQ(loads(0), before + 1);
  container_.releaseTexture(held);
  container_.purge();

  // Finalize frees what is kept (the sanitizer build reports any leak).
  useOnce(2);
  EXPECT_EQ(container_.getKeptBytes(), kPictureBytes);
  container_.finalize();
  EXPECT_EQ(container_.getKeptBytes(), 0u);
}

// The stress with pictures kept and dropped by the budget as well.
TEST_F(TextureKeepTest, StressNeverLoadsAnEntryTwiceAtOnce) { stress(); }

}  // namespace
