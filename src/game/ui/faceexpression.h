#pragma once
// The face expression an actor shows on its face sheet, from its health,
// hunger and conditions.
#include "game/art/characterportraits.h"

class CActor;

// The expression the actor's face shows now.
eFaceExpression GetActorFaceExpression(const CActor& actor);
