// Tirnessa: each category's list with every skill in its place,
// the hooks (the partner's hurt turns, the enemy's blood feeding, the boss's
// wave and squeeze, the fire she shrugs off, the fruit of a berserk death),
// the sword's fire areas and sweeps, the feathers' colours and the squeeze
// bombs, each seen and unseen alike.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actoroverlays.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charstance.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/tirnessa.h"
#include "game/actor/damagerecords.h"
#include "game/attack/generalattack.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/condition/condition.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/item/foodimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/sound/setypes.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kTirnessa = Tirnessa::kActorType;
constexpr int kTirnessaFoe = 0;  // a plain fighter

// Adds to CharFloorTest what these tests share: the game data wired into ActorServices, the
// message texts, and three helpers that read her behaviour, find a seed for a wanted feather
// colour and count fires. Tests that loop over rows call freshFloor for each row, because the rows
// cast actors onto the same cells again.
class TirnessaTest : public CharFloorTest {
 protected:
  // The base SetUp runs first, then the global services get a pointer to this fixture's own game_.
  // A fatal failure inside addTexts ends SetUp there, and gtest then skips the test body, so no
  // test runs with half its texts.
  void SetUp() override {
    CharFloorTest::SetUp();
    ActorServices::getInstance().gameData = &game_;
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszLaevatainMessage_0", "{0} swings the flaming sword"},
        {"const_g_szInactivateConditionMessage_0", "{0} lost {1}"},
        {"const_g_pszBlowOutMessage_0", "{0} flies"},
        {"const_g_pszBlowOutMessage_1", "{0} hits {1}"},
        {"const_g_pszBlowOutMessage_2", "{0} takes {1} on impact"},
    }));
  }
  // Mirrors SetUp in reverse: the global pointer is cleared before the base tears down, so the
  // singleton doesn't keep pointing at a game_ that dies with the fixture.
  void TearDown() override {
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }
  static Tirnessa& tir(CActor& actor) { return behaviourOf<Tirnessa>(actor); }
  // The seed whose first raw draw gives the feather colour.
  static uint32_t seedForColour(int colour) {
    // Tries seeds upward from 1 and returns the first whose opening draw maps to the colour. The
    // loop has no upper bound, so the colour must be one that ColourOf can return. It leaves the
    // shared generator seeded and one draw on, so a caller has to set the returned seed again
    // before the shot.
    for (uint32_t seed = 1;; ++seed) {
      GameRandom::Instance().setSeed(seed);
      if (PrismFeather::ColourOf(GameRandom::Instance().nextUInt32()) == colour) return seed;
    }
  }
  // Counts the cells of the list whose landform is a fire. A cell with no landform, or with one of
  // another type, adds nothing, so a result of 0 means that none of the listed cells burns.
  int firesOn(const std::vector<std::pair<int, int>>& cells) const {
    int n = 0;
    for (const auto& [c, r] : cells) {
      const auto* l = static_cast<const CLandform*>(map_.GetCell(c, r)->GetObj(eGameObjType::Landform));
      n += l != nullptr && l->IsType(eLandformType::Fire) ? 1 : 0;
    }
    return n;
  }
};

// Compares the skill classes as an ordered list, since the other tests and the behaviour hooks
// reach skills by index: moving a skill within its list is as much a break as dropping it. For the
// enemy, rank 1 has two skills and the sword joins at index 2 from rank 2 on.
TEST_F(TirnessaTest, EachCategoryHasItsListWithEverySkillInPlace) {
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<std::type_index> classes;
  };
  const Case cases[] = {
      {eActorCategory::Player,
       2,
       {typeid(CGeneralAttack), typeid(PrismFeather), typeid(Catadioptric), typeid(SqueezeBombPlayer),
        typeid(DestructionWavePlayer)}},
      {eActorCategory::Friend,
       2,
       {typeid(CGeneralAttack), typeid(TirnessaBarrage), typeid(DestructionWavePartner), typeid(LaevatainPartner),
        typeid(ForbiddenGames)}},
      {eActorCategory::NonPlayer, 2, {typeid(ObrekAttack)}},
      {eActorCategory::Boss,
       2,
       {typeid(ObrekAttack), typeid(LaevatainBoss), typeid(SqueezeBomb), typeid(DestructionWave),
        typeid(AndThenWillThereBeNone), typeid(TirnessaBarrageBoss)}},
      {eActorCategory::Enemy, 1, {typeid(ObrekAttack), typeid(DestructionWave)}},
      {eActorCategory::Enemy, 2, {typeid(ObrekAttack), typeid(DestructionWave), typeid(Laevatain)}},
      {eActorCategory::Enemy, 4, {typeid(ObrekAttack), typeid(DestructionWave), typeid(Laevatain)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + " rank " + std::to_string(c.rank));
    freshFloor();
    CActor& a = cast(kTirnessa, c.category, c.rank, 5, 3);
    EXPECT_EQ(SkillClassesOf(*a.GetBehaviour()), c.classes);
  }
  // The sword's power and the wave's reach by the enemy's rank.
  struct Rank {
    int rank;
    float power;
    eReachShape wave;
  };
  // Index 2 is the sword and index 1 the wave, as in the enemy lists above. Rank 2 gives power 1.0
  // and a diamond reach, rank 4 gives 1.5 and the whole room, so both values must be set per rank
  // when the skills are built.
  for (const Rank& r : {Rank{2, 1.0f, eReachShape::Diamond}, Rank{4, 1.5f, eReachShape::SameRoom}}) {
    freshFloor();
    CActor& e = cast(kTirnessa, eActorCategory::Enemy, r.rank, 5, 3);
    EXPECT_FLOAT_EQ(e.GetBehaviour()->GetAttackMethod(2)->power_, r.power) << r.rank;
    EXPECT_EQ(e.GetBehaviour()->GetAttackMethod(2)->GetSkillId(), SkillIdOf(eSkillId::Laevatain));
    EXPECT_EQ(e.GetBehaviour()->GetAttackMethod(1)->reachShape_, r.wave) << r.rank;
  }
  // The plain blow is no boss's under StealthEx; the boss's sweep neither.
  freshFloor();
  CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3);
  // The enemy is the control. She holds the same ObrekAttack class at index 0 and the same
  // condition as the boss, yet may still use it, so the refusal has to come from the category and
  // not from the class or the condition alone.
  CActor& enemy = cast(kTirnessa, eActorCategory::Enemy, 2, 6, 3);
  boss.conditions_.Add(static_cast<int>(eConditionType::StealthEx), 5, false);
  enemy.conditions_.Add(static_cast<int>(eConditionType::StealthEx), 5, false);
  EXPECT_FALSE(boss.GetBehaviour()->GetAttackMethod(0)->CanUse(&boss));
  EXPECT_FALSE(boss.GetBehaviour()->GetAttackMethod(1)->CanUse(&boss));
  EXPECT_TRUE(enemy.GetBehaviour()->GetAttackMethod(0)->CanUse(&enemy));
}

TEST_F(TirnessaTest, TheBareHandedBlowShowsHerOwnHitAndTheArmedOneTheWeapons) {
  CActor& e = cast(kTirnessa, eActorCategory::Enemy, 1, 5, 3);
  auto* blow = methodAt<ObrekAttack>(e, 0);
  ASSERT_NE(blow, nullptr);
  // The hit effect is chosen in Prepare from what she wears at that moment. That is why the same
  // method object is prepared a second time after the weapon goes on; the effect left by the first
  // call would otherwise still stand. Prepare is also expected to cope with a null target and a
  // null sequence.
  blow->Prepare(&e, nullptr, nullptr);
  EXPECT_EQ(blow->hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::ObrekHitEffect));
  EXPECT_FLOAT_EQ(blow->hitEffects_[0].look.scale, 1.0f);
  wear(e, eEquipSlot::Weapon);
  blow->Prepare(&e, nullptr, nullptr);
  EXPECT_NE(blow->hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::ObrekHitEffect));
}

// Walks the gear combinations and checks two things that must agree: the row of her attack
// animation and the overlay that draws the gear. Where a stance cell is given, both must be her
// own; where it is kBare, the plain rows go with the shared overlay. Only the south direction is
// examined, facing 4 in a count that runs clockwise from north at 0.
TEST_F(TirnessaTest, HerArmedRowsShowHerStanceCellsAndHerOverlaysHoldTheGearAtHerHands) {
  using enum eOverlayKind;
  using namespace stancecells;
  constexpr int kSouth = 4;
  constexpr int kBare = -1;  // the plain rows and no overlay of her own
  struct Case {
    const char* what;
    eActorCategory category;
    int weapon;      // -1 none
    int shieldSlot;  // 0 none, 1 a shield, 2 a second weapon
    int strikeCell;  // the south attack's stance cell, or kBare
    float swordX;    // her grip of slot 0's attack overlay, where she has her own
    // Zero doubles as the mark for no overlay, so a real grip at x = 0 can't be written in this
    // table. In rows with kBare neither grip is read, and their zeros mean nothing.
    float secondX;   // her grip of slot 1's idle overlay (0: none of her own)
  };
  const Case cases[] = {
      {"player, nothing", eActorCategory::Player, -1, 0, kBare, 0, 0},
      {"player, one plain weapon", eActorCategory::Player, kPlainWeapon, 0, OneHandStrike, 40, 0},
      {"player, a one-handed thrust", eActorCategory::Player, kThrust, 0, kBare, 0, 0},
      {"player, two-handed", eActorCategory::Player, kTwoHanded, 0, TwoHandSwing, -20, 24},
      {"player, two-handed thrust", eActorCategory::Player, kTwoHandedThrust, 0, TwoHandThrust, 34, 24},
      {"player, two weapons", eActorCategory::Player, kPlainWeapon, 2, DualStrike, 36, -34},
      {"partner, a plain weapon", eActorCategory::Friend, kPlainWeapon, 0, OneHandStrike, 40, 0},
      {"partner, a thrust", eActorCategory::Friend, kThrust, 0, kBare, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
    CActor& a = cast(kTirnessa, c.category, 1, 4, 3);
    // Only the player's own category takes the PlayerSide overlays. A partner is drawn from the
    // Monster side, although she fights for the player.
    const eOverlaySide side = c.category == eActorCategory::Player ? eOverlaySide::PlayerSide : eOverlaySide::Monster;
    a.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] =
        c.weapon >= 0 ? keptItem(eItemCategory::Weapon, c.weapon) : nullptr;
    a.equipment_[static_cast<size_t>(eEquipSlot::Shield)] =
        c.shieldSlot == 2 ? keptItem(eItemCategory::Weapon, kPlainWeapon) : nullptr;
    // The slots above are written directly, so nothing has yet reacted to the change. The refresh
    // has to come before the animation table and the overlays are read.
    a.RefreshEquipOverlays();
    const AnimDef& strike = a.GetAnimTable()[static_cast<size_t>(AnimIndex::Attack + kSouth)];
    // Overlay index 4 is slot 0 during an attack, and index 1, read further down, is slot 1 at
    // idle.
    const EquipOverlaySet* sword = a.GetEquipOverlay(4);
    if (c.strikeCell == kBare) {
      EXPECT_LT(strike.SheetFrame(0), kStancePage * kFramesPerPage) << "the plain rows";
      if (c.weapon >= 0) {
        // Compares addresses, not contents: a thrust in one hand must use the very object that
        // WeaponOverlay returns, not an equal copy. With no weapon at all the overlay isn't
        // checked.
        EXPECT_EQ(sword, &WeaponOverlay(Attack, side, true)) << "the shared swing";
      }
      continue;
    }
    // Her stance cells sit on a sheet page of their own. The expected frame is that page's first
    // frame plus the cell turned to the south view, while the plain rows stay below the page's
    // first frame.
    EXPECT_EQ(strike.SheetFrame(0), kStancePage * kFramesPerPage + InView(static_cast<uint16_t>(c.strikeCell), kSouth));
    ASSERT_NE(sword, nullptr);
    ASSERT_FALSE(sword->directions[kSouth].empty());
    EXPECT_FLOAT_EQ(sword->directions[kSouth][0].x, c.swordX);
    // The overlay advances with the motion, so a frame added to the attack row needs a matching
    // overlay record, or the sword would no longer follow her hands.
    EXPECT_EQ(sword->directions[kSouth].size(), strike.frames.size()) << "one record per frame of her motion";
    const EquipOverlaySet* second = a.GetEquipOverlay(1);
    if (c.secondX == 0) {
      EXPECT_EQ(second, nullptr);
    } else {
      ASSERT_NE(second, nullptr);
      ASSERT_FALSE(second->directions[kSouth].empty());
      EXPECT_FLOAT_EQ(second->directions[kSouth][0].x, c.secondX);
    }
    a.equipment_ = {};
  }
}

TEST_F(TirnessaTest, TheHooksCountHurtTurnsFeedOnBloodAndShrugOffFire) {
  // The partner counts the turns in a row a foe hurt her.
  CActor& partner = cast(kTirnessa, eActorCategory::Friend, 2, 3, 3);
  CActor& foe = cast(kTirnessaFoe, eActorCategory::Enemy, 0, 4, 3);
  CActor& ally = cast(kTirnessaFoe, eActorCategory::Friend, 0, 3, 4);
  const auto hurtBy = [&](CActor* by, int damage) {
    DamageResult r;
    r.hit = 1;
    r.damage = damage;
    r.attacker = by;
    partner.GetBehaviour()->OnDamaged(r);
  };
  for (int turn = 0; turn < 4; ++turn) {
    hurtBy(&foe, 5);
    // OnDamaged only notes the blow; the turn hook closes the turn and settles the count. Four
    // rounds of one foe's hit and one turn therefore give 4.
    partner.GetBehaviour()->OnTurnAI();
  }
  EXPECT_EQ(tir(partner).HurtTurns(), 4);
  hurtBy(&ally, 5);    // an ally's blow
  hurtBy(nullptr, 5);  // a trap's
  hurtBy(&foe, 0);     // no damage
  // The three blows before this all fall within one turn and none may count. Had any of them done
  // so, the count would go on to 5; instead a turn without a counting hit throws the whole run
  // away and it drops from 4 to 0.
  partner.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(tir(partner).HurtTurns(), 0);

  // The enemy of Rank05 feeds at every turn, with her flag bit; a lesser one now and then.
  CActor& strong = cast(kTirnessa, eActorCategory::Enemy, 4, 6, 2);
  CActor& lesser = cast(kTirnessa, eActorCategory::Enemy, 3, 6, 4);
  const int feeding = static_cast<int>(eConditionType::BloodFeeding);
  int lesserFed = 0;
  for (int turn = 0; turn < 300; ++turn) {
    // The condition is removed before each turn so that what is seen afterwards was given by this
    // very turn and isn't left over from an earlier one.
    strong.conditions_.Remove(feeding);
    lesser.conditions_.Remove(feeding);
    strong.GetBehaviour()->OnTurnAI();
    lesser.GetBehaviour()->OnTurnAI();
    ASSERT_TRUE(strong.conditions_.IsActive(feeding)) << turn;
    lesserFed += lesser.conditions_.IsActive(feeding) ? 1 : 0;
  }
  EXPECT_EQ(tir(strong).FlagWord() & Tirnessa::kFedEveryTurn, Tirnessa::kFedEveryTurn);
  EXPECT_EQ(tir(lesser).FlagWord(), 0);
  // The bounds are loose because the lesser enemy feeds by chance: 11 to 59 times in 300 turns
  // passes, roughly 4 to 20 percent a turn. A change to her odds has to stay well inside that
  // band, or the test will fail now and then.
  EXPECT_GT(lesserFed, 10);
  EXPECT_LT(lesserFed, 60);

  // Fire landforms and incineration traps do nothing to her unless she is sealed.
  struct Fire {
    int16_t skill;
    bool sealed;
    int32_t left;
  };
  for (const Fire& f : {Fire{Tirnessa::kFireLandformSkill, false, 0}, Fire{Tirnessa::kIncinerationSkill, false, 0},
                        Fire{Tirnessa::kFireLandformSkill, true, 7}, Fire{0, false, 7}}) {
    if (f.sealed) strong.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, false);
    DamageRequest request;
    DamageResult result;
    result.hit = 1;
    result.damage = 7;
    result.skillId = f.skill;
    // The filter edits the result in place. For the two fire skill ids a damage of 7 becomes 0,
    // and once she is sealed the same 7 comes through whole.
    strong.GetBehaviour()->FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, f.left) << f.skill << " sealed " << f.sealed;
  }
}

TEST_F(TirnessaTest, TheBossWavesWhileSomethingIsToBeDestroyedAndSqueezesTheGood) {
  for (const bool usable : {true, false}) {
    freshFloor();
    CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3);
    // A spy takes the wave's slot, so the test counts decisions to use the skill and not its
    // effects. With a usable wave she must choose it at all 200 turn starts. With an unusable one
    // she still does so 1 to 29 times, which shows a second, random path that doesn't depend on
    // the wave being usable.
    auto* wave = new MethodSpy(0, 0, usable);
    ASSERT_TRUE(boss.GetBehaviour()->SetAttackMethod(Tirnessa::kBossWaveIndex, wave));
    for (int turn = 0; turn < 200; ++turn) {
      boss.GetBehaviour()->OnTurnStartAI();
      settle();
    }
    if (usable) {
      EXPECT_EQ(wave->uses, 200);
    } else {
      EXPECT_LT(wave->uses, 30);
      EXPECT_GT(wave->uses, 0);
    }
  }
  // Her squeeze at a turn's end goes to the first player-side actor it may take.
  freshFloor();
  CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3);
  auto* squeeze = new MethodSpy();
  ASSERT_TRUE(boss.GetBehaviour()->SetAttackMethod(Tirnessa::kBossSqueezeIndex, squeeze));
  // The reach is widened to the room so that a target needn't stand beside her. The wave is
  // decided in OnTurnStartAI and the squeeze in OnTurnAI, so each loop drives only the hook it is
  // about. The squeeze is a matter of chance: 6 to 39 uses in 60 turns pass.
  squeeze->reachShape_ = eReachShape::SameRoom;
  for (int turn = 0; turn < 60; ++turn) {
    boss.GetBehaviour()->OnTurnAI();
    settle();
  }
  EXPECT_GT(squeeze->uses, 5);
  EXPECT_LT(squeeze->uses, 40);
}

TEST_F(TirnessaTest, ADeathInBerserkLeavesAForbiddenFruitUnlessThePackIsFull) {
  for (const bool full : {false, true}) {
    freshFloor();
    CActor& e = cast(kTirnessa, eActorCategory::Enemy, 2, 5, 3);
    ASSERT_NE(e.inventory_, nullptr);
    e.conditions_.Add(static_cast<int>(eConditionType::Berserk), 5, false);
    if (full) {
      // Fills the pack with plain food until it reports full. The assert inside also guards the
      // loop: if an item can't be made, the test ends instead of spinning for ever.
      while (!e.inventory_->IsFull())
        ASSERT_NE(e.inventory_->CreateAndAppend(static_cast<int>(eItemCategory::Food), 0), nullptr);
    }
    const size_t before = e.inventory_->Items().size();
    // The death is confirmed whether or not the fruit finds room; a full pack costs only the
    // fruit. The size was taken after the filling, so the expected growth is exactly 1 or 0, and
    // the fruit is looked for at the back of the list.
    EXPECT_TRUE(e.GetBehaviour()->ConfirmDeath(DeadInfo{}));
    ASSERT_EQ(e.inventory_->Items().size(), before + (full ? 0 : 1));
    if (!full) {
      const IItemImpl* fruit = e.inventory_->Items().back();
      EXPECT_TRUE(fruit->IsCategory(eItemCategory::Food));
      EXPECT_EQ(fruit->type_, static_cast<int>(eFoodType::ForbiddenFruit));
    }
  }
}

TEST_F(TirnessaTest, TheEnemySwordsFireAreaFollowsItsRankAndStopsAtWalls) {
  using Cells = std::set<std::pair<int, int>>;
  struct Case {
    const char* note;
    int col, row, facing, rank;
    std::vector<std::pair<int, int>> walls;
    Cells burnt;
  };
  // Facing straight, row n ahead is 2n - 1 cells wide: rank 4 burns 1 + 3 + 5 + 7 = 16 cells. Each
  // row spreads outward from its centre, so a wall at (3, 2) also shields (2, 2) behind it. A wall
  // on the centre cell removes its own row, but the next row still burns in full. Facing
  // diagonally, the area is the quarter between the two straight directions up to rank steps in
  // all, so rank 2 gives 2 + 3 = 5 cells.
  const Case cases[] = {
      {"rank 4 north",
       4,
       5,
       0,
       4,
       {},
       {{4, 4},
        {3, 3},
        {4, 3},
        {5, 3},
        {2, 2},
        {3, 2},
        {4, 2},
        {5, 2},
        {6, 2},
        {1, 1},
        {2, 1},
        {3, 1},
        {4, 1},
        {5, 1},
        {6, 1},
        {7, 1}}},
      {"a side wall", 4, 5, 0, 3, {{3, 2}}, {{4, 4}, {3, 3}, {4, 3}, {5, 3}, {4, 2}, {5, 2}, {6, 2}}},
      {"a centre wall", 4, 5, 0, 3, {{4, 3}}, {{4, 4}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
      {"rank 1 north-east", 3, 3, 1, 1, {}, {{3, 2}, {4, 3}}},
      {"rank 2 south-east", 3, 2, 3, 2, {}, {{4, 2}, {5, 2}, {3, 3}, {4, 3}, {3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    freshFloor();
    for (const auto& [col, row] : c.walls) wall(col, row);
    Cells got;
    for (const CCell* cell : Laevatain::FireArea(map_, *map_.GetCell(c.col, c.row), c.facing, c.rank)) {
      // The area must name each cell once; a set alone would hide a repeat, so the insert result
      // is checked too. The user's own cell is in none of the expected sets.
      EXPECT_TRUE(got.insert({cell->GetColumn(), cell->GetRow()}).second) << "twice";
    }
    EXPECT_EQ(got, c.burnt);
  }
}

TEST_F(TirnessaTest, TheEnemySwordAlwaysHitsRegistersItsKillAndSetsFireAlike) {
  // A fire already burning is strengthened, stairs never burn; the strike
  // always lands and its kill is registered at once.
  const auto scene = [this]() -> std::vector<CActor*> {
    CLandform* old = putLandform(eLandformType::Fire, 3, 2);
    // Strengthen(40) brings the old fire to kMaxPower. The check after the run expects that same
    // power, so the sword may neither replace this fire nor weaken it.
    if (auto* fire = dynamic_cast<CFireImpl*>(old->GetImpl())) fire->Strengthen(40);
    lay(eTrapType::Slow, 5, 2);
    CActor& e = cast(kTirnessa, eActorCategory::Enemy, 2, 4, 4, 500);
    CActor& foe = cast(kTirnessaFoe, eActorCategory::Friend, 0, 4, 3, 1);
    // Blindness is there to spoil an ordinary strike; the foe with 1 hp must die all the same.
    e.conditions_.Add(static_cast<int>(eConditionType::Blind), 5, false);
    use(e, 2, &foe);
    return {&e, &foe};
  };
  // SkillRun plays the scene twice, first seen and then unseen, and returns both records. The
  // floor that remains is that of the unseen run, which is why the checks below read map_
  // directly.
  const auto both = SkillRun(23, scene);
  ExpectSeenAndUnseenAlike(both, "the strike");
  EXPECT_NE(both.first.deaths.find(std::to_string(0) + ":" + std::to_string(static_cast<int>(eAttackType::Skill)) +
                                   ":" + std::to_string(SkillIdOf(eSkillId::Laevatain))),
            std::string::npos)
      << both.first.deaths;
  // After the unseen run: the old fire kept its strength, the row ahead burns but the trap's cell.
  const auto* old = static_cast<const CLandform*>(map_.GetCell(3, 2)->GetObj(eGameObjType::Landform));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(dynamic_cast<const CFireImpl*>(old->GetImpl())->GetPower(), CFireImpl::kMaxPower);
  EXPECT_EQ(firesOn({{4, 2}}), 1);
  EXPECT_EQ(firesOn({{5, 2}}), 0) << "a trap never burns";
}

// One scene serves both sides: the sweeper stands at (2, 4) facing east with the foe right before
// her, and the two allies are on her own side, one of them a scapegoat. The skill is index 1 for
// the boss and 3 for the partner. The partner's fire starts at rank 3; the boss has hers at rank
// 2.
TEST_F(TirnessaTest, TheSweepsHitFoesAndScapegoatsBurnByRankAndKnockBack) {
  struct Case {
    eActorCategory category;
    int rank;
    bool fire;
    int knock;
  };
  for (const Case& c : {Case{eActorCategory::Boss, 2, true, 4}, Case{eActorCategory::Friend, 2, false, 2},
                        Case{eActorCategory::Friend, 3, true, 2}}) {
    SCOPED_TRACE("category " + std::to_string(static_cast<int>(c.category)) + " rank " + std::to_string(c.rank));
    const bool boss = c.category == eActorCategory::Boss;
    const eActorCategory foeSide = boss ? eActorCategory::Friend : eActorCategory::Enemy;
    const eActorCategory ownSide = boss ? eActorCategory::Enemy : eActorCategory::Friend;
    const auto scene = [&]() -> std::vector<CActor*> {
      FreshFloorPopulation(true);  // the floor makes the fires
      CActor& t = cast(kTirnessa, c.category, c.rank, 2, 4, 500);
      t.facing_ = 2;  // east
      CActor& foe = cast(kTirnessaFoe, foeSide, 0, 3, 4, 300);
      CActor& goat = cast(kTirnessaFoe, ownSide, 0, 4, 3, 300);
      CActor& friendly = cast(kTirnessaFoe, ownSide, 0, 4, 5, 300);
      goat.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), 9, false);
      use(t, boss ? 1 : 3, &foe);
      return {&t, &foe, &goat, &friendly};
    };
    const auto both = SkillRun(31, scene);
    // The knock-back's own line goes to the backlog when nobody sees it fly.
    const auto unmarked = [](std::vector<std::string> lines) {
      for (std::string& line : lines) {
        if (!line.empty() && line[0] == '~') line.erase(0, 1);
      }
      return SortedLines(lines);
    };
    EXPECT_EQ(both.first.actors, both.second.actors);
    EXPECT_EQ(both.first.deaths, both.second.deaths);
    EXPECT_EQ(unmarked(both.first.lines), unmarked(both.second.lines));
    CActor* sweeper = nullptr;
    CActor* knocked = nullptr;
    // The actors are looked up again because those left on the floor belong to the second run. The
    // player is passed over, so that only the foe's landing cell is measured: from column 3 the
    // boss sends it to 7, the partner to 5.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      if (AsActor(obj)->actorType_ == kTirnessa) sweeper = AsActor(obj);
      if (AsActor(obj)->category_ == foeSide && AsActor(obj) != player_) knocked = AsActor(obj);
    }
    ASSERT_NE(knocked, nullptr);
    EXPECT_EQ(knocked->GetPoints().x, 3 + c.knock) << "knocked back east";
    ASSERT_NE(sweeper, nullptr);
    auto* sweep = dynamic_cast<LaevatainSweep*>(sweeper->GetBehaviour()->GetAttackMethod(boss ? 1 : 3));
    ASSERT_NE(sweep, nullptr);
    // The foe and, for the boss, her scapegoat ally; never a plain ally.
    EXPECT_EQ(sweep->targets_.size(), boss ? 2u : 1u);
    EXPECT_EQ(firesOn({{5, 4}}) == 1, c.fire);
  }
  // However many cells catch, the sweep crackles once.
  freshFloor();
  FreshFloorPopulation(true);
  CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 2, 3, 500);
  boss.facing_ = 2;
  auto* sweep = methodAt<LaevatainSweep>(boss, 1);
  ASSERT_NE(sweep, nullptr);
  // The sweep is driven by hand, not through use, so that its command sequence stays within reach
  // and its sounds can be counted. The check for more than five cells keeps the result meaningful:
  // a crackle for each cell would give far more than one.
  CCommandController sequence;
  sweep->Prepare(&boss, nullptr, &sequence);
  ASSERT_TRUE(sweep->CanExecute());
  ASSERT_GT(sweep->Cells().size(), 5u);
  sweep->shown_ = true;
  sweep->Execute();
  int crackles = 0;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    const auto* sound = dynamic_cast<const CCmdPlaySE*>(sequence.GetStep(i));
    crackles += sound != nullptr && sound->GetId() == SETypeOf(eSEType::SE0118) ? 1 : 0;
  }
  EXPECT_EQ(crackles, 1);
}

TEST_F(TirnessaTest, TheFeathersColoursPowerAndExtras) {
  // Colour by draw: 14 in 20 the first, one each for the others.
  int counts[PrismFeather::kColours] = {};
  // Twenty draws in a row cover the whole spread: 14 + 6 x 1 = 20, so there are seven colours,
  // numbered 0 to 6.
  for (uint32_t draw = 0; draw < 20; ++draw) ++counts[PrismFeather::ColourOf(draw)];
  EXPECT_EQ(counts[0], 14);
  for (int c = 1; c < PrismFeather::kColours; ++c) EXPECT_EQ(counts[c], 1) << c;
  EXPECT_FLOAT_EQ(PrismFeather::PowerOf(0), 1.25f);
  EXPECT_FLOAT_EQ(PrismFeather::PowerOf(6), 3.0f);

  struct Case {
    int colour;
    bool orb;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, false}, Case{4, false}, Case{5, false},
                        Case{0, true}}) {
    SCOPED_TRACE("colour " + std::to_string(c.colour) + (c.orb ? " through the wall" : ""));
    const uint32_t seed = seedForColour(c.colour);
    const auto scene = [&]() -> std::vector<CActor*> {
      // The starting state makes each extra visible: a stock of 10 can grow, 20 hp leaves room for
      // healing, and the foe already carries Strong so that it can be lost. Its 400 hp keep it on
      // the floor to be examined.
      game_.SetPower(10);
      CActor& t = cast(kTirnessa, eActorCategory::Player, 1, 2, 3, 50);
      t.hp_ = 20;
      t.facing_ = 2;
      if (c.orb) {
        wearWithOrb(t, eEquipSlot::Weapon, eOrbType::CannonShot, 2);
        wall(4, 3);
      }
      CActor& foe = cast(kTirnessaFoe, eActorCategory::Enemy, 0, 6, 3, 400);
      foe.conditions_.Add(static_cast<int>(eConditionType::Strong), 9, false);
      // Seeded last, after the actors and their gear exist, so that the first draw of the shot
      // itself picks the colour.
      GameRandom::Instance().setSeed(seed);
      use(t, 1);
      return {&t, &foe};
    };
    const auto both = SkillRun(seed, scene);
    ExpectSeenAndUnseenAlike(both);
    CActor* shooter = nullptr;
    CActor* foe = nullptr;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      CActor* a = AsActor(obj);
      if (a->actorType_ == kTirnessa)
        shooter = a;
      else if (a->category_ == eActorCategory::Enemy)
        foe = a;
    }
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(foe, nullptr);
    EXPECT_EQ(methodAt<PrismFeather>(*shooter, 1)->LastColour(), c.colour);
    EXPECT_LT(foe->hp_, 400) << "the feather hits";
    // One colour, one extra: 1 raises the stock from 10 to 15, 2 takes Strong from the foe, 3
    // heals the shooter and 5 softens the foe. Each line also checks that the other colours leave
    // that value alone.
    EXPECT_EQ(game_.BarrageStock(), c.colour == 1 ? 15u : 10u);
    EXPECT_EQ(foe->conditions_.IsActive(static_cast<int>(eConditionType::Strong)), c.colour != 2);
    EXPECT_EQ(shooter->hp_ > 20, c.colour == 3);
    EXPECT_EQ(foe->conditions_.IsActive(static_cast<int>(eConditionType::Soften)), c.colour == 5);
  }
  // Without the orb a wall ends the shot.
  freshFloor();
  GameRandom::Instance().setSeed(seedForColour(0));
  CActor& t = cast(kTirnessa, eActorCategory::Player, 1, 2, 3, 50);
  t.facing_ = 2;
  wall(4, 3);
  CActor& foe = cast(kTirnessaFoe, eActorCategory::Enemy, 0, 6, 3, 400);
  use(t, 1);
  EXPECT_EQ(foe.hp_, 400);
}

TEST_F(TirnessaTest, TheBossSqueezeStripsGoodConditionsForFixedDamage) {
  // Each stripped condition costs 15 percent of the hp given: 3 x 300,000,000 = 900,000,000. The
  // product 3 x 2,000,000,000 is already beyond 32 bits, so the sum has to be done in 64.
  EXPECT_EQ(SqueezeBomb::StrippedDamage(3, 2000000000), int64_t{900000000});  // no 32-bit wrap
  // The target check and the strip agree: a target is one that carries a
  // condition the crush takes (good, not innate, not kept over floors), and
  // the crush never takes any other.
  struct Held {
    eConditionType type;
    bool innate;
  };
  struct Case {
    const char* name;
    std::vector<Held> held;
    std::set<eConditionType> strippable;
  };
  using enum eConditionType;
  const Case cases[] = {
      {"nothing", {}, {}},
      {"bad only", {{Blind, false}}, {}},
      {"a good one", {{Strong, false}, {Blind, false}}, {Strong}},
      {"kept over floors only", {{PIrreversible, false}}, {}},
      {"innate only", {{Strong, true}}, {}},
      {"innate beside a plain one", {{Strong, true}, {Quick, false}}, {Quick}},
      {"kept over floors beside a plain one", {{PIrreversible, false}, {Quick, false}}, {Quick}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& boss = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 500);
    CActor& target = cast(kTirnessaFoe, eActorCategory::Friend, 0, 4, 3, 1000);
    for (const Held& h : c.held) {
      target.conditions_.Add(static_cast<int>(h.type), 9, false);
      // Innate is a flag on the condition's slot, so it can be set only once the condition has
      // been added.
      if (h.innate) target.conditions_.GetSlot(static_cast<int>(h.type))->flags |= ConditionSlotFlag::Innate;
    }
    auto* bomb = methodAt<SqueezeBomb>(boss, Tirnessa::kBossSqueezeIndex);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->CanTarget(&boss, &target), !c.strippable.empty());
    GameRandom::Instance().setSeed(7);
    // The bomb is used even on targets that CanTarget refuses, so the strip must spare innate and
    // lasting conditions by itself and can't lean on the earlier check.
    use(boss, Tirnessa::kBossSqueezeIndex, &target);
    int stripped = 0;
    for (const Held& h : c.held) {
      const bool active = target.conditions_.IsActive(static_cast<int>(h.type));
      if (c.strippable.contains(h.type))
        stripped += active ? 0 : 1;
      else
        EXPECT_TRUE(active) << "never stripped: " << static_cast<int>(h.type);
    }
    // No row offers more than one condition to take, so a draw of one to three always comes down
    // to exactly that one, whatever the seed.
    EXPECT_EQ(stripped, static_cast<int>(c.strippable.size())) << "one to three of what it may take";
  }

  for (const int good : {4, 0}) {
    SCOPED_TRACE(std::to_string(good) + " good conditions");
    const auto scene = [&]() -> std::vector<CActor*> {
      CActor& b = cast(kTirnessa, eActorCategory::Boss, 2, 5, 3, 500);
      CActor& target = cast(kTirnessaFoe, eActorCategory::Friend, 0, 4, 3, 1000);
      const eConditionType kinds[] = {eConditionType::Strong, eConditionType::Quick, eConditionType::Hardening,
                                      eConditionType::Float};
      for (int i = 0; i < good; ++i) target.conditions_.Add(static_cast<int>(kinds[i]), 9, false);
      target.conditions_.Add(static_cast<int>(eConditionType::Blind), 9, false);
      use(b, Tirnessa::kBossSqueezeIndex, &target);
      return {&b, &target};
    };
    const auto both = SkillRun(41, scene);
    ExpectSeenAndUnseenAlike(both);
    CActor* target = nullptr;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      if (AsActor(obj)->category_ == eActorCategory::Friend) target = AsActor(obj);
    }
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->conditions_.IsActive(static_cast<int>(eConditionType::Blind)));
    // The same helper that lists removable conditions gives what is left, so 4 - left is the
    // number taken. Blind is checked apart, because it isn't a good condition and must survive.
    const int left = static_cast<int>(charsteps::RemovableGoodConditions(*target).size());
    const int stripped = good - left;
    if (good == 0) {
      EXPECT_EQ(stripped, 0);
    } else {
      EXPECT_TRUE(stripped >= 1 && stripped <= 3) << stripped;
    }
    // At 1000 hp each stripped condition costs 150, so two of them leave at most 700. The bound
    // isn't exact because the bomb also hurts on its own, which the next check shows for a target
    // with nothing to strip.
    EXPECT_LE(target->hp_, 1000 - stripped * 150);
    EXPECT_LT(target->hp_, 1000);
  }
}

TEST_F(TirnessaTest, ThePlayersSqueezeBlastsTheTargetAndTheEnemiesAroundIt) {
  const auto scene = [this]() -> std::vector<CActor*> {
    CActor& t = cast(kTirnessa, eActorCategory::Player, 1, 2, 3, 300);
    CActor& near = cast(kTirnessaFoe, eActorCategory::Enemy, 0, 4, 3, 5);
    // The blast is centred on the nearest enemy at (4, 3). This one stands next to it and is
    // caught; the partner is just as close but on her side, and the enemy at (7, 5) is too far
    // off.
    CActor& around = cast(kTirnessaFoe, eActorCategory::Enemy, 0, 5, 3, 5);
    CActor& partner = cast(kTirnessaFoe, eActorCategory::Friend, 0, 4, 4, 5);
    CActor& far = cast(kTirnessaFoe, eActorCategory::Enemy, 0, 7, 5, 5);
    use(t, 3);
    return {&t, &near, &around, &partner, &far};
  };
  const auto both = SkillRun(53, scene);
  ExpectSeenAndUnseenAlike(both);
  CActor* user = nullptr;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    if (AsActor(obj)->actorType_ == kTirnessa) user = AsActor(obj);
  }
  ASSERT_NE(user, nullptr);
  auto* bomb = methodAt<SqueezeBombPlayer>(*user, 3);
  ASSERT_EQ(bomb->targets_.size(), 2u);  // the nearest enemy, then the one beside it; not the partner
  EXPECT_EQ(bomb->targets_[0]->GetPoints().x, 4);

  // Nobody in reach: the beam points down.
  freshFloor();
  CActor& lone = cast(kTirnessa, eActorCategory::Player, 1, 2, 3, 300);
  use(lone, 3);
  auto* idle = methodAt<SqueezeBombPlayer>(lone, 3);
  EXPECT_TRUE(idle->targets_.empty());
  EXPECT_FLOAT_EQ(idle->LastBeamScale(), 1.0f);
  // With no target to aim at, the beam keeps its plain length and the angle is 270 degrees, about
  // 4.71 in radians.
  EXPECT_FLOAT_EQ(idle->LastBeamRotation(), 3.0f * std::numbers::pi_v<float> / 2.0f);
}

}  // namespace
}  // namespace orrin::test
