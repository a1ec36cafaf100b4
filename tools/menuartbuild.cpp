// orrin-menu-art-build: draws the menu texture group's pictures that the
// game reads by tables of its own, from those tables, so that the pictures
// and the rectangles cannot drift apart:
//   rich_text_icons.png  the message log's inline icons (entry 10, kLogIconFrames)
//   ui_saving.png        the saving indicator (entry 7, at the rectangle the game manager draws),
//                        over the pieces of the recipes named after the out dir, and beside
//                        them the crafting shop's pictures (craftshopart.h)
//   face_<n>.png         the sample main character's face sheet (seven expressions)
//   face_other.png       the face of a character without pictures of its own (entry 1)
//   face_nobody.png      the partner grid's place for going alone, its word in place of a face (entry 20)
//   portrait_<n>.png     the sample main character's portrait in each costume
//   face_<n>.png, portrait_<n>.png  the other sample characters' face sheets and portraits
//                        (kSampleCharacters)
//   ui_select.png        the character-select atlas (entry 5), from its piece table (selectart.h)
//   hud_<n>.png          the HUD skins of the sample main character (entry 18, and 27, 25 and 28
//                        for her costumes 1 to 3), of Kelvane (19), of Dolvane (21), of Pelk (22), of
//                        Bendrel (26), of Tirnessa (30), of Brisvane (31), of Dunvelle (32), of Faldune (34), of
//                        Pellidor (37), of Dremola (38), of PlayerNevelisk (33), of
//                        PlayerMorlevan (42), of Festrel (23) and of the ice fairy (39),
//                        from their CharacterHudRects
//   cross_arms.png       the cross menu's four arms (entry 9), from the menu's arm table, and
//                        beside them the configuration head bar's tab icons (headbarart.h) and
//                        the crafting shop's service icons and gear (craftshopart.h)
//   craft_portrait.png   the crafting shop's smith (entry 43, craftshopart.h)
//   ui_gallery.png       the gallery atlas (entry 2), from its piece table (galleryart.h); the
//                        gallery's emblem goes on cross_arms.png beside the other pieces
//   ui_gallery2.png      the second gallery atlas (entry 3): the pop-up bar's plate, the
//                        scenes' pictures, and the cut-ins' thumbnails and placeholders
//                        (galleryart.h)
//   actor_strip_<n>.png  the frame strips of the six actors the UI's actor picture draws from
//                        strips (menu_dictionary.cat entry n), from the picture's strip table
//   ui_dictionary_<n>.png the encyclopedia's sheets (entries 11 to 17: its frames, the
//                        portraits, the enemy icons, the trap pictures, the landform pictures,
//                        the condition icons and the barrage sheet), from its tables
//                        (dictionaryart.h)
// and, given --common, the common UI atlas (entry 6) at the two paths named: its image
// recipe's pieces and over them the crafting shop's (craftshopart.h), the key
// configuration's (keyconfigart.h) and the encyclopedia's orb marks (dictionaryart.h).
//
//   orrin-menu-art-build <out dir> --face <face.ttf> [--common <recipe> <normal.png> <half.png>]
//                        [<entry 7 recipe>...]
//
// The face writes the words some pictures carry (the cross menu's arms, the
// experience frames' captions, ...).
//
// The entry 7 recipes are image recipes (content/art/recipes) whose pieces
// share the atlas with the saving indicator; besides the image recipes'
// operations they may write capitals, digits and "/.-:" in a blocky font of
// our own: {"op": "text", "at": [x, y], "dot": 2, "text": "SCORE",
// "color": "#rrggbbaa", "shadow": "#rrggbbaa" (optional, one dot down right)},
// each character 6 dots wide and 7 high.
//
// Each picture is written at twice its logical size into <out dir> (the game
// halves textures when it loads them) and at 1x into <out dir>/half.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/app/saveindicator.h"
#include "game/art/characterportraits.h"
#include "game/art/crossmenuart.h"
#include "game/art/logiconframes.h"
#include "game/ui/actorrenderer.h"
#include "game/ui/craftshop/craftshopart.h"
#include "game/ui/gallery/galleryart.h"
#include "game/ui/headbarart.h"
#include "game/ui/hud/hudrects.h"
#include "game/ui/keyconfig/keyconfigart.h"
#include "game/ui/select/faceicongrid.h"
#include "game/ui/select/selectart.h"
#include "game/ui/slicedsprite.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/ui/uitextures.h"
#include "imagekit/canvastext.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::parseColor;
using orrin::tools::Rgba;
using orrin::tools::shade;
using orrin::tools::TextFace;

// Words (in the face given with --face) on one line, centred in the box
// (canvas pixels), at `pixels` or smaller to fit its width.
void Words(const TextFace& face, Canvas& canvas, const std::string& text, int x, int y, int w, int h, int pixels,
           const Rgba& colour) {
  face.drawCentred(canvas, text, x, y, w, h, pixels, colour);
}

// Words turned a quarter to the left, read from the bottom up, centred in
// the box (canvas pixels): a tall plate's name.
void RotatedWords(const TextFace& face, Canvas& canvas, const std::string& text, int x, int y, int w, int h,
                  int pixels, const Rgba& colour) {
  Canvas lying(h, w);
  face.drawCentred(lying, text, 0, 0, h, w, pixels, colour);
  for (int ly = 0; ly < w; ++ly) {
    for (int lx = 0; lx < h; ++lx) {
      const Rgba& c = lying.at(lx, ly);
      if (c.a != 0) canvas.blend(x + ly, y + h - 1 - lx, Rgba{c.r, c.g, c.b, 255}, c.a);
    }
  }
}

// The words cut out of what the canvas holds there: clear where they are
// written, so that a picture drawn in one flat colour still shows them.
void CutOutWords(const TextFace& face, Canvas& canvas, const std::string& text, int x, int y, int w, int h,
                 int pixels) {
  Canvas mask(w, h);  // the box alone: only its pixels are cut
  face.drawCentred(mask, text, 0, 0, w, h, pixels, parseColor("#ffffffff"));
  for (int py = std::max(0, y); py < std::min(canvas.height(), y + h); ++py) {
    for (int px = std::max(0, x); px < std::min(canvas.width(), x + w); ++px) {
      Rgba& c = canvas.at(px, py);
      c.a = static_cast<uint8_t>(c.a * (255 - mask.at(px - x, py - y).a) / 255);
    }
  }
}

constexpr int kScale = 2;
// The sample main character's HUD skin: costume 0 of character 45; Pelk's
// (character 2), worn while Pelk leads; Dremola's (character 1), in her plum.
constexpr int32_t kSampleHudSkin = 18;
constexpr int32_t kPelkHudSkin = 22;
// Kelvane's (character 81), worn while she leads: her robe's ochre with her dishes' blue rims.
constexpr int32_t kKelvaneHudSkin = 19;
constexpr const char* kKelvaneHudPlate = "#5a3a1698";
constexpr const char* kKelvaneHudAccent = "#7a9ae0ff";
// Dolvane's (character 89), worn while she leads: her tunic's moss with her pet's gold.
constexpr int32_t kDolvaneHudSkin = 21;
constexpr const char* kDolvaneHudPlate = "#2a402498";
constexpr const char* kDolvaneHudAccent = "#e8c050ff";
// Tirnessa's (character 9), worn while she leads: her dress's crimson with her sword's flame.
constexpr int32_t kTirnessaHudSkin = 30;
// Bendrel's (character 30), worn while she leads: her dress's black with her stars' gold.
constexpr int32_t kBendrelHudSkin = 26;
constexpr const char* kBendrelHudPlate = "#1c1c2898";
constexpr const char* kBendrelHudAccent = "#f0d048ff";
constexpr const char* kTirnessaHudPlate = "#5a101898";
constexpr const char* kTirnessaHudAccent = "#ffa030ff";
// Brisvane's (character 50), worn while she leads: her apron's slate with her knives' silver.
constexpr int32_t kBrisvaneHudSkin = 31;
constexpr const char* kBrisvaneHudPlate = "#28303c98";
constexpr const char* kBrisvaneHudAccent = "#d0d8e8ff";
// Dunvelle's (character 52), worn while she leads: her coat's blue with her lantern's amber.
constexpr int32_t kDunvelleHudSkin = 32;
constexpr const char* kDunvelleHudPlate = "#14405898";
constexpr const char* kDunvelleHudAccent = "#f5a030ff";
// Faldune's (character 118), worn while she leads: the night's indigo with her ears' white.
constexpr int32_t kFalduneHudSkin = 34;
constexpr const char* kFalduneHudPlate = "#22285498";
constexpr const char* kFalduneHudAccent = "#f0ecf8ff";
// Pellidor's (character 66), worn while she leads: her river's blue with her sleeve's silver.
constexpr int32_t kPellidorHudSkin = 37;
constexpr const char* kPellidorHudPlate = "#1a3e5898";
constexpr const char* kPellidorHudAccent = "#c8e0ecff";
// PlayerNevelisk's (character 161, the wide table with her five mask icons), worn while she
// leads: her masks' lacquer red with their gold; PlayerMorlevan's (character 163): the
// meadow's green with the seasons' gold.
constexpr int32_t kNeveliskHudSkin = 33;
constexpr const char* kNeveliskHudPlate = "#4a141c98";
constexpr const char* kNeveliskHudAccent = "#f0c040ff";
constexpr int32_t kMorlevanHudSkin = 42;
constexpr const char* kMorlevanHudPlate = "#1c402498";
constexpr const char* kMorlevanHudAccent = "#f0d870ff";
constexpr int32_t kDremolaHudSkin = 38;
constexpr const char* kDremolaHudPlate = "#3a203898";
constexpr const char* kDremolaHudAccent = "#d8b0e8ff";
// Festrel's (character 36), worn while she leads: her coat's crimson with her hair's gold.
constexpr int32_t kFestrelHudSkin = 23;
constexpr const char* kFestrelHudPlate = "#4a182098";
constexpr const char* kFestrelHudAccent = "#e8c050ff";
// PlayerFrelka's (character 162), worn while she leads: the frost's deep blue with her bow's cyan.
constexpr int32_t kPlayerFrelkaHudSkin = 39;
constexpr const char* kPlayerFrelkaHudPlate = "#16345c98";
constexpr const char* kPlayerFrelkaHudAccent = "#a8ecfcff";
// The main character's costume skins (costumes 1 to 3), each plate in the costume's own tint.
struct CostumeHudSkin {
  int32_t texture;
  const char* plate;
  const char* accent;
};
constexpr CostumeHudSkin kCostumeHudSkins[] = {
    {27, "#3c202898", "#f07060ff"}, {25, "#3c182098", "#f0f0f0ff"}, {28, "#18343c98", "#60d0f0ff"}};
constexpr const char* kHudPlate = "#20283c98";
constexpr const char* kHudAccent = "#f0c860ff";
// The main character's costumes, each with its own portrait entry.
constexpr int32_t kCostumeCount = 4;

// The other characters the sample content has pictures for: hair and coat.
struct SampleCharacter {
  int32_t character;
  const char* hair;
  const char* coat;
};
constexpr SampleCharacter kSampleCharacters[] = {{52, "#28386eff", "#4a7a9aff"}, {68, "#7a2a2aff", "#9a6a2aff"}};
constexpr const char* kMainHair = "#6a4020ff";

struct Box {
  int x, y, w, h;
};

Box Scaled(const Orrin::UI::UvRect& r) {
  return {static_cast<int>(r.left) * kScale, static_cast<int>(r.top) * kScale,
          static_cast<int>(r.right - r.left) * kScale, static_cast<int>(r.bottom - r.top) * kScale};
}

bool Write(const Canvas& canvas, const std::filesystem::path& dir, const std::string& name) {
  if (!canvas.writePng((dir / name).string()) || !canvas.halved().writePng((dir / "half" / name).string())) {
    std::fprintf(stderr, "orrin-menu-art-build: cannot write %s\n", name.c_str());
    return false;
  }
  return true;
}

// An icon: a rounded tile in one of eight hues, with one of eight marks, so
// every number looks different.
void DrawLogIcon(Canvas& canvas, int number, const Box& b) {
  static const char* hues[] = {"#d04040ff", "#e0a030ff", "#50b050ff", "#4080e0ff",
                               "#a060d0ff", "#40c0c0ff", "#c0c0c0ff", "#a07040ff"};
  const Rgba hue = parseColor(hues[number % 8]);
  canvas.ellipse(b.x, b.y, b.w, b.h, shade(hue, -80));
  canvas.ellipse(b.x + 3, b.y + 3, b.w - 6, b.h - 6, hue);
  const Rgba mark = parseColor("#fffff0ff");
  const int cx = b.x + b.w / 2, cy = b.y + b.h / 2, u = b.w / 8;
  switch (number / 8) {
    case 0: canvas.fillRect(cx - u, cy - 3 * u, 2 * u, 6 * u, mark); break;                   // blade
    case 1: canvas.frame(cx - 2 * u, cy - 2 * u, 4 * u, 4 * u, u, mark); break;              // shield
    case 2: canvas.ellipse(cx - 2 * u, cy - 2 * u, 4 * u, 4 * u, mark); break;               // orb
    case 3: canvas.fillRect(cx - 3 * u, cy - u / 2, 6 * u, u, mark); canvas.fillRect(cx - u / 2, cy - 3 * u, u, 6 * u, mark); break;
    case 4: canvas.fillRect(cx - 2 * u, cy - 2 * u, 4 * u, 4 * u, mark); break;              // card
    case 5: canvas.fillRect(cx - 3 * u, cy + u, 6 * u, u, mark); canvas.fillRect(cx - u, cy - 3 * u, 2 * u, 4 * u, mark); break;
    case 6: canvas.ellipse(cx - 3 * u, cy - u, 6 * u, 2 * u, mark); break;                   // leaf
    default: canvas.frame(cx - 3 * u, cy - 3 * u, 6 * u, 6 * u, u / 2 + 1, mark); break;     // mark
  }
}

Canvas DrawLogIcons() {
  const int size = static_cast<int>(kLogIconSheetSize) * kScale;
  Canvas canvas(size, size);
  for (int i = 0; i < kLogIconCount; ++i) DrawLogIcon(canvas, i, Scaled(kLogIconFrames[static_cast<size_t>(i)]));
  return canvas;
}

// The blocky font of the text operation: 5 x 7 dots per character.
struct BlockGlyph {
  char c;
  const char* rows[7];
};
constexpr BlockGlyph kBlockGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
};

const BlockGlyph* FindBlockGlyph(char c) {
  for (const BlockGlyph& g : kBlockGlyphs) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// A text operation as rectangle operations (one per run of dots in a row);
// throws on a character the font does not have.
void AppendBlockText(const nlohmann::json& op, nlohmann::json& out) {
  const int x0 = op.at("at").at(0).get<int>();
  const int y0 = op.at("at").at(1).get<int>();
  const int dot = op.value("dot", 1);
  const std::string text = op.at("text").get<std::string>();
  std::vector<std::string> colours;
  if (op.contains("shadow")) colours.push_back(op.at("shadow").get<std::string>());
  colours.push_back(op.at("color").get<std::string>());
  for (size_t pass = 0; pass < colours.size(); ++pass) {
    const int shift = pass + 1 < colours.size() ? dot : 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') continue;
      const BlockGlyph* glyph = FindBlockGlyph(text[i]);
      if (glyph == nullptr) throw std::runtime_error(std::string("text: no glyph for '") + text[i] + "'");
      const int left = x0 + static_cast<int>(i) * 6 * dot + shift;
      for (int row = 0; row < 7; ++row) {
        const std::string line = glyph->rows[row];
        for (int column = 0; column < 5;) {
          if (line[static_cast<size_t>(column)] != '#') {
            ++column;
            continue;
          }
          int end = column;
          while (end < 5 && line[static_cast<size_t>(end)] == '#') ++end;
          out.push_back({{"op", "rect"},
                         {"rect", {left + column * dot, y0 + row * dot + shift, (end - column) * dot, dot}},
                         {"color", colours[pass]}});
          column = end;
        }
      }
    }
  }
}

// A recipe's operations with every text operation written out as rectangles.
nlohmann::json ExpandBlockText(const nlohmann::json& ops) {
  nlohmann::json out = nlohmann::json::array();
  for (const nlohmann::json& op : ops) {
    if (op.value("op", "") == "text") {
      AppendBlockText(op, out);
    } else {
      out.push_back(op);
    }
  }
  return out;
}

// The crafting shop's pictures on the saving indicator's atlas: the top
// menu's workshop scene, tool board and plate, the message box's crest and
// wings, the styles' and results' banners and the confirm frames' bands,
// each a plate of its own hue with a mark, so that every one reads apart.
void DrawCraftPictures(Canvas& canvas) {
  namespace art = Orrin::UI::craftart;
  const Rgba edge = parseColor("#f0dca8ff");
  const Rgba ink = parseColor("#fff6e0ff");
  const Rgba dark = parseColor("#2a1c10ff");
  auto plate = [&](const Orrin::UI::UvRect& r, const char* hue) {
    const Box b = Scaled(r);
    const Rgba c = parseColor(hue);
    canvas.gradient(b.x, b.y, b.w, b.h, shade(c, 40), shade(c, -40), true);
    canvas.frame(b.x, b.y, b.w, b.h, std::max(2, std::min(b.w, b.h) / 12), edge);
    return b;
  };
  // The workshop: a warm wall, a floor line and an anvil by a glowing forge.
  Box b = plate(art::kTopPictureA, "#5a3820ff");
  canvas.fillRect(b.x + 8, b.y + b.h * 3 / 4, b.w - 16, 6, edge);
  canvas.fillRect(b.x + b.w / 4, b.y + b.h / 2, b.w / 4, b.h / 8, dark);
  canvas.fillRect(b.x + b.w / 4 + b.w / 16, b.y + b.h / 2 + b.h / 8, b.w / 8, b.h / 8, dark);
  canvas.ellipse(b.x + b.w * 5 / 8, b.y + b.h / 4, b.w / 4, b.h / 2, parseColor("#ffb040c0"));
  canvas.ellipse(b.x + b.w * 11 / 16, b.y + b.h * 3 / 8, b.w / 8, b.h / 4, parseColor("#fff0a0ff"));
  // The tool board: a hammer and tongs hung on pegs.
  b = plate(art::kTopPictureB, "#6a4a2aff");
  canvas.fillRect(b.x + b.w / 4, b.y + b.h / 5, b.w / 12, b.h * 3 / 5, ink);
  canvas.fillRect(b.x + b.w / 6, b.y + b.h / 5, b.w / 4, b.h / 10, ink);
  canvas.fillRect(b.x + b.w * 5 / 8, b.y + b.h / 5, b.w / 16, b.h * 3 / 5, ink);
  canvas.fillRect(b.x + b.w * 3 / 4, b.y + b.h / 5, b.w / 16, b.h * 3 / 5, ink);
  // The name plate under the smith.
  b = plate(art::kTopPlate, "#302418ff");
  canvas.fillRect(b.x + 12, b.y + b.h - 10, b.w - 24, 3, edge);
  // The crest: a round shield with a hammer, and the wings either side.
  b = Scaled(art::kHeaderCrest);
  canvas.ellipse(b.x + b.w / 4, b.y, b.w / 2, b.h, parseColor("#4a3018ff"));
  canvas.ellipse(b.x + b.w / 4 + 10, b.y + 10, b.w / 2 - 20, b.h - 20, parseColor("#b08040ff"));
  canvas.fillRect(b.x + b.w / 2 - 8, b.y + b.h / 4, 16, b.h / 2, ink);
  canvas.fillRect(b.x + b.w / 2 - 40, b.y + b.h / 4, 80, 28, ink);
  b = Scaled(art::kHeaderWing);
  for (int k = 0; k < 4; ++k) {
    canvas.fillRect(b.x + k * b.w / 8, b.y + k * b.h / 5, b.w - k * b.w / 8, b.h / 5, shade(parseColor("#b08040ff"), -k * 20));
  }
  // The message styles' banners, then the success banner and the failure one.
  const char* styleHues[] = {"#305890ff", "#2c7a58ff", "#7a3a3aff", "#8a7a30ff", "#5a3a7aff"};
  for (size_t k = 0; k < std::size(art::kMessageStylePictures); ++k) {
    b = plate(art::kMessageStylePictures[k], styleHues[k]);
    canvas.ellipse(b.x + b.w / 2 - b.h / 4, b.y + b.h / 4, b.h / 2, b.h / 2, ink);
  }
  b = plate(art::kResultTitles[1], "#4a4a58ff");
  canvas.fillRect(b.x + b.w / 2 - b.h / 4, b.y + b.h / 2 - 6, b.h / 2, 12, ink);
  // The confirm frames' bands and the result frames' pictures: plain strips
  // with a light rule along their length.
  const Orrin::UI::UvRect* bands[] = {&art::kConfirmPictures[0], &art::kConfirmPictures[1], &art::kWideBandPicture,
                                       &art::kConfirmPictures[3], &art::kConfirmPictures[4], &art::kResultPictures[1]};
  const char* bandHues[] = {"#704020ff", "#406070ff", "#705030ff", "#3a5a3aff", "#603a60ff", "#504030ff"};
  for (size_t k = 0; k < std::size(bands); ++k) {
    b = plate(*bands[k], bandHues[k]);
    if (b.w > b.h) {
      canvas.fillRect(b.x + 12, b.y + b.h / 2 - 2, b.w - 24, 4, edge);
    } else {
      canvas.fillRect(b.x + b.w / 2 - 2, b.y + 12, 4, b.h - 24, edge);
    }
  }
}

// The saving indicator over the pieces of the recipes that share its atlas.
Canvas DrawSavingIndicator(const std::vector<nlohmann::json>& recipes) {
  const Orrin::UI::UvRect& r = saveindicator::kSource;
  int width = std::max(static_cast<int>(r.right + 4), Orrin::UI::craftart::kPictureAtlasWidth);
  int height = std::max(static_cast<int>(r.bottom + 1), Orrin::UI::craftart::kPictureAtlasHeight);
  for (const nlohmann::json& recipe : recipes) {
    width = std::max(width, recipe.at("width").get<int>());
    height = std::max(height, recipe.at("height").get<int>());
  }
  Canvas canvas(width * kScale, height * kScale);
  for (const nlohmann::json& recipe : recipes) orrin::tools::drawOps(canvas, ExpandBlockText(recipe.at("ops")), kScale);
  const Box b = Scaled(r);
  // A dark plate fading out to the right, a turning disc and three dots, all
  // in the top 70 texels: the frame's bottom edge cuts the rest.
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#101830e0"), parseColor("#10183000"), false);
  canvas.fillRect(b.x, b.y + 4, b.w * 2 / 3, 4, parseColor("#f0c860ff"));
  canvas.fillRect(b.x, b.y + 132, b.w * 2 / 3, 4, parseColor("#f0c860ff"));
  const int disc = 112;
  const int discX = b.x + 30, discY = b.y + 12;
  canvas.ellipse(discX, discY, disc, disc, parseColor("#f0f4ffff"));
  canvas.ellipse(discX + disc / 4, discY + disc / 4, disc / 2, disc / 2, parseColor("#4060a0ff"));
  canvas.ellipse(discX + disc / 2 - 8, discY + 8, 16, 16, parseColor("#f0c860ff"));
  for (int dot = 0; dot < 3; ++dot) {
    canvas.ellipse(discX + disc + 50 + dot * 70, discY + disc / 2 - 14, 28, 28, parseColor("#e8ecf8ff"));
  }
  DrawCraftPictures(canvas);
  return canvas;
}

// One face: skin, hair, eyes and mouth by expression.
void DrawFace(Canvas& canvas, const Box& b, eFaceExpression expression, const Rgba& hair, bool generic) {
  const Rgba outline = parseColor("#302018ff");
  Rgba skin = parseColor(generic ? "#b8b8c8ff" : "#f0c8a0ff");
  if (expression == eFaceExpression::LowHealth) skin = parseColor("#d8d0c8ff");
  if (expression == eFaceExpression::BadCondition) skin = parseColor("#c0d0a0ff");
  const Rgba back = expression == eFaceExpression::Berserk ? parseColor("#802020ff") : parseColor("#283048ff");
  canvas.gradient(b.x, b.y, b.w, b.h, shade(back, 30), back, true);
  const int u = b.w / 16;
  canvas.ellipse(b.x + 3 * u, b.y + 3 * u, 10 * u, 12 * u, outline);
  canvas.ellipse(b.x + 3 * u + 3, b.y + 3 * u + 3, 10 * u - 6, 12 * u - 6, skin);
  canvas.ellipse(b.x + 2 * u, b.y + u, 12 * u, 6 * u, hair);
  canvas.fillRect(b.x + 3 * u, b.y + 3 * u, 10 * u, 2 * u, hair);
  const int eyeY = b.y + 8 * u;
  const Rgba eye = expression == eFaceExpression::Berserk ? parseColor("#e02020ff") : outline;
  for (int side = 0; side < 2; ++side) {
    const int ex = b.x + (side == 0 ? 5 : 9) * u;
    if (expression == eFaceExpression::LowHealth || (expression == eFaceExpression::Hurt && side == 1)) {
      canvas.fillRect(ex, eyeY + u / 2, 2 * u, u / 2, outline);  // closed
    } else {
      canvas.ellipse(ex, eyeY, 2 * u, 2 * u, eye);
    }
    if (expression == eFaceExpression::Berserk) canvas.fillRect(ex, eyeY - u, 2 * u, u / 2, outline);
  }
  const int mouthX = b.x + 6 * u, mouthY = b.y + 11 * u + u / 2;
  switch (expression) {
    case eFaceExpression::Healthy: canvas.ellipse(mouthX, mouthY - u / 2, 4 * u, 2 * u, parseColor("#a03030ff")); break;
    case eFaceExpression::Hungry: canvas.ellipse(mouthX + u, mouthY - u, 2 * u, 3 * u, parseColor("#501818ff")); break;
    case eFaceExpression::Berserk: canvas.fillRect(mouthX, mouthY, 4 * u, u, parseColor("#ffffffff")); break;
    case eFaceExpression::BadCondition:
      for (int k = 0; k < 4; ++k) canvas.fillRect(mouthX + k * u, mouthY + (k % 2) * u / 2, u, u / 2, outline);
      break;
    default: canvas.fillRect(mouthX, mouthY, 4 * u, u / 2, outline); break;
  }
  if (expression == eFaceExpression::LowHealth) canvas.ellipse(b.x + 12 * u, b.y + 5 * u, u, 2 * u, parseColor("#80c0ffff"));
}

Canvas DrawFaceSheet(int32_t character, const char* hair) {
  const int size = kFaceSheetSize * kScale;
  Canvas canvas(size, size);
  for (int frame = 0; frame < kFaceFrameCount; ++frame) {
    DrawFace(canvas, Scaled(GetCharacterFaceFrame(character, frame, 0)), static_cast<eFaceExpression>(frame),
             parseColor(hair), false);
  }
  return canvas;
}

Canvas DrawOtherFace() {
  const Orrin::UI::UvRect frame = GetCharacterFaceFrame(-1, 0, 0);
  Canvas canvas(static_cast<int>(frame.right + 1) * kScale, static_cast<int>(frame.bottom + 1) * kScale);
  DrawFace(canvas, Scaled(frame), eFaceExpression::Healthy, parseColor("#505868ff"), true);
  return canvas;
}

void DrawCaption(Canvas& canvas, const Orrin::UI::UvRect& r, const char* text, int dot, const char* colour,
                 const char* shadow);

// The partner grid's place for going alone: the face frame's size, an empty
// outline where a face would be and the word across it in the blocky font.
Canvas DrawNobodyFace() {
  const Orrin::UI::UvRect frame = GetCharacterFaceFrame(Orrin::UI::kNoCandidate, Orrin::UI::CharacterSelectIcon::kFaceFrame, 0);
  Canvas canvas(static_cast<int>(frame.right + 1) * kScale, static_cast<int>(frame.bottom + 1) * kScale);
  const Box b = Scaled(frame);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#283040ff"), parseColor("#182028ff"), true);
  const int r = std::min(b.w, b.h) * 3 / 8;
  canvas.ellipse(b.x + b.w / 2 - r, b.y + b.h / 2 - r, 2 * r, 2 * r, parseColor("#485468ff"));
  canvas.ellipse(b.x + b.w / 2 - r + 8, b.y + b.h / 2 - r + 8, 2 * r - 16, 2 * r - 16, parseColor("#202838ff"));
  // The word at the largest dot size that fits it with a margin.
  const int columns = 5 * 6 - 1;
  const int fw = static_cast<int>(frame.right - frame.left), fh = static_cast<int>(frame.bottom - frame.top);
  DrawCaption(canvas, frame, "ALONE", std::max(1, std::min((fw * 7 / 8) / columns, (fh / 2) / 7)), "#f0e8d0ff",
              "#000000c0");
  return canvas;
}

// A standing figure filling the portrait rectangle: coat, head, hair and the lamp in hand;
// the coat's colour tells the costumes apart.
Canvas DrawPortrait(const Orrin::UI::UvRect& rect, const Rgba& coat, const Rgba& hair) {
  Canvas canvas(static_cast<int>(rect.right + 1) * kScale, static_cast<int>(rect.bottom + 1) * kScale);
  const Box b = Scaled(rect);
  const int u = b.w / 20, v = b.h / 24;
  const Rgba outline = parseColor("#302018ff");
  canvas.ellipse(b.x + 5 * u, b.y + 8 * v, 10 * u, 17 * v, outline);
  canvas.ellipse(b.x + 5 * u + 4, b.y + 8 * v + 4, 10 * u - 8, 17 * v - 8, coat);
  canvas.fillRect(b.x + 6 * u, b.y + 16 * v, 8 * u, v / 2, parseColor("#503018ff"));  // the belt
  canvas.ellipse(b.x + 7 * u, b.y + 2 * v, 6 * u, 7 * v, outline);
  canvas.ellipse(b.x + 7 * u + 4, b.y + 2 * v + 4, 6 * u - 8, 7 * v - 8, parseColor("#f0c8a0ff"));
  canvas.ellipse(b.x + 6 * u, b.y + v, 8 * u, 4 * v, hair);
  canvas.ellipse(b.x + 8 * u, b.y + 5 * v, u, u, outline);
  canvas.ellipse(b.x + 11 * u, b.y + 5 * v, u, u, outline);
  // The lamp, glowing.
  canvas.ellipse(b.x + 13 * u, b.y + 11 * v, 6 * u, 6 * u, parseColor("#fff0a060"));
  canvas.fillRect(b.x + 15 * u, b.y + 13 * v, 2 * u, 2 * v, parseColor("#ffe070ff"));
  canvas.frame(b.x + 15 * u, b.y + 13 * v, 2 * u, 2 * v, 3, outline);
  return canvas;
}


// A HUD skin atlas: every piece of the skin's rectangle table, drawn as what
// it is (plates, backdrops, mode icons, barrage icons and wheel, frames).
Canvas DrawHudSkin(const TextFace& face, const Orrin::UI::HudSkinArt& art, const char* plateColour,
                   const char* accent) {
  using Orrin::UI::eHudPiece;
  Canvas canvas(Orrin::UI::kHudAtlasWidth * kScale, Orrin::UI::kHudAtlasHeight * kScale);
  const Rgba edge = parseColor("#e8d8a8ff");
  // Translucent, so that what walks under the HUD's frames still shows.
  const Rgba plate = parseColor(plateColour);
  auto box = [&](eHudPiece piece) { return Scaled(art.Piece(piece)); };
  auto platePiece = [&](eHudPiece piece, const char* accent) {
    const Box b = box(piece);
    if (b.w <= 0 || b.h <= 0) return;
    canvas.gradient(b.x, b.y, b.w, b.h, shade(plate, 25), plate, true);
    canvas.frame(b.x, b.y, b.w, b.h, 4, edge);
    canvas.fillRect(b.x + 8, b.y + 8, b.w / 4, 4, parseColor(accent));
  };
  for (eHudPiece p : {eHudPiece::Bar, eHudPiece::PartnerHpGauge, eHudPiece::Power, eHudPiece::PlayerLevelMin,
                      eHudPiece::DialogFrameDeco1,
                      eHudPiece::EquipExpFrame, eHudPiece::EquipExpFrame2, eHudPiece::FloorFrame,
                      eHudPiece::FloorFrameNoLevel, eHudPiece::MoneyFrame, eHudPiece::ShotFrameMin,
                      eHudPiece::ShotRevolverFrame, eHudPiece::Extended}) {
    platePiece(p, accent);
  }
  // The cross menu's experience frames: a plate slanting away from the
  // centre, with a round socket for the face or slot icon on the outer side
  // (the left column's on the left, the right column's on the right) and a
  // bed under the numbers.
  for (eHudPiece p : {eHudPiece::CrossmenuExpFrame1, eHudPiece::CrossmenuExpFrame2}) {
    const Box b = box(p);
    if (b.w <= 0 || b.h <= 0) continue;
    const bool left = p == eHudPiece::CrossmenuExpFrame1;
    canvas.gradient(b.x, b.y, b.w, b.h, shade(plate, 35), plate, true);
    canvas.frame(b.x, b.y, b.w, b.h, 3, edge);
    const int socket = b.h - 24;
    const int socketX = left ? b.x + 12 : b.x + b.w - 12 - socket;
    canvas.ellipse(socketX - 4, b.y + 8, socket + 8, socket + 8, edge);
    canvas.ellipse(socketX, b.y + 12, socket, socket, parseColor("#384868ff"));
    const int bedX = left ? b.x + socket + 40 : b.x + 24;
    canvas.fillRect(bedX, b.y + b.h - 40, b.w - socket - 64, 28, parseColor("#10182880"));
    canvas.fillRect(bedX, b.y + b.h - 14, (b.w - socket - 64) / 3, 4, parseColor(accent));
    // What the frame's numbers are: the level, then the experience within
    // the level over what the level spans (their places: the frame's table).
    const int levelX = left ? 74 : 56, expX = left ? 146 : 138, slashX = left ? 283 : 275;
    Words(face, canvas, "LV", b.x + levelX * kScale, b.y + 34 * kScale, 24 * kScale, 20 * kScale, 11 * kScale, edge);
    Words(face, canvas, "EXP", b.x + expX * kScale, b.y + 40 * kScale, 44 * kScale, 20 * kScale, 11 * kScale, edge);
    Words(face, canvas, "/", b.x + slashX * kScale, b.y + 40 * kScale, 14 * kScale, 20 * kScale, 12 * kScale, edge);
  }
  // The portraits' backdrops: a round window in a plate.
  for (eHudPiece p : {eHudPiece::PlayerFace, eHudPiece::PartnerFace}) {
    const Box b = box(p);
    canvas.fillRect(b.x, b.y, b.w, b.h, plate);
    canvas.frame(b.x, b.y, b.w, b.h, 4, edge);
    canvas.ellipse(b.x + 10, b.y + 10, b.w - 20, b.h - 20, parseColor("#384868ff"));
  }
  // The partner's mode icons: a badge with one mark per mode, in the part of
  // the rectangle a mode picture fills.
  const eHudPiece modes[] = {eHudPiece::CommandAccompany, eHudPiece::CommandAttack, eHudPiece::CommandExplore,
                             eHudPiece::CommandStay};
  const char* modeHues[] = {"#50b050ff", "#d04040ff", "#4080e0ff", "#c0c0c0ff"};
  for (int m = 0; m < 4; ++m) {
    Box b = box(modes[m]);
    b.w = std::min(b.w, Orrin::UI::kModeIconPictureWidth * kScale);
    b.h = std::min(b.h, Orrin::UI::kModeIconPictureHeight * kScale);
    const Rgba hue = parseColor(modeHues[m]);
    canvas.gradient(b.x, b.y, b.w, b.h, shade(hue, 30), shade(hue, -40), true);
    canvas.frame(b.x, b.y, b.w, b.h, 3, edge);
    const int u = b.h / 6;
    for (int k = 0; k <= m; ++k) canvas.ellipse(b.x + 2 * u + k * 3 * u, b.y + 2 * u, 2 * u, 2 * u, edge);
  }
  // The wheel and the four barrage icons (and the wide skin's five more).
  const Box wheel = box(eHudPiece::ShotRevolver);
  canvas.ellipse(wheel.x, wheel.y, wheel.w, wheel.h, edge);
  canvas.ellipse(wheel.x + 6, wheel.y + 6, wheel.w - 12, wheel.h - 12, parseColor("#283048ff"));
  const char* iconHues[] = {"#e0a030ff", "#a060d0ff", "#40c0c0ff", "#d04040ff", "#50b050ff"};
  const int icons = art.rectCount - Orrin::UI::kHudRectCount + 4;
  for (int i = 0; i < icons; ++i) {
    const int first = art.rectCount == Orrin::UI::kWideHudRectCount ? Orrin::UI::kHudIconBase : art.iconBase;
    const Box b = Scaled(art.rects[first + i]);
    const Rgba hue = parseColor(iconHues[i % 5]);
    canvas.ellipse(b.x, b.y, b.w, b.h, shade(hue, -60));
    canvas.ellipse(b.x + 4, b.y + 4, b.w - 8, b.h - 8, hue);
    canvas.fillRect(b.x + b.w / 2 - 3, b.y + b.h / 4, 6, b.h / 2, edge);
  }
  return canvas;
}

// A solid triangle pointing the way of (dx, dy), one of the four
// directions, with its tip at (tipX, tipY), `length` long.
void DrawArrowHead(Canvas& canvas, int tipX, int tipY, int dx, int dy, int length, const Rgba& colour) {
  for (int k = 0; k < length; ++k) {
    const int cx = tipX - dx * k, cy = tipY - dy * k;
    if (dx != 0) {
      canvas.fillRect(cx, cy - k, 1, 2 * k + 1, colour);
    } else {
      canvas.fillRect(cx - k, cy, 2 * k + 1, 1, colour);
    }
  }
}

// The cross menu's arms: a plate each with an arrow pointing out from the
// centre, the sign of the menu it opens (bag, partner, stairs, anvil) and its
// name under the sign. The crafting shop's arm is drawn black while the shop
// is shut, so its name is cut out of the plate and reads there too.
Canvas DrawCrossArms(const TextFace& face) {
  Canvas canvas(crossmenuart::kArmAtlasWidth * kScale, crossmenuart::kArmAtlasHeight * kScale);
  const Rgba edge = parseColor("#f4ead0ff");
  const Rgba sign = parseColor("#fffaf0ff");
  const char* hues[] = {"#3c70c8f0", "#40a070f0", "#8060c0f0", "#c07830f0"};
  const char* names[] = {"Bag", "Partner", "Underfoot", "Craft"};
  const int ways[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
  for (size_t arm = 0; arm < crossmenuart::kArms.size(); ++arm) {
    const crossmenuart::ArmBox& r = crossmenuart::kArms[arm].source;
    const Box b = Scaled(Orrin::UI::UvRect{r.left, r.top, r.right, r.bottom});
    const Rgba hue = parseColor(hues[arm]);
    canvas.ellipse(b.x, b.y, b.w, b.h, shade(hue, -70));
    canvas.ellipse(b.x + 6, b.y + 6, b.w - 12, b.h - 12, hue);
    canvas.ellipse(b.x + 18, b.y + 14, b.w - 36, b.h / 2 - 14, shade(hue, 40));
    // The sign in the upper middle, small enough for the name under it.
    const int cx = b.x + b.w / 2, u = std::min(b.w, b.h) / 24;
    const int cy = b.y + b.h * 9 / 25;
    const int dx = ways[arm][0], dy = ways[arm][1];
    DrawArrowHead(canvas, cx + dx * (b.w / 2 - 10), b.y + b.h / 2 + dy * (b.h / 2 - 10), dx, dy, 4 * u, edge);
    switch (arm) {
      case 0:  // a bag
        canvas.ellipse(cx - 4 * u, cy - 2 * u, 8 * u, 7 * u, sign);
        canvas.fillRect(cx - 2 * u, cy - 4 * u, 4 * u, 2 * u, sign);
        break;
      case 1:  // two heads
        canvas.ellipse(cx - 5 * u, cy - 3 * u, 4 * u, 4 * u, sign);
        canvas.ellipse(cx + u, cy - 3 * u, 4 * u, 4 * u, sign);
        canvas.fillRect(cx - 6 * u, cy + 2 * u, 12 * u, 3 * u, sign);
        break;
      case 2:  // steps
        for (int k = 0; k < 3; ++k) canvas.fillRect(cx - 5 * u + 3 * k * u, cy - 3 * u + 2 * k * u, 10 * u - 3 * k * u, 2 * u, sign);
        break;
      default:  // an anvil
        canvas.fillRect(cx - 5 * u, cy - 3 * u, 10 * u, 3 * u, sign);
        canvas.fillRect(cx - 2 * u, cy, 4 * u, 3 * u, sign);
        canvas.fillRect(cx - 4 * u, cy + 3 * u, 8 * u, 2 * u, sign);
        break;
    }
    const int nameY = b.y + b.h * 14 / 25, nameW = b.w - 40, nameH = b.h * 4 / 25;
    if (arm == 3) {
      CutOutWords(face, canvas, names[arm], b.x + 20, nameY, nameW, nameH, 13 * kScale);
    } else {
      Words(face, canvas, names[arm], b.x + 20, nameY, nameW, nameH, 13 * kScale, sign);
    }
  }
  // The backlog's tab: a page of written lines on a dark round plate.
  const Box tab = Scaled(headbarart::kTabs[0].icon);
  canvas.ellipse(tab.x, tab.y, tab.w, tab.h, parseColor("#1c2848f0"));
  canvas.frame(tab.x + tab.w / 4, tab.y + tab.h / 6, tab.w / 2, tab.h * 2 / 3, 3, edge);
  for (int line = 0; line < 4; ++line) {
    canvas.fillRect(tab.x + tab.w / 4 + 8, tab.y + tab.h / 6 + 12 + line * tab.h / 8, tab.w / 2 - 16, 4, sign);
  }
  // The other tabs, each a plain sign on the same plate: the map, the
  // records, the options, the keys, the party, suspending and giving up.
  for (int k = 1; k < headbarart::kTabCount; ++k) {
    const Box b = Scaled(headbarart::kTabs[static_cast<size_t>(k)].icon);
    canvas.ellipse(b.x, b.y, b.w, b.h, parseColor("#1c2848f0"));
    const int cx = b.x + b.w / 2, cy = b.y + b.h / 2, v = std::max(1, b.h / 16);
    switch (k) {
      case 1:  // a folded map
        canvas.frame(cx - 6 * v, cy - 4 * v, 12 * v, 8 * v, v, edge);
        canvas.fillRect(cx - v / 2, cy - 4 * v, v, 8 * v, sign);
        break;
      case 2:  // an open book
        canvas.frame(cx - 6 * v, cy - 4 * v, 6 * v, 8 * v, v, edge);
        canvas.frame(cx, cy - 4 * v, 6 * v, 8 * v, v, edge);
        break;
      case 3:  // three sliders
        for (int row = 0; row < 3; ++row) {
          canvas.fillRect(cx - 6 * v, cy - 4 * v + 4 * row * v, 12 * v, v, sign);
          canvas.fillRect(cx - 4 * v + 3 * row * v, cy - 5 * v + 4 * row * v, 2 * v, 3 * v, edge);
        }
        break;
      case 4:  // a row of keys
        for (int key = 0; key < 3; ++key) canvas.frame(cx - 9 * v + 6 * key * v, cy - 2 * v, 5 * v, 5 * v, v, edge);
        break;
      case 5:  // two heads
        canvas.ellipse(cx - 5 * v, cy - 4 * v, 4 * v, 4 * v, sign);
        canvas.ellipse(cx + v, cy - 4 * v, 4 * v, 4 * v, sign);
        canvas.fillRect(cx - 6 * v, cy + v, 12 * v, 3 * v, sign);
        break;
      case 6:  // a pause
        canvas.fillRect(cx - 4 * v, cy - 5 * v, 3 * v, 10 * v, sign);
        canvas.fillRect(cx + v, cy - 5 * v, 3 * v, 10 * v, sign);
        break;
      default:  // a flag
        canvas.fillRect(cx - 5 * v, cy - 6 * v, v, 12 * v, sign);
        canvas.fillRect(cx - 4 * v, cy - 6 * v, 9 * v, 5 * v, edge);
        break;
    }
  }
  return canvas;
}

// One HUD skin's atlas, as hud_<texture>.png; false without its rectangle table.
bool WriteHudSkin(const TextFace& face, int32_t texture, const std::filesystem::path& dir,
                  const char* plate = kHudPlate, const char* accent = kHudAccent) {
  const Orrin::UI::HudSkinArt* art = Orrin::UI::FindHudSkinArt(texture);
  if (art == nullptr) {
    std::fprintf(stderr, "orrin-menu-art-build: HUD skin %d has no rectangle table\n", texture);
    return false;
  }
  return Write(DrawHudSkin(face, *art, plate, accent), dir, "hud_" + std::to_string(texture) + ".png");
}

bool WriteCostumeHudSkins(const TextFace& face, const std::filesystem::path& dir) {
  for (const CostumeHudSkin& skin : kCostumeHudSkins) {
    if (!WriteHudSkin(face, skin.texture, dir, skin.plate, skin.accent)) return false;
  }
  return true;
}

// The sample main character's standing picture in each of its costumes.
bool WritePortraits(const std::filesystem::path& dir) {
  static const char* coats[kCostumeCount] = {"#b07028ff", "#3a6ea8ff", "#6a8a3aff", "#8a3a5aff"};
  for (int32_t variant = 0; variant < kCostumeCount; ++variant) {
    const CharacterPictures pictures = FindCharacterPictures(kVariantCharacter, variant);
    if (!Write(DrawPortrait(pictures.portraitRect, parseColor(coats[variant]), parseColor(kMainHair)), dir,
               "portrait_" + std::to_string(pictures.portraitTexture) + ".png")) {
      return false;
    }
  }
  return true;
}

// The other sample characters' face sheets and portraits.
bool WriteSampleCharacters(const std::filesystem::path& dir) {
  for (const SampleCharacter& sample : kSampleCharacters) {
    const CharacterPictures pictures = FindCharacterPictures(sample.character, 0);
    if (!Write(DrawFaceSheet(sample.character, sample.hair), dir,
               "face_" + std::to_string(pictures.faceTexture) + ".png") ||
        !Write(DrawPortrait(pictures.portraitRect, parseColor(sample.coat), parseColor(sample.hair)), dir,
               "portrait_" + std::to_string(pictures.portraitTexture) + ".png")) {
      return false;
    }
  }
  return true;
}

// A ring inside the rectangle, `thickness` wide, blended over the canvas.
void Ring(Canvas& canvas, const Box& b, int thickness, const Rgba& color) {
  const double cx = b.x + b.w / 2.0, cy = b.y + b.h / 2.0;
  const double outer = std::min(b.w, b.h) / 2.0, inner = outer - thickness;
  for (int y = b.y; y < b.y + b.h; ++y) {
    for (int x = b.x; x < b.x + b.w; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d2 = dx * dx + dy * dy;
      if (d2 <= outer * outer && d2 >= inner * inner) canvas.blend(x, y, color, 255);
    }
  }
}

// The crafting shop's six service icons on their round plates (combining two
// pieces, blending items, blending equipment, appraisal, dismantling, fusion)
// and the gear turning behind the top menu.
void DrawCraftShopIcons(Canvas& canvas) {
  namespace art = Orrin::UI::craftart;
  const Rgba edge = parseColor("#f4ead0ff");
  const Rgba sign = parseColor("#fffaf0ff");
  const Rgba dark = parseColor("#2a2018ff");
  const char* hues[std::size(art::kTopEntryIcons)] = {"#b06028f0", "#3c8ca0f0", "#5a70b8f0",
                                                      "#a08a30f0", "#8a4a38f0", "#8048a8f0"};
  for (size_t k = 0; k < std::size(art::kTopEntryIcons); ++k) {
    const Box b = Scaled(art::kTopEntryIcons[k]);
    const Rgba hue = parseColor(hues[k]);
    const int d = std::min(b.w, b.h);
    const int px = b.x + (b.w - d) / 2, py = b.y + (b.h - d) / 2;
    canvas.ellipse(px, py, d, d, shade(hue, -70));
    canvas.ellipse(px + 8, py + 8, d - 16, d - 16, hue);
    canvas.ellipse(px + d / 5, py + d / 8, d * 3 / 5, d / 3, shade(hue, 35));
    const int cx = px + d / 2, cy = py + d / 2, u = d / 16;
    switch (k) {
      case 0:  // two blocks pushed together
        canvas.fillRect(cx - 6 * u, cy - 3 * u, 5 * u, 6 * u, sign);
        canvas.fillRect(cx + u, cy - 3 * u, 5 * u, 6 * u, sign);
        DrawArrowHead(canvas, cx, cy, 1, 0, 2 * u, edge);
        break;
      case 1:  // a round flask
        canvas.ellipse(cx - 4 * u, cy - 2 * u, 8 * u, 7 * u, sign);
        canvas.fillRect(cx - u, cy - 5 * u, 2 * u, 4 * u, sign);
        break;
      case 2:  // a flask beside a blade
        canvas.ellipse(cx - 6 * u, cy - u, 6 * u, 6 * u, sign);
        canvas.fillRect(cx - 4 * u, cy - 4 * u, 2 * u, 4 * u, sign);
        canvas.fillRect(cx + 2 * u, cy - 6 * u, 2 * u, 9 * u, sign);
        canvas.fillRect(cx, cy + 3 * u, 6 * u, u, edge);
        break;
      case 3:  // a magnifying glass
        canvas.ellipse(cx - 5 * u, cy - 5 * u, 8 * u, 8 * u, sign);
        canvas.ellipse(cx - 3 * u, cy - 3 * u, 4 * u, 4 * u, hue);
        for (int s = 0; s < 4 * u; ++s) canvas.fillRect(cx + 2 * u + s, cy + 2 * u + s, 2 * u, 2 * u, sign);
        break;
      case 4:  // a hammer
        canvas.fillRect(cx - 5 * u, cy - 5 * u, 10 * u, 3 * u, sign);
        canvas.fillRect(cx - u, cy - 2 * u, 2 * u, 8 * u, edge);
        break;
      default:  // a four-pointed spark
        canvas.fillRect(cx - u, cy - 6 * u, 2 * u, 12 * u, sign);
        canvas.fillRect(cx - 6 * u, cy - u, 12 * u, 2 * u, sign);
        canvas.ellipse(cx - 3 * u, cy - 3 * u, 6 * u, 6 * u, sign);
        break;
    }
    canvas.ellipse(cx - u / 2, cy + 6 * u, u, u, dark);
  }
  // The gear: a toothed ring round a hub, light enough to be tinted.
  const Box g = Scaled(art::kBackgroundGear);
  const int r = std::min(g.w, g.h) / 2;
  const int cx = g.x + g.w / 2, cy = g.y + g.h / 2;
  const Rgba metal = parseColor("#d8d0c0c0");
  constexpr int kTeeth = 12;
  static constexpr int kToothDx[kTeeth] = {0, 50, 87, 100, 87, 50, 0, -50, -87, -100, -87, -50};
  static constexpr int kToothDy[kTeeth] = {-100, -87, -50, 0, 50, 87, 100, 87, 50, 0, -50, -87};
  const int tooth = r / 5;
  for (int t = 0; t < kTeeth; ++t) {
    const int tx = cx + kToothDx[t] * (r - tooth) / 100, ty = cy + kToothDy[t] * (r - tooth) / 100;
    canvas.ellipse(tx - tooth, ty - tooth, 2 * tooth, 2 * tooth, metal);
  }
  canvas.ellipse(cx - (r - tooth), cy - (r - tooth), 2 * (r - tooth), 2 * (r - tooth), metal);
  canvas.ellipse(cx - r / 3, cy - r / 3, 2 * (r / 3), 2 * (r / 3), parseColor("#403830e0"));
  Ring(canvas, Box{cx - r / 3, cy - r / 3, 2 * (r / 3), 2 * (r / 3)}, 6, parseColor("#f8f0e0ff"));
}

// The crafting shop's smith: the standing figure in a leather apron with a
// hammer in hand, on its own picture.
Canvas DrawCraftPortrait() {
  const Orrin::UI::UvRect& rect = Orrin::UI::craftart::kTopPortrait;
  Canvas canvas = DrawPortrait(rect, parseColor("#7a4a28ff"), parseColor("#9a9a98ff"));
  const Box b = Scaled(rect);
  const int u = b.w / 20, v = b.h / 24;
  canvas.fillRect(b.x + 3 * u, b.y + 9 * v, 2 * u, 6 * v, parseColor("#503018ff"));  // the handle
  canvas.fillRect(b.x + u, b.y + 8 * v, 6 * u, 2 * v, parseColor("#8890a0ff"));      // the head
  canvas.frame(b.x + u, b.y + 8 * v, 6 * u, 2 * v, 3, parseColor("#302018ff"));
  return canvas;
}

// The character-select atlas: the icons' highlight and rim, the name plates,
// the equipment panel's backdrop and the standing pictures' and the menu's
// backdrops.
Canvas DrawSelectAtlas() {
  namespace art = Orrin::UI::selectart;
  Canvas canvas(art::kAtlasWidth * kScale, art::kAtlasHeight * kScale);
  const Rgba gold = parseColor("#f0c860ff");
  const Rgba edge = parseColor("#e8d8a8ff");
  auto box = [](const Orrin::UI::UvRect& r) { return Scaled(r); };
  auto sliceBox = [](const Orrin::UI::SliceBox& r) { return Scaled(Orrin::UI::UvRect{r.left, r.top, r.right, r.bottom}); };
  // The highlight: a bright ring with a soft glow; the rim a dark ring.
  const Box glow = box(art::kIconHighlight);
  Ring(canvas, glow, 26, parseColor("#fff0a060"));
  Ring(canvas, Box{glow.x + 6, glow.y + 6, glow.w - 12, glow.h - 12}, 12, gold);
  const Box rim = box(art::kIconRim);
  Ring(canvas, Box{rim.x + 16, rim.y + 16, rim.w - 32, rim.h - 32}, 10, parseColor("#202838ff"));
  // The name plates: a bar, blue for the player, rose for the partner, fading
  // out where it lies over the standing picture's backdrop and clear by the
  // time it reaches the standing picture, which is drawn over it.
  const struct {
    Orrin::UI::UvRect rect;
    const char* hue;
  } plates[] = {{art::kPlayerNamePlate, "#2c4c8cf0"}, {art::kPartnerNamePlate, "#8c2c5cf0"}};
  for (const auto& plate : plates) {
    const Box b = box(plate.rect);
    const Rgba hue = parseColor(plate.hue);
    const int solid = b.w * 2 / 3;
    const int clear = b.w * 5 / 6;
    canvas.gradient(b.x, b.y, solid, b.h, shade(hue, 40), hue, true);
    canvas.fillRect(b.x, b.y + b.h - 6, solid, 6, gold);
    for (int x = solid; x < clear; ++x) {
      const int fade = 255 * (clear - x) / (clear - solid);
      Rgba top = shade(hue, 40), bottom = hue, rule = gold;
      top.a = static_cast<uint8_t>(top.a * fade / 255);
      bottom.a = static_cast<uint8_t>(bottom.a * fade / 255);
      rule.a = static_cast<uint8_t>(rule.a * fade / 255);
      canvas.gradient(b.x + x, b.y, 1, b.h - 6, top, bottom, true);
      canvas.fillRect(b.x + x, b.y + b.h - 6, 1, 6, rule);
    }
  }
  // The equipment panel's backdrop: a dark band, lighter at its ends.
  const Box band = sliceBox(art::kEquipBackdrop);
  canvas.gradient(band.x, band.y, band.w, band.h, parseColor("#101828c0"), parseColor("#101828c0"), false);
  // The standing pictures' backdrops: a lit floor under a soft sky.
  const struct {
    Orrin::UI::UvRect rect;
    const char* sky;
  } backdrops[] = {{art::kPlayerBackdrop, "#3a5a9aff"}, {art::kPartnerBackdrop, "#9a4a6aff"}};
  for (const auto& backdrop : backdrops) {
    const Box b = box(backdrop.rect);
    const Rgba sky = parseColor(backdrop.sky);
    canvas.gradient(b.x, b.y, b.w, b.h, shade(sky, 50), shade(sky, -50), true);
    canvas.ellipse(b.x + b.w / 8, b.y + b.h * 3 / 4, b.w * 3 / 4, b.h / 6, shade(sky, 80));
    canvas.frame(b.x, b.y, b.w, b.h, 6, edge);
  }
  // The menu's backdrop: deep blue with rows of faint lanterns.
  const Box menu = box(art::kMenuBackdrop);
  canvas.gradient(menu.x, menu.y, menu.w, menu.h, parseColor("#18203cff"), parseColor("#080c18ff"), true);
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 12; ++k) {
      const int x = menu.x + (k * 2 + row % 2) * menu.w / 24;
      const int y = menu.y + (row * 2 + 1) * menu.h / 9;
      canvas.ellipse(x, y, 24, 24, parseColor("#f0c86030"));
    }
  }
  return canvas;
}

// The strips' figures: a body that breathes from cell to cell in strip
// order, so that a strip shows its frames move.
enum class StripFigure { Petals, Slime, Ghost, Tree, Winged };
struct StripLook {
  StripFigure figure;
  const char* body;
  const char* accent;
};
// By texture entry.
constexpr StripLook kStripLooks[] = {
    {StripFigure::Petals, "#d04878ff", "#f8d0e0ff"},  // 0
    {StripFigure::Slime, "#58b048ff", "#d8f0a0ff"},   // 1
    {StripFigure::Slime, "#583878ff", "#e05050ff"},   // 2
    {StripFigure::Ghost, "#6090d8ff", "#e0f0ffff"},   // 3
    {StripFigure::Tree, "#6a4828ff", "#3c7830ff"},    // 4
    {StripFigure::Winged, "#f0e8d0ff", "#f0c860ff"},  // 5
};

void DrawStripFigure(Canvas& canvas, const Box& cell, const StripLook& look, double phase) {
  const Rgba body = parseColor(look.body);
  const Rgba accent = parseColor(look.accent);
  const double swing = std::sin(phase * 2.0 * 3.14159265358979);
  const int cx = cell.x + cell.w / 2;
  const int ground = cell.y + cell.h - cell.h / 16;
  const int w = cell.w / 2 + static_cast<int>(swing * cell.w / 14);
  const int h = cell.h / 2 - static_cast<int>(swing * cell.h / 14);
  int top = ground - h;
  canvas.ellipse(cx - cell.w / 4, ground - cell.h / 24, cell.w / 2, cell.h / 12, parseColor("#00000050"));
  switch (look.figure) {
    case StripFigure::Ghost:
      top -= cell.h / 8 + static_cast<int>(swing * cell.h / 20);
      canvas.ellipse(cx - w / 2, top, w, h, body);
      canvas.ellipse(cx - w / 3, top + h / 6, w * 2 / 3, h / 2, shade(body, 40));
      break;
    case StripFigure::Tree:
      canvas.fillRect(cx - cell.w / 12, ground - h, cell.w / 6, h, body);
      top = ground - h - h / 2;
      canvas.ellipse(cx - w * 3 / 5, top, w * 6 / 5, h * 4 / 5, accent);
      canvas.ellipse(cx - w / 3, top + h / 10, w * 2 / 3, h / 3, shade(accent, 40));
      break;
    case StripFigure::Winged: {
      const int wing = cell.w / 5 + static_cast<int>(swing * cell.w / 10);
      canvas.ellipse(cx - w / 2 - wing, top, wing + w / 4, h * 2 / 3, accent);
      canvas.ellipse(cx + w / 4, top, wing + w / 4, h * 2 / 3, accent);
      canvas.ellipse(cx - w / 3, top, w * 2 / 3, h, body);
      canvas.ellipse(cx - w / 4, top - cell.h / 10, w / 2, cell.h / 20, accent);
      break;
    }
    case StripFigure::Petals:
      for (int k = 0; k < 6; ++k) {
        const double a = k * 3.14159265358979 / 3.0 + phase;
        const int px = cx + static_cast<int>(std::cos(a) * w / 2.4);
        const int py = top + h / 3 + static_cast<int>(std::sin(a) * h / 2.4);
        canvas.ellipse(px - w / 5, py - h / 5, w * 2 / 5, h * 2 / 5, accent);
      }
      canvas.ellipse(cx - w / 3, top + h / 6, w * 2 / 3, h * 2 / 3, body);
      break;
    case StripFigure::Slime:
      canvas.ellipse(cx - w / 2, top, w, h, body);
      canvas.ellipse(cx - w / 4, top + h / 8, w / 4, h / 5, shade(body, 60));
      break;
  }
  // The eyes, on every figure but the tree's crown.
  const int eyeY = look.figure == StripFigure::Tree ? ground - h / 2 : top + h / 3;
  const Rgba eye = look.figure == StripFigure::Slime ? accent : parseColor("#181820ff");
  canvas.ellipse(cx - w / 5 - cell.w / 40, eyeY, cell.w / 20, cell.h / 12, eye);
  canvas.ellipse(cx + w / 5 - cell.w / 40, eyeY, cell.w / 20, cell.h / 12, eye);
}

// Each strip's sheet: every cell it plays, drawn once, in the order it first comes.
bool WriteActorStrips(const std::filesystem::path& dir) {
  for (const Orrin::UI::ActorRenderer::StripKind& strip : Orrin::UI::ActorRenderer::Strips()) {
    const auto index = static_cast<size_t>(strip.textureIndex);
    if (index >= std::size(kStripLooks) || strip.frames.empty()) {
      std::fprintf(stderr, "orrin-menu-art-build: no look for actor strip %d\n", strip.textureIndex);
      return false;
    }
    std::vector<Orrin::UI::UvRect> cells;
    float right = 0.0f, bottom = 0.0f;
    for (const Orrin::UI::UvRect& frame : strip.frames) {
      const bool drawn = std::any_of(cells.begin(), cells.end(), [&frame](const Orrin::UI::UvRect& c) {
        return c.left == frame.left && c.top == frame.top;
      });
      if (!drawn) cells.push_back(frame);
      right = std::max(right, frame.right);
      bottom = std::max(bottom, frame.bottom);
    }
    Canvas canvas((static_cast<int>(right) + 1) * kScale, (static_cast<int>(bottom) + 1) * kScale);
    for (size_t k = 0; k < cells.size(); ++k) {
      DrawStripFigure(canvas, Scaled(cells[k]), kStripLooks[index],
                      static_cast<double>(k) / static_cast<double>(cells.size()));
    }
    if (!Write(canvas, dir, "actor_strip_" + std::to_string(strip.textureIndex) + ".png")) return false;
  }
  return true;
}

// Block capitals centred in a piece, each dot `dot` texels.
void DrawCaption(Canvas& canvas, const Orrin::UI::UvRect& r, const char* text, int dot, const char* colour,
                 const char* shadow) {
  const int width = static_cast<int>(std::string(text).size()) * 6 * dot - dot;
  const int left = static_cast<int>(r.left) + (static_cast<int>(r.right - r.left) - width) / 2;
  const int top = static_cast<int>(r.top) + (static_cast<int>(r.bottom - r.top) - 7 * dot) / 2;
  nlohmann::json op = {{"op", "text"}, {"at", {left, top}}, {"dot", dot}, {"text", text}, {"color", colour}};
  if (shadow != nullptr) op["shadow"] = shadow;
  nlohmann::json ops = nlohmann::json::array();
  AppendBlockText(op, ops);
  orrin::tools::drawOps(canvas, ops, kScale);
}

// A plate: a vertical gradient of one hue with a frame round it.
Box CommonPlate(Canvas& canvas, const Orrin::UI::UvRect& r, const char* hue, const char* edge, int thickness) {
  const Box b = Scaled(r);
  const Rgba c = parseColor(hue);
  canvas.gradient(b.x, b.y, b.w, b.h, shade(c, 36), shade(c, -36), true);
  if (thickness > 0) canvas.frame(b.x, b.y, b.w, b.h, thickness, parseColor(edge));
  return b;
}

// ---- The encyclopedia's sheets ------------------------------------------

// A numbered plate: a gradient of the hue, framed, its number in the middle.
void DrawDictPlate(Canvas& canvas, const Orrin::UI::UvRect& r, const Rgba& hue, int number) {
  const Box b = Scaled(r);
  canvas.gradient(b.x, b.y, b.w, b.h, shade(hue, 40), shade(hue, -40), true);
  canvas.frame(b.x, b.y, b.w, b.h, 2, shade(hue, 90));
  if (number >= 0) {
    const int dot = std::max(1, static_cast<int>(std::min(r.right - r.left, r.bottom - r.top)) / 24);
    DrawCaption(canvas, r, std::to_string(number).c_str(), dot, "#ffffffff", "#00000080");
  }
}

// A hue that walks round the colour wheel with the number.
Rgba DictHue(int number) {
  static const char* const kHues[] = {"#c04848ff", "#c08a3cff", "#a8a83cff", "#4a9a4aff",
                                      "#3c8aa8ff", "#4a5ac0ff", "#8a4ac0ff", "#b04a8aff"};
  return parseColor(kHues[static_cast<size_t>(number) % 8]);
}

Canvas DictCanvas(const Orrin::UI::dictionaryart::SheetSize& size) {
  Canvas canvas(size.width * kScale, size.height * kScale);
  canvas.fill(parseColor("#00000000"));
  return canvas;
}

// Entry 11: the frames the pages cut, each a plate with a caption of its own.
Canvas DrawDictSheet() {
  namespace art = Orrin::UI::dictionaryart;
  Canvas canvas = DictCanvas(art::kSheetSize);
  const Box stage = Scaled(art::kDicStage);
  canvas.gradient(stage.x, stage.y, stage.w, stage.h, parseColor("#1c2a3cff"), parseColor("#0a1018ff"), true);
  canvas.frame(stage.x, stage.y, stage.w, stage.h, 6, parseColor("#3a5470ff"));
  struct Piece {
    const Orrin::UI::UvRect* rect;
    const char* hue;
    const char* caption;
  };
  const Piece pieces[] = {
      {&art::kButtonL, "#506a8aff", "L"},         {&art::kButtonR, "#506a8aff", "R"},
      {&art::kDicTitle, "#2a3a52ff", nullptr},     {&art::kDicSubTitleStatus, "#6a4a8aff", "COND"},
      {&art::kDicSubTitleChar, "#4a6a8aff", "CHAR"}, {&art::kDicSubTitleMonster, "#8a4a4aff", "ENEMY"},
      {&art::kDicSubTitleShot, "#8a6a3aff", "SHOT"}, {&art::kDicLine4, "#c8b070ff", nullptr},
      {&art::kDicMarkComplete, "#d8b040ff", "OK"},  {&art::kDicLine1, "#c8b070ff", nullptr},
      {&art::kDicLine2, "#a89060ff", nullptr},     {&art::kDicGoodOrBad, "#5a3a3aff", "DANGER"},
      {&art::kDicRegistSeal, "#3a4a5aff", "ORB"},  {&art::kDicDescription, "#3a4a3aff", "ABOUT"},
      {&art::kDicPercent, "#3a3a5aff", nullptr},       {&art::kDicCheckBox, "#404850ff", nullptr},
      {&art::kDicChecked, "#e0c040ff", nullptr},   {&art::kDicName, "#3a4a5aff", "NAME"},
      {&art::kDicTribe, "#3a4a5aff", "RACE"},      {&art::kDicSpecial, "#3a4a5aff", "TRAIT"},
      {&art::kDicProduct, "#3a4a5aff", "WHERE"},   {&art::kDicShotPoint, "#5a4a3aff", "POINT"},
      {&art::kDicShotRange, "#5a4a3aff", "RANGE"}, {&art::kDicShotHit, "#5a4a3aff", "HIT"},
      {&art::kDicSubTitleItem, "#4a7a5aff", "ITEM"}, {&art::kDicSubTitleSeal, "#7a5a3aff", "ORB"},
      {&art::kDicSubTitleTerrain, "#4a7a4aff", "LAND"}, {&art::kDicSubTitleTrap, "#7a5a3aff", "TRAP"},
      {&art::kDicDanger, "#5a3a3aff", "DANGER"},     {&art::kDicExtinction, "#3a4a5aff", "VANISH"},
  };
  for (const Piece& piece : pieces) {
    const Box b = Scaled(*piece.rect);
    const Rgba hue = parseColor(piece.hue);
    canvas.gradient(b.x, b.y, b.w, b.h, shade(hue, 30), shade(hue, -30), true);
    if (b.h > 8) canvas.frame(b.x, b.y, b.w, b.h, 2, shade(hue, 80));
    if (piece.caption != nullptr) {
      // The caption's dots in logical texels: it fits the piece with a margin.
      const int w = static_cast<int>(piece.rect->right - piece.rect->left);
      const int h = static_cast<int>(piece.rect->bottom - piece.rect->top);
      const int dot = std::max(1, std::min(h / 10, w / (7 * static_cast<int>(std::string(piece.caption).size()))));
      DrawCaption(canvas, *piece.rect, piece.caption, dot, "#f0f0f0ff", "#00000080");
    }
  }
  for (size_t i = 0; i < art::kDicLevels.size(); ++i) {
    DrawCaption(canvas, art::kDicLevels[i], std::to_string(i + 1).c_str(), 2, "#f0e0a0ff", nullptr);
  }
  return canvas;
}

template <size_t N>
Canvas DrawDictPlates(const Orrin::UI::dictionaryart::SheetSize& size, const std::array<Orrin::UI::UvRect, N>& rects) {
  Canvas canvas = DictCanvas(size);
  for (size_t i = 0; i < N; ++i) DrawDictPlate(canvas, rects[i], DictHue(static_cast<int>(i)), static_cast<int>(i));
  return canvas;
}

// Entry 17: the barrage icons, the scroll arrow and the figure's five cell colours.
Canvas DrawDictShotSheet() {
  namespace art = Orrin::UI::dictionaryart;
  Canvas canvas = DictCanvas(art::kShotSheetSize);
  const struct {
    int32_t frame;
    const char* colour;
  } cells[] = {{art::kShotCellBlue, "#3a70f0ff"},   {art::kShotCellGreen, "#40c050ff"}, {art::kShotCellRed, "#e04040ff"},
               {art::kShotCellWhite, "#f0f0f0ff"}, {art::kShotCellYellow, "#f0d040ff"}};
  for (int32_t i = 0; i < art::kShotFrameCount; ++i) {
    const Orrin::UI::UvRect& r = art::kShotFrames[static_cast<size_t>(i)];
    const Box b = Scaled(r);
    if (i == art::kShotRouteArrow) {
      DrawArrowHead(canvas, b.x + b.w / 2, b.y + b.h - 2, 0, 1, std::min(b.h, b.w / 2) - 4, parseColor("#f0d070ff"));
      continue;
    }
    bool cell = false;
    for (const auto& c : cells) {
      if (c.frame != i) continue;
      canvas.fillRect(b.x, b.y, b.w, b.h, parseColor(c.colour));
      canvas.frame(b.x, b.y, b.w, b.h, 2, parseColor("#00000060"));
      cell = true;
    }
    if (!cell) DrawDictPlate(canvas, r, DictHue(i), i);
  }
  return canvas;
}

bool WriteDictionarySheets(const std::filesystem::path& dir) {
  namespace art = Orrin::UI::dictionaryart;
  return Write(DrawDictSheet(), dir, "ui_dictionary_11.png") &&
         Write(DrawDictPlates(art::kPortraitSheetSize, art::kPortraits), dir, "ui_dictionary_12.png") &&
         Write(DrawDictPlates(art::kEnemyIconSheetSize, art::kEnemyIcons), dir, "ui_dictionary_13.png") &&
         Write(DrawDictPlates(art::kTrapIconSheetSize, art::kTrapIcons), dir, "ui_dictionary_14.png") &&
         Write(DrawDictPlates(art::kLandformIconSheetSize, art::kLandformIcons), dir, "ui_dictionary_15.png") &&
         Write(DrawDictPlates(art::kConditionIconSheetSize, art::kConditionIcons), dir, "ui_dictionary_16.png") &&
         Write(DrawDictShotSheet(), dir, "ui_dictionary_17.png");
}

// The crafting shop's pieces of the common UI atlas (entry 6): the top
// menu's stripe, navigation band and marks, the money plates, the dialogs'
// patterns, marks and captions, the confirm titles, the item panes' level
// plate, arrows, gauge frame and stat captions, the orb rows and the orb
// details' row band, arrow, ornament and title plate; the window parts in the
// shop's green and teal. The pieces the other screens draw too (the name
// line's plates, stripe, level caption and equipped mark) are theirs.
void DrawCraftCommonPieces(Canvas& canvas) {
  namespace art = Orrin::UI::craftart;
  const Rgba cream = parseColor("#f4ead0ff");
  const Rgba gold = parseColor("#f0c860ff");
  const char* kEdge = "#f0dca8ff";
  // The top entries' stripe: a bright line over a faint band; tiled down
  // the entry it draws fine lines.
  Box b = Scaled(art::kTopEntryStripe);
  canvas.fillRect(b.x, b.y, b.w, 2, parseColor("#f8ecc8c0"));
  canvas.fillRect(b.x, b.y + 2, b.w, b.h - 2, parseColor("#f8ecc838"));
  b = Scaled(art::kDividerLine);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#f8ecc820"), parseColor("#f8ecc8ff"), false);
  // The navigation band (drawn tinted): light, brighter at its top edge.
  b = Scaled(art::kNavigationBand);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#ffffffe0"), parseColor("#ffffff90"), true);
  // The small marks: the corner (also the details row's highlight), the bar's
  // corner and the navigation line's diamond.
  b = Scaled(art::kCornerMark);
  canvas.fillRect(b.x, b.y, b.w, b.h, gold);
  canvas.fillRect(b.x + 4, b.y + 4, b.w - 8, b.h - 8, parseColor("#fff4d0ff"));
  b = Scaled(art::kBarCorner);
  for (int k = 0; k < b.h; ++k) canvas.fillRect(b.x, b.y + k, k + 1, 1, parseColor("#d8f0e8ff"));
  b = Scaled(art::kNavigationMark);
  for (int k = 0; k < b.h; ++k) {
    const int half = k < b.h / 2 ? k : b.h - 1 - k;
    canvas.fillRect(b.x + b.w / 2 - half, b.y + k, 2 * half + 1, 1, gold);
  }
  canvas.ellipse(b.x + b.w / 2 - 5, b.y + b.h / 2 - 5, 10, 10, parseColor("#5a3a18ff"));
  // The money plates, green for style 0 and bronze for style 1, a coin at the left.
  const char* moneyHues[] = {"#1e5a44f0", "#5a4020f0"};
  for (size_t k = 0; k < std::size(art::kMoneyPlates); ++k) {
    b = CommonPlate(canvas, art::kMoneyPlates[k], moneyHues[k], kEdge, 4);
    canvas.ellipse(b.x + 12, b.y + 12, b.h - 24, b.h - 24, gold);
    canvas.ellipse(b.x + 22, b.y + 22, b.h - 44, b.h - 44, parseColor("#b08030ff"));
  }
  // The buttons' mark: a chevron pointing on.
  b = Scaled(art::kButtonMark);
  DrawArrowHead(canvas, b.x + b.w - 6, b.y + b.h / 2, 1, 0, std::min(b.w - 10, b.h / 2), cream);
  // The window's and the inner area's patterns: faint dots, which tiled make a grid.
  b = Scaled(art::kWindowPattern);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffff0c"));
  for (int x = b.x + 6; x + 8 <= b.x + b.w; x += 28) canvas.ellipse(x, b.y + b.h / 2 - 4, 8, 8, parseColor("#ffffff30"));
  b = Scaled(art::kInnerPattern);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#00201810"));
  canvas.fillRect(b.x, b.y + b.h - 2, b.w, 2, parseColor("#ffffff24"));
  // The list's pattern: a diamond lattice of thin lines.
  b = Scaled(Orrin::UI::ToUvRect(art::kBackgroundPatternTile));
  const Rgba lattice = parseColor("#ffffff26");
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffff0a"));
  for (int k = 0; k < b.w; ++k) {
    canvas.blend(b.x + k, b.y + k * b.h / b.w, lattice, 255);
    canvas.blend(b.x + b.w - 1 - k, b.y + k * b.h / b.w, lattice, 255);
  }
  // The ornament (also its shadow): a cog round an anvil, light and half clear.
  b = Scaled(art::kBackgroundOrnament);
  const int d = std::min(b.w, b.h);
  Ring(canvas, Box{b.x + (b.w - d) / 2, b.y + (b.h - d) / 2, d, d}, d / 10, parseColor("#f4ead0a0"));
  for (int t = 0; t < 8; ++t) {
    static constexpr int kCogDx[8] = {0, 70, 100, 70, 0, -70, -100, -70};
    static constexpr int kCogDy[8] = {-100, -70, 0, 70, 100, 70, 0, -70};
    const int cx = b.x + b.w / 2 + kCogDx[t] * (d / 2 - d / 14) / 100;
    const int cy = b.y + b.h / 2 + kCogDy[t] * (d / 2 - d / 14) / 100;
    canvas.ellipse(cx - d / 14, cy - d / 14, d / 7, d / 7, parseColor("#f4ead0a0"));
  }
  canvas.fillRect(b.x + b.w / 4, b.y + b.h * 2 / 5, b.w / 2, b.h / 8, parseColor("#f4ead0c0"));
  canvas.fillRect(b.x + b.w * 2 / 5, b.y + b.h * 2 / 5 + b.h / 8, b.w / 5, b.h / 6, parseColor("#f4ead0c0"));
  // The appraisal pane's ornament: a small solid cog with a hub.
  b = Scaled(art::kAppraisalOrnament);
  const int c = std::min(b.w, b.h);
  const Box cog{b.x + (b.w - c) / 2, b.y + (b.h - c) / 2, c, c};
  canvas.ellipse(cog.x + c / 8, cog.y + c / 8, c * 3 / 4, c * 3 / 4, parseColor("#c8a050ff"));
  for (int t = 0; t < 8; ++t) {
    static constexpr int kToothDx[8] = {0, 70, 100, 70, 0, -70, -100, -70};
    static constexpr int kToothDy[8] = {-100, -70, 0, 70, 100, 70, 0, -70};
    const int tx = cog.x + c / 2 + kToothDx[t] * (c / 2 - c / 10) / 100;
    const int ty = cog.y + c / 2 + kToothDy[t] * (c / 2 - c / 10) / 100;
    canvas.ellipse(tx - c / 10, ty - c / 10, c / 5, c / 5, parseColor("#c8a050ff"));
  }
  canvas.ellipse(cog.x + c * 3 / 8, cog.y + c * 3 / 8, c / 4, c / 4, parseColor("#3a2810ff"));
  // The buttons' captions and the confirm frames' titles.
  DrawCaption(canvas, art::kButtonCaptions[0], "YES", 2, "#fff8e8ff", "#20402cff");
  DrawCaption(canvas, art::kButtonCaptions[1], "NO", 2, "#fff8e8ff", "#20402cff");
  const char* titles[std::size(art::kConfirmTitles)] = {"COMBINE", "BLEND", "APPRAISE", "DISMANTLE", "FUSION"};
  for (size_t k = 0; k < std::size(art::kConfirmTitles); ++k) {
    b = Scaled(art::kConfirmTitles[k]);
    canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#f0dca800"), parseColor("#f0dca860"), false);
    canvas.fillRect(b.x, b.y + b.h - 2, b.w, 2, gold);
    DrawCaption(canvas, art::kConfirmTitles[k], titles[k], 2, "#fff8e8ff", "#3a2a10ff");
  }
  // The equipment line: the level plate, the arrows, the gauge's frame and the stat captions.
  b = CommonPlate(canvas, art::kLevelPlate, "#203a50f0", kEdge, 2);
  DrawCaption(canvas, Orrin::UI::UvRect{art::kLevelPlate.left, art::kLevelPlate.top, art::kLevelPlate.left + 30,
                                        art::kLevelPlate.bottom},
              "LV", 2, "#f0c860ff", nullptr);
  b = Scaled(art::kArrowUp);
  canvas.fillRect(b.x + b.w / 2 - 4, b.y + b.h / 2, 8, b.h / 2 - 2, parseColor("#70e090ff"));
  DrawArrowHead(canvas, b.x + b.w / 2, b.y + 2, 0, -1, b.w / 2 - 1, parseColor("#70e090ff"));
  b = Scaled(art::kArrowDown);
  canvas.fillRect(b.x + b.w / 2 - 4, b.y + 2, 8, b.h / 2 - 2, parseColor("#f07070ff"));
  DrawArrowHead(canvas, b.x + b.w / 2, b.y + b.h - 3, 0, 1, b.w / 2 - 1, parseColor("#f07070ff"));
  b = Scaled(art::kGaugeFrame);
  canvas.frame(b.x, b.y, b.w, b.h, 2, parseColor("#f8f0c8ff"));
  const Orrin::UI::UvRect* captions[] = {&art::kWeaponCaption[0], &art::kWeaponCaption[1], &art::kShieldCaption[0],
                                         &art::kShieldCaption[1]};
  // The stat's name at the caption's left end, clear of the numbers drawn over its middle;
  // the second frame, under the augmentation, is a plain plate.
  const char* captionTexts[] = {"ATK", nullptr, "DEF", nullptr};
  for (size_t k = 0; k < std::size(captions); ++k) {
    const Orrin::UI::UvRect& r = *captions[k];
    CommonPlate(canvas, r, k < 2 ? "#5a2a20e0" : "#203c5ae0", kEdge, 2);
    if (captionTexts[k] != nullptr) {
      DrawCaption(canvas, Orrin::UI::UvRect{r.left + 4, r.top, r.left + 46, r.bottom}, captionTexts[k], 2, "#fff8e8ff",
                  nullptr);
    }
  }
  // The orb table's row plates, with their kind at the left.
  CommonPlate(canvas, art::kAbilityRow, "#3a2a58f0", kEdge, 2);
  DrawCaption(canvas, art::kAbilityRow, "ABL", 2, "#f0d8ffff", nullptr);
  CommonPlate(canvas, art::kOrbSlotRow, "#1e4a5af0", kEdge, 2);
  DrawCaption(canvas, art::kOrbSlotRow, "ORB", 2, "#d0f4ffff", nullptr);
  // The orb details: the row's band (tinted by its pulse), the arrow from
  // the present orbs to the result, and the title plate.
  b = Scaled(art::kDetailsRowBackground);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#ffffffb0"), parseColor("#ffffff40"), false);
  b = Scaled(art::kDetailsArrow);
  canvas.fillRect(b.x + b.w / 2 - 8, b.y + 8, 16, b.h - b.w / 2 - 8, parseColor("#fff4c8e0"));
  DrawArrowHead(canvas, b.x + b.w / 2, b.y + b.h - 4, 0, 1, b.w / 2 - 2, parseColor("#fff4c8e0"));
  b = CommonPlate(canvas, Orrin::UI::ToUvRect(art::kTitlePlate), "#1c5a50f0", kEdge, 6);
  canvas.fillRect(b.x + 20, b.y + b.h - 22, 840, 4, gold);
  // The tag on the chosen base's row, so that row reads as the base.
  for (const Orrin::UI::UvRect* marker : {&art::kCombineBaseMarker, &art::kFusionBaseMarker}) {
    CommonPlate(canvas, *marker, "#a0781ef0", kEdge, 2);
    DrawCaption(canvas, *marker, "BASE", 2, "#fff8e8ff", "#3a2a10ff");
  }
}

// The key configuration screen's pieces of the common UI atlas: the title
// plate, the column headers' plates, the row plate and the scroll bar.
void DrawKeyConfigPieces(Canvas& canvas) {
  namespace art = Orrin::UI::keyconfigart;
  const char* kEdge = "#d8e0ffff";
  Box b = CommonPlate(canvas, art::kTitlePlate, "#283c78f0", kEdge, 4);
  canvas.fillRect(b.x + 12, b.y + b.h - 12, b.w - 24, 3, parseColor("#f0c860ff"));
  CommonPlate(canvas, art::kPadHeaderPlate, "#3a4a88f0", kEdge, 2);
  CommonPlate(canvas, art::kKeyboardHeaderPlate, "#3a4a88f0", kEdge, 2);
  b = Scaled(art::kRowPlate);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#18244ca0"), parseColor("#0c142ca0"), true);
  canvas.fillRect(b.x, b.y + b.h - 2, b.w, 2, parseColor("#8090c8ff"));
  b = Scaled(Orrin::UI::ToUvRect(art::kScrollTrack));
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#101830e0"));
  canvas.frame(b.x, b.y, b.w, b.h, 2, parseColor("#8090c8ff"));
  b = Scaled(Orrin::UI::ToUvRect(art::kScrollThumb));
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#d8e0ffff"));
  canvas.frame(b.x, b.y, b.w, b.h, 2, parseColor("#8090c8ff"));
}

// The encyclopedia's orb marks on the common UI atlas: for weapons, armour and
// accessories, a lit plate where an orb is taken and a dark one where not.
void DrawDictCommonPieces(Canvas& canvas) {
  namespace art = Orrin::UI::dictionaryart;
  const char* const captions[] = {"WPN", "ARM", "ACC"};
  for (size_t k = 0; k < art::kEquipKindMarks.size(); ++k) {
    const art::EquipKindMark& mark = art::kEquipKindMarks[k];
    CommonPlate(canvas, mark.set, "#2a8a5af0", "#c0ffd8ff", 2);
    DrawCaption(canvas, mark.set, captions[k], 3, "#f8fff8ff", "#00000080");
    CommonPlate(canvas, mark.clear, "#383838c0", "#707070ff", 2);
    DrawCaption(canvas, mark.clear, captions[k], 3, "#808080ff", nullptr);
  }
}

// The common UI atlas (entry 6): its recipe's pieces and over them the
// pieces the crafting shop, the key configuration and the encyclopedia cut from their tables.
Canvas DrawCommonAtlas(const nlohmann::json& recipe) {
  if (recipe.at("width").get<int>() != Orrin::UI::kCommonAtlasWidth ||
      recipe.at("height").get<int>() != Orrin::UI::kCommonAtlasHeight) {
    throw std::runtime_error("the recipe's size is not the atlas's (uitextures.h)");
  }
  Canvas canvas = orrin::tools::renderRecipe(recipe, kScale);
  DrawCraftCommonPieces(canvas);
  DrawKeyConfigPieces(canvas);
  DrawDictCommonPieces(canvas);
  return canvas;
}

}  // namespace

// The gallery's pieces (entry 2): the scroll, the tiles, a cherry branch,
// four clouds, the title plates, the top menu's three entries and their
// frames, and the cut-in screen's title.
// The records screen's pieces. The row plates are white, tinted by the
// screen; the captions and units sit on the dark bottom panel or the rows.
void DrawGalleryRecordsPieces(Canvas& canvas) {
  namespace art = Orrin::UI::galleryart;
  for (const art::Piece* plate : {&art::kResultMenuLeft, &art::kResultMenuRight, &art::kResultDungeon}) {
    const Box b = Scaled(plate->rect);
    canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffffff"));
  }
  const Box underline = Scaled(art::kResultDungeon.rect);
  canvas.fillRect(underline.x, underline.y + underline.h / 2, underline.w, underline.h / 2, parseColor("#d8b060ff"));
  Box b = CommonPlate(canvas, art::kResultTitle.rect, "#882030ff", "#f0e0c0ff", 6);
  for (int y = b.y + 40; y < b.y + b.h - 40; y += 80) canvas.fillRect(b.x + 20, y, b.w - 40, 6, parseColor("#f0e0c0ff"));
  for (const art::Piece* star : {&art::kResultStar, &art::kResultStarBlack}) {
    b = Scaled(star->rect);
    canvas.ellipse(b.x + 2, b.y + 2, b.w - 4, b.h - 4, parseColor(star == &art::kResultStar ? "#f0c040ff" : "#303030ff"));
  }
  const char* ranks[] = {"1ST", "2ND", "3RD", "4TH", "5TH"};
  const char* rankHues[] = {"#c8a030ff", "#a0a8b0ff", "#a86838ff", "#506070ff", "#506070ff"};
  for (int k = 0; k < 5; ++k) {
    CommonPlate(canvas, art::kResultRanks[k].rect, rankHues[k], "#f0e8d8ff", 4);
    DrawCaption(canvas, art::kResultRanks[k].rect, ranks[k], 3, "#ffffffff", "#00000080");
  }
  CommonPlate(canvas, art::kResultCleared.rect, "#2a8040ff", "#e0f0d0ff", 3);
  DrawCaption(canvas, art::kResultCleared.rect, "CLEAR", 2, "#ffffffff", nullptr);
  struct Caption {
    const art::Piece* piece;
    const char* text;
  };
  const Caption captions[] = {{&art::kResultDifficulty, "LV"},   {&art::kResultPlaytime, "PLAY TIME"},
                              {&art::kResultTurnSum, "TURNS"},   {&art::kResultTurn, "T"},
                              {&art::kResultKillCount, "DEFEATED"}, {&art::kResultBody, "X"},
                              {&art::kResultIncome, "EARNED"},   {&art::kResultYen, "G"},
                              {&art::kResultSteal, "ROBBED"},    {&art::kResultTry, "TRIED"},
                              {&art::kResultTimes, "X"},         {&art::kResultAchieve, "CLEARED"}};
  for (const Caption& c : captions) {
    b = Scaled(c.piece->rect);
    canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffff20"));
    DrawCaption(canvas, c.piece->rect, c.text, 2, "#ffffffff", nullptr);
  }
  const char* units[] = {"H", "M", "S"};
  for (int k = 0; k < 3; ++k) {
    b = Scaled(art::kResultUnits[k].rect);
    canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffff18"));
    DrawCaption(canvas, art::kResultUnits[k].rect, units[k], 2, "#f0e8d8ff", nullptr);
    b = Scaled(art::kResultWhiteUnits[k].rect);
    canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffff20"));
    DrawCaption(canvas, art::kResultWhiteUnits[k].rect, units[k], 2, "#ffffffff", nullptr);
  }
  b = Scaled(art::kResultTimeScore.rect);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffff18"));
  DrawCaption(canvas, {art::kResultTimeScore.rect.left, art::kResultTimeScore.rect.top, art::kResultTimeScore.rect.left + 100,
                       art::kResultTimeScore.rect.top + 27},
              "TIME", 2, "#f0e8d8ff", nullptr);
  DrawCaption(canvas, {art::kResultTimeScore.rect.left, art::kResultTimeScore.rect.top + 27,
                       art::kResultTimeScore.rect.left + 100, art::kResultTimeScore.rect.bottom},
              "SCORE", 2, "#f0e8d8ff", nullptr);
  b = Scaled(art::kResultTotal.rect);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#ffffff20"));
  const char* total[] = {"T", "O", "T", "A", "L"};
  for (int k = 0; k < 5; ++k) {
    const float y = art::kResultTotal.rect.top + 5.0f + 16.0f * static_cast<float>(k);
    DrawCaption(canvas, {art::kResultTotal.rect.left, y, art::kResultTotal.rect.right, y + 16.0f}, total[k], 2,
                "#ffffffff", nullptr);
  }
}

Canvas DrawGalleryAtlas(const TextFace& face) {
  namespace art = Orrin::UI::galleryart;
  Canvas canvas(art::kAtlasWidth * kScale, art::kAtlasHeight * kScale);
  const Rgba gold = parseColor("#d8b060ff");
  // The scroll stands over the screens' right edge, of which its left 83
  // pixels show: a slim rod with knobs at the very edge, clear elsewhere,
  // so that the help bars and the screens' last columns read under it.
  Box b = Scaled(art::kScroll.rect);
  const int rodX = b.x + art::kScrollRodLeft * kScale, rodW = art::kScrollRodWidth * kScale;
  canvas.gradient(rodX, b.y, rodW, b.h, parseColor("#6a4428ff"), parseColor("#402818ff"), false);
  canvas.fillRect(rodX + rodW / 2 - 1, b.y, 2, b.h, gold);
  for (int y : {b.y + 4, b.y + b.h - 28}) canvas.ellipse(rodX - 4, y, rodW + 8, 24, gold);
  b = Scaled(art::kBackgroundPink.rect);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#f0c8d4ff"));
  for (int k = 0; k < 4; ++k) {
    canvas.ellipse(b.x + (k % 2) * b.w / 2 + b.w / 8, b.y + (k / 2) * b.h / 2 + b.h / 8, b.w / 4, b.h / 4,
                   parseColor("#f8dce4ff"));
  }
  b = Scaled(art::kBackgroundBlack.rect);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#141014ff"));
  // The branch runs from its top right corner (its anchor) down to the left.
  b = Scaled(art::kCherry.rect);
  const Rgba bark = parseColor("#5a3424ff");
  for (int t = 0; t < 100; ++t) {
    const int x = b.x + b.w - 20 - t * (b.w - 60) / 100, y = b.y + 10 + t * (b.h - 60) / 100;
    canvas.ellipse(x - 10, y - 10, 20, 20, bark);
  }
  for (int k = 0; k < 9; ++k) {
    const int x = b.x + b.w - 60 - k * (b.w - 100) / 9, y = b.y + 30 + k * (b.h - 100) / 9 + (k % 2) * 40;
    canvas.ellipse(x - 28, y - 28, 56, 56, parseColor("#f4a8c0f0"));
    canvas.ellipse(x - 8, y - 8, 16, 16, parseColor("#fff0f4ff"));
  }
  for (const art::Piece& cloud : art::kClouds) {
    b = Scaled(cloud.rect);
    canvas.ellipse(b.x, b.y + b.h / 3, b.w, b.h * 2 / 3, parseColor("#ffffffc0"));
    canvas.ellipse(b.x + b.w / 5, b.y, b.w / 2, b.h * 4 / 5, parseColor("#ffffffd0"));
  }
  // The gallery's title down its two plates, read from the bottom up.
  b = CommonPlate(canvas, art::kTitleTop.rect, "#882030ff", "#f0e0c0ff", 6);
  RotatedWords(face, canvas, "Chronicles", b.x + 12, b.y + 16, b.w - 24, b.h - 32, 52 * kScale, parseColor("#f0e0c0ff"));
  b = CommonPlate(canvas, art::kTitleBottom.rect, "#302830ff", "#f0e0c0ff", 6);
  RotatedWords(face, canvas, "Gallery", b.x + 16, b.y + 16, b.w - 32, b.h - 32, 40 * kScale, parseColor("#f0e0c0ff"));
  // The entries' names, read from the bottom up; the button tints the plate.
  const char* entries[] = {"Rankings", "Scenes", "Cut-ins"};
  for (int k = 0; k < 3; ++k) {
    b = CommonPlate(canvas, art::kTopChoices[k].rect, "#f0f0f0ff", "#808080ff", 4);
    RotatedWords(face, canvas, entries[k], b.x + 10, b.y + 14, b.w - 20, b.h - 28, 26 * kScale, parseColor("#181010ff"));
  }
  b = Scaled(art::kTopChoiceHover.rect);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#bc000e30"));
  canvas.frame(b.x, b.y, b.w, b.h, 12, parseColor("#bc000eff"));
  b = Scaled(art::kTopChoiceNormal.rect);
  canvas.fillRect(b.x, b.y, b.w, b.h, parseColor("#7f7f7f30"));
  canvas.frame(b.x, b.y, b.w, b.h, 8, parseColor("#7f7f7fff"));
  b = CommonPlate(canvas, art::kCutInTitle.rect, "#203048ff", "#f0e0c0ff", 6);
  RotatedWords(face, canvas, "Cut-ins", b.x + 10, b.y + 16, b.w - 20, b.h - 32, 30 * kScale, parseColor("#f0e0c0ff"));
  b = CommonPlate(canvas, art::kSceneTitle.rect, "#402818ff", "#f0e0c0ff", 6);
  RotatedWords(face, canvas, "Scenes", b.x + 10, b.y + 16, b.w - 20, b.h - 32, 30 * kScale, parseColor("#f0e0c0ff"));
  DrawGalleryRecordsPieces(canvas);
  return canvas;
}

// A scene's picture: a dusk sky over hills, the scene's number in a corner.
// The sample story's scenes, each its own picture with its number in the
// corner. 1: at the caves' mouth, the dark opening in the hillside with moss
// glowing round it and a lantern on its post; 2: the elder's welcome, the
// camp's two roofed houses under the evening sky and the elder before them;
// 3: the elder tells of the caves, his figure by the fire with the hills and
// the caves' glow far off behind him.
void DrawStoryFigure(Canvas& canvas, int x, int y, int h, const Rgba& coat) {
  const Rgba outline = parseColor("#201810ff");
  canvas.ellipse(x - h / 5, y + h / 4, 2 * h / 5, 3 * h / 4, outline);
  canvas.ellipse(x - h / 5 + 3, y + h / 4 + 3, 2 * h / 5 - 6, 3 * h / 4 - 6, coat);
  canvas.ellipse(x - h / 8, y, h / 4, h / 4, outline);
  canvas.ellipse(x - h / 8 + 3, y + 3, h / 4 - 6, h / 4 - 6, parseColor("#e8c098ff"));
}

void DrawSceneNumber(Canvas& canvas, const Orrin::UI::UvRect& r, int number) {
  const Orrin::UI::UvRect corner{r.left + 8.0f, r.top + 8.0f, r.left + 48.0f, r.top + 32.0f};
  const std::string label = (number < 10 ? "0" : "") + std::to_string(number);
  DrawCaption(canvas, corner, label.c_str(), 3, "#fff8f0ff", "#00000080");
}

void DrawCaveMouthScene(Canvas& canvas, const Orrin::UI::UvRect& r) {
  const Box b = Scaled(r);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#1c2440ff"), parseColor("#486078ff"), true);
  canvas.ellipse(b.x - b.w / 6, b.y + b.h / 4, b.w * 4 / 3, b.h * 3 / 2, parseColor("#38402cff"));
  // The opening, ringed with glowing moss.
  const int mx = b.x + b.w / 2, my = b.y + b.h / 2;
  canvas.ellipse(mx - b.w / 5 - 10, my - 10, 2 * b.w / 5 + 20, b.h / 2 + 40, parseColor("#78d89060"));
  canvas.ellipse(mx - b.w / 5, my, 2 * b.w / 5, b.h / 2 + 20, parseColor("#0a0c10ff"));
  for (int k = 0; k < 7; ++k) {
    canvas.ellipse(mx - b.w / 5 + k * b.w / 17, my - 6 + (k % 2) * 8, 14, 10, parseColor("#a8f0b0c0"));
  }
  // A lantern on its post beside the way in.
  const int px = b.x + b.w * 4 / 5;
  canvas.fillRect(px, b.y + b.h / 3, 8, b.h * 2 / 3, parseColor("#402818ff"));
  canvas.ellipse(px - 22, b.y + b.h / 3 - 30, 52, 52, parseColor("#ffd07050"));
  canvas.fillRect(px - 8, b.y + b.h / 3 - 14, 24, 22, parseColor("#ffe090ff"));
  canvas.frame(px - 8, b.y + b.h / 3 - 14, 24, 22, 3, parseColor("#402818ff"));
  canvas.frame(b.x, b.y, b.w, b.h, 4, parseColor("#20181080"));
}

void DrawCampHouse(Canvas& canvas, int x, int y, int w, int h) {
  canvas.fillRect(x, y + h / 3, w, h * 2 / 3, parseColor("#8a6040ff"));
  canvas.frame(x, y + h / 3, w, h * 2 / 3, 3, parseColor("#3a2418ff"));
  for (int row = 0; row < h / 3; ++row) {
    const int inset = (h / 3 - row) * w / (h * 2 / 3 + 1);
    canvas.fillRect(x + inset - 6, y + row, w - 2 * inset + 12, 1, parseColor("#5a3028ff"));
  }
  canvas.fillRect(x + w / 2 - w / 10, y + h * 2 / 3, w / 5, h / 3, parseColor("#2a1810ff"));
  canvas.fillRect(x + w / 8, y + h / 2, w / 6, h / 6, parseColor("#ffd880ff"));
}

void DrawCampWelcomeScene(Canvas& canvas, const Orrin::UI::UvRect& r) {
  const Box b = Scaled(r);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#603868ff"), parseColor("#f0b078ff"), true);
  canvas.fillRect(b.x, b.y + b.h * 3 / 4, b.w, b.h / 4, parseColor("#4a5a30ff"));
  DrawCampHouse(canvas, b.x + b.w / 12, b.y + b.h / 3, b.w / 4, b.h / 2);
  DrawCampHouse(canvas, b.x + b.w * 2 / 3, b.y + b.h / 3 + 10, b.w / 4, b.h / 2 - 10);
  DrawStoryFigure(canvas, b.x + b.w / 2, b.y + b.h * 2 / 5, b.h / 2, parseColor("#586878ff"));
  canvas.frame(b.x, b.y, b.w, b.h, 4, parseColor("#20181080"));
}

void DrawElderCavesScene(Canvas& canvas, const Orrin::UI::UvRect& r) {
  const Box b = Scaled(r);
  canvas.gradient(b.x, b.y, b.w, b.h, parseColor("#101830ff"), parseColor("#304058ff"), true);
  // The hills far off, the caves' glow in them.
  canvas.ellipse(b.x + b.w / 3, b.y + b.h / 3, b.w, b.h / 2, parseColor("#283038ff"));
  canvas.ellipse(b.x + b.w * 2 / 3, b.y + b.h * 2 / 5, 30, 18, parseColor("#80e0a0a0"));
  canvas.fillRect(b.x, b.y + b.h * 3 / 4, b.w, b.h / 4, parseColor("#202818ff"));
  // The fire, and the elder beside it.
  const int fx = b.x + b.w / 3, fy = b.y + b.h * 3 / 4;
  canvas.ellipse(fx - 40, fy - 50, 80, 70, parseColor("#ff904040"));
  canvas.ellipse(fx - 14, fy - 34, 28, 40, parseColor("#ffb040ff"));
  canvas.ellipse(fx - 7, fy - 24, 14, 24, parseColor("#fff0a0ff"));
  canvas.fillRect(fx - 24, fy - 4, 48, 8, parseColor("#4a2a14ff"));
  DrawStoryFigure(canvas, b.x + b.w / 7, b.y + b.h * 2 / 5, b.h / 2, parseColor("#586878ff"));
  canvas.frame(b.x, b.y, b.w, b.h, 4, parseColor("#20181080"));
}

// The second gallery atlas (entry 3): the pop-up bar's plate it shares the
// entry with, the scenes' pictures (the first ones drawn, the locked scenes'
// sand and the shared picture to come), the cut-ins' thumbnails (each
// numbered) and the two locked placeholders.
Canvas DrawGallerySecondAtlas() {
  namespace art = Orrin::UI::galleryart;
  Canvas canvas(art::kSecondAtlasWidth * kScale, art::kSecondAtlasHeight * kScale);
  const Box plate = Scaled(art::kPopUpPlate);
  // As the plate's own recipe (ui_plate.json) draws it: a dark band with light edges.
  canvas.gradient(plate.x, plate.y, plate.w, plate.h, parseColor("#303848e0"), parseColor("#101420e0"), true);
  canvas.fillRect(plate.x, plate.y, plate.w, 2 * kScale, parseColor("#c0c8e0ff"));
  canvas.fillRect(plate.x, plate.y + 28 * kScale, plate.w, 2 * kScale, parseColor("#c0c8e0ff"));
  // The sample story's scenes, one picture each.
  using SceneDrawing = void (*)(Canvas&, const Orrin::UI::UvRect&);
  constexpr SceneDrawing kScenes[] = {DrawCaveMouthScene, DrawCampWelcomeScene, DrawElderCavesScene};
  static_assert(std::size(kScenes) == art::kDrawnScenePictures, "one drawing per drawn scene picture");
  for (int32_t piece = 0; piece < art::kDrawnScenePictures; ++piece) {
    kScenes[piece](canvas, art::ScenePieceRect(piece));
    DrawSceneNumber(canvas, art::ScenePieceRect(piece), piece + 1);
  }
  // The locked scenes' picture: drifting sand.
  Box sand = Scaled(art::ScenePieceRect(art::kLockedScenePicture));
  canvas.gradient(sand.x, sand.y, sand.w, sand.h, parseColor("#a08860ff"), parseColor("#705838ff"), true);
  for (int y = sand.y + 6; y < sand.y + sand.h - 6; y += 14) {
    canvas.fillRect(sand.x + (y / 14 % 3) * 20, y, sand.w - 60, 4, parseColor("#e0c89850"));
  }
  canvas.frame(sand.x, sand.y, sand.w, sand.h, 4, parseColor("#403020ff"));
  // The shared picture of the scenes not drawn yet.
  const Orrin::UI::UvRect pending = art::ScenePieceRect(art::kDrawnScenePictures);
  CommonPlate(canvas, pending, "#485058ff", "#a0a8b0ff", 4);
  DrawCaption(canvas, pending, "SCENE", 5, "#e8ecf0ff", "#00000080");
  const char* hues[] = {"#b04848ff", "#4870b0ff", "#48a070ff", "#a08040ff", "#8050a8ff", "#409aa8ff"};
  for (int32_t piece = art::kFirstCutInThumb; piece < art::kCutInPlaceholder; ++piece) {
    const Orrin::UI::UvRect r = art::CutInPieceRect(piece);
    CommonPlate(canvas, r, hues[piece % 6], "#f0e8d8ff", 4);
    DrawCaption(canvas, r, std::to_string(piece - art::kFirstCutInThumb).c_str(), 5, "#fff8f0ff", "#00000080");
  }
  for (int32_t piece : {art::kCutInPlaceholder, art::kCutInPlaceholderLate}) {
    const Orrin::UI::UvRect r = art::CutInPieceRect(piece);
    const Box b = CommonPlate(canvas, r, piece == art::kCutInPlaceholder ? "#606060ff" : "#605078ff", "#a0a0a0ff", 4);
    for (int y = b.y + 8; y < b.y + b.h - 8; y += 12) canvas.fillRect(b.x + 8, y, b.w - 16, 4, parseColor("#ffffff30"));
    DrawCaption(canvas, r, "LOCKED", 4, "#f0f0f0ff", nullptr);
  }
  return canvas;
}

// The gallery's emblem on the arm sheet (entry 9): a disc of two halves with
// a dot of each in the other.
void DrawGalleryEmblem(Canvas& canvas) {
  const Box b = Scaled(Orrin::UI::galleryart::kEmblem.rect);
  const Rgba dark = parseColor("#282028ff"), light = parseColor("#f4ece0ff");
  const int r = std::min(b.w, b.h) / 2, cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  canvas.ellipse(cx - r, cy - r, 2 * r, 2 * r, dark);
  for (int y = cy - r; y < cy + r; ++y) {
    for (int x = cx; x < cx + r; ++x) {
      const int dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy < r * r) canvas.blend(x, y, light, 255);
    }
  }
  canvas.ellipse(cx - r / 2, cy - r, r, r, light);
  canvas.ellipse(cx - r / 2, cy, r, r, dark);
  canvas.ellipse(cx - r / 8, cy - r / 2 - r / 8, r / 4, r / 4, dark);
  canvas.ellipse(cx - r / 8, cy + r / 2 - r / 8, r / 4, r / 4, light);
  Ring(canvas, b, 4, parseColor("#d8b060ff"));
}

// The command line: <out dir> --face <face.ttf> [--common <recipe> <normal.png>
// <half.png>] [<entry 7 recipe>...].
struct Arguments {
  std::filesystem::path dir;
  std::string face;
  bool common = false;
  std::string commonRecipe, commonNormal, commonHalf;
  std::vector<std::string> savingRecipes;
};

// The arguments, or nothing (with the fault told) for a command line that
// does not fit.
std::optional<Arguments> ParseArguments(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || args[1] != "--face") {
    std::fprintf(stderr,
                 "usage: orrin-menu-art-build <out dir> --face <face.ttf> [--common <recipe> <normal.png> <half.png>] "
                 "[<entry 7 recipe>...]\n");
    return std::nullopt;
  }
  Arguments out;
  out.dir = args[0];
  out.face = args[2];
  size_t next = 3;
  if (next < args.size() && args[next] == "--common") {
    if (args.size() < next + 4) {
      std::fprintf(stderr, "orrin-menu-art-build: --common needs <recipe> <normal.png> <half.png>\n");
      return std::nullopt;
    }
    out.common = true;
    out.commonRecipe = args[next + 1];
    out.commonNormal = args[next + 2];
    out.commonHalf = args[next + 3];
    next += 4;
  }
  out.savingRecipes.assign(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
  return out;
}

int main(int argc, char** argv) {
  const std::optional<Arguments> args = ParseArguments(argc, argv);
  if (!args) return 2;
  std::unique_ptr<TextFace> face;
  try {
    face = std::make_unique<TextFace>(args->face);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-menu-art-build: %s\n", error.what());
    return 1;
  }
  const std::filesystem::path& dir = args->dir;
  if (args->common) {
    Canvas common(1, 1);
    try {
      common = DrawCommonAtlas(orrin::tools::readRecipeWithIncludes(args->commonRecipe));
    } catch (const std::exception& error) {
      std::fprintf(stderr, "orrin-menu-art-build: %s: %s\n", args->commonRecipe.c_str(), error.what());
      return 1;
    }
    if (!common.writePng(args->commonNormal) || !common.halved().writePng(args->commonHalf)) {
      std::fprintf(stderr, "orrin-menu-art-build: cannot write %s or %s\n", args->commonNormal.c_str(),
                   args->commonHalf.c_str());
      return 1;
    }
  }
  std::vector<nlohmann::json> savingRecipes;
  Canvas saving(1, 1);
  try {
    for (const std::string& recipe : args->savingRecipes) savingRecipes.push_back(orrin::tools::readJsonFile(recipe));
    saving = DrawSavingIndicator(savingRecipes);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-menu-art-build: entry 7 recipes: %s\n", error.what());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir / "half", ec);
  if (ec) {
    std::fprintf(stderr, "orrin-menu-art-build: cannot make %s: %s\n", (dir / "half").string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  const CharacterPictures player = FindCharacterPictures(kVariantCharacter, 0);
  Canvas arms = DrawCrossArms(*face);
  DrawCraftShopIcons(arms);
  DrawGalleryEmblem(arms);
  const bool ok = Write(DrawLogIcons(), dir, "rich_text_icons.png") &&
                  Write(saving, dir, "ui_saving.png") &&
                  Write(DrawFaceSheet(kVariantCharacter, kMainHair), dir,
                        "face_" + std::to_string(player.faceTexture) + ".png") &&
                  WriteSampleCharacters(dir) && Write(DrawSelectAtlas(), dir, "ui_select.png") &&
                  Write(DrawOtherFace(), dir, "face_other.png") && Write(DrawNobodyFace(), dir, "face_nobody.png") &&
                  WritePortraits(dir) &&
                  WriteHudSkin(*face, kSampleHudSkin, dir) && WriteCostumeHudSkins(*face, dir) &&
                  WriteHudSkin(*face, kPelkHudSkin, dir) &&
                  WriteHudSkin(*face, kKelvaneHudSkin, dir, kKelvaneHudPlate, kKelvaneHudAccent) &&
                  WriteHudSkin(*face, kDolvaneHudSkin, dir, kDolvaneHudPlate, kDolvaneHudAccent) &&
                  WriteHudSkin(*face, kTirnessaHudSkin, dir, kTirnessaHudPlate, kTirnessaHudAccent) &&
                  WriteHudSkin(*face, kBendrelHudSkin, dir, kBendrelHudPlate, kBendrelHudAccent) &&
                  WriteHudSkin(*face, kBrisvaneHudSkin, dir, kBrisvaneHudPlate, kBrisvaneHudAccent) &&
                  WriteHudSkin(*face, kDunvelleHudSkin, dir, kDunvelleHudPlate, kDunvelleHudAccent) &&
                  WriteHudSkin(*face, kFalduneHudSkin, dir, kFalduneHudPlate, kFalduneHudAccent) &&
                  WriteHudSkin(*face, kPellidorHudSkin, dir, kPellidorHudPlate, kPellidorHudAccent) &&
                  WriteHudSkin(*face, kDremolaHudSkin, dir, kDremolaHudPlate, kDremolaHudAccent) &&
                  WriteHudSkin(*face, kNeveliskHudSkin, dir, kNeveliskHudPlate, kNeveliskHudAccent) &&
                  WriteHudSkin(*face, kMorlevanHudSkin, dir, kMorlevanHudPlate, kMorlevanHudAccent) &&
                  WriteHudSkin(*face, kFestrelHudSkin, dir, kFestrelHudPlate, kFestrelHudAccent) &&
                  WriteHudSkin(*face, kPlayerFrelkaHudSkin, dir, kPlayerFrelkaHudPlate, kPlayerFrelkaHudAccent) &&
                  Write(arms, dir, "cross_arms.png") && Write(DrawCraftPortrait(), dir, "craft_portrait.png") &&
                  Write(DrawGalleryAtlas(*face), dir, "ui_gallery.png") &&
                  Write(DrawGallerySecondAtlas(), dir, "ui_gallery2.png") &&
                  WriteActorStrips(dir) && WriteDictionarySheets(dir);
  return ok ? 0 : 1;
}
