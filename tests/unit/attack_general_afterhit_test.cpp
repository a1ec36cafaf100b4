// The normal attack after a damaging hit and in front of the attacker: the
// knock-back of the swinging slot's BlowOut orb (or a Pygmy's odds) into a
// wall, the orbs of the other slots and the attacker's conditions, the level
// drain, the race-learning orbs of both sides, CartridgeHeal after a kill, one drop per target, one splash per
// swing; and the front cell's breaks, heard only when seen and wearing only
// the swinging slot's Digging orb.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/action/blowoutaction.h"
#include "game/action/levelupaction.h"
#include "game/action/splashdamageaction.h"
#include "game/actor/actorflags.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "support/broken_walls.h"
#include "support/general_attack_floor.h"

namespace orrin::test {
namespace {

// Adds to the general attack floor what the after-hit tests need: orbs that take more than one
// value, and a way of playing the queue that remembers actions which join it and are gone again by
// the end.
class AfterHitTest : public GeneralAttackTest {
 protected:
  // What the attack queued behind it while it played.
  struct Queued {
    // One entry per knock-back, holding its wall damage flag, so the size gives the count and the
    // values give the kind.
    std::vector<bool> knockBacksWithWallDamage;
    // Signed steps as the actions carry them: -5 is a drain of five levels.
    std::vector<int> levelSteps;
  };
  // Plays the queue to its end (the floor's objects too, for the effects a
  // splash waits on), noting each knock-back and level change as it joins.
  Queued PlayNoting() {
    Queued out;
    // The queue as it stood one frame earlier. Its pointers may belong to actions already freed,
    // so they are compared but not dereferenced.
    std::vector<const CAction*> before;
    CActionManager* actions = CActionManager::GetInstance();
    bool done = false;
    // The bound turns a queue that does not finish into a failed expectation after the loop
    // instead of a hanging test.
    for (int frame = 0; frame < 20000 && !done; ++frame) {
      std::vector<const CAction*> now;
      // The snapshot is taken before this frame's updates, so it catches what Attack itself queued
      // and what the previous frame's update added.
      for (size_t i = 0; i < actions->GetQueueSize(); ++i) now.push_back(actions->GetQueued(i));
      for (const CAction* action : now) {
        if (std::find(before.begin(), before.end(), action) != before.end()) continue;
        if (const auto* blow = dynamic_cast<const CBlowOutAction*>(action)) {
          out.knockBacksWithWallDamage.push_back(blow->wallDamage_);
        }
        if (const auto* level = dynamic_cast<const CLevelUpAction*>(action)) out.levelSteps.push_back(level->GetCount());
      }
      // The list is replaced, not extended: an address that has left the queue drops out, and a
      // later action allocated at the same place counts as new.
      before = std::move(now);
      // Sounds and floor objects advance before the actions, so an action that waits for one of
      // them sees its state of this same frame.
      CSoundManager::getInstance()->update(kFrame);
      objects->Update(kFrame);
      done = actions->Update(kFrame);
    }
    EXPECT_TRUE(done);
    return out;
  }
  // A condition orb for Confusion at 100 % for 5 turns.
  static void PutConfusionOrb(IItemImpl& item, eOrbType type) {
    std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(type));
    // The factory returns the base type. The cast checks that this orb type really is built as a
    // ConditionOrb before its fields are written; a mismatch fails the test instead of writing
    // through null.
    auto* orb = dynamic_cast<ConditionOrb*>(made.get());
    ASSERT_NE(orb, nullptr);
    orb->target = static_cast<uint8_t>(eConditionType::Confusion);
    orb->rate = 100;
    orb->turn = 5;
    // The orb is filled in first, because the move hands its ownership to the item.
    item.AppendOrb(std::move(made));
  }
  static void PutSplashOrb(IItemImpl& item) {
    std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(eOrbType::Splash));
    auto* splash = dynamic_cast<SplashOrb*>(made.get());
    ASSERT_NE(splash, nullptr);
    splash->rate = 100;
    splash->damage_rate = 30;
    splash->range = 1;
    item.AppendOrb(std::move(made));
  }
  // Searches for a part of a line, since the messages carry names and numbers around their fixed
  // words.
  static bool LogHas(const std::string& part) {
    for (const std::string& line : LogLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(AfterHitTest, KnockBackComesFromTheSwingingSlotOrAPygmysOddsAndHitsTheWall) {
  // The player at (1,2) strikes east; a wall at (4,2) stops the knocked enemy
  // at (3,2). Every draw answers `raw`: 0 hits, 99 misses.
  struct Case {
    const char* name;
    uint32_t raw;
    uint32_t weaponBlow;
    uint32_t amuletBlow;
    bool pygmy, invalidBlow, heavyShield;
    size_t queued;  // knock-backs that join the queue
    bool knocked;
  };
  // The one answer serves the hit roll and the orb's or the Pygmy's roll alike. A draw of 49
  // therefore has to hit as well as fall under 50, while 99 already fails at the hit and never
  // gets as far as the knock-back.
  const Case cases[] = {
      {"the weapon's BlowOut", 0, 100, 0, false, false, false, 1, true},
      {"an amulet's BlowOut is not the swing's", 0, 0, 100, false, false, false, 0, false},
      {"a Pygmy on a roll under 50", 49, 0, 0, true, false, false, 1, true},
      {"a Pygmy on a roll of 50", 50, 0, 0, true, false, false, 0, false},
      {"InvalidBlow", 0, 100, 0, false, true, false, 0, false},
      {"a Heavy shield keeps its bearer standing", 0, 100, 0, false, false, true, 0, false},
      {"a miss", 99, 100, 0, false, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // The draw is set after the fresh start, so the row's value stands whatever the start puts
    // there.
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 1, 2);
    // Directions count clockwise in eighths from north: 0 is north, 2 east, 4 south and 6 west, so
    // this faces the enemy at (2,2).
    player.facing_ = 2;
    CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
    // The wall leaves one free cell behind the enemy: a knock-back moves it from x 2 to x 3, where
    // it collides.
    map.GetCell(4, 2)->SetCellType(eCellType::Wall);
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    if (c.weaponBlow > 0) PutWeaponOrb(weapon, eOrbType::BlowOut, c.weaponBlow);
    if (c.amuletBlow > 0) PutWeaponOrb(Wear(player, eEquipSlot::Amulet), eOrbType::BlowOut, c.amuletBlow);
    if (c.pygmy) enemy.conditions_.Add(static_cast<int>(eConditionType::Pygmy), -1, true);
    // The stable states are bits of one mask, numbered by the enum; OR leaves the other states as
    // they are.
    if (c.invalidBlow) enemy.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidBlow);
    if (c.heavyShield) PutWeaponOrb(Wear(enemy, eEquipSlot::Shield), eOrbType::Heavy, 1);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    const Queued queued = PlayNoting();
    // Count and flag are compared at once: for queued 1 the expected vector is {true}, for 0 it is
    // empty.
    EXPECT_EQ(queued.knockBacksWithWallDamage, std::vector<bool>(c.queued, true)) << "a blow's knock-back hurts on walls";
    EXPECT_EQ(enemy.GetPoints().x, c.knocked ? 3 : 2);
    EXPECT_EQ(LogHas("knocked"), c.knocked) << "the collision with the wall";
  }
}

TEST_F(AfterHitTest, TheOtherSlotsOrbsAndTheAttackersConditionsFollowADamagingHit) {
  enum class Setup { CondAddOnAmulet, RetributionOnTarget, AttackerBloodFeeding, Sern, SernGuarded };
  struct Case {
    const char* name;
    Setup setup;
    uint32_t raw;       // 0 hits and every roll succeeds; 99 misses
    int targetLevel;
    bool targetConfused, attackerConfused, targetBloodFeeding;
    std::vector<int> levelSteps;
  };
  // The level steps are those queued, not the levels really lost: a target of level 3 still gets
  // -5, while one at level 0 gets -1.
  const Case cases[] = {
      {"CondAdd on the amulet afflicts the target", Setup::CondAddOnAmulet, 0, 3, true, false, false, {}},
      {"the target's Retribution turns on the attacker", Setup::RetributionOnTarget, 0, 3, false, true, false, {}},
      {"the attacker's BloodFeeding passes on", Setup::AttackerBloodFeeding, 0, 3, false, false, true, {}},
      {"SERN drains five levels", Setup::Sern, 0, 3, false, false, false, {-5}},
      {"SERN drains one below level 1", Setup::Sern, 0, 0, false, false, false, {-1}},
      {"InvalidLevelChange keeps the level", Setup::SernGuarded, 0, 3, false, false, false, {}},
      {"a miss brings nothing", Setup::CondAddOnAmulet, 99, 3, false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    enemy.level_ = c.targetLevel;
    // The player wears a weapon in each row, but just the SERN rows put an orb on it; the others
    // work through another slot or a condition.
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    switch (c.setup) {
      case Setup::CondAddOnAmulet: PutConfusionOrb(Wear(player, eEquipSlot::Amulet), eOrbType::CondAdd); break;
      case Setup::RetributionOnTarget: PutConfusionOrb(Wear(enemy, eEquipSlot::Amulet), eOrbType::Retribution); break;
      case Setup::AttackerBloodFeeding:
        player.conditions_.Add(static_cast<int>(eConditionType::BloodFeeding), -1, true);
        break;
      case Setup::SernGuarded:
        enemy.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidLevelChange);
        // The guarded row falls through to get the same SERN orb, so the guard bit is all that
        // sets it apart from the plain drain.
        [[fallthrough]];
      case Setup::Sern: PutWeaponOrb(weapon, eOrbType::SERN, 100); break;
    }
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    const Queued queued = PlayNoting();
    // All the outcomes are checked in each row, so an effect that lands on the wrong side fails
    // even where the row is about another one.
    EXPECT_EQ(enemy.HasCondition(eConditionType::Confusion), c.targetConfused);
    EXPECT_EQ(player.HasCondition(eConditionType::Confusion), c.attackerConfused);
    EXPECT_EQ(enemy.HasCondition(eConditionType::BloodFeeding), c.targetBloodFeeding);
    EXPECT_EQ(queued.levelSteps, c.levelSteps);
  }
}

TEST_F(AfterHitTest, TheWeatherAndToleranceOrbsLearnTheOtherSidesRace) {
  GameRandom::Instance().setSeed(3);  // the orbs draw which unknown race they learn
  for (const bool hit : {true, false}) {
    SCOPED_TRACE(hit ? "a damaging hit" : "a miss");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = hit ? 0 : 99;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    // Each side has a single race bit, so the orb facing it has one race to choose from and the
    // result does not hang on the random draw.
    player.raceBits_ = 1u << 5;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    enemy.raceBits_ = 1u << 2;
    // Returns null on a type mismatch because ASSERT cannot be used in a lambda that returns a
    // value; the caller asserts both pointers instead.
    const auto putLearner = [](IItemImpl& item, eOrbType type) -> AntiDrainOrb* {
      std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(type));
      auto* orb = dynamic_cast<AntiDrainOrb*>(made.get());
      if (orb == nullptr) return nullptr;
      orb->slot = 2;
      item.AppendOrb(std::move(made));
      // The raw pointer stays good after the move, as the item now owns the same object; the test
      // reads the learnt races through it.
      return orb;
    };
    AntiDrainOrb* weather = putLearner(Wear(player, eEquipSlot::Amulet), eOrbType::Weather);
    AntiDrainOrb* tolerance = putLearner(Wear(enemy, eEquipSlot::Amulet), eOrbType::GetTolerance);
    ASSERT_TRUE(weather != nullptr && tolerance != nullptr);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    PlayNoting();
    // The orbs store the bit's number, not the mask: the enemy's 1u << 2 is learnt as 2, and the
    // player's 1u << 5 as 5. A miss teaches neither side.
    EXPECT_EQ(weather->races, hit ? std::vector<uint8_t>{2} : std::vector<uint8_t>{}) << "the attacker's orb";
    EXPECT_EQ(tolerance->races, hit ? std::vector<uint8_t>{5} : std::vector<uint8_t>{}) << "the target's orb";
  }
}

TEST_F(AfterHitTest, AKillHealsByCartridgeHealAndEndsTheRules) {
  struct Case {
    const char* name;
    int targetHp;
    int attackerHp;  // afterwards, from 50
    bool targetConfused;
  };
  // A target with 1 HP dies and the attacker goes from 50 to 50 + 7 = 57. With 100 HP it survives,
  // the heal stays out and the CondAdd orb gets its turn.
  const Case cases[] = {
      {"a kill heals by the amulet's CartridgeHeal", 1, 57, false},
      {"a survivor: no heal, the other slots' orbs instead", 100, 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    player.hp_ = 50;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    enemy.hp_ = c.targetHp;
    Wear(player, eEquipSlot::Weapon);
    // Both orbs sit on the one amulet, so the rows differ in nothing but the target's HP, and the
    // kill alone decides which of them works.
    IItemImpl& amulet = Wear(player, eEquipSlot::Amulet);
    PutWeaponOrb(amulet, eOrbType::CartridgeHeal, 7);
    PutConfusionOrb(amulet, eOrbType::CondAdd);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    PlayNoting();
    EXPECT_EQ(player.hp_, c.attackerHp);
    EXPECT_EQ(enemy.HasCondition(eConditionType::Confusion), c.targetConfused);
  }
}

TEST_F(AfterHitTest, ATargetDropsOnlyOnce) {
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped before" : "nothing dropped yet");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    // Marks the target as having dropped already, as if an earlier hit had done it; the Sweets orb
    // at 100 would otherwise ask for an item.
    if (dropped) enemy.stateFlags_ |= ActorState::DroppedItem;
    PutWeaponOrb(Wear(player, eEquipSlot::Amulet), eOrbType::Sweets, 100);
    int asked = 0;
    // The stub counts the requests and returns null, so no real item has to be built. It holds
    // asked by reference and is therefore removed before that variable goes out of scope.
    ItemServices::getInstance().createItem = [&asked](int32_t, int32_t) -> IItemImpl* {
      ++asked;
      return nullptr;
    };
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    PlayNoting();
    ItemServices::getInstance().createItem = nullptr;
    EXPECT_EQ(asked, dropped ? 0 : 1);
  }
}

TEST_F(AfterHitTest, ASwingSplashesOnceHoweverManyItDamages) {
  struct Case {
    const char* name;
    bool dualWielder;  // both weapons carry the splash orb
    int splashes;
  };
  // Two swings over two targets make four hits. The expected 2 shows that splashes are counted by
  // swing and not by hit.
  const Case cases[] = {
      {"one swing over two targets", false, 1},
      {"two swings", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    UseFloorPopulation();
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    Place(eActorCategory::Enemy, 3, 2);
    Place(eActorCategory::Enemy, 3, 1);
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    // BroadRange 1 adds the cells diagonally in front, so an attack east from (2,2) takes in (3,1)
    // beside the front cell (3,2).
    PutWeaponOrb(weapon, eOrbType::BroadRange, 1);
    PutSplashOrb(weapon);
    if (c.dualWielder) {
      // The true makes the item worn in the shield slot a second weapon, which brings the second
      // swing.
      IItemImpl& second = Wear(player, eEquipSlot::Shield, true);
      PutWeaponOrb(second, eOrbType::BroadRange, 1);
      PutSplashOrb(second);
    }
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    // Makes sure that both enemies really are targets; with a single one, one splash would prove
    // nothing.
    ASSERT_EQ(method.GetTargets().size(), 2u);
    PlayNoting();
    EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, CSplashDamageAction::kSplashSe), c.splashes);
  }
}

// ---- the front cell ----

TEST_F(AfterHitTest, BreaksInFrontAreHeardOnlyWhenSeen) {
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    UseFloorPopulation();
    // Seen: the player in his room; unseen: an enemy out of his sight.
    if (!seen) Place(eActorCategory::Player, 0, 0);
    CActor& attacker = seen ? Place(eActorCategory::Player, 2, 2) : Place(eActorCategory::Enemy, 9, 2);
    attacker.facing_ = seen ? 2 : 6;
    // One step along the facing: east of (2,2) for the player, west of (9,2) for the enemy.
    const Orrin::Primitive::QzPoint front{seen ? 3 : 8, 2};
    CItem* loose = PutItem(eItemCategory::Weapon, 1, front);
    CLandform* fog = PutLandform(eLandformType::PoisonFog, front);
    ASSERT_TRUE(fog != nullptr && loose != nullptr);
    PutWeaponOrb(Wear(attacker, eEquipSlot::Weapon), eOrbType::Destruction, 1);
    CGeneralAttack method;
    // An unseen attack queues nothing and returns false, yet it clears the cell just the same; the
    // sound is the one thing that differs.
    EXPECT_EQ(Attack(attacker, method), seen);
    ASSERT_TRUE(RunActions());
    EXPECT_TRUE(fog->IsReleased());
    EXPECT_TRUE(loose->IsReleased());
    EXPECT_EQ(Played(CSoundManager::SoundEffect, 28), seen);
  }
}

TEST_F(AfterHitTest, ADigWearsOnlyTheSwingingSlotsOrb) {
  enum class Where { Weapon, SecondWeapon, Amulet };
  struct Case {
    const char* name;
    Where orb;
    bool broken;
    bool orbLeft;
  };
  const Case cases[] = {
      {"the weapon's orb digs and wears off", Where::Weapon, true, false},
      {"the second weapon's orb digs on the second swing", Where::SecondWeapon, true, false},
      {"an amulet's orb digs nothing", Where::Amulet, false, true},
  };
  std::vector<Orrin::Primitive::QzPoint> redrawn;
  int rebuilds = 0;
  // The counters are passed by address and the floor outlives the single cases, so they are
  // declared and fitted once, outside the loop.
  FitWallBreakParts(map, &redrawn, &rebuilds);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    ASSERT_NO_FATAL_FAILURE(attackTexts_.set({{"const_g_pszItemBreakMessage_1", "The {0} orb wore off"}}));
    draws_.raw = 0;  // the dig's 5 % wears the orb
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    map.GetCell(3, 2)->SetCellType(eCellType::Wall);
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    // The second weapon is worn in all rows, so a second swing takes place whichever item holds
    // the orb.
    IItemImpl& second = Wear(player, eEquipSlot::Shield, true);
    IItemImpl& amulet = Wear(player, eEquipSlot::Amulet);
    IItemImpl& holder = c.orb == Where::Weapon ? weapon : c.orb == Where::SecondWeapon ? second : amulet;
    PutWeaponOrb(holder, eOrbType::Digging, 1);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(map.GetCell(3, 2)->GetCellType() != eCellType::Wall, c.broken);
    // An orb that digs nothing has no wear roll to lose: the amulet's one stays even though a draw
    // of 0 would wear it off.
    EXPECT_EQ(holder.FindOrb(static_cast<int>(eOrbType::Digging)) != nullptr, c.orbLeft);
    EXPECT_EQ(LogLines().size(), c.orbLeft ? 0u : 1u) << "the worn orb's line";
  }
}

}  // namespace
}  // namespace orrin::test
