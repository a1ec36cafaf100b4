// Builds a fixed map from its text source (content/maps/*.txt): the
// "tiled_bin.dat" entry the game reads (written with the game's own
// EncodeFixedMap) and the tileset pictures of "mapchip_fixed.cat", each
// tile of 128 x 128 logical texels, written at twice their logical size.
//
// The source, one statement a line ("#" starts a comment line):
//   map <width> <height>
//   tileset <id> <columns> <rows>
//   tile <tileset id> <column> <row> <style> <color> [<color>]
//       styles: fill, grass, cobble, planks, brick, roof, water, and two
//       markers on grass (first color): sign (a board on a post, of the
//       second color) and stones (a ring of stones of the second color)
//   legend <char> <tileset id> <column> <row> [h][v][d]   (flips)
//   layer <name> [priority <below|above>] [blend <alpha|add|screen>] [hidden]
//   grid ... end        the layer's tiles by legend character, one row a line
//   cells / grid ... end  the cell types: . Floor , Corridor + Entrance # Wall
//                       H HardWall I Impenetrable ~ Water f Fire D Door;
//                       a space or _ leaves the cell unset (it becomes HardWall)
//   rect <x> <y> <width> <height>   a room rectangle, in cells
//   property <name> <value>         a map property
// A layer's tileset list is the ids its tiles use, in ascending order. A
// grid row may be shorter than the map (the rest is empty); a longer row or
// more rows than the map's height is an error naming the line.
//
//   orrin-tiledmap-build <map.txt> <entry.bin> <tileset folder>
// writes <tileset folder>/tileset_<id>.png for every tileset.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/map/layers/fixedmapdata.h"
#include "game/map/layers/fixedmapwriter.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::Rgba;
using orrin::tools::mixBits;
using orrin::tools::shade;

constexpr int kScale = 2;
constexpr int kTile = 128;

struct TileRef {
  int tileset = 0, column = 0, row = 0, flags = 0;
};
struct TilePaint {
  int column = 0, row = 0;
  std::string style;
  Rgba a, b;
};
struct Tileset {
  int columns = 1, rows = 1;
  std::vector<TilePaint> tiles;
};
struct Layer {
  std::string name;
  std::string priority = "below";
  std::string blend = "alpha";
  bool visible = true;
  std::vector<std::string> rows;
};

// One tile of a tileset, drawn in its style; every style is opaque.
void PaintTile(Canvas& canvas, const TilePaint& t, uint32_t seed) {
  const int x0 = t.column * kTile * kScale;
  const int y0 = t.row * kTile * kScale;
  const int size = kTile * kScale;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t r = mixBits(seed ^ mixBits(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u));
      Rgba c = shade(t.a, static_cast<int>(r % 9u) - 4);
      const int lx = x / kScale, ly = y / kScale;
      if (t.style == "grass") {
        if (r % 23u == 0) c = t.b;
      } else if (t.style == "cobble") {
        const int bx = (lx + (ly / 32 % 2) * 16) % 32, by = ly % 32;
        if (bx < 3 || by < 3) c = t.b;
      } else if (t.style == "planks") {
        if (ly % 32 < 3 || (lx + (ly / 32) * 40) % 96 < 3) c = t.b;
      } else if (t.style == "brick") {
        const int bx = (lx + (ly / 16 % 2) * 16) % 32, by = ly % 16;
        if (bx < 2 || by < 2) c = t.b;
      } else if (t.style == "roof") {
        if (ly % 16 < 4) c = shade(t.b, static_cast<int>(r % 5u) - 2);
        if (lx < 4 || ly < 4 || lx >= kTile - 4 || ly >= kTile - 4) c = shade(t.b, -30);
      } else if (t.style == "water") {
        if ((ly + (lx / 32) * 6) % 24 < 2) c = t.b;
      } else if (t.style == "sign") {
        // The board, its edge a shade darker, on two posts.
        const bool board = lx >= 20 && lx < 108 && ly >= 18 && ly < 74;
        const bool edge = board && (lx < 24 || lx >= 104 || ly < 22 || ly >= 70);
        const bool post = ((lx >= 36 && lx < 44) || (lx >= 84 && lx < 92)) && ly >= 74 && ly < 112;
        if (edge || post) {
          c = shade(t.b, -40);
        } else if (board) {
          c = shade(t.b, static_cast<int>(r % 7u) - 3 - (ly % 14 < 2 ? 25 : 0));
        }
      } else if (t.style == "stones") {
        // Eight stones around the worn middle.
        const int dx = lx - 64, dy = ly - 64;
        if (dx * dx + dy * dy < 30 * 30) c = shade(t.a, -18 + static_cast<int>(r % 5u));
        static constexpr int kRing[8][2] = {{64, 20}, {95, 33}, {108, 64}, {95, 95},
                                            {64, 108}, {33, 95}, {20, 64}, {33, 33}};
        for (const auto& stone : kRing) {
          const int sx = lx - stone[0], sy = ly - stone[1];
          const int d2 = sx * sx + sy * sy;
          if (d2 < 11 * 11) c = shade(t.b, d2 > 8 * 8 ? -35 : (sx + sy < 0 ? 20 : 0));
        }
      } else if (t.style != "fill") {
        throw std::runtime_error("unknown tile style \"" + t.style + "\"");
      }
      canvas.at(x0 + x, y0 + y) = c;
    }
  }
}

int CellTypeOf(char c) {
  switch (c) {
    case '.': return 1;
    case ',': return 2;
    case '+': return 3;
    case '#': return 4;
    case 'H': return 5;
    case 'I': return 6;
    case '~': return 7;
    case 'f': return 8;
    case 'D': return 9;
    case ' ':
    case '_': return 0;
    default: return -1;
  }
}

class Source {
 public:
  explicit Source(const std::string& path) : path_(path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot be opened");
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
  }

  void Parse() {
    for (next_ = 0; next_ < lines_.size();) {
      const std::string line = lines_[next_++];
      std::istringstream words(line);
      std::string head;
      if (!(words >> head) || head[0] == '#') continue;
      if (head == "map") {
        words >> width_ >> height_;
        if (width_ < 1 || width_ > 127 || height_ < 1 || height_ > 127) Fail("the map size must be 1 to 127 each way");
      } else if (head == "tileset") {
        int id = 0;
        Tileset t;
        if (!(words >> id >> t.columns >> t.rows) || t.columns < 1 || t.rows < 1) Fail("tileset <id> <columns> <rows>");
        tilesets_[id] = t;
      } else if (head == "tile") {
        int id = 0;
        TilePaint p;
        std::string a, b;
        if (!(words >> id >> p.column >> p.row >> p.style >> a)) Fail("tile <tileset> <column> <row> <style> <color>");
        if (!(words >> b)) b = a;
        if (!tilesets_.count(id)) Fail("tileset " + std::to_string(id) + " is not declared");
        const Tileset& t = tilesets_[id];
        if (p.column < 0 || p.row < 0 || p.column >= t.columns || p.row >= t.rows) Fail("the tile lies outside its tileset");
        p.a = orrin::tools::parseColor(a);
        p.b = orrin::tools::parseColor(b);
        tilesets_[id].tiles.push_back(p);
      } else if (head == "legend") {
        std::string ch, flips;
        TileRef ref;
        if (!(words >> ch >> ref.tileset >> ref.column >> ref.row) || ch.size() != 1) {
          Fail("legend <char> <tileset> <column> <row> [flips]");
        }
        if (!tilesets_.count(ref.tileset)) Fail("tileset " + std::to_string(ref.tileset) + " is not declared");
        words >> flips;
        for (char f : flips) ref.flags |= f == 'h' ? TileFlipHorizontal : f == 'v' ? TileFlipVertical : f == 'd' ? TileFlipDiagonal : 0;
        legend_[ch[0]] = ref;
      } else if (head == "layer") {
        Layer layer;
        words >> layer.name;
        std::string key;
        while (words >> key) {
          if (key == "priority") {
            words >> layer.priority;
          } else if (key == "blend") {
            words >> layer.blend;
          } else if (key == "hidden") {
            layer.visible = false;
          } else {
            Fail("unknown layer setting \"" + key + "\"");
          }
        }
        layer.rows = ReadGrid();
        layers_.push_back(layer);
      } else if (head == "cells") {
        cells_ = ReadGrid();
        hasCells_ = true;
      } else if (head == "rect") {
        FixedMapRect r;
        if (!(words >> r.x >> r.y >> r.width >> r.height)) Fail("rect <x> <y> <width> <height>");
        rects_.push_back(r);
      } else if (head == "property") {
        std::string name, value;
        if (!(words >> name >> value)) Fail("property <name> <value>");
        properties_.emplace_back(name, value);
      } else {
        Fail("unknown statement \"" + head + "\"");
      }
    }
    if (width_ == 0) Fail("no map statement");
    if (!hasCells_) Fail("no cells grid");
  }

  FixedMapData Build() const {
    FixedMapData data;
    for (const Layer& layer : layers_) {
      auto record = std::make_unique<FixedMapLayer>();
      std::set<int> used;
      for (const std::string& row : layer.rows) {
        for (char c : row) {
          if (c != ' ') used.insert(legend_.at(c).tileset);
        }
      }
      record->tilesetIds.assign(used.begin(), used.end());
      for (size_t y = 0; y < layer.rows.size(); ++y) {
        for (size_t x = 0; x < layer.rows[y].size(); ++x) {
          const char c = layer.rows[y][x];
          if (c == ' ') continue;
          const TileRef& ref = legend_.at(c);
          const auto index = std::find(record->tilesetIds.begin(), record->tilesetIds.end(), ref.tileset) -
                             record->tilesetIds.begin();
          record->tiles.push_back({static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int16_t>(index),
                                   static_cast<int8_t>(ref.column), static_cast<int8_t>(ref.row),
                                   static_cast<int16_t>(ref.flags)});
        }
      }
      record->visible = layer.visible ? 1 : 0;
      record->properties.Set(PropertyHash("priority"), PropertyHash(layer.priority));
      record->properties.Set(PropertyHash("blend_mode"), PropertyHash(layer.blend));
      record->properties.Set(PropertyHash("name"), PropertyHash(layer.name));
      data.tileLayers.push_back(std::move(record));
    }
    auto cells = std::make_unique<FixedMapLayer>();
    cells->tilesetIds = {0};
    for (size_t y = 0; y < cells_.size(); ++y) {
      for (size_t x = 0; x < cells_[y].size(); ++x) {
        const int type = CellTypeOf(cells_[y][x]);
        if (type == 0) continue;
        cells->tiles.push_back({static_cast<int8_t>(x), static_cast<int8_t>(y), 0, static_cast<int8_t>(type % 4),
                                static_cast<int8_t>(type / 4), 0});
      }
    }
    data.cellTypeLayers.push_back(std::move(cells));
    auto group = std::make_unique<FixedMapRectGroup>();
    group->rects = rects_;
    data.rectGroups.push_back(std::move(group));
    for (const auto& [name, value] : properties_) data.properties.Set(PropertyHash(name), PropertyHash(value));
    return data;
  }

  void WriteTilesets(const std::string& folder) const {
    for (const auto& [id, tileset] : tilesets_) {
      Canvas canvas(tileset.columns * kTile * kScale, tileset.rows * kTile * kScale);
      canvas.fill({255, 0, 255, 255});  // tiles never painted show up loudly
      for (const TilePaint& tile : tileset.tiles) {
        PaintTile(canvas, tile, static_cast<uint32_t>(id * 1000 + tile.row * 31 + tile.column));
      }
      const std::string path = folder + "/tileset_" + std::to_string(id) + ".png";
      if (!canvas.writePng(path)) throw std::runtime_error(path + ": cannot be written");
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("line " + std::to_string(next_) + ": " + what);
  }

  // The lines after "grid" up to "end", checked against the map and legend.
  std::vector<std::string> ReadGrid() {
    std::string line;
    while (next_ < lines_.size() && lines_[next_].find_first_not_of(' ') == std::string::npos) ++next_;
    if (next_ >= lines_.size() || lines_[next_] != "grid") Fail("\"grid\" expected");
    ++next_;
    std::vector<std::string> rows;
    while (true) {
      if (next_ >= lines_.size()) Fail("\"end\" expected");
      line = lines_[next_++];
      if (line == "end") break;
      if (static_cast<int>(line.size()) > width_) Fail("the row is wider than the map");
      if (static_cast<int>(rows.size()) >= height_) Fail("more rows than the map is high");
      rows.push_back(line);
    }
    return rows;
  }

  std::string path_;
  std::vector<std::string> lines_;
  size_t next_ = 0;
  int width_ = 0, height_ = 0;
  std::map<int, Tileset> tilesets_;
  std::map<char, TileRef> legend_;
  std::vector<Layer> layers_;
  std::vector<std::string> cells_;
  bool hasCells_ = false;
  std::vector<FixedMapRect> rects_;
  std::vector<std::pair<std::string, std::string>> properties_;

 public:
  // Every grid character names a legend entry or a cell type.
  void Check() {
    for (const Layer& layer : layers_) {
      for (const std::string& row : layer.rows) {
        for (char c : row) {
          if (c != ' ' && !legend_.count(c)) throw std::runtime_error("layer " + layer.name + ": no legend for '" + c + "'");
        }
      }
    }
    for (const std::string& row : cells_) {
      for (char c : row) {
        if (CellTypeOf(c) < 0) throw std::runtime_error(std::string("cells: no cell type for '") + c + "'");
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: orrin-tiledmap-build <map.txt> <entry.bin> <tileset folder>\n");
    return 2;
  }
  try {
    Source source(argv[1]);
    source.Parse();
    source.Check();
    const std::vector<uint8_t> bytes = EncodeFixedMap(source.Build());
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string(argv[2]) + ": cannot be written");
    source.WriteTilesets(argv[3]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-tiledmap-build: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
