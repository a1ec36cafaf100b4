// Dolvane: each category's methods, the standing idles, her pet (made,
// snapped, released, never twice, the draw side, the lunge and the bob), her
// traits (the beast filter, the experience raise, the hard drinker), the pet
// strikes, the arm's punch and pull, the boss's blink, and the skills ending
// alike seen or unseen. Her animals' skills: actor_char_dolvane_animals_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/command/command.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/dolvane.h"
#include "game/actor/chars/dolvaneanimals.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/battle/battleservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/orbdata.h"
#include "game/resource/effecttextures.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"
#include "support/effect_pictures.h"
#include "support/fake_texture_source.h"
#include "support/wait_for.h"
#include "support/command_steps.h"

namespace orrin::test {
namespace {

constexpr int kDolvane = Dolvane::kActorType;
// Stands in as foe, neutral bystander and, in one test, as the type Dolvane's own actor is
// switched to.
constexpr int kDolvaneFoe = 0;  // a plain fighter

// Common ground for the tests below: cast places an actor on the floor, use runs one of its skills
// by its place in the method list, and freshFloor clears the ground between the cases of a table.
// The player stands at (2,2), which is why many cases count their distances from there.
class DolvaneTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The wording matters: the shield test looks for "slips from" in the log, so a change to the
    // second text has to be made there too.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszHandGravitateMessage_0", "{0} grabs {1}"},
        {"const_g_pszHandGravitateMessage_1", "{1} slips from {0}"},
        {"const_g_pszGriffoldBarrageMessage", "{0} sends Griffold"},
    }));
  }
  void TearDown() override {
    // The hook sits in a shared singleton. Left set, it would make hits land in later tests that
    // count on real misses.
    BattleServices::getInstance().everyHitLands = nullptr;
    CharFloorTest::TearDown();
  }
  // Every free cell at exactly `ring` cells (Chebyshev) from the centre taken by a bystander.
  void fillRing(const Orrin::Primitive::QzPoint& centre, int ring, const CActor& mover) {
    // Scans the whole square but keeps its rim: for ring 2 that is 25 cells looked at and 16 kept,
    // since the larger of the two offsets must equal the ring exactly.
    for (int y = centre.y - ring; y <= centre.y + ring; ++y) {
      for (int x = centre.x - ring; x <= centre.x + ring; ++x) {
        if (std::max(std::abs(x - centre.x), std::abs(y - centre.y)) != ring) continue;
        const CCell* cell = map_.GetCell(x, y);
        // The null test comes first because the square may hang over the map's edge. Cells the
        // mover could not enter stay empty, as they are no landing place for it anyway.
        if (cell == nullptr || cell->GetObj(eGameObjType::Actor) != nullptr || !map_.CanEnter(cell, &mover, false)) {
          continue;
        }
        cast(kDolvaneFoe, eActorCategory::NonPlayer, 1, x, y);
      }
    }
  }

  // Takes the hit roll out of tests that are about reach or timing, where a chance miss would look
  // like a failure.
  void everyHitLands() {
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  // Compares addresses without reading through the pointer, so it can also be asked about an
  // effect that has already been released.
  bool onFloor(const CEffect* effect) const {
    for (IGameObj* obj : objects_->GetList(eGameObjType::Effector)) {
      if (obj == effect) return true;
    }
    return false;
  }
  static Dolvane& dolvaneOf(CActor& actor) { return behaviourOf<Dolvane>(actor); }
};

// The order counts as much as the contents, because other tests and the skills' users pick methods
// by index. In the boss's list, for instance, HandRelease is 5 and Teleport 6, while an enemy has
// HandRelease at 1 and HandGravitate at 2.
TEST_F(DolvaneTest, EachCategoryHasItsList) {
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<std::type_index> classes;
  };
  const std::vector<Case> cases = {
      {eActorCategory::Player, 1,
       SkillClasses<CGeneralAttack, GriffoldBarragePlayer, InescapableMonkeysPaw, ProstheticArmProteus,
                    WyrmelsBubble>()},
      {eActorCategory::Friend, 1,
       SkillClasses<CGeneralAttack, GriffoldStrike, GriffoldBarrage, GuidingAnimals, DragonsGrowl>()},
      {eActorCategory::Boss, 3,
       SkillClasses<CGeneralAttack, GriffoldStrike, GriffoldBarrage, GuidingAnimals, DragonsGrowl, HandRelease,
                    Teleport, AnimalAttack>()},
      {eActorCategory::Enemy, 3, SkillClasses<CStrikeAttack, HandRelease, HandGravitate>()},
      {eActorCategory::Enemy, 4, SkillClasses<CStrikeAttack, HandRelease, HandGravitate, AnimalAttack>()},
      {eActorCategory::NonPlayer, 2, SkillClasses<CStrikeAttack, HandRelease, HandGravitate>()},
  };
  for (const Case& c : cases) {
    // A fresh floor per case lets each one use cell (5,3) again.
    freshFloor();
    CActor& d = cast(kDolvane, c.category, c.rank, 5, 3);
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + " rank " + std::to_string(c.rank));
    EXPECT_EQ(SkillClassesOf(*d.GetBehaviour()), c.classes);
  }
}

TEST_F(DolvaneTest, TheArmAndTheBlinkReachByRank) {
  struct Case {
    int rank;
    int punch;
    int grab;
  };
  // The rows fit twice the rank, with a floor of 1 for the punch and 2 for the grab: rank 0 gives
  // 1 and 2, rank 3 gives 6 and 6.
  for (const Case& c : std::vector<Case>{{0, 1, 2}, {1, 2, 2}, {3, 6, 6}, {5, 10, 10}}) {
    freshFloor();
    CActor& d = cast(kDolvane, eActorCategory::Enemy, c.rank, 5, 3);
    EXPECT_EQ(d.GetBehaviour()->GetAttackMethod(1)->range_, c.punch) << "rank " << c.rank;
    EXPECT_EQ(d.GetBehaviour()->GetAttackMethod(1)->sightRange_, c.punch) << "rank " << c.rank;
    EXPECT_EQ(d.GetBehaviour()->GetAttackMethod(2)->range_, c.grab) << "rank " << c.rank;
  }
  // Fits rank + 1 held between 2 and 5: rank 0 would give 1 and is raised to 2, rank 3 gives 4,
  // rank 5 would give 6 and is cut to 5.
  const int blink[] = {2, 2, 3, 4, 5, 5};
  for (int rank = 0; rank <= 5; ++rank) {
    freshFloor();
    CActor& boss = cast(kDolvane, eActorCategory::Boss, rank, 5, 3);
    EXPECT_EQ(boss.GetBehaviour()->GetAttackMethod(6)->range_, blink[rank]) << "rank " << rank;
    // The boss's arm keeps a reach of 3 at each rank, unlike the enemy's, which grows.
    EXPECT_EQ(boss.GetBehaviour()->GetAttackMethod(5)->range_, 3);
    EXPECT_EQ(boss.GetBehaviour()->GetAttackMethod(5)->sightRange_, 3);
  }
}

TEST_F(DolvaneTest, HerSpecialIdlesCountAsStanding) {
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  partner.curAnim_ = Dolvane::kPartnerIdleAnim;
  EXPECT_TRUE(partner.GetBehaviour()->IsStandingAnim());
  // Same actor, other idle: the answer depends on her category as well as on the animation.
  partner.curAnim_ = Dolvane::kPlayerIdleAnim;
  EXPECT_FALSE(partner.GetBehaviour()->IsStandingAnim()) << "the player's idle is not the partner's";
  CActor& player = cast(kDolvane, eActorCategory::Player, 1, 4, 3);
  player.curAnim_ = Dolvane::kPlayerIdleAnim;
  EXPECT_TRUE(player.GetBehaviour()->IsStandingAnim());
}

TEST_F(DolvaneTest, ThePetComesWithThePartnerAndTheBossAndGoesWithTheFloor) {
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  CActor& enemy = cast(kDolvane, eActorCategory::Enemy, 3, 5, 3);
  Dolvane& withPet = dolvaneOf(partner);
  ASSERT_NE(withPet.Pet(), nullptr);
  EXPECT_TRUE(onFloor(withPet.Pet()));
  // The pet's facing pictures follow one another from Griffold_N, so the facing is added as an
  // offset; facing 2 gives the type two past it. The mask keeps the offset within 0 to 7.
  EXPECT_EQ(withPet.Pet()->GetEffectType(), EffectTypeOf(eEffectType::Griffold_N) + (partner.facing_ & 7));
  EXPECT_EQ(dolvaneOf(enemy).Pet(), nullptr) << "an enemy has no pet";

  // A floor change releases it, once.
  const CEffect* pet = withPet.Pet();
  withPet.ResetAI();
  EXPECT_EQ(withPet.Pet(), nullptr);
  EXPECT_FALSE(onFloor(pet));
  withPet.ResetAI();  // nothing left to release

  // Placed again: a new one; the floor releasing it first is not released twice.
  withPet.OnDetach();
  ASSERT_NE(withPet.Pet(), nullptr);
  // Here the floor lets go of the pet before she does. ReleasePet then has to drop her pointer
  // without handing the effect back a second time.
  objects_->Release(withPet.Pet());
  withPet.ReleasePet();
  EXPECT_EQ(withPet.Pet(), nullptr);

  // Turned enemy, the pet goes.
  withPet.PlacePet();
  partner.category_ = eActorCategory::Enemy;
  // Setup is run again after the category is changed by hand, and the pet must be gone once it has
  // worked through the new category.
  partner.GetBehaviour()->Setup();
  EXPECT_EQ(withPet.Pet(), nullptr);
}

// Placing her pet asks for Griffold's two pictures (priority 1, queued); an
// enemy, without a pet, asks for neither.
TEST_F(DolvaneTest, PlacingThePetLoadsGriffoldsPictures) {
  FakeTextureSource source;
  CTextureContainer container;
  ASSERT_NO_FATAL_FAILURE(SetUpEffectPictures(container, source));
  // Must be set before anyone is cast, as the pet is placed during the cast and asks for its
  // pictures then.
  ActorServices::getInstance().textures = &container;
  const int pictures[] = {static_cast<int>(eEffectTex::Griffold_001), static_cast<int>(eEffectTex::Griffold_002)};
  CActor& enemy = cast(kDolvane, eActorCategory::Enemy, 3, 5, 3);
  // The enemy is cast first and checked while the flags are still untouched. After the partner's
  // cast the flags could not tell which of the two had asked.
  for (int picture : pictures) EXPECT_EQ(container.findEntry(TextureGroup::Effects, picture, 0)->loadFlags.load(), 0);
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  ASSERT_NE(dolvaneOf(partner).Pet(), nullptr);
  // The pictures load in the background, so the entries can be judged once the container has
  // nothing left to do.
  EXPECT_TRUE(waitFor([&] { return !container.isBusy(); }));
  for (int picture : pictures) {
    SCOPED_TRACE(picture);
    const TextureEntry* entry = container.findEntry(TextureGroup::Effects, picture, 0);
    EXPECT_EQ(entry->loadFlags.load(), 0x11) << "priority 1, queued";
    EXPECT_NE(entry->texture.load(), nullptr) << "loaded";
  }
  // They hold this container's handles: gone before it is.
  dolvaneOf(partner).ReleasePet();
  for (CActor* actor : {&partner, &enemy}) {
    // Taken off the cell before the release, so that the map does not keep pointing at an actor
    // that DestroyReleased then deletes.
    map_.DetachFromCell(actor);
    objects_->Release(actor);
  }
  objects_->DestroyReleased(nullptr);
  // The container is a local of this test. The shared services must forget it before it is
  // finalized and goes out of scope.
  ActorServices::getInstance().textures = nullptr;
  container.finalize();
}

TEST_F(DolvaneTest, ASpawnedBossHasItsPetSnappedBesideIt) {
  // Goes through the map's own spawning instead of the fixture's cast, so the pet has to be at its
  // place without any update having run.
  CActor* boss = map_.SpawnActor(static_cast<int>(eActorCategory::Boss), kDolvane, 3, 1, {5, 3}, PlaceExact);
  ASSERT_NE(boss, nullptr);
  Dolvane& d = dolvaneOf(*boss);
  ASSERT_NE(d.Pet(), nullptr);
  const FloatPoint slot = Dolvane::PetOffset(boss->facing_);
  EXPECT_FLOAT_EQ(d.PetRest().x, boss->pixelPos_.x + slot.x) << "snapped where she was placed";
  EXPECT_FLOAT_EQ(d.PetRest().y, boss->pixelPos_.y + slot.y);
  EXPECT_EQ(d.Pet()->visible_, 0) << "at rest it is drawn with her";
}

TEST_F(DolvaneTest, TheRestingPetIsDrawnOverHerFacingNorthToEastAndNorthWest) {
  // Indexed by facing, with 0 north, 2 east and 7 north-west: the pet is in front for 0, 1, 2 and
  // 7 and behind her for 3 to 6.
  const bool front[DirectionCount] = {true, true, true, false, false, false, false, true};
  for (int d = 0; d < DirectionCount; ++d) EXPECT_EQ(Dolvane::PetInFront(d), front[d]) << "facing " << d;
}

TEST_F(DolvaneTest, ALungeCoversAtLeastSevenHundredPixelsInAThirdOfASecond) {
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  Dolvane& d = dolvaneOf(partner);
  struct Case {
    Orrin::Primitive::QzPoint cell;
    float length;  // at least 700
  };
  // Both cells are next to hers, about 100 pixels away, far short of the minimum. The lunge is
  // stretched to 700 pixels along its line, once sideways and once downwards.
  for (const Case& c : std::vector<Case>{{{4, 3}, 700.0f}, {{3, 4}, 700.0f}}) {
    // Puts the pet back at rest, so that the second lunge does not start from wherever the first
    // one left it.
    d.PlacePet();
    d.LungePetAt(c.cell);
    EXPECT_NEAR(std::hypot(d.LungeVector().x, d.LungeVector().y), c.length, 0.01f);
    EXPECT_FLOAT_EQ(d.LungeTimer(), Dolvane::kLungeSeconds);
  }
  // A far aim keeps its own length.
  d.PlacePet();
  const FloatPoint start = d.PetRest();
  // Ten cells east is roughly 1000 pixels, beyond the minimum, so the vector must be the plain
  // distance from the pet's resting place to the aim point.
  d.LungePetAt({13, 3});
  FloatPoint aim;
  partner.CellToPixel(aim, {13, 3});
  // The aim point is not the cell's own pixel but 10 left of it and 164 above. The start is read
  // before the lunge because PetRest moves along with the flight.
  EXPECT_NEAR(std::hypot(d.LungeVector().x, d.LungeVector().y),
              std::hypot(aim.x - 10.0f - start.x, aim.y - 164.0f - start.y), 0.05f);
  // The pet flies the lunge in its attack pose, shown as an ordinary effect.
  d.OnUpdate(0.1f);
  // The second update is needed: after two steps of 0.1 s the place checked below is still the one
  // for 0.1 s, a third of the way along.
  d.OnUpdate(0.1f);
  EXPECT_EQ(d.Pet()->visible_, 1);
  // The pose depends on the direction of the lunge, so any of the attack pictures from N to NW
  // will do here.
  EXPECT_GE(d.Pet()->GetEffectType(), EffectTypeOf(eEffectType::Griffold_Attack_N));
  EXPECT_LE(d.Pet()->GetEffectType(), EffectTypeOf(eEffectType::Griffold_Attack_NW));
  EXPECT_NEAR(d.PetRest().x, start.x + d.LungeVector().x / 3.0f, 0.5f) << "a third of the way at 0.1 s";
  // 120 frames of a sixtieth are two seconds, long enough for the lunge to run out and for the pet
  // to come back to her side.
  for (int frame = 0; frame < 120; ++frame) d.OnUpdate(1.0f / 60.0f);
  EXPECT_LE(d.LungeTimer(), 0.0f);
  EXPECT_EQ(d.Pet()->GetEffectType(), EffectTypeOf(eEffectType::Griffold_N) + (partner.facing_ & 7))
      << "back at her side, at rest";
  EXPECT_EQ(d.Pet()->visible_, 0);
}

TEST_F(DolvaneTest, ThePetBobsOnceASecondInRealTime) {
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  Dolvane& d = dolvaneOf(partner);
  struct Case {
    float speed;
    float dt;
    float lift;  // 5 at the ends of the cycle, 15 at its middle
  };
  // The step is divided by the game speed: 1.0 s at speed 2 is half a real second, the middle of
  // the cycle, just like 0.5 s at speed 1. A quarter of the cycle gives 10.625 and not 10, so the
  // rise is a curve and not a straight line.
  for (const Case& c : std::vector<Case>{{1.0f, 0.5f, 15.0f}, {2.0f, 1.0f, 15.0f}, {1.0f, 0.25f, 10.625f}}) {
    ActorServices::getInstance().gameSpeed = [s = c.speed] { return s; };
    // Starts the cycle from the beginning; without it the time of the earlier cases would be added
    // to this one.
    d.PlacePet();
    d.OnUpdate(c.dt);
    EXPECT_NEAR(d.PetRest().y - d.Pet()->pixelPos_.y, c.lift, 0.01f) << "speed " << c.speed << " dt " << c.dt;
  }
  ActorServices::getInstance().gameSpeed = nullptr;
  partner.alpha_ = 90;
  // A step of no time leaves the bob where it is and still has to copy her alpha to the pet.
  d.OnUpdate(0.0f);
  EXPECT_EQ(d.Pet()->alpha_, 90) << "as faint as she is";
}

TEST_F(DolvaneTest, ThePartnerTakesLessFromBeastsAndABeastCannotFellHerFromThirtyPercent) {
  struct Case {
    int32_t hp, maxHp, damage;
    bool beast;
    int32_t taken;
  };
  // A beast's damage drops to three quarters, 40 to 30. If that would still kill her and she has
  // at least 30 % of her health, she keeps 1 point: 100 becomes 75, which is more than 60, so she
  // takes 59. At 15 of 60, or 25 %, she takes the full 75. The last row would overflow 32 bits as
  // soon as the health is multiplied for the percentage.
  const std::vector<Case> cases = {
      {60, 60, 100, true, 59},
      {15, 60, 100, true, 75},
      {18, 60, 100, true, 17},  // exactly 30 %
      {60, 60, 100, false, 100},
      {60, 60, 40, true, 30},
      {400'000'000, 1'000'000'000, 2'000'000'000, true, 399'999'999},  // 30 % worked out in 64 bits
  };
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  CActor& foe = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 4, 3);
  for (const Case& c : cases) {
    partner.hp_ = c.hp;
    partner.maxHp_ = c.maxHp;
    // One bit per race, so the foe is exactly one race at a time; Ear is the one used here as a
    // beast.
    foe.raceBits_ = c.beast ? 1u << static_cast<unsigned>(eActorRace::Ear) : 1u << static_cast<unsigned>(eActorRace::Human);
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.attacker = &foe;
    result.target = &partner;
    result.damage = c.damage;
    DamageRequest request;
    partner.GetBehaviour()->FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, c.taken) << c.hp << "/" << c.maxHp << " hit for " << c.damage;
  }
  // Another category takes it whole.
  CActor& enemy = cast(kDolvane, eActorCategory::Enemy, 1, 5, 3);
  foe.raceBits_ = 1u << static_cast<unsigned>(eActorRace::Ear);
  DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
  result.attacker = &foe;
  result.damage = 100;
  DamageRequest request;
  enemy.GetBehaviour()->FilterIncomingDamage(result, request);
  EXPECT_EQ(result.damage, 100);
}

TEST_F(DolvaneTest, TheRaisedExperienceLiesBetweenOnceAndAHalfAndTwice) {
  struct Case {
    uint64_t exp;
    uint32_t draw;
    uint64_t raised;
  };
  // The rows fit exp + exp/5 + draw % (exp - exp/5) in whole numbers. For 10 that is 12 plus 0 to
  // 7: draw 7 gives 19 and draw 8 wraps round to 12. For 1 the fifth is 0 and the span 1, so it
  // stays 1. The last row is half the 64-bit range, where even the highest raise would still fit.
  const std::vector<Case> cases = {
      {1, 0, 1}, {1, 12345, 1}, {10, 0, 12}, {10, 7, 19}, {10, 8, 12}, {5, 3, 9},
      {std::numeric_limits<uint64_t>::max() / 2, 0, std::numeric_limits<uint64_t>::max() / 2 +
                                                         std::numeric_limits<uint64_t>::max() / 10},
  };
  for (const Case& c : cases) EXPECT_EQ(Dolvane::RaisedExp(c.exp, c.draw), c.raised) << c.exp << " draw " << c.draw;
}

TEST_F(DolvaneTest, ThePartnersRaiseIsOneRollPerBatchAndOnlyForHerKills) {
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  CActor& mine = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 5, 2);
  CActor& alsoMine = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 5, 4);
  CActor& theirs = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 6, 3);
  int raisedBatches = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // Set back for each seed, or a raise from one round would be raised again in the next.
    mine.exp_ = alsoMine.exp_ = theirs.exp_ = 10;
    // Each entry pairs the dead with the killer; the third was felled by the player and must keep
    // its 10 points.
    std::vector<DeadInfo> deaths = {{&mine, &partner}, {&alsoMine, &partner}, {&theirs, player_}};
    GameRandom::Instance().setSeed(seed);
    partner.GetBehaviour()->OnActorsRemoved(deaths);
    EXPECT_EQ(theirs.exp_, 10u) << "seed " << seed;
    EXPECT_EQ(mine.exp_ == 10, alsoMine.exp_ == 10) << "one roll for the batch, seed " << seed;
    // A raise of 10 gives at least 12, so any value other than 10 shows that the roll succeeded.
    if (mine.exp_ != 10) {
      ++raisedBatches;
      EXPECT_GE(mine.exp_, 12u);
      EXPECT_LE(mine.exp_, 19u);
    }
  }
  // Some seeds must raise and some must not: a raise that came every time, or not once, would pass
  // the checks inside the loop.
  EXPECT_GT(raisedBatches, 0);
  EXPECT_LT(raisedBatches, 40);
}

TEST_F(DolvaneTest, DrunkMakesThePartnerAndTheBossHardDrinkersForTheSameTurns) {
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Boss, eActorCategory::Enemy}) {
    freshFloor();
    CActor& d = cast(kDolvane, category, 1, 3, 3);
    DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
    result.request.formula = eDamageFormula::ConditionOnly;
    result.condition = static_cast<int>(eConditionType::Drunk);
    result.duration = 7;
    // The result is built by hand and given straight to OnDamaged, so no hit roll or resistance
    // decides whether she gets drunk.
    d.GetBehaviour()->OnDamaged(result);
    const bool hardDrinker = d.conditions_.IsActive(static_cast<int>(eConditionType::HardDrinker));
    EXPECT_EQ(hardDrinker, category != eActorCategory::Enemy) << static_cast<int>(category);
  }
}

TEST_F(DolvaneTest, APlainAttackIsFollowedByAPetStrikeNowAndThen) {
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  cast(kDolvaneFoe, eActorCategory::Enemy, 1, 4, 3, 100000);
  IActorImpl& behaviour = *partner.GetBehaviour();
  int attacks = 0;
  int followed = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Empties the queue before each seed, so that its size below counts this attack alone.
    CActionManager::DestroyInstance();
    GameRandom::Instance().setSeed(seed);
    behaviour.ChooseSkill(false);
    // Rounds in which she chose nothing or some other skill are left out, as the pet strike
    // follows the plain attack, skill 0.
    if (behaviour.GetChosenMethod() == nullptr || behaviour.GetChosenMethod()->GetSkillId() != 0) continue;
    ASSERT_TRUE(behaviour.PerformAttack()) << "seed " << seed;
    ++attacks;
    // One action is the plain attack alone; two mean the pet strike was queued behind it.
    const size_t queued = CActionManager::GetInstance()->GetQueueSize();
    EXPECT_LE(queued, 2u);
    followed += queued == 2 ? 1 : 0;
  }
  CActionManager::DestroyInstance();
  EXPECT_GT(attacks, 100) << "the foe beside her holds the barrage back: her plain attack it is";
  // The bounds are wide: at one in twenty, 200 attacks would bring about 10 strikes against a
  // limit of 50. The seeds are fixed, so the count does not change from run to run.
  EXPECT_GT(followed, 0);
  EXPECT_LT(followed, attacks / 4) << "about one in twenty";
}

TEST_F(DolvaneTest, GriffoldStrikeIsNeverChosenAndLungesOnlyHerPet) {
  everyHitLands();
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  CActor& foe = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 4, 3, 500);
  auto* strike = methodAt<GriffoldStrike>(partner, 1);
  ASSERT_NE(strike, nullptr);
  // CanUse refuses her, which keeps the strike out of her own choice of skills; it still works
  // when it is run directly.
  EXPECT_FALSE(strike->CanUse(&partner));
  use(partner, 1, &foe);
  EXPECT_FLOAT_EQ(strike->LastHitTime(), GriffoldStrike::kLungeHitAt);
  EXPECT_LT(foe.hp_, 500);

  // Run for another type it hits at once and lunges nothing.
  partner.actorType_ = kDolvaneFoe;
  // Clears the lunge of the first strike, so that the timer checked at the end can only come from
  // the second.
  dolvaneOf(partner).PlacePet();
  const int before = foe.hp_;
  CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(&partner, &foe, strike));
  settle();
  // Put back before the checks, so that the actor matches its behaviour again for whatever
  // follows.
  partner.actorType_ = kDolvane;
  EXPECT_FLOAT_EQ(strike->LastHitTime(), 0.0f);
  EXPECT_LT(foe.hp_, before);
  EXPECT_FLOAT_EQ(dolvaneOf(partner).LungeTimer(), 0.0f);
}

TEST_F(DolvaneTest, GriffoldBarrageWaitsForNoHostileBesideHer) {
  struct Case {
    const char* name;
    Orrin::Primitive::QzPoint at;
    eActorCategory category;
    bool usable;
  };
  // She stands at (3,3). A hostile on a side or a diagonal blocks the barrage, a neutral in the
  // same place does not, and an enemy three columns away is too far to matter.
  const std::vector<Case> cases = {
      {"no one near", {6, 4}, eActorCategory::Enemy, true},
      {"an enemy beside her", {4, 3}, eActorCategory::Enemy, false},
      {"an enemy on a diagonal", {4, 4}, eActorCategory::Enemy, false},
      {"a neutral beside her", {4, 3}, eActorCategory::NonPlayer, true},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
    cast(kDolvaneFoe, c.category, 1, c.at.x, c.at.y);
    EXPECT_EQ(methodAt<GriffoldBarrage>(partner, 2)->CanUse(&partner), c.usable) << c.name;
  }
  // Across a wall corner the diagonal foe still stands beside her.
  freshFloor();
  // The two walls flank the diagonal from (3,3) to (4,4), so no step could be taken across it. The
  // test for a foe beside her goes by position and ignores them.
  wall(4, 3);
  wall(3, 4);
  CActor& cornered = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  cast(kDolvaneFoe, eActorCategory::Enemy, 1, 4, 4);
  EXPECT_FALSE(methodAt<GriffoldBarrage>(cornered, 2)->CanUse(&cornered)) << "a foe across a wall corner";

  freshFloor();
  CActor& partner = cast(kDolvane, eActorCategory::Friend, 1, 3, 3);
  // (3,1) touches the player's cell (2,2) diagonally but is two rows from the partner, so it is
  // the player's surroundings that decide.
  CActor& nearPlayer = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 3, 1);
  CActor& far = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 6, 4);
  auto* barrage = methodAt<GriffoldBarrage>(partner, 2);
  EXPECT_TRUE(barrage->CanTarget(&partner, &nearPlayer)) << "beside the player";
  EXPECT_FALSE(barrage->CanTarget(&partner, &far)) << "the partner's aims only beside the player";
  CActor& boss = cast(kDolvane, eActorCategory::Boss, 1, 5, 5);
  // The boss is not bound by that rule and may aim at the player directly.
  EXPECT_TRUE(methodAt<GriffoldBarrage>(boss, 2)->CanTarget(&boss, player_));
}

TEST_F(DolvaneTest, ThePlayersPetFliesFromAboveHerCellToTheTarget) {
  everyHitLands();
  CActor& d = cast(kDolvane, eActorCategory::Player, 1, 1, 3);
  CActor& foe = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 6, 3, 500);
  d.facing_ = 2;
  auto* barrage = methodAt<GriffoldBarragePlayer>(d, 1);
  ASSERT_NE(barrage, nullptr);
  use(d, 1, &foe);
  const float ox = d.pixelOffset_.x;
  // Cells are 100 pixels wide: column 1 gives 100, and facing east moves the start 20 further on
  // and 80 up. Her own pixel offset is part of both x values and so drops out of the length.
  EXPECT_FLOAT_EQ(barrage->LastLaunch().x, 100.0f + ox + 20.0f);
  EXPECT_FLOAT_EQ(barrage->LastLaunch().y, 300.0f - 80.0f);
  EXPECT_FLOAT_EQ(barrage->LastStrikePoint().x, 600.0f + ox);
  EXPECT_FLOAT_EQ(barrage->LastStrikePoint().y, 300.0f);
  const float length = std::hypot(480.0f, 80.0f);  // about 487
  // Worked out: 0.25 + 0.0005 × 487 is about 0.493 s, so a farther target is hit later.
  EXPECT_NEAR(barrage->LastHitTime(), 0.25f + 0.0005f * length, 1e-4f);
  EXPECT_LT(foe.hp_, 500);
}

// The flight's reach along her facing: walls stop it unless CannonShot carries
// it on, and each CannonShot point lengthens it by a cell.
TEST_F(DolvaneTest, ThePlayersPetReachesByCannonShotThroughWalls) {
  struct Case {
    const char* name;
    uint16_t cannon;
    int wallAt;  // a wall on her row at this column, 0 for none
    int foeAt;
    bool struck;
  };
  // She is in column 1, so column 11 is ten cells off and column 13 twelve. Two points of
  // CannonShot stretch ten to exactly twelve, and the last row needs both effects at once, the
  // wall passed and the longer reach.
  const std::vector<Case> cases = {
      {"ten cells, no orb", 0, 0, 11, true},
      {"the twelfth cell, no orb", 0, 0, 13, false},
      {"the twelfth cell, CannonShot 2", 2, 0, 13, true},
      {"behind a wall, no orb", 0, 4, 6, false},
      {"behind a wall, CannonShot 2", 2, 4, 13, true},
  };
  for (const Case& c : cases) {
    freshFloor();
    everyHitLands();
    if (c.wallAt > 0) wall(c.wallAt, 3);
    CActor& d = cast(kDolvane, eActorCategory::Player, 1, 1, 3);
    CActor& foe = cast(kDolvaneFoe, eActorCategory::Enemy, 1, c.foeAt, 3, 500);
    if (c.cannon > 0) wearWithOrb(d, eEquipSlot::Weapon, eOrbType::CannonShot, c.cannon);
    d.facing_ = 2;
    // No target is given, so the foe can be struck only if the flight itself finds it on the line.
    use(d, 1, nullptr);
    EXPECT_EQ(foe.hp_ < 500, c.struck) << c.name;
  }
}

// Where none of the line is in view, her own cell included, no flight is
// shown: the hit comes at the launch, 0.15 s in.
TEST_F(DolvaneTest, ThePlayersPetOverALineOutOfViewHitsAtTheLaunch) {
  everyHitLands();
  // East of the room's seen edge (column 8) everything lies in the dark.
  CActor& d = cast(kDolvane, eActorCategory::Player, 1, 10, 3);
  CActor& foe = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 12, 3, 500);
  d.facing_ = 2;
  auto* barrage = methodAt<GriffoldBarragePlayer>(d, 1);
  ASSERT_NE(barrage, nullptr);
  use(d, 1, &foe);
  // A flight over these two cells would take about 0.35 s by the timing checked above, so 0.15 can
  // only be the launch.
  EXPECT_FLOAT_EQ(barrage->LastHitTime(), 0.15f);
  EXPECT_LT(foe.hp_, 500);
}

// A strike that misses shows no spark and no hurt motion; one that lands shows both.
TEST_F(DolvaneTest, APetStrikeThatMissesShowsNoSpark) {
  int misses = 0;
  int hits = 0;
  // Runs until a miss and a hit have both been seen; the limit of 120 seeds keeps it from going on
  // for ever.
  for (uint32_t seed = 1; seed <= 120 && (misses == 0 || hits == 0); ++seed) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& d = cast(kDolvane, eActorCategory::Player, 1, 1, 3);
    CActor& foe = cast(kDolvaneFoe, eActorCategory::Enemy, 1, 4, 3, 500);
    d.facing_ = 2;
    auto* barrage = methodAt<GriffoldBarragePlayer>(d, 1);
    ASSERT_NE(barrage, nullptr);
    // A sequence of its own collects the steps, so they can be counted without being played.
    CCommandController sequence;
    barrage->Prepare(&d, &foe, &sequence);
    ASSERT_TRUE(barrage->CanExecute());
    // Set by hand so that the strike builds its visible steps, which are what is being counted.
    barrage->shown_ = true;
    barrage->Execute();
    const int hurt = CountSteps(sequence, eCommandType::DamageAnim);
    // One spark for each hurt motion: a miss must give 0 and 0, a hit the same number of both.
    EXPECT_EQ(CountSteps(sequence, eCommandType::PlayOneShotEffect), hurt) << "seed " << seed;
    (hurt > 0 ? hits : misses) += 1;
  }
  EXPECT_GT(misses, 0) << "no seed missed";
  EXPECT_GT(hits, 0);
}

TEST_F(DolvaneTest, TheGrabTakesOnlyDistantTargetsAndPullsToTheFarthestFreeRing) {
  struct Case {
    int rank;
    int distance;
    bool targets;
  };
  // For ranks 2 and 4 the target must be farther off than the rank, so 2 is refused at rank 2 and
  // 3 accepted. Rank 5 takes even a neighbour.
  for (const Case& c : std::vector<Case>{{2, 2, false}, {2, 3, true}, {4, 4, false}, {4, 5, true}, {5, 1, true}}) {
    freshFloor();
    CActor& d = cast(kDolvane, eActorCategory::Enemy, c.rank, 2 + c.distance, 2);
    EXPECT_EQ(methodAt<HandGravitate>(d, 2)->CanTarget(&d, player_), c.targets)
        << "rank " << c.rank << " at " << c.distance;
  }
  for (uint32_t seed : {3u, 5u, 8u}) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& d = cast(kDolvane, eActorCategory::Enemy, 2, 6, 2);
    use(d, 2, player_);
    const auto at = player_->GetPoints();
    // She stands four cells from the player. At rank 2 the farthest ring is 2, and the seeds vary
    // which of its cells is taken.
    EXPECT_EQ(std::max(std::abs(at.x - 6), std::abs(at.y - 2)), 2) << "seed " << seed;
    EXPECT_TRUE(turns_->GetRunner().IsInMovedQueue(player_)) << "moved as after a step";
  }
  // Ring 2 taken: ring 1 it is.
  freshFloor();
  CActor& crowded = cast(kDolvane, eActorCategory::Enemy, 2, 6, 2);
  // The ring is filled with the player as mover, because it is the player who would have to enter
  // those cells.
  fillRing(crowded.GetPoints(), 2, *player_);
  use(crowded, 2, player_);
  const auto pulled = player_->GetPoints();
  EXPECT_EQ(std::max(std::abs(pulled.x - 6), std::abs(pulled.y - 2)), 1) << "at " << pulled.x << "," << pulled.y;

  // Rank 0 has no rings: the grab only.
  freshFloor();
  CActor& weak = cast(kDolvane, eActorCategory::Enemy, 0, 5, 2);
  use(weak, 2, player_);
  EXPECT_EQ(player_->GetPoints().x, 2);
  // No destination is what separates a grab without a pull from a pull that happened to fail.
  EXPECT_EQ(methodAt<HandGravitate>(weak, 2)->Destination(), std::nullopt);
}

// A shield with Heavy in its slots holds against the arm up to rank 3: only
// the grab plays and the slip line is logged.
TEST_F(DolvaneTest, AHeavyShieldHoldsAgainstTheGrabUpToRankThree) {
  struct Case {
    const char* name;
    int rank;
    eOrbType orb;
    bool held;
  };
  const std::vector<Case> cases = {
      {"Heavy against rank 3", 3, eOrbType::Heavy, true},
      {"Heavy against rank 4", 4, eOrbType::Heavy, false},
      {"another orb against rank 3", 3, eOrbType::CannonShot, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    // Five cells off, so that both ranks accept the player as a target: rank 4 needs a distance
    // above 4.
    CActor& d = cast(kDolvane, eActorCategory::Enemy, c.rank, 7, 2);
    wearWithOrb(*player_, eEquipSlot::Shield, c.orb);
    // The slip line of an earlier case must not be found again in this one.
    MessageLog::getInstance().Clear();
    use(d, 2, player_);
    // Column 2 is enough to tell: a pull at rank 4 ends at most four cells from column 7, so in
    // column 3 or beyond.
    EXPECT_EQ(player_->GetPoints().x == 2, c.held) << c.name;
    bool slipped = false;
    for (const std::string& line : lines()) slipped = slipped || line.find("slips from") != std::string::npos;
    EXPECT_EQ(slipped, c.held) << c.name;
  }
}

TEST_F(DolvaneTest, TheBlinkLandsBesideTheTargetWithinHerRangeNeverOnHerOwnCell) {
  // The cells around the player at (2,2) that lie within 4 of the boss at (6,2). Those in column 1
  // are five away and drop out.
  const std::set<std::pair<int, int>> besideWithinFour = {{2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}};
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& boss = cast(kDolvane, eActorCategory::Boss, 3, 6, 2);
    use(boss, 6, player_);
    const auto at = boss.GetPoints();
    EXPECT_TRUE(besideWithinFour.count({at.x, at.y})) << "seed " << seed << " at " << at.x << "," << at.y;
  }
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    // She already stands beside the player here, so her own cell would fit the rule and has to be
    // ruled out by itself.
    CActor& boss = cast(kDolvane, eActorCategory::Boss, 3, 3, 2);
    use(boss, 6, player_);
    const auto at = boss.GetPoints();
    EXPECT_TRUE(CDungeonMap::IsAdjacent(at, player_->GetPoints())) << "seed " << seed;
    EXPECT_FALSE(at.x == 3 && at.y == 2) << "another side, seed " << seed;
  }
}

TEST_F(DolvaneTest, TheBlinkWithNoFreeCellStaysPut) {
  CActor& boss = cast(kDolvane, eActorCategory::Boss, 0, 3, 2);
  // Every free cell of the square of 2 around (3,2) taken.
  for (int y = 0; y <= 4; ++y) {
    for (int x = 1; x <= 5; ++x) {
      if (map_.GetCell(x, y)->GetObj(eGameObjType::Actor) == nullptr && map_.CanEnter(map_.GetCell(x, y), &boss, false)) {
        cast(kDolvaneFoe, eActorCategory::NonPlayer, 1, x, y);
      }
    }
  }
  use(boss, 6, player_);
  EXPECT_EQ(boss.GetPoints().x, 3);
  EXPECT_EQ(boss.GetPoints().y, 2);
  EXPECT_EQ(methodAt<Teleport>(boss, 6)->Destination(), std::nullopt);
}

TEST_F(DolvaneTest, EverySkillEndsAliveSeenOrUnseen) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    Orrin::Primitive::QzPoint at;
    int method;
  };
  // The places suit each skill at rank 3: the punch reaches 6, the grab needs more than 3 cells
  // and gets 4, the blink covers exactly 4, and the pet strike has its target next to her.
  const std::vector<Case> cases = {
      {"punch", eActorCategory::Enemy, 3, {5, 2}, 1},
      {"grab", eActorCategory::Enemy, 3, {6, 2}, 2},
      {"blink", eActorCategory::Boss, 3, {6, 2}, 6},
      {"boss pet strike", eActorCategory::Boss, 3, {3, 2}, 1},
  };
  for (const Case& c : cases) {
    // She is cast inside the lambda so that each run sets up its own actor, and the pointers
    // returned name whose end states are compared.
    const auto both = SkillRun(29, [&]() -> std::vector<CActor*> {
      CActor& d = cast(kDolvane, c.category, c.rank, c.at.x, c.at.y, 300);
      use(d, c.method, player_);
      return {&d, player_};
    });
    ExpectSeenAndUnseenAlike(both, c.name);
  }
}

}  // namespace
}  // namespace orrin::test
