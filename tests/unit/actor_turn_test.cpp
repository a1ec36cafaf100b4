// An actor's turn processing: the order of its hooks, the per-action orb
// effects (Weakening, Danger, experience drift), the floor's first turn
// (SelfBooster, Wedge), LunaClock, the end of a turn (count orbs, the cell
// check, dozing, race buffs) and the check after a move. Every draw comes
// from the scripted source.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/actorcontroller.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorturnservices.h"
#include "game/actor/experience.h"
#include "game/dungeon/floorflags.h"
#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "support/condition_floor.h"
#include "support/damage_fixture.h"

namespace {

using orrin::test::SetCondition;

// A behaviour that writes down the hooks the actor runs.
class TurnHookBehaviour : public IActorImpl {
 public:
  // The log is held by reference, so the vector must outlive the behaviour. The hooks just append
  // a word to it, which makes the order of the words the order of the calls.
  TurnHookBehaviour(CActor* actor, std::vector<std::string>& log) : IActorImpl(actor), log_(log) {}
  void Setup() override {}
  void OnTurnStartAI() override { log_.push_back("startAI"); }
  void OnTurnAI() override { log_.push_back("turnAI"); }
  void OnTurnEndHook() override { log_.push_back("endHook"); }
  void OnPositionChanged() override { log_.push_back("moved"); }
  bool IsTargetExcluded() const override { return excluded; }
  // Gives a test a public way to plant a target. The null second argument means that the target is
  // a bare cell with no actor behind it.
  void Remember(const Orrin::Primitive::QzPoint& cell) { RememberTarget(cell, nullptr); }

  // Read at each IsTargetExcluded call, so a test may set it after the behaviour is installed. The
  // dozing test uses it to mark a shopkeeper.
  bool excluded = false;

 private:
  std::vector<std::string>& log_;
};

// Replaces the turn services with recorders, so a test sees which warps, level changes, orb
// invocations and deaths an actor asks for without their being carried out. The vectors grow over
// the whole test; a test that loops over cases must clear the ones it counts.
class ActorTurnTest : public orrin::test::DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    ActorTurnServices& services = ActorTurnServices::getInstance();
    // Assigning a fresh object drops handlers set earlier on the shared instance. The five lines
    // below then fill in the ones these tests record or control.
    services = ActorTurnServices{};
    services.queueWarp = [this](CActor& actor) { warps.push_back(&actor); };
    services.queueLevelUp = [this](CActor& actor, int delta) { levelUps.emplace_back(&actor, delta); };
    services.queueOrbInvoke = [this](CActor&, int orb) { invoked.push_back(orb); };
    services.registerDeath = [this](const DeadInfo& info) { registered.push_back(info); };
    // Reads the member at the time of the call, so a test can change cautionTurn between cases
    // without installing the service again.
    services.lastCautionTurn = [this] { return cautionTurn; };
    game_.run.floorState = RunFloorState{};
    // The short texts let a test recognise a message by its wording: "gone" and "broke" for the
    // two break messages, and a number in front of "turns left" for LunaClock.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszItemBreakMessage_0", "gone {0}"},
        {"const_g_pszItemBreakMessage_1", "broke {0}"},
        {"const_g_pszLunaClockMessage_0", "{0} turns left"},
    }));
  }
  // The handlers capture this fixture, while the services instance outlives it. They are dropped
  // here so that no later call can reach a destroyed fixture.
  void TearDown() override {
    ActorTurnServices::getInstance() = ActorTurnServices{};
    DamageTest::TearDown();
  }
  // Equipment with a maximum augment to lose from.
  void addItemLua(std::vector<std::string>& chunks) override {
    // The maximum of 10 leaves room for the augment of 3 that wearEquipment sets. The same row
    // goes into both chunks.
    chunks[0] += "Desc[1] = { { max_aug = 10 } }\n";
    chunks[1] += "Desc[1] = { { max_aug = 10 } }\n";
  }

  // A real weapon or shield of the first type, worn in its slot, at augment 3.
  CEquipImpl& wearEquipment(CActor& a, eEquipSlot slot) {
    // Anything but Weapon is treated as a shield, so pass just the Weapon or the Shield slot.
    const eItemCategory category = slot == eEquipSlot::Weapon ? eItemCategory::Weapon : eItemCategory::Shield;
    std::unique_ptr<IItemImpl> made = CreateItemImpl(static_cast<int>(category), 0);
    EXPECT_TRUE(made && made->Init(static_cast<int>(category), 0));
    auto* equip = dynamic_cast<CEquipImpl*>(made.get());
    EXPECT_NE(equip, nullptr);
    EXPECT_TRUE(equip->SetAug(3));
    // The slot takes a raw pointer and items_ takes the ownership on the next line. Moving the
    // unique_ptr does not move the item, so both the slot and the returned reference stay valid
    // while items_ keeps it.
    a.equipment_[static_cast<size_t>(slot)] = equip;
    items_.push_back(std::move(made));
    return *equip;
  }
  static void plainOrb(IItemImpl& item, eOrbType type) { item.AppendOrb(CreateOrbData(static_cast<int32_t>(type))); }
  // Builds a SelfBooster entry. Here rate is the percentage at which the orb breaks when it acts,
  // not the chance of getting the condition, and turns is how long the condition lasts.
  static ConditionOrb& conditionOrb(IItemImpl& item, eConditionType target, uint8_t rate, int16_t turns) {
    ConditionOrb& o = orb<ConditionOrb>(item, eOrbType::SelfBooster);
    o.target = static_cast<uint8_t>(target);
    o.rate = rate;
    o.turn = turns;
    return o;
  }
  // The hooks of the actor written to `hooks`.
  TurnHookBehaviour& hooked(CActor& a) {
    // The actor takes ownership of the behaviour. The returned reference is good until the actor
    // gets another behaviour or is destroyed; the cast is valid because the object was installed
    // on this line.
    a.SetBehaviour(std::make_unique<TurnHookBehaviour>(&a, hooks));
    return static_cast<TurnHookBehaviour&>(*a.GetBehaviour());
  }
  // Replaces the answers left over from an earlier case, so unused ones cannot leak into the next.
  // It does not clear draws_.log; tests that count draws do that themselves.
  void script(const std::vector<double>& values) { draws_.answers.assign(values.begin(), values.end()); }

  std::vector<CActor*> warps;
  std::vector<std::pair<CActor*, int>> levelUps;
  std::vector<int> invoked;
  std::vector<DeadInfo> registered;
  // Empty unless a test sets it, which stands for a floor without a caution turn.
  std::optional<int> cautionTurn;
  std::vector<std::string> hooks;
};

TEST_F(ActorTurnTest, TheConditionsTurnHandlingRunsBeforeTheEffectsThatTestThem) {
  CActor& a = placed(eActorCategory::Enemy, 2, 2);
  hooked(a);
  // Rate 0 rules out dozing, so this first part shows the plain hook order without a scripted
  // draw.
  a.dozingRate_ = 0;
  a.OnTurnStart();
  a.BeginTurn();
  a.EndTurn();
  a.OnTurnEnd();
  // The turnAI hook comes last, after endHook, and "moved" is absent because none of these four
  // calls runs the position hook.
  EXPECT_EQ(hooks, (std::vector<std::string>{"startAI", "endHook", "turnAI"}));
  // A dozing actor that wakes in the conditions' turn handling may doze off
  // again in the same turn's end: the dozing roll comes after it.
  a.dozingRate_ = 200;  // wakes on a roll below 20, dozes off on one below 20
  // A length of -1 is not counted down: the ten ticks at the end of this test leave the condition
  // in place.
  a.conditions_.Add(static_cast<int>(eConditionType::Dozing), -1, false);
  ASSERT_TRUE(a.HasCondition(eConditionType::Dozing));
  // The two rolls come from different sources. The waking roll uses the seeded game draws, the
  // dozing roll the scripted ones, so draws_.log counts the second alone.
  orrin::test::SeedGameDraws({orrin::test::PercentDraw(0)});  // the condition's waking roll
  draws_.log.clear();
  script({0});
  a.OnTurnEnd();
  // The final state alone proves little, since an actor that never woke would be dozing too. The
  // logged draw shows that the dozing roll was really made.
  EXPECT_EQ(draws_.log.size(), 1u) << "the dozing roll";
  EXPECT_TRUE(a.HasCondition(eConditionType::Dozing));
  // At rate 0 it never wakes by itself.
  a.dozingRate_ = 0;
  // Tick runs the conditions without the rest of the turn's end. With no dozing roll in between, a
  // lasting condition cannot be the result of waking and dozing off again.
  for (int turn = 0; turn < 10; ++turn) a.conditions_.Tick();
  EXPECT_TRUE(a.HasCondition(eConditionType::Dozing));
}

TEST_F(ActorTurnTest, DangerTakesOneHpAfterEachActionAndKillsAtOne) {
  struct Case {
    int32_t hp;
    int32_t after;
    bool dies;
  };
  // The values sit on both sides of the limit: 1 falls to 0 and dies, 2 falls to 1 and lives, and
  // 50 shows that the loss is a flat 1 and not a share of the hp.
  for (const Case c : {Case{1, 0, true}, Case{2, 1, false}, Case{50, 49, false}}) {
    SCOPED_TRACE(c.hp);
    // The list is shared by the cases, so the death from the first one would otherwise be counted
    // again in the second.
    registered.clear();
    viewer();
    CActor& a = placed(eActorCategory::Enemy, 2, 2);
    plainOrb(wear(a, eEquipSlot::Weapon), eOrbType::Danger);
    a.hp_ = c.hp;
    script({99});  // the Weakening roll
    a.EndTurn();
    EXPECT_EQ(a.hp_, c.after);
    // An ASSERT, because registered[0] is read below and must exist when the case expects a death.
    ASSERT_EQ(registered.size(), c.dies ? 1u : 0u);
    if (!c.dies) continue;
    const DeadInfo& death = registered[0];
    EXPECT_EQ(death.victim, &a);
    // The orb's effect has no killer even though the death is registered. The cause is carried by
    // skillId, which holds the orb type.
    EXPECT_EQ(death.killer, nullptr);
    EXPECT_EQ(death.visible, 1);
    EXPECT_EQ(death.attackType, 17);
    EXPECT_EQ(death.skillId, static_cast<int>(eOrbType::Danger));
    EXPECT_EQ(death.awardsExperience, 1);
    EXPECT_EQ(death.noRevival, 0);
  }
}

TEST_F(ActorTurnTest, ExperienceDriftsByHappinessAndMiseryOnThePlayerSide) {
  struct Case {
    const char* name;
    eFloorType floor;
    bool happiness;
    bool misery;
    // Unsigned, so the step down must stop at 0: taking 1 from 0 would wrap to the largest 64-bit
    // value.
    uint64_t exp;
    uint64_t after;
  };
  const Case cases[] = {
      {"both cancel on a normal floor", eFloorType::Normal, true, true, 40, 40},
      {"happiness alone", eFloorType::Normal, true, false, 40, 41},
      {"misery alone", eFloorType::Normal, false, true, 40, 39},
      {"only misery works on a boss floor", eFloorType::Boss, true, true, 40, 39},
      {"happiness does nothing on a boss floor", eFloorType::Boss, true, false, 40, 40},
      {"misery stops at 0", eFloorType::Normal, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_.floorType_ = c.floor;
    // A Friend stands for the player side here; the next test covers the Player category as well.
    CActor& a = placed(eActorCategory::Friend, 2, 2);
    IItemImpl& amulet = wear(a, eEquipSlot::Amulet);
    if (c.happiness) plainOrb(amulet, eOrbType::Happiness);
    if (c.misery) plainOrb(amulet, eOrbType::Misery);
    a.exp_ = c.exp;
    // The level is matched to the experience expected after the drift. Without this, the level
    // check could see a mismatch and queue a change, and the check after the loop that levelUps is
    // empty would fail.
    a.level_ = LevelForExp(c.after);
    a.EndTurn();
    EXPECT_EQ(a.exp_, c.after);
  }
  EXPECT_TRUE(levelUps.empty());
  // An enemy keeps its experience.
  map_.floorType_ = eFloorType::Normal;
  // Happiness would add a point on this normal floor, so the unchanged 0 is due to the enemy
  // category and not to the floor.
  CActor& enemy = placed(eActorCategory::Enemy, 3, 3);
  plainOrb(wear(enemy, eEquipSlot::Amulet), eOrbType::Happiness);
  enemy.EndTurn();
  EXPECT_EQ(enemy.exp_, 0u);
}

TEST_F(ActorTurnTest, ExperienceDriftAcrossALevelQueuesTheLevelChange) {
  CActor& up = placed(eActorCategory::Player, 2, 2);
  plainOrb(wear(up, eEquipSlot::Amulet), eOrbType::Happiness);
  up.level_ = 1;
  // One point short of level 2, so the +1 from Happiness lands exactly on the threshold and must
  // already count as a level up.
  up.exp_ = ExpForLevel(2) - 1;
  up.EndTurn();
  CActor& down = placed(eActorCategory::Friend, 3, 3);
  plainOrb(wear(down, eEquipSlot::Amulet), eOrbType::Misery);
  down.level_ = 2;
  // Exactly on the threshold, so the -1 from Misery drops just below it. Together with the case
  // above this fixes the boundary: the threshold value itself belongs to the higher level.
  down.exp_ = ExpForLevel(2);
  down.EndTurn();
  // The delta is the change in levels, not the new level, and the entries stand in the order of
  // the two EndTurn calls.
  EXPECT_EQ(levelUps, (std::vector<std::pair<CActor*, int>>{{&up, 1}, {&down, -1}}));
}

TEST_F(ActorTurnTest, NoPerActionOrbEffectOnAStrongholdFloor) {
  // The values below are chosen so that each checked effect would show on another floor: 1 hp for
  // Danger, 40 experience for Misery, and a sure Weakening roll with a sword to lower.
  map_.floorType_ = eFloorType::Stronghold;
  CActor& a = placed(eActorCategory::Player, 2, 2);
  IItemImpl& amulet = wear(a, eEquipSlot::Amulet);
  plainOrb(amulet, eOrbType::Danger);
  plainOrb(amulet, eOrbType::Misery);
  plainOrb(amulet, eOrbType::Burnout);
  rateOrb(amulet, eOrbType::Weakening, 100);
  CEquipImpl& sword = wearEquipment(a, eEquipSlot::Weapon);
  a.hp_ = 1;
  a.exp_ = 40;
  a.EndTurn();
  EXPECT_EQ(a.hp_, 1);
  EXPECT_EQ(a.exp_, 40u);
  EXPECT_EQ(sword.aug_, 3);
  EXPECT_TRUE(registered.empty());
  // Not even the Weakening roll is drawn, so the floor check comes before the draws. Moving it
  // behind them would shift the results of later draws.
  EXPECT_TRUE(draws_.log.empty());
}

TEST_F(ActorTurnTest, WeakeningLowersOneUnblessedWeaponOrShield) {
  struct Case {
    const char* name;
    bool weaponBlessed;
    bool shieldBlessed;
    bool antiDeterioration;
    // The first draw is the chance roll, which hits below the rate of 50. The second is an index
    // into the candidates, weapon before shield. With {0, 1} the roll hits and index 1 is the
    // shield, which goes from 3 to 2.
    std::vector<double> draws;
    int32_t weaponAfter;
    int32_t shieldAfter;
    // Tells apart the ways in which nothing happens: AntiDeterioration is checked before the roll
    // and takes 0 draws, while a failed roll or an empty candidate list takes 1. A single
    // candidate still costs the second draw.
    size_t drawsTaken;
  };
  const Case cases[] = {
      {"the second of two is picked", false, false, false, {0, 1}, 3, 2, 2},
      {"a blessed weapon is never picked", true, false, false, {0, 0}, 3, 2, 2},
      {"no candidate: nothing", true, true, false, {0}, 3, 3, 1},
      {"the roll fails", false, false, false, {50}, 3, 3, 1},
      {"AntiDeterioration guards both", false, false, true, {}, 3, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CActor& a = placed(eActorCategory::Enemy, 2, 2);
    CEquipImpl& sword = wearEquipment(a, eEquipSlot::Weapon);
    CEquipImpl& buckler = wearEquipment(a, eEquipSlot::Shield);
    // A blessed piece is left out of the candidates before the pick. With the weapon blessed,
    // index 0 therefore means the shield.
    if (c.weaponBlessed) sword.flags_ |= ItemStateFlags::Blessed;
    if (c.shieldBlessed) buckler.flags_ |= ItemStateFlags::Blessed;
    IItemImpl& amulet = wear(a, eEquipSlot::Amulet);
    rateOrb(amulet, eOrbType::Weakening, 50);
    if (c.antiDeterioration) plainOrb(amulet, eOrbType::AntiDeterioration);
    // The log covers all cases so far; clearing it here makes drawsTaken count this turn's end
    // alone.
    draws_.log.clear();
    script(c.draws);
    a.EndTurn();
    EXPECT_EQ(sword.aug_, c.weaponAfter);
    EXPECT_EQ(buckler.aug_, c.shieldAfter);
    EXPECT_EQ(draws_.log.size(), c.drawsTaken);
  }
}

TEST_F(ActorTurnTest, SelfBoosterAndWedgeActOnlyOnTheFloorsFirstTurn) {
  // floorTurns is 0 on the floor's first turn. With 1, the same equipment must do nothing at all.
  for (const uint16_t floorTurn : {uint16_t{0}, uint16_t{1}}) {
    SCOPED_TRACE(floorTurn);
    MessageLog::getInstance().Clear();
    game_.run.floorState.floorTurns = floorTurn;
    CActor& a = placed(eActorCategory::Enemy, 2, 2);
    IItemImpl& sword = wear(a, eEquipSlot::Weapon);
    // Both entries give Strong, but with different lengths and break rates, so the test can tell
    // which length wins and which orb breaks.
    conditionOrb(sword, eConditionType::Strong, 30, 5);
    IItemImpl& shield = wear(a, eEquipSlot::Shield);
    // The order of the slots matters: the weapon takes the 40 and the shield the 10. In the
    // reverse order 40 would be below 60 and 10 below 30, and both orbs would break.
    conditionOrb(shield, eConditionType::Strong, 60, 3);
    IItemImpl& amulet = wear(a, eEquipSlot::Amulet);
    plainOrb(amulet, eOrbType::Wedge);
    // The weapon's entry holds (40 is not below 30), the shield's breaks.
    script({40, 10});
    a.OnTurnStart();
    if (floorTurn > 0) {
      EXPECT_FALSE(a.HasCondition(eConditionType::Strong));
      EXPECT_EQ(a.GetEquipment(eEquipSlot::Amulet), &amulet);
      EXPECT_TRUE(logLines().empty());
      continue;
    }
    ASSERT_TRUE(a.HasCondition(eConditionType::Strong));
    // Four ticks use up the shield's 3 turns but not the weapon's 5. If the later, shorter entry
    // had replaced the longer one, Strong would be gone by now.
    for (int turn = 0; turn < 4; ++turn) a.conditions_.Tick();
    EXPECT_TRUE(a.HasCondition(eConditionType::Strong)) << "five turns, the longer entry's";
    EXPECT_NE(sword.FindOrb(static_cast<int>(eOrbType::SelfBooster)), nullptr);
    // A broken SelfBooster takes just the orb away and leaves the shield worn. Wedge, checked
    // next, costs the whole amulet.
    EXPECT_EQ(shield.FindOrb(static_cast<int>(eOrbType::SelfBooster)), nullptr);
    EXPECT_EQ(a.GetEquipment(eEquipSlot::Amulet), nullptr);
    ASSERT_FALSE(logLines().empty());
    // rfind with position 0 can match only at the start of the line, so a result of 0 means that
    // the line begins with "gone ".
    EXPECT_EQ(logLines().back().rfind("gone ", 0), 0u);
  }
}

TEST_F(ActorTurnTest, LunaClockHintsThreeTimesInTwelveHundred) {
  struct Case {
    const char* name;
    eActorCategory category;
    eFloorType floor;
    // The count lives in the floor state and not in the orb, so the limit of three hints holds for
    // the floor as a whole.
    uint16_t hintsGiven;
    std::optional<int> caution;
    // The first draw decides on the hint and hits below 3; the second breaks the orb below 5. The
    // 1202 is a hit because it is reduced modulo 1200, which leaves 2. So 4 breaks the orb and 5
    // keeps it.
    std::vector<double> draws;
    // Used as a yes or no: the comparison below searches for the fixed text and looks here just
    // for null.
    const char* line;  // null: none
    uint16_t hintsAfter;
    bool breaks;
    size_t drawsTaken;
  };
  const Case cases[] = {
      {"a hit with a break", eActorCategory::Player, eFloorType::Normal, 0, 50, {1202, 4}, "40 turns left", 1, true, 2},
      {"a hit that keeps the orb", eActorCategory::Friend, eFloorType::Normal, 2, 50, {2, 5}, "40 turns left", 3,
       false, 2},
      {"a miss", eActorCategory::Player, eFloorType::Normal, 0, 50, {3}, nullptr, 0, false, 1},
      {"the limit has passed: no hint, the orb may still break", eActorCategory::Player, eFloorType::Normal, 0, 10,
       {0, 0}, nullptr, 0, true, 2},
      {"three hints given", eActorCategory::Player, eFloorType::Normal, 3, 50, {}, nullptr, 3, false, 0},
      {"a boss floor", eActorCategory::Player, eFloorType::Boss, 0, 50, {}, nullptr, 0, false, 0},
      {"an enemy", eActorCategory::Enemy, eFloorType::Normal, 0, 50, {}, nullptr, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    map_.floorType_ = c.floor;
    // The hint shows the caution turn less the floor turn: 50 - 10 = 40. In the case with a
    // caution turn of 10 nothing is left, so no hint is given or counted, yet the break roll still
    // follows.
    game_.run.floorState.floorTurns = 10;
    game_.run.floorState.lunaClockMessages = c.hintsGiven;
    cautionTurn = c.caution;
    CActor& a = placed(c.category, 2, 2);
    IItemImpl& amulet = wear(a, eEquipSlot::Amulet);
    plainOrb(amulet, eOrbType::LunaClock);
    draws_.log.clear();
    script(c.draws);
    a.OnTurnStart();
    const std::vector<std::string> lines = logLines();
    const bool hinted = std::find(lines.begin(), lines.end(), "40 turns left") != lines.end();
    // The search covers the whole log, as a breaking orb may add lines of its own around the hint.
    EXPECT_EQ(hinted, c.line != nullptr);
    EXPECT_EQ(game_.run.floorState.lunaClockMessages, c.hintsAfter);
    // The break removes the orb from the amulet, so the item itself can still be asked for it
    // afterwards.
    EXPECT_EQ(amulet.FindOrb(static_cast<int>(eOrbType::LunaClock)) == nullptr, c.breaks);
    EXPECT_EQ(draws_.log.size(), c.drawsTaken);
  }
}

TEST_F(ActorTurnTest, CountOrbsFireAtTheirTenthTurn) {
  CActor& a = placed(eActorCategory::Player, 2, 2);
  IItemImpl& amulet = wear(a, eEquipSlot::Amulet);
  orb<CountOrb>(amulet, eOrbType::Bliss);
  // Nine turn ends must leave both the orb and the amulet alone; an effect one turn early would
  // show here.
  for (int turn = 1; turn <= 9; ++turn) a.OnTurnEnd();
  EXPECT_TRUE(invoked.empty());
  EXPECT_EQ(a.GetEquipment(eEquipSlot::Amulet), &amulet);
  a.OnTurnEnd();
  // The effect is handed to the service and not run here, while the amulet is broken at once by
  // the same turn end.
  EXPECT_EQ(invoked, (std::vector<int>{static_cast<int>(eOrbType::Bliss)}));
  EXPECT_EQ(a.GetEquipment(eEquipSlot::Amulet), nullptr) << "the amulet that carried it breaks";
}

TEST_F(ActorTurnTest, AnActorThatMayNoLongerStandOnItsCellIsWarped) {
  CActor& walker = placed(eActorCategory::Enemy, 8, 1);  // a wall cell
  CActor& fine = placed(eActorCategory::Enemy, 2, 2);
  // Outside the map there is no cell to judge, so this actor must not be warped although it does
  // not stand on a valid cell either.
  CActor& offGrid = placed(eActorCategory::Enemy, 40, 40);
  walker.OnTurnEnd();
  fine.OnTurnEnd();
  offGrid.OnTurnEnd();
  EXPECT_EQ(warps, (std::vector<CActor*>{&walker}));
  // After a move: the warp and nothing more; the dead are left alone.
  warps.clear();
  walker.OnMoved();
  fine.OnMoved();
  CActor& dead = placed(eActorCategory::Enemy, 8, 3);
  // With 0 hp the actor counts as dead, and OnMoved must not queue a warp for it.
  dead.hp_ = 0;
  dead.OnMoved();
  EXPECT_EQ(warps, (std::vector<CActor*>{&walker}));
}

TEST_F(ActorTurnTest, UnseenEnemiesAndNonPlayersDozeOffInRooms) {
  struct Case {
    const char* name;
    eActorCategory category;
    int x;
    int y;
    bool watched;
    // A remembered target stops the dozing before the roll, hence 0 draws in that case.
    bool remembers;
    bool shopkeeper;
    eFloorType floor;
    // The chance in percent is a tenth of this value: 20 gives 2, so a draw of 1 dozes off and a
    // draw of 2 does not. Rate 0 skips the roll.
    uint8_t rate;
    std::vector<double> draws;
    bool dozes;
    // Shows where a case is turned down. The watched enemy still takes its draw and fails even
    // with a 0, whereas the target, rate, wall, shopkeeper and boss floor cases end before the
    // draw.
    size_t drawsTaken;
  };
  const Case cases[] = {
      {"an unseen enemy: 2 in 100 at rate 20", eActorCategory::Enemy, 4, 4, false, false, false, eFloorType::Normal,
       20, {1}, true, 1},
      {"the roll fails", eActorCategory::Enemy, 4, 4, false, false, false, eFloorType::Normal, 20, {2}, false, 1},
      {"the player beside it", eActorCategory::Enemy, 2, 2, true, false, false, eFloorType::Normal, 20, {0}, false,
       1},
      {"it has a target", eActorCategory::Enemy, 4, 4, false, true, false, eFloorType::Normal, 20, {}, false, 0},
      {"rate 0", eActorCategory::Enemy, 4, 4, false, false, false, eFloorType::Normal, 0, {}, false, 0},
      {"a wall cell", eActorCategory::Enemy, 8, 1, false, false, false, eFloorType::Normal, 20, {}, false, 0},
      {"a non-player, seen or not", eActorCategory::NonPlayer, 2, 2, true, false, false, eFloorType::Normal, 20, {1},
       true, 1},
      {"a shopkeeper never", eActorCategory::NonPlayer, 4, 4, false, false, true, eFloorType::Normal, 20, {}, false,
       0},
      {"a non-player on a boss floor", eActorCategory::NonPlayer, 4, 4, false, false, false, eFloorType::Boss, 20, {},
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_.floorType_ = c.floor;
    // The map outlives a case, so the viewer set for a watched one must be removed or later cases
    // would count as seen.
    map_.SetViewer(nullptr);
    if (c.watched) viewer();
    CActor& a = placed(c.category, c.x, c.y);
    TurnHookBehaviour& behaviour = hooked(a);
    behaviour.excluded = c.shopkeeper;
    if (c.remembers) behaviour.Remember({1, 1});
    a.dozingRate_ = c.rate;
    draws_.log.clear();
    script(c.draws);
    a.OnTurnEnd();
    EXPECT_EQ(a.HasCondition(eConditionType::Dozing), c.dozes);
    EXPECT_EQ(draws_.log.size(), c.drawsTaken);
  }
}

TEST_F(ActorTurnTest, RaceBuffsFollowTheFloorsSwitches) {
  struct Case {
    const char* name;
    uint16_t flags;
    eActorRace race;
    // The actor type. 144 is the one value in the table that is buffed under a switch not meant
    // for its race: a Human under the divine switch.
    int type;
    bool buffed;
  };
  const Case cases[] = {
      {"spectral switch, a spirit", FloorFlagBuffSpectralRaces, eActorRace::Spirit, 1, true},
      {"mortal switch, a human", FloorFlagBuffMortalRaces, eActorRace::Human, 1, true},
      {"divine switch, a puppet", FloorFlagBuffDivineRaces, eActorRace::Puppet, 1, true},
      {"mortal switch, a god", FloorFlagBuffMortalRaces, eActorRace::God, 1, false},
      {"any switch reaches the Brambeline", FloorFlagBuffDivineRaces, eActorRace::Human, 144, true},
      {"no switch", 0, eActorRace::Human, 144, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.run.floorState.floorRuleFlags = c.flags;
    // This cell lies in no room, so the buffs are shown not to depend on standing in one.
    CActor& a = placed(eActorCategory::Enemy, 8, 2);
    race(a, c.race);
    a.actorType_ = static_cast<uint16_t>(c.type);
    a.dozingRate_ = 0;
    a.OnTurnEnd();
    for (const eConditionType buff : {eConditionType::Quick, eConditionType::Strengthening, eConditionType::Hardening,
                                      eConditionType::Regenerate}) {
      // The four buffs come as a set: a switch that applies gives all of them, and one that does
      // not gives none.
      EXPECT_EQ(a.HasCondition(buff), c.buffed) << static_cast<int>(buff);
    }
    // Two turns each.
    a.conditions_.Tick();
    // After the second tick the two buffs checked below must be gone, so a switch that is turned
    // off stops mattering soon after.
    a.conditions_.Tick();
    for (const eConditionType buff : {eConditionType::Quick, eConditionType::Regenerate}) {
      EXPECT_FALSE(a.HasCondition(buff));
    }
  }
}

TEST_F(ActorTurnTest, TheCurrentRoomFollowsTheCell) {
  // The map already has a room around (2, 2) with index 0, so this one becomes index 1. It spans
  // the corners (7, 3) and (9, 5).
  AddTestRoom(map_, 7, 3, 9, 5);
  CActor& a = placed(eActorCategory::Enemy, 2, 2);
  a.UpdateCurrentRoom();
  EXPECT_EQ(a.room_, 0);
  // A second call on the same cell must keep the index, so the update may be repeated freely.
  a.UpdateCurrentRoom();
  EXPECT_EQ(a.room_, 0);
  a.SetPoints({8, 4});
  a.UpdateCurrentRoom();
  EXPECT_EQ(a.room_, 1);
  // One row above the new room's top edge at 3, so the cell belongs to no room and the index
  // becomes -1. SetPoints is followed by an explicit update each time before room_ is read.
  a.SetPoints({8, 2});
  a.UpdateCurrentRoom();
  EXPECT_EQ(a.room_, -1);
}

}  // namespace
