#pragma once
// Where a worn weapon or shield is drawn over the body: per direction (north
// .. north-west) one record per frame of the body animation; the body's
// current frame modulo the count picks the record.
#include <array>
#include <cstdint>
#include <vector>

namespace EquipRecordFlags {
inline constexpr uint16_t Hand = 0x1;       // a hand picture over the grip
inline constexpr uint16_t HalfKnown = 0x2;  // with RightHalf: the left half after all
inline constexpr uint16_t RightHalf = 0x4;  // the right half of the picture (else the left)
inline constexpr uint16_t Hidden = 0x8;     // not drawn
inline constexpr uint16_t ReverseTilt = 0x10;
}  // namespace EquipRecordFlags

struct EquipFrameRecord {
  float x = 0.0f;  // offset from the body, times the object's scale
  float y = 0.0f;
  float scaleX = 0.91f;  // negative mirrors
  float scaleY = 0.91f;
  float sizeX = 1.0f;
  float sizeY = 1.0f;
  float rotation = 0.0f;  // radians, added to the object's
  int32_t layer = 1;      // 1 in front of the body, -1 behind
  uint16_t flags = 0;
};

// The grip of each half of a worn item's picture (the left half, then the
// right): the point of the half that an overlay record's offset places, in
// the half's texels from its first one. The content tools draw the pictures
// round these points.
struct EquipGrip {
  float x, y;
};
inline constexpr EquipGrip kWeaponGrips[2] = {{127.57f, 186.62f}, {128.99f, 188.03f}};
inline constexpr EquipGrip kShieldGrips[2] = {{102.23f, 174.02f}, {155.04f, 174.02f}};

struct EquipOverlaySet {
  std::array<std::vector<EquipFrameRecord>, 8> directions;
};

enum class eOverlayKind { Idle, Walk, Attack };
enum class eOverlaySide { PlayerSide, Monster };

// The shared sets: weapon idle and walk by side, weapon attack plain or
// thrusting-or-striking, shield idle and walk by side, shield attack.
const EquipOverlaySet& WeaponOverlay(eOverlayKind kind, eOverlaySide side, bool thrustOrBlow = false);
const EquipOverlaySet& ShieldOverlay(eOverlayKind kind, eOverlaySide side);

// The shared table by number: 0 to 6 the player side's sets (weapon idle,
// walk, thrust-or-blow attack, plain attack; shield idle, walk, attack), 7 to
// 28 the wind-walker's groups, 271 to 292 the puppeteer's (the same shapes, in the same
// order); null for any other number (logged once).
const EquipOverlaySet* EquipOverlayGroup(int number);
