// The cards with a flow of their own: the perfect freeze's fixed hits with
// the Bagua orb, its freeze on the targets it hurt, its average from one hurt
// target on, its floor clean-up (puddles under actors kept) and its owner's
// plain form; the taiyi true fire's announcement and its average over two
// hits only.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/attack/ownflowcards.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/item/orbdata.h"
#include "support/card_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Lines = std::vector<std::string>;

// Each test puts actors or landforms on the card floor, casts one card through castAndPlay and
// then reads what it left behind: hit points, conditions, log lines or landforms. Most cast once
// shown and once unseen and expect the same result, so presentation must not change the rules.
// Since those passes share one floor, each clears its actors before the next. The texts set here
// give the log lines fixed words to count.
class OwnFlowCardTest : public CardFloorTest {
 protected:
  void SetUp() override {
    CardFloorTest::SetUp();
    std::map<std::string, std::string> texts = CardTexts();
    // The fixed word marks a total line whatever name and numbers are filled in.
    texts["const_g_pszAttackActionMessage_1"] = "{0} total {1} {2}";
    texts["const_g_pszTaiyiTrueFireMessage_0"] = "true fire by {0}";
    texts["const_g_pszConditionMessages_8"] = "frozen {0}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  // The live landforms of the floor: type by cell.
  std::map<std::pair<int, int>, eLandformType> landforms() const {
    // Keyed by cell, so a test can compare the whole floor with one expected map and notice a
    // landform too many as well as one missing.
    std::map<std::pair<int, int>, eLandformType> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
      // A released landform can still be in the list until DestroyReleased runs; without this a
      // fire just put out would be reported as burning.
      if (obj->IsReleased()) continue;
      out[{obj->GetPoints().x, obj->GetPoints().y}] = static_cast<eLandformType>(static_cast<CLandform*>(obj)->GetLandformType());
    }
    return out;
  }
  void lay(eLandformType type, int col, int row) {
    // A failed assertion here leaves only this helper, and the calling test runs on.
    ASSERT_NE(map_.CreateLandform(static_cast<int>(type), {col, row}, PlaceExact), nullptr);
  }
};

// The orb's rate is added to 100 percent and applied to the fixed 9, with the fraction dropped:
// 13.5 becomes 13.
TEST_F(OwnFlowCardTest, TheFreezesFixedHitsGrowWithTheBaguaOrb) {
  CActor& foe = Put(C::Enemy, 4, 3, 2000);
  CPerfectFreezeMethod plain;
  castAndPlay(plain, *player_, false);
  EXPECT_EQ(plain.fixedDamage_, 9);
  EXPECT_EQ(plain.damageFormula_, 1) << "left at the skill hits' formula";
  auto* bagua = dynamic_cast<RateOrb*>(&orb(wear(*player_, eEquipSlot::Amulet), eOrbType::Bagua));
  ASSERT_NE(bagua, nullptr);
  bagua->rate = 50;
  // A new card for the second cast, so the raised damage is worked out from the plain 9 and not
  // from a value kept by the first.
  CPerfectFreezeMethod boosted;
  castAndPlay(boosted, *player_, false);
  EXPECT_EQ(boosted.fixedDamage_, 13) << "(50 + 100) x 9 / 100";
  EXPECT_LT(foe.hp_, 2000);
}

// The average depends on how many were targeted, not on how many were hurt: two foes with one
// untouchable still give an average over a single hit, while a lone foe gives none.
TEST_F(OwnFlowCardTest, TheFreezeFreezesWhomItHurtAndAveragesFromOneHurtTargetOn) {
  struct Case {
    const char* what;
    // The untouchable ones are the first of the row, so foe i is hurt exactly when i is not below
    // this number.
    int foes, untouchable;
    bool average;
  };
  const Case cases[] = {{"one foe", 1, 0, false}, {"two foes, one untouchable", 2, 1, true}, {"three foes", 3, 0, true}};
  for (bool shown : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", shown" : ", unseen"));
      // Emptied for each row, as the counts below take in every line logged so far.
      MessageLog::getInstance().Clear();
      std::vector<CActor*> foes;
      for (int i = 0; i < c.foes; ++i) {
        foes.push_back(&Put(C::Enemy, 3 + i, 3, 2000));
        if (i < c.untouchable) untouchable(*foes.back());
      }
      CPerfectFreezeMethod card;
      castAndPlay(card, *player_, shown);
      const Lines got = lines();
      // One target: its total goes to the screen too; several: backlog only.
      const std::string total = std::string(c.foes > 1 ? "~" : "") + player_->GetLogName() + " total";
      // Untouched foes get no total. In the second row one line is expected, and it carries the
      // backlog mark because two foes were targeted.
      EXPECT_EQ(CountLines(got, total), c.foes - c.untouchable);
      EXPECT_EQ(CountLines(got, "average"), c.average ? 1 : 0);
      for (int i = 0; i < c.foes; ++i) {
        const bool hurt = i >= c.untouchable;
        // The freeze follows the damage: a foe that took none must not be frozen either.
        EXPECT_EQ(foes[static_cast<size_t>(i)]->HasCondition(eConditionType::Freeze), hurt) << "foe " << i;
        EXPECT_EQ(foes[static_cast<size_t>(i)]->hp_ < 2000, hurt) << "foe " << i;
      }
      clearActors(foes);
    }
  }
}

// Each landform stands for one rule: a puddle under an actor stays, an open one becomes an icicle,
// a fire disappears, and a bog is left alone.
TEST_F(OwnFlowCardTest, TheFreezeTurnsOpenPuddlesToIciclesAndPutsOutFires) {
  FreshFloorPopulation(true);
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "unseen");
    CActor& foe = Put(C::Enemy, 5, 3, 2000);
    lay(eLandformType::Puddle, 5, 3);  // under the foe
    lay(eLandformType::Puddle, 6, 4);
    lay(eLandformType::Fire, 3, 4);
    lay(eLandformType::Bog, 7, 5);
    CPerfectFreezeMethod card;
    castAndPlay(card, *player_, shown);
    // No entry for (3,4), so the fire must be gone and not replaced by something else.
    const std::map<std::pair<int, int>, eLandformType> expected = {{{5, 3}, eLandformType::Puddle}, {{6, 4}, eLandformType::Icicle}, {{7, 5}, eLandformType::Bog}};
    EXPECT_EQ(landforms(), expected);

    // Once the foe has left, its puddle freezes at the next cast.
    map_.PutGameObj(4, 5, &foe);
    // The same floor, cast again with the foe moved away. This shows that the occupied puddle was
    // only skipped, not excluded for good.
    CPerfectFreezeMethod again;
    castAndPlay(again, *player_, shown);
    EXPECT_EQ(landforms().at({5, 3}), eLandformType::Icicle);
    clearActors({&foe});
    // Icicles and bog would otherwise still be there when the unseen pass lays its own. Releasing
    // comes first and destruction after the loop, so the list isn't emptied while it is being
    // walked.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) objects_->Release(obj);
    objects_->DestroyReleased(nullptr);
  }
}

TEST_F(OwnFlowCardTest, TheFreezeOnAFloorWithoutPuddlesOrFiresChangesOnlyWhatItStruck) {
  FreshFloorPopulation(true);
  lay(eLandformType::Bog, 7, 5);
  CActor& foe = Put(C::Enemy, 4, 3, 2000);
  CPerfectFreezeMethod card;
  castAndPlay(card, *player_, true);
  EXPECT_EQ(landforms(), (std::map<std::pair<int, int>, eLandformType>{{{7, 5}, eLandformType::Bog}}));
  EXPECT_TRUE(foe.HasCondition(eConditionType::Freeze));
}

// The fields are filled with the values of another form, and CanExecute must put back both room
// reach and plain power before it collects targets. Had the reach stayed at Anywhere, the foe at
// (12,3) would be among them.
TEST_F(OwnFlowCardTest, ItsOwnerAsThePlayerCastsOverTheRoomWithThePlainPowerAgain) {
  player_->actorType_ = static_cast<uint16_t>(eActorType::PlayerFrelka);
  CActor& near = Put(C::Enemy, 4, 3);
  Put(C::Enemy, 12, 3);  // outside the room
  CPerfectFreezeMethod card;
  card.reachShape_ = eReachShape::Anywhere;  // as the aura form leaves it
  card.power_ = 0.27f;
  card.Prepare(player_, nullptr, nullptr);
  ASSERT_TRUE(card.CanExecute());
  EXPECT_EQ(card.reachShape_, eReachShape::SameRoom);
  EXPECT_FLOAT_EQ(card.power_, 0.18f);
  EXPECT_EQ(card.targets_, (std::vector<IGameObj*>{&near}));
}

// Here the average counts hits: two foes with one untouchable give none, where the freeze would
// print one.
TEST_F(OwnFlowCardTest, TheTrueFireAnnouncesItselfButNotForThePlayerAndAveragesTwoHits) {
  struct Case {
    const char* what;
    C user;
    int foes, untouchable;
    bool average;
  };
  const Case cases[] = {
      {"the player, two foes, one untouchable", C::Player, 2, 1, false},
      {"the player, two foes", C::Player, 2, 0, true},
      {"a partner, one foe", C::Friend, 1, 0, false},
  };
  for (bool shown : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", shown" : ", unseen"));
      MessageLog::getInstance().Clear();
      CActor& user = c.user == C::Player ? *player_ : Put(c.user, 2, 4);
      std::vector<CActor*> foes;
      for (int i = 0; i < c.foes; ++i) {
        foes.push_back(&Put(C::Enemy, 3 + i, 3, 2000));
        if (i < c.untouchable) untouchable(*foes.back());
      }
      CTaiyiTrueFireMethod card;
      castAndPlay(card, user, shown);
      const Lines got = lines();
      EXPECT_EQ(CountLines(got, "true fire by"), c.user == C::Player ? 0 : 1);
      EXPECT_EQ(CountLines(got, "average"), c.average ? 1 : 0);
      // The last foe is never an untouchable one, so it must have lost hit points in each row.
      EXPECT_LT(foes.back()->hp_, 2000);
      // A partner was placed for this row and has to go with the foes; the player belongs to the
      // fixture and stays.
      if (&user != player_) foes.push_back(&user);
      clearActors(foes);
    }
  }
}

}  // namespace
}  // namespace orrin::test
