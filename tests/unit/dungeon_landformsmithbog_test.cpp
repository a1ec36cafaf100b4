// The blacksmiths and the bog, on the death tests' floor (the player at
// (1, 1) sees the room (0,0)-(5,5); columns from 7 on are out of sight).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformblacksmith.h"
#include "game/dungeon/landformbog.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/item.h"
#include "game/state/gamerandom.h"
#include "support/const_texts.h"
#include "support/item_database_chunks.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// Weapon types by their maximum augment (the database's Desc[n] is type n - 1);
// shield type kShield250 has a maximum of 250.
constexpr int kMax250 = 0;
// Just below the two hundred from which a blacksmith's gain starts to grow, so it shows the plain
// gain.
constexpr int kMax199 = 1;
constexpr int kMax10 = 2;
constexpr int kShield250 = 0;

class SmithBogTest : public LandformFloorTest {
 protected:
  // The first chunk describes the weapons and the second the shields. Each entry sets just the
  // maximum augment, the value that the blacksmith's gain and choice depend on here.
  void SetUp() override {
    LifeActionTest::SetUp();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[0] += "Desc[1] = { { max_aug = 250 } }\nDesc[2] = { { max_aug = 199 } }\nDesc[3] = { { max_aug = 10 } }\n";
    chunks[1] += "Desc[1] = { { max_aug = 250 } }\n";
    ASSERT_NO_FATAL_FAILURE(SetUpLandformFloor(chunks, 7));
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszBuildUpMessage_1", "{0} grew"},
        {"const_g_pszBogMessage_0", "{0} sank"},
    }));
  }

  // Creates an item, puts it in the actor's inventory, sets its augment and equips it. Any
  // category but Weapon goes to the shield slot, so pass Weapon or Shield. Returns null, with a
  // failure recorded, if the item is no equipment.
  CEquipImpl* Wear(CActor& actor, eItemCategory category, int type, int32_t aug) {
    auto* item = dynamic_cast<CEquipImpl*>(
        actor.inventory_->Append(CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type)));
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    item->aug_ = aug;
    actor.Equip(static_cast<int>(category == eItemCategory::Weapon ? eEquipSlot::Weapon : eEquipSlot::Shield), item,
                true);
    return item;
  }
  // Queues the landform's effect on the object and runs it to the end, so the result can be
  // checked right after the call.
  void Enter(CLandform* landform, IGameObj* object) {
    landform->AffectObject(object);
    ASSERT_TRUE(RunActions());
  }
  // A seed whose first draw of the game generator is a multiple of 100 (the
  // bog dries up), or is not.
  static uint32_t SeedDrying(bool dries) {
    // The search itself reseeds the generator and takes a draw from it, so a caller must set the
    // returned seed again to get that first draw. The seed settles this one draw and says nothing
    // of the later ones.
    for (uint32_t seed = 1;; ++seed) {
      GameRandom::Instance().setSeed(seed);
      if ((GameRandom::Instance().nextUInt32() % CBogImpl::kDryUpOdds == 0) == dries) return seed;
    }
  }
  // Answers 0 both for an actor that was never bound and for one whose bind is no longer active.
  static int BindTurns(const CActor& actor) {
    const ConditionSlot* slot = actor.conditions_.GetSlot(static_cast<int>(eConditionType::Bind));
    return slot != nullptr && slot->IsActive() ? slot->duration : 0;
  }

  ScopedConstTexts texts_;
};

// ---- the blacksmith ----

TEST_F(SmithBogTest, TheGainGrowsWithTheMaximumFromTwoHundredAndStopsAtIt) {
  struct Case {
    eLandformType kind;
    int weaponType;
    int32_t aug;
    int32_t after;
  };
  // With a maximum of 250 the gains are 2 and 7, with 199 they are 1 and 3. In the last case a
  // gain of 3 would take the augment from 9 to 12, but it stops at 10.
  const Case cases[] = {
      {eLandformType::Blacksmith, kMax250, 0, 2},   {eLandformType::MetalBlacksmith, kMax250, 0, 7},
      {eLandformType::Blacksmith, kMax199, 0, 1},   {eLandformType::MetalBlacksmith, kMax199, 0, 3},
      {eLandformType::MetalBlacksmith, kMax10, 9, 10},  // stops at the maximum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    SCOPED_TRACE(c.weaponType);
    // The slots are emptied before the items in them are deleted, and the weapon worn next is then
    // the one thing the blacksmith can choose.
    player->equipment_ = {};
    player->inventory_->DeleteAll();
    MessageLog::getInstance().Clear();
    CEquipImpl* weapon = Wear(*player, eItemCategory::Weapon, c.weaponType, c.aug);
    ASSERT_NE(weapon, nullptr);
    map.SetGameObjCell(kSeenLandformCell.x, kSeenLandformCell.y, player);
    CLandform* smith = Make(c.kind, kSeenLandformCell);
    // Runs whatever making the blacksmith under the player has queued, before the entry that is
    // tested.
    ASSERT_TRUE(RunActions());
    Enter(smith, player);
    EXPECT_EQ(weapon->aug_, c.after);
    EXPECT_FALSE(Standing(smith)) << "used once, then gone";
    // One line means one gain, even though the player already stood on the cell when the
    // blacksmith was made.
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find(" grew"), std::string::npos);
  }
}

TEST_F(SmithBogTest, TheBlacksmithChoosesAmongWhatIsBelowItsMaximum) {
  int shields = 0;
  constexpr int kTrials = 200;
  for (const bool weaponFull : {true, false}) {
    SCOPED_TRACE(weaponFull ? "weapon at its maximum" : "both below");
    // Counted anew for each setting, since the two have different bounds.
    shields = 0;
    for (int n = 0; n < kTrials; ++n) {
      player->equipment_ = {};
      player->inventory_->DeleteAll();
      CEquipImpl* weapon = Wear(*player, eItemCategory::Weapon, kMax10, weaponFull ? 10 : 0);
      CEquipImpl* shield = Wear(*player, eItemCategory::Shield, kShield250, 0);
      ASSERT_TRUE(weapon != nullptr && shield != nullptr);
      map.SetGameObjCell(kUnseenLandformCell.x, kUnseenLandformCell.y, player);
      CLandform* smith = Make(eLandformType::Blacksmith, kUnseenLandformCell);
      Enter(smith, player);
      // The weapon's gain is measured from where it started, 10 or 0, so a full weapon pushed past
      // its maximum would be caught here as well.
      ASSERT_EQ((shield->aug_ > 0 ? 1 : 0) + (weapon->aug_ > (weaponFull ? 10 : 0) ? 1 : 0), 1) << "one item gains";
      shields += shield->aug_ > 0 ? 1 : 0;
    }
    if (weaponFull) {
      EXPECT_EQ(shields, kTrials);
    } else {
      // With both items below their maximum the choice is random: more than 50 and fewer than 150
      // of the 200 gains must go to the shield.
      EXPECT_GT(shields, kTrials / 4);
      EXPECT_LT(shields, kTrials * 3 / 4);
    }
  }
}

TEST_F(SmithBogTest, TheBlacksmithServesOnlyThePartyAndFloatersToo) {
  struct Case {
    eActorCategory category;
    bool floating;
    bool served;
  };
  // Each actor wears a weapon that could gain, so an enemy or a boss is passed over for its side
  // and not for lack of something to strengthen.
  const Case cases[] = {
      {eActorCategory::Friend, false, true},
      {eActorCategory::Player, true, true},
      {eActorCategory::Enemy, false, false},
      {eActorCategory::Boss, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    CActor& actor = c.category == eActorCategory::Player ? *player : Place(c.category, 3, 3);
    actor.equipment_ = {};
    CEquipImpl* weapon = Wear(actor, eItemCategory::Weapon, kMax250, 0);
    ASSERT_NE(weapon, nullptr);
    if (c.floating) actor.conditions_.Add(static_cast<int>(eConditionType::Float), -1, true);
    map.SetGameObjCell(3, 3, &actor);
    CLandform* smith = Make(eLandformType::Blacksmith, {3, 3});
    // True for every case, the floating player's included. The bog answers false to the same
    // question.
    EXPECT_TRUE(smith->GetImpl()->TriggersAt(3, 3));
    Enter(smith, &actor);
    EXPECT_EQ(weapon->aug_ > 0, c.served);
    EXPECT_EQ(Standing(smith), !c.served);
    // A blacksmith that served nobody is still there and must make room on (3, 3) for the next
    // case.
    if (Standing(smith)) DestroyLandform(smith);
    // The player is used again by later cases, and a Float given with -1 turns would otherwise
    // stay on.
    actor.conditions_.RemoveAll();
    if (&actor != player) Leave(actor);
  }
}

TEST_F(SmithBogTest, AnActorWithNothingToStrengthenLeavesTheBlacksmith) {
  player->equipment_ = {};
  // An augment equal to the maximum counts as nothing to strengthen, so the visit must not use the
  // blacksmith up.
  Wear(*player, eItemCategory::Weapon, kMax10, 10);
  map.SetGameObjCell(3, 3, player);
  CLandform* smith = Make(eLandformType::MetalBlacksmith, {3, 3});
  Enter(smith, player);
  EXPECT_TRUE(Standing(smith));
  EXPECT_FALSE(KindOf<CBlacksmithImpl>(smith)->IsUsed());
  EXPECT_FALSE(smith->GetImpl()->AcceptsItem()) << "unused, it takes no item";
}

TEST_F(SmithBogTest, AThrownItemIsTakenOnceAndDroppedOnTheCell) {
  CLandform* smith = Make(eLandformType::Blacksmith, kSeenLandformCell);
  ASSERT_TRUE(RunActions());
  CItem* food = FloorItem(static_cast<int>(eItemCategory::Food), 1, {4, 4});
  CItem* weapon = FloorItem(static_cast<int>(eItemCategory::Weapon), kMax250, {4, 2});
  // The item behind each floor object is kept, because the test follows the item itself from the
  // throw to where it lands.
  IItemImpl* foodItem = food->GetImpl();
  IItemImpl* weaponItem = weapon->GetImpl();
  CCommandController first;
  ASSERT_TRUE(smith->CatchThrownItem(first, food, player, 5, 0.1f));
  CCommandController second;
  // Asked before the first throw's commands have started: catching alone marks the blacksmith as
  // used.
  EXPECT_FALSE(smith->CatchThrownItem(second, weapon, player, 5, 0.1f)) << "a used blacksmith takes nothing more";
  first.Start();
  // The frame limit ends the loop even if the commands never finish; the checks below then fail
  // instead of the test hanging.
  for (int frame = 0; frame < 200 && !first.IsFinished(); ++frame) first.Update(kFrame);
  ASSERT_TRUE(RunActions());
  EXPECT_FALSE(Standing(smith));
  const CCell* cell = map.GetCellAt(kSeenLandformCell);
  ASSERT_NE(cell->GetObj(eGameObjType::Item), nullptr);
  EXPECT_EQ(static_cast<CItem*>(cell->GetObj(eGameObjType::Item))->GetImpl(), foodItem);
  // Food cannot be strengthened. It uses the blacksmith up all the same and comes back as it was.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find(" grew"), std::string::npos) << line;
  EXPECT_EQ(static_cast<CEquipImpl*>(weaponItem)->aug_, 0);
}

TEST_F(SmithBogTest, AThrownWeaponIsStrengthenedAndAStairIsRefused) {
  CLandform* smith = Make(eLandformType::MetalBlacksmith, kSeenLandformCell);
  CItem* stair = FloorItem(static_cast<int>(eItemCategory::Stair), 0, {4, 4});
  CCommandController refused;
  // The refusal must leave the blacksmith unused, or the weapon thrown next would not be caught.
  EXPECT_FALSE(smith->CatchThrownItem(refused, stair, player, 5, 0.0f));
  CItem* weapon = FloorItem(static_cast<int>(eItemCategory::Weapon), kMax250, {4, 2});
  auto* item = static_cast<CEquipImpl*>(weapon->GetImpl());
  CCommandController taken;
  ASSERT_TRUE(smith->CatchThrownItem(taken, weapon, player, 5, 0.0f));
  taken.Start();
  for (int frame = 0; frame < 200 && !taken.IsFinished(); ++frame) taken.Update(kFrame);
  ASSERT_TRUE(RunActions());
  // The metal blacksmith's gain for a maximum of 250, the same as for a weapon that is worn.
  EXPECT_EQ(item->aug_, 7);
  const auto* landed = static_cast<const CItem*>(map.GetCellAt(kSeenLandformCell)->GetObj(eGameObjType::Item));
  ASSERT_NE(landed, nullptr);
  // The same item lands again, not a copy made with the higher augment.
  EXPECT_EQ(landed->GetImpl(), item);
}

// ---- the bog ----

TEST_F(SmithBogTest, NaturalWaterSwallowedMakesTheBindLastLonger) {
  // The bog draws for drying up as things enter it, so the seed is fixed to keep the test from
  // depending on chance.
  GameRandom::Instance().setSeed(SeedDrying(false));
  CLandform* bog = Make(eLandformType::Bog, kSeenLandformCell);
  CBogImpl* kind = KindOf<CBogImpl>(bog);
  ASSERT_NE(kind, nullptr);
  EXPECT_FALSE(kind->IsPassable());
  EXPECT_FALSE(kind->AcceptsItem()) << "nothing is placed on it before its first turn end";
  TurnEnd(bog);
  EXPECT_TRUE(kind->IsPassable());
  EXPECT_TRUE(kind->AcceptsItem());
  const int water = GetLandformTypes().naturalWater;
  // The seed settles the first draw alone, so the loop also stops if a later one dries the bog up;
  // the check after it then reports that.
  for (int n = 0; n < 2 && Standing(bog); ++n) {
    CItem* drink = FloorItem(static_cast<int>(eItemCategory::Drug), water, kSeenLandformCell);
    Enter(bog, drink);
    EXPECT_EQ(map.GetCellAt(kSeenLandformCell)->GetObj(eGameObjType::Item), nullptr) << "sunk";
  }
  ASSERT_TRUE(Standing(bog)) << "the seed keeps the bog";
  EXPECT_EQ(kind->GetBindDuration(), 6);
  CActor& enemy = Place(eActorCategory::Enemy, kSeenLandformCell.x, kSeenLandformCell.y);
  Enter(bog, &enemy);
  // The bind given is the bog's duration at the time of entry, so water swallowed earlier counts
  // for whoever comes later.
  EXPECT_EQ(BindTurns(enemy), 6);
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  for (size_t n = 0; n < 2; ++n) EXPECT_NE(lines[n].find(" sank"), std::string::npos) << lines[n];
}

TEST_F(SmithBogTest, TheBogDriesUpBeforeItsEffect) {
  CActor& enemy = Place(eActorCategory::Enemy, kSeenLandformCell.x, kSeenLandformCell.y);
  // Moved away while the bog is made and gets through its first turn end, then put back, so that
  // the entry below is the first to affect the enemy.
  map.SetGameObjCell(4, 4, &enemy);
  CLandform* bog = Make(eLandformType::Bog, kSeenLandformCell);
  TurnEnd(bog);
  map.SetGameObjCell(kSeenLandformCell.x, kSeenLandformCell.y, &enemy);
  // Set directly before the entry, so that the entry's own drying draw is the first one taken from
  // the seed.
  GameRandom::Instance().setSeed(SeedDrying(true));
  Enter(bog, &enemy);
  EXPECT_FALSE(Standing(bog));
  EXPECT_EQ(BindTurns(enemy), CBogImpl::kStartBind) << "still bound";

  CLandform* again = Make(eLandformType::Bog, {4, 4});
  TurnEnd(again);
  CItem* weapon = FloorItem(static_cast<int>(eItemCategory::Weapon), kMax10, {4, 4});
  GameRandom::Instance().setSeed(SeedDrying(true));
  // Items follow the same rule as actors: the bog is gone after this entry, but the weapon has
  // sunk with it.
  Enter(again, weapon);
  EXPECT_FALSE(Standing(again));
  EXPECT_EQ(map.GetCellAt({4, 4})->GetObj(eGameObjType::Item), nullptr) << "still sunk";
}

TEST_F(SmithBogTest, OffScreenTheBogBindsAtOnceAndAnswersFalse) {
  GameRandom::Instance().setSeed(SeedDrying(false));
  CLandform* bog = Make(eLandformType::Bog, kUnseenLandformCell);
  TurnEnd(bog);
  CActor& enemy = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y);
  CCommandController commands;
  // False here does not mean that nothing happened. Out of sight there is nothing to show, so no
  // step is queued and the bind is applied within the call.
  EXPECT_FALSE(bog->GetImpl()->AffectObject(commands, &enemy));
  EXPECT_EQ(commands.GetStepCount(), 0u);
  EXPECT_EQ(BindTurns(enemy), CBogImpl::kStartBind);
}

TEST_F(SmithBogTest, StairsAndFloatersAreLeftAlone) {
  GameRandom::Instance().setSeed(SeedDrying(false));
  CLandform* bog = Make(eLandformType::Bog, kSeenLandformCell);
  TurnEnd(bog);
  CItem* stair = FloorItem(static_cast<int>(eItemCategory::Stair), 0, kSeenLandformCell);
  CCommandController commands;
  // A stair gets the same false answer, but here it does mean that the bog left the object alone.
  EXPECT_FALSE(bog->GetImpl()->AffectObject(commands, stair));
  EXPECT_EQ(map.GetCellAt(kSeenLandformCell)->GetObj(eGameObjType::Item), stair);
  EXPECT_FALSE(bog->GetImpl()->TriggersAt(kSeenLandformCell.x, kSeenLandformCell.y)) << "a floating actor passes";
}

}  // namespace
}  // namespace orrin::test
