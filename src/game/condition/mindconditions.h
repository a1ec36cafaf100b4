#pragma once
// The kinds that change what their owner perceives, whom it treats as an
// enemy, or which of its abilities it may use. Most of their effect lies in
// the rules that read them (target choice, the player's controller, the
// battle calculation, skills, drawing); the kinds here hold their durations
// and what they do to other actors or to the game as they start and end:
// Trip's substitute looks, the one Scapegoat holder, Melancholic's spread,
// Sealed's clean-up and Mute's silence.
#include <optional>

#include "game/actor/actor.h"
#include "game/condition/conditionholders.h"
#include "game/condition/conditionkind.h"

// How a plain mind kind starts (see the Condition base): standard, restart,
// or endless (the given duration, 1 for -1).
enum class MindStart { Standard, Restart, Endless };

class MindCondition : public ConditionKind {
 public:
  MindCondition(eConditionType type, int fallback, MindStart start,
                std::optional<eConditionType> removed = std::nullopt)
      : type_(type), fallback_(fallback), start_(start), removed_(removed) {}
  int GetType() const override { return static_cast<int>(type_); }
  bool Apply(int duration) override;

 protected:
  eConditionType type_;
  int fallback_;
  MindStart start_;
  std::optional<eConditionType> removed_;  // removed before the start
};

// Moves at random and may hit anybody: 10 turns for the player side, 20 for
// the others.
class ConfusionCondition final : public MindCondition {
 public:
  ConfusionCondition() : MindCondition(eConditionType::Confusion, 20, MindStart::Standard) {}
  bool Apply(int duration) override;
};
class BlindCondition final : public MindCondition {
 public:
  BlindCondition() : MindCondition(eConditionType::Blind, 15, MindStart::Restart) {}
};
// Hostile to everybody; ends Unhinged.
class BerserkCondition final : public MindCondition {
 public:
  BerserkCondition() : MindCondition(eConditionType::Berserk, 20, MindStart::Standard, eConditionType::Unhinged) {}
};
class UnhingedCondition final : public MindCondition {
 public:
  UnhingedCondition() : MindCondition(eConditionType::Unhinged, 100, MindStart::Standard) {}
};
// A cell move only turns the owner; its icon shows only with the shadow.
class BindCondition final : public MindCondition {
 public:
  BindCondition() : MindCondition(eConditionType::Bind, 10, MindStart::Standard) {}
  void DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) override;
};
// No voices, no weapon-to-card items; kept until removed.
class SilenceCondition final : public MindCondition {
 public:
  SilenceCondition() : MindCondition(eConditionType::Silence, 1, MindStart::Endless) {}
};
// The explored map is not kept.
class AmnesiaCondition final : public MindCondition {
 public:
  AmnesiaCondition() : MindCondition(eConditionType::Amnesia, 100, MindStart::Standard) {}
};
// Unseen by the others; ends Weaken.
class StealthCondition final : public MindCondition {
 public:
  StealthCondition() : MindCondition(eConditionType::Stealth, 20, MindStart::Restart, eConditionType::Weaken) {}
};
// Unseen by the others; a duration below 1 never runs out.
class StealthExCondition final : public MindCondition {
 public:
  StealthExCondition() : MindCondition(eConditionType::StealthEx, 1, MindStart::Standard) {}
  bool Apply(int duration) override;
};

// The owner sees everybody else with the substitute look.
class TripCondition final : public MindCondition {
 public:
  TripCondition() : MindCondition(eConditionType::Trip, 20, MindStart::Restart) {}
  bool Apply(int duration) override;
  void OnRemove() override;
};

// Everybody treats the one holder as hostile.
class ScapegoatCondition final : public MindCondition {
 public:
  ScapegoatCondition() : MindCondition(eConditionType::Scapegoat, 15, MindStart::Standard) {}
  ~ScapegoatCondition() override;
  bool Apply(int duration) override;
  void OnRemove() override;

 private:
  HolderSeat seat_{&ConditionHolders::scapegoat};
};

// On a quarter of its turns the owner loses the turn and passes the
// condition to its neighbours.
class MelancholicCondition final : public MindCondition {
 public:
  MelancholicCondition() : MindCondition(eConditionType::Melancholic, 5, MindStart::Standard) {}
  bool OnOwnerTurn() override;
  // Whether it took the owner's current turn: another kind ending in that
  // turn does not give it back.
  bool TookTurn() const { return tookTurn_; }

 private:
  bool tookTurn_ = false;
};

// Skills and special actions refused: at its start every condition but the
// floor-persistent ones, Invincible, MightyGuard, StandLongUse and Speedrun
// goes, and at most one action is left.
class SealedCondition final : public MindCondition {
 public:
  SealedCondition() : MindCondition(eConditionType::Sealed, 1, MindStart::Endless) {}
  bool Apply(int duration) override;
  void OnRemove() override;
};

// No voices; on the player, the game falls silent behind the mute screen.
// It ends with the actor that caused it.
class MuteCondition final : public MindCondition {
 public:
  MuteCondition() : MindCondition(eConditionType::Mute, 20, MindStart::Standard) {}
  bool Apply(int duration) override;
  void OnRemove() override;
  void SetSourceActor(CActor* source) override { source_ = source; }
  bool MatchesTargetList(const std::vector<CActor*>& actors) override;

 private:
  CActor* source_ = nullptr;
};
