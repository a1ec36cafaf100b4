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
#include <filesystem>
#include <stdexcept>

#include "imagekit/imagekit.h"

namespace {

// The recipe's operations with every include replaced by the included ones.
nlohmann::json expandIncludes(const nlohmann::json& ops, const std::filesystem::path& dir, int depth) {
  if (depth > 8) throw std::runtime_error("includes nested more than 8 deep");
  nlohmann::json out = nlohmann::json::array();
  for (const nlohmann::json& op : ops) {
    if (op.value("op", "") != "include") {
      out.push_back(op);
      continue;
    }
    const std::filesystem::path path = dir / op.at("recipe").get<std::string>();
    const nlohmann::json included = orrin::tools::readJsonFile(path.string());
    for (const nlohmann::json& inner : expandIncludes(included.at("ops"), path.parent_path(), depth + 1)) {
      out.push_back(inner);
    }
  }
  return out;
}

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
    nlohmann::json recipe = orrin::tools::readJsonFile(argv[1]);
    recipe["ops"] = expandIncludes(recipe.at("ops"), std::filesystem::path(argv[1]).parent_path(), 0);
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
