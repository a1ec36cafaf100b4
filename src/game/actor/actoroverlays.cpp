#include "game/actor/actoroverlays.h"

#include <cmath>

namespace {

constexpr int kStandFrames = 14;   // idle and walk sets
constexpr int kAttackFrames = 8;   // attack sets
constexpr float kPi = 3.14159265f;

// Weapon on the right hand: in front of the body unless the actor faces
// west-ward; the shield on the other side and the other layer.
int WeaponLayer(int d) { return d >= 5 ? -1 : 1; }
float Side(int d) { return d >= 5 ? -1.0f : 1.0f; }

EquipOverlaySet Build(bool weapon, eOverlayKind kind, eOverlaySide side, bool thrust) {
  EquipOverlaySet set;
  const bool player = side == eOverlaySide::PlayerSide;
  const float scale = player ? 0.91f : 0.8f;
  const int count = kind == eOverlayKind::Attack ? kAttackFrames : kStandFrames;
  const float bobAmount = kind == eOverlayKind::Walk ? 3.0f : 1.5f;
  for (int d = 0; d < 8; ++d) {
    auto& records = set.directions[static_cast<size_t>(d)];
    for (int i = 0; i < count; ++i) {
      EquipFrameRecord r;
      r.scaleX = r.scaleY = scale;
      const float t = static_cast<float>(i) / static_cast<float>(count);
      const float sx = Side(d) * (weapon ? 1.0f : -1.0f);
      r.x = 25.0f * sx;
      r.y = -59.5f;
      if (kind == eOverlayKind::Attack) {
        if (weapon) {
          // A swing from behind the shoulder through the front, or a thrust.
          r.rotation = thrust ? 0.0f : sx * (-0.6f + 1.5f * t);
          r.x += thrust ? sx * 18.0f * std::sin(kPi * t) : 0.0f;
        } else {
          r.x += sx * 4.0f * std::sin(kPi * t);
        }
      } else {
        r.y += bobAmount * std::sin(2.0f * kPi * t);
      }
      r.layer = weapon ? WeaponLayer(d) : -WeaponLayer(d);
      r.flags = (weapon ? d <= 4 : d >= 5) ? EquipRecordFlags::RightHalf : 0;
      // The grip is hidden while the actor faces away.
      if (player && d != 0) r.flags |= EquipRecordFlags::Hand;
      records.push_back(r);
    }
  }
  return set;
}

}  // namespace

const EquipOverlaySet& WeaponOverlay(eOverlayKind kind, eOverlaySide side, bool thrustOrBlow) {
  static const EquipOverlaySet idle[2] = {Build(true, eOverlayKind::Idle, eOverlaySide::PlayerSide, false),
                                          Build(true, eOverlayKind::Idle, eOverlaySide::Monster, false)};
  static const EquipOverlaySet walk[2] = {Build(true, eOverlayKind::Walk, eOverlaySide::PlayerSide, false),
                                          Build(true, eOverlayKind::Walk, eOverlaySide::Monster, false)};
  static const EquipOverlaySet attack[2] = {Build(true, eOverlayKind::Attack, eOverlaySide::PlayerSide, false),
                                            Build(true, eOverlayKind::Attack, eOverlaySide::PlayerSide, true)};
  const size_t s = side == eOverlaySide::PlayerSide ? 0 : 1;
  switch (kind) {
    case eOverlayKind::Idle: return idle[s];
    case eOverlayKind::Walk: return walk[s];
    case eOverlayKind::Attack: break;
  }
  return attack[thrustOrBlow ? 1 : 0];
}

const EquipOverlaySet& ShieldOverlay(eOverlayKind kind, eOverlaySide side) {
  static const EquipOverlaySet idle[2] = {Build(false, eOverlayKind::Idle, eOverlaySide::PlayerSide, false),
                                          Build(false, eOverlayKind::Idle, eOverlaySide::Monster, false)};
  static const EquipOverlaySet walk[2] = {Build(false, eOverlayKind::Walk, eOverlaySide::PlayerSide, false),
                                          Build(false, eOverlayKind::Walk, eOverlaySide::Monster, false)};
  static const EquipOverlaySet attack = Build(false, eOverlayKind::Attack, eOverlaySide::PlayerSide, false);
  const size_t s = side == eOverlaySide::PlayerSide ? 0 : 1;
  switch (kind) {
    case eOverlayKind::Idle: return idle[s];
    case eOverlayKind::Walk: return walk[s];
    case eOverlayKind::Attack: break;
  }
  return attack;
}
