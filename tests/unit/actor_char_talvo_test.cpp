// Talvo: each category's methods where the hooks look for them, the record
// slots written in table order, the costume's sheet, records and voices, the
// partner's fantasy nature (danger, survival, the shield, the counters and
// their growing power, the turn limit, the reset, the thrown heal's rare
// strengthening), the boss's dispel pass, the shots' targets, power and
// walls, the barrier's sides and lines, the seen and unseen forms ending
// alike, and the equipment stances.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorstatus.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/talvo.h"
#include "game/actor/chars/talvoanims.h"
#include "game/actor/damagerecords.h"
#include "game/attack/allcancelskill.h"
#include "game/attack/generalattack.h"
#include "game/attack/itemuseskill.h"
#include "game/attack/playercards.h"
#include "game/attack/strikeattack.h"
#include "game/condition/condition.h"
#include "game/dungeon/effect.h"
#include "game/item/orbdata.h"
#include "game/sound/soundenums.h"
#include "game/sound/voicetables.h"
#include "game/state/gamedata.h"
#include "support/char_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

// Casts Talvo on a small test floor as player, partner, bystander, enemy and boss, and judges her
// by what is left behind: HP, conditions, alpha, animation records, queued reactions and log
// lines. A typical case starts from freshFloor(), places actors with cast(), then either calls a
// behaviour hook directly or runs a method by its index with use(); settle() carries out what a
// hook has queued before the effects are checked. Method indices are the thread through it: hooks
// and reactions name skills by position, so the order of a category's list matters as much as its
// contents. The costume must be stored before the cast.
constexpr int kTalvo = Talvo::kActorType;
// A plain fighter for foes and bystanders.
constexpr int kPlain = ActorTypeOf(eActorType::Mornstel);

// Rows for skills given to other actors (a skill keeps its row).
constexpr SkillRow kAmuletRow = SkillRowOf<SpreadAmulet>(eSkillId::SpreadAmulet, eAttackType::Barrage,
                                                         eDamageFormula::Skill, eReachShape::Line, 3, 0);
// The last two numbers are range and weight; 127 and 30 match what the player's own needle is
// checked to have, so an enemy given this row shoots the same line.
constexpr SkillRow kNeedleRow = SkillRowOf<SealingNeedle>(eSkillId::Barrage, eAttackType::Barrage,
                                                          eDamageFormula::Skill, eReachShape::Line, 127, 30);
// Range 1 and weight 0, as on the partner's own fantasy nature. The test that uses this row runs
// the skill by index.
constexpr SkillRow kFantasyRow = SkillRowOf<FantasyNature>(eSkillId::FantasyNature, eAttackType::Skill,
                                                           eDamageFormula::Normal, eReachShape::Adjacent, 1, 0);

// Compares by value, because an actor's animation table holds AnimDef objects and not pointers to
// the shared records. Comparing addresses would fail even when the right record had been copied
// into the slot.
bool SameRecord(const AnimDef& a, const AnimDef& b) {
  return a.fps == b.fps && a.loops == b.loops && a.frameCount == b.frameCount && a.frames == b.frames &&
         a.pages == b.pages;
}

// Adds two things to the floor fixture: game data reachable through ActorServices, which carries
// the worn costume, and an owner for made-up items. Actors hold those items by raw pointer, so the
// fixture has to outlive and release them.
class TalvoTest : public CharFloorTest {
 protected:
  // The base goes first, then the service pointer is set, so that the game data is in reach before
  // a test casts its first actor.
  void SetUp() override {
    CharFloorTest::SetUp();
    ActorServices::getInstance().gameData = &game_;
  }
  // Undoes the set-up in reverse, with the base last. The slots are emptied before gear_ is
  // cleared; the other way round, equipment_ would point at destroyed items while the base takes
  // the floor down.
  void TearDown() override {
    ActorServices::getInstance().gameData = nullptr;
    // Writes through the stored pointers, so the wearers must still exist here.
    for (CActor* wearer : wearers_) wearer->equipment_ = {};
    wearers_.clear();
    gear_.clear();
    CharFloorTest::TearDown();
  }

  // Stores the costume in the game data and touches no actor. The tests call it before cast(),
  // since sheet, voices and records are settled while the actor is being made.
  void wearCostume(eCosType costume) {
    game_.SetCharacterVariant(static_cast<uint16_t>(kTalvo), static_cast<uint16_t>(costume));
  }
  // A stand-in item of the category in the slot, optionally with a CannonShot orb.
  IItemImpl& wear(CActor& wearer, eEquipSlot slot, eItemCategory category, uint16_t cannon = 0) {
    // The vector holds unique_ptrs, so the reference taken next stays good when later calls make
    // gear_ grow and move its elements.
    gear_.push_back(std::make_unique<IItemImpl>());
    IItemImpl& item = *gear_.back();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a reference does not allow.
    EXPECT_TRUE(item.Init(static_cast<int>(category), 0));
    if (cannon > 0) {
      std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(eOrbType::CannonShot));
      // The factory hands back the base type, and the strength sits in ValueOrb. Were the orb of
      // another class, it would still be appended, with its strength left as created.
      if (auto* value = dynamic_cast<ValueOrb*>(orb.get())) value->value = cannon;
      item.AppendOrb(std::move(orb));
    }
    // Fills the slot directly, with no refresh. A test that looks at records or overlays must call
    // a refresh itself afterwards.
    wearer.equipment_[static_cast<size_t>(slot)] = &item;
    wearers_.push_back(&wearer);
    return item;
  }
  static void face(CActor& actor, int direction) { actor.facing_ = direction; }
  void wall(int col, int row) { map_.GetCell(col, row)->SetCellType(eCellType::Wall); }
  static Talvo& talvo(CActor& actor) { return behaviourOf<Talvo>(actor); }
  // A partner Talvo at 30 HP of 100 among `foes` enemies on the cells around (col, row).
  CActor& pressedPartner(int foes, int col = 4, int row = 3) {
    CActor& partner = cast(kTalvo, eActorCategory::Friend, 2, col, row);
    // 30 of 100 is the highest HP that still counts as danger; the danger test shows 31 failing.
    partner.hp_ = 30;
    // Offsets run clockwise from north, so `foes` may be 8 at most; a larger count would read past
    // the array.
    const int around[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    // With five foes around (4, 3) the cells taken are (4,2), (5,2), (5,3), (5,4) and (4,4). The
    // west side stays free, and so does (4, 5), where some tests add a sixth foe.
    for (int i = 0; i < foes; ++i) cast(kPlain, eActorCategory::Enemy, 0, col + around[i][0], row + around[i][1]);
    return partner;
  }
  // Builds a blow that has landed, without taking any HP from the target. Attacker, target and
  // damage go into both the result and its request, as FilterIncomingDamage is handed the two
  // separately. Formula, heal and condition keep their defaults until a test sets them.
  static DamageResult hitBy(CActor* attacker, CActor& target, int32_t damage) {
    DamageResult result;
    result.attacker = attacker;
    result.target = &target;
    result.hit = 1;
    result.damage = damage;
    result.request.attacker = attacker;
    result.request.target = &target;
    result.request.stat = eDamageStat::Hp;
    result.request.damage = damage;
    return result;
  }

  std::vector<std::unique_ptr<IItemImpl>> gear_;
  // Not owned, and an actor is listed once per item worn, so it may appear twice. Emptying its
  // slots a second time changes nothing.
  std::vector<CActor*> wearers_;
};


// Compares the whole ordered list of method classes, so a skill inserted in the middle fails here
// even when nothing is missing.
TEST_F(TalvoTest, EachCategoryHoldsItsMethodsWhereTheHooksLook) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    std::vector<std::type_index> methods;
  };
  // Ranks count from 0, so rank 2 is Rank03. An enemy gains the barrier at rank 2 and the sealing
  // card at rank 3, and the card goes in front: the barrier moves from index 1 to index 2.
  const Case cases[] = {
      {"player", eActorCategory::Player, 0,
       SkillClasses<CGeneralAttack, YinYangBarrage, SpecterBuster, SealingNeedle, DoubleSanctuaryMethod>()},
      {"partner", eActorCategory::Friend, 2,
       SkillClasses<CGeneralAttack, YinYangBarragePartner, CFantasticSealingMethod, CDragonKillerMethod, FantasyNature,
             SpreadAmulet>()},
      {"bystander", eActorCategory::NonPlayer, 0, SkillClasses<CStrikeAttack>()},
      {"enemy Rank01", eActorCategory::Enemy, 0, SkillClasses<CStrikeAttack>()},
      {"enemy Rank02", eActorCategory::Enemy, 1, SkillClasses<CStrikeAttack>()},
      {"enemy Rank03", eActorCategory::Enemy, 2, SkillClasses<CStrikeAttack, DoubleSanctuaryMethod>()},
      {"enemy Rank04", eActorCategory::Enemy, 3,
       SkillClasses<CStrikeAttack, CFantasticSealingMethod, DoubleSanctuaryMethod>()},
      {"enemy Rank05", eActorCategory::Enemy, 4,
       SkillClasses<CStrikeAttack, CFantasticSealingMethod, DoubleSanctuaryMethod>()},
      {"boss", eActorCategory::Boss, 0,
       SkillClasses<CGeneralAttack, CFantasticSealingMethod, DoubleSanctuaryMethod, SealingNeedle, CDragonKillerMethod,
             CAllcancelMethod, CTalvoUseItemMethod>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& t = cast(kTalvo, c.category, c.rank, 5, 4);
    EXPECT_EQ(SkillClassesOf(*t.GetBehaviour()), c.methods);
  }
  // The hooks' indices.
  freshFloor();
  // The lists above put fantasy nature at 4 and the amulets at 5 for the partner, and the dispel
  // at 5 for the boss. Here the constants the hooks use are checked against those places, since a
  // list could be changed without them.
  CActor& partner = cast(kTalvo, eActorCategory::Friend, 2, 5, 4);
  EXPECT_NE(methodAt<FantasyNature>(partner, Talvo::kFantasyNatureIndex), nullptr);
  EXPECT_NE(methodAt<SpreadAmulet>(partner, Talvo::kSpreadAmuletIndex), nullptr);
  CActor& boss = cast(kTalvo, eActorCategory::Boss, 0, 6, 4);
  EXPECT_NE(methodAt<CAllcancelMethod>(boss, Talvo::kAllcancelIndex), nullptr);
}

// The same skill can carry other numbers in another category: the barrier weighs 10 for the
// player, 20 for a Rank03 enemy and 15 for the boss, while its range and power stay equal.
TEST_F(TalvoTest, SkillParametersFollowTheCategory) {
  CActor& player = cast(kTalvo, eActorCategory::Player, 0, 3, 3);
  CActor& partner = cast(kTalvo, eActorCategory::Friend, 2, 5, 3);
  CActor& enemy = cast(kTalvo, eActorCategory::Enemy, 2, 5, 5);
  CActor& boss = cast(kTalvo, eActorCategory::Boss, 0, 7, 5);
  struct Case {
    const char* name;
    CAttackMethod* method;
    int kind, reach, range, weight;
    float power;
  };
  // The indices below are positions in the method lists of the test above, so a change of order
  // there has to be followed here.
  const IActorImpl& p = *player.GetBehaviour();
  const IActorImpl& f = *partner.GetBehaviour();
  const Case cases[] = {
      {"yin-yang", p.GetAttackMethod(1), 2, 1, 10, 10, 1.0f},
      {"buster", p.GetAttackMethod(2), 2, 1, 5, 10, 1.25f},
      {"needle", p.GetAttackMethod(3), 2, 1, 127, 30, 1.0f},
      {"player's barrier", p.GetAttackMethod(4), 4, 2, 1, 10, 1.25f},
      {"partner's orb", f.GetAttackMethod(1), 2, 3, 3, 15, 1.25f},
      {"fantasy nature", f.GetAttackMethod(4), 4, 0, 1, 0, 1.0f},
      {"amulets", f.GetAttackMethod(5), 2, 1, 3, 0, 1.0f},
      {"enemy's barrier", enemy.GetBehaviour()->GetAttackMethod(1), 4, 2, 1, 20, 1.25f},
      {"boss's barrier", boss.GetBehaviour()->GetAttackMethod(2), 4, 2, 1, 15, 1.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fatal, because the lines after it read through the pointer.
    ASSERT_NE(c.method, nullptr);
    EXPECT_EQ(c.method->attackKind_, c.kind);
    EXPECT_EQ(static_cast<int>(c.method->reachShape_), c.reach);
    EXPECT_EQ(c.method->range_, c.range);
    EXPECT_EQ(c.method->weight_, c.weight);
    EXPECT_FLOAT_EQ(c.method->power_, c.power);
  }
  EXPECT_EQ(f.GetAttackMethod(1)->sightRange_, 3);
  EXPECT_EQ(f.GetAttackMethod(2)->weight_, 5) << "the partner's sealing card";
  EXPECT_FLOAT_EQ(f.GetAttackMethod(2)->power_, 1.25f);
  EXPECT_EQ(f.GetAttackMethod(3)->weight_, 8) << "the partner's dragon killer";
  // Weight 0 and a refusing CanUse go together: the partner does not pick these two by herself.
  // Her damage and death hooks start them by index.
  EXPECT_FALSE(f.GetAttackMethod(4)->CanUse(&partner));
  EXPECT_FALSE(f.GetAttackMethod(5)->CanUse(&partner));
}

// Samples the slots where a run of records begins, ends or changes hands. A record written once
// too often or left out shifts the later ones and shows up at the next sampled slot.
TEST_F(TalvoTest, RecordSlotsAreWrittenInTableOrder) {
  const TalvoRecords& r = TalvoAnimRecords();
  struct Slot {
    int index;
    const AnimDef* record;
  };
  struct Case {
    const char* name;
    eActorCategory category;
    eCosType costume;
    std::vector<Slot> slots;
  };
  const AnimDef& brandish = DefaultAnimDef(AnimIndex::SpellCardBrandish);
  const AnimDef& chant = DefaultAnimDef(AnimIndex::SpellCardChant);
  // A default record at the edge proves that the run starts or stops there: the player's slot 49
  // is untouched and 50 holds the fidget. From 52 to 56 come skills 0 to 4, then 57 and 58 repeat
  // the first two. TalvoR swaps in its two costume records by turns but leaves slot 56 alone. The
  // enemy row wears TalvoR as well and still shows enemy records.
  const Case cases[] = {
      {"player",
       eActorCategory::Player,
       eCosType::TalvoDefault,
       {{49, &DefaultAnimDef(49)}, {50, &r.fidget}, {51, &r.cast}, {52, &r.skills[0]}, {56, &r.skills[4]},
        {57, &r.skills[0]}, {58, &r.skills[1]}}},
      {"player in TalvoR",
       eActorCategory::Player,
       eCosType::TalvoR,
       {{52, &r.costume[0]}, {53, &r.costume[1]}, {54, &r.costume[0]}, {55, &r.costume[1]}, {56, &r.skills[4]},
        {57, &r.costume[0]}, {58, &r.costume[1]}}},
      {"partner",
       eActorCategory::Friend,
       eCosType::TalvoDefault,
       {{24, &DefaultAnimDef(24)}, {25, &r.cast}, {26, &r.skills[0]}, {30, &r.skills[4]}, {31, &brandish},
        {32, &chant}, {40, &DefaultAnimDef(40)}, {41, &r.fidget}}},
      {"partner in TalvoR",
       eActorCategory::Friend,
       eCosType::TalvoR,
       {{26, &r.costume[0]}, {29, &r.costume[1]}, {30, &r.skills[4]}, {31, &r.costume[0]}, {32, &r.costume[1]}}},
      {"enemy", eActorCategory::Enemy, eCosType::TalvoR, {{25, &r.enemy[0]}, {26, &r.enemy[1]}, {27, &DefaultAnimDef(27)}}},
      {"boss",
       eActorCategory::Boss,
       eCosType::TalvoDefault,
       {{25, &r.cast}, {26, &r.skills[0]}, {29, &r.skills[3]}, {30, &DefaultAnimDef(30)}, {46, &chant}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    wearCostume(c.costume);
    // Comes after the costume is stored; cast the other way round, she would be built with
    // whatever variant the game data held before.
    CActor& t = cast(kTalvo, c.category, 2, 5, 4);
    for (const Slot& s : c.slots) {
      // Indexing a vector past its end is undefined, so a table that is too short has to stop the
      // test here.
      ASSERT_LT(static_cast<size_t>(s.index), t.GetAnimTable().size()) << "slot " << s.index;
      EXPECT_TRUE(SameRecord(t.GetAnimTable()[static_cast<size_t>(s.index)], *s.record)) << "slot " << s.index;
    }
  }
}

TEST_F(TalvoTest, TheCostumeChoosesSheetAndVoices) {
  struct Case {
    const char* name;
    uint16_t variant;
    bool ownSheet;
    int voiceSet;
  };
  // The stored variant is not the voice set's number: variant 1 speaks with set 2 and variant 2
  // with set 1. A variant past the list, such as 9, falls back to the plain look and set 0.
  for (const Case& c : {Case{"plain", 0, false, 0}, Case{"Santa", 1, false, 2}, Case{"TalvoR", 2, true, 1},
                        Case{"Swim", 3, false, 3}, Case{"a stored costume past the list", 9, false, 0}}) {
    SCOPED_TRACE(c.name);
    for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer}) {
      freshFloor();
      game_.SetCharacterVariant(static_cast<uint16_t>(kTalvo), c.variant);
      CActor& t = cast(kTalvo, category, 2, 5, 4);
      EXPECT_EQ(t.textureId_ == kSheetQuessaPlayerR, c.ownSheet) << "category " << static_cast<int>(category);
      // Compares pointers, so the actor must refer to the very set the lookup returns for its
      // type, category and costume, not merely to one with equal lines.
      EXPECT_EQ(t.voice_.GetVoiceSet(),
                FindActorVoiceSet(static_cast<int16_t>(kTalvo), static_cast<int16_t>(category), c.voiceSet));
    }
  }
  // Each costume speaks its own lines.
  const ActorVoiceSet* plain = FindActorVoiceSet(static_cast<int16_t>(kTalvo), -1, 0);
  ASSERT_NE(plain, nullptr);
  // Walks voice sets 1 to 3, which are set numbers and not costume variants.
  for (int n = 1; n <= 3; ++n) {
    const ActorVoiceSet* worn = FindActorVoiceSet(static_cast<int16_t>(kTalvo), -1, n);
    ASSERT_NE(worn, nullptr);
    const auto attack = static_cast<size_t>(eVoiceGroup::Attack);
    EXPECT_FALSE(std::ranges::equal(worn->groups[attack], plain->groups[attack])) << "set " << n;
    // An empty group would also differ from the plain one, so the check above would pass for a
    // costume with no attack lines at all.
    EXPECT_FALSE(worn->groups[static_cast<size_t>(eVoiceGroup::Attack)].empty()) << "set " << n;
  }
}

// The wanted value is worked out from the category, so one check covers the partner and the four
// others. A new category would have to be added to the list by hand.
TEST_F(TalvoTest, OnlyThePartnerKeepsItsRankThroughLevels) {
  for (eActorCategory category : {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer,
                                  eActorCategory::Enemy, eActorCategory::Boss}) {
    freshFloor();
    CActor& t = cast(kTalvo, category, 2, 5, 4);
    EXPECT_EQ(t.GetBehaviour()->RankFollowsLevel(), category != eActorCategory::Friend)
        << "category " << static_cast<int>(category);
  }
}

TEST_F(TalvoTest, ARankHerStatusDataLacksIsNamedOnceAndSheStillFights) {
  // No records at all: her own line. Two enemy records and a rank past them:
  // the status table's line alone, naming the rank byte.
  struct Case {
    const char* name;
    bool records;
    int rank;
    // The texts contain 45 and 3 as literals for the actor type and the enemy category, so
    // renumbering either enum means editing them.
    const char* line;  // the one line wanted, or null for none
  };
  for (const Case& c : {Case{"no records, rank 0", false, 0, "actor.spk chunk 45 holds no records of category 3;"},
                        Case{"no records, rank 200", false, 200, "actor.spk chunk 45 holds no records of category 3;"},
                        Case{"a rank of the list", true, 1, nullptr},
                        Case{"a rank past the list", true, 3,
                             "Actor type 45 (category 3) has rank byte 3, past its 2 records"}}) {
    SCOPED_TRACE(c.name);
    freshFloor();  // an empty status table
    if (c.records) {
      // Two records make ranks 0 and 1 valid. Rank 3 is then past the list, while rank 1 must pass
      // without a line.
      ASSERT_TRUE(loadStatus({{kTalvo, "Status = { enemy = { { name = 'Talvo', hp = 30 }, { name = 'Talvo', hp = 40 } } }"}}));
    }
    // Opened before the cast, because the line is written while the actor is being made. It closes
    // with the iteration, so the cases do not count each other's lines.
    const LogCapture log;
    CActor& t = cast(kTalvo, eActorCategory::Enemy, c.rank, 5, 4);
    // Adds up both kinds of complaint. A sum of 1 therefore means one line in total and rules out
    // that both messages appear for the same actor.
    const int lines = log.count("Talvo: actor.spk") + log.count("has rank byte");
    EXPECT_EQ(lines, c.line ? 1 : 0) << log.text();
    if (c.line) {
      EXPECT_EQ(log.count(c.line), 1) << log.text();
    }
    EXPECT_NE(methodAt<CStrikeAttack>(t, 0), nullptr) << "her strike, whatever record she got";
    // The skills follow the rank she was cast with, even where no record matches it: rank 200
    // still gets three methods, as rank 3 does.
    EXPECT_EQ(t.GetBehaviour()->GetAttackMethodCount(), c.rank >= 3 ? 3 : (c.rank >= 2 ? 2 : 1));
  }
}

TEST_F(TalvoTest, DangerNeedsLowHpFreedomAndFiveFoesClose) {
  struct Case {
    const char* name;
    int hp;
    int foes;
    bool confused;
    bool danger;
  };
  // The later cases change one thing each against the first, so a failure points at the one
  // condition that was misjudged: HP, number of foes or freedom to act.
  for (const Case& c : {Case{"30 of 100 among five", 30, 5, false, true}, Case{"31 of 100", 31, 5, false, false},
                        Case{"four foes", 30, 4, false, false}, Case{"confused", 30, 5, true, false}}) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& partner = pressedPartner(c.foes);
    // Replaces the 30 HP that pressedPartner() gave her, so it has to follow that call.
    partner.hp_ = c.hp;
    if (c.confused) partner.conditions_.Add(static_cast<int>(eConditionType::Confusion), 10, true);
    EXPECT_EQ(talvo(partner).IsInDanger(), c.danger);
  }
  // In a room every foe of the room and its border counts; in a corridor only adjacent ones.
  freshFloor();
  // Four foes stand in the corners and the fifth at (8, 3) on the border. Leave the border out of
  // the count and only four remain, which is no danger.
  CActor& inRoom = cast(kTalvo, eActorCategory::Friend, 2, 4, 3);
  inRoom.hp_ = 10;
  for (int col : {1, 7}) {
    cast(kPlain, eActorCategory::Enemy, 0, col, 1);
    cast(kPlain, eActorCategory::Enemy, 0, col, 5);
  }
  cast(kPlain, eActorCategory::Enemy, 0, 8, 3);
  EXPECT_TRUE(talvo(inRoom).IsInDanger());
  freshFloor();
  // Four neighbours and one more foe two cells away also make five. The result is still false,
  // since outside a room the distant one does not count.
  CActor& corridor = pressedPartner(4, 11, 3);
  corridor.hp_ = 10;
  cast(kPlain, eActorCategory::Enemy, 0, 13, 3);
  EXPECT_FALSE(talvo(corridor).IsInDanger()) << "two cells off in a corridor";
  EXPECT_FALSE(talvo(cast(kTalvo, eActorCategory::Player, 2, 12, 5)).IsInDanger()) << "only a partner";
}

// ConfirmDeath answers whether the death stands: true lets her die, false means she was saved. The
// first half has one foe too few, and used_ must stay false so that the chance is not spent.
TEST_F(TalvoTest, APressedPartnerSurvivesDeathOnceInFantasyNature) {
  // Four foes: she dies, the state is cleared.
  CActor& alone = pressedPartner(4);
  alone.hp_ = 0;
  EXPECT_TRUE(alone.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  EXPECT_FALSE(talvo(alone).used_);

  freshFloor();
  CActor& partner = pressedPartner(5);
  // Zero HP is below the danger limit too, so the five foes around her decide the outcome.
  partner.hp_ = 0;
  partner.conditions_.Add(static_cast<int>(eConditionType::Poisoning), 10, true);
  EXPECT_FALSE(partner.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  // Both flags are set within ConfirmDeath itself. The refill, Float, the cleansing and the auras
  // are checked after settle(), once the queued skill has run.
  EXPECT_TRUE(talvo(partner).active_);
  EXPECT_TRUE(talvo(partner).used_);
  settle();
  EXPECT_EQ(partner.hp_, partner.maxHp_);
  EXPECT_TRUE(partner.HasCondition(eConditionType::Float));
  EXPECT_FALSE(partner.HasCondition(eConditionType::Poisoning));
  EXPECT_EQ(partner.alpha_, Talvo::kFantasyAlpha);
  // Fatal, as the next checks read through the front aura.
  ASSERT_TRUE(talvo(partner).HasAuras());
  EXPECT_EQ(talvo(partner).GetFrontAura()->alpha_, Talvo::kFrontAuraAlpha);
  EXPECT_EQ(talvo(partner).GetFrontAura()->GetEffectType(), EffectTypeOf(Talvo::kAuraEffect));

  // Every deadly blow while it lasts leaves 1 HP.
  for (int i = 0; i < 3; ++i) {
    // The refill belongs to the start alone. Later deadly blows bring her to 1 HP, however often
    // they come.
    partner.hp_ = 0;
    EXPECT_FALSE(partner.GetBehaviour()->ConfirmDeath(DeadInfo{}));
    EXPECT_EQ(partner.hp_, 1);
  }
  // Ended, it does not start again: the next deadly blow kills.
  for (int turn = 0; turn < Talvo::kTurnLimit; ++turn) partner.GetBehaviour()->OnTurnAI();
  // The five foes still surround her here, so danger is not what is missing. used_ stays set after
  // the state ends, and that keeps it from starting again.
  EXPECT_FALSE(talvo(partner).active_);
  partner.hp_ = 0;
  EXPECT_TRUE(partner.GetBehaviour()->ConfirmDeath(DeadInfo{}));
}

// Runs the same steps on a boss floor and on a normal one, as the limit depends on the floor type.
TEST_F(TalvoTest, FantasyNatureLastsItsLimitOfTurns) {
  for (eFloorType floor : {eFloorType::Boss, eFloorType::Normal}) {
    SCOPED_TRACE(static_cast<int>(floor));
    freshFloor();
    // Set after freshFloor() and before the deadly blow, so that the state begins and counts its
    // turns on this kind of floor.
    map_.floorType_ = floor;
    CActor& partner = pressedPartner(5);
    partner.hp_ = 0;
    ASSERT_FALSE(partner.GetBehaviour()->ConfirmDeath(DeadInfo{}));
    settle();
    const int limit = floor == eFloorType::Boss ? Talvo::kBossFloorTurnLimit : Talvo::kTurnLimit;
    // Plays one turn fewer than the limit: with a limit of 3, turns 1 and 2 would run here and the
    // third below. Float is taken away before each turn, so finding it afterwards proves that the
    // turn put it back.
    for (int turn = 1; turn < limit; ++turn) {
      partner.conditions_.Remove(static_cast<int>(eConditionType::Float));
      partner.GetBehaviour()->OnTurnAI();
    }
    EXPECT_TRUE(talvo(partner).active_);
    EXPECT_TRUE(partner.HasCondition(eConditionType::Float)) << "renewed each turn";
    // Float is left in place before this last turn. Its absence afterwards shows that ending the
    // state removes it, together with the auras and the changed alpha.
    partner.GetBehaviour()->OnTurnAI();
    EXPECT_FALSE(talvo(partner).active_) << "the limit's turn ends it";
    EXPECT_TRUE(talvo(partner).used_);
    EXPECT_FALSE(partner.HasCondition(eConditionType::Float));
    EXPECT_EQ(partner.alpha_, 255);
    EXPECT_FALSE(talvo(partner).HasAuras());
  }
}

TEST_F(TalvoTest, InFantasyNatureBlowsAreCancelledAndAnswered) {
  CActor& partner = pressedPartner(5);
  CActor& foe = cast(kPlain, eActorCategory::Enemy, 0, 4, 5);
  Talvo& t = talvo(partner);
  // Sets the flags by hand instead of going through a deadly blow. There is no refill, Float or
  // aura here; the filter and the counters are tested on the flags alone.
  t.active_ = t.used_ = true;

  struct Filter {
    const char* name;
    int32_t damage;
    eDamageFormula formula;
    int condition;
    bool lands;
  };
  // Cancelling depends on what the blow would do: damage and a bad condition are refused, but a
  // good one passes. Condition -1 stands for a blow that carries none.
  for (const Filter& c : {Filter{"damage", 10, eDamageFormula::Normal, -1, false},
                          Filter{"a bad condition", 0, eDamageFormula::ConditionOnly,
                                 static_cast<int>(eConditionType::Poisoning), false},
                          Filter{"a good condition", 0, eDamageFormula::ConditionOnly,
                                 static_cast<int>(eConditionType::Strong), true}}) {
    SCOPED_TRACE(c.name);
    DamageResult result = hitBy(&foe, partner, c.damage);
    result.request.formula = c.formula;
    result.condition = c.condition;
    // A cancelled blow is recognised by its hit field, which hitBy() set to 1 and the filter
    // brings to 0.
    partner.GetBehaviour()->FilterIncomingDamage(result, result.request);
    EXPECT_EQ(result.hit != 0, c.lands);
  }

  struct Counter {
    const char* name;
    CActor* attacker;
    int32_t damage;
    uint8_t fromReaction;
    bool answered;
  };
  // Empties the queue so that the single record expected further down can come from these four
  // cases alone.
  TurnManager::getInstance()->GetRunner().ClearReactions();
  // A blow marked noCounter is itself a reaction, and answering it could set two counters off
  // against each other without end. Her own blows and those with zero damage are not answered
  // either.
  for (const Counter& c : {Counter{"a foe's blow", &foe, 12, 0, true}, Counter{"a reaction", &foe, 12, 1, false},
                           Counter{"her own", &partner, 12, 0, false}, Counter{"a miss", &foe, 0, 0, false}}) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, because the counter keeps growing: the first case raises it and the
    // other three must leave it where it is.
    const uint32_t before = t.counterCount_;
    DamageResult result = hitBy(c.attacker, partner, c.damage);
    result.request.noCounter = c.fromReaction;
    partner.GetBehaviour()->OnDamaged(result);
    EXPECT_EQ(t.counterCount_, before + (c.answered ? 1u : 0u));
  }
  const std::vector<ReactionRecord> queued = queuedReactions();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].kind, ReactionKind::Behaviour);
  // The counter is aimed at the one who struck, not at a neighbour, although five foes stand
  // closer than this one.
  EXPECT_EQ(queued[0].other, &foe);
  EXPECT_EQ(queued[0].parameter, Talvo::kSpreadAmuletIndex);

  // The counters grow by a quarter each.
  TurnManager::getInstance()->GetRunner().ClearReactions();
  auto* amulets = methodAt<SpreadAmulet>(partner, Talvo::kSpreadAmuletIndex);
  for (uint32_t count : {1u, 2u}) {
    t.counterCount_ = count;
    use(partner, Talvo::kSpreadAmuletIndex, &foe);
    // The power is worked out from the base each time: one counter gives 1.25 and two give 1.5.
    // Growing the previous value by a quarter instead would give 1.5625 at the second.
    EXPECT_FLOAT_EQ(amulets->power_, 1.0f + 0.25f * static_cast<float>(count));
  }

  // A reset forgets it all.
  partner.GetBehaviour()->ResetAI();
  // The reset also clears used_, the flag that otherwise bars a second start.
  EXPECT_FALSE(t.active_);
  EXPECT_FALSE(t.used_);
  EXPECT_EQ(t.counterCount_, 0u);
  EXPECT_EQ(partner.alpha_, 255);
}

// The other way in besides a deadly blow. hitBy() takes no HP, so she is still at 30 of 100 among
// her foes when the hook looks at her.
TEST_F(TalvoTest, AHitInDangerStartsFantasyNatureAsAReaction) {
  CActor& partner = pressedPartner(5);
  CActor& foe = cast(kPlain, eActorCategory::Enemy, 0, 4, 5);
  partner.GetBehaviour()->OnDamaged(hitBy(&foe, partner, 5));
  const std::vector<ReactionRecord> queued = queuedReactions();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].parameter, Talvo::kFantasyNatureIndex);
  // The chance is marked as spent when the reaction is queued, before it has run. Reading the
  // queue does not empty it: settle() below still finds the reaction.
  EXPECT_TRUE(talvo(partner).used_);
  settle();
  EXPECT_TRUE(partner.HasCondition(eConditionType::Float));
  EXPECT_EQ(partner.hp_, partner.maxHp_);
}

TEST_F(TalvoTest, OnlyAHealingThrownItemMayStrengthen) {
  CActor& partner = cast(kTalvo, eActorCategory::Friend, 2, 4, 3);
  const int strengthening = static_cast<int>(eConditionType::Strengthening);
  // Sends 2000 equal blows through the hook and counts how many leave her strengthened.
  const auto count = [&](eDamageFormula formula, int32_t heal, int32_t damage) {
    int n = 0;
    for (int i = 0; i < 2000; ++i) {
      DamageResult result = hitBy(player_, partner, damage);
      result.request.formula = formula;
      result.heal = heal;
      partner.GetBehaviour()->OnDamaged(result);
      if (partner.conditions_.IsActive(strengthening)) {
        ++n;
        // Taken off after each success, so that one hit is not counted again on the following
        // rounds.
        partner.conditions_.Remove(strengthening);
      }
    }
    return n;
  };
  const int healed = count(eDamageFormula::Item, 20, 0);
  // The roll is random, so a band is checked and not a number: 50 to 150 out of 2000 is between
  // 2.5 and 7.5 percent.
  EXPECT_GT(healed, 50);
  EXPECT_LT(healed, 150);
  EXPECT_EQ(count(eDamageFormula::Normal, 0, 10), 0) << "an ordinary hit";
  EXPECT_EQ(count(eDamageFormula::Item, 0, 10), 0) << "a thrown item that hurts";
}

TEST_F(TalvoTest, TheBossStripsEachQualifyingTargetEveryTurnPlayerFirst) {
  CActor& boss = cast(kTalvo, eActorCategory::Boss, 0, 5, 3);
  CActor& plainPartner = cast(kPlain, eActorCategory::Friend, 0, 3, 4);
  CActor& drunkPartner = cast(kPlain, eActorCategory::Friend, 0, 4, 4);
  // The partners are listed on the map by hand, in the order the boss is expected to go through
  // them.
  map_.GetFriends() = {&plainPartner, &drunkPartner};
  player_->conditions_.Add(static_cast<int>(eConditionType::Strong), 10, true);
  drunkPartner.conditions_.Add(static_cast<int>(eConditionType::Drunk), 10, true);
  ASSERT_TRUE(drunkPartner.HasCondition(eConditionType::Drunk));
  // The hook only queues the uses; the conditions are still there until settle() has run them.
  boss.GetBehaviour()->OnTurnAI();
  // One use per target, the player first, then the partners in list order.
  CActionManager* actions = CActionManager::GetInstance();
  std::vector<const IGameObj*> targets;
  for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
    // Entries of other action types are passed over, so the list compared below holds the targets
    // of attacks alone.
    if (const auto* attack = dynamic_cast<const CAttackAction*>(actions->GetQueued(i))) {
      EXPECT_NE(dynamic_cast<const CAllcancelMethod*>(attack->GetMethod()), nullptr);
      targets.push_back(attack->GetTarget());
    }
  }
  // The plain partner stands first in the list but has nothing to lose, so she is skipped and the
  // drunk one follows the player directly.
  EXPECT_EQ(targets, (std::vector<const IGameObj*>{player_, &drunkPartner}));
  settle();
  EXPECT_FALSE(player_->HasCondition(eConditionType::Strong));
  EXPECT_FALSE(drunkPartner.HasCondition(eConditionType::Drunk));
  // Nothing left to lose: no use.
  boss.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(actions->GetQueueSize(), 0u);
  // The list holds plain pointers to this test's actors, so it is emptied before they go away with
  // the floor.
  map_.GetFriends().clear();
}

TEST_F(TalvoTest, TheNeedlePiercesEverythingOnItsLineWeakerFarOff) {
  struct Power {
    int distance, orb;
    float power;
  };
  // The figures follow 1.0 less 0.05 for each cell past the first, but not below 0.25: at 15 cells
  // 1 - 14 x 0.05 = 0.30, and from 16 cells on it stays at 0.25. The orb's value pushes the loss
  // further out, so with 3 the cells up to the fourth keep full power.
  for (const Power& c : {Power{1, 0, 1.0f}, Power{2, 0, 0.95f}, Power{15, 0, 0.30f}, Power{16, 0, 0.25f},
                         Power{40, 0, 0.25f}, Power{4, 3, 1.0f}, Power{5, 3, 0.95f}}) {
    EXPECT_FLOAT_EQ(SealingNeedle::PowerAt(c.distance, c.orb), c.power) << c.distance << " cells, orb " << c.orb;
  }
  CActor& user = cast(kTalvo, eActorCategory::Player, 0, 2, 3);
  face(user, 2);  // east
  wall(5, 3);
  CActor& ally = cast(kPlain, eActorCategory::Friend, 0, 3, 3);
  CActor& behindWall = cast(kPlain, eActorCategory::Enemy, 0, 6, 3);
  CActor& farOff = cast(kPlain, eActorCategory::Enemy, 0, 12, 3);
  CActor& offLine = cast(kPlain, eActorCategory::Enemy, 0, 6, 4);
  // No target is passed; the facing alone gives the line. It strikes her ally beside her, passes
  // the wall at column 5 and reaches column 12, while a foe one row off the line is spared.
  use(user, 3);
  EXPECT_LT(ally.hp_, 100);
  EXPECT_LT(behindWall.hp_, 100);
  EXPECT_LT(farOff.hp_, 100);
  EXPECT_EQ(offLine.hp_, 100);
}

TEST_F(TalvoTest, TheBusterTracesThreeLinesThatWallsStopUnlessTheOrbCarries) {
  struct Case {
    const char* name;
    uint16_t cannon;
    int range;
    bool behindWallHit;
  };
  // The orb's value is added to the range: 5 + 2 = 7.
  for (const Case& c : {Case{"plain", 0, 5, false}, Case{"CannonShot 2", 2, 7, true}}) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& user = cast(kTalvo, eActorCategory::Player, 0, 2, 3);
    if (c.cannon) wear(user, eEquipSlot::Weapon, eItemCategory::Weapon, c.cannon);
    face(user, 2);  // east: the lines run north-east, east and south-east
    // Blocks the first cell of the north-east line from (2, 3); the foe at (4, 1) is the next cell
    // on it.
    wall(3, 2);
    CActor& behindWall = cast(kPlain, eActorCategory::Enemy, 0, 4, 1);
    CActor& first = cast(kPlain, eActorCategory::Enemy, 0, 6, 3);
    // Five cells from the user and so within even the plain range of 5. What spares this foe is
    // the one standing before it, with or without the orb.
    CActor& second = cast(kPlain, eActorCategory::Enemy, 0, 7, 3);
    CActor& southEast = cast(kPlain, eActorCategory::Enemy, 0, 3, 4);
    use(user, 2);
    EXPECT_EQ(methodAt<SpecterBuster>(user, 2)->range_, c.range);
    EXPECT_EQ(behindWall.hp_ < 100, c.behindWallHit);
    EXPECT_LT(first.hp_, 100);
    EXPECT_EQ(second.hp_, 100) << "each line stops at its first actor";
    EXPECT_LT(southEast.hp_, 100);
  }
}

TEST_F(TalvoTest, TheOrbRollsTenCellsToItsFirstActor) {
  struct Case {
    const char* name;
    uint16_t cannon;
    int far;
    bool hit;
  };
  // Columns are counted from the user at 2: column 12 is ten cells away and 13 is eleven. An orb
  // of 1 adds exactly the missing cell.
  for (const Case& c : {Case{"ten cells", 0, 12, true}, Case{"eleven cells", 0, 13, false},
                        Case{"CannonShot 1: eleven", 1, 13, true}}) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& user = cast(kTalvo, eActorCategory::Player, 0, 2, 3);
    if (c.cannon) wear(user, eEquipSlot::Weapon, eItemCategory::Weapon, c.cannon);
    face(user, 2);
    CActor& target = cast(kPlain, eActorCategory::Enemy, 0, c.far, 3);
    use(user, 1);
    EXPECT_EQ(target.hp_ < 100, c.hit);
  }
}

TEST_F(TalvoTest, ThePartnersOrbGuardsThePlayerAndHitsSpiritsHarder) {
  CActor& partner = cast(kTalvo, eActorCategory::Friend, 2, 4, 4);
  auto* orb = methodAt<YinYangBarragePartner>(partner, 1);
  ASSERT_NE(orb, nullptr);
  // Neither this foe nor the next is adjacent to the partner at (4, 4), so CanUse can still be
  // true. The one that blocks it has to be cast after that check.
  CActor& byPlayer = cast(kPlain, eActorCategory::Enemy, 0, 3, 2);
  CActor& elsewhere = cast(kPlain, eActorCategory::Enemy, 0, 6, 5);
  EXPECT_TRUE(orb->CanUse(&partner));
  EXPECT_TRUE(orb->CanTarget(&partner, &byPlayer));
  EXPECT_FALSE(orb->CanTarget(&partner, &elsewhere)) << "not beside the player";
  CActor& beside = cast(kPlain, eActorCategory::Enemy, 0, 5, 4);
  EXPECT_FALSE(orb->CanUse(&partner)) << "a foe beside her";
  (void)beside;

  struct Race {
    eActorRace race;
    float power;
  };
  // 1.875 is the base of 1.25 times 1.5, the bonus for the three non-human races listed.
  for (const Race& c : {Race{eActorRace::Human, 1.25f}, Race{eActorRace::Specter, 1.875f},
                        Race{eActorRace::Spirit, 1.875f}, Race{eActorRace::Ogre, 1.875f}}) {
    // The race is a bit set with one bit for each enum value, so the number has to be shifted into
    // place and not assigned.
    elsewhere.raceBits_ = 1u << static_cast<int>(c.race);
    EXPECT_FLOAT_EQ(YinYangBarragePartner::PowerAgainst(elsewhere), c.power) << static_cast<int>(c.race);
  }
}

TEST_F(TalvoTest, AmuletsPassAlliesAndBystandersToTheFirstFoeWithinThree) {
  CActor& partner = cast(kTalvo, eActorCategory::Friend, 2, 4, 3);
  CActor& ally = cast(kPlain, eActorCategory::Friend, 0, 5, 3);
  CActor& bystander = cast(kPlain, eActorCategory::NonPlayer, 0, 6, 3);
  CActor& east = cast(kPlain, eActorCategory::Enemy, 0, 7, 3);
  CActor& south = cast(kPlain, eActorCategory::Enemy, 0, 4, 5);
  // Three cells away and within range, yet spared, because the amulet on that line ends at the foe
  // before it.
  CActor& southBehind = cast(kPlain, eActorCategory::Enemy, 0, 4, 6);
  CActor& tooFar = cast(kPlain, eActorCategory::Enemy, 0, 0, 3);
  wall(3, 3);
  use(partner, Talvo::kSpreadAmuletIndex, &east);
  EXPECT_EQ(ally.hp_, 100);
  EXPECT_EQ(bystander.hp_, 100);
  EXPECT_LT(east.hp_, 100);
  EXPECT_LT(south.hp_, 100);
  EXPECT_EQ(southBehind.hp_, 100);
  EXPECT_EQ(tooFar.hp_, 100) << "behind a wall";

  // A bystander has no foes.
  freshFloor();
  CActor& calm = cast(kTalvo, eActorCategory::NonPlayer, 0, 4, 3);
  calm.GetBehaviour()->AddAttackMethod(new SpreadAmulet(kAmuletRow));
  CActor& foe = cast(kPlain, eActorCategory::Enemy, 0, 5, 3);
  // Index 1, as a bystander starts with the strike alone and the added skill is put behind it.
  use(calm, 1, &foe);
  EXPECT_EQ(foe.hp_, 100);
}

TEST_F(TalvoTest, AShotFromOutOfViewShowsWhenItsLineDoes) {
  CActor& user = cast(kTalvo, eActorCategory::Enemy, 2, 12, 3);
  user.GetBehaviour()->AddAttackMethod(new SealingNeedle(kNeedleRow));
  // An enemy of rank 2 already has a strike and a barrier, so the added needle is at index 2.
  auto* needle = dynamic_cast<SealingNeedle*>(user.GetBehaviour()->GetAttackMethod(2));
  ASSERT_NE(needle, nullptr);
  CCommandController sequence;
  // 2 is east and 6 its opposite, west. From (12, 3) the westward line runs back towards the room,
  // and the eastward one leads further away from it.
  for (int direction : {6, 2}) {
    face(user, direction);
    // Prepare() alone decides whether the shot is shown, so the sequence it fills is never played.
    needle->Prepare(&user, nullptr, &sequence);
    EXPECT_EQ(needle->IsVisible(), direction == 6) << "facing " << direction;
  }
}

TEST_F(TalvoTest, TheBarrierTakesSidesByItsUser) {
  struct Case {
    const char* name;
    eActorCategory category;
    bool allyHit;
  };
  // The player's barrier spares her own side, whereas that of an enemy or boss strikes its allies
  // as well.
  for (const Case& c : {Case{"player", eActorCategory::Player, false}, Case{"enemy", eActorCategory::Enemy, true},
                        Case{"boss", eActorCategory::Boss, true}}) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& user = cast(kTalvo, c.category, 2, 4, 3);
    const eActorCategory allySide = c.category == eActorCategory::Player ? eActorCategory::Friend : eActorCategory::Enemy;
    const eActorCategory foeSide = c.category == eActorCategory::Player ? eActorCategory::Enemy : eActorCategory::Friend;
    CActor& ally = cast(kPlain, allySide, 0, 5, 3);
    CActor& foe = cast(kPlain, foeSide, 0, 3, 4);
    // Two cells off, so a barrier with range 1 must miss this one whatever its side.
    CActor& far = cast(kPlain, foeSide, 0, 6, 5);
    // The barrier sits at a different index for each of the three users, so it is searched for.
    // Index 0 is the ordinary attack, and an index still at 0 therefore means that none was found.
    int index = 0;
    for (int i = 0; i < user.GetBehaviour()->GetAttackMethodCount(); ++i) {
      if (methodAt<DoubleSanctuaryMethod>(user, i)) index = i;
    }
    ASSERT_GT(index, 0);
    use(user, index);
    EXPECT_EQ(ally.hp_ < 100, c.allyHit);
    EXPECT_LT(foe.hp_, 100);
    EXPECT_EQ(far.hp_, 100);
  }
}

TEST_F(TalvoTest, TheBarrierAveragesOnlySeveralHits) {
  for (int foes : {0, 1, 2}) {
    SCOPED_TRACE(foes);
    // The lambda builds the scene and returns the actors to be compared; it serves the seen and
    // the unseen run, both from seed 23. All actors must be created inside it, or the runs would
    // share them.
    const auto [seen, unseen] = SkillRun(23, [&] {
      CActor& user = cast(kTalvo, eActorCategory::Player, 0, 4, 3);
      std::vector<CActor*> watched{&user};
      // The foes go to (5, 2) and (5, 4), both diagonal neighbours of the user, so each is within
      // the barrier's reach.
      for (int i = 0; i < foes; ++i) watched.push_back(&cast(kPlain, eActorCategory::Enemy, 0, 5, 2 + 2 * i));
      use(user, 4);
      return watched;
    });
    for (const auto* run : {&seen, &unseen}) {
      const auto& ls = run->lines;
      ASSERT_FALSE(ls.empty());
      EXPECT_EQ(std::count_if(ls.begin(), ls.end(),
                              [](const std::string& l) { return l.find("raises the barrier") != std::string::npos; }),
                1)
          << "one opening line";
      const bool averaged = std::any_of(ls.begin(), ls.end(),
                                        [](const std::string& l) { return l.find("on average") != std::string::npos; });
      EXPECT_EQ(averaged, foes == 2);
      const bool backlog =
          std::any_of(ls.begin(), ls.end(), [](const std::string& l) { return !l.empty() && l[0] == '~'; });
      // A leading ~ marks a line sent to the backlog. The check for an empty line comes first,
      // since l[0] would otherwise read no character.
      EXPECT_EQ(backlog, foes == 2) << "several hits go to the backlog";
    }
    EXPECT_EQ(seen.actors, unseen.actors);
  }
}

// The shots' seen form counts every hit that lands in its average, one for
// nothing included; the unseen form counts only hits that hurt.
TEST_F(TalvoTest, AHitForNothingCountsInTheAverageOnlyWhenSeen) {
  const auto [seen, unseen] = SkillRun(29, [&] {
    CActor& user = cast(kTalvo, eActorCategory::Player, 0, 2, 3);
    face(user, 2);  // east, along the row
    CActor& struck = cast(kPlain, eActorCategory::Enemy, 0, 3, 3);
    CActor& spared = cast(kPlain, eActorCategory::Enemy, 0, 4, 3);
    // Keeps this foe from being hurt although the needle still lands on it, which gives the hit
    // for nothing.
    spared.conditions_.Add(static_cast<int>(eConditionType::Invincible), 10, true);
    use(user, 3);
    return std::vector<CActor*>{&user, &struck, &spared};
  });
  // The damage of the hit lines and the average line's figure.
  const auto figures = [](const std::vector<std::string>& ls) {
    std::vector<int> hits;
    int average = -1;
    for (const std::string& l : ls) {
      const size_t at = l.rfind(" for ");
      // The last " for " is taken, so the same word earlier in the line does no harm. Adding 5
      // skips its five characters, and stoi stops at the first character that is not a digit.
      if (l.find(" hits ") != std::string::npos && at != std::string::npos) hits.push_back(std::stoi(l.substr(at + 5)));
      // The average's figure opens the line, after the ~ when there is one. The starting value of
      // -1 remains if no such line was written.
      if (l.find(" on average") != std::string::npos) average = std::stoi(l.substr(l[0] == '~' ? 1 : 0));
    }
    return std::pair{hits, average};
  };
  const auto [seenHits, seenAverage] = figures(seen.lines);
  const auto [unseenHits, unseenAverage] = figures(unseen.lines);
  ASSERT_EQ(seenHits, unseenHits) << "both forms strike alike";
  ASSERT_EQ(seenHits.size(), 1u) << "the hit for nothing writes no line of its own";
  const int hurt = seenHits[0];
  ASSERT_GT(hurt, 0);
  // A hit of 15 and one of 0 give 15 / 2 = 7 when seen, rounded down, but 15 / 1 = 15 when unseen.
  EXPECT_EQ(seenAverage, hurt / 2) << "two hits counted";
  EXPECT_EQ(unseenAverage, hurt) << "one hit counted";
  for (const auto* run : {&seen, &unseen}) {
    EXPECT_NE(run->actors.find(" @4,3 hp 100/100"), std::string::npos) << "the spared foe keeps its HP\n" << run->actors;
  }
}

TEST_F(TalvoTest, FantasyNatureOnAnotherTypeOnlyCleansesAndFloats) {
  CActor& other = cast(kPlain, eActorCategory::Friend, 0, 4, 3);
  other.hp_ = 20;
  other.conditions_.Add(static_cast<int>(eConditionType::Poisoning), 10, true);
  other.GetBehaviour()->AddAttackMethod(new FantasyNature(kFantasyRow));
  // The skill was added last, so its index is the count less one, whatever the type brings along
  // itself.
  use(other, other.GetBehaviour()->GetAttackMethodCount() - 1);
  // The refill and the fading are Talvo's own part of the skill. Another type keeps its 20 HP and
  // full alpha.
  EXPECT_EQ(other.hp_, 20);
  EXPECT_EQ(other.alpha_, 255);
  EXPECT_FALSE(other.HasCondition(eConditionType::Poisoning));
  EXPECT_TRUE(other.HasCondition(eConditionType::Float));
  const auto ls = lines();
  EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [](const std::string& l) { return l.find("floats free") != std::string::npos; }));
}

TEST_F(TalvoTest, EverySkillLeavesTheFloorAlikeSeenOrUnseen) {
  struct Case {
    const char* name;
    eActorCategory category;
    int index;
  };
  for (const Case& c : {Case{"yin-yang", eActorCategory::Player, 1}, Case{"buster", eActorCategory::Player, 2},
                        Case{"needle", eActorCategory::Player, 3}, Case{"barrier", eActorCategory::Player, 4},
                        Case{"partner's orb", eActorCategory::Friend, 1},
                        Case{"fantasy nature", eActorCategory::Friend, Talvo::kFantasyNatureIndex},
                        Case{"amulets", eActorCategory::Friend, Talvo::kSpreadAmuletIndex}}) {
    SCOPED_TRACE(c.name);
    const auto both = SkillRun(31, [&] {
      CActor& user = cast(kTalvo, c.category, 2, 4, 3);
      face(user, 2);
      // Below the maximum, so that the refill of fantasy nature shows up in the compared state.
      user.hp_ = 40;
      CActor& a = cast(kPlain, eActorCategory::Enemy, 0, 5, 3);
      CActor& b = cast(kPlain, eActorCategory::Enemy, 0, 5, 4);
      CActor& d = cast(kPlain, eActorCategory::Enemy, 0, 3, 2);
      // The partner aims at d on (3, 2), the cell the orb test shows to be beside the player, as
      // her orb asks of its target. The player aims straight ahead at a.
      use(user, c.index, c.category == eActorCategory::Friend ? &d : &a);
      return std::vector<CActor*>{&user, &a, &b, &d};
    });
    ExpectSeenAndUnseenAlike(both);
  }
}

TEST_F(TalvoTest, TheStanceFollowsWhatSheHolds) {
  struct Case {
    const char* name;
    TalvoGear gear;
    eTalvoStance stance;
  };
  // Two weapons come first, then two-handed, and there a thrusting or striking weapon makes no
  // difference. With one hand it does, and leads to the plain stance, as does a weapon held in the
  // shield slot alone. The table of looks further down takes its gear from here by position, so
  // the order must hold.
  const Case cases[] = {
      {"two weapons", {.weapon = true, .shieldSlotItem = true, .shieldSlotWeapon = true}, eTalvoStance::TwoWeapons},
      {"two-handed", {.weapon = true, .twoHanded = true}, eTalvoStance::TwoHanded},
      {"two-handed thrust", {.weapon = true, .twoHanded = true, .thrustOrBlow = true}, eTalvoStance::TwoHanded},
      {"one-handed", {.weapon = true}, eTalvoStance::OneHanded},
      {"one-handed with a shield", {.weapon = true, .shieldSlotItem = true}, eTalvoStance::OneHanded},
      {"one-handed thrust", {.weapon = true, .thrustOrBlow = true}, eTalvoStance::Plain},
      {"nothing", {}, eTalvoStance::Plain},
      {"a weapon in the shield slot alone", {.shieldSlotItem = true, .shieldSlotWeapon = true}, eTalvoStance::Plain},
  };
  for (const Case& c : cases) EXPECT_EQ(TalvoStanceOf(c.gear), c.stance) << c.name;

  // Records and overlays per stance, in both editions.
  CActor& t = cast(kTalvo, eActorCategory::Player, 0, 4, 3);
  struct Look {
    const char* name;
    TalvoGear gear;
    eTalvoOverlayCase overlays;
    const AnimDef* attack;
    const AnimDef* walk;
    bool shieldOverlay;
  };
  // The two kinds of two-handed weapon share one stance and one walk record but swing differently,
  // so the stance alone does not settle the attack record or the overlays.
  const Look looks[] = {
      {"two weapons", cases[0].gear, eTalvoOverlayCase::TwoWeapons,
       &TalvoStanceAnims(eTalvoStanceSet::TwoWeapons).attack[0], &TalvoStanceAnims(eTalvoStanceSet::TwoWeapons).walk[0],
       true},
      {"two-handed", cases[1].gear, eTalvoOverlayCase::TwoHandedPlain,
       &TalvoStanceAnims(eTalvoStanceSet::TwoHandedPlain).attack[0],
       &TalvoStanceAnims(eTalvoStanceSet::TwoHandedPlain).walk[0], true},
      {"two-handed thrust", cases[2].gear, eTalvoOverlayCase::TwoHandedSwung,
       &TalvoStanceAnims(eTalvoStanceSet::TwoHandedSwung).attack[0],
       &TalvoStanceAnims(eTalvoStanceSet::TwoHandedPlain).walk[0], true},
      {"one-handed", cases[3].gear, eTalvoOverlayCase::OneHanded,
       &TalvoStanceAnims(eTalvoStanceSet::OneHanded).attack[0], &DefaultAnimDef(AnimIndex::Walk), false},
      {"one-handed thrust", cases[5].gear, eTalvoOverlayCase::Plain, &DefaultAnimDef(AnimIndex::Attack),
       &DefaultAnimDef(AnimIndex::Walk), false},
  };
  for (const Look& l : looks) {
    for (bool costumeR : {false, true}) {
      SCOPED_TRACE(std::string(l.name) + (costumeR ? " in TalvoR" : ""));
      // She wears nothing at this point, so the refresh brings back the bare look and no record
      // from the previous round can pass for the new one.
      t.RefreshEquipOverlays();
      ApplyTalvoStance(t, l.gear, costumeR);
      EXPECT_TRUE(SameRecord(t.GetAnimTable()[AnimIndex::Attack], *l.attack));
      EXPECT_TRUE(SameRecord(t.GetAnimTable()[AnimIndex::Walk], *l.walk));
      const TalvoOverlays weapon = TalvoOverlaySet(l.overlays, 0, costumeR);
      // Overlay 0 is the weapon at rest, 4 the weapon in attack and 1 the one that belongs to the
      // shield slot.
      EXPECT_EQ(t.GetEquipOverlay(0), weapon.idle);
      EXPECT_EQ(t.GetEquipOverlay(4), weapon.attack);
      EXPECT_EQ(t.GetEquipOverlay(1) != nullptr, l.shieldOverlay);
      EXPECT_NE(weapon.idle, TalvoOverlaySet(l.overlays, 0, !costumeR).idle) << "each edition its own";
    }
  }

  // Worn stand-ins reach the stance through the refresh; an enemy keeps its records.
  wear(t, eEquipSlot::Weapon, eItemCategory::Weapon);
  // A weapon in the shield slot, not a shield: that is what makes the two-weapon stance.
  wear(t, eEquipSlot::Shield, eItemCategory::Weapon);
  t.RefreshEquipOverlays();
  EXPECT_TRUE(SameRecord(t.GetAnimTable()[AnimIndex::Attack], TalvoStanceAnims(eTalvoStanceSet::TwoWeapons).attack[0]));
  CActor& enemy = cast(kTalvo, eActorCategory::Enemy, 2, 6, 3);
  // A copy and not a reference, as the refresh below works on the actor's own table and would
  // change both sides of the comparison.
  const std::vector<AnimDef> before = enemy.GetAnimTable();
  wear(enemy, eEquipSlot::Weapon, eItemCategory::Weapon);
  enemy.GetBehaviour()->RefreshEquipAnimations();
  ASSERT_EQ(enemy.GetAnimTable().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(SameRecord(enemy.GetAnimTable()[i], before[i])) << i;
}

TEST_F(TalvoTest, TheAurasFollowHerAndLoop) {
  CActor& partner = pressedPartner(5);
  partner.hp_ = 0;
  ASSERT_FALSE(partner.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  settle();
  Talvo& t = talvo(partner);
  ASSERT_TRUE(t.HasAuras());
  const float length = CEffect::GetDuration(EffectTypeOf(Talvo::kAuraEffect));
  // Ten steps of a third make three and a third lengths. An effect that played once would have
  // stopped after the third step, so one still running has looped.
  for (int i = 0; i < 10; ++i) partner.GetBehaviour()->OnUpdate(length / 3.0f);
  EXPECT_FALSE(t.GetBehindAura()->IsStopAnim()) << "the auras loop";
  EXPECT_EQ(t.GetFrontAura()->blendMode_, static_cast<int32_t>(eBlendMode::Additive));
}

}  // namespace
}  // namespace orrin::test
