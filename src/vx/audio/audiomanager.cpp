/*
 * Plays clips by handle and drives their volume, fades and ducking from update. play puts a
 * context from the category's pool into mActiveAudioContexts in the Starting state; update starts
 * its source, watches it while Playing, fades it after a stop, and removes it once Finished. stop
 * and setVolume only record what is wanted, so they take effect at the next update. initialize has
 * to run before play, because it sets up the pools.
 */
#include "vx/audio/audiomanager.h"

#include <algorithm>
#include <limits>
#include <new>

#include "vx/audio/audiosystem.h"
#include "vx/system/frametimer.h"

namespace vx {

namespace {

std::unique_ptr<AudioManager> gAudioManager;

constexpr float DuckSpeed = 5.0f;           // 1.0 → 0.3 in 0.2 s
constexpr float RecoverSpeed = 1.6666666f;  // 0.3 → 1.0 in 0.6 s
constexpr float ImmediateFade = 0.001f;

bool validCategory(int category) { return category >= 0 && category < AudioManager::CategoryCount; }

// Falls back to a plain AudioSource when there is no system or device, so callers need no null
// check.
std::unique_ptr<AudioSource> createSource(int category) {
  AudioSystem* system = AudioSystem::getInstance();
  if (system != nullptr && system->getDevice()) return system->getDevice()->createSource(category);
  return std::make_unique<AudioSource>(category);
}

}  // namespace

bool AudioManager::create() {
  if (!gAudioManager) gAudioManager.reset(new (std::nothrow) AudioManager());
  return gAudioManager != nullptr;
}

AudioManager* AudioManager::getInstance() { return gAudioManager.get(); }

void AudioManager::destroy() { gAudioManager.reset(); }

AudioManager::~AudioManager() { finalize(); }

bool AudioManager::initialize() {
  // Contexts live in pool storage, so they have to be gone before the pools are set up again.
  removeAll();
  for (int i = 0; i < CategoryCount; ++i) {
    pools_[i].initialize(PoolCapacities[i], sizeof(AudioContext));
    volume_[i] = 1.0f;
    duck_[i] = Duck{};
  }
  nextHandle_ = 0;
  return true;
}

void AudioManager::finalize() {
  removeAll();
  for (PoolAllocator& pool : pools_) pool.release();
}

void AudioManager::removeAll() {
  while (!mActiveAudioContexts.empty()) removeContext(mActiveAudioContexts.begin());
}

// Takes the entry out of the table, then destroys the context by hand because it was built with
// placement new. The category is read first, as the source dies with the context; the source's own
// one counts because play can get here before it has set context.category.
void AudioManager::removeContext(std::unordered_map<int32_t, AudioContext*>::iterator entry) {
  AudioContext* context = entry->second;
  mActiveAudioContexts.erase(entry);
  // The pool is the one of the category the source was made for.
  const int category = context->source ? context->source->getCategory() : context->category;
  context->~AudioContext();  // deletes the source
  if (validCategory(category)) pools_[category].deallocate(context);
}

int AudioManager::allocateContext(int category) {
  void* storage = pools_[category].allocate();
  if (storage == nullptr) return -1;
  auto* context = new (storage) AudioContext();
  context->source = createSource(category);

  // Handles count up from 0 and wrap to 0 after the largest int32_t, skipping those still in use,
  // so -1 is free to mean failure.
  int32_t handle = nextHandle_;
  while (mActiveAudioContexts.count(handle) != 0) handle = handle == std::numeric_limits<int32_t>::max() ? 0 : handle + 1;
  nextHandle_ = handle == std::numeric_limits<int32_t>::max() ? 0 : handle + 1;
  mActiveAudioContexts.emplace(handle, context);
  return handle;
}

int AudioManager::play(int category, uint32_t clipId, uint8_t duckMask) {
  if (!validCategory(category)) return -1;
  // Category 0 is the background music; the count goes unchanged to the source's play in the first
  // update.
  const int32_t loopCount = category == 0 ? -1 : 0;
  std::unique_ptr<AudioClip> clip = createAudioClip(clipId);
  const int handle = allocateContext(category);
  if (handle < 0) return -1;

  const auto entry = mActiveAudioContexts.find(handle);
  AudioContext& context = *entry->second;
  context.source->reset();
  if (!context.source->setClip(std::move(clip))) {
    removeContext(entry);
    return -1;
  }
  context.state = AudioContext::Starting;
  context.category = category;
  context.duckMask = duckMask;
  context.loopCount = loopCount;
  return handle;
}

int AudioManager::playBgm(uint32_t clipId) { return play(0, clipId, 0); }

void AudioManager::stop(int handle, float fadeSeconds) {
  const auto entry = mActiveAudioContexts.find(handle);
  if (entry == mActiveAudioContexts.end()) return;
  AudioContext& context = *entry->second;
  // A context already fading keeps its fade: a second stop neither restarts nor shortens it.
  if (context.state != AudioContext::Starting && context.state != AudioContext::Playing) return;
  context.fadeSeconds = fadeSeconds;
  context.state = AudioContext::FadingOut;
  context.fadeProgress = 0.0f;
}

void AudioManager::stopCategory(int category, float fadeSeconds) {
  for (const auto& [handle, context] : mActiveAudioContexts) {
    if (context->category != category) continue;
    if (context->state != AudioContext::Starting && context->state != AudioContext::Playing) continue;
    context->fadeSeconds = fadeSeconds;
    context->state = AudioContext::FadingOut;
    context->fadeProgress = 0.0f;
  }
}

void AudioManager::stopBgm(float fadeSeconds) {
  const int handle = findBgm(0);
  if (handle >= 0) stop(handle, fadeSeconds);
}

// True also before the first update and during a fade-out, until update removes the context.
bool AudioManager::isPlaying(int handle) const { return mActiveAudioContexts.count(handle) != 0; }

int AudioManager::findBgm(uint32_t clipId) const {
  for (const auto& [handle, context] : mActiveAudioContexts) {
    const AudioSource* source = context->source.get();
    if (source == nullptr || source->getCategory() != 0) continue;
    const AudioClip* clip = source->getClip();
    // Clip id 0 matches any clip. With several music contexts the table's order decides which is
    // found.
    if (clipId == 0 || (clip != nullptr && clip->getId() == clipId)) return handle;
  }
  return -1;
}

uint32_t AudioManager::getBgmClipId() const {
  const int handle = findBgm(0);
  if (handle < 0) return 0;
  const AudioClip* clip = mActiveAudioContexts.at(handle)->source->getClip();
  return clip != nullptr ? clip->getId() : 0;
}

void AudioManager::setVolume(int category, float volume) {
  if (!validCategory(category)) return;
  // Written so that NaN, which fails the comparison, becomes 0.
  volume_[category] = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

float AudioManager::getVolume(int category) const { return validCategory(category) ? volume_[category] : 0.0f; }

float AudioManager::getDuckLevel(int category) const {
  return validCategory(category) ? duck_[category].level : 1.0f;
}

AudioSource* AudioManager::getSource(int handle) const {
  const auto entry = mActiveAudioContexts.find(handle);
  return entry != mActiveAudioContexts.end() ? entry->second->source.get() : nullptr;
}

void AudioManager::updateDucking(float dt) {
  uint32_t mask = 0;
  // Bit i of the mask lowers category i, so a duckMask of 1 ducks the music. A context counts
  // until it is removed, its fade-out included.
  for (const auto& [handle, context] : mActiveAudioContexts) mask |= static_cast<uint32_t>(context->duckMask);
  for (int i = 0; i < CategoryCount; ++i) {
    Duck& duck = duck_[i];
    if ((mask & (1u << i)) != 0 && duck.level > DuckedLevel) {
      duck.progress += DuckSpeed * dt;
      // From full level, dt = 0.1 makes progress 0.5 and level 1 - 0.7 × 0.5 = 0.65; the next such
      // step reaches 0.3 and resets progress for the recovery.
      duck.level = 1.0f - (1.0f - DuckedLevel) * std::clamp(duck.progress, 0.0f, 1.0f);
      if (duck.progress >= 1.0f) {
        duck.level = DuckedLevel;
        duck.progress = 0.0f;
      }
    } else if ((mask & (1u << i)) == 0 && duck.level < 1.0f) {
      duck.progress += RecoverSpeed * dt;
      duck.level = DuckedLevel + (1.0f - DuckedLevel) * std::clamp(duck.progress, 0.0f, 1.0f);
      if (duck.progress >= 1.0f) {
        duck.level = 1.0f;
        duck.progress = 0.0f;
      }
    }
  }
}

void AudioManager::update() {
  const FrameTimer* timer = FrameTimer::get();
  const float dt = timer != nullptr ? timer->getDelta() : 0.0f;

  // Runs first so that the gains below use this frame's level. Without a timer dt is 0, and
  // ducking and timed fades stand still.
  updateDucking(dt);

  for (const auto& [handle, context] : mActiveAudioContexts) {
    AudioSource& source = *context->source;
    const int category = validCategory(context->category) ? context->category : 0;
    const float gain = volume_[category] * duck_[category].level;
    switch (context->state) {
      case AudioContext::Starting:
        source.stop();
        source.setVolume(gain);
        source.play(context->loopCount);
        context->state = AudioContext::Playing;
        break;
      case AudioContext::Playing:
        source.setVolume(gain);
        if (!source.isPlaying()) {
          source.stop();
          context->state = AudioContext::Finished;
        }
        break;
      case AudioContext::FadingOut:
        // Very short fades stop at once, which also keeps the division away from zero.
        if (context->fadeSeconds > ImmediateFade) {
          // A 2 s fade with dt = 0.5 adds 0.25, so the first step lowers the volume to 0.75 of
          // gain.
          context->fadeProgress += dt / context->fadeSeconds;
          source.setVolume((1.0f - std::clamp(context->fadeProgress, 0.0f, 1.0f)) * gain);
          if (context->fadeProgress >= 1.0f || !source.isPlaying()) {
            source.stop();
            context->state = AudioContext::Finished;
          }
        } else {
          source.stop();
          context->state = AudioContext::Finished;
        }
        break;
      default:
        break;
    }
  }

  // Removal waits until here because erasing inside the range loop would invalidate its iterator;
  // entry moves on before current is erased.
  for (auto entry = mActiveAudioContexts.begin(); entry != mActiveAudioContexts.end();) {
    const auto current = entry++;
    if (current->second->state == AudioContext::Finished) removeContext(current);
  }
}

}  // namespace vx
