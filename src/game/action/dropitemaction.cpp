#include "game/action/dropitemaction.h"

CDropItemAction::CDropItemAction(const Orrin::Primitive::QzPoint& cell, IItemImpl* item, float delay,
                                 const Orrin::Primitive::QzPoint* origin)
    : ActAction(nullptr), item_(item), cell_(cell), origin_(origin != nullptr ? *origin : cell), delay_(delay) {}

bool CDropItemAction::Start() {
  sequence_.Clear();
  return false;
}

void CDropItemAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CDropItemAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}

CPutItemAction::CPutItemAction(CActor* actor, IItemImpl* item) : ActAction(actor), item_(item) {}

bool CPutItemAction::Start() {
  sequence_.Clear();
  return false;
}

void CPutItemAction::Begin() {
  ActAction::Begin();
  sequence_.Start();
}

bool CPutItemAction::Update(float dt) {
  sequence_.Update(dt);
  return sequence_.IsFinished();
}
