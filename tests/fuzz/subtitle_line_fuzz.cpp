// libFuzzer target: arbitrary bytes as a subtitle text whose leading tags the
// game's movie player reads, from a buffer of exactly their size. The text
// left is a tail of the input.
#include <cstring>
#include <memory>
#include <string_view>

#include "game/movie/movieplayer.h"
#include "game/resource/bmpfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CTextureContainer container;
  static const Orrin::FontLib::CBmpFont font(&container);
  std::unique_ptr<char[]> copy(new char[size ? size : 1]);
  if (size) std::memcpy(copy.get(), data, size);
  const std::string_view text(copy.get(), size);
  SubtitleLine line;
  CMoviePlayer::parseSubtitleLine(line, text, font);
  if (line.text.size() > size || text.substr(size - line.text.size()) != line.text) __builtin_trap();
  if (line.color[3] != 1.0f) __builtin_trap();
  return 0;
}
