#pragma once
// What the controllers of computer-controlled actors share: the AI's
// percentage roll and the steps they take. Main thread only.
#include <cstdint>

class CActor;
class CCell;
class IActorImpl;

namespace controllersteps {

// One AiRandomNext draw modulo 100.
uint32_t Roll();
// Blind or darkened: the actor sees only its neighbours.
bool CannotSee(const CActor& actor);
// The step toward where the behaviour heads.
CCell* StepToDestination(IActorImpl& behaviour);
// A confused step: at random below kConfusedRandomStepRoll, else toward the
// behaviour's destination.
CCell* ConfusedStep(IActorImpl& behaviour);
// Queues the actor's cell move onto the step; true.
bool QueueStep(CActor* actor, const CCell* step);

}  // namespace controllersteps
