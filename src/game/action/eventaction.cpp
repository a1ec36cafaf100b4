#include "game/action/eventaction.h"

#include "game/actor/actor.h"
#include "game/dungeon/events.h"

CEventAction::CEventAction(CActor* actor, const EventInfo& event, IGameObj* other)
    : ActAction(actor), event_(CreateEventForMode(other != nullptr ? other : static_cast<IGameObj*>(actor), event)),
      other_(other) {}

CEventAction::~CEventAction() = default;

bool CEventAction::Start() { return false; }
void CEventAction::Begin() { running_ = true; }
bool CEventAction::Update(float) { return true; }
void CEventAction::End() { running_ = false; }
