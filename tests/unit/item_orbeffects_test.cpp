// What the orbs on items and on what an actor wears add up to: which entries
// count (the first enabled one of each list, only on categories the orb's
// description allows, only for the kind the lookup is for), every lookup
// family with the anti lookups' -32768 start, the slot forms, the count orbs'
// counting and the anti-drain orbs' learning of races.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/gamerandom.h"
#include "support/allocation_count.h"
#include "support/item_database_chunks.h"
#include "support/item_fixture.h"
#include "support/orb_holder_item.h"

namespace {

using orrin::test::OrbHolderItem;
using OrbT = eOrbType;

// The lookups take the orb type as a plain number, which also lets a test pass values outside the
// enum, such as -1.
int32_t Type(OrbT type) { return static_cast<int32_t>(type); }

// Orbs of each kind with their parameters set directly.
template <class Kind>
std::unique_ptr<Kind> Make(OrbT type, uint16_t flags = 0) {
  // The factory returns the base class, and the cast proves that the type number really yields the
  // kind whose fields the caller is about to set.
  auto orb = CreateOrbData(Type(type));
  auto* kind = dynamic_cast<Kind*>(orb.get());
  EXPECT_NE(kind, nullptr) << "orb type " << Type(type) << " is of another kind";
  if (kind == nullptr) return nullptr;
  // Ownership is given up only after the null check. An orb of the wrong kind is still freed by
  // its unique_ptr, and a matching one passes to the new pointer without ever having two owners.
  orb.release();
  kind->SetFlags(flags);
  return std::unique_ptr<Kind>(kind);
}

std::unique_ptr<OrbData> Rate(OrbT type, uint32_t rate, uint16_t flags = 0) {
  auto orb = Make<RateOrb>(type, flags);
  orb->rate = rate;
  return orb;
}
std::unique_ptr<OrbData> Value(OrbT type, uint32_t value) {
  auto orb = Make<ValueOrb>(type);
  orb->value = value;
  return orb;
}
std::unique_ptr<OrbData> RateValue(OrbT type, uint16_t rate, uint16_t value) {
  auto orb = Make<RateValueOrb>(type);
  orb->rate = rate;
  orb->value = value;
  return orb;
}
std::unique_ptr<OrbData> TargetRate(OrbT type, uint16_t target, int16_t rate) {
  auto orb = Make<TargetRateOrb>(type);
  orb->target = target;
  orb->rate = rate;
  return orb;
}
// mul and add are signed 16-bit values, so an entry can lower a result. None can be below -32768,
// the start value of the lookups, so a real entry is at least equal to it.
std::unique_ptr<OrbData> Anti(OrbT type, uint32_t target, int16_t mul, int16_t add) {
  auto orb = Make<AntiOrb>(type);
  orb->target = target;
  orb->mul = mul;
  orb->add = add;
  return orb;
}
// turn is signed because -1 is a valid entry value as well as the lookup's answer when nothing is
// found.
std::unique_ptr<OrbData> Condition(OrbT type, uint8_t target, uint8_t rate, int16_t turn) {
  auto orb = Make<ConditionOrb>(type);
  orb->target = target;
  orb->rate = rate;
  orb->turn = turn;
  return orb;
}
// Returns the concrete type, unlike the helpers above, because tests read races again after
// learning. slot is the number of races the orb holds before the oldest must go.
std::unique_ptr<AntiDrainOrb> AntiDrain(OrbT type, uint32_t slot, int16_t mul, int16_t add, std::vector<uint8_t> races) {
  auto orb = Make<AntiDrainOrb>(type);
  orb->slot = slot;
  orb->mul = mul;
  orb->add = add;
  orb->races = std::move(races);
  return orb;
}
std::unique_ptr<OrbData> Count(OrbT type, uint32_t count) {
  auto orb = Make<CountOrb>(type);
  orb->count = count;
  return orb;
}
std::unique_ptr<OrbData> Splash(OrbT type, uint16_t rate, uint16_t damageRate, uint32_t range) {
  auto orb = Make<SplashOrb>(type);
  orb->rate = rate;
  orb->damage_rate = damageRate;
  orb->range = range;
  return orb;
}

// Which of an item's lists an entry goes to.
enum class List { Slots, Abilities, Resonance };

// The item takes over the orb. A test that wants to look at it later must keep a raw pointer or go
// through the item's lists.
void Put(OrbHolderItem& item, List list, std::unique_ptr<OrbData> orb) {
  switch (list) {
    case List::Slots: item.AppendOrb(std::move(orb)); break;
    case List::Abilities: item.abilities.push_back(std::move(orb)); break;
    case List::Resonance: item.resonance.push_back(std::move(orb)); break;
  }
}

// An actor with up to three worn stand-in items.
class Wearer {
 public:
  // Puts a fresh, empty item in the slot and drops the one before it. A reference from an earlier
  // call for the same slot is then dangling, so tests keep the returned reference and do not call
  // weapon() twice for one item.
  OrbHolderItem& wear(int slot, eItemCategory category) {
    auto& item = items_[static_cast<size_t>(slot)];
    item = std::make_unique<OrbHolderItem>();
    EXPECT_TRUE(item->Init(static_cast<int>(category), 0));
    // The actor gets only a raw pointer. The item belongs to items_, so it is valid as long as
    // this Wearer lives and the slot is not filled again.
    actor.equipment_[static_cast<size_t>(slot)] = item.get();
    return *item;
  }
  // Weapon, shield and amulet in their own slots.
  OrbHolderItem& weapon() { return wear(0, eItemCategory::Weapon); }
  OrbHolderItem& shield() { return wear(1, eItemCategory::Shield); }
  OrbHolderItem& amulet() { return wear(2, eItemCategory::Amulet); }

  CActor actor;

 private:
  // A null entry is a slot where nothing is worn, and the actor's pointer for it is not set
  // either.
  std::array<std::unique_ptr<OrbHolderItem>, EquipSlotCount> items_;
};

class OrbEffectsTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    // The orb descriptions are appended to chunk 8. Desc counts from 1, so orb type n is at n + 1
    // and the loop to 137 covers types 0 to 136. The Killer line must follow the loop, which would
    // otherwise overwrite it with all three categories.
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    // Every orb suits all three kinds of equipment, except slaying, which
    // only an amulet carries here.
    chunks[8] +=
        "for i = 1, 137 do Desc[i] = { flags = eOrbFlags.WEAPON + eOrbFlags.SHIELD + eOrbFlags.AMULET } end\n"
        "Desc[eOrbType.Killer + 1] = { flags = eOrbFlags.AMULET }\n";
    // A failed load is fatal in SetUp, so the test body does not run against missing descriptions,
    // where the lookups answer 0.
    ASSERT_TRUE(database_.load(chunks));
    GameRandom::Instance().setSeed(11);
  }

  orrin::test::LoadedItemDatabase database_;
};

TEST_F(OrbEffectsTest, TheFirstEnabledEntryOfEachListCounts) {
  struct Entry {
    List list;
    uint32_t rate;
    uint16_t flags = 0;
  };
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    uint32_t rate;
  };
  // The disabled flag takes an entry out of the search while it stays in its list, so the next
  // entry of that list can count.
  constexpr uint16_t off = OrbData::kDisabled;
  // Two steps are covered: each list gives its first enabled entry, then the highest of these
  // wins. With slots 50 (off), 10 and 30 the answer is 10, not 30, because the search of that list
  // ends at the 10.
  const Case cases[] = {
      {"no entries", {}, 0},
      {"a disabled first slot hides nothing", {{List::Slots, 50, off}, {List::Slots, 10}, {List::Slots, 30}}, 10},
      {"only the first enabled slot counts", {{List::Slots, 10}, {List::Slots, 90}}, 10},
      {"a disabled ability does not count", {{List::Slots, 10}, {List::Abilities, 40, off}}, 10},
      {"the first enabled resonance counts", {{List::Resonance, 70, off}, {List::Resonance, 25}}, 25},
      {"one from each list, the highest wins", {{List::Slots, 10}, {List::Abilities, 20}, {List::Resonance, 15}}, 20},
      {"every entry disabled", {{List::Slots, 10, off}, {List::Abilities, 20, off}, {List::Resonance, 30, off}}, 0},
  };
  for (const Case& c : cases) {
    Wearer wearer;
    OrbHolderItem& weapon = wearer.weapon();
    for (const Entry& e : c.entries) Put(weapon, e.list, Rate(OrbT::Health, e.rate, e.flags));
    // 99 is higher than any rate in the table, so an entry of the wrong type that slipped in would
    // win and show up in the result.
    Put(weapon, List::Slots, Rate(OrbT::Stronger, 99));  // another type never counts
    EXPECT_EQ(GetItemOrbRate(Type(OrbT::Health), &weapon), c.rate) << c.what;
    EXPECT_EQ(GetEquippedOrbRate(Type(OrbT::Health), &wearer.actor), c.rate) << c.what;
    // Comparing with 0 works because the enabled entries in the table have rates above 0, so a
    // rate of 0 here means that no entry counted.
    EXPECT_EQ(HasActiveOrbEffect(Type(OrbT::Health), &weapon), c.rate != 0) << c.what;
  }
}

TEST_F(OrbEffectsTest, OnlyCategoriesTheDescriptionAllowsContribute) {
  struct Case {
    eItemCategory category;
    OrbT type;
    bool counts;
  };
  const Case cases[] = {
      {eItemCategory::Weapon, OrbT::Killer, false},
      {eItemCategory::Shield, OrbT::Killer, false},
      {eItemCategory::Amulet, OrbT::Killer, true},
      {eItemCategory::Weapon, OrbT::Resist, true},
      {eItemCategory::Shield, OrbT::Resist, true},
      {eItemCategory::Amulet, OrbT::Resist, true},
      // Bit 8 is never in an orb's flags: an orb item's own orb adds nothing.
      {eItemCategory::Orb, OrbT::Resist, false},
      {eItemCategory::Food, OrbT::Resist, false},
  };
  for (const Case& c : cases) {
    // Each category is worn in slot 0, so a different answer comes from the item's category and
    // not from where it is worn.
    Wearer wearer;
    OrbHolderItem& item = wearer.wear(0, c.category);
    Put(item, List::Slots, Anti(c.type, 2, 150, 10));
    // The equipped lookup turns an out value that is still unset into 0, which is why the rows
    // that do not count expect 0 and not -32768.
    int32_t mul = kOrbOutUnset;
    int32_t add = kOrbOutUnset;
    GetEquippedAntiOrb(Type(c.type), &wearer.actor, 2, mul, add);
    EXPECT_EQ(mul, c.counts ? 150 : 0) << static_cast<int>(c.category) << "/" << Type(c.type);
    EXPECT_EQ(add, c.counts ? 10 : 0) << static_cast<int>(c.category) << "/" << Type(c.type);
    EXPECT_EQ(HasActiveOrbEffect(Type(c.type), &item), c.counts) << static_cast<int>(c.category);
  }
}

TEST_F(OrbEffectsTest, ALookupForAnotherKindAnswersNeutrallyWithoutSearching) {
  Wearer wearer;
  OrbHolderItem& weapon = wearer.weapon();
  // The weapon carries entries of two types that are asked for below, so an answer of 0 cannot be
  // put down to empty lists.
  Put(weapon, List::Abilities, Value(OrbT::LimitBooster, 5));
  Put(weapon, List::Abilities, Anti(OrbT::Killer, 0, 5, 5));
  const CActor* actor = &wearer.actor;
  // Each lookup asked with a type of a kind it is not for; out values start at 77.
  struct Case {
    const char* lookup;
    // 64 bits hold signed and unsigned answers alike, so one table can serve lookups that return a
    // value and lookups that fill out parameters.
    std::function<int64_t()> ask;
  };
  // The lambdas capture these by reference. They are set back to 77 before each case, so what one
  // lookup writes does not reach the next.
  int32_t a = 77, b = 77;
  uint32_t u = 77, v = 77, w = 77;
  const int32_t value = Type(OrbT::LimitBooster);  // a value orb
  const Case cases[] = {
      {"GetItemOrbRate", [&] { return GetItemOrbRate(value, &weapon); }},
      {"GetItemMinRateOrb", [&] { return GetItemMinRateOrb(value, &weapon); }},
      {"GetItemOrbValue", [&] { return GetItemOrbValue(Type(OrbT::Health), &weapon); }},
      {"GetItemRateValueOrbRate", [&] { return GetItemRateValueOrbRate(value, &weapon); }},
      {"GetItemSplashOrbRate", [&] { return GetItemSplashOrbRate(value, &weapon); }},
      {"GetEquippedOrbRate", [&] { return GetEquippedOrbRate(value, actor); }},
      {"GetEquippedMinRateOrb", [&] { return GetEquippedMinRateOrb(value, actor); }},
      {"GetEquippedRateValueOrbValue", [&] { return GetEquippedRateValueOrbValue(value, actor); }},
      {"GetEquippedCountOrb", [&] { return GetEquippedCountOrb(value, actor); }},
      {"GetEquippedConditionOrbRate", [&] { return GetEquippedConditionOrbRate(value, actor, 0); }},
      {"GetItemRateValueOrb",
       [&] {
         GetItemRateValueOrb(value, &weapon, u, v);
         return u + v;
       }},
      {"GetItemSplashOrb",
       [&] {
         GetItemSplashOrb(value, &weapon, u, v, w);
         return u + v + w;
       }},
      {"GetEquippedTargetRateOrb",
       [&] {
         GetEquippedTargetRateOrb(value, actor, 0, a);
         return a;
       }},
      {"GetEquippedAntiOrb (a value orb)",
       [&] {
         GetEquippedAntiOrb(value, actor, 0, a, b);
         return a + b;
       }},
      {"GetEquippedAntiDrainOrb (an anti orb)",
       [&] {
         GetEquippedAntiDrainOrb(Type(OrbT::Killer), actor, 0, a, b);
         return a + b;
       }},
      {"GetEquippedConditionOrb", [&] { return GetEquippedConditionOrb(value, actor, 0, a, b) ? 1000 : a + b; }},
      {"GetSlotConditionOrb", [&] { return GetSlotConditionOrb(value, actor, 0, 0, a, b) ? 1000 : a + b; }},
      {"GetSlotAntiOrb",
       [&] {
         GetSlotAntiOrb(value, actor, 0, 0, a, b);
         return a + b;
       }},
  };
  for (const Case& c : cases) {
    a = b = 77;
    u = v = w = 77;
    weapon.searches = 0;
    const int64_t answer = c.ask();
    // Untouched out values add up to 77, 154 or 231, depending on whether one, two or three are
    // summed. The condition lookups give 1000 if they claim a find, and would give -1 if they
    // wrote their usual 0 and -1, so for a wrong kind they must leave both values alone.
    const bool outValues = answer == 77 || answer == 2 * 77 || answer == 3 * 77;
    EXPECT_TRUE(answer == 0 || outValues) << c.lookup << " answered " << answer;
    EXPECT_EQ(weapon.searches, 0) << c.lookup << " searched the lists";
  }
  // Any count reaches a threshold of 0, so false here means that the type was refused before
  // anything was counted.
  EXPECT_FALSE(AddCountOrb(value, actor, &weapon, 0, 1));
  EXPECT_EQ(weapon.searches, 0);
  // Outside the orb types, nothing is looked up either.
  EXPECT_FALSE(HasActiveOrbEffect(kOrbTypeCount, &weapon));
  // -1 lies just below the valid types, and kOrbTypeCount above is the first number past them.
  EXPECT_FALSE(HasEquippedOrbEffect(-1, actor));
  EXPECT_EQ(weapon.searches, 0);
}

TEST_F(OrbEffectsTest, ItemLookupsCombineTheEntriesOfTheirKind) {
  Wearer wearer;
  OrbHolderItem& item = wearer.weapon();
  // Each type has entries in two different lists, because a second entry in the same list would
  // not be reached.
  Put(item, List::Slots, Rate(OrbT::Health, 10));
  Put(item, List::Abilities, Rate(OrbT::Health, 30));
  Put(item, List::Slots, Rate(OrbT::SmallEater, 40));
  Put(item, List::Resonance, Rate(OrbT::SmallEater, 25));
  Put(item, List::Slots, Value(OrbT::LimitBooster, 3));
  Put(item, List::Abilities, Value(OrbT::LimitBooster, 8));
  // The higher rate and the higher value are in different entries, so the expected 7 and 9 show
  // that each is taken separately and not as a pair from one orb.
  Put(item, List::Slots, RateValue(OrbT::AttackBooster, 5, 9));
  Put(item, List::Abilities, RateValue(OrbT::AttackBooster, 7, 4));
  // 1 and 4 give 5 when or-ed but only 4 as a maximum, so the two ways of combining cannot be
  // confused.
  Put(item, List::Slots, RateValue(OrbT::BroadRange, 1, 1));
  Put(item, List::Resonance, RateValue(OrbT::BroadRange, 0, 4));
  // The first entry has the higher rate and the second the higher damage rate and range, so a
  // result of 30, 80 and 2 from a zero start would come from both orbs.
  Put(item, List::Slots, Splash(OrbT::Splash, 30, 50, 1));
  Put(item, List::Abilities, Splash(OrbT::Splash, 10, 80, 2));
  struct Case {
    const char* what;
    std::function<uint32_t()> ask;
    uint32_t answer;
  };
  // GetItemOrbRate picks its rule by the orb's kind: the highest for rate and rate-value orbs, the
  // lowest for min-rate orbs, and 0 for an orb that has no rate. GetItemOrbValue does the same,
  // with or-ing for the direction bits.
  const Case cases[] = {
      {"rate: the highest", [&] { return GetItemOrbRate(Type(OrbT::Health), &item); }, 30},
      {"rate of a rate-value orb", [&] { return GetItemOrbRate(Type(OrbT::AttackBooster), &item); }, 7},
      {"rate of a min-rate orb: the lowest", [&] { return GetItemOrbRate(Type(OrbT::SmallEater), &item); }, 25},
      {"rate of an orb without one", [&] { return GetItemOrbRate(Type(OrbT::TrapSearch), &item); }, 0},
      {"min rate", [&] { return GetItemMinRateOrb(Type(OrbT::SmallEater), &item); }, 25},
      {"min rate without entries", [&] { return GetItemMinRateOrb(Type(OrbT::Convert), &item); }, 0},
      {"value: the highest", [&] { return GetItemOrbValue(Type(OrbT::LimitBooster), &item); }, 8},
      {"value of a rate-value orb", [&] { return GetItemOrbValue(Type(OrbT::AttackBooster), &item); }, 9},
      {"direction bits are or-ed", [&] { return GetItemOrbValue(Type(OrbT::BroadRange), &item); }, 5},
      {"rate-value rate", [&] { return GetItemRateValueOrbRate(Type(OrbT::AttackBooster), &item); }, 7},
      {"rate-value value", [&] { return GetItemRateValueOrbValue(Type(OrbT::AttackBooster), &item); }, 9},
      {"splash rate", [&] { return GetItemSplashOrbRate(Type(OrbT::Splash), &item); }, 30},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ask(), c.answer) << c.what;

  // The out values are not reset: a higher start stays.
  uint32_t rate = 50, value = 2;
  // The start takes part in the maximum: 50 beats the entries' 7 and stays, while 2 gives way to
  // 9. A caller that wants the orbs alone must start from 0.
  GetItemRateValueOrb(Type(OrbT::AttackBooster), &item, rate, value);
  EXPECT_EQ(rate, 50u);
  EXPECT_EQ(value, 9u);
  rate = 0, value = 8;
  // The entries give 1 | 4 = 5, and the start of 8 adds its own bit, which makes 13.
  GetItemRateValueOrb(Type(OrbT::BroadRange), &item, rate, value);
  EXPECT_EQ(value, 13u) << "or-ed into the start as well";
  uint32_t damageRate = 0, range = 5;
  rate = 0;
  // Only range starts above the entries: 5 stays against their 2, while the two values starting at
  // 0 become 30 and 80.
  GetItemSplashOrb(Type(OrbT::Splash), &item, rate, damageRate, range);
  EXPECT_EQ(rate, 30u);
  EXPECT_EQ(damageRate, 80u);
  EXPECT_EQ(range, 5u);
}

TEST_F(OrbEffectsTest, EquippedLookupsWalkTheThreeSlots) {
  Wearer wearer;
  OrbHolderItem& weapon = wearer.weapon();
  OrbHolderItem& shield = wearer.shield();
  OrbHolderItem& amulet = wearer.amulet();
  // The highest rate is on the middle slot, so a walk that stopped at the first slot with an
  // entry, or kept the last one, would give 10 or 20 and not 30.
  Put(weapon, List::Slots, Rate(OrbT::Health, 10));
  Put(shield, List::Abilities, Rate(OrbT::Health, 30));
  Put(amulet, List::Resonance, Rate(OrbT::Health, 20));
  // Min rates: none on the weapon, 30 on the shield, 20 on the amulet.
  Put(shield, List::Slots, Rate(OrbT::SmallEater, 30));
  // The weapon has no such orb, so its rate is 0. That 0 must be skipped, or the lowest rate over
  // the slots would be 0 for anyone with one item lacking the orb.
  Put(amulet, List::Slots, Rate(OrbT::SmallEater, 20));
  Put(weapon, List::Slots, Value(OrbT::Heal, 2));
  Put(amulet, List::Slots, Value(OrbT::Heal, 6));
  // Directions are or-ed across slots too: 1 | 2 = 3, where a maximum would give 2.
  Put(weapon, List::Slots, RateValue(OrbT::BroadRange, 3, 1));
  Put(shield, List::Slots, RateValue(OrbT::BroadRange, 8, 2));
  // The weapon has the higher value and the shield the higher rate, so the answers 20 and 60 come
  // from different items.
  Put(weapon, List::Slots, RateValue(OrbT::Counter, 10, 60));
  Put(shield, List::Abilities, RateValue(OrbT::Counter, 20, 50));
  Put(weapon, List::Slots, Splash(OrbT::Splash, 30, 50, 1));
  Put(amulet, List::Slots, Splash(OrbT::Splash, 20, 70, 3));
  // Counts on two items are not added up: 4 and 9 give 9, not 13.
  Put(shield, List::Slots, Count(OrbT::Bliss, 4));
  Put(amulet, List::Slots, Count(OrbT::Bliss, 9));
  const CActor* actor = &wearer.actor;
  struct Case {
    const char* what;
    std::function<uint32_t()> ask;
    uint32_t answer;
  };
  const Case cases[] = {
      {"rate", [&] { return GetEquippedOrbRate(Type(OrbT::Health), actor); }, 30},
      {"value", [&] { return GetEquippedOrbValue(Type(OrbT::Heal), actor); }, 6},
      {"min rate: the lowest non-zero", [&] { return GetEquippedMinRateOrb(Type(OrbT::SmallEater), actor); }, 20},
      {"min rate without entries", [&] { return GetEquippedMinRateOrb(Type(OrbT::Convert), actor); }, 0},
      {"direction bits or-ed", [&] { return GetEquippedRateValueOrbValue(Type(OrbT::BroadRange), actor); }, 3},
      {"rate-value rate", [&] { return GetEquippedRateValueOrbRate(Type(OrbT::Counter), actor); }, 20},
      {"rate-value value", [&] { return GetEquippedRateValueOrbValue(Type(OrbT::Counter), actor); }, 60},
      {"splash rate", [&] { return GetEquippedSplashOrbRate(Type(OrbT::Splash), actor); }, 30},
      {"count", [&] { return GetEquippedCountOrb(Type(OrbT::Bliss), actor); }, 9},
      {"a count orb nobody wears", [&] { return GetEquippedCountOrb(Type(OrbT::Adjudgment), actor); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ask(), c.answer) << c.what;

  uint32_t rate = 0, value = 0;
  // One call combines its two out values by different rules: the rate is the maximum of 3 and 8,
  // the value is 1 | 2.
  GetEquippedRateValueOrb(Type(OrbT::BroadRange), actor, rate, value);
  EXPECT_EQ(rate, 8u);
  EXPECT_EQ(value, 3u);
  uint32_t damageRate = 0, range = 0;
  rate = 0;
  // The three values are maxima of their own: rate 30 from the weapon, damage rate 70 and range 3
  // from the amulet.
  GetEquippedSplashOrb(Type(OrbT::Splash), actor, rate, damageRate, range);
  EXPECT_EQ(rate, 30u);
  EXPECT_EQ(damageRate, 70u);
  EXPECT_EQ(range, 3u);
  // The presence check works for any kind of orb; this one has a count and no rate.
  EXPECT_TRUE(HasEquippedOrbEffect(Type(OrbT::Bliss), actor));
  EXPECT_FALSE(HasEquippedOrbEffect(Type(OrbT::Adjudgment), actor));

  // Nothing worn, no actor.
  Wearer bare;
  // No slot was filled, so the walk has to step over empty slots. A null actor is accepted as well
  // and gives the same neutral answers.
  EXPECT_EQ(GetEquippedOrbRate(Type(OrbT::Health), &bare.actor), 0u);
  EXPECT_EQ(GetEquippedOrbRate(Type(OrbT::Health), nullptr), 0u);
  EXPECT_FALSE(HasEquippedOrbEffect(Type(OrbT::Health), nullptr));
}

TEST_F(OrbEffectsTest, TargetedLookupsTakeTheEntriesOfTheTarget) {
  Wearer wearer;
  OrbHolderItem& shield = wearer.shield();
  OrbHolderItem& amulet = wearer.amulet();
  // For target 2 the shield has the larger mul and the amulet the larger add, so the expected 50
  // and 9 need both items.
  Put(shield, List::Slots, Anti(OrbT::Resist, 2, 50, 4));
  Put(amulet, List::Abilities, Anti(OrbT::Resist, 2, 40, 9));
  // The only entry for target 3 is negative in both values. It is there to show that such values
  // survive the maximum.
  Put(amulet, List::Slots, Anti(OrbT::Resist, 3, -5, -3));
  Put(shield, List::Slots, TargetRate(OrbT::WeaknessRace, 1, -3));
  Put(amulet, List::Slots, TargetRate(OrbT::WeaknessRace, 1, -7));
  Put(amulet, List::Abilities, TargetRate(OrbT::WeaknessRace, 2, 40));
  // For target 5 the higher rate is on the shield and the limited turn count on the amulet, again
  // so that no single entry gives the whole answer.
  Put(shield, List::Slots, Condition(OrbT::CondGuard, 5, 10, -1));
  Put(amulet, List::Resonance, Condition(OrbT::CondGuard, 5, 5, 3));
  Put(amulet, List::Slots, Condition(OrbT::CondGuard, 6, 30, -1));
  const CActor* actor = &wearer.actor;

  struct AntiCase {
    const char* what;
    int32_t target, start, mul, add;
  };
  // The low start is what lets -5 and -3 through; from a start of 0 the maximum would be 0. If no
  // entry matches, the value still unset becomes 0. A start of 7 is above both entries and comes
  // back unchanged.
  const AntiCase antiCases[] = {
      {"the larger of each over the slots", 2, kOrbOutUnset, 50, 9},
      {"negative values stay", 3, kOrbOutUnset, -5, -3},
      {"no entry of the target: 0", 4, kOrbOutUnset, 0, 0},
      {"a start above the entries stays", 3, 7, 7, 7},
  };
  for (const AntiCase& c : antiCases) {
    int32_t mul = c.start, add = c.start;
    GetEquippedAntiOrb(Type(OrbT::Resist), actor, c.target, mul, add);
    EXPECT_EQ(mul, c.mul) << c.what;
    EXPECT_EQ(add, c.add) << c.what;
  }

  struct RateCase {
    int32_t target, start, rate;
  };
  // Neither reset nor corrected.
  for (const RateCase& c : {RateCase{1, kOrbOutUnset, -3}, RateCase{1, 0, 0}, RateCase{1, -5, -3}, RateCase{2, 0, 40},
                            RateCase{9, kOrbOutUnset, kOrbOutUnset}}) {
    // Target 1 has -3 and -7, so the larger, -3, counts if the start is lower: from -5 it becomes
    // -3, from 0 it stays 0. Target 9 has no entry and the unset start comes back as it was, so
    // here the caller must deal with it.
    int32_t rate = c.start;
    GetEquippedTargetRateOrb(Type(OrbT::WeaknessRace), actor, c.target, rate);
    EXPECT_EQ(rate, c.rate) << c.target << " from " << c.start;
  }

  struct ConditionCase {
    OrbT type;
    int32_t target;
    bool found;
    int32_t rate, turn;
  };
  // The highest rate and the highest turn, each from its own entry; none: rate 0, turn -1.
  for (const ConditionCase& c :
       {ConditionCase{OrbT::CondGuard, 5, true, 10, 3}, ConditionCase{OrbT::CondGuard, 6, true, 30, -1},
        ConditionCase{OrbT::CondGuard, 7, false, 0, -1}, ConditionCase{OrbT::CondAdd, 5, false, 0, -1}}) {
    // 99 is above every entry. Getting 10 or 0 back shows that this lookup, unlike the anti and
    // target-rate ones, sets its out values itself before it searches.
    int32_t rate = 99, turn = 99;
    EXPECT_EQ(GetEquippedConditionOrb(Type(c.type), actor, c.target, rate, turn), c.found) << c.target;
    EXPECT_EQ(rate, c.rate) << c.target;
    // A turn of -1 alone does not mean that nothing was found: target 6 has an entry whose turn is
    // -1. Only the returned bool tells the two apart.
    EXPECT_EQ(turn, c.turn) << c.target;
    EXPECT_EQ(GetEquippedConditionOrbRate(Type(c.type), actor, c.target), static_cast<uint32_t>(c.rate));
  }
}

TEST_F(OrbEffectsTest, AntiDrainLookupsCountOnlyEntriesThatLearnedTheRace) {
  Wearer wearer;
  // Race 3 is known only to the weapon's orb, race 5 to both. The second number, 2, is the room
  // for races and takes no part in the lookup's result.
  Put(wearer.weapon(), List::Slots, AntiDrain(OrbT::Weather, 2, 60, 5, {3, 5}));
  Put(wearer.shield(), List::Abilities, AntiDrain(OrbT::Weather, 2, 80, -2, {5}));
  struct Case {
    int32_t race, mul, add;
  };
  // For race 5 the maxima are 80 from the shield and 5 from the weapon, since -2 is lower. Races 4
  // and -1 are in neither list, and the unset start becomes 0.
  for (const Case& c : {Case{3, 60, 5}, Case{5, 80, 5}, Case{4, 0, 0}, Case{-1, 0, 0}}) {
    int32_t mul = kOrbOutUnset, add = kOrbOutUnset;
    GetEquippedAntiDrainOrb(Type(OrbT::Weather), &wearer.actor, c.race, mul, add);
    EXPECT_EQ(mul, c.mul) << c.race;
    EXPECT_EQ(add, c.add) << c.race;
  }
}

TEST_F(OrbEffectsTest, SlotLookupsReadOneSlotAndLeaveTheAntiStartAlone) {
  Wearer wearer;
  Put(wearer.weapon(), List::Slots, Rate(OrbT::Health, 10));
  OrbHolderItem& amulet = wearer.amulet();
  Put(amulet, List::Slots, Rate(OrbT::Health, 20));
  Put(amulet, List::Slots, Anti(OrbT::Killer, 1, 150, 20));
  Put(amulet, List::Slots, AntiDrain(OrbT::GetTolerance, 1, 70, 3, {4}));
  Put(amulet, List::Slots, Condition(OrbT::CondAdd, 2, 15, 4));
  Put(amulet, List::Slots, Splash(OrbT::Splash, 25, 60, 2));
  Put(amulet, List::Slots, TargetRate(OrbT::WeaknessRace, 4, 12));
  const CActor* actor = &wearer.actor;

  struct Case {
    int32_t slot;
    uint32_t rate;
  };
  // Slot 1 is empty, and 3 and -1 lie outside the three slots. All three give 0 without touching
  // an item.
  for (const Case& c : {Case{0, 10}, Case{1, 0}, Case{2, 20}, Case{3, 0}, Case{-1, 0}}) {
    EXPECT_EQ(GetSlotOrbRate(Type(OrbT::Health), actor, c.slot), c.rate) << c.slot;
    EXPECT_EQ(HasSlotOrbEffect(Type(OrbT::Health), actor, c.slot), c.rate != 0) << c.slot;
  }

  int32_t mul = kOrbOutUnset, add = kOrbOutUnset;
  // Slot 0 holds a weapon without this orb. The slot form keeps the unset start, so a caller can
  // combine several slots first and replace what is left with 0 at the end.
  GetSlotAntiOrb(Type(OrbT::Killer), actor, 0, 1, mul, add);
  EXPECT_EQ(mul, kOrbOutUnset) << "the caller turns the start into 0";
  EXPECT_EQ(add, kOrbOutUnset);
  // No reset is needed before this call, because the one above left both values unset.
  GetSlotAntiOrb(Type(OrbT::Killer), actor, 2, 1, mul, add);
  EXPECT_EQ(mul, 150);
  EXPECT_EQ(add, 20);
  // Here the reset matters: 150 and 20 from the last lookup are higher than the 70 and 3 expected
  // next and would stay.
  mul = add = kOrbOutUnset;
  // The orb on this slot has learned race 4 only, so asking for race 5 finds nothing.
  GetSlotAntiDrainOrb(Type(OrbT::GetTolerance), actor, 2, 5, mul, add);
  EXPECT_EQ(mul, kOrbOutUnset);
  GetSlotAntiDrainOrb(Type(OrbT::GetTolerance), actor, 2, 4, mul, add);
  EXPECT_EQ(mul, 70);
  EXPECT_EQ(add, 3);

  int32_t rate = 99, turn = 99;
  // A miss still writes both out values, 0 and -1, in place of the 99s. This differs from the anti
  // slot lookups above, which leave them alone.
  EXPECT_FALSE(GetSlotConditionOrb(Type(OrbT::CondAdd), actor, 0, 2, rate, turn));
  EXPECT_EQ(rate, 0);
  EXPECT_EQ(turn, -1);
  EXPECT_FALSE(GetSlotConditionOrb(Type(OrbT::CondAdd), actor, 2, 3, rate, turn)) << "another target";
  // The same slot and type as the line before, with the matching target: only the target decided
  // the miss.
  EXPECT_TRUE(GetSlotConditionOrb(Type(OrbT::CondAdd), actor, 2, 2, rate, turn));
  EXPECT_EQ(rate, 15);
  EXPECT_EQ(turn, 4);

  uint32_t splashRate = 0, damageRate = 0, range = 0;
  GetSlotSplashOrbParams(Type(OrbT::Splash), actor, 2, splashRate, damageRate, range);
  EXPECT_EQ(splashRate, 25u);
  EXPECT_EQ(damageRate, 60u);
  EXPECT_EQ(range, 2u);
  // The short form returns just the rate of the same entry, and 0 where the slot has none.
  EXPECT_EQ(GetSlotSplashOrb(Type(OrbT::Splash), actor, 2), 25u);
  EXPECT_EQ(GetSlotSplashOrb(Type(OrbT::Splash), actor, 0), 0u);
  int32_t targetRate = 0;
  // Target 3 has no entry, so the 0 is the caller's own start value. The next call can go on with
  // the same variable.
  GetSlotTargetRateOrb(Type(OrbT::WeaknessRace), actor, 2, 3, targetRate);
  EXPECT_EQ(targetRate, 0);
  GetSlotTargetRateOrb(Type(OrbT::WeaknessRace), actor, 2, 4, targetRate);
  EXPECT_EQ(targetRate, 12);
}

TEST_F(OrbEffectsTest, CountOrbsCountUpAndReportTheThreshold) {
  Wearer wearer;
  OrbHolderItem& amulet = wearer.amulet();
  Put(amulet, List::Slots, Count(OrbT::Bliss, 9));
  // A view of the orb the item owns, read again after each call below. It stays valid when an orb
  // is added to another list, since the lists hold pointers and the orb itself does not move.
  const auto& count = static_cast<const CountOrb&>(*amulet.GetOrbs()[0]);
  // The steps build on one another, and the delta is added before the comparison: 9 + 1 reaches
  // 10, 11 is past it, 11 + 2 = 13 is short of 20. A delta of 0 only compares and leaves the count
  // at 13.
  struct Step {
    uint32_t threshold, delta;
    bool reached;
    uint32_t count;
  };
  // At the threshold, past it, short of it; the count is never reset here.
  for (const Step& s :
       {Step{10, 1, true, 10}, Step{10, 1, true, 11}, Step{20, 2, false, 13}, Step{0xFFFFFFFFu, 0, false, 13}}) {
    EXPECT_EQ(AddCountOrb(Type(OrbT::Bliss), &wearer.actor, &amulet, s.threshold, s.delta), s.reached) << s.threshold;
    EXPECT_EQ(count.count, s.count);
  }

  // Every counting entry counts; one entry at the threshold is enough.
  Put(amulet, List::Abilities, Count(OrbT::Bliss, 2));
  // The slot's orb goes from 13 to 14 and reaches the threshold; the ability's orb goes from 2 to
  // 3 and does not. Both must still be counted, so the call may not stop at the first one that
  // reaches it. It also works without an actor.
  EXPECT_TRUE(AddCountOrb(Type(OrbT::Bliss), nullptr, &amulet, 14, 1));
  EXPECT_EQ(count.count, 14u);
  EXPECT_EQ(static_cast<const CountOrb&>(*amulet.abilities[0]).count, 3u);

  // An item that may not carry the orb, no item, another kind: nothing counts.
  Wearer other;
  OrbHolderItem& food = other.wear(0, eItemCategory::Food);
  Put(food, List::Slots, Count(OrbT::Bliss, 9));
  // 9 + 1 would reach 10, so both the false and the unchanged 9 show that the item's category
  // keeps the orb from counting.
  EXPECT_FALSE(AddCountOrb(Type(OrbT::Bliss), nullptr, &food, 10, 1));
  EXPECT_EQ(static_cast<const CountOrb&>(*food.GetOrbs()[0]).count, 9u);
  // The threshold of 0 rules out a count that was merely too low: these two calls fail for the
  // missing item and for the wrong kind of orb.
  EXPECT_FALSE(AddCountOrb(Type(OrbT::Bliss), nullptr, nullptr, 0, 1));
  EXPECT_FALSE(AddCountOrb(Type(OrbT::Health), nullptr, &amulet, 0, 1));
  EXPECT_EQ(count.count, 14u);
}

TEST_F(OrbEffectsTest, AnAntiDrainOrbLearnsOneNewRaceAndForgetsItsOldestWhenFull) {
  // Race n is bit n of the mask, so a race number must be below 32 for the shift to be defined.
  auto raceBits = [](std::initializer_list<int> races) {
    uint32_t bits = 0;
    for (int race : races) bits |= 1u << race;
    return bits;
  };
  struct Case {
    const char* what;
    uint32_t slot;
    std::vector<uint8_t> races;
    uint32_t mask;
    std::vector<uint8_t> after;  // empty: the draw decides (see below)
  };
  // In the first row race 3 is already known, which leaves 7 as the only new one. The list is full
  // at 2, so 3 goes from the front and 7 is added at the end. In the row with slot 0 the list is
  // empty, so there is nothing to forget and the race is still added.
  const Case cases[] = {
      {"full: the oldest goes, the one new race comes", 2, {3, 5}, raceBits({3, 7}), {5, 7}},
      {"every race known: nothing changes", 2, {3, 5}, raceBits({3, 5}), {3, 5}},
      {"no races at all: nothing changes", 2, {3}, 0, {3}},
      {"room left: appended", 3, {3}, raceBits({9}), {3, 9}},
      {"slot 0 still learns one", 0, {}, raceBits({1}), {1}},
  };
  for (const Case& c : cases) {
    // Both generators start from the same seed in each row, so the reference stands for the shared
    // stream and the rows do not depend on each other.
    GameRandom::Instance().setSeed(5);
    vx::Random reference;
    reference.setSeed(5);
    auto orb = AntiDrain(OrbT::Weather, c.slot, 50, 0, c.races);
    CActor other;
    other.raceBits_ = c.mask;
    LearnRace(*orb, other);
    EXPECT_EQ(orb->races, c.after) << c.what;
    // Worked out from the expected lists, not from the orb, so the draw check does not rest on the
    // result it goes with.
    const bool learned = c.after != c.races;
    // One draw when a race was learned, none otherwise.
    if (learned) reference.nextUInt32();
    // Equal next numbers mean that both streams have moved equally far. A draw made when there was
    // nothing to learn would show here.
    EXPECT_EQ(GameRandom::Instance().nextUInt32(), reference.nextUInt32()) << c.what;
  }

  // Several candidates, lowest first: the draw modulo their number picks.
  GameRandom::Instance().setSeed(21);
  vx::Random reference;
  reference.setSeed(21);
  // The mask below also has race 2, but the orb knows it already, so it is no candidate and the
  // modulus is 3, not 4.
  const uint8_t candidates[] = {1, 4, 6};
  const uint8_t expected = candidates[reference.nextUInt32() % 3];
  auto orb = AntiDrain(OrbT::GetTolerance, 4, 0, 0, {2});
  CActor other;
  other.raceBits_ = raceBits({1, 2, 4, 6});
  LearnRace(*orb, other);
  // The orb has room for four races, so 2 stays and the new one follows it. The order matters,
  // because the front of the list is forgotten first.
  EXPECT_EQ(orb->races, (std::vector<uint8_t>{2, expected}));
}

TEST_F(OrbEffectsTest, WornAntiDrainOrbsLearnTheRacesOfThoseTheyMeet) {
  Wearer wearer;
  auto weaponOrb = AntiDrain(OrbT::Weather, 2, 50, 0, {});
  auto shieldOrb = AntiDrain(OrbT::Weather, 2, 50, 0, {});
  // The raw pointers are taken before the orbs are moved into the items. The wearer keeps the
  // items, and so the orbs, until the test ends.
  AntiDrainOrb* onWeapon = weaponOrb.get();
  AntiDrainOrb* onShield = shieldOrb.get();
  Put(wearer.weapon(), List::Slots, std::move(weaponOrb));
  // Both orbs are the same and would learn the same race. Only the Food category, which the
  // description does not allow, sets them apart.
  Put(wearer.wear(1, eItemCategory::Food), List::Slots, std::move(shieldOrb));  // may not carry it
  CActor other;
  other.raceBits_ = 1u << 6;
  ApplyEquippedOrbs(Type(OrbT::Weather), &wearer.actor, other);
  EXPECT_EQ(onWeapon->races, std::vector<uint8_t>{6});
  EXPECT_TRUE(onShield->races.empty());
  // Another type, or one of another kind, teaches nothing.
  other.raceBits_ = 1u << 7;
  // Race 7 is new and the weapon's orb has room for it, so learning by mistake would give {6, 7}.
  // GetTolerance is also an anti-drain type but is not worn, and Killer is an anti orb.
  ApplyEquippedOrbs(Type(OrbT::GetTolerance), &wearer.actor, other);
  ApplyEquippedOrbs(Type(OrbT::Killer), &wearer.actor, other);
  EXPECT_EQ(onWeapon->races, std::vector<uint8_t>{6});
}

TEST_F(OrbEffectsTest, TheLookupsAllocateNothing) {
  if (!orrin::test::AllocationCount::available()) GTEST_SKIP() << "allocations are counted under the sanitizer";
  Wearer wearer;
  // Each slot is filled once, so the three pointers stay valid through the loop. All three lists
  // of all three items get entries, which makes the lookups below do real work.
  for (OrbHolderItem* item : {&wearer.weapon(), &wearer.shield(), &wearer.amulet()}) {
    for (List list : {List::Slots, List::Abilities, List::Resonance}) {
      Put(*item, list, Rate(OrbT::Health, 10));
      Put(*item, list, Anti(OrbT::Killer, 3, 5, 5));
      Put(*item, list, AntiDrain(OrbT::Weather, 2, 5, 5, {4}));
    }
  }
  const CActor* actor = &wearer.actor;
  uint32_t u = 0, v = 0, w = 0;
  int32_t a = kOrbOutUnset, b = kOrbOutUnset;
  // Counting covers the time from here on, so the items, orbs and lists, which do allocate, must
  // be set up before this line.
  orrin::test::AllocationCount count;
  // The results are ignored, and the out values carry over from call to call, because only the
  // number of allocations is checked.
  GetEquippedOrbRate(Type(OrbT::Health), actor);
  GetEquippedOrbValue(Type(OrbT::Heal), actor);
  GetEquippedMinRateOrb(Type(OrbT::SmallEater), actor);
  GetEquippedRateValueOrb(Type(OrbT::BroadRange), actor, u, v);
  GetEquippedSplashOrb(Type(OrbT::Splash), actor, u, v, w);
  GetEquippedCountOrb(Type(OrbT::Bliss), actor);
  GetEquippedTargetRateOrb(Type(OrbT::WeaknessRace), actor, 3, a);
  GetEquippedAntiOrb(Type(OrbT::Killer), actor, 3, a, b);
  GetEquippedAntiDrainOrb(Type(OrbT::Weather), actor, 4, a, b);
  GetEquippedConditionOrb(Type(OrbT::CondGuard), actor, 3, a, b);
  HasEquippedOrbEffect(Type(OrbT::Health), actor);
  GetSlotAntiOrb(Type(OrbT::Killer), actor, 2, 3, a, b);
  EXPECT_EQ(count.allocations(), 0);
}

// A plain TEST and not the fixture, because the fixture's SetUp would load the descriptions.
TEST(OrbEffectsWithoutDatabaseTest, NothingCountsBeforeTheDescriptionsAreLoaded) {
  Wearer wearer;
  // The same orb on the same category gives 10 once descriptions are loaded. Without them no
  // category is known to be allowed, so it does not count.
  Put(wearer.weapon(), List::Slots, Rate(OrbT::Health, 10));
  EXPECT_EQ(GetEquippedOrbRate(Type(OrbT::Health), &wearer.actor), 0u);
  int32_t mul = kOrbOutUnset, add = kOrbOutUnset;
  // The start value is turned into 0 here too, so callers do not see -32768 when the descriptions
  // are absent.
  GetEquippedAntiOrb(Type(OrbT::Resist), &wearer.actor, 0, mul, add);
  EXPECT_EQ(mul, 0);
  EXPECT_EQ(add, 0);
}

}  // namespace
