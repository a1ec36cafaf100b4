/*
 * Refreshes one pad slot through PadReader each frame; with no backend the slot reads as not
 * connected.
 */
#include "vx/input/xinputgamepad.h"

#include "vx/input/inputbackend.h"

namespace vx {

XInputGamePad::XInputGamePad(std::shared_ptr<InputBackend> backend, int userIndex)
    : backend_(std::move(backend)), userIndex_(userIndex) {}

void XInputGamePad::update() { connected_ = backend_ && pad_.poll(*backend_, userIndex_); }

}  // namespace vx
