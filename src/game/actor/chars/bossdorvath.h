#pragma once
// BossDorvath: the commander boss of the throne room. A few flags drive it:
// a summon timer that calls seven other bosses to the floor once it passes 9
// (before anything else), a line-up armed the first time it falls below
// half HP and at random when struck from afar, under which it fires its
// wide beam at full power on any foe in reach, a teleport beside every
// distant attacker to strike back, and a meditation at half HP or less from
// which it wakes healed and strengthened after three turn ends. Its defeat
// unlocks its trophy. None of its state is saved: a boss of a suspended
// floor starts over from its first values. Main thread only.
//
// The skills: the teleports and the beam in dorvathbeam.cpp, the room
// strike, the summons and the meditation in dorvathmeditation.cpp.
#include <array>
#include <cstdint>
#include <optional>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"
#include "game/sound/soundenums.h"

class BossDorvath final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::BossDorvath);
  // The list's skills the hooks address.
  static constexpr int kShukuchiCapeIndex = 1;
  static constexpr int kDefectionIndex = 2;
  static constexpr int kAbsoluteCommandsIndex = 3;
  static constexpr int kRisingTaoIndex = 4;
  static constexpr int kSummonIndex = 5;
  static constexpr int kMeditationIndex = 6;
  static constexpr int kMeditationInvokeIndex = 7;
  static constexpr eTrophy kTrophy = eTrophy::DorvathBuster;
  // The summon comes once the timer passes this; the boss starts past it.
  static constexpr uint8_t kSummonDue = 9;
  static constexpr uint8_t kFirstSummonTimer = 10;
  // More other live bosses than this stop the timer.
  static constexpr int kMostOtherBosses = 2;
  // Turn ends of meditation before the boss wakes: it wakes past this count.
  static constexpr uint8_t kMeditationTurns = 2;
  // The command poses, one per facing from the north.
  static constexpr int kCommandPose = 41;

  explicit BossDorvath(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // The sleeping pose while it meditates.
  void OnUpdate(float dt) override;
  // The meditation's count (or its end), then the summon timer.
  void OnTurnAI() override;
  int DecideAttack() override;
  bool PerformAttack() override;
  bool ConfirmDeath(const DeadInfo& info) override;
  bool TryCounterAttack(const ReactionRecord& record) override;
  // A distant hit arms the line-up half the time and is answered by the cape.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  // Whether a summon is due now: the timer past 9 and a listed boss missing.
  bool SummonDue() const;
  // The first other live actor hostile to the boss in the beam's reach.
  CActor* FirstFoeInBeam() const;

  bool lineUp_ = false;
  bool halfHpUsed_ = false;
  bool fullPower_ = false;
  bool meditating_ = false;
  uint8_t meditationTurns_ = 0;  // not reset when a meditation completes
  uint8_t summonTimer_ = kFirstSummonTimer;  // wraps from 255 to 0
  uint16_t summonCount_ = 0;
};

// The user's BossDorvath behaviour; null for any other user.
BossDorvath* DorvathOf(const IGameObj* user);

// A teleport next to the target (a free room cell without one), then a basic
// attack on it; the boss's answer to distant hits.
class ShukuchiCape final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // A neighbour cell of the user's own that it could enter.
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  const std::optional<Orrin::Primitive::QzPoint>& Destination() const { return destination_; }

 private:
  std::optional<Orrin::Primitive::QzPoint> destination_;
};

// A teleport to a cell of the target's room at least three cells from it,
// in line with it while the line-up is armed; no attack follows.
class ShukuchiCapeDefection final : public CharSkill {
 public:
  static constexpr int kLeastDistance = 3;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  const std::optional<Orrin::Primitive::QzPoint>& Destination() const { return destination_; }

 private:
  std::optional<Orrin::Primitive::QzPoint> destination_;
};

// The wide beam: three parallel lines from the user in its facing to the
// floor's edge, through walls, on every foe in them; each takes the skill
// damage and half its maximum HP (halved again unless at full power).
class AbsoluteCommands final : public CharSkill {
 public:
  // The first cell of each line, from the user's cell, per facing.
  static constexpr std::array<std::array<Orrin::Primitive::QzPoint, 3>, 8> kLineStarts = {{
      {{{0, -1}, {-1, -1}, {1, -1}}},
      {{{1, -1}, {0, -1}, {1, 0}}},
      {{{1, 0}, {1, -1}, {1, 1}}},
      {{{1, 1}, {1, 0}, {0, 1}}},
      {{{0, 1}, {-1, 1}, {1, 1}}},
      {{{-1, 1}, {-1, 0}, {0, 1}}},
      {{{-1, 0}, {-1, -1}, {-1, 1}}},
      {{{-1, -1}, {0, -1}, {-1, 0}}},
  }};
  static constexpr int kCutIn = 65;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  // The beam's value against the target: fixed damage before the battle rules.
  int64_t ValueAgainst(CActor& user, CActor& target) const;
};

// A strike on every foe in the user's room that strips their good
// conditions that are not innate, hit or not.
class RisingTao final : public CharSkill {
 public:
  explicit RisingTao(const SkillRow& row);
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  // Every good condition of the actor that is not innate goes, one line each.
  void RemoveConditions(CActor* actor);
};

// Calls up every boss of the list that is not on the floor as a boss.
class SunmmonBoss final : public CharSkill {
 public:
  static constexpr std::array<eActorType, 7> kCalled = {eActorType::Kirsanne, eActorType::Quillamor,
                                                        eActorType::Farvelle, eActorType::Calvesse,
                                                        eActorType::Morwenda, eActorType::Kelvane,
                                                        eActorType::Delphane};
  static constexpr int kRank = 4;
  static constexpr int kLevelStep = 10;
  using CharSkill::CharSkill;
  // A listed boss missing from the floor.
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;
  // Whether a live boss of the type other than the user stands on the floor.
  static bool BossPresent(const IGameObj* user, eActorType type);
};

// Invincible and asleep: the meditation.
class Meditation final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // At half HP or less, and never again once a meditation completed.
  bool CanUse(IGameObj* user) const override;
  // Only at a target more than two cells away.
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
};

// The waking: a full heal and three strengthening conditions.
class MeditationInvoke final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
};
