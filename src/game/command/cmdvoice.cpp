#include "game/command/cmdvoice.h"

#include "game/actor/actor.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"

namespace {

// Without the player's options nobody listens: nothing to wait for.
bool VoicesAudible() {
  const GameSetting* setting = GameServices::getInstance().setting;
  return setting != nullptr && setting->voiceVolume > 0;
}

}  // namespace

bool CCmdSystemVoice::Update(float dt) {
  if (started_) return voiceId_ < 0 || !CSoundManager::getInstance()->isVoicePlaying(voiceId_);
  if (!clock_.Reached()) {
    clock_.Advance(dt);
    return false;
  }
  started_ = true;
  const bool played = actor_ != nullptr && actor_->voice_.PlaySystemVoice(group_, -1);
  if (!played || !waitForVoice_ || !VoicesAudible()) return true;
  // Other voices (another actor's line, a scene's) do not hold the step.
  voiceId_ = actor_->voice_.GetLastVoice();
  return false;
}
