// sub0-build: subtitle lines ("start<TAB>end<TAB>text", times as
// [[h:]m:]s[.ms]) to a SUB0 subtitle file.
//   orrin-sub0-build <lines.txt> <out.sub>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "vx/movie/subtitle.h"
#include "vx/text/encoding.h"

namespace {

// Every line must have exactly three fields; the import would only log one that has not.
bool checkLines(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::istringstream lines(text.str());
  std::string line;
  int number = 0;
  bool ok = true;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t tabs = 0;
    for (char c : line) tabs += c == '\t';
    if (tabs != 2) {
      std::fprintf(stderr, "%s:%d: a line needs start, end and text separated by two tabs\n", path, number);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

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
  if (!checkLines(argv[1])) return 1;
  return subtitle.save(vx::utf8ToWide(argv[2])) ? 0 : 1;
}
