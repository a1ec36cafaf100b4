#pragma once
// The landforms' part of the turn cycle, installed by the dungeon visit for
// floor play: which landform reacts to an actor standing on it, the actions
// it queues when an actor arrives or leaves, its turn-end update, and the
// death records every landform is told of. Main thread only.
struct TurnRules;

void InstallLandformTurnRules(TurnRules& rules);
void RemoveLandformTurnRules(TurnRules& rules);
