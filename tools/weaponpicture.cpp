#include "weaponpicture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "game/actor/actoroverlays.h"

namespace orrin::tools {

namespace {

struct Point {
  int x, y;
};
constexpr int kHalfWidth = kWeaponPictureSize;


// Shapes in logical pixels around a grip; each is filled with 4 x 4 samples
// per canvas pixel at odd eighths, in whole numbers only, so two builds draw
// the same bytes.
class Pen {
 public:
  Pen(Canvas& canvas, int scale, Point grip, bool mirrored)
      : canvas_(canvas), scale_(scale), grip_(grip), mirror_(mirrored ? -1 : 1) {}

  // A bar from (x0, y0) to (x1, y1) with round ends, `r` wide either side;
  // coordinates from the grip, x towards the blade's edge side.
  void bar(int x0, int y0, int x1, int y1, int r, Rgba colour) {
    const Sub a = at(x0, y0), b = at(x1, y1);
    const int64_t rr = int64_t(r) * scale_ * 8;
    cover(std::min(a.x, b.x) - rr, std::min(a.y, b.y) - rr, std::max(a.x, b.x) + rr, std::max(a.y, b.y) + rr,
          colour, [&](int64_t px, int64_t py) {
            const int64_t dx = b.x - a.x, dy = b.y - a.y;
            const int64_t ax = px - a.x, ay = py - a.y;
            const int64_t len2 = dx * dx + dy * dy;
            const int64_t t = ax * dx + ay * dy;
            if (len2 == 0 || t <= 0) return ax * ax + ay * ay <= rr * rr;
            if (t >= len2) return (px - b.x) * (px - b.x) + (py - b.y) * (py - b.y) <= rr * rr;
            const int64_t cross = ax * dy - ay * dx;
            return cross * cross <= rr * rr * len2;
          });
  }
  // A bar drawn over a darker one `edge` wider: an outlined stroke.
  void stroke(int x0, int y0, int x1, int y1, int r, Rgba colour, int edge = 2) {
    bar(x0, y0, x1, y1, r + edge, shade(colour, -90));
    bar(x0, y0, x1, y1, r, colour);
  }
  // A convex polygon, its corners in order (either way round).
  void polygon(std::initializer_list<Point> corners, Rgba colour) {
    std::vector<Sub> p;
    for (const Point& c : corners) p.push_back(at(c.x, c.y));
    int64_t x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const Sub& s : p) x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    cover(x0, y0, x1, y1, colour, [&](int64_t px, int64_t py) {
      bool below = false, above = false;
      for (size_t i = 0; i < p.size(); ++i) {
        const Sub& a = p[i];
        const Sub& b = p[(i + 1) % p.size()];
        const int64_t cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
        below = below || cross < 0;
        above = above || cross > 0;
      }
      return !(below && above);
    });
  }
  // A polygon with a darker rim: its outline stroked, then the polygon.
  void plate(std::initializer_list<Point> corners, Rgba colour, int edge = 2) {
    const std::vector<Point> c(corners);
    for (size_t i = 0; i < c.size(); ++i) {
      const Point& a = c[i];
      const Point& b = c[(i + 1) % c.size()];
      bar(a.x, a.y, b.x, b.y, edge, shade(colour, -90));
    }
    polygon(corners, colour);
  }

 private:
  struct Sub {
    int64_t x, y;  // eighths of a canvas pixel
  };
  Sub at(int x, int y) const {
    return {(int64_t(grip_.x) + mirror_ * x) * scale_ * 8, (int64_t(grip_.y) + y) * scale_ * 8};
  }
  template <typename Inside>
  void cover(int64_t x0, int64_t y0, int64_t x1, int64_t y1, Rgba colour, Inside inside) {
    const int left = static_cast<int>(std::max<int64_t>(x0 / 8 - 1, 0));
    const int top = static_cast<int>(std::max<int64_t>(y0 / 8 - 1, 0));
    const int right = static_cast<int>(std::min<int64_t>(x1 / 8 + 1, canvas_.width() - 1));
    const int bottom = static_cast<int>(std::min<int64_t>(y1 / 8 + 1, canvas_.height() - 1));
    for (int j = top; j <= bottom; ++j) {
      for (int i = left; i <= right; ++i) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) hits += inside(int64_t(i) * 8 + sx * 2 + 1, int64_t(j) * 8 + sy * 2 + 1) ? 1 : 0;
        }
        canvas_.blend(i, j, colour, hits * 255 / 16);
      }
    }
  }

  Canvas& canvas_;
  int scale_;
  Point grip_;
  int mirror_;
};

enum class Shape { Staff, Hook, Cudgel, Knife, Shiv, Sabre, Trident, Sword };

Shape ShapeOf(const std::string& stem) {
  if (stem == "WoodenStick") return Shape::Staff;
  if (stem == "BambooStick") return Shape::Hook;
  if (stem == "IronStick") return Shape::Cudgel;
  if (stem == "Knife" || stem == "SilverKnife") return Shape::Knife;
  if (stem == "Bone") return Shape::Shiv;
  if (stem == "FestrelSword") return Shape::Sabre;
  if (stem == "Trident" || stem == "SpearTheGungnir") return Shape::Trident;
  return Shape::Sword;
}

const Rgba kWood = parseColor("#9a6a3cff");
const Rgba kBamboo = parseColor("#c2aa5aff");
const Rgba kIron = parseColor("#8a929cff");
const Rgba kSteel = parseColor("#d4dce6ff");
const Rgba kWrap = parseColor("#5e3c2aff");
const Rgba kSea = parseColor("#9cc8e8ff");
const Rgba kBone = parseColor("#ece2c8ff");

// The trim by rank: brass, then gold, then pale silver.
Rgba Trim(int rank) {
  static const char* const kTrims[] = {"#b08848ff", "#e0b840ff", "#eef0ffff"};
  return parseColor(kTrims[std::clamp(rank, 1, 3) - 1]);
}

// A wrapped grip from `butt` below the hand up to the guard, a bar
// `guardHalf` either side of the shaft at `guardY` (a disc when 0).
void Hilt(Pen& pen, int butt, int guardY, int guardHalf, int guardWidth, Rgba trim) {
  pen.stroke(0, butt, 0, -4, 3, kWrap);
  pen.stroke(-guardHalf, guardY, guardHalf, guardY, guardWidth, trim, 1);
}

// One weapon, upright, its grip at the pen's origin; +x is the side the
// blade's edge and the hook face, -y up.
void Draw(Pen& pen, Shape shape, int rank) {
  const Rgba trim = Trim(rank);
  switch (shape) {
    case Shape::Staff:
      pen.stroke(0, 44, 0, -118, 4, kWood);
      pen.stroke(0, -118, 0, -118, 8, shade(kWood, 20));
      pen.stroke(-5, -98, 5, -98, 2, trim, 1);
      break;
    case Shape::Hook:
      pen.stroke(0, 34, 0, -104, 3, kBamboo);
      for (int y : {-70, -36, 0}) pen.stroke(-4, y, 4, y, 1, shade(kBamboo, -30), 1);
      pen.stroke(-4, -102, 4, -102, 2, kIron, 1);
      pen.stroke(0, -104, 3, -120, 3, kIron);
      pen.stroke(3, -120, 14, -125, 3, kIron);
      pen.stroke(14, -125, 21, -115, 3, kIron);
      pen.stroke(21, -115, 17, -104, 2, kIron);
      break;
    case Shape::Cudgel:
      pen.stroke(0, 14, 0, -10, 4, kWrap);
      pen.plate({{-4, -10}, {4, -10}, {8, -78}, {-8, -78}}, kIron);
      pen.stroke(0, -80, 0, -80, 9, kIron);
      pen.stroke(-6, -12, 6, -12, 2, trim, 1);
      break;
    case Shape::Knife:
      Hilt(pen, 12, -7, 7, 2, trim);
      pen.plate({{-4, -9}, {5, -9}, {3, -40}, {0, -48}, {-3, -38}}, kSteel);
      break;
    case Shape::Shiv:
      pen.stroke(0, 10, 0, -2, 3, kWrap);
      pen.plate({{-3, -4}, {4, -4}, {2, -30}, {0, -36}, {-2, -28}}, kBone);
      break;
    case Shape::Sabre:
      Hilt(pen, 14, -8, 0, 7, trim);
      pen.plate({{-4, -10}, {5, -10}, {9, -60}, {6, -86}, {2, -62}}, kSea);
      pen.stroke(1, -14, 4, -58, 1, shade(kSea, 40), 0);
      break;
    case Shape::Trident:
      pen.stroke(0, 44, 0, -100, 3, kWood);
      pen.stroke(-13, -100, 13, -100, 2, kSteel);
      for (int x : {-13, 0, 13}) {
        pen.stroke(x, -100, x, -122 - (x == 0 ? 6 : 0), 2, kSteel);
        pen.plate({{x - 4, -120 - (x == 0 ? 6 : 0)}, {x + 4, -120 - (x == 0 ? 6 : 0)}, {x, -131 - (x == 0 ? 6 : 0)}},
                  kSteel, 1);
      }
      if (rank > 1) pen.stroke(-5, -96, 5, -96, 2, trim, 1);
      break;
    case Shape::Sword:
      Hilt(pen, 14, -8, 12, 3, trim);
      pen.plate({{-5, -11}, {5, -11}, {5, -70}, {0, -80}, {-5, -70}}, kSteel);
      break;
  }
}

}  // namespace

PicturePoint GripInPicture(const EquipGrip& grip, int half) {
  return {1 + half * kHalfWidth + static_cast<int>(grip.x + 0.5f), 1 + static_cast<int>(grip.y + 0.5f)};
}

Canvas WeaponPicture(const std::string& texName, int scale) {
  Canvas canvas(2 * kHalfWidth * scale, kWeaponPictureSize * scale);
  canvas.fill(parseColor("#00000000"));
  const size_t cut = texName.rfind('_');
  const std::string stem = texName.substr(0, cut);
  const int rank = cut == std::string::npos ? 1 : std::atoi(texName.c_str() + cut + 1);
  // The left half for a hand on the screen's left: the same weapon, its
  // edge and hook facing the other way.
  for (int half = 0; half < 2; ++half) {
    const PicturePoint grip = GripInPicture(kWeaponGrips[half], half);
    Pen pen(canvas, scale, Point{grip.x, grip.y}, half == 0);
    Draw(pen, ShapeOf(stem), rank);
  }
  return canvas;
}

}  // namespace orrin::tools
