/*
 * Builds a floor from one centre room and satellites placed in zones round it. Generate lays the
 * centre first, because BuildZones derives the zone borders from centre_, and then shuffles order_
 * so that zones are taken in random order. FindZoneFor looks up a position in that order for a
 * room of a given size; Satellite places the room, digs its corridor and records the new door of
 * the centre. Mazes come last, once the shop and monster house have their kinds, because only
 * Normal rooms are converted.
 */
#include "game/map/generators/quadranglemap.h"

#include <algorithm>

#include "game/state/gamerandom.h"

namespace {

constexpr int kRoomMargin = 3;
constexpr int kMinRoomSize = 3;
constexpr int kMinRooms = 2;   // the centre and one satellite
constexpr int kMaxRooms = 13;  // the centre and a satellite in every zone
// The centre room is at least a third of the floor plus this wide, and this high.
constexpr int kCentreExtraWidth = 6;
constexpr int kCentreMinHeight = 8;
// A special room needs this much more than its size in a zone.
constexpr int kSpecialSlack = 6;
constexpr int kCentre = 0;

}  // namespace

void QuadrangleMap::BuildZones() {
  const int w = width_;
  const int h = height_;
  const int cx = centre_.left;
  const int cy = centre_.top;
  const int cr = centre_.right;
  const int cb = centre_.bottom;
  // The two zones on each side meet at half the centre's height. Neighbouring zones both reach 2
  // cells past their common line, less than the kRoomMargin of 3 handed to PlaceRandomRoom. On a
  // floor 56 wide the top zones span 0 to 20, 16 to 30, 26 to 39 and 35 to 56.
  const int hh = (cb - cy) / 2;
  const int w3 = w / 3;
  const int w2 = w / 2;
  const int w23 = 2 * w / 3;
  const auto N = eRoomSide::North;
  const auto S = eRoomSide::South;
  const auto W = eRoomSide::West;
  const auto E = eRoomSide::East;
  const struct {
    int l, t, r, b;
    eRoomSide side;
    int corner;
  } table[kZoneCount] = {
      {0, 0, w3 + 2, cy - 1, N, 0},
      {w3 - 2, 0, w2 + 2, cy - 1, N, -1},
      {w2 - 2, 0, w23 + 2, cy - 1, N, -1},
      {w23 - 2, 0, w, cy - 1, N, 1},
      {0, cy - 2, cx - 1, cy + hh + 2, W, -1},
      {0, cy + hh - 2, cx - 1, cb + 2, W, -1},
      {cr + 1, cy - 2, w, cy + hh + 2, E, -1},
      {cr + 1, cy + hh - 2, w, cb + 2, E, -1},
      {0, cb + 1, w3 + 2, h, S, 2},
      {w3 - 2, cb + 1, w2 + 2, h, S, -1},
      {w2 - 2, cb + 1, w23 + 2, h, S, -1},
      {w23 - 2, cb + 1, w, h, S, 3},
  };
  for (int i = 0; i < kZoneCount; ++i) {
    const auto& t = table[i];
    QuadrangleZone& z = zones_[static_cast<size_t>(i)];
    // Drops the room index of the previous build and any corner flag that Satellite cleared.
    z = QuadrangleZone{};
    z.left = static_cast<int8_t>(t.l);
    z.top = static_cast<int8_t>(t.t);
    z.right = static_cast<int8_t>(t.r);
    z.bottom = static_cast<int8_t>(t.b);
    z.side = t.side;
    z.corner = t.corner >= 0;
    z.cornerIndex = static_cast<int8_t>(t.corner);
  }
}

bool QuadrangleMap::Generate(const GeneratorDesc& all) {
  const GeneratorDesc::QuadrangleBlock& d = all.Quadrangle;
  // The upper limit matches the zones: 12 satellites plus the centre make 13, so a draw of 20
  // becomes 13.
  const int roomCount = std::clamp(Range(d.room_count_min, d.room_count_max), kMinRooms, kMaxRooms);

  // The configured size can only enlarge the centre. On a floor 56 wide the least width is 18 + 6
  // = 24, which puts the left edge at 16.
  const int cw = std::max<int>(d.center_room_width, width_ / 3 + kCentreExtraWidth);
  const int ch = std::max<int>(d.center_room_height, kCentreMinHeight);
  const int cx = (width_ - cw) / 2;
  const int cy = (height_ - ch) / 2;
  centre_ = {cx, cy, cx + cw, cy + ch};
  // Must come before any satellite, since kCentre relies on this room having index 0.
  AddRoom(centre_);

  BuildZones();
  for (int i = 0; i < kZoneCount; ++i) order_[static_cast<size_t>(i)] = i;
  ShuffleArray(order_.data(), kZoneCount);

  const int maxSize = d.room_size_max;
  const bool expand = Roll(d.room_expand_ratio);
  const auto roomsMade = [&] { return static_cast<int>(rooms_.size()); };

  // A position in order_, not a zone number. While it is -1 it matches no position, so the later
  // skip tests pass over nothing.
  int shopAt = -1;
  if ((flags_ & GenRequestShop) && roomsMade() < roomCount) {
    shopAt = FindZoneFor(shopWidth_, shopHeight_, -1);
    if (shopAt >= 0) {
      const int room = Satellite(order_[static_cast<size_t>(shopAt)], shopWidth_, shopHeight_, maxSize, false);
      rooms_[static_cast<size_t>(room)].kind = eRoomType::Shop;
    }
  }
  int houseAt = -1;
  if (flags_ & GenRequestMonsterHouse) {
    bool inCentre = true;
    // One draw in twelve puts the monster house in the centre, and so does a room count that is
    // already used up, as with a count of 2 and a shop placed. If a satellite was chosen but no
    // zone fits, houseAt stays -1 and no room gets the kind.
    if (roomsMade() < roomCount && DrawBelow(kZoneCount) != 0) {
      inCentre = false;
      houseAt = FindZoneFor(monsterHouseWidth_, monsterHouseHeight_, shopAt);
      if (houseAt >= 0) {
        const int room =
            Satellite(order_[static_cast<size_t>(houseAt)], monsterHouseWidth_, monsterHouseHeight_, maxSize, expand);
        rooms_[static_cast<size_t>(room)].kind = eRoomType::MonsterHouse;
      }
    }
    if (inCentre) rooms_[kCentre].kind = eRoomType::MonsterHouse;
  }
  for (int at = 0; at < kZoneCount && roomsMade() < roomCount; ++at) {
    if (at == shopAt || at == houseAt) continue;
    Satellite(order_[static_cast<size_t>(at)], kMinRoomSize, kMinRoomSize, maxSize, expand);
  }
  MakeMazes(d);
  return true;
}

int QuadrangleMap::FindZoneFor(int w, int h, int skip) const {
  for (int at = 0; at < kZoneCount; ++at) {
    if (at == skip) continue;
    const QuadrangleZone& z = zones_[static_cast<size_t>(order_[static_cast<size_t>(at)])];
    // A room 5 wide needs a zone at least 11 wide, which is the room plus kRoomMargin on both
    // sides.
    if (w + kSpecialSlack <= z.right - z.left && h + kSpecialSlack <= z.bottom - z.top) return at;
  }
  return -1;
}

int QuadrangleMap::Satellite(int zone, int minW, int minH, int maxSize, bool expand) {
  QuadrangleZone& z = zones_[static_cast<size_t>(zone)];
  const int room = PlaceRandomRoom(z.Rect(), minW, minH, maxSize, maxSize, expand, kRoomMargin);
  z.room = room;
  const GeneratorRoom& r = rooms_[static_cast<size_t>(room)];
  const GeneratorRect& m = centre_;
  const bool leftCorner = z.cornerIndex == 0 || z.cornerIndex == 2;
  const bool topCorner = z.cornerIndex == 0 || z.cornerIndex == 1;
  if (z.corner) {
    // The bent corridor needs the satellite wholly beside the centre with a column to spare. With
    // the centre's left edge at 16, a right edge of 14 passes and 15 does not. A failed zone is
    // then joined straight, by its North or South side.
    const bool clear = leftCorner ? r.right < m.left - 1 : m.right + 1 < r.left;
    if (!clear) z.corner = false;
  }

  GeneratorPoint centreDoor;
  const auto point = [](int x, int y) { return GeneratorPoint{static_cast<int8_t>(x), static_cast<int8_t>(y)}; };
  // With the centre at 16 to 40 on a floor 56 wide, a left corner zone ends at 20, so xc can only
  // be 17. kCentreExtraWidth is what keeps this range from being empty.
  if (z.corner) {
    // Out of the centre's top or bottom, round to the satellite's facing side.
    const int xc = leftCorner ? Range(m.left + 1, z.right - 3) : Range(z.left + 3, m.right - 1);
    centreDoor = point(xc, topCorner ? m.top - 1 : m.bottom + 1);
    const GeneratorPoint e = point(xc, topCorner ? m.top - 2 : m.bottom + 2);
    const eRoomSide side = leftCorner ? eRoomSide::East : eRoomSide::West;
    const GeneratorPoint door = MakeDoor(room, side);
    const GeneratorPoint f = Outside(door, side);
    // The two legs meet at a random point between both ends. The ends are not sorted: f.x is below
    // xc for a left satellite and above it for a right one.
    const int a = Range(xc, f.x);
    const int b = Range(door.y, e.y);
    ConnectPoints(e, point(a, b), true);
    ConnectPoints(f, point(a, b), false);
  } else {
    switch (z.side) {
      case eRoomSide::West:
      case eRoomSide::East: {
        // The limits keep the two doors on one side apart. With a centre 8 high they fall 1 to 3
        // cells below its top for the upper zone and 5 to 7 for the lower.
        const int yc = Range(std::max(m.top + 1, z.top + 3), std::min(m.bottom - 1, z.bottom - 3));
        const bool west = z.side == eRoomSide::West;
        centreDoor = point(west ? m.left - 1 : m.right + 1, yc);
        const eRoomSide side = west ? eRoomSide::East : eRoomSide::West;
        const GeneratorPoint door = MakeDoor(room, side);
        ConnectPoints(point(west ? m.left - 2 : m.right + 2, yc), Outside(door, side), false);
        break;
      }
      case eRoomSide::North:
      case eRoomSide::South: {
        const int xc = Range(std::max(m.left + 1, z.left + 3), std::min(m.right - 1, z.right - 3));
        const bool north = z.side == eRoomSide::North;
        centreDoor = point(xc, north ? m.top - 1 : m.bottom + 1);
        const eRoomSide side = north ? eRoomSide::South : eRoomSide::North;
        const GeneratorPoint door = MakeDoor(room, side);
        ConnectPoints(point(xc, north ? m.top - 2 : m.bottom + 2), Outside(door, side), true);
        break;
      }
    }
  }
  // MakeDoor served only the satellite. The centre's door position was picked here, so its cell
  // type and its entry in the door list are both set by hand.
  SetType(centreDoor.x, centreDoor.y, eCellType::Entrance);
  rooms_[kCentre].doors.push_back(centreDoor);
  return room;
}

void QuadrangleMap::MakeMazes(const GeneratorDesc::QuadrangleBlock& d) {
  if (d.room_maze_count == 0 || !Roll(d.room_maze_ratio)) return;
  int made = 0;
  // A centre maze counts towards room_maze_count and has a ratio of its own; a centre holding the
  // monster house is left alone.
  if (rooms_[kCentre].kind == eRoomType::Normal && Roll(d.center_maze_ratio)) {
    MakeMaze(kCentre);
    ++made;
  }
  std::vector<int> candidates;
  while (made < d.room_maze_count) {
    candidates.clear();
    for (int i = kCentre + 1; i < static_cast<int>(rooms_.size()); ++i) {
      if (rooms_[static_cast<size_t>(i)].kind == eRoomType::Normal && CanBeMaze(i)) candidates.push_back(i);
    }
    // No room left, or none could be converted (a Floor fill makes no dry
    // mazes): stop rather than ask again.
    if (candidates.empty()) return;
    // Each pass must raise made or the method returns, which is what ends the loop. With a count
    // of 3 and one maze made, the pass tries shuffled candidates until two succeed; if only one
    // does, the next pass draws a single room.
    const int before = made;
    if (d.room_maze_count - made == 1) {
      if (MakeMaze(candidates[DrawBelow(static_cast<uint32_t>(candidates.size()))])) ++made;
    } else {
      ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
      for (int room : candidates) {
        if (made >= d.room_maze_count) break;
        if (MakeMaze(room)) ++made;
      }
    }
    if (made == before) return;
  }
}
