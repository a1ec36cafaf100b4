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
// A confused actor's turn of random steps: a roll below
// kConfusedRandomStepRoll (else it heads for its destination).
bool ConfusedRandomTurn();

}  // namespace controllersteps
