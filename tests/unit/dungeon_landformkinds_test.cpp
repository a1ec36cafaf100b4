// The landform kinds: fire and the poison fog and swamp, on the death
// tests' floor. A reaction seen and the same reaction unseen end in the same
// floor state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/actiontype.h"
#include "game/command/commandcontroller.h"
#include "game/action/dropitemaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorturnservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformair.h"
#include "game/dungeon/landformdraft.h"
#include "game/dungeon/landformfire.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/landformpoison.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/bagfire.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equippedorbs.h"
#include "game/item/foodkinds.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "game/dungeon/messagelog.h"
#include "support/const_texts.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"
#include "support/landform_kinds.h"

namespace orrin::test {
namespace {

// Checks the type numbers the landform rules look up, then drives fires, poison and drafts through
// placing, entering, turn ends and removal. Make puts a landform on a cell and may already act on
// what lies or stands there; Enter and TurnEnd call its reactions, and RunActions finishes work
// that was queued. Results are read from hit points, power, attack, item types and terrain flags.
// Rules with a chance in them are repeated and held to wide bounds. Loops that reuse a cell remove
// the landform, item or actor of the last round, or the next one would start from a changed floor.
TEST(LandformTypesTest, EveryNameTheRulesUseResolves) {
  const LandformTypes& t = GetLandformTypes();
  for (const int type : {t.naturalWater, t.poisonDrink, t.dangerousTalisman, t.junk, t.smallTakenoko, t.takenoko,
                         t.smallKinoko, t.kinoko}) {
    EXPECT_GE(type, 0);
  }
}

// ---- fire ----

TEST_F(LandformKindTest, ANewFireBurnsOutAtTheThirteenthTurnEnd) {
  CLandform* landform = Make(eLandformType::Fire, kSeenLandformCell);
  CFireImpl* fire = KindOf<CFireImpl>(landform);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->GetPower(), 25);
  // The width follows the power: 100 + 4 * 25 = 200.
  EXPECT_EQ(landform->GetLayer(0).width, 200);
  // A turn end costs 2 power, so twelve of them take 25 down to 1.
  for (int turn = 1; turn <= 12; ++turn) TurnEnd(landform);
  EXPECT_TRUE(Standing(landform));
  EXPECT_EQ(fire->GetPower(), 1);
  EXPECT_NE(map.GetCell(4, 4)->terrainFlags_ & TerrainBesideFire, 0);
  // A power of 1 can't pay for another turn, so the fire goes out and takes its mark off the
  // neighbouring cell.
  TurnEnd(landform);
  EXPECT_FALSE(Standing(landform));
  EXPECT_EQ(map.GetCell(4, 4)->terrainFlags_ & TerrainBesideFire, 0);
}

// The value is a level to reach and not an amount to add. It is capped at 40 and ignored when it
// is below the present power: 25 with 50 gives 40, while 35 with 30 stays 35.
TEST_F(LandformKindTest, StrengthenNeverWeakensAndStopsAtForty) {
  struct Case {
    int before;
    int value;
    int after;
  };
  const Case cases[] = {{25, 0, 25}, {25, -3, 25}, {25, 50, 40}, {35, 30, 35}, {25, 38, 38}};
  for (const Case& c : cases) {
    CFireImpl* fire = KindOf<CFireImpl>(Make(eLandformType::Fire, kSeenLandformCell));
    // A new fire starts at 25, so this call changes the power just for the case that begins at 35.
    fire->Strengthen(c.before);
    fire->Strengthen(c.value);
    EXPECT_EQ(fire->GetPower(), c.after) << c.before << " + " << c.value;
    // The width stops at 250: power 35 gives 240, but 38 would give 252 and 40 would give 260.
    EXPECT_EQ(fire->GetOwner()->GetLayer(0).width, std::min(100 + 4 * c.after, 250));
    DestroyLandform(fire->GetOwner());
  }
}

TEST_F(LandformKindTest, AnActorBurntOnEnteringIsSparedThatTurnEndSeenOrNot) {
  std::vector<int> hpAfter;
  for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
    CLandform* landform = Make(eLandformType::Fire, at);
    CActor& enemy = Place(eActorCategory::Enemy, at.x, at.y);
    Enter(landform, &enemy);
    const int entered = enemy.hp_;
    EXPECT_LT(entered, 100);
    // The fire remembers whom it burnt on entering and passes over that actor once. The next turn
    // end burns it as usual.
    TurnEnd(landform);
    EXPECT_EQ(enemy.hp_, entered) << "the entering burn counts for this turn end";
    TurnEnd(landform);
    EXPECT_LT(enemy.hp_, entered);
    hpAfter.push_back(enemy.hp_);
  }
  // Both enemies took an entering burn and one turn-end burn, so equal hit points show that being
  // seen doesn't change the damage.
  EXPECT_EQ(hpAfter[0], hpAfter[1]);
}

TEST_F(LandformKindTest, AWeakFireBurnsOnceMoreAndGoesOutUnmarked) {
  for (int power : {1, 2}) {
    CLandform* landform = Make(eLandformType::Fire, kUnseenLandformCell);
    CFireImpl* fire = KindOf<CFireImpl>(landform);
    // The power falls by 2 a turn and so keeps its parity. From 25 it can reach 1 but not 2, so
    // the even case starts from 26.
    if (power % 2 == 0) fire->Strengthen(26);
    // Power below the start: spend it down.
    while (fire->GetPower() > power + 2) TurnEnd(landform);
    for (int d = 0; d < DirectionCount; ++d) map.GetCellAt(kUnseenLandformCell)->GetNeighbour(d)->terrainFlags_ = 0;
    // Placed once the fire is nearly spent, so the long wind-down doesn't wear out its hit points.
    CActor& enemy = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y);
    // The loop stopped at power + 2, so this turn end brings the fire to the power under test: 3
    // to 1, or 4 to 2.
    TurnEnd(landform);
    ASSERT_EQ(fire->GetPower(), power);
    const int before = enemy.hp_;
    // The turn end above may have marked the neighbours again. Clearing them here means a mark
    // found below could come only from the fire's last turn end.
    for (int d = 0; d < DirectionCount; ++d) map.GetCellAt(kUnseenLandformCell)->GetNeighbour(d)->terrainFlags_ = 0;
    TurnEnd(landform);
    EXPECT_LT(enemy.hp_, before) << power;
    EXPECT_FALSE(Standing(landform)) << power;
    EXPECT_EQ(map.GetCell(kUnseenLandformCell.x + 1, kUnseenLandformCell.y)->terrainFlags_ & TerrainBesideFire, 0) << power;
    map.DestroyGameObj(&enemy);
  }
}

TEST_F(LandformKindTest, TwoFiresKeepTheMarksTheyShare) {
  CLandform* left = Make(eLandformType::Fire, {2, 3});
  CLandform* right = Make(eLandformType::Fire, {3, 3});
  TurnEnd(left);
  TurnEnd(right);
  // Putting out a fire can't just clear the cells around it: (2, 4) touches both (2, 3) and (3,
  // 3), so its mark must last while the right fire burns.
  KindOf<CFireImpl>(left)->Extinguish();
  EXPECT_FALSE(Standing(left));
  EXPECT_EQ(map.GetCell(1, 3)->terrainFlags_ & TerrainBesideFire, 0) << "beside the put-out fire only";
  EXPECT_NE(map.GetCell(2, 4)->terrainFlags_ & TerrainBesideFire, 0) << "beside both";
  EXPECT_NE(map.GetCell(4, 3)->terrainFlags_ & TerrainBesideFire, 0) << "beside the burning one";
}

// Stairs are left alone, natural water is used up and puts the fire out, and a weapon burns and
// adds 5 power, 25 to 30.
TEST_F(LandformKindTest, ItemsInTheFire) {
  struct Case {
    const char* what;
    eItemCategory category;
    int type;
    bool taken;
    bool fireStays;
    int power;
  };
  const Case cases[] = {
      {"stairs", eItemCategory::Stair, 0, false, true, 25},
      {"natural water", eItemCategory::Drug, 5, true, false, 25},
      {"a weapon", eItemCategory::Weapon, 1, true, true, 30},
  };
  for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
    for (const Case& c : cases) {
      CLandform* landform = Make(eLandformType::Fire, at);
      CItem* item = FloorItem(static_cast<int>(c.category), c.type, at);
      Enter(landform, item);
      EXPECT_EQ(map.GetCellAt(at)->GetObj(eGameObjType::Item) == nullptr, c.taken) << c.what;
      EXPECT_EQ(Standing(landform), c.fireStays) << c.what;
      // Natural water has already ended the fire here, yet its power is still read, so no release
      // pass may come before this line.
      EXPECT_EQ(KindOf<CFireImpl>(landform)->GetPower(), c.power) << c.what;
      DestroyLandform(landform);
      // The stairs survive the fire and must be cleared, or the next round would find the cell
      // taken.
      if (IGameObj* left = map.GetCellAt(at)->GetObj(eGameObjType::Item)) map.DestroyGameObj(left);
    }
  }
}

TEST_F(LandformKindTest, ThePlayerBesideAFireIsThawedNotHurt) {
  IItemImpl* item = Carried(*player, static_cast<int>(eItemCategory::Weapon), 1);
  ASSERT_NE(item, nullptr);
  item->flags_ |= ItemStateFlags::Frozen;
  // (2, 2) is diagonal to the player at (1, 1): near enough to thaw the bag, but not the cell the
  // fire burns.
  CLandform* landform = Make(eLandformType::Fire, {2, 2});
  TurnEnd(landform);
  EXPECT_FALSE(item->HasFlags(ItemStateFlags::Frozen));
  EXPECT_EQ(player->hp_, 100);
}

// The feeding depends on more than the actor's type: the same type is burnt like anyone else when
// it is sealed or on the player's side.
TEST_F(LandformKindTest, TheFireFeederRule) {
  struct Case {
    const char* what;
    eActorCategory category;
    bool sealed;
    bool fed;
  };
  const Case cases[] = {
      {"enemy", eActorCategory::Enemy, false, true},
      {"sealed enemy", eActorCategory::Enemy, true, false},
      {"partner", eActorCategory::Friend, false, false},
  };
  for (const Case& c : cases) {
    CLandform* landform = Make(eLandformType::Fire, kSeenLandformCell);
    CActor& feeder = Place(c.category, kSeenLandformCell.x, kSeenLandformCell.y, ActorTypeOf(eActorType::Jarvessa));
    feeder.hp_ = 40;
    feeder.baseAttack_ = 10;
    if (c.sealed) feeder.conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, true);
    Enter(landform, &feeder);
    // Feeding fills the hit points, raises the base attack from 10 to 12, leaves the actor
    // unhinged and uses up the fire.
    if (c.fed) {
      EXPECT_EQ(feeder.hp_, 100) << c.what;
      EXPECT_EQ(feeder.baseAttack_, 12) << c.what;
      EXPECT_TRUE(feeder.HasCondition(eConditionType::Unhinged)) << c.what;
      EXPECT_FALSE(Standing(landform)) << c.what;
    } else {
      EXPECT_LT(feeder.hp_, 40) << c.what;
      EXPECT_TRUE(Standing(landform)) << c.what;
      DestroyLandform(landform);
    }
    map.DestroyGameObj(&feeder);
  }
}

TEST_F(LandformKindTest, ADeathInTheFireNamesItsSourceAndFeedsIt) {
  CLandform* landform = Make(eLandformType::Fire, kSeenLandformCell);
  CFireImpl* fire = KindOf<CFireImpl>(landform);
  CActor& source = Place(eActorCategory::Friend, 4, 4);
  fire->SetSource(&source);
  CActor& victim = Place(eActorCategory::Enemy, kSeenLandformCell.x, kSeenLandformCell.y);
  victim.hp_ = 1;
  TurnEnd(landform);
  const auto& deaths = turns->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].victim, &victim);
  EXPECT_EQ(deaths[0].killer, &source);
  EXPECT_EQ(deaths[0].skillId, CFireImpl::kSkillId);
  // The death adds 5 and the same turn end takes 2, so the fire ends at 28.
  EXPECT_EQ(fire->GetPower(), 25 + 5 - 2);
  fire->OnActorsDied(deaths);
  // Now the source itself is among the dead. The fire must forget it, or it would go on naming an
  // actor that is gone.
  fire->OnActorsDied({DeadInfo{.victim = &source}});
  EXPECT_EQ(fire->GetSource(), nullptr);
}

TEST_F(LandformKindTest, TheFireWordsItsDamageAsTheTargetsLossSeenOrNot) {
  // The source is remembered (it is named the killer) but never "hits" anyone;
  // a death is read from the one the hit landed on, seen or not.
  orrin::test::ScopedConstTexts texts;
  // The two wordings use different verbs, so the text of a log line tells which message was
  // chosen.
  ASSERT_NO_FATAL_FAILURE(texts.set({{"const_g_pszAttackActionMessage_0", "{0} hits {1} for {2}"},
                                     {"const_g_pszAttackDamageMessage_0", "{0} takes {1}"}}));
  struct Case {
    LandformCell at;
    int hp;
    bool dies;
  };
  const Case cases[] = {{kSeenLandformCell, 100, false}, {kUnseenLandformCell, 100, false},
                        {kSeenLandformCell, 1, true},    {kUnseenLandformCell, 1, true}};
  for (const Case& c : cases) {
    CLandform* landform = Make(eLandformType::Fire, c.at);
    CFireImpl* fire = KindOf<CFireImpl>(landform);
    CActor& source = Place(eActorCategory::Friend, c.at.x + 1, c.at.y + 1);
    fire->SetSource(&source);
    CActor& victim = Place(eActorCategory::Enemy, c.at.x, c.at.y);
    victim.hp_ = c.hp;
    // The log is a singleton, so lines of the previous case would otherwise be counted in this
    // one.
    MessageLog::getInstance().Clear();
    TurnEnd(landform);
    std::vector<std::string> lines;
    for (const auto& line : MessageLog::getInstance().GetLines()) {
      // Keeps the damage lines and passes over anything else logged that turn, such as a line
      // about the death.
      if (line.text.find(" takes ") != std::string::npos || line.text.find(" hits ") != std::string::npos) {
        lines.push_back(line.text);
      }
    }
    ASSERT_EQ(lines.size(), 1u) << c.at.x << " hp " << c.hp;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the victim's name.
    EXPECT_EQ(lines[0].rfind(victim.GetLogName() + " takes ", 0), 0u) << lines[0];
    // A kill leaves 25 + 5 - 2 = 28 and a survivor leaves 23, which shows whether the fire noticed
    // the death.
    EXPECT_EQ(fire->GetPower(), c.dies ? 25 + 5 - CFireImpl::kDecay : 25 - CFireImpl::kDecay) << c.at.x << " hp " << c.hp;
    DestroyLandform(landform);
    fire->SetSource(nullptr);
    // A victim that died has already been dealt with by the death handling, so just a living one
    // is removed here.
    if (victim.IsAlive()) map.DestroyGameObj(&victim);
    map.DestroyGameObj(&source);
  }
}

TEST_F(LandformKindTest, OrbsGuardTheBagFromTheFire) {
  IItemImpl* weapon = Carried(*player, static_cast<int>(eItemCategory::Weapon), 1);
  ASSERT_NE(weapon, nullptr);
  player->equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = weapon;
  CFireImpl* fire = KindOf<CFireImpl>(Make(eLandformType::Fire, kUnseenLandformCell));
  weapon->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::FlameAbsorption)));
  weapon->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::ItemProtection)));
  // If protection were tried at one in ten a burn, it would outlast 40 burns in about 1.5 percent
  // of runs. Its survival therefore points to absorption taking the fire first.
  for (int i = 0; i < 40; ++i) fire->BurnInventory(player);
  EXPECT_NE(weapon->FindOrb(static_cast<int>(eOrbType::ItemProtection)), nullptr) << "absorption comes first";
  weapon->RemoveOrbByType(static_cast<int>(eOrbType::FlameAbsorption));
  // Stops as soon as the orb breaks. At one in ten, the chance that it outlasts 200 burns is below
  // one in a billion.
  for (int i = 0; i < 200 && weapon->FindOrb(static_cast<int>(eOrbType::ItemProtection)); ++i) {
    fire->BurnInventory(player);
  }
  EXPECT_EQ(weapon->FindOrb(static_cast<int>(eOrbType::ItemProtection)), nullptr) << "one in ten breaks it";
  // The slot holds a plain pointer to the weapon, so it is emptied before the fixture clears up.
  player->equipment_ = {};
}

TEST_F(LandformKindTest, TheFireBakesRealFoodInTheBagOnceAlongItsChain) {
  const auto food = [](eFoodType type) { return static_cast<int>(type); };
  constexpr int kFood = static_cast<int>(eItemCategory::Food);
  Carried(*player, kFood, food(eFoodType::Ohagi));
  Carried(*player, kFood, food(eFoodType::BurntOhagi));
  CFireImpl* fire = KindOf<CFireImpl>(Make(eLandformType::Fire, kUnseenLandformCell));
  fire->BurnInventory(player);
  ASSERT_EQ(player->inventory_->Items().size(), 2u);
  EXPECT_EQ(player->inventory_->GetAt(0)->type_, food(eFoodType::BakedOhagi));
  // The entry in the bag must be an object of the baked class, not the old food with a new type
  // number.
  EXPECT_NE(dynamic_cast<BakedFood*>(player->inventory_->GetAt(0)), nullptr);
  EXPECT_EQ(player->inventory_->GetAt(1)->type_, food(eFoodType::BurntOhagi)) << "burnt food stays burnt";
  // One burn moves the food one step: Ohagi to BakedOhagi, and with this second burn to
  // BurntOhagi, where the chain ends.
  fire->BurnInventory(player);
  EXPECT_EQ(player->inventory_->GetAt(0)->type_, food(eFoodType::BurntOhagi));
  player->inventory_->DeleteAll();
}

TEST_F(LandformKindTest, TheFireBakesBlessedFoodThatABurnoutSpares) {
  const int ohagi = static_cast<int>(eFoodType::Ohagi);
  constexpr int kFood = static_cast<int>(eItemCategory::Food);
  CFireImpl* fire = KindOf<CFireImpl>(Make(eLandformType::Fire, kUnseenLandformCell));
  // The blessing spares the food from BurnCarriedItems with default settings, but it doesn't keep
  // BurnInventory from baking it.
  Carried(*player, kFood, ohagi)->flags_ |= ItemStateFlags::Blessed;
  BurnCarriedItems(*player, CarriedFire{});
  EXPECT_EQ(player->inventory_->GetAt(0)->type_, ohagi) << "spared";
  fire->BurnInventory(player);
  EXPECT_EQ(player->inventory_->GetAt(0)->type_, static_cast<int>(eFoodType::BakedOhagi)) << "baked";
  player->inventory_->DeleteAll();
}

// ---- poison ----

TEST_F(LandformKindTest, AFogSpoilsFoodAndVanishesButRefusesOtherItems) {
  for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
    // The weapon lies there before the fog comes, so the refusal of items must not push out or
    // change what is already on the cell.
    CItem* weapon = FloorItem(static_cast<int>(eItemCategory::Weapon), 1, at);
    CLandform* fog = Make(eLandformType::PoisonFog, at);
    EXPECT_TRUE(Standing(fog));
    EXPECT_FALSE(fog->GetImpl()->AcceptsItem()) << "refuses items till the next turn end";
    EXPECT_EQ(map.GetCellAt(at)->GetObj(eGameObjType::Item), weapon);
    TurnEnd(fog);
    EXPECT_TRUE(fog->GetImpl()->AcceptsItem());
    DestroyLandform(fog);
    map.DestroyGameObj(weapon);
  }
}

TEST_F(LandformKindTest, AFogSpoilsTheFoodItIsPlacedOnAndPoisonsADrugHalfTheTimeOutsideAPuzzle) {
  const int ohagi = static_cast<int>(eFoodType::Ohagi);
  CItem* food = FloorItem(static_cast<int>(eItemCategory::Food), ohagi, kSeenLandformCell);
  CLandform* fog = Make(eLandformType::PoisonFog, kSeenLandformCell);
  // The fog meets the food as it is placed, but the spoiling is finished by the actions, so they
  // run before the type is read.
  ASSERT_TRUE(RunActions());
  EXPECT_FALSE(Standing(fog));
  ASSERT_NE(food->GetImpl(), nullptr);
  EXPECT_EQ(food->GetImpl()->type_, static_cast<int>(eFoodType::MockOhagi));
  map.DestroyGameObj(food);
  int poisoned = 0;
  // At an even chance, 40 drugs give about 20 poisoned. The bounds below accept 9 to 31, well over
  // three standard deviations on both sides.
  constexpr int kTries = 40;
  for (int i = 0; i < kTries; ++i) {
    CItem* drug = FloorItem(static_cast<int>(eItemCategory::Drug), 1, kUnseenLandformCell);
    fog = Make(eLandformType::PoisonFog, kUnseenLandformCell);
    ASSERT_TRUE(RunActions());
    const bool turned = drug->GetImpl()->type_ == GetLandformTypes().poisonDrink;
    // The two outcomes are tied: the fog stands exactly when the drug kept its type.
    EXPECT_EQ(Standing(fog), !turned) << "the fog is used up by the drug it turns";
    poisoned += turned ? 1 : 0;
    if (Standing(fog)) DestroyLandform(fog);
    map.DestroyGameObj(drug);
  }
  EXPECT_GT(poisoned, kTries / 5);
  EXPECT_LT(poisoned, kTries - kTries / 5);
}

TEST_F(LandformKindTest, ADrugInTheFogTurnsToPoisonInAPuzzleDungeon) {
  // With this hook true the draw no longer decides, so a single drug is enough to show the rule.
  ActorTurnServices::getInstance().puzzleDungeon = [] { return true; };
  CItem* drug = FloorItem(static_cast<int>(eItemCategory::Drug), 1, kSeenLandformCell);
  CLandform* fog = Make(eLandformType::PoisonFog, kSeenLandformCell);
  ASSERT_TRUE(RunActions());
  EXPECT_FALSE(Standing(fog));
  ASSERT_NE(drug->GetImpl(), nullptr);
  EXPECT_EQ(drug->GetImpl()->type_, 12);
}

// Shop food that spoils into food type 1.
class SpoilingShopFood final : public IItemImpl {
 public:
  static constexpr int kPrice = 120;
  int GetBuyPrice() const override { return kPrice; }
  int GetSpoiledType() const override { return 1; }
};

TEST_F(LandformKindTest, FoodThrownIntoTheFogSpoilsAndUnpaidGoodsAreCharged) {
  constexpr int kShopFoodType = 7;
  // Swaps in the shop food for a single type number. Everything else, including the spoiled food
  // of type 1, still comes from the ordinary factory.
  CDungeonItemManager::GetInstance()->SetItemMaker([](int category, int type) -> std::unique_ptr<IItemImpl> {
    if (category != static_cast<int>(eItemCategory::Food) || type != kShopFoodType) return CreateItemImpl(category, type);
    auto food = std::make_unique<SpoilingShopFood>();
    if (!food->Init(category, type)) return nullptr;
    return food;
  });
  // The services are shared by the whole process, so the hook in place is kept and put back at the
  // end. The replacement refers to the local debts and must not outlive it.
  auto previous = ItemServices::getInstance().addShopDebt;
  std::vector<uint32_t> debts;
  ItemServices::getInstance().addShopDebt = [&debts](uint32_t amount) { debts.push_back(amount); };
  for (bool unpaid : {true, false}) {
    debts.clear();
    CLandform* fog = Make(eLandformType::PoisonFog, kSeenLandformCell);
    CItem* food = FloorItem(static_cast<int>(eItemCategory::Food), kShopFoodType, kSeenLandformCell);
    ASSERT_NE(food->GetImpl(), nullptr);
    food->GetImpl()->location_ = eItemLocation::Floor;
    // This flag marks the food as unpaid goods and is the one difference between the two rounds.
    if (unpaid) food->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
    CCommandController commands;
    ASSERT_TRUE(KindOf<CPoisonFogImpl>(fog)->OnThrownItemLands(commands, food, player, 0, 0.0f));
    PlaySteps(commands);
    ASSERT_TRUE(RunActions());
    // The price must be charged exactly once: one entry of 120 for unpaid food, and no entry, not
    // even a zero, for paid food.
    EXPECT_EQ(debts, unpaid ? std::vector<uint32_t>{SpoilingShopFood::kPrice} : std::vector<uint32_t>{}) << unpaid;
    EXPECT_FALSE(Standing(fog)) << unpaid;
    // The lying item is looked up on the cell again, because the landing may have replaced the
    // object that was thrown.
    const CItem* lying = AsLandformItem(map.GetCellAt(kSeenLandformCell)->GetObj(eGameObjType::Item));
    ASSERT_NE(lying, nullptr) << unpaid;
    EXPECT_EQ(lying->GetImpl()->type_, 1) << "spoiled";
    map.DestroyGameObj(const_cast<CItem*>(lying));
  }
  ItemServices::getInstance().addShopDebt = previous;
  CDungeonItemManager::GetInstance()->SetItemMaker(nullptr);
}

TEST_F(LandformKindTest, RealFoodThrownIntoTheFogSpoilsDownItsChain) {
  struct Case {
    eFoodType thrown, lying;
  };
  // A throw moves the food a single step, so Ohagi stops at MockOhagi. The second case starts
  // there and ends at JunkOhagi.
  for (const Case& c : {Case{eFoodType::Ohagi, eFoodType::MockOhagi}, Case{eFoodType::MockOhagi, eFoodType::JunkOhagi}}) {
    CLandform* fog = Make(eLandformType::PoisonFog, kSeenLandformCell);
    CItem* food = FloorItem(static_cast<int>(eItemCategory::Food), static_cast<int>(c.thrown), kSeenLandformCell);
    CCommandController commands;
    ASSERT_TRUE(KindOf<CPoisonFogImpl>(fog)->OnThrownItemLands(commands, food, player, 0, 0.0f));
    PlaySteps(commands);
    ASSERT_TRUE(RunActions());
    EXPECT_FALSE(Standing(fog)) << "spent on the food";
    const CItem* lying = AsLandformItem(map.GetCellAt(kSeenLandformCell)->GetObj(eGameObjType::Item));
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(lying->GetImpl()->type_, static_cast<int>(c.lying));
    map.DestroyGameObj(const_cast<CItem*>(lying));
  }
}

TEST_F(LandformKindTest, TheSwampWeakensEnemiesAndPoisonLoversGrowInSwampAndFog) {
  struct Case {
    eLandformType poison;
    eActorCategory side;
    int type;
    // The share of the normal attack while the actor is in the poison: 85 is weakened, 120 is
    // grown and 100 is left as it was.
    int percent;
  };
  constexpr eLandformType kSwamp = eLandformType::Poisonswamp;
  constexpr eLandformType kFog = eLandformType::PoisonFog;
  // Every kind of the hostile side: enemies, bosses and the neutral kind.
  const Case cases[] = {{kSwamp, eActorCategory::Enemy, 1, 85},
                        {kSwamp, eActorCategory::NonPlayer, 1, 85},
                        {kSwamp, eActorCategory::Boss, 1, 85},
                        {kSwamp, eActorCategory::Enemy, ActorTypeOf(eActorType::Ostrevik), 120},
                        {kSwamp, eActorCategory::Boss, ActorTypeOf(eActorType::Drustelle), 120},
                        {kSwamp, eActorCategory::Enemy, ActorTypeOf(eActorType::Tulveth), 100},
                        {kFog, eActorCategory::Enemy, ActorTypeOf(eActorType::Ostrevik), 120},
                        {kFog, eActorCategory::Enemy, 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    CActor& enemy = Place(c.side, kSeenLandformCell.x, kSeenLandformCell.y, c.type);
    enemy.baseAttack_ = 100;
    // The attack is worked out from the new base first, so the normal value includes whatever
    // RecalcAttack adds.
    enemy.attack_ = enemy.RecalcAttack();
    const int normal = enemy.attack_;
    CLandform* poison = Make(c.poison, kSeenLandformCell);
    Enter(poison, &enemy);
    // The fog may be used up as the actor enters: its rate holds only while it stands.
    const int percent = Standing(poison) ? c.percent : 100;
    // The product is divided as whole numbers: a normal attack of 100 becomes 85 or 120.
    EXPECT_EQ(enemy.attack_, normal * percent / 100) << c.type << " in " << static_cast<int>(c.poison);
    if (c.poison == kSwamp) {
      EXPECT_TRUE(Standing(poison)) << "the seed keeps the swamp";
    }
    // The poison ends through its own Vanish, which must give the attack back to the actor still
    // standing there.
    if (Standing(poison) && c.poison == kSwamp) KindOf<CPoisonswampImpl>(poison)->Vanish();
    if (Standing(poison) && c.poison == kFog) KindOf<CPoisonFogImpl>(poison)->Vanish();
    EXPECT_EQ(enemy.attack_, normal) << "normal again once the poison is gone";
    map.DestroyGameObj(&enemy);
  }
}

// One drain takes one point, 5 to 4, but leaves the last one. The Antibody orb and the refusal of
// power-down each block it on their own.
TEST_F(LandformKindTest, TheSwampDrainsPowerDownToOne) {
  struct Case {
    int power;
    bool antibody;
    bool powerDownRefused;  // the stable state InvalidPowerDown
    int after;
  };
  const Case cases[] = {{5, false, false, 4}, {1, false, false, 1}, {5, true, false, 5}, {5, false, true, 5}};
  for (const Case& c : cases) {
    CActor& partner = Place(eActorCategory::Friend, kUnseenLandformCell.x, kUnseenLandformCell.y);
    partner.maxPower_ = 8;
    partner.power_ = static_cast<uint8_t>(c.power);
    // Stable states are kept as bits, so the state's number is the place its bit is shifted to.
    if (c.powerDownRefused) partner.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidPowerDown);
    IItemImpl* amulet = nullptr;
    if (c.antibody) {
      amulet = Carried(partner, static_cast<int>(eItemCategory::Amulet), 0);
      amulet->AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Antibody)));
      partner.equipment_[static_cast<size_t>(eEquipSlot::Amulet)] = amulet;
    }
    CCommandController unused;
    // The swamp lies one cell beside the partner, so placing it drains nothing and the direct call
    // below is the one loss measured.
    CLandform* swamp = Make(eLandformType::Poisonswamp, {kUnseenLandformCell.x + 1, kUnseenLandformCell.y});
    KindOf<CPoisonswampImpl>(swamp)->DrainPower(unused, &partner, false);
    EXPECT_EQ(partner.power_, c.after) << c.power << (c.antibody ? " with the orb" : "")
                                       << (c.powerDownRefused ? " refusing power-down" : "");
    partner.equipment_ = {};
    DestroyLandform(swamp);
    map.DestroyGameObj(&partner);
  }
}

// Entering costs one point, 8 to 7, and covers the coming turn end. The turn end after it takes
// the next point, 7 to 6.
TEST_F(LandformKindTest, TheSwampTreatsAnEnteringActorOnceThatTurnEnd) {
  for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
    CActor& partner = Place(eActorCategory::Friend, at.x, at.y);
    partner.maxPower_ = 8;
    partner.power_ = 8;
    CLandform* swamp = Make(eLandformType::Poisonswamp, at);
    Enter(swamp, &partner);
    EXPECT_EQ(partner.power_, 7);
    ASSERT_TRUE(Standing(swamp)) << "the seed keeps it";
    TurnEnd(swamp);
    EXPECT_EQ(partner.power_, 7) << "already treated as it entered";
    TurnEnd(swamp);
    EXPECT_EQ(partner.power_, 6);
    if (Standing(swamp)) DestroyLandform(swamp);
    map.DestroyGameObj(&partner);
  }
}

TEST_F(LandformKindTest, LandformsWearOutByTheirChances) {
  // Many fresh ones on an enemy: a fog or a cold draft acts as it is placed
  // and again as the enemy enters, an even chance each time (three in four
  // go); a swamp acts once, one chance in ten; an updraft once, one in four.
  struct Case {
    eLandformType kind;
    int low;
    int high;
  };
  // Of 200 landforms, about 150 fogs or cold drafts, 20 swamps and 50 updrafts should go. The
  // ranges are wide enough that chance alone will hardly ever leave them.
  const Case cases[] = {{eLandformType::PoisonFog, 120, 180},
                        {eLandformType::ColdDraft, 120, 180},
                        {eLandformType::Poisonswamp, 8, 45},
                        {eLandformType::Updraft, 25, 80}};
  for (const Case& c : cases) {
    int gone = 0;
    CActor& enemy = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y);
    for (int i = 0; i < 200; ++i) {
      CLandform* landform = Make(c.kind, kUnseenLandformCell);
      Enter(landform, &enemy);
      if (!Standing(landform)) {
        ++gone;
      } else {
        DestroyLandform(landform);
      }
      // The same enemy serves all 200 rounds, so conditions left by one landform are removed
      // before they can affect the next.
      enemy.conditions_.RemoveAll();
    }
    EXPECT_GE(gone, c.low) << static_cast<int>(c.kind);
    EXPECT_LE(gone, c.high) << static_cast<int>(c.kind);
    map.DestroyGameObj(&enemy);
  }
}

// A floater doesn't set off the swamp, which therefore stays and leaves the attack alone. The fog
// reaches it already on being placed, without a call to Enter.
TEST_F(LandformKindTest, FloatersAreSparedByTheSwampNotTheFog) {
  CActor& enemy = Place(eActorCategory::Enemy, kUnseenLandformCell.x, kUnseenLandformCell.y);
  enemy.conditions_.Add(static_cast<int>(eConditionType::Float), -1, true);
  enemy.baseAttack_ = 100;
  enemy.attack_ = enemy.RecalcAttack();
  const int normal = enemy.attack_;
  CLandform* swamp = Make(eLandformType::Poisonswamp, kUnseenLandformCell);
  EXPECT_FALSE(swamp->GetImpl()->TriggersAt(kUnseenLandformCell.x, kUnseenLandformCell.y));
  TurnEnd(swamp);
  EXPECT_TRUE(Standing(swamp));
  EXPECT_EQ(enemy.attack_, normal);
  DestroyLandform(swamp);
  CLandform* fog = Make(eLandformType::PoisonFog, kUnseenLandformCell);
  EXPECT_TRUE(fog->GetImpl()->TriggersAt(kUnseenLandformCell.x, kUnseenLandformCell.y));
  EXPECT_TRUE(enemy.HasCondition(eConditionType::Poisoning));
}

TEST_F(LandformKindTest, AnItemDroppedOnTheSwampSinksSeenOrNot) {
  for (LandformCell at : {kSeenLandformCell, kUnseenLandformCell}) {
    CLandform* swamp = Make(eLandformType::Poisonswamp, at);
    EXPECT_FALSE(swamp->GetImpl()->AcceptsItem()) << "takes no items before its first turn end";
    // A new swamp refuses items, so it needs one turn end before the drop can reach it.
    TurnEnd(swamp);
    ASSERT_TRUE(swamp->GetImpl()->AcceptsItem());
    IItemImpl* weapon = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(eItemCategory::Weapon), 1);
    // The drop goes through the action manager, so the item meets the swamp on landing instead of
    // being laid on the cell by the test.
    CActionManager::GetInstance()->AddAction(std::make_unique<CDropItemAction>(at, weapon, 0.0f));
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(map.GetCellAt(at)->GetObj(eGameObjType::Item), nullptr) << at.x;
    // The turn end or the item may have used up the swamp, so it is destroyed only if it still
    // stands.
    if (Standing(swamp)) DestroyLandform(swamp);
  }
}

}  // namespace
}  // namespace orrin::test
