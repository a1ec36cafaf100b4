/*
 * Converts caption and text to UTF-8, which SDL expects, and prints both with SDL's reason when
 * the box fails.
 */
#include "platform/sdl/sdlmessagebox.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "vx/text/encoding.h"

namespace vx::sdl {

void SdlMessageBox::showError(WStringView caption, WStringView text) {
  const std::string title = wideToUtf8(caption);
  const std::string message = wideToUtf8(text);
  // Null parent: the box belongs to no window. Nonzero means failure.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0) {
    std::fprintf(stderr, "%s: %s (no message box: %s)\n", title.c_str(), message.c_str(), SDL_GetError());
  }
}

}  // namespace vx::sdl
