/*
 * Reads the actor's handle once, at construction; later handle lookups don't touch the actor.
 */
#include "game/action/action.h"

#include "game/actor/actor.h"

CAction::CAction(CActor* actor) : actorHandleId_(actor ? actor->GetHandle() : -1), actor_(actor) {}
