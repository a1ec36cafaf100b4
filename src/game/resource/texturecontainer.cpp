/*
 * Turns numbered image files into reference-counted textures, loaded by a background thread or at
 * once on the caller's thread. addGroup lays out the entries; a request raises an entry's count
 * and merges its flags, then queueLoad hands it to loaderMain or loadNow reads it on the spot, and
 * both ways end in loadFile and storeLocked. resolveTexture reads the result without a lock. Entry
 * states, the queues and the kept list change under mutex_, and an entry's loadMutex_ is taken
 * before mutex_, not while holding it. initialize and finalize both discard the groups, so groups
 * are added after initialize.
 */
#include "game/resource/texturecontainer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "game/files/filesystem.h"
#include "vx/graphics/pixelformat.h"
#include "vx/graphics/texture.h"
#include "vx/system/logging.h"

namespace {

// The same unit as TextureEntry::retryAt_, so the two compare directly.
int64_t nowTicks() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// The bytes a decoded texture holds: its top level's, mip levels aside.
uint64_t textureBytes(const vx::Texture* texture) {
  // An entry without a texture counts as 0 bytes, which keepLocked takes as nothing to keep.
  if (texture == nullptr) return 0;
  return vx::getTextureBytes(texture->getDesc(), 1);
}

// Adds the time from its making to its end to the main thread's immediate loads.
class ImmediateLoadClock {
 public:
  explicit ImmediateLoadClock(CTextureContainer::ImmediateLoads& loads)
      : loads_(loads), start_(std::chrono::steady_clock::now()) {}
  // Counting in the destructor covers every way out of the timed scope, a failed load included.
  ~ImmediateLoadClock() {
    ++loads_.calls;
    loads_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  ImmediateLoadClock(const ImmediateLoadClock&) = delete;
  ImmediateLoadClock& operator=(const ImmediateLoadClock&) = delete;

 private:
  CTextureContainer::ImmediateLoads& loads_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

CTextureContainer& CTextureContainer::getInstance() {
  // Built on the first call, without a thread or a source: setSource and initialize have to follow
  // before requests return entries.
  static CTextureContainer container(kRetryDelay, kGameKeptBytes);
  return container;
}

CTextureContainer::CTextureContainer(std::chrono::milliseconds retryDelay, uint64_t keptBytes)
    : retryDelay_(retryDelay), keptBudget_(keptBytes) {}

CTextureContainer::~CTextureContainer() { finalize(); }

uint8_t CTextureContainer::combine(uint8_t a, uint8_t b) {
  // The nibbles are compared apart: 0x12 with 0x20 gives priority 2 and mode 2, so 0x22, where the
  // larger whole byte would lose the load mode.
  const uint8_t priority = std::max(priorityOf(a), priorityOf(b));
  const uint8_t mode = std::max(modeOf(a), modeOf(b));
  return uint8_t(priority << kPriorityShift) | mode;
}

bool CTextureContainer::initialize() {
  // Also drops groups added earlier, so a restart needs its addGroup calls again.
  finalize();
  running_ = true;
  vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
  attributes.stackSize = kLoaderStackSize;
  attributes.priority = 0;
  attributes.name = "texture load thread";
  if (!vx::Thread::startInto(loader_, attributes, &CTextureContainer::loaderMain, this)) {
    VX_LOG_ERROR << "texture container: the texture load thread did not start";
    // With running_ false the requests return null, so nothing is queued for a thread that is not
    // there.
    running_ = false;
    return false;
  }
  return true;
}

void CTextureContainer::finalize() {
  // Decode helpers a fault left running (their loadTogether abandoned) stop
  // after their current file; nothing they use may go before they have.
  cancelDecodes_ = true;
  // A fault can land between a helper's start and its entry in decoders_:
  // the count covers the helpers that finalize cannot join. Once it is 0
  // every helper has left its body, so the joins do not wait.
  const auto giveUp = std::chrono::steady_clock::now() + vx::WorkerStopLimit;
  while (helpersWorking_.load() > 0) {
    // A helper stuck in a file must not hang the shutdown for good.
    if (std::chrono::steady_clock::now() >= giveUp) {
      vx::abandonThread("texture decode helper", vx::WorkerStopLimit);
    }
    vx::Thread::sleep(1'000'000);
  }
  joinDecoders();
  // Cleared only after the joins: a helper that saw it false again would go on with its batch.
  cancelDecodes_ = false;
  {
    std::lock_guard lock(mutex_);
    // The states go back together with the lists, since removeFromQueueLocked picks the list to
    // search by the state.
    for (TextureEntry* entry : normalQueue_) entry->state_ = TextureEntryState::Unloaded;
    for (TextureEntry* entry : boostQueue_) entry->state_ = TextureEntryState::Unloaded;
    normalQueue_.clear();
    boostQueue_.clear();
    retryList_.clear();
    // Set under the mutex, so the loader cannot miss it between its test of stop_ and its wait.
    stop_ = true;
    held_ = false;
  }
  wake_.notify_all();
  // The mutex must be free here: the loader takes it again to store the load it has in flight.
  vx::joinThreadWithin(loader_, vx::WorkerStopLimit, "texture load thread");
  std::vector<Group> groups;
  {
    std::lock_guard lock(mutex_);
    // Left true, it would end the next loader thread before its first entry.
    stop_ = false;
    loadsInProgress_ = 0;
    // After the join: the loader's last load may have joined the kept ones.
    keptList_.clear();
    keptBytes_ = 0;
    // Swapped out only once the threads are joined and the lists are empty, because those hold
    // bare pointers into the groups. The local vector dies at the end of the function, after the
    // mutex is released.
    groups.swap(groups_);
  }
  boost_ = false;
  running_ = false;
  {
    std::lock_guard lock(halvedArchivesMutex_);
    halvedArchives_.clear();
  }
  // The textures go with their entries, on the calling (main) thread.
}

// Builds the group aside and puts it in place in one step under the lock. Each subgroup's entries
// sit in their own heap array, so entry pointers already handed out stay valid when groups_ grows.
bool CTextureContainer::addGroup(int32_t number, int32_t fileGroup, bool withSubgroups, int32_t baseEntry) {
  if (source_ == nullptr) {
    VX_LOG_ERROR << "texture container: no texture source to register file group " << fileGroup;
    return false;
  }
  // The file group has to fit the entry's 8-bit field.
  if (number < 0 || number > kMaxGroup || fileGroup < 0 || fileGroup > std::numeric_limits<uint8_t>::max() ||
      baseEntry < 0) {
    VX_LOG_ERROR << "texture container: file group " << fileGroup << " with base entry " << baseEntry
                 << " cannot be registered as group " << number;
    return false;
  }
  // A group that was registered with no files counts as free and can be filled later.
  if (size_t(number) < groups_.size() && !groups_[size_t(number)].empty()) {
    VX_LOG_ERROR << "texture container: group " << number << " is registered already; file group " << fileGroup
                 << " is not added";
    return false;
  }
  constexpr int32_t kMaxIndex = std::numeric_limits<int16_t>::max();
  // The index is stored as int16_t, so at most 32768 files are used, numbered 0 to 32767.
  const int32_t files = std::clamp(source_->getFileCount(fileGroup), 0, kMaxIndex + 1);
  Group group;
  if (withSubgroups) {
    group.resize(size_t(files));
    for (int32_t s = 0; s < files; ++s) {
      const int32_t inSubgroup = source_->getSubgroupFileCount(fileGroup, s);
      // With base entry 2, a subgroup of 10 files gets 8 entries: index 0 is file 2 and index 7 is
      // file 9. A subgroup with no files past the base stays in place with no entries, so the
      // numbers of the later ones do not shift.
      const int32_t count = std::clamp(inSubgroup - baseEntry, 0, kMaxIndex + 1 - baseEntry);
      Subgroup& subgroup = group[size_t(s)];
      subgroup.count = count;
      subgroup.entries = std::make_unique<TextureEntry[]>(size_t(count));
      for (int32_t k = 0; k < count; ++k) {
        TextureEntry& entry = subgroup.entries[size_t(k)];
        entry.fileGroup = uint8_t(fileGroup);
        entry.fileIndex = int16_t(s);
        entry.entryNumber = int16_t(baseEntry + k);
      }
    }
  } else {
    // Without subgroups each file becomes a subgroup of one entry: 10 files with base entry 4 give
    // 6 subgroups, and subgroup 0 is file 4.
    const int32_t count = std::max(0, files - baseEntry);
    group.resize(size_t(count));
    for (int32_t j = 0; j < count; ++j) {
      Subgroup& subgroup = group[size_t(j)];
      subgroup.count = 1;
      subgroup.entries = std::make_unique<TextureEntry[]>(1);
      subgroup.entries[0].fileGroup = uint8_t(fileGroup);
      subgroup.entries[0].fileIndex = int16_t(baseEntry + j);
      subgroup.entries[0].entryNumber = -1;
    }
  }
  std::lock_guard lock(mutex_);
  if (groups_.size() <= size_t(number)) groups_.resize(size_t(number) + 1);
  groups_[size_t(number)] = std::move(group);
  return true;
}

int32_t CTextureContainer::getSubgroupCount(int32_t group) const {
  if (group < 0 || size_t(group) >= groups_.size()) return 0;
  return int32_t(groups_[size_t(group)].size());
}

int32_t CTextureContainer::getEntryCount(int32_t group, int32_t subgroup) const {
  // An unknown group has 0 subgroups, so this one test covers a bad group as well.
  if (subgroup < 0 || subgroup >= getSubgroupCount(group)) return 0;
  return groups_[size_t(group)][size_t(subgroup)].count;
}

TextureEntry* CTextureContainer::findEntry(int32_t group, int32_t subgroup, int32_t index) const {
  if (index < 0 || index >= getEntryCount(group, subgroup)) return nullptr;
  // The pointer stays good until finalize frees the groups.
  return &groups_[size_t(group)][size_t(subgroup)].entries[size_t(index)];
}

TextureEntry* CTextureContainer::getTexture(int32_t group, int32_t subgroup, uint8_t flags) {
  return getSubgroupTexture(group, subgroup, 0, flags);
}

TextureEntry* CTextureContainer::getSubgroupTexture(int32_t group, int32_t subgroup, int32_t index, uint8_t flags) {
  if (!running_) return nullptr;
  return request(findEntry(group, subgroup, index), flags);
}

TextureEntry* CTextureContainer::reserveTexture(int32_t group, int32_t subgroup, int32_t index, uint8_t flags) {
  if (!running_) return nullptr;
  TextureEntry* entry = findEntry(group, subgroup, index);
  if (entry == nullptr) return nullptr;
  // fetch_add returns the count before the call, which tells takeBack whether it rose from zero.
  takeBack(entry, entry->referenceCount.fetch_add(1));
  // The loader and the helpers only read loadFlags, so reading, combining and storing need not be
  // one atomic step.
  entry->loadFlags = combine(entry->loadFlags, flags);
  return entry;
}

// A batch the decode helpers share, not the caller's frame: a fault on the
// main thread abandons the frame, and finalize still has to stop and join them.
struct CTextureContainer::DecodeBatch {
  std::vector<TextureEntry*> entries;
  std::mutex mutex;
  size_t front = 0;
  size_t back = 0;  // entries[front, back) are still to load
  // False once every entry is taken; `entry` may be null (no file).
  bool take(bool fromBack, TextureEntry*& entry) {
    // The lock gives each entry to one thread only. Of three entries a helper takes the first and
    // the caller the last; whoever asks next gets the middle one, and then front equals back and
    // both stop.
    std::lock_guard lock(mutex);
    if (front == back) return false;
    entry = fromBack ? entries[--back] : entries[front++];
    return true;
  }
};

void CTextureContainer::decodeFrom(DecodeBatch& batch, bool fromBack) {
  TextureEntry* entry = nullptr;
  // The cancel flag is looked at between entries, so a file already being read is finished first.
  while (!cancelDecodes_ && batch.take(fromBack, entry)) {
    if (entry != nullptr) loadEntry(entry);
  }
}

void CTextureContainer::startDecoders(const std::shared_ptr<DecodeBatch>& batch, size_t helpers) {
  // Room is made before any thread runs, so the push_back below need not allocate while a started
  // thread is not yet in the list.
  decoders_.reserve(decoders_.size() + helpers);
  vx::Thread::Attributes attributes = vx::Thread::defaultAttributes();
  attributes.stackSize = kLoaderStackSize;
  attributes.name = "texture decode";
  // The lambda holds its own share of the batch, which therefore lives until the last helper is
  // done, even after loadAhead has returned.
  auto helper = [this, batch] {
    decodeFrom(*batch, false);
    helpersWorking_.fetch_sub(1);
  };
  for (size_t i = 0; i < helpers; ++i) {
    // Counted before the start, so finalize cannot see 0 while a helper is running; a failed start
    // takes it back.
    helpersWorking_.fetch_add(1);
    vx::Thread thread = vx::Thread::start(attributes, helper);
    if (!thread.joinable()) {
      helpersWorking_.fetch_sub(1);
      // Without helpers the batch loads on fewer threads, or when asked for.
      VX_LOG_WARNING << "Textures: decode helper " << i + 1 << " of " << helpers
                     << " could not be started; the batch of " << batch->entries.size() << " loads with " << i
                     << " helper(s)";
      break;
    }
    decoders_.push_back(std::move(thread));
  }
}

std::shared_ptr<CTextureContainer::DecodeBatch> CTextureContainer::makeBatch(const std::vector<TextureEntry*>& entries) {
  auto batch = std::make_shared<DecodeBatch>();
  // A copy: the caller's vector may be gone while the helpers still work.
  batch->entries = entries;
  batch->back = entries.size();
  return batch;
}

void CTextureContainer::loadTogether(const std::vector<TextureEntry*>& entries) {
  const auto missing = [](const TextureEntry* entry) {
    return entry != nullptr && entry->texture.load(std::memory_order_acquire) == nullptr;
  };
  // Null entries are not missing ones. An empty list returns here too, which the subtraction of
  // one from its size below relies on.
  if (std::none_of(entries.begin(), entries.end(), missing)) return;
  const ImmediateLoadClock clock(immediateLoads_);
  // The helpers take entries from the front and the caller from the back:
  // the caller is the GL thread, which makes what it decodes real at once,
  // so it keeps to the far end (a batch's stand-ins and small pictures)
  // while the sheets decode beside it.
  const std::shared_ptr<DecodeBatch> batch = makeBatch(entries);
  {
    // The one join, of this call's helpers (loadAhead's run on): on the way
    // out of this scope, a fault's included.
    struct JoinHelpers {
      CTextureContainer* container;
      size_t first;
      // Only threads from index `first` on are this call's. Joining before the callback means no
      // entry taken by a helper is still being decoded when this returns.
      ~JoinHelpers() { container->joinDecoders(first); }
    } joinHelpers{this, decoders_.size()};
    // The caller is one of the threads: 10 entries start 3 helpers, and a single entry starts
    // none.
    startDecoders(batch, std::min(entries.size(), size_t(kParallelLoads)) - 1);
    decodeFrom(*batch, true);
  }
  if (fixedFrame_) fixedFrame_();
}

void CTextureContainer::loadAhead(const std::vector<TextureEntry*>& entries) {
  if (entries.empty() || !running_) return;
  // The caller does not decode here, so all the threads are helpers: 10 entries start 4.
  startDecoders(makeBatch(entries), std::min(entries.size(), size_t(kParallelLoads)));
}

void CTextureContainer::holdBackground() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void CTextureContainer::releaseBackground() {
  {
    std::lock_guard lock(mutex_);
    // Nothing was held back, so the loader needs no wake-up.
    if (!held_) return;
    held_ = false;
  }
  // The loader may be asleep although its normal queue is not empty.
  wake_.notify_all();
}

void CTextureContainer::joinDecoders(size_t from) {
  for (size_t i = from; i < decoders_.size(); ++i) {
    if (decoders_[i].joinable()) vx::joinThread(decoders_[i]);
  }
  // The minimum keeps resize from adding empty threads when `from` lies past the end.
  decoders_.resize(std::min(from, decoders_.size()));
}

TextureEntry* CTextureContainer::request(TextureEntry* entry, uint8_t flags) {
  if (entry == nullptr) return nullptr;
  // The reference comes before the load: the loader treats a finished picture of priority 0
  // without references as released.
  takeBack(entry, entry->referenceCount.fetch_add(1));
  entry->loadFlags = combine(entry->loadFlags, flags);
  // Decided by this request's own mode. A background request for an entry that already has mode 2
  // goes to queueLoad, which looks at the combined flags.
  if (modeOf(flags) >= 2) {
    loadNow(entry);
  } else {
    queueLoad(entry);
  }
  return entry;
}

void CTextureContainer::retainTexture(TextureEntry* entry) {
  if (entry != nullptr) takeBack(entry, entry->referenceCount.fetch_add(1));
}

void CTextureContainer::takeBack(TextureEntry* entry, int32_t countBefore) {
  // Only an entry without references can be among the kept ones, so other requests skip the lock.
  if (countBefore > 0 || getKeptBudget() == 0) return;
  std::lock_guard lock(mutex_);
  unkeepLocked(entry);
}

void CTextureContainer::unkeepLocked(TextureEntry* entry) {
  if (!entry->kept_) return;
  entry->kept_ = false;
  keptList_.remove(entry);
  // The size is read from owned_, so an entry must leave the kept ones before unloadLocked empties
  // it; the minimum stops the unsigned total from wrapping.
  keptBytes_ -= std::min(keptBytes_, textureBytes(entry->owned_.get()));
}

bool CTextureContainer::keepLocked(TextureEntry* entry, std::vector<std::shared_ptr<vx::Texture>>& freed,
                                   bool mayEvict) {
  if (entry->kept_) return true;
  const uint64_t bytes = textureBytes(entry->owned_.get());
  const uint64_t budget = getKeptBudget();
  // With a budget of 64 MiB a picture above 32 MiB is refused; in low-end mode the budget is 16
  // MiB and the limit 8 MiB.
  if (bytes == 0 || bytes > budget / 2) return false;
  if (!mayEvict && keptBytes_ + bytes > budget) return false;
  entry->kept_ = true;
  keptList_.push_front(entry);
  keptBytes_ += bytes;
  // The new entry is at the front and takes at most half the budget, so eviction from the back
  // stops before reaching it. With 60 MiB kept of 64, a picture of 10 makes 70, and an oldest one
  // of 8 goes to leave 62.
  evictKeptLocked(freed, budget);
  return true;
}

void CTextureContainer::evictKeptLocked(std::vector<std::shared_ptr<vx::Texture>>& freed, uint64_t keepAtMost) {
  while (!keptList_.empty() && keptBytes_ > keepAtMost) {
    TextureEntry* oldest = keptList_.back();
    unkeepLocked(oldest);
    unloadLocked(oldest, freed);
  }
}

void CTextureContainer::unloadLocked(TextureEntry* entry, std::vector<std::shared_ptr<vx::Texture>>& freed) {
  // Moved out instead of destroyed, so that the caller can let the texture go after it has
  // released the mutex.
  freed.push_back(std::move(entry->owned_));
  entry->texture = nullptr;
  entry->state_ = TextureEntryState::Unloaded;
}

uint64_t CTextureContainer::getKeptBytes() {
  std::lock_guard lock(mutex_);
  return keptBytes_;
}

uint64_t CTextureContainer::getLoadedBytes() {
  std::lock_guard lock(mutex_);
  uint64_t bytes = 0;
  for (const Group& group : groups_) {
    for (const Subgroup& subgroup : group) {
      for (int32_t i = 0; i < subgroup.count; ++i) bytes += textureBytes(subgroup.entries[i].owned_.get());
    }
  }
  return bytes;
}

void CTextureContainer::releaseTexture(TextureEntry* entry) {
  if (entry == nullptr) return;
  const int32_t count = entry->referenceCount;
  // A release at count 0 does not make the count negative; it goes on to the same clean-up.
  if (count > 0) {
    entry->referenceCount = count - 1;
    if (count - 1 > 0) return;
  }
  // A higher priority outlives its last reference with its flags unchanged; purge or finalize
  // frees it.
  if (priorityOf(entry->loadFlags) >= 1) return;
  entry->referenceCount = 0;
  // The next request starts from its own flags, without an old load mode forcing an immediate
  // load.
  entry->loadFlags = 0;
  // Declared before the lock guard, so it is destroyed after it: the textures are freed with the
  // mutex open.
  std::vector<std::shared_ptr<vx::Texture>> freed;
  std::lock_guard lock(mutex_);
  switch (entry->state_) {
    case TextureEntryState::Loaded:
      if (!keepLocked(entry, freed, true)) unloadLocked(entry, freed);
      break;
    case TextureEntryState::Queued:
    case TextureEntryState::BoostQueued:
      removeFromQueueLocked(entry);
      entry->state_ = TextureEntryState::Unloaded;
      break;
    case TextureEntryState::Unloaded:
    case TextureEntryState::Loading:
      // A load that finishes for an unreferenced entry is dropped by the loader.
      break;
  }
}

vx::Texture* CTextureContainer::resolveTexture(TextureEntry* entry) {
  if (entry == nullptr) return nullptr;
  // Pairs with the release store in storeLocked: whoever sees the pointer sees the finished
  // texture.
  if (vx::Texture* texture = entry->texture.load(std::memory_order_acquire)) return texture;
  if (modeOf(entry->loadFlags) == 0) return nullptr;
  // Without this wait a missing file would be read again on every draw.
  if (nowTicks() < entry->retryAt_.load()) return nullptr;
  loadNow(entry);
  return entry->texture.load(std::memory_order_acquire);
}

void CTextureContainer::queueLoad(TextureEntry* entry) {
  {
    std::lock_guard lock(mutex_);
    // Queued, loading or loaded already: a second place in a queue would load it twice.
    if (entry->state_ != TextureEntryState::Unloaded) return;
    if (modeOf(entry->loadFlags) <= 1 || boost_) {
      queueLocked(entry);
      wake_.notify_one();
      return;
    }
  }
  // Mode 2 outside boost mode. The lock has to be released first, because loadNow takes the same
  // mutex, which is not recursive.
  if (entry->texture.load() == nullptr) loadNow(entry);
}

void CTextureContainer::queueLocked(TextureEntry* entry) {
  if (modeOf(entry->loadFlags) <= 1) {
    // The newest request first, except in boost mode, where requests keep their order.
    if (boost_) {
      normalQueue_.push_back(entry);
    } else {
      // Requests A, B, C load as C, B, A here, and as A, B, C in boost mode.
      normalQueue_.push_front(entry);
    }
    entry->state_ = TextureEntryState::Queued;
  } else {
    // A retry of a mode 2 entry lands here even with boost mode off, and the loader serves this
    // queue first.
    boostQueue_.push_back(entry);
    entry->state_ = TextureEntryState::BoostQueued;
  }
}

void CTextureContainer::removeFromQueueLocked(TextureEntry* entry) {
  if (entry->state_ == TextureEntryState::Queued) normalQueue_.remove(entry);
  if (entry->state_ == TextureEntryState::BoostQueued) boostQueue_.remove(entry);
}

void CTextureContainer::loadNow(TextureEntry* entry) {
  // A picture that is in already holds nothing up: the next frame keeps its
  // measured time. One that is not is loaded here or waited for.
  if (entry->texture.load(std::memory_order_acquire) != nullptr) return;
  const ImmediateLoadClock clock(immediateLoads_);
  loadEntry(entry);
  if (fixedFrame_) fixedFrame_();
}

void CTextureContainer::loadEntry(TextureEntry* entry) {
  {
    std::lock_guard lock(mutex_);
    // Taken from its queue first, so the loader does not pick it up as well. If the loader has it
    // already, the entry's lock below waits for that load and the next test finds the texture.
    if (entry->state_ == TextureEntryState::Queued || entry->state_ == TextureEntryState::BoostQueued) {
      removeFromQueueLocked(entry);
      entry->state_ = TextureEntryState::Unloaded;
    }
  }
  std::lock_guard entryLock(entry->loadMutex_);
  if (entry->texture.load() != nullptr) return;
  // Read with only the entry's lock held, so requests and loads of other entries go on meanwhile.
  ITextureSource::Result result = loadFile(entry);
  {
    std::lock_guard lock(mutex_);
    if (result.texture) {
      storeLocked(entry, std::move(result.texture));
    } else {
      // The entry does not join retryList_ here; once the delay has passed, resolveTexture may
      // load it again.
      noteFailureLocked(entry, result.error);
    }
  }
}

void CTextureContainer::storeLocked(TextureEntry* entry, std::shared_ptr<vx::Texture> texture) {
  entry->owned_ = std::move(texture);
  // Stored after owned_ holds the texture, since lock-free readers may use the pointer from this
  // moment.
  entry->texture.store(entry->owned_.get(), std::memory_order_release);
  entry->state_ = TextureEntryState::Loaded;
  // A failure after a later unload is logged again.
  entry->failureLogged_ = false;
  entry->retryAt_ = 0;
}

ITextureSource::Result CTextureContainer::loadFile(const TextureEntry* entry) {
  if (source_ == nullptr) return {nullptr, "no texture source"};
  ITextureSource::Result result = source_->loadTexture(entry->fileGroup, entry->fileIndex, entry->entryNumber);
  // The fonts' pages keep their size: the fonts scale their metrics instead.
  const bool fullSize = !lowSpec_ || !result.fullSizeArchive.empty();
  if (result.texture && fullSize && entry->fileGroup != kFontFileGroup) {
    // Images are authored at twice their drawn size; the sprite drawer maps
    // source rectangles in logical pixels onto the texture.
    result.texture->setSize(result.texture->getWidth() / 2, result.texture->getHeight() / 2);
    if (lowSpec_) {
      // The loader, the decode helpers and the main thread can all get here at once.
      std::lock_guard lock(halvedArchivesMutex_);
      if (halvedArchives_.insert(result.fullSizeArchive).second) {
        VX_LOG_WARNING << result.fullSizeArchive << ": no half-size data, its pictures are halved when loaded";
      }
    }
  }
  // Gives the log line a reason when the source named none.
  if (!result.texture && result.error.empty()) result.error = "no texture";
  return result;
}

void CTextureContainer::noteFailureLocked(TextureEntry* entry, const std::string& error) {
  // Every failure moves the retry time, converted from milliseconds to clock ticks, while only the
  // first one since the last success is logged.
  entry->retryAt_ = nowTicks() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(retryDelay_).count();
  if (entry->failureLogged_) return;
  entry->failureLogged_ = true;
  VX_LOG_ERROR << "Picture " << describeGameFile(entry->fileGroup, entry->fileIndex, entry->entryNumber)
               << " failed to load: " << error;
}

void CTextureContainer::promoteRetriesLocked(std::chrono::steady_clock::time_point now) {
  const int64_t ticks = now.time_since_epoch().count();
  for (auto it = retryList_.begin(); it != retryList_.end();) {
    TextureEntry* entry = *it;
    if (entry->retryAt_.load() > ticks) {
      ++it;
      continue;
    }
    // Leaves the list even when it is not queued again: it may have been released or loaded in the
    // meantime. A retry that fails once more is put back by loaderMain.
    it = retryList_.erase(it);
    if (entry->state_ == TextureEntryState::Unloaded && entry->referenceCount > 0 && entry->texture.load() == nullptr) {
      queueLocked(entry);
    }
  }
}

void CTextureContainer::loaderMain() {
  // The mutex is held throughout the loop, except during waits, while a file is read and while
  // dropped textures are freed.
  std::unique_lock lock(mutex_);
  while (!stop_) {
    promoteRetriesLocked(std::chrono::steady_clock::now());
    std::list<TextureEntry*>* queue = !boostQueue_.empty() ? &boostQueue_ : &normalQueue_;
    if (queue->empty() || (queue == &normalQueue_ && held_)) {
      if (retryList_.empty()) {
        // After any wake-up the loop starts over and tests everything again, so a spurious one
        // does no harm.
        wake_.wait(lock);
      } else {
        int64_t earliest = std::numeric_limits<int64_t>::max();
        // Sleeps until the first retry is due; a new request still wakes it sooner.
        for (const TextureEntry* entry : retryList_) earliest = std::min(earliest, entry->retryAt_.load());
        wake_.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(earliest)));
      }
      continue;
    }
    TextureEntry* entry = queue->front();
    queue->pop_front();
    entry->state_ = TextureEntryState::Loading;
    // Raised in the same locked step that empties the queue place, so isBusy and waitBoostDone do
    // not miss an entry between the two.
    ++loadsInProgress_;
    lock.unlock();

    // Outlives the entry's lock, so the textures in it are freed with neither lock held.
    std::vector<std::shared_ptr<vx::Texture>> dropped;
    {
      std::lock_guard entryLock(entry->loadMutex_);
      // An immediate load may have finished it while it waited for this lock.
      const bool had = entry->texture.load() != nullptr;
      ITextureSource::Result result;
      if (!had) result = loadFile(entry);
      lock.lock();
      // A request made while it loaded may have queued it again.
      if (entry->state_ == TextureEntryState::Queued || entry->state_ == TextureEntryState::BoostQueued) {
        removeFromQueueLocked(entry);
        entry->state_ = TextureEntryState::Loading;
      }
      if (had) {
        if (entry->state_ == TextureEntryState::Loading) entry->state_ = TextureEntryState::Loaded;
      } else if (result.texture) {
        // Read under the mutex after the load. releaseTexture lowers the count before it takes the
        // mutex, so a release made during the load shows here, and a later one finds the entry
        // Loaded and deals with it itself.
        const bool held = entry->referenceCount > 0 || priorityOf(entry->loadFlags) >= 1;
        storeLocked(entry, std::move(result.texture));
        // Released while it loaded: kept when it fits beside the kept ones,
        // else dropped. Kept pictures may hold GL objects the main thread
        // made: this thread never frees them to make room.
        if (!held && !keepLocked(entry, dropped, false)) unloadLocked(entry, dropped);
      } else {
        entry->state_ = TextureEntryState::Unloaded;
        if (entry->referenceCount > 0) {
          noteFailureLocked(entry, result.error);
          // The search keeps an entry from standing in the list twice. An unreferenced one is
          // neither logged nor tried again.
          if (std::find(retryList_.begin(), retryList_.end(), entry) == retryList_.end()) retryList_.push_back(entry);
        }
      }
      loadsInProgress_ = std::max(0, loadsInProgress_ - 1);
    }
    if (!dropped.empty()) {
      lock.unlock();
      dropped.clear();
      // The loop's next pass expects the mutex to be held.
      lock.lock();
    }
  }
}

void CTextureContainer::reloadTexture(int32_t group, int32_t subgroup) {
  // Reaches only the subgroup's first entry; others go by their pointer.
  reloadTexture(findEntry(group, subgroup, 0));
}

void CTextureContainer::reloadTexture(TextureEntry* entry) {
  if (!running_ || entry == nullptr) return;
  std::vector<std::shared_ptr<vx::Texture>> freed;
  {
    std::lock_guard lock(mutex_);
    // An entry still queued or loading has a load on its way already.
    if (entry->state_ != TextureEntryState::Loaded) return;
    unkeepLocked(entry);
    unloadLocked(entry, freed);
  }
  // The old texture goes before the new load starts, so the two need not be in memory together.
  freed.clear();
  queueLoad(entry);
}

void CTextureContainer::purge() {
  boost_ = false;
  std::vector<std::shared_ptr<vx::Texture>> freed;
  std::lock_guard lock(mutex_);
  // Every kept picture is unreferenced and of priority 0: the walk frees it.
  for (TextureEntry* entry : keptList_) entry->kept_ = false;
  keptList_.clear();
  keptBytes_ = 0;
  for (Group& group : groups_) {
    for (Subgroup& subgroup : group) {
      for (int32_t k = 0; k < subgroup.count; ++k) {
        TextureEntry* entry = &subgroup.entries[size_t(k)];
        if (entry->state_ == TextureEntryState::Unloaded || entry->referenceCount > 0 ||
            priorityOf(entry->loadFlags) > 1) {
          continue;
        }
        // Done before the test for Loading: with priority 1 left in place the loader would hold
        // the finished picture as wanted.
        entry->loadFlags = 0;
        if (entry->state_ == TextureEntryState::Loading) continue;  // the loader drops it
        removeFromQueueLocked(entry);
        // A queued entry has no texture yet and adds just an empty pointer.
        unloadLocked(entry, freed);
      }
    }
  }
}

void CTextureContainer::releaseKept() {
  std::vector<std::shared_ptr<vx::Texture>> freed;
  std::lock_guard lock(mutex_);
  // The entries stay in their groups; asking for one again costs a new load.
  evictKeptLocked(freed, 0);
}

void CTextureContainer::beginBoost() {
  std::lock_guard lock(mutex_);
  // Affects later requests only: entries already in the normal queue stay there in their order.
  boost_ = true;
}

bool CTextureContainer::waitBoostDone() {
  if (!framesShown_) return true;
  std::lock_guard lock(mutex_);
  if (!boost_) return true;
  // Entries waiting in the normal queue do not matter, but one of them being loaded does, as the
  // count does not tell the queues apart.
  if (!boostQueue_.empty() || loadsInProgress_ > 0) return false;
  boost_ = false;
  return true;
}

void CTextureContainer::endBoost() {
  std::lock_guard lock(mutex_);
  boost_ = false;
}

bool CTextureContainer::isBusy() {
  std::lock_guard lock(mutex_);
  // Counts the loader thread's work only: decode helpers, immediate loads and entries waiting for
  // a retry do not show here.
  return !normalQueue_.empty() || !boostQueue_.empty() || loadsInProgress_ > 0;
}

TextureEntryState CTextureContainer::getState(const TextureEntry* entry) {
  std::lock_guard lock(mutex_);
  // The entry must not be null, unlike in the calls that take or release references.
  return entry->state_;
}
