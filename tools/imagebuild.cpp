// Renders image recipes (content/art) to PNG: the image at twice its logical
// size for the normal data and at its logical size for the half-size data.
//
//   orrin-image-build <recipe.json> <normal.png> [<half.png>]
#include <cstdio>
#include <exception>

#include "imagekit/imagekit.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: orrin-image-build <recipe.json> <normal.png> [<half.png>]\n");
    return 2;
  }
  try {
    const nlohmann::json recipe = orrin::tools::readJsonFile(argv[1]);
    for (int k = 2; k < argc; ++k) {
      const int scale = k == 2 ? 2 : 1;
      if (!orrin::tools::renderRecipe(recipe, scale).writePng(argv[k])) {
        std::fprintf(stderr, "orrin-image-build: %s: cannot be written\n", argv[k]);
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-image-build: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
