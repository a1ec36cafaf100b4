/*
 * Plays a system voice of an actor once its clock is reached, then ends at once or holds on until
 * no voice is playing.
 */
#include "game/action/cmdvoice.h"

#include "game/actor/actor.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"

namespace {

// Without the player's options nobody listens: nothing to wait for.
bool VoicesAudible() {
  const GameSetting* setting = GameServices::Get().setting;
  return setting != nullptr && setting->voiceVolume > 0;
}

}  // namespace

bool CCmdSystemVoice::Update(float dt) {
  if (started_) return !CSoundManager::getInstance()->isVoicePlaying(-1);
  if (!clock_.Reached()) {
    clock_.Advance(dt);
    return false;
  }
  started_ = true;
  if (actor_) actor_->voice_.PlaySystemVoice(group_, -1);
  // With the voice volume at 0 even a waiting step ends here.
  return !(waitForVoice_ && VoicesAudible());
}
