// Burnout: a tenth of the current HP (at least 1), the item underfoot burnt
// even when the fire kills, a death with no killer, tags burnt and food
// baked, the guard tag that takes the fire once for the whole bag, frozen
// items thawed, the FlameAbsorption and ItemProtection orbs that keep the
// bag from the fire, the stop posted to the burning actor, and the turn hook
// that queues the fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/burnoutaction.h"
#include "game/actor/actor.h"
#include "game/battle/battlerandom.h"
#include "game/actor/actorturnservices.h"
#include "game/dungeon/actorturnrules.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/item.h"
#include "game/item/tagimpl.h"
#include "game/sound/soundmanager.h"
#include "support/item_action_floor.h"
#include "support/item_mark.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// Food type 0 bakes.
constexpr int kBakeableFood = 0;

// The fire's draws: every roll is the raw value modulo 100, and a burning
// tag loses `uses` uses.
class FireDraws : public IBattleRandom {
 public:
  uint32_t Raw() override { return raw; }
  // The bounds are sorted first because std::clamp requires the lower one not to exceed the upper.
  // The answer is `uses` where the range allows it and the nearest bound otherwise: with 5, a
  // range of 1 to 3 gives 3.
  int32_t Range(int32_t lo, int32_t hi) override { return std::clamp(uses, std::min(lo, hi), std::max(lo, hi)); }
  float RangeFloat(float lo, float /*hi*/) override { return lo; }
  // The same value answers every draw, so the percentage rolls of one fire do not vary among
  // themselves. With 0 they pass.
  uint32_t raw = 0;
  int32_t uses = 0;
};

// Puts fixed draws in place of the battle generator for the length of a test, so that a test
// chooses whether things catch fire and how many uses a tag loses.
class BurnoutTest : public ItemActionFloorTest {
 protected:
  void SetUp() override {
    ItemActionFloorTest::SetUp();
    fire_ = FireDraws{};
    previousDraws_ = ReplaceBattleRandom(&fire_);
  }
  void TearDown() override {
    // The global generator must not go on pointing at a member of this fixture once the fixture is
    // gone, so the earlier one is put back here.
    ReplaceBattleRandom(previousDraws_);
    ItemActionFloorTest::TearDown();
  }
  // Tag descriptions, so that the manager makes tags.
  void AddItemLua(std::vector<std::string>& chunks) override {
    ItemActionFloorTest::AddItemLua(chunks);
    // The base call has to come first, since it fills the list that is indexed here. The text is
    // appended, so what the chunk already holds stays in force, and it describes the tag types 1
    // to 20.
    chunks[6] += "for i = 1, 20 do Desc[i] = { order = 100 + i, buy = 10, sell = 5 } end\n";
  }

  bool Burn(CActor& actor) { return Play(std::make_unique<CBurnoutAction>(&actor)); }
  // The uses are added to those of a newly made tag, and the tests rely on the sum being exactly
  // `uses`. The flags are likewise added to the ones present. A null answer has already been
  // reported as a failure, and callers stop on it before using the tag.
  CTagImpl* CarryTag(CActor& actor, eTagType type, int uses, uint16_t flags = 0) {
    CTagImpl* tag = AsTag(Carry(actor, eItemCategory::Tag, static_cast<int>(type)));
    EXPECT_NE(tag, nullptr);
    if (tag == nullptr) return nullptr;
    tag->AddUses(uses);
    tag->flags_ |= flags;
    return tag;
  }
  static long Count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
  }

  FireDraws fire_;
  IBattleRandom* previousDraws_ = nullptr;
  // A cell outside the map counts as one without an item.
  bool LiesOn(QzPoint cell) const {
    const CCell* at = map.GetCellAt(cell);
    return at != nullptr && at->GetObj(eGameObjType::Item) != nullptr;
  }
};

TEST_F(BurnoutTest, TheFireTakesATenthOfTheCurrentHpAndAtLeastOne) {
  struct Case {
    int hp;
    int left;
  };
  // The tenth is rounded down and then raised to at least 1. So 250 loses 25 and 19 loses 1, while
  // 5 would lose 0 and loses 1 instead. With 1 HP that minimum is fatal.
  const Case cases[] = {{5, 4}, {250, 225}, {1, 0}, {19, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& actor = Place(eActorCategory::Enemy, 2, 2);
    // The maximum differs from the current HP in each case, so a tenth of the maximum, 30, could
    // not pass for the expected loss.
    actor.maxHp_ = 300;
    actor.hp_ = c.hp;
    EXPECT_TRUE(Burn(actor));
    EXPECT_EQ(actor.hp_, c.left);
    EXPECT_TRUE(Played(CSoundManager::SoundEffect, CBurnoutAction::kFireSound));
  }
}

TEST_F(BurnoutTest, TheItemUnderfootBurnsEvenWhenTheFireKills) {
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "the actor dies" : "the actor lives");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& actor = Place(eActorCategory::Enemy, 2, 2);
    // With 1 HP the minimum damage of 1 kills, and with 100 the actor is left with 90. Both must
    // burn the item in the actor's cell.
    actor.hp_ = dies ? 1 : 100;
    Lay(eItemCategory::Drug, 0, {2, 2});
    Lay(eItemCategory::Drug, 0, {3, 2});
    Burn(actor);
    EXPECT_FALSE(LiesOn({2, 2}));
    EXPECT_TRUE(LiesOn({3, 2})) << "only the actor's own cell burns";
    const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
    ASSERT_EQ(deaths.size(), dies ? 1u : 0u);
    if (dies) {
      EXPECT_EQ(deaths[0].victim, &actor);
      // Nobody is credited with this death, yet its record still carries the mark for awarding
      // experience.
      EXPECT_EQ(deaths[0].killer, nullptr);
      EXPECT_EQ(deaths[0].attackType, static_cast<int>(eAttackType::EquipOrb));
      EXPECT_EQ(deaths[0].skillId, CBurnoutAction::kBurnoutSkillId);
      EXPECT_EQ(deaths[0].awardsExperience, 1);
    }
  }
}

TEST_F(BurnoutTest, TagsBurnFoodBakesAndFrozenItemsThawUnlessAnOrbGuardsTheBag) {
  struct Case {
    const char* name;
    bool guardOrb;
    eOrbType orb;
    bool blessed;
    bool burns;
  };
  // Where no guard orb is worn, the orb column is not read and its value has no effect. In the
  // last row the blessing is put on the food and the tag, but not on the frozen drug.
  const Case cases[] = {
      {"no guard", false, eOrbType::FlameAbsorption, false, true},
      {"FlameAbsorption spares tags and food", true, eOrbType::FlameAbsorption, false, false},
      {"ItemProtection spares tags and food", true, eOrbType::ItemProtection, false, false},
      {"blessed items are spared", false, eOrbType::FlameAbsorption, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& actor = Place(eActorCategory::Player, 2, 2);
    if (c.guardOrb) PutWeaponOrb(*CarryWorn(actor, eItemCategory::Weapon, 0, eEquipSlot::Weapon), c.orb, 0);
    IItemImpl* food = Carry(actor, eItemCategory::Food, kBakeableFood);
    IItemImpl* frozen = Carry(actor, eItemCategory::Drug, 0);
    frozen->flags_ |= ItemStateFlags::Frozen;
    CTagImpl* tag = CarryTag(actor, eTagType::AccelerateTag, 3);
    ASSERT_NE(tag, nullptr);
    if (c.blessed) {
      food->flags_ |= ItemStateFlags::Blessed;
      tag->flags_ |= ItemStateFlags::Blessed;
    }
    // The name is copied before the fire, because the log line speaks of the food as it was, and
    // baking changes its type.
    const std::string foodName = food->GetLogName();
    // The mark lets the test ask afterwards whether the tag still exists without touching the
    // pointer, which is dangling once a burnt-out tag has been deleted.
    const ItemMark tagMark(tag);
    fire_.raw = 0;  // every roll passes
    // The tag carries three uses, so a loss of up to five takes them all and the tag goes.
    fire_.uses = 5;
    Burn(actor);
    // The worn weapon was added first and holds place 0, which pushes the food to place 1. The
    // item is fetched again by its place, so the check works whether baking alters the item or
    // puts another in its stead.
    const IItemImpl* after = actor.inventory_->GetAt(c.guardOrb ? 1 : 0);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->type_ != kBakeableFood, c.burns);
    EXPECT_EQ(tagMark.ListedBy(Items()), !c.burns) << "a tag that loses its last uses is deleted";
    if (!c.burns) {
      EXPECT_EQ(tag->GetUses(), 3);
    }
    EXPECT_FALSE(frozen->HasFlags(ItemStateFlags::Frozen)) << "frozen items thaw whatever guards the bag";
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(Count(lines, foodName + " toasted"), c.burns ? 1 : 0);
    EXPECT_EQ(Count(lines, "tags scorched"), c.burns ? 1 : 0);
    EXPECT_EQ(Count(lines, "the bag thawed"), 1);
  }
}

TEST_F(BurnoutTest, ABurningTagLosesUpToFiveUsesAndOnlyAnEmptyOneGoes) {
  CActor& actor = Place(eActorCategory::Player, 2, 2);
  CTagImpl* spent = CarryTag(actor, eTagType::AccelerateTag, 5);
  CTagImpl* kept = CarryTag(actor, eTagType::DecelerateTag, 9);
  ASSERT_NE(spent, nullptr);
  ASSERT_NE(kept, nullptr);
  const ItemMark spentMark(spent);
  // Both tags are asked for five uses: the first goes from 5 to 0 and is deleted, the second from
  // 9 to 4 and stays as the only item in the bag.
  fire_.uses = 5;
  Burn(actor);
  EXPECT_FALSE(spentMark.ListedBy(Items()));
  EXPECT_EQ(kept->GetUses(), 4);
  EXPECT_EQ(actor.inventory_->Size(), 1);
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(Count(lines, "tags scorched"), 1) << "one line for every burnt tag";

  // A tag that catches fire and loses nothing still counts as burnt.
  MessageLog::getInstance().Clear();
  fire_.uses = 0;
  Burn(actor);
  EXPECT_EQ(kept->GetUses(), 4);
  EXPECT_EQ(Count(LogLines(), "tags scorched"), 1);
}

TEST_F(BurnoutTest, AGuardTagTakesTheFirstFireForTheWholeBag) {
  struct Case {
    const char* name;
    std::vector<int> guardUses;  // the guard tags in bag order
    bool firstCursed;
    int spent;  // the guard that pays; -1: none does
  };
  // With guards of 3 and 2 uses the second pays and drops to 1, while the first keeps its 3. With
  // 2 and 2 the earlier one pays. The index -1 marks the case in which the bag burns as if no
  // guard were there.
  const Case cases[] = {
      {"one guard pays one use", {2}, false, 0},
      {"a guard at its last use is deleted", {1}, false, 0},
      {"the guard with the fewest uses pays", {3, 2}, false, 1},
      {"on equal uses the first pays", {2, 2}, false, 0},
      {"a cursed guard guards nothing", {1}, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& actor = Place(eActorCategory::Player, 2, 2);
    IItemImpl* food = Carry(actor, eItemCategory::Food, kBakeableFood);
    CTagImpl* tag = CarryTag(actor, eTagType::AccelerateTag, 3);
    std::vector<CTagImpl*> guards;
    for (size_t i = 0; i < c.guardUses.size(); ++i) {
      // Only the first guard tag can be cursed. The comparison binds tighter than the conditional,
      // so the later guards get no flags.
      const uint16_t flags = i == 0 && c.firstCursed ? ItemStateFlags::Cursed : 0;
      guards.push_back(CarryTag(actor, eTagType::ItemguardTag, c.guardUses[i], flags));
      ASSERT_NE(guards.back(), nullptr);
    }
    std::vector<std::string> guardNames;
    std::vector<ItemMark> guardMarks;
    for (CTagImpl* guard : guards) {
      // Names and marks are taken before the fire, because the guard that pays may be deleted by
      // it.
      guardNames.push_back(guard->GetLogName());
      guardMarks.emplace_back(guard);
    }
    // An unguarded tag goes from 3 uses to 2, which the cursed case expects. The rolls still pass
    // here, so food that stays unbaked in the other cases was spared by the guard and not by luck.
    fire_.uses = 1;
    Burn(actor);
    const std::vector<std::string> lines = LogLines();
    if (c.spent < 0) {
      EXPECT_NE(actor.inventory_->GetAt(0)->type_, kBakeableFood);
      EXPECT_EQ(tag->GetUses(), 2);
      // Leaving here also keeps the index -1 from being converted to an unsigned one below.
      continue;
    }
    EXPECT_EQ(actor.inventory_->GetAt(0), food) << "nothing burns behind the guard";
    EXPECT_EQ(food->type_, kBakeableFood);
    EXPECT_EQ(tag->GetUses(), 3);
    EXPECT_EQ(Count(lines, "tags scorched"), 0);
    EXPECT_EQ(Count(lines, "guarded by " + guardNames[static_cast<size_t>(c.spent)]), 1) << "one line, once";
    for (size_t i = 0; i < guards.size(); ++i) {
      const int uses = c.guardUses[i];
      const bool pays = static_cast<int>(i) == c.spent;
      // A guard that paid its last use no longer exists, so only its mark may be asked. The other
      // guards are still there and their uses can be read.
      if (pays && uses == 1) {
        EXPECT_FALSE(guardMarks[i].ListedBy(Items()));
      } else {
        EXPECT_EQ(guards[i]->GetUses(), pays ? uses - 1 : uses);
      }
    }
  }
}

TEST_F(BurnoutTest, AFailedRollLeavesTheFood) {
  CActor& actor = Place(eActorCategory::Player, 2, 2);
  Carry(actor, eItemCategory::Food, kBakeableFood);
  fire_.raw = CBurnoutAction::kBakePercent;  // one past the last that passes
  Burn(actor);
  EXPECT_EQ(actor.inventory_->GetAt(0)->type_, kBakeableFood);
}

TEST_F(BurnoutTest, TheBurningActorIsToldToStop) {
  CActor& actor = Place(eActorCategory::Player, 2, 2);
  std::vector<int32_t> stopped;
  turns->GetMessages().SetReceiver([&stopped](IGameObj* target, const DelayedMessage& message) {
    // Both the kind and the argument are compared, since the argument is read as a floor message
    // only for that kind. Other messages sent during the fire are passed over.
    if (message.kind == kFloorMessageKind && message.argument == static_cast<int32_t>(eFloorMessage::Stop)) {
      stopped.push_back(target->GetHandle());
    }
  });
  Burn(actor);
  // The comparison of whole lists demands exactly one stop message, addressed to the burning
  // actor.
  EXPECT_EQ(stopped, std::vector<int32_t>{actor.GetHandle()});
}

TEST_F(BurnoutTest, TheTurnHookQueuesTheFire) {
  CActor& actor = Place(eActorCategory::Enemy, 2, 2);
  actor.maxHp_ = 300;
  actor.hp_ = 250;
  InstallActorTurnServices(dungeon);
  const auto& queue = ActorTurnServices::getInstance().queueBurnout;
  ASSERT_TRUE(queue);
  // The hook only queues the action; the HP falls when the queue is played on the next line, from
  // 250 to 225.
  queue(actor);
  EXPECT_TRUE(RunActions());
  EXPECT_EQ(actor.hp_, 225);
  // The services are shared by the whole process, so the installed hooks are emptied again before
  // other tests run.
  ActorTurnServices::getInstance() = ActorTurnServices{};
}

TEST_F(BurnoutTest, ASuspendAfterABurnoutKeepsTheBakedFoodAndTheBytes) {
  CActor& actor = Place(eActorCategory::Player, 2, 2);
  // The drug takes place 0, so the food sits at place 1, and the round trip has to keep the order
  // of the bag as well as the baked type.
  Carry(actor, eItemCategory::Drug, 0);
  Carry(actor, eItemCategory::Food, kBakeableFood);
  fire_.raw = 0;
  Burn(actor);
  // The baked type is remembered as a number, so the check after the round trip does not depend on
  // the item object from before it.
  const int baked = actor.inventory_->GetAt(1)->type_;
  ASSERT_NE(baked, kBakeableFood);
  ExpectRoundTrip(actor);
  ASSERT_EQ(actor.inventory_->Size(), 2);
  EXPECT_EQ(actor.inventory_->GetAt(1)->type_, baked);
}

}  // namespace
}  // namespace orrin::test
