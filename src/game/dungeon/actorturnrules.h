#pragma once
// The actors' part of the turn rules: the turn cycle's moments handed to the
// actors' own turn processing (CActor::OnTurnStart and the others), and what
// that processing asks of the floor (ActorTurnServices): the warp, level-up
// and other actions it queues, the deaths it registers, the descriptions it
// reads. Floor play installs them with the rest of its rules for the length
// of a floor and removes them with them. Main thread only.
class CDungeon;
struct TurnRules;

// Both parts below.
void InstallActorTurnRules(TurnRules& rules, CDungeon& dungeon);
// The turn cycle's moments to the actors' turn processing.
void InstallActorTurnHooks(TurnRules& rules);
// The hooks of ActorTurnServices, over the dungeon visit.
void InstallActorTurnServices(CDungeon& dungeon);
// Clears the moments and the services.
void RemoveActorTurnRules(TurnRules& rules);
