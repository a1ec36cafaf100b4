// The actor's behaviour base and factory: the type-to-class table for every
// type, the attack method list, the saved AI record, the idle fidget timer,
// the base answers, and the actor enumerations the scripts see.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorfactory.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/attack/generalattack.h"
#include "game/actor/attackmethod.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/binaryio.h"
#include "support/death_records.h"
#include "support/condition_support.h"
#include "support/actor_fixture.h"
#include "support/dungeon_floor.h"
#include "support/script_state.h"

namespace {

using orrin::test::ActorTest;
using orrin::test::DeathsOf;

// The map lists the types that do not go by their own name. For a type outside it the class name
// must equal the type name, so a new type that shares a class needs an entry here.
TEST(ActorFactoryTest, EveryTypeMakesItsClassAndSharedClassesGoToTheirBase) {
  const std::map<int, std::string> shared = {
      {10, "Guard"},      {90, "Veroviv"},   {91, "Veroviv"},   {92, "Veroviv"},   {94, "MobKappa1"},
      {95, "MobKappa2"},  {96, "MobKappa3"}, {109, "Marvosse"}, {110, "Lormi"},    {111, "Quillamor"},
      {112, "Nalvetra"},  {113, "Bendrel"},  {121, "Bramvelle"}, {134, "Alienbit"}, {135, "Alienbit"},
      {136, "Alienbit"},  {137, "Mobtengu"}, {138, "Mobtengu"}, {139, "Mobtengu"}, {149, "MobFairy"},
      {150, "MobFairy"},  {151, "MobFairy"}, {152, "MobFairy"}, {154, "Guard"},    {155, "Guard"},
      {156, "Guard"},     {157, "Guard"},
  };
  for (int type = 0; type < ActorTypeCount; ++type) {
    const auto it = shared.find(type);
    const std::string expected = it != shared.end() ? it->second : GetActorTypeName(type);
    EXPECT_EQ(BehaviourClassName(type), expected) << "type " << type;
  }
  // 164 is the first number past the known types. Numbers from there on get one class, while -1
  // below gets a different one.
  for (int type : {164, 200, 65535}) EXPECT_EQ(BehaviourClassName(type), "Lormi") << type;
  EXPECT_EQ(BehaviourClassName(-1), "MobFairy") << "a type the factory does not list";
  // Two names from inside the table are spelled out, because the loop above takes its expected
  // names from GetActorTypeName and would follow a change made there.
  EXPECT_EQ(BehaviourClassName(51), "Lormi");
  EXPECT_EQ(BehaviourClassName(123), "LormiBR");
}

// Counts the methods alive.
class CountedMethod : public CAttackMethod {
 public:
  // The constructor adds one and the destructor takes one away, so the counter tells whether the
  // list deleted a method.
  explicit CountedMethod(int* alive) : alive_(alive) { ++*alive_; }
  ~CountedMethod() override { --*alive_; }
  int16_t GetSkillId() const override { return 0; }
  bool CanExecute() override { return false; }
  void Execute() override {}

 private:
  // Belongs to the test and must outlive the methods that point to it.
  int* alive_;
};

// SetUp leaves the actor unspawned, so that a test can choose category and type itself. The map is
// declared before the actor and is thus destroyed after it, which keeps the actor's map pointer
// valid to the end.
class BehaviourTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    BuildFloor(map, std::vector<std::string>(6, std::string(8, '.')));
    // The map is set before a test spawns the actor, whose behaviour reaches the floor through it.
    actor.floorMap_ = &map;
  }

  CDungeonMap map;
  CActor actor;
};

TEST_F(BehaviourTest, TheActorGetsAStandInOfItsTypesClassAndAFreshOneOnEachChange) {
  spawn(actor, eActorCategory::Enemy, 140, 0, 1);
  auto* stand = dynamic_cast<StandInBehaviour*>(actor.GetBehaviour());
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->GetClassName(), "Fobbleton");
  EXPECT_EQ(stand->GetActor(), &actor);
  EXPECT_EQ(stand->GetMap(), &map);
  actor.SetActorType(170, false);
  // The behaviour is fetched again, because the change of type replaced it and the earlier pointer
  // is out of date.
  stand = dynamic_cast<StandInBehaviour*>(actor.GetBehaviour());
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->GetClassName(), "Lormi");
  // Type and force flag repeat the previous call, so the very same object must come back, with
  // whatever it remembers.
  IActorImpl* before = actor.GetBehaviour();
  actor.SetActorType(170, false);
  EXPECT_EQ(actor.GetBehaviour(), before) << "the same type without force keeps the behaviour";
}

TEST_F(BehaviourTest, AttackMethodsAreReplacedAppendedOrRefused) {
  spawn(actor, eActorCategory::Enemy, 12, 0, 1);
  IActorImpl& b = *actor.GetBehaviour();
  ASSERT_NE(dynamic_cast<CGeneralAttack*>(b.GetAttackMethod(0)), nullptr) << "the stand-in's basic attack";
  b.ClearAttackMethods();
  int alive = 0;
  // The methods come from new because the list owns and deletes what it accepts.
  auto* first = new CountedMethod(&alive);
  EXPECT_TRUE(b.SetAttackMethod(0, first)) << "index = length appends";
  auto* second = new CountedMethod(&alive);
  // Index 7 in a list of one lands at index 1: the list has no gaps, so the index asked for may
  // not be the one to read back.
  EXPECT_TRUE(b.SetAttackMethod(7, second)) << "an index beyond the list appends";
  EXPECT_EQ(b.GetAttackMethodCount(), 2);
  EXPECT_EQ(b.GetAttackMethod(1), second);

  auto* replacement = new CountedMethod(&alive);
  // Three methods are alive for a moment. Replacing index 0 deletes the first one, which leaves
  // two.
  EXPECT_TRUE(b.SetAttackMethod(0, replacement));
  EXPECT_EQ(alive, 2) << "the replaced method is deleted";
  EXPECT_EQ(b.GetAttackMethod(0), replacement);

  // This one lives on the stack. A refused method stays with the caller, and had the list taken
  // it, clearing would delete an object that did not come from new.
  CountedMethod refused(&alive);
  EXPECT_FALSE(b.SetAttackMethod(-1, &refused));
  EXPECT_EQ(b.GetAttackMethodCount(), 2) << "a negative index changes nothing";

  // 2 is the length of the list, so the first index past the end is covered along with the
  // negative one.
  for (int index : {-1, 2, 100}) EXPECT_EQ(b.GetAttackMethod(index), nullptr) << index;

  b.AddAttackMethod(new CountedMethod(&alive));
  // The replacement, the second, the refused one and the one just added.
  EXPECT_EQ(alive, 4);
  // Also needed for the order of destruction: the actor outlives this function while the counter
  // does not, so a method left in the list would later count down a variable that is gone.
  b.ClearAttackMethods();
  EXPECT_EQ(b.GetAttackMethodCount(), 0);
  EXPECT_EQ(alive, 1) << "only the caller's refused method is left";
}

TEST_F(BehaviourTest, TheAiRecordIsTwentyOneBytesAndNoneIsMinusOneMinusOne) {
  spawn(actor, eActorCategory::Enemy, 12, 0, 1);
  IActorImpl& b = *actor.GetBehaviour();
  BinaryWriter empty;
  b.Save(empty);
  // In order: two 32-bit numbers for the remembered cell, one for the target's handle, a single
  // byte that is 0 here, and two for the wander cell. That makes 8 + 4 + 1 + 8 = 21 bytes.
  const std::vector<uint8_t> none = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                     0xFF, 0,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(empty.Data(), none);

  CActor target;
  // The target is remembered before the wander cell is set, because remembering clears the wander
  // cell.
  b.RememberTarget({3, 2}, &target);
  b.SetWanderCell(map.GetCell(5, 4));
  BinaryWriter writer;
  b.Save(writer);
  ASSERT_EQ(writer.Data().size(), IActorImpl::kRecordSize);
  // Column 3, then row 2, lowest byte first.
  const std::vector<uint8_t> expected = {3, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(writer.Data().begin(), writer.Data().begin() + 8), expected);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    CCell* remembered;
    int32_t target;
    CCell* wander;
  };
  std::vector<uint8_t> offMap = writer.Data();
  offMap[0] = 40;  // column 40 of an 8-wide floor
  // Bytes that are missing read as 0, hence target 0 and not -1 in the short records. With 17
  // bytes the wander cell has its column but not its row and is dropped. An empty record would
  // give cell (0, 0), which exists on this floor, so a cut-off pair must not be taken as a
  // position. In the last case the bad cell is dropped alone, and the rest still loads.
  const Case cases[] = {
      {"as saved", writer.Data(), map.GetCell(3, 2), target.GetHandle(), map.GetCell(5, 4)},
      {"none", none, nullptr, -1, nullptr},
      {"short: the remembered cell only", std::vector<uint8_t>(writer.Data().begin(), writer.Data().begin() + 8),
       map.GetCell(3, 2), 0, nullptr},
      {"short: half of the wander cell", std::vector<uint8_t>(writer.Data().begin(), writer.Data().begin() + 17),
       map.GetCell(3, 2), target.GetHandle(), nullptr},
      {"empty: no memory of the floor's corner", {}, nullptr, 0, nullptr},
      {"a cell off the floor", offMap, nullptr, target.GetHandle(), map.GetCell(5, 4)},
  };
  for (const Case& c : cases) {
    // Clears what the previous case loaded, so that a field the record does not fill cannot pass
    // with an old value.
    b.ResetAI();
    BinaryReader reader(c.bytes, 1);
    b.Load(reader);
    EXPECT_EQ(b.GetRememberedCell(), c.remembered) << c.name;
    EXPECT_EQ(b.GetRememberedTarget(), c.target) << c.name;
    EXPECT_EQ(b.GetWanderCell(), c.wander) << c.name;
    // The chosen method is not part of the record, so no load brings one back.
    EXPECT_EQ(b.GetChosenMethod(), nullptr) << c.name;
  }
}

TEST_F(BehaviourTest, RememberedTargetsAreForgottenWhenTheyLeave) {
  spawn(actor, eActorCategory::Enemy, 12, 0, 1);
  IActorImpl& b = *actor.GetBehaviour();
  CActor target;
  CActor other;
  b.SetWanderCell(map.GetCell(1, 1));
  b.RememberTarget({2, 2}, &target);
  EXPECT_EQ(b.GetWanderCell(), nullptr) << "a new memory drops the wander cell";
  // Forgetting is tied to the actor: naming another one leaves the memory alone.
  b.ForgetTarget(&other);
  EXPECT_NE(b.GetRememberedCell(), nullptr);
  // The list is assigned inside the calls below, so they are handed a named vector and not a
  // temporary.
  std::vector<DeadInfo> deaths;
  b.OnActorsRemoved(deaths = DeathsOf({&other}));
  EXPECT_NE(b.GetRememberedCell(), nullptr);
  // The target is the second of two, so the whole list has to be searched.
  b.OnActorsRemoved(deaths = DeathsOf({&other, &target}));
  EXPECT_EQ(b.GetRememberedCell(), nullptr);
  // Cell and handle are cleared together. A handle left behind would point to an actor that is
  // gone.
  EXPECT_EQ(b.GetRememberedTarget(), -1);
  b.RememberTarget({2, 2}, &target);
  // Null stands for any target and clears the memory whoever is in it.
  b.ForgetTarget(nullptr);
  EXPECT_EQ(b.GetRememberedCell(), nullptr);
}

TEST_F(BehaviourTest, BaseAnswers) {
  // A player is spawned because the table of 50 entries holds the Idle and Starvation motions used
  // below. With an enemy's 33 entries, SetAnim would ignore 33, 40 and 41.
  spawn(actor, eActorCategory::Player, 45, 0, 1);
  IActorImpl& b = *actor.GetBehaviour();
  const int costs[] = {1, 3, 5, 10};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.GetBarrageCost(i), costs[i]) << i;
  EXPECT_EQ(b.DecideAttack(), -1);
  EXPECT_EQ(b.GetAltAnimIndex(0), -1);
  EXPECT_TRUE(b.RankFollowsLevel());
  struct Case {
    int anim;
    bool standing;
  };
  // The standing motions are Walk (0 to 7) and Idle (33 to 40). The cases sit on the borders: 7
  // and 8, 40 and 41.
  for (const Case c : {Case{0, true}, Case{7, true}, Case{33, true}, Case{40, true}, Case{8, false}, Case{15, false},
                       Case{24, false}, Case{41, false}}) {
    actor.SetAnim(c.anim);
    EXPECT_EQ(b.IsStandingAnim(), c.standing) << c.anim;
  }
  // Sealed restricts the actor's actions without making it unhinged. The two answers are separate.
  orrin::test::SetCondition(actor, eConditionType::Sealed, true);
  EXPECT_TRUE(b.IsActionRestricted());
  EXPECT_FALSE(b.IsUnhinged());
}

TEST_F(BehaviourTest, TheIdleFidgetStartsAtExactlyThreeHundredSeconds) {
  bool keyHeld = false;
  ActorServices::getInstance().anyKeyHeld = [&] { return keyHeld; };
  constexpr int kFidget = AnimIndex::Starvation;
  spawn(actor, eActorCategory::Player, 45, 0, 1);
  IActorImpl& b = *actor.GetBehaviour();
  ASSERT_EQ(actor.curAnim_, AnimIndex::Idle + 4);
  // The timer belongs to the caller and is passed by reference, so the checks can read it and set
  // it at will.
  float timer = 0.0f;
  // The steps are sums of powers of two: 299.75 + 0.125 + 0.125 is exactly 300 in a float, which
  // lets the test tell reaching the limit from passing it.
  b.UpdateIdleAnimTimer(timer, 299.75f, kFidget, 0);
  EXPECT_EQ(actor.curAnim_, AnimIndex::Idle + 4);
  b.UpdateIdleAnimTimer(timer, 0.125f, kFidget, 0);
  EXPECT_EQ(timer, 299.875f);
  EXPECT_EQ(actor.curAnim_, AnimIndex::Idle + 4) << "not before 300";
  b.UpdateIdleAnimTimer(timer, 0.125f, kFidget, 0);
  EXPECT_EQ(actor.curAnim_, kFidget) << "at exactly 300";
  // Back to 0, so the next wait is a full one.
  EXPECT_EQ(timer, 0.0f);

  b.UpdateIdleAnimTimer(timer, 5.0f, kFidget, 0);
  EXPECT_EQ(timer, 0.0f) << "another animation keeps the timer at 0";
  keyHeld = true;
  // Set by hand, so that the reset by the key is visible.
  timer = 12.0f;
  b.UpdateIdleAnimTimer(timer, 1.0f, kFidget, 0);
  EXPECT_EQ(actor.curAnim_, AnimIndex::Idle + 4) << "a key brings the fidget back to standing";
  EXPECT_EQ(timer, 0.0f);

  CActor enemy;
  enemy.floorMap_ = &map;
  spawn(enemy, eActorCategory::Enemy, 12, 0, 1);
  keyHeld = false;
  // Noted after the spawn, as the check is that this animation does not change, whichever it is.
  const int standing = enemy.curAnim_;
  timer = 299.0f;
  // 299 + 5 is past the limit and would start the fidget for a player. For an enemy the timer is
  // not even advanced.
  enemy.GetBehaviour()->UpdateIdleAnimTimer(timer, 5.0f, kFidget, kFidget);
  EXPECT_EQ(timer, 299.0f) << "an enemy is left alone";
  EXPECT_EQ(enemy.curAnim_, standing);
}

TEST_F(BehaviourTest, TheSavedActorCarriesItsAiRecord) {
  spawn(actor, eActorCategory::Enemy, 12, 0, 1);
  CActor target;
  actor.GetBehaviour()->RememberTarget({4, 1}, &target);
  BinaryWriter writer;
  actor.Save(writer);
  CActor copy;
  // The copy needs the map before Load, because the record holds coordinates that are turned into
  // a cell of that map. The spawn gives it a behaviour to read the record into.
  copy.floorMap_ = &map;
  spawn(copy, eActorCategory::Enemy, 12, 0, 1);
  BinaryReader reader(writer.Data(), 1);
  copy.Load(reader);
  EXPECT_EQ(copy.GetBehaviour()->GetRememberedCell(), map.GetCell(4, 1));
  // The target is saved as a handle and not as a pointer. It matches here because the target is
  // still the same living actor.
  EXPECT_EQ(copy.GetBehaviour()->GetRememberedTarget(), target.GetHandle());
}

using ActorEnumsTest = orrin::test::ScriptStateTest;

TEST_F(ActorEnumsTest, TheScriptsSeeTheAnimationTextureAndScalingNames) {
  LuaExportActorEnums(L);
  struct Case {
    const char* expression;
    double value;
  };
  // Directions count from 0 to 7, so Attack_NW is 8 + 7 = 15. SkillAttack8 at 32 closes the
  // 33-entry table and Idle_N follows it. The Max entries are one past the last index, as 402 and
  // 403 show for the textures. The scaling names carry fractional factors, while MaxScaling is
  // their number, 3.
  const Case cases[] = {
      {"eActorAnim.Walk_N", 0},          {"eActorAnim.Attack_NW", 15},    {"eActorAnim.Sleep", 24},
      {"eActorAnim.SkillAttack8", 32},   {"eActorAnim.Idle_N", 33},       {"eActorAnim.Starvation", 41},
      {"eActorAnim.Forget", 49},         {"eActorAnim.MaxActorAnim", 50}, {"eActorTexType.ActorShadow", 0},
      {"eActorTexType.MainCharacter", 4}, {"eActorTexType.Partner", 6},    {"eActorTexType.CaveWarden", 28},
      {"eActorTexType.Windwalker", 29},  {"eActorTexType.Puppeteer", 30},  {"eActorTexType.Poppet", 31},
      {"eActorTexType.CampElder", 32},   {"eActorTexType.CampMerchant", 36}, {"eActorTexType.CampChronicler", 39},
      {"eActorTexType.ActorTex040", 40},
      {"eActorTexType.Dunvelle", 52},  {"eActorTexType.Pobrel", 53},
      {"eActorTexType.BossDravosk", 58}, {"eActorTexType.ActorTex059", 59},
      {"eActorTexType.Sorvelle", 63},    {"eActorTexType.BossNevelisk", 65}, {"eActorTexType.Brisvane", 66},
      {"eActorTexType.Kelvane", 67},     {"eActorTexType.VerovivEX", 71},   {"eActorTexType.Dolvane", 72},
      {"eActorTexType.Darkmatter", 73},  {"eActorTexType.Wulfraine", 80},
      {"eActorTexType.ActorTex263", 263}, {"eActorTexType.QuessaPlayer", 264},
      {"eActorTexType.QuessaPlayer_R", 265}, {"eActorTexType.ActorTex266", 266}, {"eActorTexType.ActorTex402", 402},
      {"eActorTexType.MaxActorTex", 403}, {"eActorScaling.Small", 0.6},    {"eActorScaling.Middle", 1.0},
      {"eActorScaling.Large", 1.4},      {"eActorScaling.MaxScaling", 3}, {"eActorCategory.MaxCategory", 5},
      {"eActorType.MaxActor", 164},      {"eStableState.MaxStableState", 30},
  };
  // Values are compared as doubles, since the scaling factors are not whole numbers. The
  // expression in the message tells which name is off.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(number(c.expression), c.value) << c.expression;
  EXPECT_STREQ(GetActorAnimName(45), "SpellCard_Brandish");
  EXPECT_STREQ(GetActorTexTypeName(403), "");
}

}  // namespace
