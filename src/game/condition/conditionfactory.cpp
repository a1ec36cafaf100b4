// The condition factory: the class of each type.
#include "game/condition/conditionkind.h"
#include "game/condition/damageconditions.h"
#include "game/condition/mindconditions.h"
#include "game/condition/protectiveconditions.h"
#include "game/condition/sleepconditions.h"
#include "game/condition/speedconditions.h"
#include "game/condition/strengthconditions.h"

namespace {

using T = eConditionType;

}  // namespace

// The caller receives a plain pointer and has to take ownership of it. The set is not stored here:
// owner, set and slot arrive through Attach, which must come before Apply, since a start without a
// slot is refused.
Condition* CreateCondition(ConditionSet*, int type) {
  // The range is checked before the cast because callers pass a plain int; -1, which the base's
  // GetType returns, gives null here.
  if (type < 0 || type >= ConditionTypeCount) return nullptr;
  // Pairs each listed type with the class that carries its behaviour. A type added to the enum
  // needs a case here too, or it comes back as null.
  switch (static_cast<T>(type)) {
    // The first six cases are the types in conditionkind::kTurnTakers. Another type that takes
    // turns away belongs in that list as well, because AnotherTakesTheTurn looks only there.
    case T::Sleep: return new SleepCondition();
    case T::Dozing: return new DozingCondition();
    case T::Slumber: return new SlumberCondition();
    case T::Hibernation: return new HibernationCondition();
    case T::Freeze: return new FreezeCondition();
    case T::Sheltered: return new ShelteredCondition();
    case T::Sleepless: return new SleeplessCondition();
    case T::Quick: return new QuickCondition();
    case T::Quick2: return new Quick2Condition();
    case T::Slow: return new SlowCondition();
    case T::Speedrun: return new SpeedrunCondition();
    case T::StandLongUse: return new StandLongUseCondition();
    case T::Drunk: return new DrunkCondition();
    case T::Flaccid: return new FlaccidCondition();
    case T::Strong: return new StrongCondition();
    case T::Good: return new GoodCondition();
    case T::Bad: return new BadCondition();
    case T::Neurotoxin: return new NeurotoxinCondition();
    case T::Strengthening: return new StrengtheningCondition();
    case T::Hardening: return new HardeningCondition();
    case T::Superhard: return new SuperhardCondition();
    case T::Soften: return new SoftenCondition();
    case T::Weaken: return new WeakenCondition();
    case T::Pygmy: return new PygmyCondition();
    case T::Activity: return new ActivityCondition();
    case T::HardDrinker: return new HardDrinkerCondition();
    case T::BloodFeeding: return new BloodFeedingCondition();
    case T::Giant: return new GiantCondition();
    case T::Flower: return new FlowerCondition();
    case T::Critical: return new CriticalCondition();
    case T::RaceKiller: return new RaceKillerCondition();
    case T::Confusion: return new ConfusionCondition();
    case T::Blind: return new BlindCondition();
    case T::Trip: return new TripCondition();
    // This type, like CounterGrudge and CounterCurse below, has a field in ConditionHolders. A
    // further one-holder type needs a field there and a line in Reestablish besides its case here.
    case T::Scapegoat: return new ScapegoatCondition();
    case T::Berserk: return new BerserkCondition();
    case T::Unhinged: return new UnhingedCondition();
    // ClearIncapacitated looks this type up and casts it to MelancholicCondition. With an
    // unrelated class the cast would give null, and a turn it took would be handed back.
    case T::Melancholic: return new MelancholicCondition();
    case T::Bind: return new BindCondition();
    case T::Silence: return new SilenceCondition();
    case T::Sealed: return new SealedCondition();
    case T::Amnesia: return new AmnesiaCondition();
    case T::Mute: return new MuteCondition();
    case T::Stealth: return new StealthCondition();
    case T::StealthEx: return new StealthExCondition();
    case T::Invincible: return new InvincibleCondition();
    case T::MightyGuard: return new MightyGuardCondition();
    case T::Armor: return new ArmorCondition();
    case T::LightCover: return new LightCoverCondition();
    case T::Float: return new FloatCondition();
    case T::Purify: return new PurifyCondition();
    case T::PIrreversible: return new PIrreversibleCondition();
    case T::Poisoning: return new PoisoningCondition();
    case T::Regenerate: return new RegenerateCondition();
    case T::Debility: return new DebilityCondition();
    case T::Curse: return new CurseCondition();
    case T::ThreeStepKiller: return new ThreeStepKillerCondition();
    case T::CounterGrudge: return new CounterGrudgeCondition();
    case T::CounterCurse: return new CounterCurseCondition();
    case T::Revival: return new RevivalCondition();
    // A value in range but without a case ends as null, just like one out of range, so callers
    // need one check for both.
    default: break;
  }
  return nullptr;
}
