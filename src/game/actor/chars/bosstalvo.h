#pragma once
// BossTalvo: the greedy shrine maiden of the shrine yard. Money in sight
// draws it at double speed (attack up by half, but taking double damage)
// and standing on it, it takes it. At HP thresholds that its rank sets it
// fakes a phase: hidden, floating and proof against damage and bad
// conditions for 20 turns or more, or until it takes money; a blow that
// would kill it before its first phase leaves it at 1 HP in one. It answers
// damage from four cells or more with its sealing spell, and casts a binding
// circle and a double barrier. None of its state is saved; Setup starts the
// phases over. Main thread only.
//
// Its three spells are in bosstalvospells.cpp.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"

class CDungeonMap;
class CItem;

class BossTalvo final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::BossTalvo);
  // The list's skills the hooks address.
  static constexpr int kSealingIndex = 1;
  static constexpr int kBindingCircleIndex = 2;
  static constexpr int kSanctuaryIndex = 3;
  static constexpr int kFakeIndex = 4;
  static constexpr int kTakesMoneyIndex = 5;
  static constexpr int kDeadIndex = 6;
  // A phase lasts this many turns a rank byte, and never fewer than this.
  static constexpr int32_t kPhaseTurnsPerRank = 20;
  // Damage from this far or further is answered with the sealing spell.
  static constexpr int kCounterDistance = 4;

  explicit BossTalvo(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // A running phase counts its turns and ends at its length.
  void OnTurnAI() override;
  // Money in sight: hurry to it, or strike a foe beside it half the time.
  int DecideAttack() override;
  // The nearest money in sight (one more for a cell it cannot enter now).
  std::optional<Orrin::Primitive::QzPoint> GetMoveDestination() override;
  // Damage from afar is answered with the sealing spell.
  void OnDamaged(const DamageResult& result) override;
  // Before its first phase it lives on at 1 HP and starts one.
  bool ConfirmDeath(const DeadInfo& info) override;
  bool TryCounterAttack(const ReactionRecord& record) override;
  // In a phase, damage and bad conditions do not land; money in sight doubles damage.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  // The phase over: the hiding, the float and the haste gone, the attack back.
  void EndFakePhase();
  // The money item in the actor's sight first in the floor's item list; null for none.
  CItem* MoneyInSight() const;

  bool phaseActive_ = false;
  uint8_t phasesDone_ = 0;  // the last phase entered, 0 before any
  bool moneyInSight_ = false;
  int32_t phaseTurns_ = 0;
  int32_t savedBaseAttack_ = 0;

 private:
  // The base attack from the saved one times num / den, at least 1.
  void SetAttackScale(int32_t num, int32_t den);
};

// The user's BossTalvo behaviour; null for any other user.
BossTalvo* BossTalvoOf(const IGameObj* user);
// Whether the item lying on the cell is coins (Money or EndowedMoney).
CItem* MoneyOnCell(const CDungeonMap* map, const Orrin::Primitive::QzPoint& cell);

// The fake phase: hidden and floating, moved to a free cell of its room.
class FantasyNatureFake final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // An actor not hidden already whose HP has crossed its next threshold.
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  // The phase the actor would enter now by its rank's thresholds; -1 for none
  // (and for any actor that is not a BossTalvo).
  static int GetNextPhase(const CActor* actor);
  // The phase entered, as the thresholds stand now.
  static void EnterPhase(CActor* actor);
  // To a free cell of the actor's room (any room from a corridor); it stays without one.
  static void Relocate(CActor* actor);
};

// Takes the money lying under the user: gone, and the user's turn with it.
class TakesMoney final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  void TakeMoney(CItem* item);
};

// Its fall: the camera on it as it vanishes in its set, then back.
class BossTalvoDead final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;
};

// The room-wide sealing, only ever a counter: skill damage and 5 % of each
// actor's maximum HP, raised by the Bagua orb.
class FantasticSealingAnti final : public CharSkill {
 public:
  static constexpr float kPower = 1.25f;
  static constexpr int64_t kHpPercent = 5;
  explicit FantasticSealingAnti(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override;
  void Execute() override;
  int32_t ValueAgainst(CActor& user, CActor& target) const;
};

// The binding circle on the diamond of 3 around the user: every actor in it
// is struck and loses up to two random good conditions, hit or not.
class DemonBindingCircle final : public CharSkill {
 public:
  static constexpr float kPower = 2.5f;
  static constexpr int kMostDispelled = 2;
  explicit DemonBindingCircle(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  // The conditions the actor would lose, chosen now (one shuffle).
  std::vector<int> ChooseDispelled(const CActor& actor) const;
  // Removes those still active, one line each.
  static void DispelConditions(CActor* actor, std::vector<int> types);
};

// The double barrier on everything adjacent (only foes for a player-side
// user): skill damage and 10 % of maximum HP, then a knock-back of 2.
class DoubleSanctuaryBoss final : public CharSkill {
 public:
  static constexpr float kPower = 0.75f;
  static constexpr int64_t kHpPercent = 10;
  static constexpr int32_t kKnockBack = 2;
  explicit DoubleSanctuaryBoss(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
};
