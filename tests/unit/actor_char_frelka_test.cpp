// Frelka: her lists and rows by category, Freezing on foes and on the
// player's side (the rank table, a Mivrosa near, the sun bathing orb), the
// melt after moves and by the orb's roll, the water a melt leaves, the
// player's rows by weapon and her standing rows.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorflags.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/chars/frelka.h"
#include "game/actor/moveai.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/effecttypes.h"
#include "game/item/drugimpl.h"
#include "game/item/orbdata.h"
#include "game/sound/setypes.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

constexpr int kFrelkaType = Frelka::kActorType;
constexpr int kFrelkaMivrosa = ActorTypeOf(eActorType::Mivrosa);
constexpr int kFrelkaPlainType = 12;

class FrelkaTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    addTexts({{"const_g_pszFreezingMessage_0", "{0} freezes {1}"},
              {"const_g_pszFreezingMessage_1", "kept warm by {0}"},
              {"const_g_pszConditionMessages_4", "slow {0}"},
              {"const_g_pszConditionMessages_8", "frozen {0}"}});
  }
  // n unfrozen drugs in the actor's bag.
  void fill(CActor& actor, int n) {
    // A fatal assertion here leaves just this helper, so a caller that must stop too wraps the
    // call in ASSERT_NO_FATAL_FAILURE.
    for (int i = 0; i < n; ++i) {
      ASSERT_NE(actor.inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Drug), 0), nullptr);
    }
  }
  static int frozen(const CActor& actor) {
    int n = 0;
    for (IItemImpl* item : actor.inventory_->Items()) n += (item->flags_ & ItemStateFlags::Frozen) != 0;
    return n;
  }
  static int linesWith(const std::string& part) {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos;
    return n;
  }
  void sunBathing(CActor& actor, uint32_t rate) {
    // The rate is a percentage: the melt roll succeeds when a draw modulo 100 falls below it.
    orb<RateOrb>(wear(actor, eEquipSlot::Amulet), eOrbType::SunBathing).rate = rate;
  }
};

TEST_F(FrelkaTest, ThePlayerHasHerRowsAndTheGeneralListOthersIceAttackAndFreezing) {
  CActor& player = cast(kFrelkaType, eActorCategory::Player, 0, 3, 4);
  EXPECT_EQ(MethodClassNamesOf(player),
            (std::vector<std::string>{typeid(CGeneralAttack).name(), typeid(CGeneralBarrage).name(),
                                      typeid(CGeneralSpreadBarrage).name(), typeid(CGeneralAroundBarrage).name(),
                                      typeid(CGeneralPenetrateBarrage).name()}));
  const std::vector<AnimDef>& rows = player.GetAnimTable();
  ASSERT_GT(rows.size(), 52u);
  EXPECT_EQ(rows[AnimIndex::Walk].frameCount, 14);
  EXPECT_EQ(rows[AnimIndex::Walk].fps, 20);
  EXPECT_EQ(rows[AnimIndex::Walk].loops, -1);
  EXPECT_EQ(rows[AnimIndex::Attack + 3].frameCount, 8);
  EXPECT_EQ(rows[AnimIndex::Attack + 3].fps, 30);
  EXPECT_EQ(rows[AnimIndex::Damage].frameCount, 1);
  EXPECT_EQ(rows[AnimIndex::Sleep].fps, 12);
  EXPECT_EQ(rows[AnimIndex::SpellCardChant].frameCount, 2);
  EXPECT_EQ(rows[Frelka::kPlayerFidgetAnim].frameCount, 15);
  EXPECT_EQ(rows[Frelka::kPlayerFidgetAnim].fps, 10);
  EXPECT_EQ(rows[Frelka::kPlayerCastAnim].frameCount, 12);
  EXPECT_EQ(rows[Frelka::kPlayerExtraAnim].loops, -1);
  // Reference for the loop below: outside the player category, her walk row must have the same
  // frames as the row of this other type.
  const CActor& plain = cast(kFrelkaPlainType, eActorCategory::Enemy, 0, 2, 4);
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::NonPlayer, eActorCategory::Enemy,
                                  eActorCategory::Boss}) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(category)));
    CActor& f = cast(kFrelkaType, category, 0, 4, 4);
    ASSERT_EQ(MethodClassNamesOf(f), (std::vector<std::string>{typeid(IceAttack).name(), typeid(Freezing).name()}));
    EXPECT_EQ(f.GetTerrainValue(kBesideFireTerrainClass), 50);
    EXPECT_EQ(f.GetAnimTable()[AnimIndex::Walk].frames, plain.GetAnimTable()[AnimIndex::Walk].frames)
        << "the table as the data gives it";
    const CAttackMethod& freezing = *f.GetBehaviour()->GetAttackMethod(Frelka::kFreezingIndex);
    EXPECT_EQ(freezing.GetSkillId(), 14);
    EXPECT_EQ(freezing.attackKind_, 4);
    EXPECT_EQ(freezing.damageFormula_, 0);
    EXPECT_EQ(freezing.reachShape_, eReachShape::Adjacent);
    EXPECT_EQ(freezing.weight_, 15);
    auto* ice = methodAt<IceAttack>(f, 0);
    ice->Prepare(&f, player_, nullptr);
    EXPECT_EQ(ice->swingSe_, SETypeOf(eSEType::SE0300));
    for (const auto& hit : ice->hitEffects_) {
      EXPECT_EQ(hit.look.effectId, EffectTypeOf(eEffectType::hit_yuki));
      EXPECT_EQ(hit.seId, SETypeOf(eSEType::SE0300));
    }
    map_.DestroyGameObj(&f);
  }
}

TEST_F(FrelkaTest, FreezingFreezesThePlayersItemsByRankAndMoreWithAMivrosaNear) {
  struct Case {
    int rank;
    bool mivrosa;
    int items;
    int frozen;
  };
  // The item count follows the rank: rank 4 alone takes 3 of 5 items. A living Mivrosa near raises
  // it, so rank 3 goes from 2 to all 5 items, yet rank 5 stays at 0 with or without one. The last
  // case has an empty bag, where nothing is frozen and no line is written.
  const Case cases[] = {{0, false, 5, 1}, {1, true, 5, 3}, {3, false, 5, 2}, {3, true, 5, 5},
                        {4, false, 5, 3}, {5, false, 5, 0}, {5, true, 5, 0}, {3, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + (c.mivrosa ? " with a Mivrosa" : ""));
    freshFloor();
    CActor& f = cast(kFrelkaType, eActorCategory::Enemy, c.rank, 3, 2);
    if (c.mivrosa) cast(kFrelkaMivrosa, eActorCategory::Enemy, 0, 4, 2);
    // A dead Mivrosa near counts for nothing.
    CActor& dead = cast(kFrelkaMivrosa, eActorCategory::Enemy, 0, 3, 3);
    dead.hp_ = 0;
    ASSERT_NO_FATAL_FAILURE(fill(*player_, c.items));
    use(f, Frelka::kFreezingIndex, player_);
    EXPECT_EQ(frozen(*player_), c.frozen);
    // One line is written per item frozen, so the line count equals the frozen count as long as
    // the bag starts free of ice.
    EXPECT_EQ(linesWith(" freezes "), c.frozen);
    EXPECT_FALSE(player_->HasCondition(eConditionType::Freeze)) << "her touch freezes the bag, not the body";
  }
}

TEST_F(FrelkaTest, FrozenItemsAreSkippedAndTheOrbKeepsTheBagWarm) {
  CActor& f = cast(kFrelkaType, eActorCategory::Enemy, 4, 3, 2);
  ASSERT_NO_FATAL_FAILURE(fill(*player_, 3));
  // Rank 4 can take 3 items. With one of the three already frozen it freezes the other two and
  // writes two lines; the second use finds none and writes nothing.
  player_->inventory_->Items()[0]->flags_ |= ItemStateFlags::Frozen;
  use(f, Frelka::kFreezingIndex, player_);
  EXPECT_EQ(frozen(*player_), 3) << "the two still free of ice";
  EXPECT_EQ(linesWith(" freezes "), 2);
  use(f, Frelka::kFreezingIndex, player_);
  EXPECT_EQ(linesWith(" freezes "), 2) << "nothing left to freeze: no line";
  freshFloor();
  CActor& g = cast(kFrelkaType, eActorCategory::Enemy, 4, 3, 2);
  ASSERT_NO_FATAL_FAILURE(fill(*player_, 3));
  // The rate is 0 and the bag is still kept warm: wearing the orb is enough here, unlike the melt,
  // where a rate of 0 never succeeds.
  sunBathing(*player_, 0);
  use(g, Frelka::kFreezingIndex, player_);
  EXPECT_EQ(frozen(*player_), 0);
  EXPECT_EQ(linesWith("kept warm by "), 1);
}

TEST_F(FrelkaTest, ARankPastTheTableTakesItsLastEntryWithALineNamingTheType) {
  LogCapture log;
  // Rank 9 lies past the table, so the last entry, 0, is used and a line is logged. Rank 4 is
  // inside it: it gives 9 with a Mivrosa near and logs nothing.
  EXPECT_EQ(Freezing::ItemCount(9, true, kFrelkaType), 0);
  EXPECT_EQ(Freezing::ItemCount(4, true, kFrelkaType), 9);
  const std::string text = log.text();
  EXPECT_NE(text.find("Freezing: actor type 5 has rank byte 9"), std::string::npos) << text;
  EXPECT_EQ(text.find("rank byte 4"), std::string::npos);
}

TEST_F(FrelkaTest, AsThePartnerSheSlowsAndFreezesAnEnemyAndAnEnemyFreezesThePartnersBag) {
  CActor& partner = cast(kFrelkaType, eActorCategory::Friend, 0, 3, 3);
  CActor& foe = cast(kFrelkaPlainType, eActorCategory::Enemy, 0, 4, 3);
  // When she is the partner and the target an enemy, the skill sets conditions on the body;
  // against the player's side, below, it touches the bag and leaves the Freeze condition off.
  use(partner, Frelka::kFreezingIndex, &foe);
  EXPECT_TRUE(foe.HasCondition(eConditionType::Slow));
  EXPECT_TRUE(foe.HasCondition(eConditionType::Freeze));
  CActor& enemy = cast(kFrelkaType, eActorCategory::Enemy, 3, 3, 4);
  ASSERT_NO_FATAL_FAILURE(fill(partner, 4));
  use(enemy, Frelka::kFreezingIndex, &partner);
  EXPECT_EQ(frozen(partner), 2);
  EXPECT_FALSE(partner.HasCondition(eConditionType::Freeze));
}

TEST_F(FrelkaTest, SheMeltsAfterAMoveOntoFireOrBesideHeatNeverStandingStillOrAsABystander) {
  struct Case {
    const char* name;
    eActorCategory category;
    bool fireUnder;
    bool heatedNeighbour;
    bool moved;
    bool melts;
  };
  const Case cases[] = {
      {"onto a fire", eActorCategory::Enemy, true, false, true, true},
      {"beside a heated cell", eActorCategory::Enemy, false, true, true, true},
      {"as the partner", eActorCategory::Friend, false, true, true, true},
      {"as the player", eActorCategory::Player, false, true, true, true},
      {"standing still beside heat", eActorCategory::Enemy, false, true, false, false},
      {"a bystander", eActorCategory::NonPlayer, true, true, true, false},
      {"dry and cool", eActorCategory::Enemy, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    if (c.fireUnder) {
      ASSERT_NE(putLandform(eLandformType::Fire, 4, 3), nullptr);
    }
    CActor& f = cast(kFrelkaType, c.category, 0, 4, 3);
    // The flag is set by hand on the diagonal neighbour of (4, 3), so the heat mark alone, without
    // a fire beside her, is enough to melt her.
    if (c.heatedNeighbour) map_.GetCell(5, 4)->terrainFlags_ |= TerrainBesideFire;
    if (c.moved) {
      // The heat check belongs to the move. A turn spent standing goes through OnTurnAI instead,
      // and there the same heated cell must do nothing.
      f.OnMoved();
    } else {
      f.GetBehaviour()->OnTurnAI();
    }
    // The whole text is compared, so a second death record would fail as well. The line holds type
    // 5 and attack type 16, the attack type that leaves water in the melt test below.
    EXPECT_EQ(deathsNow(), c.melts ? "5:16:-1\n" : "");
  }
}

TEST_F(FrelkaTest, EachSunBathingNeighbourRollsItsRateAndOneRecordComesOfIt) {
  int melted = 0, spared = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // Predicts the turn's rolls: the first two draws after seeding, modulo 100. With a rate of 30,
    // draws of 45 and 12 melt her by the second neighbour, while 45 and 30 spare her because the
    // roll must be below the rate.
    const uint32_t d1 = GameRandom::Instance().nextUInt32() % 100;
    const uint32_t d2 = GameRandom::Instance().nextUInt32() % 100;
    freshFloor();
    CActor& f = cast(kFrelkaType, eActorCategory::Enemy, 0, 4, 3);
    // North (4,2) rolls first, then east (5,3).
    CActor& a = cast(kFrelkaPlainType, eActorCategory::Enemy, 0, 4, 2);
    CActor& b = cast(kFrelkaPlainType, eActorCategory::Enemy, 0, 5, 3);
    sunBathing(a, 30);
    sunBathing(b, 30);
    // Seeded again because setting up the floor and its actors may draw from the same generator;
    // the turn must begin with the draws predicted above.
    GameRandom::Instance().setSeed(seed);
    f.GetBehaviour()->OnTurnAI();
    const bool melts = d1 < 30 || d2 < 30;
    EXPECT_EQ(deathsNow(), melts ? "5:16:-1\n" : "") << "seed " << seed;
    (melts ? melted : spared) += 1;
  }
  EXPECT_GT(melted, 0);
  EXPECT_GT(spared, 0);
}

TEST_F(FrelkaTest, TheOrbSparesARestrictedBystanderOrDeathProofFrelkaButHeatDoesNot) {
  for (const char* which : {"bystander", "death-proof", "confused", "rate 0"}) {
    SCOPED_TRACE(which);
    freshFloor();
    const std::string w = which;
    CActor& f = cast(kFrelkaType, w == "bystander" ? eActorCategory::NonPlayer : eActorCategory::Enemy, 0, 4, 3);
    if (w == "death-proof") f.stableFlags_ |= 1u << static_cast<unsigned>(eStableState::InvalidDeath);
    if (w == "confused") f.conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, false);
    CActor& warm = cast(kFrelkaPlainType, eActorCategory::Enemy, 0, 4, 2);
    // At rate 100 the roll would succeed on every draw, so in the first three cases a missing
    // death shows that the orb was refused. The fourth leaves her unrestricted and lets the rate
    // of 0 fail the roll.
    sunBathing(warm, w == "rate 0" ? 0 : 100);
    f.GetBehaviour()->OnTurnAI();
    EXPECT_EQ(deathsNow(), "");
    if (w == "death-proof") {
      // The InvalidDeath flag stops the orb's melt but not the one by heat, which comes after a
      // move.
      map_.GetCell(5, 4)->terrainFlags_ |= TerrainBesideFire;
      f.OnMoved();
      EXPECT_EQ(deathsNow(), "5:16:-1\n") << "heat melts her all the same";
    }
  }
}

TEST_F(FrelkaTest, AMeltLeavesNaturalWaterUnlessHerBagIsFull) {
  CActor& f = cast(kFrelkaType, eActorCategory::Friend, 0, 4, 3);
  const auto waters = [&f] {
    int n = 0;
    for (IItemImpl* item : f.inventory_->Items()) {
      // Category and type are tested together, since item types are numbered within their
      // category.
      n += item->IsCategory(eItemCategory::Drug) && item->type_ == static_cast<int>(eDrugType::NaturalWater);
    }
    return n;
  };
  // ConfirmDeath returns true in all three calls, so she dies either way; attack type 16 is what
  // adds the water.
  EXPECT_TRUE(f.GetBehaviour()->ConfirmDeath(DeadInfo{.victim = &f, .attackType = 0}));
  EXPECT_EQ(waters(), 0) << "a blow, no melt";
  EXPECT_TRUE(f.GetBehaviour()->ConfirmDeath(DeadInfo{.victim = &f, .attackType = 16}));
  EXPECT_EQ(waters(), 1);
  while (!f.inventory_->IsFull()) ASSERT_NE(f.inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Drug), 0), nullptr);
  const size_t before = f.inventory_->Items().size();
  EXPECT_TRUE(f.GetBehaviour()->ConfirmDeath(DeadInfo{.victim = &f, .attackType = 16}));
  EXPECT_EQ(f.inventory_->Items().size(), before);
}

TEST_F(FrelkaTest, ThePlayersRowsFollowHerWeaponsTwoWeaponsGoDualEvenWithATwoHandedFirst) {
  ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
  using Set = Frelka::eSet;
  const auto& base = Frelka::BaseRecords();
  using enum eOverlayKind;
  constexpr eOverlaySide side = eOverlaySide::PlayerSide;
  // The overlays are compared by address, so the functions must hand back references to lasting
  // objects and not to copies.
  const EquipOverlaySet* plainSwing = &WeaponOverlay(Attack, side, false);
  const EquipOverlaySet* heavySwing = &WeaponOverlay(Attack, side, true);
  const EquipOverlaySet* shieldIdle = &ShieldOverlay(Idle, side);
  const EquipOverlaySet* secondWeaponIdle = &WeaponOverlay(Idle, side);
  struct Case {
    const char* what;
    int weapon;  // -1 none
    bool secondWeapon;
    const AnimDef* walk;
    const AnimDef* attack;
    const EquipOverlaySet* weaponSwing;  // slot 0's attack overlay
    const EquipOverlaySet* secondIdle;   // slot 1's idle overlay
  };
  // The swing overlay follows the first weapon's kind, while the stance depends on both slots. A
  // two-handed weapon alone gives the TwoHand rows, but with a second weapon beside it the Dual
  // rows win. A one-handed thrust keeps the base attack row and changes the overlay to the heavy
  // one.
  const Case cases[] = {
      {"nothing", -1, false, &base[AnimIndex::Walk], &base[AnimIndex::Attack], nullptr, nullptr},
      {"one plain weapon", kPlainWeapon, false, &base[AnimIndex::Walk], &Frelka::Set(Set::OneHand).attack[0],
       plainSwing, nullptr},
      {"a one-handed thrust", kThrust, false, &base[AnimIndex::Walk], &base[AnimIndex::Attack], heavySwing, nullptr},
      // The two-hand stance holds the shield slot's overlays with that slot empty.
      {"two-handed", kTwoHanded, false, &Frelka::Set(Set::TwoHand).walk[0], &Frelka::Set(Set::TwoHand).attack[0],
       plainSwing, shieldIdle},
      {"two-handed thrust", kTwoHandedThrust, false, &Frelka::Set(Set::TwoHand).walk[0],
       &Frelka::Set(Set::TwoHandThrustOrBlow).attack[0], heavySwing, shieldIdle},
      {"two weapons", kPlainWeapon, true, &Frelka::Set(Set::Dual).walk[0], &Frelka::Set(Set::Dual).attack[0],
       plainSwing, secondWeaponIdle},
      {"two weapons, the first two-handed", kTwoHanded, true, &Frelka::Set(Set::Dual).walk[0],
       &Frelka::Set(Set::Dual).attack[0], plainSwing, secondWeaponIdle},
  };
  CActor& f = cast(kFrelkaType, eActorCategory::Player, 0, 4, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The slots are written directly and the second weapon goes into the shield slot, so
    // RefreshEquipAnimations has to be called before the rows and overlays are read.
    f.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] =
        c.weapon >= 0 ? keptItem(eItemCategory::Weapon, c.weapon) : nullptr;
    f.equipment_[static_cast<size_t>(eEquipSlot::Shield)] =
        c.secondWeapon ? keptItem(eItemCategory::Weapon, kPlainWeapon) : nullptr;
    f.GetBehaviour()->RefreshEquipAnimations();
    EXPECT_EQ(f.GetAnimTable()[AnimIndex::Walk].fps, c.walk->fps);
    EXPECT_EQ(f.GetAnimTable()[AnimIndex::Attack].fps, c.attack->fps);
    EXPECT_EQ(f.GetAnimTable()[AnimIndex::Attack].frameCount, c.attack->frameCount);
    EXPECT_EQ(f.GetEquipOverlay(4), c.weaponSwing);
    EXPECT_EQ(f.GetEquipOverlay(1), c.secondIdle);
  }
  // The slots hold pointers to items from keptItem, so they are emptied before the actor is torn
  // down.
  f.equipment_ = {};
}

TEST_F(FrelkaTest, HerFidgetRowsCountAsStanding) {
  CActor& player = cast(kFrelkaType, eActorCategory::Player, 0, 3, 4);
  CActor& partner = cast(kFrelkaType, eActorCategory::Friend, 0, 4, 4);
  player.curAnim_ = Frelka::kPlayerFidgetAnim;
  partner.curAnim_ = Frelka::kPartnerFidgetAnim;
  EXPECT_TRUE(player.GetBehaviour()->IsStandingAnim());
  EXPECT_TRUE(partner.GetBehaviour()->IsStandingAnim());
  // Each fidget row counts as standing for its own category alone; swapped, the same two rows do
  // not.
  player.curAnim_ = Frelka::kPartnerFidgetAnim;
  partner.curAnim_ = Frelka::kPlayerFidgetAnim;
  EXPECT_FALSE(player.GetBehaviour()->IsStandingAnim());
  EXPECT_FALSE(partner.GetBehaviour()->IsStandingAnim());
  partner.curAnim_ = AnimIndex::Idle + 2;
  EXPECT_TRUE(partner.GetBehaviour()->IsStandingAnim());
}

TEST_F(FrelkaTest, FreezingEndsAlikeSeenAndUnseen) {
  for (uint32_t seed : {4u, 11u, 23u}) {
    // SkillRun plays the scene once where it is seen and once unseen, from the same seed, and the
    // returned actors are the ones compared.
    const auto both = SkillRun(seed, [this] {
      CActor& f = cast(kFrelkaType, eActorCategory::Enemy, 3, 3, 2);
      CActor& partner = cast(kFrelkaType, eActorCategory::Friend, 0, 3, 3);
      CActor& foe = cast(kFrelkaPlainType, eActorCategory::Enemy, 0, 4, 3);
      fill(*player_, 6);
      use(f, Frelka::kFreezingIndex, player_);
      use(partner, Frelka::kFreezingIndex, &foe);
      return std::vector<CActor*>{player_, &partner, &foe};
    });
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed), DeathsCompared::No);
  }
}

}  // namespace
}  // namespace orrin::test
