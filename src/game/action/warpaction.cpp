#include "game/action/warpaction.h"

CWarpAction::CWarpAction(IGameObj* /*object*/) {}

CWarpAction::CWarpAction(IGameObj* /*object*/, const Orrin::Primitive::QzPoint* /*destination*/) {}

CWarpAction::CWarpAction(const std::vector<IGameObj*>& /*objects*/) {}

bool CWarpAction::Start() { return false; }

void CWarpAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CWarpAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
