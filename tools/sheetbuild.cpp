// Builds a sprite sheet: its texture pages from recipes, and its frame list
// (MessagePack, the numbers as floats, in logical pixels).
//
//   orrin-sheet-build <sheet.json> <output folder> [<depfile>]
//
// writes <output>/frames.msgpack (the subgroup's entry 0), <output>/page_<kkk>.png
// (entries k + 1, twice the logical size) and <output>/half/page_<kkk>.png
// (logical size, for the half-size data); the depfile names the JSON files read.
//
// sheet.json: {"pageWidth", "pageHeight" (logical), "pages": [[ops...], ...],
//              "frames": [{"texture", "frame": [x, y, w, h], "source": [x, y, w, h]}, ...]}
// "source" defaults to the untrimmed frame (0, 0, w, h). "frames" may instead
// name a JSON file beside the sheet holding that list, for sheets that share
// one frame layout.
//
// A sheet may instead be another one coloured anew:
//   {"base": "<sheet.json beside it>", "colours": {"#rrggbbaa": "#rrggbbaa", ...}}
// takes the base's pages and frames with every colour of its operations that
// equals a key drawn in the key's value. A colour the base never uses is
// refused, as a misspelt one would be.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/resource/spritesheet.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Rgba;

bool sameColour(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The colour operands of a drawing operation.
constexpr const char* kColourKeys[] = {"color", "from", "to"};

// The base sheet named by `recolour`, its operations' colours replaced.
nlohmann::json recoloured(const nlohmann::json& recolour, const std::filesystem::path& folder,
                          std::vector<std::filesystem::path>& read) {
  for (const auto& [key, value] : recolour.items()) {
    if (key != "comment" && key != "base" && key != "colours") {
      throw std::runtime_error("a coloured copy of a sheet has no key \"" + key + "\"");
    }
  }
  read.push_back(folder / recolour.at("base").get<std::string>());
  nlohmann::json sheet = orrin::tools::readJsonFile(read.back().string());
  if (sheet.contains("base")) throw std::runtime_error(read.back().string() + ": a base sheet has a base of its own");
  struct Swap {
    std::string name;
    Rgba from;
    std::string to;
    bool used = false;
  };
  std::vector<Swap> swaps;
  for (const auto& [from, to] : recolour.at("colours").items()) {
    orrin::tools::parseColor(to.get<std::string>());  // refuses a bad one here, not at its first use
    swaps.push_back({from, orrin::tools::parseColor(from), to.get<std::string>()});
  }
  for (nlohmann::json& page : sheet.at("pages")) {
    for (nlohmann::json& op : page) {
      for (const char* key : kColourKeys) {
        if (!op.contains(key)) continue;
        const Rgba colour = orrin::tools::parseColor(op[key].get<std::string>());
        for (Swap& swap : swaps) {
          if (!sameColour(colour, swap.from)) continue;
          op[key] = swap.to;
          swap.used = true;
          break;
        }
      }
    }
  }
  for (const Swap& swap : swaps) {
    if (!swap.used) throw std::runtime_error("the colour " + swap.name + " is not drawn in " + read.back().string());
  }
  return sheet;
}

void buildSheet(const std::string& recipePath, const std::filesystem::path& out,
                std::vector<std::filesystem::path>& read) {
  std::filesystem::path folder = std::filesystem::path(recipePath).parent_path();
  read.push_back(recipePath);
  nlohmann::json sheet = orrin::tools::readJsonFile(recipePath);
  if (sheet.contains("base")) {
    sheet = recoloured(sheet, folder, read);
    folder = read.back().parent_path();
  }
  const int width = sheet.at("pageWidth").get<int>();
  const int height = sheet.at("pageHeight").get<int>();
  const nlohmann::json& pages = sheet.at("pages");
  std::filesystem::create_directories(out / "half");

  const nlohmann::json& named = sheet.at("frames");
  if (named.is_string()) read.push_back(folder / named.get<std::string>());
  const nlohmann::json shared = named.is_string() ? orrin::tools::readJsonFile(read.back().string()) : nlohmann::json();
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
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: orrin-sheet-build <sheet.json> <output folder> [<depfile>]\n");
    return 2;
  }
  std::vector<std::filesystem::path> read;
  try {
    buildSheet(argv[1], argv[2], read);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-sheet-build: %s: %s\n", argv[1], error.what());
    return 1;
  }
  if (argc == 4) {
    std::string deps = (std::filesystem::path(argv[2]) / "frames.msgpack").string() + ":";
    for (const std::filesystem::path& path : read) deps += " " + path.string();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(argv[3]).parent_path(), ec);
    std::ofstream file(argv[3], std::ios::trunc);
    file << deps << "\n";
    if (!file.flush()) {
      std::fprintf(stderr, "orrin-sheet-build: %s: cannot be written\n", argv[3]);
      return 1;
    }
  }
  return 0;
}
