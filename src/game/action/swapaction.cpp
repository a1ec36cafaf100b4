#include "game/action/swapaction.h"

CSwapAction::CSwapAction(CActor* actor, CActor* other) : MoveAction(actor), other_(other) {}
bool CSwapAction::Start() { return false; }
void CSwapAction::Begin() { running_ = true; }
bool CSwapAction::Update(float) { return true; }
void CSwapAction::End() { running_ = false; }
