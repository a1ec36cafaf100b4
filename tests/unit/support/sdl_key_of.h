#pragma once
// The SDL key that the platform's event translation turns into a framework
// key code: what a harness presses (as an SDL or an X key event) to reach the
// game with that code.
//
//   const SDL_Scancode z = orrin::test::SdlScancodeOf(vx::KeyZ);   // SDL_SCANCODE_UNKNOWN when none does
#include <SDL.h>

#include "platform/sdl/eventtranslator.h"
#include "vx/platform/windowmessage.h"

namespace orrin::test {

inline SDL_Scancode SdlScancodeOf(int frameworkCode) {
  for (int s = SDL_SCANCODE_A; s < SDL_NUM_SCANCODES; ++s) {
    SDL_Keysym keysym{};
    keysym.scancode = static_cast<SDL_Scancode>(s);
    keysym.sym = SDL_GetKeyFromScancode(keysym.scancode);
    if (vx::virtualKeyToKeyCode(vx::sdl::identifyKey(keysym).virtualKey) == frameworkCode) return keysym.scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace orrin::test
