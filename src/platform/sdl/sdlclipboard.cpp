/*
 * Reads give an empty string both when the clipboard holds no text and when SDL fails; SDL's
 * buffer is freed once converted.
 */
#include "platform/sdl/sdlclipboard.h"

#include <SDL.h>

#include "vx/text/encoding.h"

namespace vx::sdl {

WString SdlClipboard::getText() {
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return {};
  WString wide = utf8ToWide(text);
  SDL_free(text);
  return wide;
}

bool SdlClipboard::setText(WStringView text) { return SDL_SetClipboardText(wideToUtf8(text).c_str()) == 0; }

}  // namespace vx::sdl
