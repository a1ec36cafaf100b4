// The spawn action (unseen at once, seen with a puff, summons marked) and the
// splash damage action's refusals.
#include <gtest/gtest.h>

#include <memory>

#include "game/action/spawnaction.h"
#include "game/action/splashdamageaction.h"
#include "game/dungeon/floorpopulation.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/sound/soundmanager.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

// Each test places its own actors on the floor that SetUp builds. Tests also call TearDown and
// SetUp by hand between cases, so both must be able to run several times in one test, and nothing
// taken from the floor before may be used after.
class SpawnSplashTest : public LifeActionTest {
 protected:
  void SetUp() override {
    LifeActionTest::SetUp();
    // The map gets the same object list that the tests count actors in and update each frame.
    FloorPopulation population;
    population.objects = objects;
    map.SetPopulation(population);
    // The status table is loaded; the item data takes the script state over.
    scripts_->Shutdown();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    // The text is appended, so whatever the helper already put in this chunk stays. The Lua loop
    // includes both ends, so indexes 1 and 137 exist too.
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    database_ = std::make_unique<LoadedItemDatabase>();
    ASSERT_TRUE(database_->load(chunks));
    ASSERT_NO_FATAL_FAILURE(splashTexts_.set({
        {"const_g_pszAttackActionMessage_0", "{0} hits {1} for {2}"},
        {"const_g_pszAttackActionMessage_2", "{0} on average"},
    }));
  }
  void TearDown() override {
    // Release runs in reverse of SetUp: the weapon goes while the database it was initialised
    // under is still loaded, and the base fixture goes last.
    weapon_.reset();
    database_.reset();
    LifeActionTest::TearDown();
  }
  // A weapon whose splash orb shares `percent` of a hit over the radius.
  IItemImpl& SplashWeapon(uint16_t percent, uint32_t radius) {
    // The fixture owns the weapon. Another call or TearDown destroys it, so a returned reference
    // is good only until then.
    weapon_ = std::make_unique<IItemImpl>();
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a reference.
    EXPECT_TRUE(weapon_->Init(static_cast<int>(eItemCategory::Weapon), 0));
    std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(eOrbType::Splash));
    auto* splash = dynamic_cast<SplashOrb*>(made.get());
    EXPECT_NE(splash, nullptr);
    // The orb is filled in through the raw pointer before its ownership moves into the weapon
    // below.
    splash->rate = 100;
    splash->damage_rate = percent;
    splash->range = radius;
    weapon_->AppendOrb(std::move(made));
    return *weapon_;
  }

  std::unique_ptr<LoadedItemDatabase> database_;
  ScopedConstTexts splashTexts_;
  std::unique_ptr<IItemImpl> weapon_;
};

// The viewer stands at (0, 0). Each case adds one spawn and follows its outcome: refused leaves no
// actor, unseen is finished inside Add, and queued leaves a hidden actor that the played action
// reveals.
TEST_F(SpawnSplashTest, ASpawnAppearsWithAPuffOnlyWhereTheViewerLooks) {
  struct Case {
    const char* name;
    QzPoint cell;
    bool summoned;
    ActionAdded outcome;
  };
  const Case cases[] = {
      {"seen summon", {3, 3}, true, ActionAdded::Queued},
      {"unseen summon: done, not failed", {9, 3}, true, ActionAdded::AppliedUnseen},
      {"seen reinforcement", {2, 4}, false, ActionAdded::Queued},
      {"no cell to stand on", {40, 40}, true, ActionAdded::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The floor gtest prepared is dropped and a new one built at the top of each pass. The last
    // SetUp is thus paired with gtest's own TearDown, even when a case leaves through continue.
    TearDown();
    SetUp();
    Place(eActorCategory::Player, 0, 0);
    auto owned = std::make_unique<CSpawnAction>(1, static_cast<int>(eActorCategory::NonPlayer), 0, 1, c.cell,
                                                c.summoned);
    // Add takes the ownership, so this pointer is read further down only for the queued outcome,
    // while the manager still holds the action.
    CSpawnAction* action = owned.get();
    EXPECT_EQ(CActionManager::GetInstance()->Add(std::move(owned)), c.outcome);
    const bool plays = c.outcome == ActionAdded::Queued;
    EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), plays ? 1u : 0u);
    if (c.outcome == ActionAdded::Refused) {
      EXPECT_EQ(objects->CountActors(static_cast<int>(eActorCategory::NonPlayer), 1), 0);
      // A refused spawn has no actor to look at, and the lines below dereference the cell.
      continue;
    }
    CCell* cell = map.GetCellAt(c.cell);
    CActor* made = AsActor(cell->GetObj(eGameObjType::Actor));
    ASSERT_NE(made, nullptr) << "the actor is there at once";
    EXPECT_EQ(made->HasState(ActorState::Summoned), c.summoned) << "a summon carries nothing";
    EXPECT_EQ(made->partnerTactics_, c.summoned ? CSpawnAction::kFreeTactics : 0);
    if (!plays) {
      // No action is left to reveal the actor later, so it has to be visible already.
      EXPECT_EQ(made->visible_, 1);
      continue;
    }
    EXPECT_EQ(action->GetSpawned(), made);
    EXPECT_EQ(made->visible_, 0) << "hidden until the puff";
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(made->visible_, 1);
    EXPECT_TRUE(Played(CSoundManager::SoundEffect, CSpawnAction::kPuffSe));
  }
}

// Each refused case lacks exactly one of the three needs, and the last case has them all. Start is
// called directly, so the answer is the action's own and not the manager's.
TEST_F(SpawnSplashTest, ASplashNeedsACentreAWeaponAndDamage) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
  IItemImpl sword;
  ASSERT_TRUE(sword.Init(static_cast<int>(eItemCategory::Weapon), 0));
  struct Case {
    const char* name;
    IGameObj* centre;
    int32_t damage;
    IItemImpl* item;
    bool accepted;
  };
  const Case cases[] = {
      {"no centre", nullptr, 10, &sword, false},
      {"no damage", &enemy, 0, &sword, false},
      {"no weapon", &enemy, 10, nullptr, false},
      {"all three", &enemy, 10, &sword, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSplashDamageAction action(&player, c.centre, c.damage, c.item);
    EXPECT_EQ(action.Start(), c.accepted);
  }
  // A weapon without a splash orb deals nothing.
  ASSERT_TRUE(CActionManager::GetInstance()->AddAction(
      std::make_unique<CSplashDamageAction>(&player, &enemy, 25, &sword)));
  // The action is accepted although the sword has no orb. The missing orb only shows in the
  // result: 25 damage leaves both actors at 100.
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(player.hp_, 100);
  EXPECT_EQ(enemy.hp_, 100);
}

// With the centre at (3, 2) and radius 1 the square covers x 2 to 4 and y 1 to 3. That takes in
// the attacker at (2, 2) and the enemy at (4, 3), but not the one at (5, 2).
TEST_F(SpawnSplashTest, ASplashHitsEveryoneAroundTheCentreButTheCentre) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  CActor& centre = Place(eActorCategory::Enemy, 3, 2);
  CActor& beside = Place(eActorCategory::Enemy, 4, 3);
  CActor& far = Place(eActorCategory::Enemy, 5, 2);
  IItemImpl& weapon = SplashWeapon(30, 1);
  ASSERT_TRUE(CActionManager::GetInstance()->AddAction(
      std::make_unique<CSplashDamageAction>(&player, &centre, 25, &weapon)));
  // The effects play with the floor's objects.
  bool done = false;
  // The frame limit turns an action that never ends into a failed assertion instead of a hanging
  // test.
  for (int frame = 0; frame < 2000 && !done; ++frame) {
    objects->Update(kFrame);
    done = CActionManager::GetInstance()->Update(kFrame);
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(centre.hp_, 100) << "the struck object is not hit again";
  EXPECT_EQ(far.hp_, 100) << "outside the square";
  // 25 * 30 / 100 is 7.5 and the fraction is dropped, so 93 is left.
  EXPECT_EQ(beside.hp_, 100 - 7) << "30 % of 25";
  EXPECT_LT(player.hp_, 100) << "the attacker stands in the square";
  EXPECT_TRUE(Played(CSoundManager::SoundEffect, CSplashDamageAction::kSplashSe));
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("on average"), std::string::npos) << "several hit: one average line";

  // The ally-sparing player character's splash passes over him and his side.
  TearDown();
  SetUp();
  CActor& sparing = Place(eActorCategory::Player, 2, 2);
  // All four actors stand inside the same square as before, so position explains none of the
  // differences. The type set here is what separates this attacker from the one hurt above.
  sparing.actorType_ = CSplashDamageAction::kAllySparingPlayerType;
  CActor& struck = Place(eActorCategory::Enemy, 3, 2);
  CActor& partner = Place(eActorCategory::Friend, 3, 3);
  CActor& other = Place(eActorCategory::Enemy, 4, 1);
  IItemImpl& spread = SplashWeapon(30, 1);
  ASSERT_TRUE(CActionManager::GetInstance()->AddAction(
      std::make_unique<CSplashDamageAction>(&sparing, &struck, 25, &spread)));
  // Without this reset the loop would not run at all, and the assertion after it would pass on the
  // first splash's result.
  done = false;
  for (int frame = 0; frame < 2000 && !done; ++frame) {
    objects->Update(kFrame);
    done = CActionManager::GetInstance()->Update(kFrame);
  }
  ASSERT_TRUE(done);
  EXPECT_EQ(sparing.hp_, 100);
  EXPECT_EQ(partner.hp_, 100);
  EXPECT_LT(other.hp_, 100);
}

}  // namespace
}  // namespace orrin::test
