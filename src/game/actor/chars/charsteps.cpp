#include "game/actor/chars/charsteps.h"

#include "game/action/cmdpresent.h"
#include "game/action/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/effect.h"

namespace charsteps {

float PushSkillCue(CAttackMethod& method, CActor* actor) {
  HitFlashLook look;
  look.effectId = kSkillCueEffect;
  look.scale = 1.0f;
  look.speed = 1.0f;
  look.follow = true;
  method.PushHitFlash(actor, look, 0.0f);
  if (method.sequence_ != nullptr) method.sequence_->Emplace<CCmdPlaySE>(kSkillCueSe, 0.0f);
  return CEffect::GetDuration(kSkillCueEffect);
}

}  // namespace charsteps
