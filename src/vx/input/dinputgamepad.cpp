/*
 * Passes each update on to a pad reader bound to one pad slot; without a backend nothing is
 * polled.
 */
#include "vx/input/dinputgamepad.h"

#include "vx/input/inputbackend.h"

namespace vx {

DInputGamePad::DInputGamePad(std::shared_ptr<InputBackend> backend, int padIndex, int padSlot)
    : backend_(std::move(backend)), padIndex_(padIndex), padSlot_(padSlot) {}

void DInputGamePad::update() {
  if (backend_) pad_.poll(*backend_, padSlot_);
}

}  // namespace vx
