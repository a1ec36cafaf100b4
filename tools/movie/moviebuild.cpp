// movie-build: a movie recipe (JSON) to a WebM file.
//   orrin-movie-build <recipe.json> <out.webm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "movie/moviegen.h"

// Exits with 2 for a wrong argument count, 1 when a step fails and 0 once the movie is written.
// The output is opened only after the movie is built, so a bad recipe leaves an existing file at
// that path untouched.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <recipe.json> <out.webm>\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open the recipe\n", argv[1]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto recipe = orrin::movie::parseRecipe(text.str(), error);
  if (!recipe) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const auto movie = orrin::movie::buildMovie(*recipe, error);
  if (!movie) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = orrin::movie::writeWebm(*movie);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test below also catches a write that fails only at
  // the flush.
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write the movie\n", argv[2]);
    return 1;
  }
  return 0;
}
