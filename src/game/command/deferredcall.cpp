/*
 * Update adds dt before it compares: delay 0.5 in steps of 0.25 runs the call on the second
 * Update.
 */
#include "game/command/deferredcall.h"

CCmdCallFunction::CCmdCallFunction(std::unique_ptr<Delegator> call, float delay)
    : call_(std::move(call)), delay_(delay) {}

bool CCmdCallFunction::Update(float dt) {
  elapsed_ += dt;
  if (elapsed_ < delay_) return false;
  if (call_) call_->Run();
  return true;
}

void CCmdCallFunction::OnFinish() { call_.reset(); }
