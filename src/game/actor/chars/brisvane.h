#pragma once
// Brisvane: the knife thrower who stops time, in every category. As the
// player she throws knife volleys and fans, blinks ahead and stops time (only
// she acts; after four free turns the party's power drains, at 0 time runs
// again); as a partner she throws at foes beside the player, casts her card
// and strikes a whole room with ten knife hits; as an enemy or boss she
// teleports behind her target, strikes it and, from rank byte 2, hangs knives
// over it that fall turns later.
//
// The time stop is the floor's flag (FloorFlagTimeStopped); the behaviour
// counts the player turns it lasts. Neither is saved: a loaded floor starts
// with time running and the count at 0. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/attackmethod.h"
#include "game/dungeon/qzpoint.h"

class CCommandController;

class Brisvane final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Brisvane);
  // The player's flourish, extra pose and throw; the partner's flourish.
  static constexpr int kPlayerFlourishAnim = 50;
  static constexpr int kPlayerExtraAnim = 51;
  static constexpr int kPlayerThrowAnim = 52;
  static constexpr int kPartnerFlourishAnim = 29;
  // The time-stop skill's barrage slot (the player's method 4).
  static constexpr int kTimeStopSlot = 3;
  // Player turns that stop time for free; each later one drains the party's power.
  static constexpr int kFreeTurns = 4;
  static constexpr uint32_t kDrainPerTurn = 2;
  static constexpr uint32_t kBossFloorDrainPerTurn = 4;
  static constexpr const char* kStoppedSlotNameKey = "const_g_pszBarrageName_404";

  explicit Brisvane(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  void OnUpdate(float dt) override;
  // The player's turn count and power drain while time is stopped.
  void OnTurnEndHook() override;
  // Sleep and the other disabling conditions end a running stop.
  void OnDamaged(const DamageResult& result) override;
  // The partner refuses Slow and Freeze and holds Quick one to three turns longer.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  // Slot 3 is free and named apart while time is stopped.
  int GetBarrageCost(int index) const override;
  std::string GetBarrageName(int index) const override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // The floor's time stops: the flag set, the count from 0, the player's HUD told.
  void StartTimeStop();
  // Time runs again: the flag cleared, the screen's animations resumed, the
  // shop's theft check run, the count at 0, the player's HUD told.
  void EndTimeStop();
  int TimeStopTurns() const { return timeStopTurns_; }

 private:
  void TellHud();

  float idleTimer_ = 0.0f;
  int32_t timeStopTurns_ = 0;
};

// Whether the floor's time is stopped (the floor flag).
bool IsFloorTimeStopped();
// Plays the steps to their end at once: the unseen forms queue their hits,
// lines and conditions as the seen ones do and let them take effect here, so
// that both forms draw and apply in one order.
void BrisvaneRunNow(CCommandController& steps);

// The time stop's switch (brisvanetime.cpp): stops time, or lets it run again.
class TimeStoper final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsUntargeted() const override { return true; }
};

// The partner's flurry: ten knife hits shared out over the foes in her room.
class TimeStoperPartner final : public CharSkill {
 public:
  static constexpr int kHits = 10;
  explicit TimeStoperPartner(const SkillRow& row) : CharSkill(row) { power_ = 0.25f; }
  bool CanExecute() override;
  void Execute() override;
  // The order the ten hits strike in: indices into the target list.
  static std::vector<int> HitOrder(int targets);
};

// The teleports (brisvaneteleport.cpp).

// The enemy's warp behind its target, then a strike at it.
class Teleportaion final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  // The cell behind the target, when the user may stand there.
  static std::optional<Orrin::Primitive::QzPoint> CellBehind(const CDungeonMap& map, const CActor& user,
                                                               const CActor& target);
  const std::optional<Orrin::Primitive::QzPoint>& Destination() const { return destination_; }

 private:
  std::optional<Orrin::Primitive::QzPoint> destination_;
};

// The player's blink: up to five cells ahead, over whoever stands between.
class TeleportaionPlayer final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  const std::optional<Orrin::Primitive::QzPoint>& Destination() const { return destination_; }

 private:
  std::optional<Orrin::Primitive::QzPoint> destination_;
};

// The knives (brisvaneknives.cpp).

// A volley along the facing line, at its first actor.
class ThrowingKnife final : public CharSkill {
 public:
  explicit ThrowingKnife(const SkillRow& row) : CharSkill(row) { power_ = 0.25f; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// Knives fanned over the facing line and the two beside it.
class EternalMeek final : public CharSkill {
 public:
  explicit EternalMeek(const SkillRow& row) : CharSkill(row) { power_ = 0.5f; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// The partner's three knives at a foe beside the player; never with a foe beside her.
class ThrowingKnifePartner final : public CharSkill {
 public:
  explicit ThrowingKnifePartner(const SkillRow& row) : CharSkill(row) {
    power_ = 0.25f;
    sightRange_ = 3;
  }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
};

// Knives that hang over the target and fall on it turns later (the enemy's);
// the player's side's throw strikes at once.
class ThrowKnives final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The hanging knives' base damage and turn span by the user's rank byte.
  static int HangingDamage(int rank);
  static int HangingSpan(int rank);
  // The delayed call: the knives fall on the target, if it still lives.
  static void DropKnives(CActor* target, int32_t userHandle, int32_t damage);
};
