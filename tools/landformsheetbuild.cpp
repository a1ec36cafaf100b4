// orrin-landform-sheet-build: draws the pictures of the landform archive
// ("object_landform.cat", texture group 9) from the game's own landform
// table (landformtable.h): one picture per texture id, at the table's texture
// size, with every frame of every layer that the table cuts from it, so the
// pictures and the frames the landforms draw cannot drift apart.
//
//   orrin-landform-sheet-build <output folder>
//
// Writes landform_<id>.png at twice the logical size (the game halves
// textures when it loads them) and the same at 1x under half/, and the
// archive's manifest object_landform.cat.json (tools/packmanifest.h): the
// pictures in entry order, an id no row takes an optional empty entry. The
// table is thus the one place that says which entries the archive has. The
// looks are simple shapes, one per kind: flames, clouds, pools, swirls,
// stems; each animation swells and ebbs over its frames.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "game/dictionaries/landformtable.h"
#include "imagekit/imagekit.h"

namespace {

using orrin::tools::Canvas;
using orrin::tools::parseColor;
using orrin::tools::Rgba;

enum class Look { Flame, Cloud, Pool, Swirl, Stem, Plate, Ice, Bomb, Sprout, Shoot, Cane, Cap, Basket, Blooms, Mound, Shrine };

struct Style {
  Look look;
  const char* colour;
};

Style StyleOf(eLandformType type) {
  switch (type) {
    case eLandformType::Fire: return {Look::Flame, "#ff7020ff"};
    case eLandformType::CaloricFeather: return {Look::Flame, "#ffc040ff"};
    case eLandformType::CaloricNail: return {Look::Stem, "#ff9040ff"};
    case eLandformType::PoisonFog: return {Look::Cloud, "#a040c0c0"};
    case eLandformType::ColdDraft: return {Look::Cloud, "#a0e0ffc0"};
    case eLandformType::DangerDraft: return {Look::Cloud, "#602030d0"};
    case eLandformType::Bog: return {Look::Pool, "#6a5030e0"};
    case eLandformType::Poisonswamp: return {Look::Pool, "#7030a0e0"};
    case eLandformType::Puddle: return {Look::Pool, "#4080e0c0"};
    case eLandformType::Icicle: return {Look::Ice, "#c0f0ffe0"};
    case eLandformType::FlowerBed: return {Look::Blooms, "#f070a0ff"};
    case eLandformType::Flowering: return {Look::Blooms, "#ffe070ff"};
    case eLandformType::Deposit: return {Look::Mound, "#9a7040ff"};
    case eLandformType::TurbulentAir: return {Look::Swirl, "#e0f0ffd0"};
    case eLandformType::Updraft: return {Look::Swirl, "#80ffc0d0"};
    case eLandformType::P300wave: return {Look::Swirl, "#ffff80d0"};
    // The growing stages told apart: a sprout, a taller shoot, a jointed cane;
    // caps that widen and darken as they grow.
    case eLandformType::BambooShootChild: return {Look::Sprout, "#90d060ff"};
    case eLandformType::BambooShoot: return {Look::Shoot, "#a08040ff"};
    case eLandformType::Bamboo: return {Look::Cane, "#50b040ff"};
    case eLandformType::SmallMushroom: return {Look::Cap, "#e08070ff"};
    case eLandformType::Mushroom: return {Look::Cap, "#d04040ff"};
    case eLandformType::BigMushroom: return {Look::Cap, "#902030ff"};
    case eLandformType::ClearSkyBasket: return {Look::Basket, "#d0b070ff"};
    case eLandformType::CloudyBasket: return {Look::Basket, "#8090a0ff"};
    case eLandformType::Shrine: return {Look::Shrine, "#c03028ff"};
    case eLandformType::EarthBreakBomb: return {Look::Bomb, "#606870ff"};
    case eLandformType::EarthBreakBombRed: return {Look::Bomb, "#d03020ff"};
    case eLandformType::DetectionMine: return {Look::Plate, "#40a0a0ff"};
    default: return {Look::Plate, "#a08060ff"};
  }
}

Rgba WithAlpha(Rgba c, int alpha) {
  c.a = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
  return c;
}

// One frame in the box (x, y, w, h) of the canvas, at phase 0..1 of its animation.
void DrawFrame(Canvas& canvas, const Style& style, int x, int y, int w, int h, float phase) {
  const Rgba c = parseColor(style.colour);
  const float swell = 0.5f + 0.5f * std::sin(phase * 6.2831853f);
  const int cx = x + w / 2;
  const int cy = y + h / 2;
  switch (style.look) {
    case Look::Flame:
      for (int i = 0; i < 3; ++i) {
        const int fw = w * (6 - i) / 8;
        const int fh = static_cast<int>(h * (0.55f + 0.15f * swell) * (3 - i) / 3);
        canvas.ellipse(cx - fw / 2, y + h - fh - h / 12, fw, fh, i == 2 ? parseColor("#fff0a0ff") : WithAlpha(c, 200 + 25 * i));
      }
      break;
    case Look::Cloud:
      for (int i = 0; i < 4; ++i) {
        const int dx = static_cast<int>((w / 5) * std::cos(phase * 6.2831853f + i * 1.57f));
        canvas.ellipse(cx - w / 4 + dx, cy - h / 5 + (i % 2) * h / 8, w / 2, h / 3, c);
      }
      break;
    case Look::Pool:
      canvas.ellipse(x + w / 10, y + h / 4, w * 8 / 10, h / 2, c);
      canvas.frame(cx - static_cast<int>(w * 0.3f * swell), cy - static_cast<int>(h * 0.15f * swell),
                   static_cast<int>(w * 0.6f * swell) + 1, static_cast<int>(h * 0.3f * swell) + 1, 2,
                   parseColor("#ffffff60"));
      break;
    case Look::Swirl:
      for (int i = 0; i < 8; ++i) {
        const float a = phase * 6.2831853f + i * 0.785f;
        const float r = (0.15f + 0.04f * i) * static_cast<float>(w);
        canvas.ellipse(cx + static_cast<int>(r * std::cos(a)) - w / 16, cy + static_cast<int>(r * 0.6f * std::sin(a)) - h / 16,
                       w / 8, h / 8, c);
      }
      break;
    case Look::Stem:
      canvas.fillRect(cx - w / 12, y + h / 3, w / 6, h * 2 / 3 - h / 12, WithAlpha(c, 255));
      canvas.ellipse(cx - w / 3, y + h / 6 - static_cast<int>(h * 0.05f * swell), w * 2 / 3, h / 3, c);
      break;
    case Look::Plate:
      canvas.ellipse(x + w / 6, y + h / 2, w * 2 / 3, h / 3, parseColor("#00000060"));
      canvas.ellipse(x + w / 4, y + h / 2 - h / 8, w / 2, h / 3, c);
      canvas.ellipse(cx - w / 16, y + h / 2, w / 8, h / 8, WithAlpha(parseColor("#ffff80ff"), 80 + int(175 * swell)));
      break;
    case Look::Ice:
      // A block of ice with a glint running over it.
      canvas.fillRect(x + w / 8, y + h / 8, w * 3 / 4, h * 3 / 4, c);
      canvas.frame(x + w / 8, y + h / 8, w * 3 / 4, h * 3 / 4, 3, parseColor("#ffffffa0"));
      canvas.fillRect(x + w / 5 + static_cast<int>(w * 0.4f * phase), y + h / 5, w / 12, h * 3 / 5, parseColor("#ffffff70"));
      break;
    case Look::Bomb:
      // A round charge standing on the ground, its fuse sparking.
      canvas.ellipse(x + w / 6, y + h * 3 / 4, w * 2 / 3, h / 8, parseColor("#00000060"));
      canvas.ellipse(x + w / 8, y + h / 2 - w * 3 / 8, w * 3 / 4, w * 3 / 4, c);
      canvas.fillRect(cx - w / 24, y + h / 2 - w * 3 / 8 - h / 10, w / 12, h / 10, parseColor("#403020ff"));
      canvas.ellipse(cx - w / 8, y + h / 2 - w * 3 / 8 - h / 10 - w / 8, w / 4, w / 4,
                     WithAlpha(parseColor("#ffe060ff"), 80 + int(175 * swell)));
      break;
    case Look::Sprout:
    case Look::Shoot: {
      // A pointed shoot, taller at the older stage.
      const int sh = style.look == Look::Shoot ? h * 3 / 4 : h / 2;
      canvas.ellipse(cx - w / 6, y + h - sh, w / 3, sh, c);
      canvas.ellipse(cx - w / 10, y + h - sh - h / 12, w / 5, h / 4, WithAlpha(parseColor("#e0ffb0ff"), 200));
      break;
    }
    case Look::Cane:
      // Two jointed stalks with leaves that sway.
      for (int i = 0; i < 2; ++i) {
        const int sx = x + w / 3 + i * w / 5;
        canvas.fillRect(sx, y + h / 10, w / 10, h * 8 / 10, c);
        for (int j = 1; j < 5; ++j) canvas.fillRect(sx - 1, y + h / 10 + j * h / 6, w / 10 + 2, h / 40 + 1, parseColor("#306020ff"));
      }
      canvas.ellipse(cx - w / 3 + static_cast<int>(w * 0.08f * swell), y + h / 12, w / 3, h / 10, parseColor("#70c050ff"));
      break;
    case Look::Cap:
      canvas.fillRect(cx - w / 14, cy, w / 7, h / 3, parseColor("#f0e8d0ff"));
      canvas.ellipse(x + w / 8, y + h / 4, w * 3 / 4, h * 2 / 5, c);
      canvas.ellipse(cx - w / 6, y + h / 3, w / 10, h / 12, parseColor("#ffffffc0"));
      canvas.ellipse(cx + w / 10, y + h / 3 + h / 20, w / 12, h / 14, parseColor("#ffffffc0"));
      break;
    case Look::Basket:
      // A woven box with a handle.
      canvas.frame(x + w / 4, y + h / 6, w / 2, h / 3, 3, WithAlpha(c, 255));
      canvas.fillRect(x + w / 6, y + h / 3, w * 2 / 3, h / 2, c);
      for (int j = 1; j < 4; ++j) canvas.fillRect(x + w / 6, y + h / 3 + j * h / 8, w * 2 / 3, 2, parseColor("#00000050"));
      break;
    case Look::Blooms:
      // Petals round a centre, opening and closing.
      for (int i = 0; i < 5; ++i) {
        const float a = i * 1.2566f;
        const float r = (0.16f + 0.06f * swell) * static_cast<float>(w);
        canvas.ellipse(cx + static_cast<int>(r * std::cos(a)) - w / 8, cy + static_cast<int>(r * std::sin(a)) - h / 8,
                       w / 4, h / 4, c);
      }
      canvas.ellipse(cx - w / 10, cy - h / 10, w / 5, h / 5, parseColor("#fff8c0ff"));
      break;
    case Look::Mound:
      // Turned earth with a glint of what lies under it.
      canvas.ellipse(x + w / 8, y + h / 3, w * 3 / 4, h / 3, c);
      canvas.ellipse(cx - w / 12, cy - h / 16, w / 6, h / 8, WithAlpha(parseColor("#fff0a0ff"), 60 + int(160 * swell)));
      break;
    case Look::Shrine:
      // A small roofed shrine on a step.
      canvas.fillRect(x + w / 6, y + h * 3 / 4, w * 2 / 3, h / 8, parseColor("#a0a0a0ff"));
      canvas.fillRect(x + w / 4, y + h * 2 / 5, w / 2, h * 7 / 20, parseColor("#e0d0b0ff"));
      canvas.fillRect(x + w / 8, y + h / 4, w * 3 / 4, h / 7, c);
      canvas.fillRect(cx - w / 16, y + h / 2, w / 8, h / 4, parseColor("#402010ff"));
      break;
  }
}

// The picture of one texture id: every layer of every type that takes it (a
// caloric nail's later pictures are its own again).
Canvas Picture(uint16_t id, int scale) {
  const int owner = LandformTypeOfTexture(id);
  const uint16_t drawn = owner >= 0 ? LandformTable[static_cast<size_t>(owner)].textureId : id;
  int width = 1;
  int height = 1;
  for (const LandformTypeInfo& row : LandformTable) {
    if (row.textureId != drawn) continue;
    width = row.textureWidth;
    height = row.textureHeight;
  }
  Canvas canvas(width * scale, height * scale);
  for (int type = 0; type < LandformTypeCount; ++type) {
    const LandformTypeInfo& row = LandformTable[static_cast<size_t>(type)];
    if (row.textureId != drawn) continue;
    const Style style = StyleOf(static_cast<eLandformType>(type));
    for (const LandformFrameAnim* anim : row.layers) {
      if (!anim || anim->frameWidth <= 0 || anim->frameHeight <= 0) continue;
      const int columns = std::max(1, row.textureWidth / anim->frameWidth);
      const int count = anim->lastFrame - anim->firstFrame + 1;
      for (int frame = anim->firstFrame; frame <= anim->lastFrame; ++frame) {
        const int cell = frame + anim->originX / anim->frameWidth;
        const int fx = anim->frameWidth * (cell % columns);
        const int fy = (cell / columns) * anim->frameHeight + anim->originY;
        if (fx + anim->frameWidth > row.textureWidth || fy + anim->frameHeight > row.textureHeight) continue;
        const float phase = static_cast<float>(frame - anim->firstFrame) / static_cast<float>(count);
        DrawFrame(canvas, style, fx * scale, fy * scale, anim->frameWidth * scale, anim->frameHeight * scale, phase);
      }
    }
  }
  return canvas;
}

bool TextureIdUsed(int id) { return LandformTypeOfTexture(id) >= 0; }

std::string PictureName(int id) { return "landform_" + std::to_string(id) + ".png"; }

// The manifest of the archive: every used id's picture as a member, and the
// entry list with the unused ids as optional entries.
bool WriteManifest(const std::string& path) {
  std::string files;
  std::string top;
  for (int id = 0; id < LandformTextureEntryCount; ++id) {
    const std::string name = PictureName(id);
    if (!top.empty()) top += ", ";
    if (!TextureIdUsed(id)) {
      top += "{\"name\": \"" + name + "\", \"optional\": true}";
      continue;
    }
    top += "\"" + name + "\"";
    if (!files.empty()) files += ",\n";
    files += "    {\"name\": \"" + name + "\", \"src\": \"@build/object_landform/" + name + "\"}";
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "{\n  \"files\": [\n" << files << "\n  ],\n  \"top\": [" << top << "]\n}\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orrin-landform-sheet-build <output folder>\n");
    return 2;
  }
  const std::string out = argv[1];
  for (int id = 0; id < LandformTextureEntryCount; ++id) {
    if (!TextureIdUsed(id)) continue;
    const Canvas full = Picture(static_cast<uint16_t>(id), 2);
    const std::string name = PictureName(id);
    if (!full.writePng(out + "/" + name) || !full.halved().writePng(out + "/half/" + name)) {
      std::fprintf(stderr, "orrin-landform-sheet-build: cannot write %s\n", name.c_str());
      return 1;
    }
  }
  if (!WriteManifest(out + "/object_landform.cat.json")) {
    std::fprintf(stderr, "orrin-landform-sheet-build: cannot write %s/object_landform.cat.json\n", out.c_str());
    return 1;
  }
  return 0;
}
