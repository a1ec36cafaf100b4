#pragma once
// Vossamer: the girl and her cloud. The cloud is no object of its own:
// whoever carries the Armor condition has it. An enemy (or a non-player)
// strikes and sends the cloud onto a foe to hold it (TrobbleHold: the foe
// gets Armor for good and Bind); without it she stops attacking and flees
// toward her room's exit until the cloud comes back, 20 turn starts later
// (a partner: 20, 15 or 10 by rank). The player, a partner and a boss punch
// with the cloud (TrobblePunch, KrakenStrike in vossamerstrikes.cpp), and the
// player and a partner send it to guard weak allies (TrobbleTransfer). A boss
// shows the big cloud beside her as screen sets that follow her facing.
//
// Suspend record: the base AI record, then the cloud counter (i32; a short
// record reads 0). Main thread only.
#include <array>
#include <cstdint>
#include <optional>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"
#include "game/script/drawenums.h"

class CActor;

class Vossamer final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Vossamer);
  // Turn starts an enemy spends without her cloud before it comes back.
  static constexpr int32_t kEnemyCloudTurns = 20;
  // The same for a partner, by rank byte.
  static constexpr std::array<uint8_t, 6> kPartnerCloudTurns = {20, 20, 20, 15, 10, 10};
  // The boss's big cloud: an attack and a wait set per facing from the north, and its aura.
  static constexpr int kCloudAttackSet = static_cast<int>(eAnim::Trobble_BigCloud_Attack_1);
  static constexpr int kCloudWaitSet = static_cast<int>(eAnim::Trobble_BigCloud_wait_1);
  static constexpr int kCloudAuraSet = static_cast<int>(eAnim::TrobbleAura);
  static constexpr int kNoCloudSet = -1;
  // The bytes she appends to the base AI record.
  static constexpr size_t kVossamerRecordSize = 4;

  explicit Vossamer(CActor* actor) : IActorImpl(actor) {}
  // A boss's shown cloud stops with her.
  ~Vossamer() override;
  Vossamer(const Vossamer&) = delete;
  Vossamer& operator=(const Vossamer&) = delete;

  void Setup() override;
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  // A boss's cloud: back to waiting once its attack pose has played or she
  // turned, and kept beside her as the camera scrolls.
  void OnUpdate(float dt) override;
  // A cloud-less partner or enemy counts the turn; the cloud comes back past the count.
  void OnTurnStartAI() override;
  // A cloud-less enemy does not attack.
  int DecideAttack() override;
  // A cloud-less enemy with a target flees toward her room's exit (in a
  // corridor, away from the others).
  bool MoveStep() override;
  // A boss's cloud goes with her.
  bool ConfirmDeath(const DeadInfo& info) override;

  // A boss's cloud strikes in her facing for `duration` seconds.
  void PlayCloudAttack(float duration);

  // The turn starts after which the cloud comes back to her.
  int32_t CloudReturnTurns() const;
  int32_t GetCloudCounter() const { return cloudCounter_; }
  int GetCloudSet() const { return cloudSet_; }
  float GetCloudAttackTime() const { return cloudAttackTime_; }

 private:
  // Stops the boss's shown sets; none shown afterwards.
  void StopCloud();
  void ShowCloudSet(int set);

  int32_t cloudCounter_ = 0;
  int cloudSet_ = kNoCloudSet;
  float cloudAttackTime_ = 0.0f;
  // The exit a fleeing enemy heads for (not saved: found again after a load).
  std::optional<Orrin::Primitive::QzPoint> fleeExit_;
};

// The cloud sent from its owner onto a foe: Armor for good and Bind for ten
// turns. Only while another able enemy or boss stands beside the user.
class TrobbleHold final : public CharSkill {
 public:
  static constexpr int16_t kBindTurns = 10;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// The cloud sent to guard the weakest allies in the room (a quarter of their
// HP or less; any ally for the player): Armor for each.
class TrobbleTransfer final : public CharSkill {
 public:
  static constexpr int kPlayerTargets = 4;
  static constexpr int kMostTargets = 4;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool IsUntargeted() const override { return true; }
  // Picks the allies with the lowest HP ratios; always true.
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // An ally of the user without Armor, at a quarter of its HP or less unless
  // the user is the player.
  static bool IsEligibleAlly(const CActor& user, const CActor& other);
  // HP x 10000 / max HP in 64 bits (0 for no maximum).
  static int64_t HpRatio(const CActor& actor);
};
