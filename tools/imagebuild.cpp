// Renders image recipes (content/art) to PNG: the image at twice its logical
// size for the normal data and at its logical size for the half-size data.
// An operation {"op": "include", "recipe": "<file>"} draws the operations of
// another recipe (a path relative to this one) in its place, so an atlas can
// keep the pieces of one window in a file of their own.
// A recipe with "trim": true is written without its clear border: only what
// shows, with a few clear pixels around it, and an oFFs chunk saying where
// that sits on the canvas (a portrait body is mostly clear canvas, and the
// game places it by the canvas size).
//
//   orrin-image-build <recipe.json> <normal.png> [<half.png>]
#include <cstdio>
#include <exception>

#include "imagekit/imagekit.h"

namespace {

// Clear pixels kept around what shows, so filtering at its edge reads what
// it read on the whole canvas; on even pixels, so the normal data's halved
// logical size and offset stay whole.
constexpr int kTrimMargin = 4;
constexpr int kTrimAlign = 2;

// The game reads an offset of 0, 0 as a picture stored whole, so one that
// shows at its top left corner is written whole.
bool write(const orrin::tools::Canvas& canvas, const char* path, bool trim) {
  const orrin::tools::Canvas::Box box = trim ? canvas.shownBox(kTrimMargin, kTrimAlign) : orrin::tools::Canvas::Box{};
  if (box.x == 0 && box.y == 0) return canvas.writePng(path);
  return canvas.cropped(box).writePngAt(path, box.x, box.y);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: orrin-image-build <recipe.json> <normal.png> [<half.png>]\n");
    return 2;
  }
  try {
    const nlohmann::json recipe = orrin::tools::readRecipeWithIncludes(argv[1]);
    for (int k = 2; k < argc; ++k) {
      const int scale = k == 2 ? 2 : 1;
      if (!write(orrin::tools::renderRecipe(recipe, scale), argv[k], recipe.value("trim", false))) {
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
