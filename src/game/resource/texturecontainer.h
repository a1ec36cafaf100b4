#pragma once
// resource/ holds two concepts: the textures (container, sets, handles, sheets) and the bitmap fonts.
//
// The texture container: every image of the game's image archives is an
// entry, asked for by (container group, subgroup, index), held by reference
// counts (texture handles and texture sets) and turned into a drawable
// texture when drawn (resolveTexture).
//
// Load flags: the high nibble is the priority (0: freed with the last
// reference; 1: kept until the next purge; 2+: kept until finalize), the low
// nibble the load mode (0: background only; 1: background, loaded at once if
// still missing when resolved; 2+: loaded at once when requested so). A
// request combines its flags into the entry's by the larger of each nibble.
//
// Kept pictures: with a keeping budget, a loaded priority-0 picture whose last
// reference goes stays decoded instead, the most recently released first, as
// long as the kept ones fit the budget (the oldest go first). A request takes
// a kept picture back without a load, so the pictures every floor or scene
// asks for again are decoded once. A picture larger than half the budget is
// freed with its last reference, as without a budget: such a one (a story
// portrait) would push out several that are asked for more often. Purge and
// finalize free them.
//
// Threads: the main thread makes every call. One loader thread ("texture load
// thread") serves the boost queue, then the normal queue. An image loaded on
// the loader thread keeps its pixels until the main thread first uses it (GL
// objects are made on the main thread only). All entry states and both
// queues change under one container mutex; each entry has its own mutex held
// around every load of it, so an entry is never loaded twice at once and an
// immediate load waits for a background load of the same entry.
//
// A background load that fails for a referenced entry is tried again after a
// retry delay (not at once, so a missing file does not keep the loader busy);
// its failure is logged once until it loads.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vx/platform/thread.h"

namespace vx {
class Texture;
}

// Where the container's images come from: the game file system's counts, and
// one image file decoded into a texture.
class ITextureSource {
 public:
  struct Result {
    Result(std::shared_ptr<vx::Texture> loaded = {}, std::string why = {}, std::string fullSize = {})
        : texture(std::move(loaded)), error(std::move(why)), fullSizeArchive(std::move(fullSize)) {}

    std::shared_ptr<vx::Texture> texture;  // null when the load failed
    std::string error;                     // why, for the log line
    // The archive of full-size pictures (authored at twice their drawn
    // size) that served it, outside the half-size data; empty for a picture
    // of the half-size data, and from a source without archives.
    std::string fullSizeArchive;
  };

  virtual ~ITextureSource() = default;
  // Top-level files of a file group, or its subgroups when it has only subgroups.
  virtual int32_t getFileCount(int32_t fileGroup) = 0;
  // Files of one subgroup; 0 when the group or the subgroup doesn't exist.
  virtual int32_t getSubgroupFileCount(int32_t fileGroup, int32_t subgroup) = 0;
  // File (group, index, entry) or, for entry -1, top-level file (group,
  // index), read and decoded into a texture of its pixel size. Any thread:
  // a texture made off the main thread must not touch the GPU yet.
  virtual Result loadTexture(int32_t fileGroup, int32_t fileIndex, int32_t entryNumber) = 0;
};

// Entry states.
enum class TextureEntryState : uint8_t {
  Unloaded = 0,
  Queued = 1,       // in the normal queue
  BoostQueued = 2,  // in the boost queue
  Loading = 3,      // taken by the loader thread
  Loaded = 4,
};

struct TextureEntry {
  // The loaded texture; read without a lock by resolveTexture.
  std::atomic<vx::Texture*> texture{nullptr};
  std::atomic<int32_t> referenceCount{0};
  // High nibble priority, low nibble load mode.
  std::atomic<uint8_t> loadFlags{0};
  int16_t fileIndex = 0;     // subgroup, or top-level file number
  int16_t entryNumber = -1;  // entry within the subgroup; -1 for a top-level file
  uint8_t fileGroup = 0;

 private:
  friend class CTextureContainer;
  std::shared_ptr<vx::Texture> owned_;                // under the container mutex
  TextureEntryState state_ = TextureEntryState::Unloaded;  // under the container mutex
  std::atomic<int64_t> retryAt_{0};  // steady-clock ticks: no load before, after a failure
  bool failureLogged_ = false;
  std::mutex loadMutex_;  // held around every load of this entry
  bool kept_ = false;     // unreferenced and kept decoded; under the container mutex
};

class CTextureContainer {
 public:
  static constexpr uint8_t kPriorityShift = 4;
  static constexpr uint8_t kModeMask = 0x0F;
  // The file group of the fonts, whose pages are never halved.
  static constexpr int32_t kFontFileGroup = 0;
  // The loader's stack: the image decoders under the sanitizers need more
  // than a bare thread's minimum.
  static constexpr uint64_t kLoaderStackSize = 256 * 1024;
  // Threads, the caller's included, that decode the files of loadTogether.
  static constexpr int32_t kParallelLoads = 4;

  // The game's one container.
  static CTextureContainer& getInstance();

  // The game's budget of kept pictures: a few story backgrounds, the item
  // sheet and the pictures of a floor's set-up. The graphics driver may hold
  // its textures in the process's own memory (software GL does), so every
  // kept byte is resident.
  static constexpr uint64_t kGameKeptBytes = 64ull << 20;

  static constexpr std::chrono::milliseconds kRetryDelay{1000};

  explicit CTextureContainer(std::chrono::milliseconds retryDelay = kRetryDelay, uint64_t keptBytes = 0);
  CTextureContainer(const CTextureContainer&) = delete;
  CTextureContainer& operator=(const CTextureContainer&) = delete;
  ~CTextureContainer();

  // The source of counts and images (not owned; set before addGroup and initialize).
  void setSource(ITextureSource* source) { source_ = source; }
  // Low-end mode: the half-size archives are mounted and their pictures are
  // drawn at their pixel size. One that only full-size data holds (a mod
  // without its half-size set) is halved as in normal mode, and its archive
  // logged once, so that no screen draws it at twice its size.
  void setLowSpec(bool lowSpec) { lowSpec_ = lowSpec; }
  bool isLowSpec() const { return lowSpec_; }
  // Called on the main thread after an immediate load (of a picture that was
  // not in yet), so the next frame runs with a fixed time step instead of
  // the time the load took.
  void setFixedFrameCallback(std::function<void()> callback) { fixedFrame_ = std::move(callback); }
  // Whether any frame is shown (false for the headless application, which
  // has no window). Nothing waits for pictures no frame shows: a
  // free-running headless loop would spend every wait on them.
  void setFramesShown(bool shown) { framesShown_ = shown; }
  bool areFramesShown() const { return framesShown_; }

  // Finalizes, then starts the loader thread. False when it doesn't start.
  bool initialize();
  // Stops and joins the loader thread (a load in flight finishes first) and
  // the decode helpers, empties the queues and frees every group and
  // texture. A thread that does not stop within vx::WorkerStopLimit is
  // abandoned and the program ends (vx::abandonThread).
  void finalize();
  bool isRunning() const { return running_; }

  // The highest container group number.
  static constexpr int32_t kMaxGroup = 255;
  // Fills container group `number` from the file group's counts; numbers
  // left out stay empty. False (logged) for a number out of range or taken.
  bool addGroup(int32_t number, int32_t fileGroup, bool withSubgroups, int32_t baseEntry);
  // One past the highest group number added.
  int32_t getGroupCount() const { return int32_t(groups_.size()); }
  // Subgroups of a group, entries of a subgroup; 0 when out of range.
  int32_t getSubgroupCount(int32_t group) const;
  int32_t getEntryCount(int32_t group, int32_t subgroup) const;

  // The subgroup's first entry (or entry `index`) with one more reference,
  // its load started. Null when not running or out of range.
  TextureEntry* getTexture(int32_t group, int32_t subgroup, uint8_t flags);
  TextureEntry* getSubgroupTexture(int32_t group, int32_t subgroup, int32_t index, uint8_t flags);
  // The entry at the address without a reference or a load; null out of range.
  TextureEntry* findEntry(int32_t group, int32_t subgroup, int32_t index) const;
  // As getSubgroupTexture, but no load is started: the caller loads it
  // (loadTogether) or it stays unloaded until resolved or queued.
  TextureEntry* reserveTexture(int32_t group, int32_t subgroup, int32_t index, uint8_t flags);
  // Loads the entries at once, as immediate loads do, their files read and
  // decoded side by side on up to kParallelLoads threads; returns when each
  // is loaded or has failed (logged). When every one is in already nothing
  // is waited for and nothing is counted as a load. Main thread.
  void loadTogether(const std::vector<TextureEntry*>& entries);
  // Starts reading and decoding the entries on up to kParallelLoads helper
  // threads and returns at once, so pictures a later step needs are decoded
  // while the steps before it run. A load of one of them meanwhile (resolve,
  // loadTogether) waits for its decode instead of reading it again. The
  // helpers end when the batch is done; finalize stops and joins them.
  // Nothing when not running. Main thread.
  void loadAhead(const std::vector<TextureEntry*>& entries);
  // While held, the queue's thread loads only boost requests; loads at once,
  // loadTogether and loadAhead go on. Release lets it take the rest of its
  // queue. For the start: the pictures asked for in the background (not
  // those loaded ahead for a later step) do not compete with the first
  // frame. Main thread.
  void holdBackground();
  void releaseBackground();

  void retainTexture(TextureEntry* entry);
  void releaseTexture(TextureEntry* entry);
  // The loaded texture, or null; loads at once for load mode 1 or above
  // (not while a failed load waits for its retry).
  vx::Texture* resolveTexture(TextureEntry* entry);
  // A loaded entry is freed and its load started again.
  void reloadTexture(int32_t group, int32_t subgroup);
  void reloadTexture(TextureEntry* entry);
  // Frees every unreferenced texture of priority 0 or 1, the kept ones
  // included; turns boost off.
  void purge();
  // Frees the kept pictures only: for a scene change after which the scene
  // that would have asked for them again is gone for long (the title).
  void releaseKept();
  // Bytes of the kept pictures now, and the budget (0: none are kept). Low-end
  // mode's pictures have a quarter of the pixels: a quarter of the budget
  // keeps the pictures normal mode keeps.
  uint64_t getKeptBytes();
  uint64_t getKeptBudget() const { return lowSpec_ ? keptBudget_ / 4 : keptBudget_; }
  // Bytes of every loaded picture, the kept ones included (for the memory account).
  uint64_t getLoadedBytes();
  // The main thread's waits on pictures loaded at once (loadNow, loadTogether)
  // since the start: how many calls and their time, for frame-cost figures.
  struct ImmediateLoads {
    int64_t calls = 0;
    double seconds = 0.0;
  };
  ImmediateLoads getImmediateLoads() const { return immediateLoads_; }

  void beginBoost();
  // True when boost mode is off, when no frame is shown, or when the boost
  // queue is empty and no load is in progress (boost mode is then turned
  // off). Without shown frames boost stays on until endBoost, so the queue
  // still serves the boost requests first.
  bool waitBoostDone();
  void endBoost();
  bool isBoost() const { return boost_; }
  // Either queue holds an entry or a load is in progress.
  bool isBusy();

  TextureEntryState getState(const TextureEntry* entry);

 private:
  struct Subgroup {
    std::unique_ptr<TextureEntry[]> entries;
    int32_t count = 0;
  };
  using Group = std::vector<Subgroup>;

  static uint8_t priorityOf(uint8_t flags) { return flags >> kPriorityShift; }
  static uint8_t modeOf(uint8_t flags) { return flags & kModeMask; }
  static uint8_t combine(uint8_t a, uint8_t b);

  TextureEntry* request(TextureEntry* entry, uint8_t flags);
  void queueLoad(TextureEntry* entry);
  void queueLocked(TextureEntry* entry);
  void loadNow(TextureEntry* entry);
  // loadNow without the fixed-frame callback: any thread.
  void loadEntry(TextureEntry* entry);
  // Reads and decodes the entry's file; halves the logical size where due.
  ITextureSource::Result loadFile(const TextureEntry* entry);
  // A loaded texture becomes the entry's.
  void storeLocked(TextureEntry* entry, std::shared_ptr<vx::Texture> texture);
  void noteFailureLocked(TextureEntry* entry, const std::string& error);
  void removeFromQueueLocked(TextureEntry* entry);
  void loaderMain();
  struct DecodeBatch;
  static std::shared_ptr<DecodeBatch> makeBatch(const std::vector<TextureEntry*>& entries);
  // Loads the batch's entries one by one from its front or back until none
  // are left or finalize cancels.
  void decodeFrom(DecodeBatch& batch, bool fromBack);
  // Starts up to `helpers` threads decoding from the batch's front, added to decoders_.
  void startDecoders(const std::shared_ptr<DecodeBatch>& batch, size_t helpers);
  // Waits for the helper threads from decoders_[from] on and drops them. Main thread.
  void joinDecoders(size_t from = 0);
  void promoteRetriesLocked(std::chrono::steady_clock::time_point now);
  // A released entry's texture joins the kept ones (false: it does not fit
  // the budget). With `mayEvict` the oldest kept go into `freed` until the
  // rest fit; without, it joins only beside them as they are.
  bool keepLocked(TextureEntry* entry, std::vector<std::shared_ptr<vx::Texture>>& freed, bool mayEvict);
  // A kept entry leaves the kept ones, its texture still loaded.
  void unkeepLocked(TextureEntry* entry);
  // The oldest kept entries are unloaded into `freed` until at most
  // `keepAtMost` bytes stay kept.
  void evictKeptLocked(std::vector<std::shared_ptr<vx::Texture>>& freed, uint64_t keepAtMost);
  // The entry's texture goes into `freed` and the entry is unloaded.
  static void unloadLocked(TextureEntry* entry, std::vector<std::shared_ptr<vx::Texture>>& freed);
  // A count that rose from zero: a kept entry is taken back.
  void takeBack(TextureEntry* entry, int32_t countBefore);

  ITextureSource* source_ = nullptr;
  std::function<void()> fixedFrame_;
  // Low-end mode: the full-size archives whose pictures were halved (logged once each).
  std::mutex halvedArchivesMutex_;
  std::set<std::string> halvedArchives_;
  std::chrono::milliseconds retryDelay_;
  bool lowSpec_ = false;
  bool framesShown_ = true;
  ImmediateLoads immediateLoads_;  // main thread only

  std::vector<Group> groups_;
  std::mutex mutex_;  // the container lock
  std::condition_variable wake_;
  std::list<TextureEntry*> normalQueue_;
  std::list<TextureEntry*> boostQueue_;
  std::list<TextureEntry*> retryList_;  // failed loads waiting for their retry
  std::list<TextureEntry*> keptList_;   // kept pictures, the most recently released first
  uint64_t keptBytes_ = 0;
  const uint64_t keptBudget_;
  int32_t loadsInProgress_ = 0;
  bool stop_ = false;
  bool held_ = false;
  std::atomic<bool> boost_{false};
  std::atomic<bool> running_{false};
  vx::Thread loader_;
  // loadTogether's helper threads, joined before it returns, or by finalize
  // when a fault abandoned the call; before them loadAhead's, which stay
  // until finalize joins them.
  std::vector<vx::Thread> decoders_;
  // Helpers started and not yet done with their batch, tracked or not.
  std::atomic<int> helpersWorking_{0};
  std::atomic<bool> cancelDecodes_{false};
};
