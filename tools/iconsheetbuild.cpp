// orrin-iconsheet-build: draws the common icon sheet (menu_dungeon.cat entry
// 8) from the game's own rectangle table, CommonIconRects, so that the
// pictures and the rectangles the game draws them by cannot drift apart.
//
//   orrin-iconsheet-build <face.ttf> <sheet.png> [<half-size sheet.png>]
//
// The sheet is 1024 logical texels square, written at twice that size (the
// game halves textures when it loads them) and optionally at 1x for the
// half-size data. Key pictures are key caps that carry their key's name in
// the face given (the key-guide glyphs show the cap of the bound key), pad
// buttons round buttons, sprite 24 (no key known) a marked cap, every other
// sprite a plain tile; each is framed so its bounds are visible. The message
// window's page-end mark, the item lists' icons and marks
// (game/art/menuframes.h) and the status screen's icons and bar plate
// (game/ui/status/statusart.h) and the crafting shop's frames, orb icons
// and marks (game/ui/craftshop/craftsheetart.h) sit on the same sheet, at
// the rectangles their drawers use, as do the encyclopedia's list tab
// plates (game/ui/dictionary/dictionaryart.h).
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "game/adventure/messagewindow.h"
#include "game/app/commonicons.h"
#include "game/ui/craftshop/craftsheetart.h"
#include "game/ui/dictionary/dictionaryart.h"
#include "game/art/menuframes.h"
#include "game/art/helpbarart.h"
#include "game/ui/hud/hudframeart.h"
#include "game/ui/status/statusart.h"
#include "imagekit/canvastext.h"
#include "imagekit/imagekit.h"
#include "vx/input/keycodes.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::parseColor;

using orrin::tools::TextFace;

constexpr int kScale = 2;
constexpr int kCapTextPixels = 13 * kScale;  // shrunk where a long name needs it

// The short names the pad's buttons carry, in the order of the engine's pad
// button names (the pad, the face buttons, start and select, the shoulders,
// the sticks' presses and directions, the sticks' axes).
constexpr const char* kPadButtonCaps[CommonIconPadButtonCount] = {
    "\u2191", "\u2193", "\u2192", "\u2190", "A", "B", "X", "Y", "ST", "SE", "R1", "L1", "R2", "L2",
    "R3", "L3", "L\u2191", "L\u2193", "L\u2192", "L\u2190", "R\u2191", "R\u2193", "R\u2192", "R\u2190",
    "LX", "LY", "RX", "RY"};

// The name a key's cap carries: the framework's name of the key, the arrows
// as arrows and the keypad's keys marked "N".
std::string CapName(int frameworkCode) {
  const vx::WStringView wide = vx::getKeyName(frameworkCode);
  std::string name;
  for (char16_t c : wide) {
    if (c != u' ') name += static_cast<char>(c);  // the names are ASCII
  }
  if (name == "UpArrow") return "\u2191";
  if (name == "DownArrow") return "\u2193";
  if (name == "LeftArrow") return "\u2190";
  if (name == "RightArrow") return "\u2192";
  if (name == "NumLock") return "NumLk";  // as "ScrLk": the whole word does not fit a cap
  if (name == "Return") return "Enter";  // as the key is marked on keyboards
  if (frameworkCode >= vx::KeyKeypad0 && frameworkCode <= vx::KeyKeypadEquals) {
    if (name.rfind("keypad", 0) == 0) name.erase(0, 6);
    return name == "Enter" ? "NEnt" : "N" + name;
  }
  return name;
}

// The framework key code whose picture the sprite is; -1 for none.
int KeyOfSprite(int sprite) {
  for (size_t code = 0; code < std::size(commonicons::KeySprites); ++code) {
    if (commonicons::KeySprites[code] == sprite) return static_cast<int>(code);
  }
  return -1;
}

void drawSprite(Canvas& canvas, const TextFace& face, int sprite, const Orrin::UI::UvRect& rect) {
  const int x = static_cast<int>(rect.left) * kScale;
  const int y = static_cast<int>(rect.top) * kScale;
  const int w = static_cast<int>(rect.right - rect.left) * kScale;
  const int h = static_cast<int>(rect.bottom - rect.top) * kScale;
  const bool key = sprite >= CommonIconFirstKey && sprite <= CommonIconLastKey;
  if (key) {
    canvas.gradient(x + 2, y + 2, w - 4, h - 4, parseColor("#f4f4f4ff"), parseColor("#b8b8c0ff"), true);
    canvas.frame(x + 2, y + 2, w - 4, h - 4, 2, parseColor("#303038ff"));
    face.drawCentred(canvas, CapName(KeyOfSprite(sprite)), x + 6, y + 4, w - 12, h - 10, kCapTextPixels,
                     parseColor("#202028ff"));
  } else if (sprite >= CommonIconFirstPadButton && sprite < CommonIconFirstPadButton + CommonIconPadButtonCount) {
    // A round button with its short name.
    const int button = sprite - CommonIconFirstPadButton;
    canvas.ellipse(x + 2, y + 2, w - 4, h - 4, parseColor("#28303cff"));
    canvas.ellipse(x + 5, y + 5, w - 10, h - 10, parseColor("#e8ecf4ff"));
    face.drawCentred(canvas, kPadButtonCaps[button], x + 8, y + 8, w - 16, h - 16, kCapTextPixels,
                     parseColor("#202028ff"));
  } else if (sprite == CommonIconUnknownKey) {
    canvas.fillRect(x + 2, y + 2, w - 4, h - 4, parseColor("#d8d8d8ff"));
    canvas.frame(x + 2, y + 2, w - 4, h - 4, 2, parseColor("#a02020ff"));
    canvas.ellipse(x + w / 2 - 6, y + h / 2 - 6, 12, 12, parseColor("#a02020ff"));
  } else {
    canvas.fillRect(x + 2, y + 2, w - 4, h - 4, parseColor("#4060a0c0"));
    canvas.frame(x + 2, y + 2, w - 4, h - 4, 2, parseColor("#e0e8ffff"));
  }
}

// A disc with an off-centre dot, so that its turning shows.
void drawPageEndMark(Canvas& canvas) {
  const Orrin::UI::UvRect& r = messagewindowart::PageEndMark;
  const int x = static_cast<int>(r.left) * kScale;
  const int y = static_cast<int>(r.top) * kScale;
  const int size = static_cast<int>(r.right - r.left) * kScale;
  canvas.ellipse(x + 8, y + 8, size - 16, size - 16, parseColor("#ffd860e0"));
  canvas.ellipse(x + 24, y + 24, size - 48, size - 48, parseColor("#fff8e0ff"));
  canvas.ellipse(x + size / 2 - 10, y + 12, 20, 20, parseColor("#c06010ff"));
}

// The key-help bar's plate: a dark strip whose rounded ends are its borders.
void drawHelpBarPlate(Canvas& canvas) {
  const Orrin::UI::UvRect& r = helpbarart::kPlateRect;
  const int x = static_cast<int>(r.left) * kScale;
  const int y = static_cast<int>(r.top) * kScale;
  const int w = static_cast<int>(r.right - r.left) * kScale;
  const int h = static_cast<int>(r.bottom - r.top) * kScale;
  const int end = static_cast<int>(helpbarart::kPlateEnd) * kScale;
  // Round caps inside the ends, a straight middle between them.
  canvas.ellipse(x, y, h, h, parseColor("#000000b0"));
  canvas.ellipse(x + w - h, y, h, h, parseColor("#000000b0"));
  canvas.fillRect(x + h / 2, y, w - h, h, parseColor("#000000b0"));
  canvas.fillRect(x + end / 2, y + h - 2 * kScale, w - end, kScale, parseColor("#e8c870ff"));
}

// The item lists' icons and marks: a tile per frame, tinted by its group and
// named by the kind of item it stands for, so that a category, a trap and a
// mark differ at a glance. Frames that share a rectangle with a category's
// are drawn first, so that the category's name is the one that shows.
const char* rowIconName(int i) {
  using namespace menuframes;
  static constexpr const char* kCategoryNames[kCategoryIconCount] = {"Wpn", "Shld", "Amlt", "Food", "Drug", "Card",
                                                                     "Tag", "Bag",  "Orb",  "Misc", "Mat"};
  if (i < TrapIconFirst) return kCategoryNames[i];
  if (i < Frozen) return "Trap";
  if (i == Frozen) return "Ice";
  if (i <= WeaponTwoHanded) return "Wpn";
  if (i == ShieldBorrowed) return "Shld";
  if (i < DrugAltIcon) return "Food";
  if (i == DrugAltIcon) return "Drug";
  if (i == OrbMarked) return "Orb";
  if (i == OtherMoney) return "Coin";
  return "Misc";
}

void drawRowIcons(Canvas& canvas, const TextFace& face) {
  using namespace menuframes;
  auto draw = [&](int i) {
    const MenuFrame& r = kRowIcons[static_cast<size_t>(i)];
    const int x = static_cast<int>(r.left) * kScale;
    const int y = static_cast<int>(r.top) * kScale;
    const int w = static_cast<int>(r.right - r.left) * kScale;
    const int h = static_cast<int>(r.bottom - r.top) * kScale;
    const char* fill = i < TrapIconFirst ? "#3c8050e0" : i < Frozen ? "#804040e0" : i < CursedMark ? "#506890e0"
                                                                                  : "#a08030f0";
    canvas.fillRect(x + 2, y + 2, w - 4, h - 4, parseColor(fill));
    canvas.frame(x + 2, y + 2, w - 4, h - 4, 2, parseColor("#f0f0e0ff"));
    if (i < CursedMark) face.drawCentred(canvas, rowIconName(i), x + 6, y + 6, w - 12, h - 12, kCapTextPixels,
                                         parseColor("#f0f0e0ff"));
  };
  for (int i = TrapIconFirst; i < RowIconCount; ++i) {
    if (i != HelpBarCap) draw(i);  // the help bar's plate draws its cap
  }
  for (int i = CategoryIconFirst; i < TrapIconFirst; ++i) draw(i);
}

// The HUD's arrow (a wedge pointing east) and its equipment slot icons
// (blade, shield, seal), drawn white so that the HUD tints them.
void drawHudIcons(Canvas& canvas) {
  auto box = [](const Orrin::UI::UvRect& r, int& x, int& y, int& w, int& h) {
    x = static_cast<int>(r.left) * kScale;
    y = static_cast<int>(r.top) * kScale;
    w = static_cast<int>(r.right - r.left) * kScale;
    h = static_cast<int>(r.bottom - r.top) * kScale;
  };
  int x, y, w, h;
  box(Orrin::UI::HudArt::kArrowRect, x, y, w, h);
  // The wedge: columns that shorten towards the tip.
  for (int c = 0; c < w - 8; ++c) {
    const int half = (h / 2 - 4) * (w - 8 - c) / (w - 8);
    canvas.fillRect(x + 4 + c, y + h / 2 - half, 1, 2 * half + 1, parseColor("#ffffffff"));
  }
  box(Orrin::UI::HudArt::kEquipWeaponIconRect, x, y, w, h);
  canvas.fillRect(x + w / 2 - 4, y + 6, 8, h - 22, parseColor("#f0f0f8ff"));
  canvas.fillRect(x + 10, y + h - 18, w - 20, 6, parseColor("#c0a060ff"));
  canvas.fillRect(x + w / 2 - 3, y + h - 12, 6, 8, parseColor("#806040ff"));
  box(Orrin::UI::HudArt::kEquipArmorIconRect, x, y, w, h);
  canvas.ellipse(x + 6, y + 6, w - 12, h - 12, parseColor("#c8d0e0ff"));
  canvas.ellipse(x + 16, y + 16, w - 32, h - 32, parseColor("#7080a0ff"));
  box(Orrin::UI::HudArt::kEquipSealIconRect, x, y, w, h);
  canvas.frame(x + 8, y + 8, w - 16, h - 16, 6, parseColor("#e0c060ff"));
  canvas.ellipse(x + w / 2 - 6, y + h / 2 - 6, 12, 12, parseColor("#e04040ff"));
}

// The status screen's pieces of the sheet: the bars' plate (light, so that
// the bars tint it), an icon per item category and operation, the frozen
// icon and the blessed and cursed marks, each a simple shape of its own.
void drawStatusPieces(Canvas& canvas) {
  using namespace statusart;
  for (const StatusFrame& f : kFrames) {
    if (f.texture != kUntrimTexture) continue;
    const int x = static_cast<int>(f.rect.left) * kScale;
    const int y = static_cast<int>(f.rect.top) * kScale;
    const int w = static_cast<int>(f.rect.right - f.rect.left) * kScale;
    const int h = static_cast<int>(f.rect.bottom - f.rect.top) * kScale;
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    const auto id = static_cast<StatusFrameId>(&f - kFrames.data());
    if (id == ChoicePlate) {
      canvas.gradient(x, y, w, h, parseColor("#ffffffd0"), parseColor("#c8c8d0b0"), true);
      canvas.frame(x, y, w, h, 4, parseColor("#ffffffff"));
      canvas.fillRect(x + 12, y + h - 14, w - 24, 4, parseColor("#ffffff80"));
      continue;
    }
    if (id == MarkBlessed || id == MarkCursed) {
      canvas.ellipse(x, y, w, h, parseColor(id == MarkBlessed ? "#fff080ff" : "#9040c0ff"));
      canvas.ellipse(cx - 6, cy - 6, 12, 12, parseColor(id == MarkBlessed ? "#ffffffff" : "#200830ff"));
      continue;
    }
    // Icons: a round tile, a shape per picture on it.
    const bool command = id >= CommandAccompany;
    canvas.ellipse(x + 2, y + 2, w - 4, h - 4, parseColor(command ? "#204060f0" : "#303848f0"));
    const auto ink = parseColor(id == IconFrozen ? "#a0e0ffff" : "#f0f0e0ff");
    switch (id) {
      case IconWeapon:
        canvas.fillRect(cx - 3, y + 12, 6, h - 34, ink);
        canvas.fillRect(cx - 14, y + h - 26, 28, 5, parseColor("#c0a060ff"));
        canvas.fillRect(cx - 3, y + h - 21, 6, 10, parseColor("#806040ff"));
        break;
      case IconArmor:
        canvas.ellipse(x + 16, y + 14, w - 32, h - 24, ink);
        canvas.ellipse(x + 28, y + 26, w - 56, h - 48, parseColor("#7080a0ff"));
        break;
      case IconAccessory:
        canvas.ellipse(x + 18, y + 18, w - 36, h - 36, parseColor("#e0c060ff"));
        canvas.ellipse(x + 26, y + 26, w - 52, h - 52, parseColor("#303848ff"));
        break;
      case IconFood:
        canvas.ellipse(x + 14, y + 22, w - 28, h - 38, parseColor("#e0b070ff"));
        break;
      case IconMedicine:
        canvas.fillRect(cx - 10, y + 26, 20, h - 40, parseColor("#70d090ff"));
        canvas.fillRect(cx - 5, y + 16, 10, 10, ink);
        break;
      case IconSpell:
        canvas.fillRect(x + 22, y + 14, w - 44, h - 28, ink);
        canvas.frame(x + 22, y + 14, w - 44, h - 28, 3, parseColor("#6060c0ff"));
        break;
      case IconSukima:
        canvas.ellipse(x + 12, cy - 6, w - 24, 12, parseColor("#101018ff"));
        canvas.frame(x + 12, cy - 8, w - 24, 16, 2, parseColor("#c080ffff"));
        break;
      case IconSeal:
        canvas.frame(x + 18, y + 18, w - 36, h - 36, 5, parseColor("#e0c060ff"));
        canvas.ellipse(cx - 6, cy - 6, 12, 12, parseColor("#e04040ff"));
        break;
      case IconMisc:
        for (int k = -1; k <= 1; ++k) canvas.ellipse(cx + k * 16 - 5, cy - 5, 10, 10, ink);
        break;
      case IconMaterial:
        canvas.fillRect(cx - 6, y + 14, 12, h - 28, parseColor("#80d0f0ff"));
        canvas.fillRect(cx - 14, y + 26, 28, h - 48, parseColor("#60b0e0ff"));
        break;
      case IconFrozen:
        canvas.fillRect(cx - 3, y + 12, 6, h - 24, ink);
        canvas.fillRect(x + 12, cy - 3, w - 24, 6, ink);
        break;
      case CommandAccompany:
        canvas.ellipse(cx - 20, cy - 8, 16, 16, ink);
        canvas.ellipse(cx + 4, cy - 8, 16, 16, parseColor("#54ffd9ff"));
        break;
      case CommandAttack:
        for (int k = 0; k < w - 28; ++k) canvas.fillRect(x + 14 + k, y + h - 16 - k, 5, 5, parseColor("#ff7060ff"));
        break;
      case CommandExplore:
        canvas.frame(x + 14, y + 14, w - 28, h - 28, 3, ink);
        canvas.fillRect(cx - 2, y + 8, 4, h - 16, parseColor("#f0d060ff"));
        break;
      case CommandStay:
        canvas.fillRect(x + 20, y + 20, w - 40, h - 40, parseColor("#f0d060ff"));
        break;
      default:
        break;
    }
  }
}

// The crafting shop's pieces: frames cut nine ways keep their borders within
// their corner cells and a plain middle, the orb icons are round gems and the
// compare marks round badges.
void drawCraftPieces(Canvas& canvas) {
  using namespace Orrin::UI::craftart;
  auto box = [](const Orrin::UI::UvRect& r, int& x, int& y, int& w, int& h) {
    x = static_cast<int>(r.left) * kScale;
    y = static_cast<int>(r.top) * kScale;
    w = static_cast<int>(r.right - r.left) * kScale;
    h = static_cast<int>(r.bottom - r.top) * kScale;
  };
  int x, y, w, h;
  // The button plate: a bright plate, lighter at its top.
  box(kButtonPlateRect, x, y, w, h);
  canvas.gradient(x, y, w, h, parseColor("#f0e0b8ff"), parseColor("#a07838ff"), true);
  canvas.frame(x, y, w, h, 4, parseColor("#4a3018ff"));
  canvas.fillRect(x + 8, y + 8, w - 16, 4, parseColor("#fff4d8ff"));
  // The encyclopedia's tab plates: the button plate's look, the resting one dimmer.
  for (const Orrin::UI::UvRect* tab : {&Orrin::UI::dictionaryart::kListTabPlate,
                                       &Orrin::UI::dictionaryart::kListTabPlateHover}) {
    const bool hover = tab == &Orrin::UI::dictionaryart::kListTabPlateHover;
    box(*tab, x, y, w, h);
    canvas.gradient(x, y, w, h, parseColor(hover ? "#f0e0b8ff" : "#b8ac98ff"),
                    parseColor(hover ? "#a07838ff" : "#6a6050ff"), true);
    canvas.frame(x, y, w, h, 4, parseColor("#4a3018ff"));
    canvas.fillRect(x + 8, y + 8, w - 16, 4, parseColor(hover ? "#fff4d8ff" : "#d8d0c0ff"));
  }
  // The inner frame: a thin light rim round a clear middle.
  box(kInnerFrameRect, x, y, w, h);
  canvas.frame(x, y, w, h, 6, parseColor("#e8d8b0ff"));
  canvas.frame(x + 6, y + 6, w - 12, h - 12, 2, parseColor("#6a5030ff"));
  // The outer frame: a wide bronze border with studs in the corners, its middle see-through.
  box(kOuterFrameRect, x, y, w, h);
  canvas.fillRect(x, y, w, h, parseColor("#20140c60"));
  canvas.frame(x, y, w, h, 40, parseColor("#8a6030ff"));
  canvas.frame(x + 8, y + 8, w - 16, h - 16, 4, parseColor("#e8c878ff"));
  canvas.frame(x + 36, y + 36, w - 72, h - 72, 4, parseColor("#4a3018ff"));
  for (const auto& [cx, cy] : {std::pair{x + 20, y + 20}, std::pair{x + w - 20, y + 20}, std::pair{x + 20, y + h - 20},
                               std::pair{x + w - 20, y + h - 20}}) {
    canvas.ellipse(cx - 10, cy - 10, 20, 20, parseColor("#fff0c0ff"));
  }
  // The dialog panel: dark, with a gold rim inside its corner cells.
  box(kDialogPanelRect, x, y, w, h);
  canvas.gradient(x, y, w, h, parseColor("#2c2418f0"), parseColor("#141008f0"), true);
  canvas.frame(x, y, w, h, 6, parseColor("#d8b868ff"));
  canvas.frame(x + 14, y + 14, w - 28, h - 28, 2, parseColor("#8a7040ff"));
  // The orbs: an ability a violet gem, a merged orb a gold one, a plain orb a
  // green one, each with a highlight; the empty slot a dark ring.
  const struct {
    const Orrin::UI::UvRect& rect;
    const char* hue;
  } gems[] = {{kOrbAbility, "#9058d0ff"}, {kOrbMerged, "#e0b030ff"}, {kOrbPlain, "#40b070ff"}};
  for (const auto& gem : gems) {
    box(gem.rect, x, y, w, h);
    canvas.ellipse(x + 4, y + 4, w - 8, h - 8, parseColor("#20182cff"));
    canvas.ellipse(x + 8, y + 8, w - 16, h - 16, parseColor(gem.hue));
    canvas.ellipse(x + w / 4, y + h / 5, w / 3, h / 4, parseColor("#ffffffb0"));
  }
  box(kOrbEmpty, x, y, w, h);
  canvas.ellipse(x + 4, y + 4, w - 8, h - 8, parseColor("#c0b8a0ff"));
  canvas.ellipse(x + 10, y + 10, w - 20, h - 20, parseColor("#302820ff"));
  // The marks: red for what the other item lacks, amber for another value;
  // an ability's mark is a square badge, an orb's a round one.
  const struct {
    const Orrin::UI::UvRect& rect;
    const char* hue;
    bool square;
  } marks[] = {{kMarkAbilityAbsent, "#d84040ff", true},
               {kMarkAbilityOther, "#e8a030ff", true},
               {kMarkOrbAbsent, "#d84040ff", false},
               {kMarkOrbOther, "#e8a030ff", false}};
  for (const auto& mark : marks) {
    box(mark.rect, x, y, w, h);
    if (mark.square) {
      canvas.fillRect(x + 8, y + 8, w - 16, h - 16, parseColor(mark.hue));
      canvas.frame(x + 8, y + 8, w - 16, h - 16, 3, parseColor("#fff8e8ff"));
    } else {
      canvas.ellipse(x + 4, y + 4, w - 8, h - 8, parseColor("#fff8e8ff"));
      canvas.ellipse(x + 8, y + 8, w - 16, h - 16, parseColor(mark.hue));
    }
    canvas.fillRect(x + w / 2 - 3, y + h / 4, 6, h / 3, parseColor("#fff8e8ff"));
    canvas.fillRect(x + w / 2 - 3, y + h * 2 / 3, 6, 6, parseColor("#fff8e8ff"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: orrin-iconsheet-build <face.ttf> <sheet.png> [<half-size sheet.png>]\n");
    return 2;
  }
  const int size = static_cast<int>(CommonIconSheetSize) * kScale;
  Canvas canvas(size, size);
  try {
    const TextFace face(argv[1]);
    for (int sprite = 0; sprite < CommonIconCount; ++sprite) {
      drawSprite(canvas, face, sprite, CommonIconRects[static_cast<size_t>(sprite)]);
    }
    drawRowIcons(canvas, face);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "orrin-iconsheet-build: %s\n", error.what());
    return 1;
  }
  drawPageEndMark(canvas);
  drawHelpBarPlate(canvas);
  drawHudIcons(canvas);
  drawStatusPieces(canvas);
  drawCraftPieces(canvas);
  if (!canvas.writePng(argv[2])) {
    std::fprintf(stderr, "orrin-iconsheet-build: cannot write %s\n", argv[2]);
    return 1;
  }
  if (argc == 4 && !canvas.halved().writePng(argv[3])) {
    std::fprintf(stderr, "orrin-iconsheet-build: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
