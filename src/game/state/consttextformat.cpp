// The logging half of the text formatting: a refused pattern is reported
// once, naming its text; TryFormatText (textformat.cpp) does the work and
// depends on nothing but fmt, so its fuzz target builds on its own.
#include "game/files/textkeyhash.h"
#include "game/state/consttext.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

std::string FormatText(std::string_view name, std::string_view pattern, std::span<const TextArg> args) {
  std::string out;
  std::string reason;
  if (!TryFormatText(out, pattern, args, &reason)) {
    VX_LOG_WARNING << "Text " << name << ": the format \"" << pattern << "\" is refused (" << reason
                   << "); it is shown unformatted";
  }
  return out;
}

std::string FormatConstText(const char* key, std::initializer_list<TextArg> args) {
  return FormatText(key, GetConstText(HashFnv1String(key)), std::span<const TextArg>(args.begin(), args.size()));
}
