#pragma once
// The kinds that change how strong, large or lucky their owner is in battle.
// Most only mark the owner: their numbers are applied where a value is
// worked out (the battle calculation, the actor's max HP, power and display
// scale). The kinds add the exclusion pairs (applying one removes its
// opposite first, whose end runs its recalculation first), the
// recalculations at start and end, and their durations.
#include <optional>

#include "game/actor/actor.h"
#include "game/condition/conditionkind.h"

// How a kind starts: see the Condition base for Standard and Restart.
// Party: standard for the player side, endless with duration 1 for others.
// RestartParty: restart, endless for others than the player side given a
// negative duration. AnyNegative: standard, every negative duration giving
// the default. Replace: always active, elapsed 0 and the given duration
// (the default for a negative one).
enum class ModifierStart { Standard, Restart, Party, RestartParty, AnyNegative, Replace };

// Which values of the owner are worked out again at start and end.
namespace ModifierRecalc {
inline constexpr unsigned MaxHp = 0x1;
inline constexpr unsigned Power = 0x2;
inline constexpr unsigned DrawScale = 0x4;
}  // namespace ModifierRecalc

struct ModifierRule {
  ModifierRule(eConditionType kind, int defaultDuration, ModifierStart how,
               std::optional<eConditionType> removed = std::nullopt, unsigned values = 0)
      : type(kind), fallback(defaultDuration), start(how), opposite(removed), recalc(values) {}

  eConditionType type;
  int fallback;                            // the default duration
  ModifierStart start;
  std::optional<eConditionType> opposite;  // removed before the start
  unsigned recalc;                         // ModifierRecalc bits
};

class ModifierCondition : public ConditionKind {
 public:
  explicit ModifierCondition(const ModifierRule& rule) : rule_(rule) {}
  int GetType() const override { return static_cast<int>(rule_.type); }
  bool Apply(int duration) override;
  void OnRemove() override;

 protected:
  void Recalculate();

  ModifierRule rule_;
};

#define ORRIN_MODIFIER_CONDITION(Name, ...)                          \
  class Name##Condition final : public ModifierCondition {           \
   public:                                                           \
    Name##Condition() : ModifierCondition(ModifierRule{eConditionType::Name, __VA_ARGS__}) {} \
  };

// Every hit of the owner is critical.
ORRIN_MODIFIER_CONDITION(Drunk, 20, ModifierStart::RestartParty)
// Effective power 1.
ORRIN_MODIFIER_CONDITION(Flaccid, 10, ModifierStart::Standard, eConditionType::Strong, ModifierRecalc::Power)
// The owner's attacks hit harder.
ORRIN_MODIFIER_CONDITION(Strong, 20, ModifierStart::Party, eConditionType::Flaccid)
// The partner's moods.
ORRIN_MODIFIER_CONDITION(Good, 30, ModifierStart::Restart, eConditionType::Bad)
ORRIN_MODIFIER_CONDITION(Bad, 30, ModifierStart::Restart, eConditionType::Good)
// Max HP halved.
ORRIN_MODIFIER_CONDITION(Neurotoxin, 30, ModifierStart::Standard, std::nullopt, ModifierRecalc::MaxHp)
ORRIN_MODIFIER_CONDITION(Strengthening, 20, ModifierStart::Standard, eConditionType::Weaken)
ORRIN_MODIFIER_CONDITION(Hardening, 20, ModifierStart::Standard, eConditionType::Soften)
ORRIN_MODIFIER_CONDITION(Superhard, 10, ModifierStart::Standard)
ORRIN_MODIFIER_CONDITION(Soften, 20, ModifierStart::Standard, eConditionType::Hardening)
ORRIN_MODIFIER_CONDITION(Weaken, 20, ModifierStart::Standard, eConditionType::Strengthening)
// Drawn at 0.6.
ORRIN_MODIFIER_CONDITION(Pygmy, 10, ModifierStart::Standard, eConditionType::Giant, ModifierRecalc::DrawScale)
// Read by scripts only.
ORRIN_MODIFIER_CONDITION(Activity, 30, ModifierStart::Standard)
ORRIN_MODIFIER_CONDITION(HardDrinker, 20, ModifierStart::Standard)
ORRIN_MODIFIER_CONDITION(BloodFeeding, 10, ModifierStart::Standard)
// Max HP and power doubled, drawn at 1.4.
ORRIN_MODIFIER_CONDITION(Giant, 15, ModifierStart::Standard, eConditionType::Pygmy, ModifierRecalc::MaxHp | ModifierRecalc::Power | ModifierRecalc::DrawScale)
// Read by scripts only; applying it again replaces its duration.
ORRIN_MODIFIER_CONDITION(RaceKiller, 10, ModifierStart::Replace)

#undef ORRIN_MODIFIER_CONDITION

// Every hit of the owner is critical; its icon is drawn beside the owner,
// twice when the shield hand holds a weapon.
class CriticalCondition final : public ModifierCondition {
 public:
  CriticalCondition();
  void DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) override;
};

// Max HP doubled and power + 1. With the Kampo orb worn it lasts at most 6
// turns; the player side gets 100 by default, the others keep it until it is
// removed. A death under it may leave a Flowering behind.
class FlowerCondition final : public ModifierCondition {
 public:
  FlowerCondition();
  void Attach(CActor* owner, ConditionSet* set, ConditionSlot* slot, std::optional<uint32_t> iconDraw) override;
  bool Apply(int duration) override;
  bool OnOwnerDeath(const DeadInfo& info) override;
  void DrawIcon(Orrin::Graphics::IOrrinSpriteDraw* drawer, float x, float y) override;
};
