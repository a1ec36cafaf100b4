#include "game/sound/soundmanager.h"

#include <algorithm>

#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace {

// Categories 0..3 are the file groups of "bgm.snd", "se.snd", "jingle.snd"
// and "voice.snd", in that order; the movie category has none.
static_assert(FileGroup::Se - FileGroup::Bgm == uint32_t{CSoundManager::SoundEffect} &&
              FileGroup::Voice - FileGroup::Bgm == uint32_t{CSoundManager::Voice});
// Category -> audio group of the audio manager.
constexpr std::array<int, CSoundManager::CategoryCount> kAudioGroups{0, 1, 2, 3, 0};
constexpr std::array<float, CSoundManager::CategoryCount> kBaseLevels{0.2f, 0.25f, 0.25f, 1.0f, 0.75f};

constexpr float kRecoverSeconds = 0.5f;  // music back to its level after the last jingle

std::unique_ptr<CSoundManager> gSoundManager;

bool isSoundCategory(int category) { return category >= CSoundManager::Bgm && category <= CSoundManager::Voice; }

}  // namespace

CSoundManager* CSoundManager::getInstance() {
  if (!gSoundManager) gSoundManager = std::make_unique<CSoundManager>(std::make_shared<FrameworkSoundOutput>());
  return gSoundManager.get();
}

void CSoundManager::setInstance(std::unique_ptr<CSoundManager> manager) {
  destroyInstance();
  gSoundManager = std::move(manager);
}

void CSoundManager::destroyInstance() {
  if (!gSoundManager) return;
  if (gSoundManager->output_) gSoundManager->output_->releaseAllVoices();
  gSoundManager.reset();
}

CSoundManager::CSoundManager(std::shared_ptr<SoundOutput> output) : output_(std::move(output)) {}

CSoundManager::~CSoundManager() = default;

int CSoundManager::initialize() {
  if (output_) return 0;
  VX_LOG_ERROR << "The sound manager has no sound output to play through.";
  return -1;
}

uint32_t CSoundManager::getClipId(int category, int id) {
  return vx::makeStringId(makeArchiveFileName(static_cast<uint8_t>(FileGroup::Bgm + category), id, -1));
}

float CSoundManager::getBaseLevel(int category) {
  return category >= 0 && category < CategoryCount ? kBaseLevels[static_cast<size_t>(category)] : 0.0f;
}

uint64_t CSoundManager::keyOf(int category, int id) {
  return (static_cast<uint64_t>(category) << 32) + static_cast<uint32_t>(id);
}

// ---- Sound effects, jingles and voices --------------------------------------

void CSoundManager::start(int category, int id) {
  if (startedThisFrame_.count(keyOf(category, id)) != 0) return;
  stop(category, id);
  play(category, id);
}

void CSoundManager::play(int category, int id) {
  const uint64_t key = keyOf(category, id);
  if (id < 0 || startedThisFrame_.count(key) != 0) return;
  const int handle = output_->play(kAudioGroups[static_cast<size_t>(category)], getClipId(category, id));
  if (handle < 0) return;  // no such clip, a clip that won't open, or no free voice
  instances_[key] = handle;
  ids_[static_cast<size_t>(category)].push_back(id);
  startedThisFrame_.insert(key);
}

void CSoundManager::forget(int category, int id) {
  instances_.erase(keyOf(category, id));
  std::vector<int32_t>& ids = ids_[static_cast<size_t>(category)];
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (it != ids.end()) ids.erase(it);
}

void CSoundManager::stop(int category, int id) {
  if (id >= 0) {
    const uint64_t key = keyOf(category, id);
    startedThisFrame_.erase(key);  // so the id may start again this frame
    const auto it = instances_.find(key);
    if (it == instances_.end()) return;
    output_->stopVoice(it->second, 0.0f);
    forget(category, id);
    return;
  }
  for (auto it = startedThisFrame_.begin(); it != startedThisFrame_.end();) {
    it = (*it >> 32) == static_cast<uint64_t>(category) ? startedThisFrame_.erase(it) : std::next(it);
  }
  output_->stopGroup(kAudioGroups[static_cast<size_t>(category)], 0.0f);
  std::vector<int32_t>& ids = ids_[static_cast<size_t>(category)];
  for (int32_t each : ids) instances_.erase(keyOf(category, each));
  ids.clear();
}

bool CSoundManager::isPlaying(int category, int id) const {
  const auto alive = [this, category](int32_t each) {
    const auto it = instances_.find(keyOf(category, each));
    return it != instances_.end() && output_->isVoiceAlive(it->second);
  };
  if (id >= 0) return alive(id);
  const std::vector<int32_t>& ids = ids_[static_cast<size_t>(category)];
  return std::any_of(ids.begin(), ids.end(), alive);
}

// ---- Music ------------------------------------------------------------------

void CSoundManager::playBgm(int id) {
  if (id < 0) return;
  bgmRequest_ = {BgmRequestKind::Play, id, 0.0f, 1};
}

void CSoundManager::stopBgm(float fadeSeconds) { bgmRequest_ = {BgmRequestKind::Stop, -1, fadeSeconds, 1}; }

bool CSoundManager::isBgmPlaying() const { return bgmHandle_ >= 0 && output_->isVoiceAlive(bgmHandle_); }

void CSoundManager::startBgm(int id, bool stopOnFailure) {
  if (id == bgmId_) return;  // the music goes on, not restarted
  const int handle = output_->playBgm(getClipId(Bgm, id));
  if (handle >= 0) {
    bgmHandle_ = handle;
    bgmId_ = id;
    retryBgmId_ = -1;
    return;
  }
  if (stopOnFailure) {
    // The old music stops now, freeing the music voice for the next try.
    output_->stopBgm(0.0f);
    bgmHandle_ = -1;
    bgmId_ = -1;
  }
  retryBgmId_ = id;
}

void CSoundManager::carryOutBgmRequest() {
  if (bgmRequest_.kind == BgmRequestKind::Play) {
    // A request for the music that plays stays pending, without effect,
    // until another request replaces it.
    if (bgmRequest_.id == bgmId_) return;
    startBgm(bgmRequest_.id, true);
  } else {
    output_->stopBgm(bgmRequest_.fadeSeconds);
    bgmHandle_ = -1;
    bgmId_ = -1;
    retryBgmId_ = -1;
  }
  bgmRequest_ = {};
}

// ---- Volumes and ducking ------------------------------------------------------

void CSoundManager::setGroupLevel(int category, float level) {
  output_->setGroupVolume(kAudioGroups[static_cast<size_t>(category)], level);
}

void CSoundManager::setVolume(int category, float volume) {
  if (!isSoundCategory(category)) return;
  volumes_[static_cast<size_t>(category)] = volume;
  if (category == Bgm) volumes_[Movie] = volume;
  if (!muted_) setGroupLevel(category, volume * getBaseLevel(category));
}

float CSoundManager::getVolume(int category) const {
  return category >= 0 && category < CategoryCount ? volumes_[static_cast<size_t>(category)] : 0.0f;
}

void CSoundManager::setMute(bool on) {
  if (muted_ == on) return;
  muted_ = on;
  for (int category = Bgm; category <= Voice; ++category) {
    setGroupLevel(category, on ? 0.0f : volumes_[static_cast<size_t>(category)] * getBaseLevel(category));
  }
  if (!on) updateDucking();  // the music stays silent under a playing jingle
}

void CSoundManager::updateDucking() {
  const bool jingle = isJinglePlaying(-1);
  if (duckState_ != DuckState::Ducked && jingle) {
    duckState_ = DuckState::Ducked;
    duckSeconds_ = 0.0f;
  }
  if (duckState_ == DuckState::Ducked) {
    if (!muted_) setGroupLevel(Bgm, 0.0f);
    if (!jingle) {
      duckState_ = DuckState::Recovering;
      duckSeconds_ = 0.0f;
    }
  } else if (duckState_ == DuckState::Recovering) {
    const float ramp = std::min(duckSeconds_, kRecoverSeconds) / kRecoverSeconds;
    if (!muted_) setGroupLevel(Bgm, ramp * volumes_[Bgm] * getBaseLevel(Bgm));
    if (duckSeconds_ >= kRecoverSeconds) duckState_ = DuckState::Normal;
  }
}

// ---- The frame ----------------------------------------------------------------

void CSoundManager::update(float frameSeconds) {
  startedThisFrame_.clear();

  // Instances that ended by themselves are forgotten, their ids with them, so
  // nothing grows with sounds that are played again and again.
  for (int category = SoundEffect; category <= Voice; ++category) {
    const std::vector<int32_t> ids = ids_[static_cast<size_t>(category)];
    for (int32_t id : ids) {
      const auto it = instances_.find(keyOf(category, id));
      if (it == instances_.end() || !output_->isVoiceAlive(it->second)) forget(category, id);
    }
  }

  duckSeconds_ += frameSeconds;
  updateDucking();

  if (bgmRequest_.kind != BgmRequestKind::None) {
    if (bgmRequest_.delay > 0) {
      --bgmRequest_.delay;
    } else {
      carryOutBgmRequest();
    }
  }

  // Music that could not start is tried again; a pending request is left for
  // its own update.
  if (retryBgmId_ >= 0 && !isBgmPlaying()) startBgm(retryBgmId_, false);
}
