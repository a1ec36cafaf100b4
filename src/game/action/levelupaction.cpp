#include "game/action/levelupaction.h"

CLevelUpAction::CLevelUpAction(CActor* actor, int count) : ActAction(actor), count_(count) {}

bool CLevelUpAction::Start() { return false; }

void CLevelUpAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CLevelUpAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
