// orrin-equip-picture-build: draws the pictures of the equipment that the
// sample's item tables name, and the manifests of the archives that hold them:
// weapons ("equip_weapon.cat", texture group 6) and shields
// ("equip_shield.cat", group 7) by the picture names their ranks' `tex` give,
// amulets by the numbers theirs give, after the map item sheets in
// "object_item.cat" (group 8; entries 0 to 3 are the sheets of
// orrin-mapitem-sheet-build).
//
//   orrin-equip-picture-build <output folder> <weapon.lua> <shield.lua> <amulet.lua>
//
// Writes <kind>_<n>.png at twice the logical size (the game halves textures
// when it loads them) and the same at 1x under half/, into <output
// folder>/equip_weapon, equip_shield and object_item, with each archive's
// manifest there (tools/packmanifest.h): the pictures in entry order, an entry
// no rank names an optional empty one. So the tables are the one place that
// says which pictures there are. A weapon is drawn as the weapon its look's
// name says, held upright in each half of its picture (weaponpicture.h); a
// shield is an oval in each half round the half's grip; shields and amulets
// take a hue that walks round with the picture's number.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/actor/actoroverlays.h"
#include "game/dictionaries/itemenums.h"
#include "imagekit/imagekit.h"
#include "weaponpicture.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::parseColor;
using orrin::tools::Rgba;
using orrin::tools::shade;

constexpr int kScale = 2;
constexpr int kLogicalSize = 240;
// Entries 0 to 3 of the map item archive, in their order.
const char* const kMapItemSheets[] = {"item_sheet.png", "stairs_animated.png", "stairs_type1.png", "stairs_type2.png"};
constexpr int kFirstAmuletEntry = 4;

enum class Kind { Weapon, Shield, Amulet };

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return true;
}

// The entry numbers a table's `tex` fields name: an enumerator of `names`
// (its position) after `prefix`, or a number when `prefix` is empty.
bool UsedEntries(const std::string& text, const std::string& prefix, const char* const* names, int count,
                 std::set<int>& used, std::string& error) {
  const std::regex field(prefix.empty() ? R"(\btex\s*=\s*(\d+))" : "\\btex\\s*=\\s*" + prefix + R"(\.(\w+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it) {
    const std::string value = (*it)[1].str();
    if (prefix.empty()) {
      used.insert(std::stoi(value));
      continue;
    }
    const auto found = std::find(names, names + count, value);
    if (found == names + count) {
      error = prefix + "." + value + " is no picture name";
      return false;
    }
    used.insert(static_cast<int>(found - names));
  }
  return true;
}

Rgba Hue(int number) {
  static const char* const kHues[] = {"#d05050ff", "#d09040ff", "#b0b040ff", "#50a050ff",
                                      "#4090b0ff", "#5060d0ff", "#9050d0ff", "#c05090ff"};
  return parseColor(kHues[static_cast<size_t>(number) % 8]);
}

// A shield worn on the arm: one in each half of a picture as wide as two
// weapon halves, round the point of the half the game puts on the hand.
Canvas ShieldPicture(int number) {
  Canvas canvas(2 * orrin::tools::kWeaponPictureSize * kScale, orrin::tools::kWeaponPictureSize * kScale);
  canvas.fill(parseColor("#00000000"));
  const Rgba hue = Hue(number);
  for (int h = 0; h < 2; ++h) {
    const orrin::tools::PicturePoint grip = orrin::tools::GripInPicture(kShieldGrips[h], h);
    const int cx = grip.x * kScale;
    const int cy = grip.y * kScale;
    canvas.ellipse(cx - 34 * kScale, cy - 44 * kScale, 68 * kScale, 80 * kScale, shade(hue, -70));
    canvas.ellipse(cx - 30 * kScale, cy - 40 * kScale, 60 * kScale, 72 * kScale, hue);
    canvas.ellipse(cx - 10 * kScale, cy - 14 * kScale, 20 * kScale, 20 * kScale, shade(hue, 60));
  }
  return canvas;
}

Canvas Picture(Kind kind, int number) {
  if (kind == Kind::Weapon) return orrin::tools::WeaponPicture(ItemEnumNames::kWeaponTexTypeNames[number], kScale);
  if (kind == Kind::Shield) return ShieldPicture(number);
  const int size = kLogicalSize * kScale;
  Canvas canvas(size, size);
  canvas.fill(parseColor("#00000000"));
  const Rgba hue = Hue(number);
  const Rgba edge = shade(hue, -70);
  switch (kind) {
    case Kind::Weapon: break;
    case Kind::Shield: break;
    case Kind::Amulet:
      canvas.ellipse(size / 4, size / 12, size / 2, size / 2, edge);
      canvas.ellipse(size / 4 + 12, size / 12 + 12, size / 2 - 24, size / 2 - 24, parseColor("#00000000"));
      canvas.ellipse(size / 4, size * 5 / 12, size / 2, size / 2, edge);
      canvas.ellipse(size / 4 + 10, size * 5 / 12 + 10, size / 2 - 20, size / 2 - 20, hue);
      canvas.ellipse(size * 3 / 8, size / 2, size / 8, size / 8, shade(hue, 90));
      break;
  }
  return canvas;
}

// Draws the pictures and writes the manifest of one archive: `first` names
// listed ahead of them (already built by others), then entries `first.size()`
// to the last used one.
bool WriteArchive(const std::string& folder, const std::string& archive, Kind kind, const char* prefix,
                  const std::set<int>& used, const std::vector<std::string>& first) {
  std::string files;
  std::string top;
  const auto add = [&](const std::string& name) {
    if (!top.empty()) top += ", ";
    top += "\"" + name + "\"";
    if (!files.empty()) files += ",\n";
    files += "    {\"name\": \"" + name + "\", \"src\": \"@build/" + archive.substr(0, archive.find('.')) + "/" +
             name + "\"}";
  };
  for (const std::string& name : first) add(name);
  const int last = used.empty() ? -1 : *used.rbegin();
  for (int entry = static_cast<int>(first.size()); entry <= last; ++entry) {
    const std::string name = std::string(prefix) + "_" + std::to_string(entry) + ".png";
    if (used.count(entry) == 0) {
      if (!top.empty()) top += ", ";
      top += "{\"name\": \"" + name + "\", \"optional\": true}";
      continue;
    }
    const Canvas full = Picture(kind, entry);
    if (!full.writePng(folder + "/" + name) || !full.halved().writePng(folder + "/half/" + name)) {
      std::fprintf(stderr, "orrin-equip-picture-build: cannot write %s/%s\n", folder.c_str(), name.c_str());
      return false;
    }
    add(name);
  }
  std::ofstream out(folder + "/" + archive + ".json", std::ios::binary | std::ios::trunc);
  out << "{\n  \"files\": [\n" << files << "\n  ],\n  \"top\": [" << top << "]\n}\n";
  out.close();
  if (!out) std::fprintf(stderr, "orrin-equip-picture-build: cannot write %s/%s.json\n", folder.c_str(), archive.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: orrin-equip-picture-build <output folder> <weapon.lua> <shield.lua> <amulet.lua>\n");
    return 2;
  }
  const std::string out = argv[1];
  std::string weapons, shields, amulets;
  if (!ReadText(argv[2], weapons) || !ReadText(argv[3], shields) || !ReadText(argv[4], amulets)) {
    std::fprintf(stderr, "orrin-equip-picture-build: cannot read the item tables\n");
    return 1;
  }
  std::set<int> usedWeapons, usedShields, usedAmulets;
  std::string error;
  using ItemEnumNames::kShieldTexTypeNames;
  using ItemEnumNames::kWeaponTexTypeNames;
  if (!UsedEntries(weapons, "eWeaponTexType", kWeaponTexTypeNames, kWeaponTexTypeCount, usedWeapons, error) ||
      !UsedEntries(shields, "eShieldTexType", kShieldTexTypeNames, kShieldTexTypeCount, usedShields, error) ||
      !UsedEntries(amulets, "", nullptr, 0, usedAmulets, error)) {
    std::fprintf(stderr, "orrin-equip-picture-build: %s\n", error.c_str());
    return 1;
  }
  for (int entry : usedAmulets) {
    if (entry < kFirstAmuletEntry) {
      std::fprintf(stderr, "orrin-equip-picture-build: amulet picture %d lies on the map item sheets\n", entry);
      return 1;
    }
  }
  const std::vector<std::string> sheets(std::begin(kMapItemSheets), std::end(kMapItemSheets));
  const bool ok = WriteArchive(out + "/equip_weapon", "equip_weapon.cat", Kind::Weapon, "weapon", usedWeapons, {}) &&
                  WriteArchive(out + "/equip_shield", "equip_shield.cat", Kind::Shield, "shield", usedShields, {}) &&
                  WriteArchive(out + "/object_item", "object_item.cat", Kind::Amulet, "amulet", usedAmulets, sheets);
  return ok ? 0 : 1;
}
