// sub0-build: subtitle lines ("start<TAB>end<TAB>text", times as
// [[h:]m:]s[.ms]) to a SUB0 subtitle file.
//   orrin-sub0-build <lines.txt> <out.sub>
#include <cstdio>

#include "vx/movie/subtitle.h"
#include "vx/text/encoding.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <lines.txt> <out.sub>\n", argv[0]);
    return 2;
  }
  vx::Subtitle subtitle;
  if (!subtitle.loadText(vx::utf8ToWide(argv[1]), u"\t")) {
    std::fprintf(stderr, "%s: cannot open the subtitle lines\n", argv[1]);
    return 1;
  }
  return subtitle.save(vx::utf8ToWide(argv[2])) ? 0 : 1;
}
