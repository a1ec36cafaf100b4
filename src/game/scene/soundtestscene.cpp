/*
 * Turns the menu keys into a category and a number, and plays or stops sounds through the sound
 * manager. Each category keeps its own number while another one is selected. The play time grows
 * by the frame time while a sound plays and returns to 0 whenever everything is stopped.
 */
#include "game/scene/soundtestscene.h"

#include "engine/input/virtualkey.h"
#include "game/render/renderqueue.h"
#include "game/script/drawenums.h"
#include "game/services/gameservices.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/ui/uiroot.h"

// The voice archive has no entry for the enumeration's "None".
const std::array<int32_t, CSoundTestScene::kCategoryCount> CSoundTestScene::kCounts = {
    kBGMTypeCount, kSETypeCount, kJingleCount, kVoiceCount - 1};

bool CSoundTestScene::anythingPlaying(const CSoundManager& sounds) const {
  return sounds.isBgmPlaying() || sounds.isSePlaying(-1) || sounds.isJinglePlaying(-1) || sounds.isVoicePlaying(-1);
}

bool CSoundTestScene::onUpdate(float frameSeconds) {
  using namespace Orrin::UI;
  // Counted before the key check, so the time also runs when there is no key reader.
  if (sounds_ != nullptr && anythingPlaying(*sounds_)) playTime_ += frameSeconds;
  const Orrin::InputSystem::QzVirtualKey* keys = keys_;
  if (keys == nullptr) return true;
  // Function2 wins when both keys are held, so the step is then 100.
  const int32_t step = keys->isDown(MenuFunction2) ? 100 : keys->isDown(MenuFunction1) ? 10 : 1;
  int32_t& number = numbers_[static_cast<size_t>(category_)];
  const int32_t count = kCounts[static_cast<size_t>(category_)];
  // Only the first key that applies counts in a frame.
  if (keys->isPressed(MenuCursorUp)) {
    // Adding the count first keeps the remainder from going negative: from 0, (0 + 4 - 1) % 4
    // gives 3.
    category_ = (category_ + kCategoryCount - 1) % kCategoryCount;
  } else if (keys->isPressed(MenuCursorDown)) {
    category_ = (category_ + 1) % kCategoryCount;
  } else if (keys->isRepeat(MenuCursorRight)) {
    // Past the end starts again at 0, whatever the step.
    number = number + step >= count ? 0 : number + step;
  } else if (keys->isRepeat(MenuCursorLeft)) {
    // Going below 0 lands on the last number whatever the step: from 5 with a step of 10 the
    // result is count - 1, not count - 5.
    number = number - step < 0 ? count - 1 : number - step;
  } else if (keys->isPressed(MenuOk)) {
    // Stopping first also resets the play time, so it measures the new sound alone.
    stopAll();
    play(category_, number);
  } else if (keys->isPressed(MenuCancel)) {
    stopAll();
  }
  return true;
}

void CSoundTestScene::play(int32_t category, int32_t number) {
  CSoundManager* sounds = sounds_;
  if (sounds == nullptr) return;
  switch (category) {
    case CSoundManager::Bgm:
      sounds->playBgm(number);
      break;
    case CSoundManager::SoundEffect:
      sounds->playSe(number);
      break;
    case CSoundManager::Jingle:
      sounds->playJingle(number);
      break;
    case CSoundManager::Voice:
      sounds->playVoice(number);
      break;
    default:
      break;
  }
}

void CSoundTestScene::stopAll() {
  if (CSoundManager* sounds = sounds_) {
    sounds->stopBgm(0.0f);
    sounds->stopSe(-1);
    sounds->stopJingle(-1);
    sounds->stopVoice(-1);
  }
  playTime_ = 0.0f;
}

bool CSoundTestScene::onDraw() {
  if (Orrin::Graphics::QzRenderQueue* queue = GameServices::getInstance().renderQueue) {
    static_cast<void>(queue->Push(eDrawPriority::GameMenu, [] {}));  // refusals are logged
  }
  return true;
}
