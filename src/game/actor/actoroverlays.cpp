/*
 * Works out by formula where a weapon or shield sits on the body, for eight directions and each
 * frame of an animation. Build makes one set, WeaponOverlay and ShieldOverlay keep the shared
 * ones, and BuildWalkerGroup reshapes Build's result for other grips. EquipOverlayGroup puts the
 * player side's sets and the grip variants behind numbers, from two tables filled on its first
 * call. The sets handed out live in function-local statics, so references and pointers to them
 * stay valid while the program runs, and a change to Build reaches both tables.
 */
#include "game/actor/actoroverlays.h"

#include <array>
#include <cmath>

#include "vx/system/logging.h"

namespace {

constexpr int kStandFrames = 14;   // idle and walk sets
constexpr int kAttackFrames = 8;   // attack sets
constexpr float kPi = 3.14159265f;

// Weapon on the right hand: in front of the body unless the actor faces
// west-ward; the shield on the other side and the other layer.
int WeaponLayer(int d) { return d >= 5 ? -1 : 1; }
// The sign of the side the weapon is on: +1 for directions 0 to 4, -1 for 5 to 7. It must split at
// the same direction as WeaponLayer and the RightHalf test in Build, or place, layer and picture
// half disagree.
float Side(int d) { return d >= 5 ? -1.0f : 1.0f; }

// Thrust matters only for a weapon's attack; the other combinations ignore it.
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
      // t runs from 0 up to but not including 1, so the sine bob of idle and walk joins its own
      // start when the frames repeat.
      const float t = static_cast<float>(i) / static_cast<float>(count);
      // A shield takes the opposite sign to the weapon: facing direction 2 the weapon is at x = 25
      // and the shield at -25, facing 6 the other way round.
      const float sx = Side(d) * (weapon ? 1.0f : -1.0f);
      r.x = 25.0f * sx;
      r.y = -59.5f;
      if (kind == eOverlayKind::Attack) {
        // At frame 4 of 8, t is 0.5 and the sine peaks: a thrust reaches 25 + 18 = 43 from the
        // body, a shield 25 + 4 = 29. A swing keeps its place and turns from -0.6 at frame 0 to
        // about 0.71 at frame 7, mirrored where sx is negative.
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
  // Index 0 is the player side, index 1 the monsters, matching s below. Sides differ in scale
  // (0.91 or 0.8) and in the Hand flag, which monsters never get.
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
  // Attacks are not split by side: both get records built for the player side, and only the thrust
  // choice picks between them.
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

namespace {

// The wind-walker's groups: which hand, which motion, and the grip.
enum class Grip : uint8_t { OneHand, Dual, TwoHand };
// One row of the table below: what to ask of Build, and how BuildWalkerGroup then adjusts it.
struct WalkerGroup {
  bool weaponHand;
  eOverlayKind kind;
  Grip grip;
  bool thrust;
};
constexpr int kFirstWalkerGroup = 7;
// A row's position is its number: row i is group 7 + i here and 271 + i for the puppeteer.
// Inserting or moving a row therefore renumbers both ranges; a row added at the end extends both.
constexpr WalkerGroup kWalkerGroups[] = {
    {true, eOverlayKind::Idle, Grip::OneHand, false},    // 7
    {true, eOverlayKind::Idle, Grip::Dual, false},       // 8
    {false, eOverlayKind::Idle, Grip::Dual, false},      // 9
    {true, eOverlayKind::Idle, Grip::TwoHand, false},    // 10
    {false, eOverlayKind::Idle, Grip::TwoHand, false},   // 11
    {true, eOverlayKind::Walk, Grip::OneHand, false},    // 12
    {true, eOverlayKind::Walk, Grip::Dual, false},       // 13
    {false, eOverlayKind::Walk, Grip::Dual, false},      // 14
    {true, eOverlayKind::Walk, Grip::TwoHand, false},    // 15
    {false, eOverlayKind::Walk, Grip::TwoHand, false},   // 16
    {true, eOverlayKind::Attack, Grip::OneHand, true},   // 17
    {true, eOverlayKind::Attack, Grip::OneHand, false},  // 18
    {true, eOverlayKind::Attack, Grip::Dual, false},     // 19
    {false, eOverlayKind::Attack, Grip::Dual, false},    // 20
    {true, eOverlayKind::Attack, Grip::TwoHand, true},   // 21
    {false, eOverlayKind::Attack, Grip::TwoHand, true},  // 22
    {true, eOverlayKind::Attack, Grip::TwoHand, false},  // 23
    {false, eOverlayKind::Attack, Grip::TwoHand, false}, // 24
    {false, eOverlayKind::Idle, Grip::OneHand, false},   // 25
    {false, eOverlayKind::Walk, Grip::OneHand, false},   // 26
    {false, eOverlayKind::Attack, Grip::OneHand, true},  // 27
    {false, eOverlayKind::Attack, Grip::OneHand, false}, // 28
};
constexpr int kGroupCount = kFirstWalkerGroup + static_cast<int>(std::size(kWalkerGroups));

// A second weapon is a blade as well (Build's shield side draws no blade
// swing), held smaller; two hands hold one grip near the body's middle.
EquipOverlaySet BuildWalkerGroup(const WalkerGroup& g) {
  // The off hand of a Dual grip is built as a weapon; with the other grips it gets Build's shield
  // records, where thrust has no effect, so groups 22 and 24 come out alike, as do 27 and 28.
  const bool blade = g.weaponHand || g.grip == Grip::Dual;
  EquipOverlaySet set = Build(blade, g.kind, eOverlaySide::PlayerSide, g.thrust);
  for (int d = 0; d < 8; ++d) {
    for (EquipFrameRecord& r : set.directions[static_cast<size_t>(d)]) {
      // Build placed this blade in the weapon hand, so x is mirrored to the other side, thrust
      // included: 25 becomes -25 and 43 becomes -43. Rotation, layer and flags stay as they were.
      if (!g.weaponHand && blade) r.x = -r.x;
      if (g.grip == Grip::Dual) r.scaleX = r.scaleY = 0.8f;
      if (g.grip == Grip::TwoHand) {
        // Draws the hands together and up: x = 25 becomes 10, -25 becomes -10, and y = -59.5
        // becomes -67.5.
        r.x *= 0.4f;
        r.y -= 8.0f;
      }
    }
  }
  return set;
}

// The seven sets listed first are copies and fill numbers 0 to 6, so their count must equal
// kFirstWalkerGroup. The thrust attack comes before the plain one here, the reverse of the order
// inside WeaponOverlay. The remaining elements start empty until the loop fills them.
std::array<EquipOverlaySet, kGroupCount> BuildGroups() {
  std::array<EquipOverlaySet, kGroupCount> groups{
      WeaponOverlay(eOverlayKind::Idle, eOverlaySide::PlayerSide),
      WeaponOverlay(eOverlayKind::Walk, eOverlaySide::PlayerSide),
      WeaponOverlay(eOverlayKind::Attack, eOverlaySide::PlayerSide, true),
      WeaponOverlay(eOverlayKind::Attack, eOverlaySide::PlayerSide, false),
      ShieldOverlay(eOverlayKind::Idle, eOverlaySide::PlayerSide),
      ShieldOverlay(eOverlayKind::Walk, eOverlaySide::PlayerSide),
      ShieldOverlay(eOverlayKind::Attack, eOverlaySide::PlayerSide),
  };
  for (size_t i = 0; i < std::size(kWalkerGroups); ++i) {
    groups[kFirstWalkerGroup + i] = BuildWalkerGroup(kWalkerGroups[i]);
  }
  return groups;
}

// The puppeteer's player groups (271 to 292) hold her gear as the
// wind-walker's do, in the same order, a little lower: her hands sit at her
// strings.
constexpr int kFirstPuppeteerGroup = 271;
constexpr float kPuppeteerDrop = 4.0f;
// Builds the rows afresh, so the drop does not touch the wind-walker's sets. Positive y is
// downward: a one-handed grip goes from -59.5 to -55.5.
std::array<EquipOverlaySet, std::size(kWalkerGroups)> BuildPuppeteerGroups() {
  std::array<EquipOverlaySet, std::size(kWalkerGroups)> groups;
  for (size_t i = 0; i < std::size(kWalkerGroups); ++i) {
    groups[i] = BuildWalkerGroup(kWalkerGroups[i]);
    for (auto& frames : groups[i].directions) {
      for (EquipFrameRecord& r : frames) r.y += kPuppeteerDrop;
    }
  }
  return groups;
}

}  // namespace

const EquipOverlaySet* EquipOverlayGroup(int number) {
  static const std::array<EquipOverlaySet, kGroupCount> groups = BuildGroups();
  static const std::array<EquipOverlaySet, std::size(kWalkerGroups)> puppeteer = BuildPuppeteerGroups();
  if (number >= 0 && number < kGroupCount) return &groups[static_cast<size_t>(number)];
  // Numbers 271 to 292 become 0 to 21, so 271 has the shape of group 7 and 292 that of 28.
  const int own = number - kFirstPuppeteerGroup;
  if (own >= 0 && own < static_cast<int>(puppeteer.size())) return &puppeteer[static_cast<size_t>(own)];
  // One flag serves all missing numbers: after the first warning, a different one also returns
  // null without a message.
  static bool logged = false;
  if (!logged) VX_LOG_WARNING << "equipment overlay group " << number << " does not exist; nothing is drawn for it";
  logged = true;
  return nullptr;
}
