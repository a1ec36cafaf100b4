// Builds a sprite sheet: its texture pages from recipes, and its frame list
// (MessagePack, the numbers as floats, in logical pixels).
//
//   orrin-sheet-build <sheet.json> <output folder>
//
// writes <output>/frames.msgpack (the subgroup's entry 0), <output>/page_<kkk>.png
// (entries k + 1, twice the logical size) and <output>/half/page_<kkk>.png
// (logical size, for the half-size data).
//
// sheet.json: {"pageWidth", "pageHeight" (logical), "pages": [[ops...], ...],
//              "frames": [{"texture", "frame": [x, y, w, h], "source": [x, y, w, h]}, ...]}
// "source" defaults to the untrimmed frame (0, 0, w, h). "frames" may instead
// name a JSON file beside the sheet holding that list, for sheets that share
// one frame layout.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/resource/spritesheet.h"
#include "imagekit/imagekit.h"

namespace {

void buildSheet(const std::string& recipePath, const std::filesystem::path& out) {
  const nlohmann::json sheet = orrin::tools::readJsonFile(recipePath);
  const int width = sheet.at("pageWidth").get<int>();
  const int height = sheet.at("pageHeight").get<int>();
  const nlohmann::json& pages = sheet.at("pages");
  std::filesystem::create_directories(out / "half");

  const nlohmann::json& named = sheet.at("frames");
  const nlohmann::json shared =
      named.is_string()
          ? orrin::tools::readJsonFile((std::filesystem::path(recipePath).parent_path() / named.get<std::string>()).string())
          : nlohmann::json();
  std::vector<SpriteSheetFrame> frames;
  for (const nlohmann::json& item : named.is_string() ? shared : named) {
    SpriteSheetFrame frame;
    frame.texture = item.at("texture").get<int32_t>();
    if (frame.texture < 0 || size_t(frame.texture) >= pages.size()) {
      throw std::runtime_error("frame " + std::to_string(frames.size()) + " names a page the sheet lacks");
    }
    for (size_t k = 0; k < 4; ++k) frame.frame[k] = item.at("frame").at(k).get<float>();
    if (item.contains("source")) {
      for (size_t k = 0; k < 4; ++k) frame.source[k] = item["source"].at(k).get<float>();
    } else {
      frame.source[2] = frame.frame[2];
      frame.source[3] = frame.frame[3];
    }
    if (frame.frame[0] < 0 || frame.frame[1] < 0 || frame.frame[0] + frame.frame[2] > width ||
        frame.frame[1] + frame.frame[3] > height) {
      throw std::runtime_error("frame " + std::to_string(frames.size()) + " lies outside its page");
    }
    frames.push_back(frame);
  }
  const std::vector<uint8_t> list = WriteSpriteSheetFrames(frames);
  std::ofstream file(out / "frames.msgpack", std::ios::binary);
  file.write(reinterpret_cast<const char*>(list.data()), std::streamsize(list.size()));
  if (!file.flush()) throw std::runtime_error((out / "frames.msgpack").string() + ": cannot be written");

  for (size_t k = 0; k < pages.size(); ++k) {
    orrin::tools::Canvas page(width * 2, height * 2);
    orrin::tools::drawOps(page, pages[k], 2);
    char name[32];
    std::snprintf(name, sizeof name, "page_%03zu.png", k);
    if (!page.writePng((out / name).string()) || !page.halved().writePng((out / "half" / name).string())) {
      throw std::runtime_error(std::string(name) + ": cannot be written");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-sheet-build <sheet.json> <output folder>\n");
    return 2;
  }
  try {
    buildSheet(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-sheet-build: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
