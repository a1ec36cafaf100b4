#pragma once
// What the controllers of computer-controlled actors share: the AI's
// percentage roll, their sight and the confused turn. The step toward the
// destination is the behaviour's (IActorImpl::StepToDestination).
// Main thread only.
#include <cstdint>

class CActor;

namespace controllersteps {

// One AiRandomNext draw modulo 100.
uint32_t Roll();
// Blind or darkened: the actor sees only its neighbours.
bool CannotSee(const CActor& actor);
// A confused actor's turn of random steps: a roll below
// kConfusedRandomStepRoll (else it heads for its destination).
bool ConfusedRandomTurn();

}  // namespace controllersteps
