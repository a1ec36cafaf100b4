// Condition icons and the starvation icon over an actor.
#include "game/actor/actor.h"

void CActor::UpdateConditionView(float) {}

void CActor::DrawConditionView(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) {}
