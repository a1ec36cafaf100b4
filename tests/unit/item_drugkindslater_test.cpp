// The drug kinds from Dokudami on through Use and OnThrowHit: each kind's
// edge cases as tables, and drinks seen and unseen ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "game/action/blowoutaction.h"
#include "game/action/detonateaction.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/drugkindslater.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemrecord.h"
#include "game/item/itemservices.h"
#include "game/item/trapimpl.h"
#include "game/files/binaryio.h"
#include "support/drug_floor.h"
#include "support/item_record_roundtrip.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using T = eConditionType;
using D = eDrugType;
using Lines = std::vector<std::string>;

// Columns 4 and 12 recur through these tests as a pair: column 4 lies in view and column 12
// outside the room, out of view. Running one case in both places holds the path that shows its
// effects and the path that applies them unseen to the same result. Actors put down by earlier
// rounds stay on the floor, so a case that counts or compares must allow for them.
class LaterDrugTest : public DrugFloorTest {
 protected:
  // The base fixture is set up first, because the service pointer and the texts are laid over what
  // it has built.
  void SetUp() override {
    DrugFloorTest::SetUp();
    // The services keep a bare pointer to a member of this fixture, so TearDown has to clear it
    // before the fixture dies, or the next test would read a dead object through the singleton.
    ItemServices::getInstance().gameData = &game_;
    std::map<std::string, std::string> texts = DrugTexts();
    // The merge inserts only keys that are still absent: where DrugTexts already has a line for a
    // key, that line stays and the one given here is dropped.
    texts.merge(std::map<std::string, std::string>{
        {"const_g_pszHealMessage_0", "heal {0} {1}"},
        {"const_g_pszHealMessage_1", "maxhp {0} {1}"},
        {"const_g_pszHealMessage_2", "fed {0} {1}"},
        {"const_g_pszHealMessage_4", "power {0} {1}"},
        {"const_g_pszHealMessage_5", "maxpower {0} {1}"},
        {"const_g_pszHealMessage_6", "powerfull {0}"},
        {"const_g_pszHealMessage_7", "cured {0}"},
        {"const_g_pszDamageMessage_4", "powerdown {0} {1}"},
        {"const_g_pszFoodMessage_0", "full {0}"},
        {"const_g_pszFoodMessage_1", "fuller {0}"},
        {"const_g_pszNaturalWaterMessage_0", "water {0}"},
        {"const_g_pszNaturalWaterMessage_1", "shrinks {0}"},
        {"const_g_pszNaturalWaterMessage_2", "dissolves {0}"},
        {"const_g_pszAntidoteMessage_1", "melted {0}"},
        {"const_g_pszCurseMessage_1", "shielded {0}"},
        {"const_g_pszNoEffectMessage_0", "nothing"},
        {"const_g_pszHeartlessnessAlcoholMessage_0", "heartless"},
        {"const_g_pszUnfeelingAlcoholMessage_0", "unfeeling"},
        {"const_g_pszAttackActionMessage_0", "{0} shakes {1} {2}"},
        {"const_g_pszAttackActionMessage_2", "average {0}"},
        {"const_g_pszConditionMessagesForArea_7", "all asleep"},
    });
    // Every condition has a line, so a seen and an unseen drink log alike.
    for (int type = 0; type < ConditionTypeCount; ++type) {
      // Like the merge above, emplace leaves an existing entry alone, so number 7, say, becomes
      // "cond7 {0}" only if DrugTexts has no line of its own for it.
      texts.emplace("const_g_pszConditionMessages_" + std::to_string(type), "cond" + std::to_string(type) + " {0}");
    }
    // A fatal assertion inside a helper returns from that helper alone. The wrapper turns it into
    // a return from SetUp too, so no test goes on with half its texts.
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  void TearDown() override {
    ItemServices::getInstance().gameData = nullptr;
    // The actors' bags give their items back to the item manager first.
    DrugFloorTest::TearDown();
    DestroyDungeonItemManager();
  }

  // An actor of the named type.
  CActor& typed(C category, const char* type, int col, int row) {
    // Put chooses a type from the category, and the named type then overwrites the id alone.
    // Category, place and HP stay as Put left them, which is how one type name can serve as enemy,
    // boss or partner.
    CActor& actor = Put(category, col, row);
    actor.actorType_ = static_cast<uint16_t>(ActorTypeNamed(type));
    return actor;
  }
  // The bit is added to those already there, so an actor keeps its other races, and nothing in
  // these tests takes a race away again.
  static void setRace(CActor& actor, eActorRace race) { actor.raceBits_ |= 1u << static_cast<int>(race); }
  static std::string name(CActor& actor) { return actor.GetLogName(); }
  // Fresh turn and action managers: the deaths and level changes of one case.
  void freshTurn() {
    // The floor and its actors are left as they are; only the log, the queued actions and the
    // recorded deaths start over. turns_ has to be fetched again, since the old pointer refers to
    // the destroyed manager and deaths() reads through it.
    MessageLog::getInstance().Clear();
    CActionManager::DestroyInstance();
    TurnManager::DestroyInstance();
    turns_ = TurnManager::getInstance();
  }
  // The count runs from the last freshTurn, so a case that expects 0 or 1 deaths has to call that
  // first.
  size_t deaths() { return turns_->GetRunner().GetDeaths().size(); }
};

TEST_F(LaterDrugTest, EveryDrugTypeIsMadeAsAKindOfItsOwn) {
  for (int type = 0; type < kDrugTypeCount; ++type) {
    SCOPED_TRACE(type);
    auto item = drug(type);
    ASSERT_NE(item, nullptr);
    // typeid on the dereferenced pointer gives the dynamic type, so a type number for which the
    // plain base drug was made fails here.
    EXPECT_NE(typeid(*item), typeid(CDrugImpl));
  }
}

TEST_F(LaterDrugTest, EveryDrugTypeWritesReadsAndWritesTheSameRecord) {
  // Alone, and together inside the run item manager's save section.
  for (int type = 0; type < kDrugTypeCount; ++type) {
    SCOPED_TRACE(type);
    auto item = drug(type);
    ASSERT_NE(item, nullptr);
    // A flag that differs from a fresh item's makes the record carry more than the type number
    // through the round trip.
    item->flags_ = ItemStateFlags::Blessed;
    std::unique_ptr<IItemImpl> loaded = orrin::test::ReloadedItem(*item);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->type_, type);
  }
  FreshFloorPopulation(false);
  CDungeonItemManager* manager = CDungeonItemManager::GetInstance();
  for (int type = 0; type < kDrugTypeCount; ++type) {
    ASSERT_NE(manager->CreateItem(static_cast<int>(eItemCategory::Drug), type), nullptr) << type;
  }
  BinaryWriter first;
  manager->Save(first);
  BinaryReader reader(first.Data(), 0);
  manager->Load(reader);
  // The items are loaded into the same manager that still held them when it was saved. The size
  // must therefore be one set and not two: loading replaces the contents instead of adding to
  // them.
  ASSERT_EQ(manager->GetItems().Size(), static_cast<size_t>(kDrugTypeCount));
  for (int type = 0; type < kDrugTypeCount; ++type) {
    const IItemImpl* loaded = manager->GetItems().At(static_cast<size_t>(type));
    // Position stands for type here: items were created in type order, and saving and loading must
    // keep that order for index and type to match.
    EXPECT_EQ(typeid(*loaded), typeid(*drug(type))) << type;
  }
  BinaryWriter second;
  manager->Save(second);
  // Comparing the raw bytes also covers fields that no expectation names: a value lost or altered
  // on loading shows up as a difference in the second save, provided the save writes it.
  EXPECT_EQ(first.Data(), second.Data());
}

TEST_F(LaterDrugTest, ConditionKindsGiveTheirConditionsInOrder) {
  struct Case {
    int type;
    std::vector<T> conditions;
  };
  const Case cases[] = {
      {static_cast<int>(D::StrongDrink), {T::Strong}},
      {static_cast<int>(D::MightyDrink), {T::Invincible}},
      {static_cast<int>(D::SpeedUpDrink), {T::Quick}},
      {static_cast<int>(D::SleepingDrink), {T::Sleep}},
      {static_cast<int>(D::SlowmoDrink), {T::Slow}},
      {static_cast<int>(D::Sake), {T::Drunk}},
      {75, {T::Drunk}},  // a served sake
      {static_cast<int>(D::Tea), {T::Good}},
      {static_cast<int>(D::RedPotion), {T::Bad}},
      {static_cast<int>(D::WaftagePotion), {T::Float}},
      {static_cast<int>(D::MuscleRelaxants), {T::Flaccid}},
      {static_cast<int>(D::Quorvale), {T::Revival}},
      {static_cast<int>(D::Syutendouji), {T::HardDrinker}},
      {static_cast<int>(D::Vermolt), {T::BloodFeeding, T::Good}},
      {static_cast<int>(D::ThreeStepKiller), {T::ThreeStepKiller}},
      {static_cast<int>(D::StealthDrink), {T::Stealth}},
      {static_cast<int>(D::SuperMario), {T::Giant}},
      {static_cast<int>(D::NyudouDrug), {T::Armor}},
      {static_cast<int>(D::Syouhurougetu), {T::Superhard, T::Armor}},
      {static_cast<int>(D::Hyakkaryouran), {T::Strong, T::Strengthening, T::Hardening, T::Armor}},
      {static_cast<int>(D::MiracleMose), {T::Strong, T::MightyGuard, T::Float, T::Quick, T::Revival}},
      {static_cast<int>(D::FantasyDominated), {T::Float, T::Quick2}},
  };
  // Each listed condition must be present, while further ones are allowed. FantasyDominated needs
  // that freedom, as it may add HardDrinker or Drunk by a roll.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (int col : {4, 12}) {
      // A partner: Good and Bad are kept for the player's side.
      CActor& drinker = Put(C::Friend, col, 3);
      // A newly put actor takes each drink, so a condition left by the kind before cannot pass for
      // one given by this kind.
      drink(*drug(c.type), drinker);
      for (T condition : c.conditions) EXPECT_TRUE(drinker.HasCondition(condition)) << static_cast<int>(condition);
    }
  }
  // The thrown form gives the same to the actor hit.
  CActor& hitOne = Put(C::Enemy, 5, 4);
  // The arguments are the drug, the thrower and the actor hit; the effect belongs to the last one.
  hit(*drug(D::Hyakkaryouran), player_, hitOne);
  EXPECT_TRUE(hitOne.HasCondition(T::Hardening));
}

// Fixed seeds from 1 to 400 make the counts the same on each run, so the bounds below cannot fail
// by chance from one run to the next.
TEST_F(LaterDrugTest, TheDrunkRollNeverGivesBothConditions) {
  int hardDrinkers = 0;
  int drunks = 0;
  CActor& drinker = Put(C::Enemy, 12, 3);
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    // One actor serves for all the seeds, so its conditions must go before each drink; a Drunk
    // kept from an earlier seed would be counted again and could appear beside a new HardDrinker.
    drinker.conditions_.RemoveAll();
    GameRandom::Instance().setSeed(seed);
    drink(*drug(D::FantasyDominated), drinker);
    const bool hard = drinker.HasCondition(T::HardDrinker);
    const bool drunk = drinker.HasCondition(T::Drunk);
    EXPECT_FALSE(hard && drunk) << seed;
    hardDrinkers += hard ? 1 : 0;
    drunks += drunk ? 1 : 0;
  }
  // About 1 % and 9.9 %.
  EXPECT_GT(hardDrinkers, 0);
  // Of 400 drinks, 1 % is 4 and 9.9 % is about 40. The bounds of 15 and 70 leave room for the
  // spread, yet still tell the two chances apart if they were swapped.
  EXPECT_LT(hardDrinkers, 15);
  EXPECT_GT(drunks, 15);
  EXPECT_LT(drunks, 70);
}

// A tea drunk at full HP raises the maximum and the HP together, by 1 for green tea and 3 for
// gyokuro. Below the maximum it heals up to it and leaves the maximum alone: 99 of 100 ends at 100
// of 100, not at 101.
TEST_F(LaterDrugTest, TeasHealOrRaiseTheMaximumAndHurtSpirits) {
  struct Case {
    const char* what;
    D type;
    C category;
    bool spirit;
    bool thrown;
    int hp, maxHp;
    int expectedHp, expectedMaxHp;
  };
  const Case cases[] = {
      {"green tea at full HP", D::GreenTea, C::Player, false, false, 100, 100, 101, 101},
      {"green tea one HP below", D::GreenTea, C::Player, false, false, 99, 100, 100, 100},
      {"green tea well below", D::GreenTea, C::Friend, false, false, 50, 100, 70, 100},
      {"gyokuro at full HP", D::Gyokuro, C::Friend, false, false, 100, 100, 103, 103},
      {"gyokuro below", D::Gyokuro, C::Enemy, false, false, 10, 200, 110, 200},
      {"a spirit player is healed", D::GreenTea, C::Player, true, false, 100, 100, 101, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int col : {4, 12}) {
      CActor& drinker = c.category == C::Player ? *player_ : Put(c.category, col, 3);
      // The player is one shared actor and keeps this bit for the rest of the test, which is why
      // the spirit player stands last in the table.
      if (c.spirit) setRace(drinker, eActorRace::Spirit);
      // Base and current maximum start out equal, so that a raise can be read directly from maxHp_
      // with no earlier difference between the two.
      drinker.maxHp_ = drinker.baseMaxHp_ = c.maxHp;
      drinker.hp_ = c.hp;
      drink(*drug(c.type), drinker);
      EXPECT_EQ(drinker.hp_, c.expectedHp);
      EXPECT_EQ(drinker.maxHp_, c.expectedMaxHp);
      // The column places only actors that are put down for the case. The player stays where it
      // is, and a second pass would repeat the first.
      if (c.category == C::Player) break;
    }
  }
  // Spirits other than the player are hurt, drunk or hit, and healed nothing.
  for (D type : {D::GreenTea, D::Gyokuro}) {
    for (bool thrown : {false, true}) {
      SCOPED_TRACE(thrown ? "thrown" : "drunk by a partner");
      CActor& spirit = Put(thrown ? C::Enemy : C::Friend, 4, 4);
      setRace(spirit, eActorRace::Spirit);
      if (thrown) {
        hit(*drug(type), player_, spirit);
      } else {
        drink(*drug(type), spirit);
      }
      // The size of the damage is left open and only the loss is required. The unchanged maximum
      // matters as much: at 100 of 100 another drinker would have gained 1 or 3, so the raise must
      // not run before or beside the damage.
      EXPECT_LT(spirit.hp_, 100);
      EXPECT_EQ(spirit.maxHp_, 100);
    }
  }
}

TEST_F(LaterDrugTest, GyokuroAndTheElixirCureWithTheirLine) {
  for (D type : {D::Gyokuro, D::ElixirOfBrenthal}) {
    SCOPED_TRACE(static_cast<int>(type));
    MessageLog::getInstance().Clear();
    CActor& drinker = Put(C::Friend, 12, 3);
    // Full HP makes both drugs take the branch that raises the maximum, which gives the "maxhp"
    // line with 3 or 10.
    drinker.hp_ = 100;
    drinker.maxPower_ = 8;
    // Power is at its maximum already, so the elixir has none to restore and the log should hold
    // just the two lines expected below.
    drinker.power_ = 8;
    SetCondition(drinker, T::Poisoning, true);
    drink(*drug(type), drinker);
    EXPECT_FALSE(drinker.HasCondition(T::Poisoning));
    const int raise = type == D::Gyokuro ? 3 : 10;
    EXPECT_EQ(drinker.maxHp_, 100 + raise);
    // The whole log is compared in order: the raise is reported first and the cure after it, and a
    // line for the condition's end or for power would fail the test.
    EXPECT_EQ(lines(), (Lines{"maxhp " + name(drinker) + " " + std::to_string(raise), "cured " + name(drinker)}));
  }
}

TEST_F(LaterDrugTest, ElixirOfBrenthalKillsThePoisonBredAndRestoresOthers) {
  // This drinker is below both maximums, so HP goes from 30 to 100 and power from 2 to 5 without
  // either maximum being raised.
  CActor& tired = Put(C::Enemy, 4, 3);
  tired.hp_ = 30;
  tired.maxPower_ = 5;
  tired.power_ = 2;
  drink(*drug(D::ElixirOfBrenthal), tired);
  EXPECT_EQ(tired.hp_, 100);
  EXPECT_EQ(tired.power_, 5);

  struct Case {
    const char* what;
    C category;
    bool sealed;
    bool dies;
  };
  const Case cases[] = {
      {"an Ostrevik enemy", C::Enemy, false, true},
      {"a sealed Ostrevik", C::Enemy, true, false},
      {"an Ostrevik boss", C::Boss, false, false},
      {"an Ostrevik partner", C::Friend, false, false},
  };
  // Death needs the type, the enemy category and an unsealed state together. Each of the other
  // three rows changes one of these and must leave the actor alive.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshTurn();
    CActor& bred = typed(c.category, "Ostrevik", 5, 3);
    if (c.sealed) SetCondition(bred, T::Sealed, true);
    hit(*drug(D::ElixirOfBrenthal), player_, bred);
    EXPECT_EQ(deaths(), c.dies ? 1u : 0u);
    // Comparing the two truths covers both directions at once: a dying actor leaves exactly the
    // one melted line, and a surviving one may log what it likes except that.
    EXPECT_EQ(lines() == Lines{"melted " + name(bred)}, c.dies);
  }
}

TEST_F(LaterDrugTest, SmallMaximumsHealNothing) {
  for (D type : {D::GreenJuice, D::GoodCan}) {
    for (int col : {4, 12}) {
      SCOPED_TRACE(static_cast<int>(type));
      // The fourth argument is the HP the actor is put down with, here a maximum of 4. Green juice
      // gives 20 on a maximum of 100, a fifth; a fifth of 4 is less than one whole point, so the
      // HP stays at 1.
      CActor& drinker = Put(C::Friend, col, 3, 4);
      drinker.hp_ = 1;
      drink(*drug(type), drinker);
      EXPECT_EQ(drinker.hp_, 1);
    }
  }
  // The same juice on an ordinary maximum shows that it does heal, 50 to 70, and that it cures
  // Confusion as well.
  CActor& juiced = Put(C::Friend, 12, 3);
  juiced.hp_ = 50;
  SetCondition(juiced, T::Confusion, true);
  drink(*drug(D::GreenJuice), juiced);
  EXPECT_EQ(juiced.hp_, 70);
  EXPECT_FALSE(juiced.HasCondition(T::Confusion));
}

// The rows differ in which values move. Good medicine fills power from 3 to 9 and heals 40.
// Dokudami raises the maximum by 5 and leaves the HP at 10. On the rock fills the HP too, and
// raises the maximum by 5 for a drinker below it but by 7 for one at full HP: 105 against 107.
TEST_F(LaterDrugTest, MedicinesAndDokudamiRaiseTheirValues) {
  struct Case {
    const char* what;
    D type;
    int hp;
    int expectedHp, expectedMaxHp;
    int expectedPower;
  };
  const Case cases[] = {
      {"good medicine", D::GoodMedicine, 10, 50, 100, 9},
      {"dokudami", D::Dokudami, 10, 10, 105, 3},
      {"on the rock below the maximum", D::OnTheRock, 10, 105, 105, 3},
      {"on the rock at full HP", D::OnTheRock, 100, 107, 107, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int col : {4, 12}) {
      CActor& drinker = Put(C::Friend, col, 3);
      drinker.hp_ = c.hp;
      drinker.maxPower_ = 9;
      drinker.power_ = 3;
      drink(*drug(c.type), drinker);
      EXPECT_EQ(drinker.hp_, c.expectedHp);
      EXPECT_EQ(drinker.maxHp_, c.expectedMaxHp);
      EXPECT_EQ(drinker.power_, c.expectedPower);
    }
  }
  // The base maximum HP keeps its ceiling.
  CActor& huge = Put(C::Friend, 4, 3);
  // Starting at the ceiling, the raise of 5 has nowhere to go, and the base must come out as
  // kMaxActorHp again instead of 5 above it.
  huge.baseMaxHp_ = huge.maxHp_ = huge.hp_ = kMaxActorHp;
  drink(*drug(D::Dokudami), huge);
  EXPECT_EQ(huge.baseMaxHp_, kMaxActorHp);
}

TEST_F(LaterDrugTest, OnTheRockHurtsSpiritsFromTheirMaximum) {
  // A maximum other than the usual 100, so a fixed 105 or 107 could not be mistaken for the right
  // result. The unchanged base shows that the raise other drinkers get is kept from the spirit.
  CActor& spirit = Put(C::Enemy, 5, 3, 200);
  setRace(spirit, eActorRace::Spirit);
  hit(*drug(D::OnTheRock), player_, spirit);
  EXPECT_LT(spirit.hp_, 200);
  EXPECT_EQ(spirit.baseMaxHp_, 200);
}

TEST_F(LaterDrugTest, PowerDrinksStayWithinFifteen) {
  struct Case {
    const char* what;
    D type;
    int power, maxPower;
    int expectedPower, expectedMax;
    Lines powerLines;  // with {} for the drinker's name
  };
  const Case cases[] = {
      {"muscle drink at 15", D::MuscleDrink, 15, 15, 15, 15, {}},
      {"muscle drink at 14 of 14", D::MuscleDrink, 14, 14, 15, 15, {"maxpower {} 1"}},
      {"muscle drink below the maximum", D::MuscleDrink, 5, 10, 6, 10, {"power {} 1"}},
      {"kachohugetsu at 13", D::Kachohugetsu, 13, 13, 15, 15, {"maxpower {} 2"}},
      {"kachohugetsu low", D::Kachohugetsu, 3, 8, 10, 10, {"maxpower {} 2", "powerfull {}"}},
      {"kachohugetsu at 15 and full", D::Kachohugetsu, 15, 15, 15, 15, {}},
  };
  // Both power and its maximum stop at 15. The maximum rises only when power has reached it, for
  // the muscle drink: 14 of 14 becomes 15 of 15, while 5 of 10 becomes 6 of 10. Kachohugetsu
  // raises the maximum by 2 and fills power: 3 of 8 becomes 10 of 10 and logs both steps, while 13
  // of 13 ends at 15 of 15 with the one line for the maximum.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int col : {4, 12}) {
      MessageLog::getInstance().Clear();
      CActor& drinker = Put(C::Enemy, col, 3);
      drinker.maxPower_ = static_cast<uint8_t>(c.maxPower);
      drinker.power_ = static_cast<uint8_t>(c.power);
      // Given beforehand so its removal can be seen. The muscle drink takes it away only when it
      // has power to give; at 15 it does nothing and Flaccid stays.
      SetCondition(drinker, T::Flaccid, true);
      GameRandom::Instance().setSeed(5);
      drink(*drug(c.type), drinker);
      EXPECT_EQ(drinker.power_, c.expectedPower);
      EXPECT_EQ(drinker.maxPower_, c.expectedMax);
      Lines expected;
      // The line is taken by value because replace changes it in place and the table is const.
      // Each template must contain {}, since replace throws when find has returned npos.
      for (std::string line : c.powerLines) expected.push_back(line.replace(line.find("{}"), 2, name(drinker)));
      Lines got;
      for (const std::string& line : lines()) {
        // Searching backwards from position 0 is a test for a prefix. "power" also catches
        // "powerfull", and the lines of conditions such as Strengthening are left out of the
        // comparison.
        if (line.rfind("power", 0) == 0 || line.rfind("maxpower", 0) == 0) got.push_back(line);
      }
      EXPECT_EQ(got, expected);
      if (c.type == D::MuscleDrink) {
        EXPECT_EQ(drinker.HasCondition(T::Flaccid), c.power == 15);
      }
      if (c.type == D::Kachohugetsu) {
        EXPECT_TRUE(drinker.HasCondition(T::Strengthening));
      }
    }
  }
}

// The race decides between two opposite effects. An ogre gets Weaken and Soften and keeps its
// maximum of 8; another actor gets Strong and goes from 8 to 10 in both power and maximum.
TEST_F(LaterDrugTest, OgreKillerSakeWeakensOgresAndStrengthensOthers) {
  CActor& ogre = Put(C::Enemy, 4, 3);
  setRace(ogre, eActorRace::Ogre);
  ogre.maxPower_ = ogre.power_ = 8;
  hit(*drug(D::OgreKillerSake), player_, ogre);
  EXPECT_TRUE(ogre.HasCondition(T::Weaken));
  EXPECT_TRUE(ogre.HasCondition(T::Soften));
  EXPECT_EQ(ogre.maxPower_, 8);

  CActor& other = Put(C::Enemy, 5, 3);
  other.maxPower_ = other.power_ = 8;
  hit(*drug(D::OgreKillerSake), player_, other);
  EXPECT_TRUE(other.HasCondition(T::Strong));
  EXPECT_EQ(other.maxPower_, 10);
  EXPECT_EQ(other.power_, 10);
}

// The gauge belongs to the game state and not to an actor, so it is read from game_ even when a
// partner drinks. It holds at most 30: ten more on 25 ends at 30. The wine gives a share of that
// maximum, 30 * 30 / 100 = 9, so 5 becomes 14.
TEST_F(LaterDrugTest, PartyPowerDrinksRaiseThePlayersGaugeOnly) {
  struct Case {
    const char* what;
    D type;
    C category;
    bool irreversible;
    int stock;
    int expected;
  };
  const Case cases[] = {
      {"pi can", D::PiCan, C::Player, false, 5, 15},
      {"pi can near the maximum", D::PiCan, C::Player, false, 25, 30},
      {"pi can under PIrreversible", D::PiCan, C::Player, true, 5, 5},
      {"pi can for a partner", D::PiCan, C::Friend, false, 5, 5},
      {"sea cucumber wine: 30 % of 30", D::SeaCucumberWine, C::Player, false, 5, 14},
      {"sea cucumber wine under PIrreversible", D::SeaCucumberWine, C::Player, true, 5, 5},
      {"good can", D::GoodCan, C::Player, false, 5, 15},
      {"good can under PIrreversible", D::GoodCan, C::Player, true, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& drinker = c.category == C::Player ? *player_ : Put(c.category, 4, 3);
    // The flag is passed on in both directions. The player is shared by most rows, so a row
    // without PIrreversible has to clear what an earlier row set.
    SetCondition(drinker, T::PIrreversible, c.irreversible);
    game_.SetPower(static_cast<uint32_t>(c.stock));
    drink(*drug(c.type), drinker);
    EXPECT_EQ(game_.BarrageStock(), c.expected);
  }
  // The gain shows as a popup on the player; a full gauge shows none, not one of 0.
  for (int stock : {5, 30}) {
    SCOPED_TRACE(stock);
    player_->popups_.Clear();
    // The last row of the table left the player under PIrreversible, which would block the gain
    // and with it the popup expected for a stock of 5.
    SetCondition(*player_, T::PIrreversible, false);
    game_.SetPower(static_cast<uint32_t>(stock));
    drink(*drug(D::GoodCan), *player_);
    std::vector<int> shown;
    for (const CDamagePopup::Entry& entry : player_->popups_.GetEntries()) {
      // Only popups of the power kind count, as the drink may show others for its remaining
      // effects.
      if (entry.kind == CDamagePopup::Power) shown.push_back(entry.value);
    }
    EXPECT_EQ(shown, stock == 5 ? std::vector<int>{10} : std::vector<int>{});
  }
  // The wine floats the drinker whoever it is.
  CActor& partner = Put(C::Friend, 12, 3);
  drink(*drug(D::SeaCucumberWine), partner);
  EXPECT_TRUE(partner.HasCondition(T::Float));
  EXPECT_TRUE(partner.HasCondition(T::Superhard));
}

// The meal is worth 15, and the line names that amount even when less fits: 90 goes to 100 and
// still logs "fed 15". The second line depends on the result, "full" on reaching the maximum and
// "fuller" below it, and is absent when the satiety was at the maximum before.
TEST_F(LaterDrugTest, KonowataFeedsOnlyThePlayer) {
  struct Case {
    int satiety, maxSatiety;
    int expected;
    Lines lines;
  };
  const Case cases[] = {
      {50, 100, 65, {"fed {} 15", "fuller {}"}},
      {90, 100, 100, {"fed {} 15", "full {}"}},
      {100, 100, 100, {"fed {} 15"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.satiety);
    MessageLog::getInstance().Clear();
    player_->maxSatiety_ = static_cast<uint8_t>(c.maxSatiety);
    player_->satiety_ = static_cast<uint8_t>(c.satiety);
    drink(*drug(D::Konowata), *player_);
    EXPECT_EQ(player_->satiety_, c.expected);
    Lines expected;
    for (std::string line : c.lines) expected.push_back(line.replace(line.find("{}"), 2, name(*player_)));
    EXPECT_EQ(lines(), expected);
  }
  MessageLog::getInstance().Clear();
  CActor& partner = Put(C::Friend, 4, 3);
  // Well below any maximum, so an unchanged 10 means that the drink did not feed the partner,
  // rather than that there was no room.
  partner.satiety_ = 10;
  drink(*drug(D::Konowata), partner);
  EXPECT_EQ(partner.satiety_, 10);
  EXPECT_TRUE(lines().empty());
}

// The rows pair a special type with the states that cancel its treatment: a boss or sealed Pobrel
// is handled like an ordinary drinker. Level decides between death at level 1 and a loss at level
// 5. For an ordinary enemy the way the water arrives matters: the drink logs a line and the throw
// none.
TEST_F(LaterDrugTest, NaturalWaterTreatsActorTypesApart) {
  struct Case {
    const char* what;
    const char* type;
    C category;
    int level, rank;
    bool sealed;
    bool thrown;
    Lines lines;  // {} for the target's name
    size_t deaths;
    std::vector<int> levelSteps;
  };
  const Case cases[] = {
      {"a Pobrel of level 1", "Pobrel", C::Enemy, 1, 0, false, false, {"dissolves {}"}, 1, {}},
      {"a Pobrel of level 5", "Pobrel", C::Enemy, 5, 0, false, false, {"shrinks {}"}, 0, {-20}},
      {"a boss Pobrel", "Pobrel", C::Boss, 1, 0, false, false, {"water {}"}, 0, {}},
      {"a sealed Pobrel", "Pobrel", C::Enemy, 1, 0, true, false, {"water {}"}, 0, {}},
      {"a Darkmatter", "Darkmatter", C::Enemy, 1, 0, false, true, {}, 1, {}},
      {"a Gandrel", "Gandrel", C::Enemy, 3, 0, false, true, {}, 0, {20}},
      {"an ordinary enemy, thrown", "Grob", C::Enemy, 1, 0, false, true, {}, 0, {}},
      {"an ordinary enemy, drunk", "Grob", C::Enemy, 1, 0, false, false, {"water {}"}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshTurn();
    CActor& target = typed(c.category, c.type, 5, 3);
    target.level_ = c.level;
    target.rank_ = static_cast<uint8_t>(c.rank);
    if (c.sealed) SetCondition(target, T::Sealed, true);
    if (c.thrown) {
      hit(*drug(D::NaturalWater), player_, target);
    } else {
      drink(*drug(D::NaturalWater), target);
    }
    Lines expected;
    for (std::string line : c.lines) expected.push_back(line.replace(line.find("{}"), 2, name(target)));
    // The water's own lines; condition lines are the conditions' business.
    Lines water;
    for (const std::string& line : lines()) {
      for (const char* word : {"water ", "shrinks ", "dissolves "}) {
        if (line.rfind(word, 0) == 0) water.push_back(line);
      }
    }
    // Other lines were filtered out above, so this says nothing about them; it does fix the number
    // and order of the water's own lines, an empty list meaning that none may appear.
    EXPECT_EQ(water, expected);
    EXPECT_EQ(deaths(), c.deaths);
    // The steps are read while still queued, before they are played out. That is why a level 5
    // target can show the full -20: the limit on the level itself is not applied to the queued
    // number.
    EXPECT_EQ(queuedLevelSteps(), c.levelSteps);
  }
  CActor& wendrasil = typed(C::Enemy, "Wendrasil", 6, 3);
  drink(*drug(D::NaturalWater), wendrasil);
  EXPECT_TRUE(wendrasil.HasCondition(T::Sealed));
}

// Only the type matters for the death here, not whether the water was thrown or drunk. The drunk
// and thrown forms differ just for the ordinary enemy, where the drink logs the water line.
TEST_F(LaterDrugTest, HotWaterScaldsOnlyTheFrelka) {
  struct Case {
    const char* what;
    const char* type;
    bool thrown;
    Lines lines;
    size_t deaths;
  };
  const Case cases[] = {
      {"thrown at an ordinary enemy", "Grob", true, {}, 0},
      {"drunk by an ordinary enemy", "Grob", false, {"water {}"}, 0},
      {"thrown at a Frelka", "Frelka", true, {}, 1},
      {"drunk by a Frelka", "Frelka", false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshTurn();
    CActor& target = typed(C::Enemy, c.type, 5, 3);
    if (c.thrown) {
      hit(*drug(D::HotWater), player_, target);
    } else {
      drink(*drug(D::HotWater), target);
    }
    Lines expected;
    for (std::string line : c.lines) expected.push_back(line.replace(line.find("{}"), 2, name(target)));
    // The whole log is compared, so a Frelka has to die without any line from the water.
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(deaths(), c.deaths);
  }
  // The boss Frelka is left to the steam scene: nobody dies of the water itself.
  freshTurn();
  CActor& boss = typed(C::Boss, "BossFrelka", 5, 4);
  hit(*drug(D::HotWater), player_, boss);
  EXPECT_EQ(deaths(), 0u);
  EXPECT_TRUE(boss.IsAlive());
}

TEST_F(LaterDrugTest, PoisonsLowerPowerAndFeedThePoisonBred) {
  // Power 1: no power line, still Slow and the damage.
  CActor& weak = Put(C::Enemy, 4, 3);
  weak.maxPower_ = 8;
  // Power 1 is the floor: the poison cannot lower it further, and must then leave out the line
  // about the loss while its other effects go on. From 8 it takes one point, as the second drinker
  // shows.
  weak.power_ = 1;
  drink(*drug(D::PoisonDrink), weak);
  EXPECT_EQ(weak.power_, 1);
  EXPECT_TRUE(weak.HasCondition(T::Slow));
  EXPECT_LT(weak.hp_, 100);
  for (const std::string& line : lines()) EXPECT_EQ(line.find("powerdown"), std::string::npos) << line;

  CActor& strong = Put(C::Enemy, 12, 3);
  strong.maxPower_ = strong.power_ = 8;
  drink(*drug(D::PoisonDrink), strong);
  EXPECT_EQ(strong.power_, 7);

  freshTurn();
  // For this type the poison is food: power stays at 8, and a gain of 20 levels is queued in place
  // of the harm.
  CActor& bred = typed(C::Enemy, "Drustelle", 5, 3);
  bred.level_ = 3;
  bred.power_ = 8;
  drink(*drug(D::PoisonDrink), bred);
  EXPECT_EQ(bred.power_, 8);
  EXPECT_EQ(queuedLevelSteps(), (std::vector<int>{20}));
}

// The drug takes power from 9 down to 1, not by a single point. Column 5 touches the target, while
// column 7, two rows further on, does not, so the pair marks the edge of the thrown form's reach.
TEST_F(LaterDrugTest, SweetPoisonReachesTheNeighboursOnlyWhenThrown) {
  for (bool thrown : {false, true}) {
    SCOPED_TRACE(thrown ? "thrown" : "drunk");
    CActor& target = Put(C::Enemy, 4, 3);
    CActor& beside = Put(C::Enemy, 5, 3);
    CActor& away = Put(C::Enemy, 7, 5);
    // Put gives new actors for each pass, and all three start from 9, so a value of 1 can only
    // come from the pass being checked.
    for (CActor* actor : {&target, &beside, &away}) actor->maxPower_ = actor->power_ = 9;
    if (thrown) {
      hit(*drug(D::SweetPoison), player_, target);
    } else {
      drink(*drug(D::SweetPoison), target);
    }
    EXPECT_EQ(target.power_, 1);
    EXPECT_EQ(beside.power_, thrown ? 1 : 9);
    EXPECT_EQ(away.power_, 9);
  }
}

TEST_F(LaterDrugTest, SpringDrugMeltsTheColdOnesAndPutsTheRestToSleep) {
  freshTurn();
  ASSERT_NE(CDungeonItemManager::GetInstance(), nullptr);
  CActor& frelka = typed(C::Enemy, "Frelka", 4, 3);
  CActor& mivrosa = typed(C::Enemy, "Mivrosa", 5, 3);
  // The throw has no thrower here and lands on the player, so the drug has to work with a null
  // source and reach the two enemies through the player's surroundings.
  hit(*drug(D::SpringDrug), nullptr, *player_);
  EXPECT_EQ(deaths(), 2u);
  ASSERT_NE(frelka.inventory_, nullptr);
  // The water has to be in the bag of the Frelka even though it has died. Size and category are
  // checked before the type number, since the number has a meaning only within its category.
  ASSERT_EQ(frelka.inventory_->Items().size(), 1u);
  EXPECT_TRUE(frelka.inventory_->Items()[0]->IsCategory(eItemCategory::Drug));
  EXPECT_EQ(frelka.inventory_->Items()[0]->type_, static_cast<int16_t>(D::NaturalWater));
  // Both a bag that was never made and an empty one count as carrying nothing; the null test has
  // to come first.
  EXPECT_TRUE(mivrosa.inventory_ == nullptr || mivrosa.inventory_->Items().empty());
  EXPECT_TRUE(player_->HasCondition(T::Sleep));
  const Lines got = lines();
  // The area has one line in common. The count guards against it being logged once for each
  // sleeper.
  EXPECT_EQ(std::count(got.begin(), got.end(), "all asleep"), 1);
}

TEST_F(LaterDrugTest, AreaDrugsReachTheRoom) {
  // The level drug first: the actors of earlier rounds stay in the room.
  for (D type : {D::RegressionMedicine, D::FamousSake, D::PonderousMedicine}) {
    SCOPED_TRACE(static_cast<int>(type));
    freshTurn();
    CActor& a = Put(C::Enemy, 4, 3);
    CActor& b = Put(C::Enemy, 6, 5);
    CActor& outside = Put(C::Enemy, 12, 3);
    // High enough that a loss of 20 still leaves level 10, so the lower limit of the level plays
    // no part.
    for (CActor* actor : {&a, &b, &outside}) actor->level_ = 30;
    hit(*drug(type), player_, a);
    if (type == D::RegressionMedicine) {
      // Two steps stand for a and b. A third would mean that the player or the actor outside the
      // room had been reached.
      EXPECT_EQ(queuedLevelSteps(), (std::vector<int>{-20, -20}));
    } else {
      const T condition = type == D::FamousSake ? T::Drunk : T::Slow;
      EXPECT_TRUE(a.HasCondition(condition));
      EXPECT_TRUE(b.HasCondition(condition));
      EXPECT_FALSE(outside.HasCondition(condition));
      EXPECT_FALSE(player_->HasCondition(condition)) << "the thrower is never reached";
    }
  }
}

// The expected levels show what depends on the side and what on the limit: LSD gives a partner one
// level and an enemy 20, and neither lowering drug takes a partner below 1.
TEST_F(LaterDrugTest, LevelDrugsQueueTheirChanges) {
  struct Case {
    D type;
    C category;
    int level;
    int expectedLevel;
  };
  const Case cases[] = {
      {D::LSD, C::Friend, 3, 4},
      {D::LSD, C::Enemy, 3, 23},
      {D::EnervationDrink, C::Friend, 3, 2},
      {D::EnervationDrink, C::Friend, 1, 1},
      {D::EatingHistory, C::Friend, 5, 1},
      {D::EatingHistory, C::Friend, 1, 1},
  };
  for (const Case& c : cases) {
    for (int col : {4, 12}) {
      SCOPED_TRACE(static_cast<int>(c.type) * 100 + col);
      freshTurn();
      CActor& drinker = Put(c.category, col, 3);
      drinker.level_ = c.level;
      drink(*drug(c.type), drinker);
      // A seen change is queued, an unseen one made at once: played out, they end alike.
      CActionManager* actions = CActionManager::GetInstance();
      // Update returns true once the actions are done, so the empty loop plays the queue out. The
      // cap of 2000 frames of 0.1 each turns a queue that never ends into a failed expectation
      // instead of a hang.
      for (int frame = 0; frame < 2000 && !actions->Update(0.1f); ++frame) {
      }
      EXPECT_EQ(drinker.level_, c.expectedLevel);
    }
  }
}

// The target's type is the key: the second Grob goes too although it stands in column 12, outside
// the room. A different type and a boss of the same type stay.
TEST_F(LaterDrugTest, EatingHistoryTakesAnEnemysKindOffTheFloor) {
  CActor& target = typed(C::Enemy, "Grob", 4, 3);
  CActor& kin = typed(C::Enemy, "Grob", 12, 4);
  CActor& stranger = typed(C::Enemy, "Pobrel", 5, 4);
  CActor& boss = typed(C::Boss, "Grob", 6, 4);
  hit(*drug(D::EatingHistory), player_, target);
  EXPECT_TRUE(target.IsReleased());
  EXPECT_TRUE(kin.IsReleased());
  EXPECT_FALSE(stranger.IsReleased());
  EXPECT_FALSE(boss.IsReleased());
  EXPECT_EQ(deaths(), 0u) << "no death, no experience";

  // The player thrown at by another actor goes back to level 1.
  freshTurn();
  player_->level_ = 7;
  hit(*drug(D::EatingHistory), &stranger, *player_);
  // The step is the distance to level 1, 1 - 7 = -6, and so grows with the player's level.
  EXPECT_EQ(queuedLevelSteps(), (std::vector<int>{-6}));
}

TEST_F(LaterDrugTest, EarthquakeHurtsEveryGroundedActor) {
  // Alone (the fixture's floor holds only the player): one line on screen, no average.
  // The quake's strength is the drinker's: a seasoned player shakes the floor hard.
  player_->level_ = 40;
  drink(*drug(D::EarthquakeDrug), *player_);
  Lines alone = lines();
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_NE(alone[0][0], '~');
  EXPECT_LT(player_->hp_, 100);

  freshTurn();
  // The first quake has hurt the player already, so the HP is restored before the second one, with
  // more actors on the floor.
  player_->hp_ = 100;
  CActor& near = Put(C::Enemy, 4, 3);
  CActor& far = Put(C::Enemy, 12, 3);
  CActor& floating = Put(C::Enemy, 5, 3);
  SetCondition(floating, T::Float, true);
  drink(*drug(D::EarthquakeDrug), *player_);
  EXPECT_LT(near.hp_, 100);
  EXPECT_LT(far.hp_, 100);
  EXPECT_EQ(floating.hp_, 100);
  const Lines several = lines();
  // Player, near and far are hit and give three lines, the average adds a fourth, and the floating
  // actor gives none.
  ASSERT_EQ(several.size(), 4u);
  // With several actors hit, the single lines carry the '~' mark that the lone line above does
  // not, and the unmarked average closes the list.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(several[i][0], '~') << several[i];
  EXPECT_EQ(several[3].rfind("average ", 0), 0u);
}

// The present room is left out whenever there is another: of 3 rooms, from 1, only 0 and 2 may
// come up. With one room or none the answer is 0, so a caller gets an index that is never
// negative. An origin of -1 stands for no room, and with 2 rooms the answer is then 1.
TEST_F(LaterDrugTest, BrammishRocketChoosesAnotherRoom) {
  struct Case {
    int rooms, from;
    std::vector<int> allowed;
  };
  const Case cases[] = {
      {1, 0, {0}}, {0, -1, {0}}, {2, 0, {1}}, {2, 1, {0}}, {2, -1, {1}}, {3, 1, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rooms * 10 + c.from);
    // The choice is random, so a forbidden room could be missed with one seed; twenty of them are
    // tried for each row.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      GameRandom::Instance().setSeed(seed);
      const int room = BrammishRocket::ChooseRoom(c.rooms, c.from);
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), room), c.allowed.end()) << room;
    }
  }
  // Pinned in place: nothing moves, one line.
  CActor& pinned = Put(C::Enemy, 4, 3);
  // The state's number is a bit position and has to be shifted into a mask.
  pinned.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidMove);
  hit(*drug(D::BrammishRocket), player_, pinned);
  EXPECT_EQ(pinned.GetPoints().x, 4);
  EXPECT_EQ(lines(), (Lines{"nothing"}));
  // With the one room, the target lands in that room.
  for (int col : {5, 12}) {
    // Column 12 lies outside the room, so that flier must have been moved for the room check to
    // hold, while the one from column 5 may land elsewhere within it.
    CActor& flier = Put(C::Enemy, col, 4);
    hit(*drug(D::BrammishRocket), player_, flier);
    EXPECT_EQ(map_.GetRoomIndex(flier.GetPoints().x, flier.GetPoints().y), room_);
  }
}

TEST_F(LaterDrugTest, MolotovCocktailSetsFireOnWalkableGroundOnly) {
  // Drunk, the fire starts on the cell ahead at starting power; thrown, under
  // the target at the thrown power (capped by the fire). The map's edge and a
  // wall ahead take no fire. Each case has a row of its own.
  constexpr int kNoItem = -1;
  struct Case {
    const char* what;
    int col, row, facing;
    bool thrown, wallAhead;
    int item;     // an item of this category on the cell the fire would take
    int fireCol;  // -1: no fire anywhere on the row
    int power;
  };
  FreshFloorPopulation(true);
  const int stairs = static_cast<int>(eItemCategory::Stair);
  const int trap = static_cast<int>(eItemCategory::Trap);
  const Case cases[] = {
      {"drunk on open ground", 4, 3, 2, false, false, kNoItem, 5, CFireImpl::kStartPower},
      {"thrown at a target", 8, 4, 2, true, false, kNoItem, 8, CFireImpl::kMaxPower},
      {"drunk facing the edge", 0, 5, 6, false, false, kNoItem, -1, 0},
      {"drunk facing a wall", 4, 6, 2, false, true, kNoItem, -1, 0},
      {"thrown at a target on the stairs", 5, 1, 2, true, false, stairs, -1, 0},
      {"drunk facing a trap", 4, 0, 2, false, false, trap, -1, 0},
  };
  // A fire refused where it was aimed must not turn up elsewhere either.
  const auto landformCount = [this] {
    int count = 0;
    for (int row = 0; row < map_.GetHeight(); ++row) {
      // The comparison is reduced to 0 or 1, so a cell counts once if it has a landform of
      // whatever kind.
      for (int col = 0; col < map_.GetWidth(); ++col) count += map_.GetCell(col, row)->GetObj(eGameObjType::Landform) ? 1 : 0;
    }
    return count;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshTurn();
    // Fires from earlier rows of the table go on burning, so each case compares with the count
    // taken just before it.
    const int landformsBefore = landformCount();
    if (c.wallAhead) map_.SetCellTypeAt(c.col + 1, c.row, eCellType::Wall);
    if (c.item != kNoItem) {
      // The item goes where the fire is aimed: the target's own cell for a throw, the next column
      // for a drink, which fits the rows with an item because they face 2, towards higher columns.
      const Orrin::Primitive::QzPoint at{c.thrown ? c.col : c.col + 1, c.row};
      ASSERT_NE(map_.CreateItemByType(c.item, 0, at, PlaceExact), nullptr);
    }
    CActor& target = Put(C::Enemy, c.col, c.row);
    target.facing_ = c.facing;
    if (c.thrown) {
      hit(*drug(D::MolotovCocktail), player_, target);
    } else {
      drink(*drug(D::MolotovCocktail), target);
    }
    for (int col = 0; col < map_.GetWidth(); ++col) {
      const CCell* cell = map_.GetCell(col, c.row);
      ASSERT_NE(cell, nullptr);
      const auto* landform = static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform));
      // Every column of the row but the expected one must be free of landforms. With fireCol at -1
      // no column matches, so the whole row is required to be empty.
      if (col != c.fireCol) {
        EXPECT_EQ(landform, nullptr) << "column " << col;
        continue;
      }
      ASSERT_NE(landform, nullptr) << "no fire on column " << col;
      const auto* fire = dynamic_cast<const CFireImpl*>(landform->GetImpl());
      ASSERT_NE(fire, nullptr);
      EXPECT_EQ(fire->GetPower(), c.power);
      // The fire remembers who caused it: the thrower for a throw, the drinker for a drink, never
      // the actor that was merely hit.
      EXPECT_EQ(fire->GetSource(), c.thrown ? player_ : &target);
    }
    EXPECT_EQ(landformCount(), landformsBefore + (c.fireCol < 0 ? 0 : 1));
  }
}

TEST_F(LaterDrugTest, MolotovCocktailLeavesAPuddleOrFireOnTheStairsAsItWas) {
  // The stairs refuse the fire before anything on the cell is touched: a
  // puddle there is not dried up for a fire that never comes.
  FreshFloorPopulation(true);
  const int stairs = static_cast<int>(eItemCategory::Stair);
  struct Case {
    const char* what;
    eLandformType kind;
    int col;
  };
  const Case cases[] = {{"a puddle on the stairs", eLandformType::Puddle, 5},
                        {"a fire on the stairs", eLandformType::Fire, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshTurn();
    const Orrin::Primitive::QzPoint at{c.col, 1};
    ASSERT_NE(map_.CreateItemByType(stairs, 0, at, PlaceExact), nullptr);
    // The landform is made directly and not by the drug, so it is a known object whose address can
    // be compared after the throw.
    CLandform* before = map_.CreateLandform(static_cast<int>(c.kind), at, PlaceExact);
    ASSERT_NE(before, nullptr);
    CActor& target = Put(C::Enemy, c.col, 1);
    hit(*drug(D::MolotovCocktail), player_, target);
    const auto* after = static_cast<CLandform*>(map_.GetCell(c.col, 1)->GetObj(eGameObjType::Landform));
    // Comparing the address catches a landform that was removed and replaced by another of the
    // same kind, which the type check alone would let through.
    ASSERT_EQ(after, before);
    EXPECT_TRUE(after->IsType(c.kind));
    if (const auto* fire = dynamic_cast<const CFireImpl*>(after->GetImpl())) {
      // A fire made directly has no source and the starting power. If the throw had fed it, the
      // player would now be its source and its power would be higher, as in the throw at open
      // ground.
      EXPECT_EQ(fire->GetSource(), nullptr);
      EXPECT_EQ(fire->GetPower(), CFireImpl::kStartPower);
    }
  }
}

// Eleven cells are five on each side of the centre. From column 12 the reach ends at 7, so the
// actor there is hurt and the one in column 6, six away, is not.
TEST_F(LaterDrugTest, SteamExplosionBlastsTheElevenSquareAroundItsTarget) {
  CActor& drinker = Put(C::Enemy, 12, 3);
  CActor& inside = Put(C::Enemy, 7, 3);  // five columns away
  CActor& outside = Put(C::Enemy, 6, 3);
  drink(*drug(D::SteamExplosion), drinker);
  CActionManager* actions = CActionManager::GetInstance();
  // The blast waits in the queue even though the drinker is out of view, and nobody is hurt until
  // the queue has been played. It must be looked at before the loop below uses it up.
  ASSERT_EQ(actions->GetQueueSize(), 1u);
  const auto* blast = dynamic_cast<const CDetonateAction*>(actions->GetQueued(0));
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->GetAttackKind(), 8);
  for (int frame = 0; frame < 2000 && !actions->Update(0.1f); ++frame) {
  }
  EXPECT_LT(inside.hp_, 100);
  EXPECT_EQ(outside.hp_, 100);
}

TEST_F(LaterDrugTest, EyeDropsRevealTheFloorsTrapsToThePlayerOnly) {
  FreshFloorPopulation(false);
  CItem* item = map_.CreateItemByType(static_cast<int>(eItemCategory::Trap), 0, {10, 5}, PlaceExact);
  ASSERT_NE(item, nullptr);
  const auto* trap = dynamic_cast<const CTrapImpl*>(item->GetImpl());
  ASSERT_NE(trap, nullptr);
  // The trap has to start hidden, or the expectations after the two uses would prove nothing.
  ASSERT_FALSE(trap->IsDetected());
  CActor& enemy = Put(C::Enemy, 4, 3);
  // The player throws this one, yet the enemy is the one affected, so the trap stays hidden: what
  // counts is who receives the drops, not who uses them.
  hit(*drug(D::EyeDrops), player_, enemy);
  EXPECT_FALSE(trap->IsDetected());
  drink(*drug(D::EyeDrops), *player_);
  EXPECT_TRUE(trap->IsDetected());
}

TEST_F(LaterDrugTest, JumpDrugAlwaysKnocksBack) {
  for (int col : {4, 12}) {
    freshTurn();
    CActor& drinker = Put(C::Enemy, col, 3);
    // With this facing a knock-back along the drinker's own direction raises x, which the last
    // check relies on.
    drinker.facing_ = 2;
    drink(*drug(D::JumpDrug), drinker);
    CActionManager* actions = CActionManager::FindInstance();
    ASSERT_NE(actions, nullptr);
    // Seen, the knock-back waits in the queue; unseen, it was made at once.
    if (col == 4) {
      ASSERT_EQ(actions->GetQueueSize(), 1u);
      const auto* knock = dynamic_cast<const CBlowOutAction*>(actions->GetQueued(0));
      ASSERT_NE(knock, nullptr);
      EXPECT_EQ(knock->maxDistance_, JumpDrug::kDistance);
      EXPECT_EQ(knock->attackKind_, 8);
      EXPECT_EQ(knock->skillId_, 512);
      EXPECT_TRUE(knock->wallDamage_);
    }
    // The unseen drinker has already moved, but both go through the same loop, so the final
    // position is compared after the same steps.
    for (int frame = 0; frame < 2000 && !actions->Update(0.1f); ++frame) {
    }
    EXPECT_GT(drinker.GetPoints().x, col) << "moved the way it faces";
  }
}

TEST_F(LaterDrugTest, FloorAlcoholsMarkTheFloorForThePlayersSide) {
  struct Case {
    D type;
    uint16_t flag;
    const char* line;
  };
  const Case cases[] = {
      {D::HeartlessnessAlcohol, FloorFlagHeartless, "heartless"},
      {D::UnfeelingAlcohol, FloorFlagBossesHalved, "unfeeling"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DungeonRunRecord* status = GetFloorStatus();
    ASSERT_NE(status, nullptr);
    // The flags belong to the floor and outlive a single case, so they are cleared for the checks
    // before and after the drink to speak of this drug alone.
    status->floorState.floorRuleFlags = 0;
    MessageLog::getInstance().Clear();
    CActor& enemy = Put(C::Enemy, 4, 3);
    // The player as thrower is not enough: the enemy is hit, so neither the flag nor the line may
    // appear.
    hit(*drug(c.type), player_, enemy);
    EXPECT_EQ(status->floorState.floorRuleFlags & c.flag, 0);
    EXPECT_TRUE(lines().empty());
    drink(*drug(c.type), *player_);
    EXPECT_NE(status->floorState.floorRuleFlags & c.flag, 0);
    EXPECT_EQ(lines(), (Lines{c.line}));
  }
}

TEST_F(LaterDrugTest, YomotuhirasakaCursesUnlessABlessedShieldStopsIt) {
  CActor& bare = Put(C::Enemy, 4, 3);
  hit(*drug(D::Yomotuhirasaka), player_, bare);
  EXPECT_TRUE(bare.HasCondition(T::Curse));

  MessageLog::getInstance().Clear();
  CActor& guarded = Put(C::Enemy, 5, 3);
  IItemImpl& shield = wear(guarded, eEquipSlot::Shield);
  // Blessed is added to whatever flags the shield already has. It is the blessing on the worn
  // shield that this case is about, as the actor before it, put down without one, takes the Curse.
  shield.flags_ |= ItemStateFlags::Blessed;
  hit(*drug(D::Yomotuhirasaka), player_, guarded);
  EXPECT_FALSE(guarded.HasCondition(T::Curse));
  EXPECT_EQ(lines(), (Lines{"shielded " + name(guarded)}));
}

// The listed kinds are those whose effects are applied during the drink itself. Kinds like the
// jump drug or LSD, which queue an action when seen, would differ here until the queue had been
// played out.
TEST_F(LaterDrugTest, ASeededDrinkSeenAndUnseenEndsInTheSameStateAndLines) {
  for (D type : {D::Dokudami, D::GreenTea, D::Gyokuro, D::ElixirOfBrenthal, D::GoodMedicine, D::GreenJuice,
                 D::GoodCan, D::MuscleDrink, D::Kachohugetsu, D::OgreKillerSake, D::OnTheRock, D::PoisonDrink,
                 D::SweetPoison, D::Syouhurougetu, D::Hyakkaryouran, D::FantasyDominated, D::MiracleMose,
                 D::SeaCucumberWine, D::Yomotuhirasaka, D::NaturalWater, D::HotWater}) {
    SCOPED_TRACE(static_cast<int>(type));
    std::vector<std::pair<DrinkerState, Lines>> outcomes;
    for (int col : {4, 12}) {
      MessageLog::getInstance().Clear();
      CActor& drinker = Put(C::Friend, col, 3);
      // HP and power below their maximums and a Poisoning to cure give the healing, filling and
      // curing branches something to do, so that more than the condition lines is compared.
      drinker.hp_ = 40;
      drinker.maxPower_ = 9;
      drinker.power_ = 5;
      drinker.level_ = 1;
      SetCondition(drinker, T::Poisoning, true);
      // Set again before each drink, so both passes draw the same numbers. A draw made in only one
      // of the two paths would shift those that follow and show up in the state or the lines.
      GameRandom::Instance().setSeed(77);
      drink(*drug(type), drinker);
      outcomes.emplace_back(DrinkerStateOf(drinker), lines());
    }
    // The comparison is worth something only if column 12 is really out of view; otherwise two
    // seen drinks would be compared with each other.
    EXPECT_FALSE(map_.IsVisible({12, 3}, nullptr));
    // State and log are compared as a pair, names included, so both partners must also have the
    // same log name.
    EXPECT_EQ(outcomes[0], outcomes[1]);
  }
}

}  // namespace
}  // namespace orrin::test
