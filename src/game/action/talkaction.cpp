#include "game/action/talkaction.h"

#include "game/dungeon/events.h"

CTalkAction::CTalkAction(CActor* actor, CActor* other, const char* scriptName)
    : ActAction(actor), other_(other), scripts_(EventHost::Get().scripts), scene_(EventHost::Get().adventure) {
  if (scriptName != nullptr) scriptName_ = scriptName;
}

CTalkAction::~CTalkAction() { EndCoroutine(); }
void CTalkAction::Begin() { running_ = true; }
bool CTalkAction::Update(float) { return true; }
void CTalkAction::End() {
  EndCoroutine();
  running_ = false;
}
void CTalkAction::EndCoroutine() {}
