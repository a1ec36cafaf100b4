// Sulvarde: her lists by category and rank, the non-player strike's set-up,
// the vine's wear on weapon and shield, the straight, spread and piercing
// pillars' lines, the big pillar's strikes, the homing rain's passes and
// count, the screen rain's targets and blow, and every skill ending alike
// seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/sulvarde.h"
#include "game/attack/godofgruel.h"
#include "game/battle/battlecontext.h"
#include "game/battle/battleservices.h"
#include "game/state/gamerandom.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effecttypes.h"
#include "game/item/equipimpl.h"
#include "game/sound/setypes.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// The lists and facings below are written in numbers the tests use directly. Facing 0 is north,
// where rows decrease, 2 is east, and the bare 6 passed in several tests is west, towards the
// player at (2,2) when she stands at (3,2).
constexpr int kSulvarde = Sulvarde::kActorType;
constexpr int kSulvardeFoe = 0;  // a plain fighter
constexpr int kSulvardeEast = 2;
constexpr int kSulvardeNorth = 0;

// Fixture for one skill user on a small floor. A test places her with sulvarde() and her opponents
// with foe(), runs a skill through use() or calls Prepare() on the method itself, then reads hit
// points, targets_ and lines(). Loops over cases call freshFloor() first, so no actor, wall or orb
// from one case reaches the next.
class SulvardeTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The message templates are given short wordings, so that the tests can spell out whole
    // backlog lines. The numbered braces are filled by the skills, as in "weapon {0} -{1}"
    // becoming the weapon's name and the augment lost.
    ASSERT_NO_FATAL_FAILURE(addTexts({{"const_g_pszWisteriaVineMessage_0", "{0} lashes"},
                                      {"const_g_pszItemLevelDownMessage_0", "weapon {0} -{1}"},
                                      {"const_g_pszItemLevelDownMessage_1", "shield {0} -{1}"},
                                      {"const_g_pszAttackActionMessage_1", "{0} dealt {1} {2}"},
                                      {"const_g_pszExpandedOnbashiraMethodMessage_0", "{0} rains"}}));
    // The services are singletons and outlive the fixture, while game_ belongs to the test object.
    // The power set later through game_.SetPower() reaches the skills by this pointer.
    ActorServices::getInstance().gameData = &game_;
    // With each hit landing, a check such as "hit points fell" cannot fail by a miss, and a foe
    // left at full hit points was truly not aimed at.
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  void TearDown() override {
    // Both hooks are cleared before the base fixture is taken down, in the reverse of SetUp, so
    // that no later test inherits the forced hits or a pointer to this test's game.
    BattleServices::getInstance().everyHitLands = nullptr;
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }
  CActor& sulvarde(eActorCategory category, int rank, int col, int row, int facing) {
    CActor& s = cast(kSulvarde, category, rank, col, row, 500);
    s.facing_ = static_cast<int8_t>(facing);
    return s;
  }
  // 5000 hit points are meant to outlast a whole skill, so tests compare against 5000 to tell
  // struck from spared. A test that passes another hp must not use that comparison.
  CActor& foe(int col, int row, int32_t hp = 5000) { return cast(kSulvardeFoe, eActorCategory::Enemy, 0, col, row, hp); }
  // A weapon or shield of ours with the maximum augment given (by a LimitBooster orb).
  CEquipImpl& gear(CActor& wearer, eEquipSlot slot, int32_t aug, int32_t most, bool blessed) {
    // The orb's value becomes the piece's maximum augment, which GetMaxAug() confirms before aug_
    // is written directly. The item goes straight into the wearer's slot, and the returned
    // reference is that same item, so a test can read the wear from it after the skill has run.
    IItemImpl* item = keptItem(slot == eEquipSlot::Weapon ? eItemCategory::Weapon : eItemCategory::Shield, 0);
    auto* equip = dynamic_cast<CEquipImpl*>(item);
    EXPECT_NE(equip, nullptr);
    orb<ValueOrb>(*item, eOrbType::LimitBooster).value = static_cast<uint16_t>(most);
    EXPECT_EQ(equip->GetMaxAug(), most);
    equip->aug_ = aug;
    if (blessed) item->flags_ |= ItemStateFlags::Blessed;
    wearer.equipment_[static_cast<size_t>(slot)] = item;
    return *equip;
  }
};

// The lists are compared in order as well as in content, since the other tests fetch skills by
// position. Onbashira is at index 1 for the player but at 3 for a partner or a boss, and
// PenetrateOnbashira is at 4 for the player but at 5 for a boss.
TEST_F(SulvardeTest, EachCategoryHasItsListByRank) {
  using Strike = SulvardeAttack;
  struct Case {
    eActorCategory category;
    int rank;
    std::vector<std::type_index> classes;
  };
  const auto player = SkillClasses<Strike, Onbashira, SpreadOnbashira, HomingOnbashira, PenetrateOnbashira>();
  const auto partner = SkillClasses<Strike, CGodOfGruelMethod, ExpandedOnbashiraSulvarde, Onbashira>();
  // The rows sit on the ranks where a list grows. A partner gains the homing rain between ranks 3
  // and 4. A boss has three skills at rank 0, four at rank 1, five at rank 3 and six at rank 4.
  // The player's list is the same at ranks 0 and 5.
  const Case cases[] = {
      {eActorCategory::Player, 0, player},
      {eActorCategory::Player, 5, player},
      {eActorCategory::Friend, 3, partner},
      {eActorCategory::Friend, 4,
       SkillClasses<Strike, CGodOfGruelMethod, ExpandedOnbashiraSulvarde, Onbashira, HomingOnbashira>()},
      {eActorCategory::NonPlayer, 4, SkillClasses<Strike>()},
      {eActorCategory::Enemy, 0, SkillClasses<Strike>()},
      {eActorCategory::Enemy, 1, SkillClasses<Strike, WisteriaVine>()},
      {eActorCategory::Boss, 0, SkillClasses<Strike, CGodOfGruelMethod, ExpandedOnbashiraSulvarde>()},
      {eActorCategory::Boss, 1, SkillClasses<Strike, CGodOfGruelMethod, ExpandedOnbashiraSulvarde, Onbashira>()},
      {eActorCategory::Boss, 3,
       SkillClasses<Strike, CGodOfGruelMethod, ExpandedOnbashiraSulvarde, Onbashira, SpreadOnbashira>()},
      {eActorCategory::Boss, 4, SkillClasses<Strike, CGodOfGruelMethod, ExpandedOnbashiraSulvarde, Onbashira,
                                             SpreadOnbashira, PenetrateOnbashira>()},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& s = sulvarde(c.category, c.rank, 5, 3, kSulvardeEast);
    EXPECT_EQ(SkillClassesOf(*s.GetBehaviour()), c.classes)
        << "category " << static_cast<int>(c.category) << " rank " << c.rank;
  }
  // The player's skills' parameters.
  freshFloor();
  CActor& s = sulvarde(eActorCategory::Player, 0, 5, 3, kSulvardeEast);
  struct Param {
    int index, skillId, kind, formula;
    eReachShape reach;
    int range, weight;
    float power;
  };
  // Index 0, the plain strike, is left out. The four skills share kind, formula and weight and
  // differ in reach, range and power.
  const Param params[] = {{1, 160, 2, 1, eReachShape::Line, 10, 10, 0.75f},
                          {2, 161, 2, 1, eReachShape::Line, 5, 10, 1.0f},
                          {3, 162, 2, 1, eReachShape::SameRoom, 1, 10, 0.5f},
                          {4, 163, 2, 1, eReachShape::Line, 127, 10, 0.75f}};
  for (const Param& p : params) {
    const CAttackMethod& m = *s.GetBehaviour()->GetAttackMethod(p.index);
    // The braces in int{...} admit only conversions that cannot lose a value, so a member widened
    // beyond int would stop the build here instead of being cut short.
    EXPECT_EQ(m.GetSkillId(), p.skillId) << p.index;
    EXPECT_EQ(int{m.attackKind_}, p.kind) << p.index;
    EXPECT_EQ(int{m.damageFormula_}, p.formula) << p.index;
    EXPECT_EQ(m.reachShape_, p.reach) << p.index;
    EXPECT_EQ(int{m.range_}, p.range) << p.index;
    EXPECT_EQ(int{m.weight_}, p.weight) << p.index;
    EXPECT_FLOAT_EQ(m.power_, p.power) << p.index;
    EXPECT_TRUE(m.IsDirectional()) << p.index;
  }
}

// The set-up is read from the method right after Prepare(), before anything is carried out. Rank 0
// alone could not tell the critical rates apart, as 5 * 0 is also the player's 0. At rank 3 a
// non-player must have 15 where the player still has 0.
TEST_F(SulvardeTest, ANonPlayerStrikesWithAFallingPillarFromWhereSheStands) {
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Enemy, eActorCategory::Boss}) {
    for (int rank : {0, 3}) {
      freshFloor();
      CActor& s = sulvarde(category, rank, 3, 2, 6);
      auto* strike = methodAt<SulvardeAttack>(s, 0);
      ASSERT_NE(strike, nullptr);
      strike->Prepare(&s, player_, nullptr);
      const std::string note = "category " + std::to_string(static_cast<int>(category)) + " rank " +
                               std::to_string(rank);
      if (category == eActorCategory::Player) {
        EXPECT_FALSE(strike->noRush_) << note;
        EXPECT_EQ(strike->criticalRate_, 0) << note;
        EXPECT_EQ(strike->hitEffects_[0].look.effectId, CStrikeAttack::kNormalHit.look.effectId) << note;
        continue;
      }
      EXPECT_TRUE(strike->noRush_) << note;
      EXPECT_EQ(strike->criticalRate_, 5 * rank) << note;
      EXPECT_EQ(strike->hitEffects_[0].look.effectId, EffectTypeOf(eEffectType::onbashira_burn)) << note;
      EXPECT_EQ(strike->hitEffects_[0].seId, SETypeOf(eSEType::SE0307)) << note;
      EXPECT_FLOAT_EQ(strike->hitEffects_[0].look.offset.x, 55.0f) << note;
      EXPECT_FLOAT_EQ(strike->hitEffects_[0].look.offset.y, 0.0f) << note;
      EXPECT_FLOAT_EQ(strike->hitEffects_[0].look.scale, 1.5f) << note;
    }
  }
  // Seen, she stays on her cell and the player is struck.
  freshFloor();
  CActor& s = sulvarde(eActorCategory::Enemy, 2, 3, 2, 6);
  // The second half carries the strike out on the player in the next cell. It checks the outcome,
  // her unchanged cell and the player's loss, where the loop above checks only the fields.
  const int32_t before = player_->hp_;
  use(s, 0, player_);
  EXPECT_EQ(s.GetPoints(), (QzPoint{3, 2}));
  EXPECT_LT(player_->hp_, before);
}

TEST_F(SulvardeTest, TheVineWearsDownWhatTheRankReaches) {
  struct Item {
    bool worn = false;
    int32_t aug = 0, most = 0;
    bool blessed = false;
  };
  struct Case {
    const char* name;
    int rank;
    Item weapon, shield;
    bool anti;
    // The values after the vine are compared only for a piece that is worn, so the zeros given for
    // an empty slot are placeholders.
    int32_t weaponAfter, shieldAfter;
    bool weaponBlessedAfter, shieldBlessedAfter;
    std::vector<std::string> lines;  // U, W and S: her name, the weapon's and the shield's before the vine
  };
  // Each row fixes one outcome. At rank 2 a shield of maximum 200 goes from 4 to 0, a loss of 4,
  // which is 2% of the maximum. At rank 4 one of maximum 250 goes from 5 to -5, a loss of 10, or
  // 4%, so augment may pass below zero. The floor is the maximum negated: a weapon at -150 of 150
  // has nothing left to lose.
  const Case cases[] = {
      {"rank 1: the weapon loses 1", 1, {true, 3, 150}, {true, 4, 150}, false, 2, 4, false, false,
       {"U lashes", "weapon W -1"}},
      {"rank 2: the shield, by a percentage from maximum 200", 2, {true, 3, 150}, {true, 4, 200}, false, 3, 0, false,
       false, {"U lashes", "shield S -4"}},
      {"rank 4: a blessed shield of maximum 250 loses its blessing and 10", 4, {}, {true, 5, 250, true}, false, 0, -5,
       false, false, {"U lashes", "unblessed S", "shield S -10"}},
      {"rank 3: a blessed weapon only loses its blessing", 3, {true, 3, 150, true}, {}, false, 3, 0, false, false,
       {"U lashes", "unblessed W"}},
      {"at the bottom and unblessed: no candidate", 1, {true, -150, 150}, {}, false, -150, 0, false, false,
       {"U lashes", "nothing"}},
      {"bare: no candidate", 4, {}, {}, false, 0, 0, false, false, {"U lashes", "nothing"}},
      {"an AntiDeterioration orb wards", 4, {true, 3, 150}, {true, 3, 150}, true, 3, 3, false, false,
       {"U lashes", "nothing"}},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& s = sulvarde(eActorCategory::Enemy, c.rank, 3, 2, 6);
    CEquipImpl* weapon = c.weapon.worn ? &gear(*player_, eEquipSlot::Weapon, c.weapon.aug, c.weapon.most,
                                               c.weapon.blessed)
                                       : nullptr;
    CEquipImpl* shield = c.shield.worn ? &gear(*player_, eEquipSlot::Shield, c.shield.aug, c.shield.most,
                                               c.shield.blessed)
                                       : nullptr;
    if (c.anti) wearWithOrb(*player_, eEquipSlot::Amulet, eOrbType::AntiDeterioration);
    std::vector<std::string> expected;
    // The letters are replaced before the vine is used, because the backlog is expected to show
    // the names as they stood beforehand. A row that writes W or S must also have that piece worn,
    // since its pointer is followed here without a check.
    for (std::string line : c.lines) {
      if (line.rfind("U ", 0) == 0) line.replace(0, 1, s.GetLogName());
      if (const size_t w = line.find(" W"); w != std::string::npos) line.replace(w + 1, 1, weapon->GetLogName());
      if (const size_t sh = line.find(" S"); sh != std::string::npos) line.replace(sh + 1, 1, shield->GetLogName());
      expected.push_back(line);
    }
    hideEverything();
    use(s, 1, player_);
    if (weapon) {
      EXPECT_EQ(weapon->aug_, c.weaponAfter) << c.name;
      EXPECT_EQ(weapon->HasFlags(ItemStateFlags::Blessed), c.weaponBlessedAfter) << c.name;
    }
    if (shield) {
      EXPECT_EQ(shield->aug_, c.shieldAfter) << c.name;
      EXPECT_EQ(shield->HasFlags(ItemStateFlags::Blessed), c.shieldBlessedAfter) << c.name;
    }
    EXPECT_EQ(lines(), expected) << c.name;
  }
  // Ranks 1 and 2 keep a blessing nine times in ten: over many draws the
  // item never loses augment and loses the blessing now and then.
  int lost = 0;
  // At one loss in ten, 60 seeds give about 6 lost blessings, so the bounds of more than 0 and
  // fewer than 20 are wide. The seed is set after freshFloor(), which keeps whatever the floor
  // draws out of the run.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    freshFloor();
    GameRandom::Instance().setSeed(seed);
    CActor& s = sulvarde(eActorCategory::Enemy, 1, 3, 2, 6);
    CEquipImpl& weapon = gear(*player_, eEquipSlot::Weapon, 3, 150, true);
    hideEverything();
    use(s, 1, player_);
    // The same weapon unblessed would fall from 3 to 2 at rank 1, as the first row above shows.
    // Here it must stay at 3 whether the blessing holds or goes.
    EXPECT_EQ(weapon.aug_, 3) << "seed " << seed;
    if (!weapon.HasFlags(ItemStateFlags::Blessed)) ++lost;
  }
  EXPECT_GT(lost, 0);
  EXPECT_LT(lost, 20);
}

TEST_F(SulvardeTest, AStraightPillarStrikesTheFirstActorOfItsLine) {
  struct Case {
    const char* name;
    std::vector<int> foes;  // columns on row 4; she stands at (1,4) facing east
    int wallAt;             // -1 none
    eLandformType landform;
    int landformAt;         // -1 none
    uint16_t cannon;
    std::vector<int> struck;
    int rangeAfter;
  };
  // She stands in column 1, so a range of 10 ends at column 11, and a foe in column 12 is spared.
  // CannonShot 3 raises the range to 13 and also carries the pillar through the wall in column 5.
  // Bamboo in column 4 still lets the foe on that same cell be struck but shields the one in
  // column 6, while bamboo in column 3 stops the pillar before it meets anyone.
  const Case cases[] = {
      {"ten cells", {11}, -1, eLandformType::Bamboo, -1, 0, {11}, 10},
      {"eleven cells: out of reach", {12}, -1, eLandformType::Bamboo, -1, 0, {}, 10},
      {"the first of two", {4, 6}, -1, eLandformType::Bamboo, -1, 0, {4}, 10},
      {"a wall ends the line", {7}, 5, eLandformType::Bamboo, -1, 0, {}, 10},
      {"CannonShot 3: through the wall", {7}, 5, eLandformType::Bamboo, -1, 3, {7}, 13},
      {"bamboo stops it, its own actor hit", {4, 6}, -1, eLandformType::Bamboo, 4, 0, {4}, 10},
      {"bamboo before the actor", {6}, -1, eLandformType::Bamboo, 3, 0, {}, 10},
      {"an icicle stops it", {6}, -1, eLandformType::Icicle, 3, 0, {}, 10},
  };
  for (const Case& c : cases) {
    freshFloor();
    if (c.landformAt >= 0) putLandform(c.landform, c.landformAt, 4);
    if (c.wallAt >= 0) wall(c.wallAt, 4);
    CActor& s = sulvarde(eActorCategory::Player, 0, 1, 4, kSulvardeEast);
    if (c.cannon > 0) wearWithOrb(s, eEquipSlot::Amulet, eOrbType::CannonShot, c.cannon);
    std::map<int, CActor*> foes;
    for (int col : c.foes) foes[col] = &foe(col, 4);
    use(s, 1);
    // Every foe placed is checked, those to be spared as well as those to be struck, so a pillar
    // that hits one actor too many fails the case.
    for (auto& [col, f] : foes) {
      const bool struck = std::find(c.struck.begin(), c.struck.end(), col) != c.struck.end();
      EXPECT_EQ(f->hp_ < 5000, struck) << c.name << ": the foe at column " << col;
    }
    // The range is read after the use, as the orb's addition shows in the method's own range_: 10
    // without the orb, 10 + 3 with it.
    EXPECT_EQ(int{methodAt<Onbashira>(s, 1)->range_}, c.rangeAfter) << c.name;
  }
}

TEST_F(SulvardeTest, APartnerThrowsOnlyWhereAFoeComesFirst) {
  CActor& partner = sulvarde(eActorCategory::Friend, 0, 4, 2, 6);
  CActor& behind = foe(1, 2);  // the player at (2,2) stands between
  CActor& clear = foe(4, 5);
  // The partner stands at (4,2). Westwards the player comes before the foe at (1,2), so that line
  // is refused. The foe at (4,5) is three cells south with nobody between, and it is accepted
  // although she faces west, so the test of a target is not tied to her present facing.
  const Onbashira& pillar = *methodAt<Onbashira>(partner, 3);
  EXPECT_FALSE(pillar.CanTarget(&partner, &behind));
  EXPECT_TRUE(pillar.CanTarget(&partner, &clear));
}

TEST_F(SulvardeTest, SpreadPillarsFlyLeftStraightAndRightOfTheFacing) {
  // Facing north from (4,5): north-west, north and north-east, five cells each;
  // the actor behind the first of a line is spared.
  CActor& s = sulvarde(eActorCategory::Player, 0, 4, 5, kSulvardeNorth);
  // The foe at (2,3) is two diagonal steps north-west, (4,2) three cells north and (5,4) one step
  // north-east. The one at (4,1) is within five cells but shadowed by (4,2), and (6,5) lies due
  // east, on none of the three lines.
  CActor& left = foe(2, 3);
  CActor& middle = foe(4, 2);
  CActor& behind = foe(4, 1);
  CActor& right = foe(5, 4);
  CActor& aside = foe(6, 5);
  use(s, 2);
  EXPECT_LT(left.hp_, 5000);
  EXPECT_LT(middle.hp_, 5000);
  EXPECT_LT(right.hp_, 5000);
  EXPECT_EQ(behind.hp_, 5000);
  EXPECT_EQ(aside.hp_, 5000);
  // The order matters as well as the members: targets_ holds one actor per line, from left to
  // right of the facing.
  const std::vector<IGameObj*> expected = {&left, &middle, &right};
  EXPECT_EQ(methodAt<SpreadOnbashira>(s, 2)->targets_, expected);
  // Two struck for 10 and 15: the average line says 12.
  EXPECT_EQ(charsteps::AverageLine(25, 2, 3, 1), "12 on average");
}

TEST_F(SulvardeTest, ThePiercingPillarStrikesEveryActorToTheEdge) {
  // Three foes in a row behind a wall: all struck.
  CActor& s = sulvarde(eActorCategory::Boss, 4, 1, 4, kSulvardeEast);
  // The same kind of wall ends a straight pillar's line. Here it stands between her and all three
  // foes, so any loss of hit points proves that the pillar passed through.
  wall(3, 4);
  std::vector<CActor*> row;
  for (int col : {5, 9, 12}) row.push_back(&cast(kSulvardeFoe, eActorCategory::Friend, 0, col, 4, 5000));
  use(s, 5);
  for (CActor* f : row) EXPECT_LT(f->hp_, 5000) << "column " << f->GetPoints().x;
  EXPECT_FALSE(methodAt<PenetrateOnbashira>(s, 5)->WasBig());

  struct Power {
    uint32_t party;
    int hits;
    float power;
  };
  // The pair 9 and 10 pins the step from 2 to 4 strikes, and 40 and 900 pin the ceiling of 10.
  // Power per strike falls as strikes are added, yet the sum still rises: 2 * 0.45 is 0.9, 4 *
  // 0.2625 is 1.05 and 10 * 0.15 is 1.5.
  for (const Power& p : {Power{0, 2, 0.45f}, Power{9, 2, 0.45f}, Power{10, 4, 0.2625f}, Power{40, 10, 0.15f},
                         Power{900, 10, 0.15f}}) {
    EXPECT_EQ(PenetrateOnbashira::BigHits(p.party), p.hits) << p.party;
    EXPECT_FLOAT_EQ(PenetrateOnbashira::BigPower(p.hits), p.power) << p.party;
  }
}

TEST_F(SulvardeTest, ThePlayersBigPillarComesExactlyOnARollOfTen) {
  // The seeds whose first draw is a multiple of 10 make a big pillar.
  int bigSeen = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // This draw foretells the skill's own first roll. Setting up the floor and the actors may draw
    // numbers too, so the same seed is set again just before use(), and nothing that draws may
    // come between the two.
    const bool expectBig = GameRandom::Instance().nextUInt32() % 10 == 0;
    freshFloor();
    // Power 45 lies above the 40 at which the count reaches its ceiling, hence the ten strike
    // lines expected below.
    game_.SetPower(45);
    hideEverything();
    CActor& s = sulvarde(eActorCategory::Player, 0, 1, 4, kSulvardeEast);
    CActor& f = foe(6, 4);
    GameRandom::Instance().setSeed(seed);
    use(s, 4);
    ASSERT_EQ(methodAt<PenetrateOnbashira>(s, 4)->WasBig(), expectBig) << "seed " << seed;
    if (!expectBig) continue;
    ++bigSeen;
    // Ten strikes, each with its line in the backlog, then the total.
    const std::vector<std::string> all = lines();
    const std::string strikeLine = "~" + s.GetLogName() + " hits " + f.GetLogName() + " for ";
    const auto strikes = std::count_if(all.begin(), all.end(), [&](const std::string& l) {
      // rfind with position 0 can match only at the start, so this asks whether the line begins
      // with the text. The damage that follows is left open.
      return l.rfind(strikeLine, 0) == 0;
    });
    EXPECT_EQ(strikes, 10) << "seed " << seed;
    EXPECT_EQ(all.back().rfind(s.GetLogName() + " dealt " + f.GetLogName(), 0), 0u) << "seed " << seed;
    EXPECT_LT(f.hp_, 5000);
  }
  // Seeds without a big pillar leave the loop early, so without this check the test could pass
  // with no big pillar examined at all.
  EXPECT_GT(bigSeen, 0);
}

TEST_F(SulvardeTest, HomingPillarsGrowWithPowerAndSpreadInPasses) {
  struct Count {
    eActorCategory category;
    int rank;
    uint32_t power;
    uint16_t cannon;
    int pillars;
  };
  // The player's count goes 3, 5, 7 at powers 0, 12 and 20 and is still 7 at 99. CannonShot 2 adds
  // to it, 5 + 2 giving 7 at power 12. A partner of rank 4 has 5 at power 50, so the player's
  // figures do not carry over to her.
  for (const Count& c : {Count{eActorCategory::Player, 0, 0, 0, 3}, Count{eActorCategory::Player, 0, 12, 0, 5},
                         Count{eActorCategory::Player, 0, 20, 0, 7}, Count{eActorCategory::Player, 0, 99, 0, 7},
                         Count{eActorCategory::Player, 0, 12, 2, 7}, Count{eActorCategory::Friend, 4, 50, 0, 5}}) {
    freshFloor();
    game_.SetPower(c.power);
    CActor& s = sulvarde(c.category, c.rank, 4, 3, kSulvardeEast);
    if (c.cannon > 0) wearWithOrb(s, eEquipSlot::Amulet, eOrbType::CannonShot, c.cannon);
    EXPECT_EQ(HomingOnbashira::PillarCount(s), c.pillars) << c.power << " rank " << c.rank;
  }
  // Three foes, seven pillars: two full passes and one more.
  freshFloor();
  game_.SetPower(20);
  CActor& s = sulvarde(eActorCategory::Player, 0, 4, 3, kSulvardeEast);
  CActor* foes[] = {&foe(6, 2), &foe(6, 4), &foe(3, 5)};
  HomingOnbashira& rain = *methodAt<HomingOnbashira>(s, 3);
  rain.Prepare(&s, nullptr, nullptr);
  ASSERT_TRUE(rain.CanExecute());
  // This must be a fatal check, because the loop below takes iterators up to the sixth entry and
  // would run past the end of a shorter list.
  ASSERT_EQ(rain.targets_.size(), 7u);
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 covers entries 0 to 2 and pass 1 entries 3 to 5. Each foe must appear once in each,
    // but the order within a pass is left free, as is the foe that takes the seventh pillar.
    std::vector<IGameObj*> seen(rain.targets_.begin() + 3 * pass, rain.targets_.begin() + 3 * pass + 3);
    for (CActor* f : foes) EXPECT_EQ(std::count(seen.begin(), seen.end(), f), 1) << "pass " << pass;
  }
  // With several foes there is no single target to name, unlike the lone foe below, whose name
  // stands in the total.
  EXPECT_EQ(rain.target_, nullptr);
  // One foe takes every pillar and is named with the total.
  freshFloor();
  game_.SetPower(12);
  CActor& one = sulvarde(eActorCategory::Player, 0, 4, 3, kSulvardeEast);
  CActor& lone = foe(6, 3);
  hideEverything();
  use(one, 3);
  EXPECT_EQ(methodAt<HomingOnbashira>(one, 3)->targets_.size(), 5u);
  // Power 12 gives five pillars, all on the one foe. The backlog's last line must show their
  // damage added up, which is measured here as the hit points lost from 5000.
  const std::string total = one.GetLogName() + " dealt " + lone.GetLogName() + " " + std::to_string(5000 - lone.hp_);
  EXPECT_EQ(lines().back(), total);
  // Nobody in reach: the line only.
  freshFloor();
  CActor& alone = sulvarde(eActorCategory::Player, 0, 11, 3, kSulvardeEast);
  use(alone, 3);
  EXPECT_EQ(lines(), std::vector<std::string>{alone.GetLogName() + " fires"});
}

TEST_F(SulvardeTest, TheScreenRainStrikesEveryNonAllyInReach) {
  // A boss counts enemies as her own side, so foe() makes an ally here. The player and a
  // non-player bystander are both targets, which shows that the rain picks everyone who is not an
  // ally, not just those opposed to her.
  CActor& boss = sulvarde(eActorCategory::Boss, 0, 4, 3, kSulvardeEast);
  CActor& ally = foe(5, 3);
  CActor& bystander = cast(kSulvardeFoe, eActorCategory::NonPlayer, 0, 6, 3, 5000);
  CActor& far = cast(kSulvardeFoe, eActorCategory::Friend, 0, 11, 3, 5000);  // outside the room
  ExpandedOnbashiraSulvarde& rain = *methodAt<ExpandedOnbashiraSulvarde>(boss, 2);
  rain.Prepare(&boss, nullptr, nullptr);
  ASSERT_TRUE(rain.CanExecute());
  EXPECT_EQ(std::count(rain.targets_.begin(), rain.targets_.end(), &ally), 0);
  EXPECT_EQ(std::count(rain.targets_.begin(), rain.targets_.end(), &bystander), 1);
  EXPECT_EQ(std::count(rain.targets_.begin(), rain.targets_.end(), player_), 1);
  EXPECT_EQ(std::count(rain.targets_.begin(), rain.targets_.end(), &far), 0);
  // The blow is 20 to 30 above her skill damage on the target, and it never misses.
  BattleServices::getInstance().everyHitLands = nullptr;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    GameRandom::Instance().setSeed(seed);
    // The first draw from the seed is taken as the extra, and the seed is set again before
    // SetFixedDamage() so that it draws the same number. With a skill damage of 50 and an extra of
    // 24, fixedDamage_ would have to be 74.
    const int32_t extra = GameRandom::Range(20, 30);
    const BattleAttack attack = rain.GetBattleAttack();
    BattleContext context;
    context.Init(&boss, player_, &attack);
    const int32_t skillDamage = context.CalcDamage(eDamageFormula::Skill);
    GameRandom::Instance().setSeed(seed);
    rain.SetFixedDamage(boss, *player_);
    EXPECT_EQ(rain.fixedDamage_, skillDamage + extra) << "seed " << seed;
    EXPECT_GE(extra, 20);
    EXPECT_LE(extra, 30);
  }
  const int32_t before = player_->hp_;
  hideEverything();
  use(boss, 2);
  EXPECT_LT(player_->hp_, before);
}

// Each skill's seen and unseen runs end alike from one seed.
TEST_F(SulvardeTest, EverySkillEndsAlikeSeenOrUnseen) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    int index;
    uint32_t power;
  };
  // The powers are chosen from the counts tested above: 20 gives the homing rain seven pillars,
  // and 45 gives ten strikes whenever the roll makes the piercing pillar big.
  const Case cases[] = {
      {"strike", eActorCategory::Enemy, 3, 0, 0},      {"vine", eActorCategory::Enemy, 4, 1, 0},
      {"straight", eActorCategory::Player, 0, 1, 0},   {"spread", eActorCategory::Player, 0, 2, 0},
      {"homing", eActorCategory::Player, 0, 3, 20},    {"piercing", eActorCategory::Boss, 4, 5, 0},
      {"big piercing", eActorCategory::Player, 0, 4, 45}, {"screen rain", eActorCategory::Boss, 0, 2, 0},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {3u, 7u, 11u}) {
      // The scene is built inside the lambda and not outside it, so that a run starts from fresh
      // actors with full hit points. The actors it returns are the ones whose final state is
      // compared.
      const auto both = SkillRun(seed, [&] {
        game_.SetPower(c.power);
        CActor& s = sulvarde(c.category, c.rank, 3, 3, kSulvardeEast);
        s.hp_ = s.maxHp_ = 500;
        std::vector<CActor*> watched = {&s};
        const eActorCategory foeSide =
            c.category == eActorCategory::Player ? eActorCategory::Enemy : eActorCategory::Friend;
        // Facing east from (3,3), the cells (4,2), (4,3) and (4,4) put one foe on each line of the
        // spread, and (6,3) stands behind the first on the straight line, where a piercing pillar
        // reaches it and a straight one does not.
        for (QzPoint at : {QzPoint{4, 3}, QzPoint{6, 3}, QzPoint{4, 2}, QzPoint{4, 4}}) {
          watched.push_back(&cast(kSulvardeFoe, foeSide, 0, at.x, at.y, 60));
        }
        if (c.category == eActorCategory::Enemy) {
          // The vine needs something to wear down, or its run would end at "nothing". Her target,
          // the foe next to her, has a blessed weapon and an unblessed shield, so that both kinds
          // of piece are present.
          gear(*watched[1], eEquipSlot::Weapon, 5, 250, true);
          gear(*watched[1], eEquipSlot::Shield, 2, 150, false);
        }
        use(s, c.index, watched[1]);
        return watched;
      });
      ExpectSeenAndUnseenAlike(both, std::string(c.name) + " seed " + std::to_string(seed));
    }
  }
}

}  // namespace
}  // namespace orrin::test
