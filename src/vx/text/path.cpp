/*
 * Builds, cuts and rewrites path strings, with '/' as the separator it writes. toAbsolutePath
 * joins a path to the current folder and normalizes the result; toRelativePath does this to both
 * of its paths, then compares them piece by piece. The other functions work on the text alone and
 * never ask whether a path exists.
 */
#include "vx/text/path.h"

#include <algorithm>
#include <vector>

#include "vx/platform/sysinfo.h"
#include "vx/text/wstringutil.h"

namespace vx {

namespace {

bool isSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

void appendPiece(WString& out, WStringView piece) {
  if (piece.empty()) return;
  // Only '/' counts here, so a base ending in '\' gets a '/' as well; normalizePath collapses such
  // a pair.
  if (!out.empty() && out.back() != u'/') out += u'/';
  out += piece;
}

void finishJoin(WString& out, bool trailingSeparator) {
  if (trailingSeparator && !out.empty() && out.back() != u'/') out += u'/';
}

// Pieces of an absolute path at '/', without the empty piece that a trailing
// '/' would add.
std::vector<WString> absolutePieces(WStringView path) {
  std::vector<WString> pieces = splitString(path, u"/", -1);
  // The size check leaves an empty path its one piece; "/" splits into two empty pieces and keeps
  // one.
  if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

}  // namespace

WString joinPath(WStringView base, std::span<const WString> pieces, bool trailingSeparator) {
  WString out(base);
  for (const WString& piece : pieces) appendPiece(out, piece);
  finishJoin(out, trailingSeparator);
  return out;
}

WString joinPath(WStringView base, std::initializer_list<WStringView> pieces, bool trailingSeparator) {
  WString out(base);
  for (WStringView piece : pieces) appendPiece(out, piece);
  finishJoin(out, trailingSeparator);
  return out;
}

void splitPath(WStringView path, WString& folder, WString& name) {
  const WString slashed = toSlashPath(path);
  const size_t last = slashed.rfind(u'/');
  if (last == WString::npos) {
    folder.clear();
    name = WString(path);
    return;
  }
  folder = slashed.substr(0, last);
  // "a/b/" gives the folder "a/b" and an empty name.
  name = slashed.substr(last + 1);
}

void splitExtension(WStringView path, WString& stem, WString& rest) {
  const size_t dot = path.find(u'.');
  if (dot == WStringView::npos) {
    stem = WString(path);
    rest.clear();
    return;
  }
  stem = WString(path.substr(0, dot));
  // The dot stays with rest, so stem + rest is the path again: "a.tar.gz" gives "a" and ".tar.gz".
  rest = WString(path.substr(dot));
}

WString toSlashPath(WStringView path) {
  WString out(path);
  std::replace(out.begin(), out.end(), u'\\', u'/');
  return out;
}

WString normalizePath(WStringView path) {
  const size_t n = path.size();
  // Positions at or past the end read as NUL.
  auto at = [&](size_t i) -> char16_t { return i < n ? path[i] : u'\0'; };

  WString out;
  out.reserve(n);
  size_t i = 0;
  // Length of the "../" pieces at the start of out that a later "../" must not remove:
  // "../../a/../b" protects 6 units and gives "../../b".
  size_t protectedLength = 0;
  while (i < n) {
    // Each copied piece takes its own separator along, so one found here is a repeat; only at
    // position 0 does it stay.
    if (i > 0 && isSeparator(at(i))) {
      ++i;
      continue;
    }
    if (at(i) == u'.' && isSeparator(at(i + 1))) {
      i += 2;
      continue;
    }
    if (at(i) == u'.' && at(i + 1) == u'.' && isSeparator(at(i + 2))) {
      if (out.size() > protectedLength) {
        if (out.back() == u'/') out.pop_back();
        while (out.size() > protectedLength && out.back() != u'/') out.pop_back();
        i += 3;
        continue;
      }
      // Nothing left to remove: the "../" piece is kept and protected.
      protectedLength += 3;
    }
    // Copy one piece up to and including its separator.
    for (;;) {
      const char16_t c = at(i++);
      out += c == u'\\' ? u'/' : c;
      if (isSeparator(c) || i >= n) break;
    }
  }
  return out;
}

WString toAbsolutePath(WStringView path) {
  return normalizePath(joinPath(getCurrentDirectory(), {path}));
}

WString toRelativePath(WStringView path, WStringView base) {
  const WString a = toAbsolutePath(path);
  const WString b = toAbsolutePath(base);
  if (a == b) return u".";
  const std::vector<WString> pa = absolutePieces(a);
  const std::vector<WString> pb = absolutePieces(b);
  // Seen from "/w/c", "/w/a/b" shares the pieces "" and "w", goes up once for "c", then down into
  // the rest: "../a/b".
  size_t k = 0;
  while (k < pa.size() && k < pb.size() && pa[k] == pb[k]) ++k;
  std::vector<WString> pieces;
  for (size_t i = k; i < pb.size(); ++i) pieces.emplace_back(u"..");
  for (size_t i = k; i < pa.size(); ++i) pieces.push_back(pa[i]);
  const WString joined = joinPath(WStringView(), std::span<const WString>(pieces));
  // Empty when the two differ only by a trailing '/', which absolutePieces drops.
  return joined.empty() ? WString(u".") : joined;
}

}  // namespace vx
