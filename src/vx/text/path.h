#pragma once
// Path strings. The framework writes '/' as its separator; the functions that
// say so also accept '\' on input and turn it into '/'. Only toAbsolutePath
// touches the file system (it asks for the current folder).
#include <initializer_list>
#include <span>

#include "vx/text/wstring.h"

namespace vx {

// The base with every non-empty piece appended, a '/' put before a piece
// unless the text so far is empty or already ends with '/'. With
// trailingSeparator a final '/' is added to a non-empty result that lacks one.
// Backslashes are left as they are.
WString joinPath(WStringView base, std::span<const WString> pieces, bool trailingSeparator = false);
WString joinPath(WStringView base, std::initializer_list<WStringView> pieces, bool trailingSeparator = false);

// Splits at the last separator ('/' or '\', the latter turned into '/'):
// folder without the separator, then the name. Without a separator the folder
// is empty and the name is the whole path.
void splitPath(WStringView path, WString& folder, WString& name);

// Cuts at the first '.' of the whole string (also inside a folder name): the
// stem before it, the rest from it on. No '.': stem = path, rest empty.
void splitExtension(WStringView path, WString& stem, WString& rest);

// Every '\' turned into '/'.
WString toSlashPath(WStringView path);

// Collapses repeated separators (a leading one stays), drops "./" pieces and
// lets "../" remove the piece before it; a "../" with nothing to remove stays.
// A final "." or ".." without a separator after it is kept as it is.
// Backslashes come out as '/'.
WString normalizePath(WStringView path);

// The current folder joined with the path, normalized. The path is always
// taken as relative to the current folder.
WString toAbsolutePath(WStringView path);

// The path as seen from base, both made absolute first; "." when they are the
// same. A trailing '/' on either is ignored.
WString toRelativePath(WStringView path, WStringView base);

}  // namespace vx
