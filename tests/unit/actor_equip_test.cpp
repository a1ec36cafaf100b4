// Status recalculation and equipment: the derived values, the three slots,
// the orbs that change them, and the hand-overs that reach the actor (the
// barrage cap, growth records, the dictionary of obtained items).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <type_traits>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/dictionaries/routedesc.h"
#include "game/item/inventory.h"
#include "game/item/orbdata.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/equip_fixture.h"

namespace {

using Cat = eItemCategory;
using C = eActorCategory;
using orrin::test::EquipTest;

// Makes an orb through CreateOrbData and fills in its numbers. The dynamic_cast checks that the
// type really yields the class the caller named; on a mismatch the test is marked failed but goes
// on, and the orb comes back with its numbers unset. Only RateValueOrb uses b, and it narrows both
// numbers to 16 bits.
template <class Kind>
std::unique_ptr<OrbData> OrbOf(eOrbType type, uint32_t a, uint32_t b = 0) {
  std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(type));
  auto* kind = dynamic_cast<Kind*>(made.get());
  EXPECT_NE(kind, nullptr) << "orb type " << static_cast<int>(type);
  if (kind == nullptr) return made;
  if constexpr (std::is_same_v<Kind, RateOrb>) kind->rate = a;
  if constexpr (std::is_same_v<Kind, ValueOrb>) kind->value = a;
  if constexpr (std::is_same_v<Kind, RateValueOrb>) {
    kind->rate = static_cast<uint16_t>(a);
    kind->value = static_cast<uint16_t>(b);
  }
  return made;
}

class ActorEquipTest : public EquipTest {
 protected:
  // The services are replaced with fresh ones before the hooks go in; the other way round, the
  // reset would wipe landformUnder again.
  void SetUp() override {
    EquipTest::SetUp();
    ActorServices::getInstance() = ActorServices{};
    ActorStatusTable::Instance().Clear();
    load();
    // As the game manager installs it; each recalculation of an enemy asks
    // for the landform under it once, which counts them.
    ItemServices::getInstance().recalcStatus = [](CActor* actor) {
      actor->RecalcStatus();
      actor->RecalcMaxBarrage();
    };
    // The hook captures the fixture itself, so TearDown replaces the services before the fixture
    // is gone. It reads landform_ at the moment of the call, which lets a test change the ground
    // between two recalculations.
    ActorServices::getInstance().landformUnder = [this](const CActor&) {
      ++recalculations_;
      return landform_;
    };
    staff_ = typeOf(Cat::Weapon, "WoodenStick");
    knife_ = typeOf(Cat::Weapon, "Knife");
    maul_ = typeOf(Cat::Weapon, "IronStick");
    lid_ = typeOf(Cat::Shield, "LidOfPot");
    charm_ = typeOf(Cat::Amulet, "CalmingTalisman");
  }
  void TearDown() override {
    ActorServices::getInstance() = ActorServices{};
    EquipTest::TearDown();
  }

  // Counts calls of the landform hook, not recalculations as such, so it is only meaningful for
  // actors whose category makes them ask for the landform.
  int recalculations_ = 0;
  int landform_ = -1;
  int staff_ = 0, knife_ = 0, maul_ = 0, lid_ = 0, charm_ = 0;
};

TEST_F(ActorEquipTest, TwoHandedWeaponsAndShieldsPushEachOtherOut) {
  CActor wearer;
  auto staff = weapon(staff_);
  auto knife = weapon(knife_);
  auto maul = weapon(maul_);
  auto lid = shield(lid_);
  auto cord = amulet(charm_);
  reach(*maul, 1, 35);  // its second rank is two-handed
  // The wearer must be the holder before Equip is called: for an item held by someone else, Equip
  // just clears the slot, as the end of this test shows.
  for (IItemImpl* item : {static_cast<IItemImpl*>(staff.get()), static_cast<IItemImpl*>(knife.get()),
                          static_cast<IItemImpl*>(maul.get()), static_cast<IItemImpl*>(lid.get()),
                          static_cast<IItemImpl*>(cord.get())}) {
    item->SetInventoryHolder(&wearer);
  }
  using Worn = std::array<IItemImpl*, 3>;
  wearer.Equip(1, lid.get(), true);
  wearer.Equip(0, maul.get(), true);
  EXPECT_EQ(wearer.equipment_, (Worn{maul.get(), nullptr, nullptr})) << "the two-handed weapon takes the shield off";
  EXPECT_FALSE(lid->HasFlags(ItemStateFlags::Equipped));
  wearer.Equip(1, lid.get(), true);
  EXPECT_EQ(wearer.equipment_, (Worn{nullptr, lid.get(), nullptr})) << "the shield takes the weapon off";
  EXPECT_FALSE(maul->HasFlags(ItemStateFlags::Equipped));

  // A dual wielder: taking off the main weapon moves the second one over.
  wearer.Equip(0, staff.get(), true);
  // Slot 1 takes a one-handed weapon as well as a shield. With two weapons worn, a swing with
  // either slot leaves out the other one.
  wearer.Equip(1, knife.get(), true);
  EXPECT_EQ(wearer.GetExcludedSlotForSwing(0), 1);
  EXPECT_EQ(wearer.GetExcludedSlotForSwing(1), 0);
  wearer.Unequip(0, true);
  // The knife moves from slot 1 to slot 0 without losing its Equipped flag; only the staff, which
  // was taken off, loses it.
  EXPECT_EQ(wearer.equipment_, (Worn{knife.get(), nullptr, nullptr}));
  EXPECT_TRUE(knife->HasFlags(ItemStateFlags::Equipped));
  EXPECT_FALSE(staff->HasFlags(ItemStateFlags::Equipped));

  // Categories that do not fit do nothing; an item the actor does not hold
  // only empties the slot.
  wearer.Equip(2, staff.get(), true);
  wearer.Equip(0, cord.get(), true);
  EXPECT_EQ(wearer.equipment_, (Worn{knife.get(), nullptr, nullptr}));
  CActor stranger;
  auto theirs = weapon(staff_);
  theirs->SetInventoryHolder(&stranger);
  // The staff would fit slot 0, but its holder is the stranger. The knife comes off and nothing
  // replaces it, so all three slots end up empty.
  wearer.Equip(0, theirs.get(), true);
  EXPECT_EQ(wearer.equipment_, (Worn{}));
  EXPECT_FALSE(knife->HasFlags(ItemStateFlags::Equipped));

  // Through the items: an amulet goes to its slot.
  cord->Equip();
  EXPECT_EQ(wearer.equipment_[2], cord.get());
  cord->Unequip();
  EXPECT_EQ(wearer.equipment_[2], nullptr);
}

TEST_F(ActorEquipTest, OneRecalculationPerEquipUnequipAndLevelChange) {
  CActor wearer;
  // An enemy is needed here because the count rises only when the recalculation asks for the
  // landform. The counter is set back to zero before each further step, so each expectation stands
  // for one operation.
  wearer.category_ = C::Enemy;
  auto staff = weapon(staff_);
  auto lid = shield(lid_);
  auto other = weapon(staff_);
  wear(wearer, *staff);
  EXPECT_EQ(recalculations_, 1) << "equip";
  recalculations_ = 0;
  wear(wearer, *lid);
  EXPECT_EQ(recalculations_, 1) << "equip through the shield";
  recalculations_ = 0;
  lid->Unequip();
  EXPECT_EQ(recalculations_, 1) << "unequip";
  recalculations_ = 0;
  staff->AddLevel(3);
  EXPECT_EQ(recalculations_, 1) << "a level change of a worn item";
  recalculations_ = 0;
  // The reset comes before AddExp, so the single recalculation expected below also shows that
  // experience given to an item nobody wears causes none.
  other->AddExp(staff->exp_ + 1000);
  ASSERT_TRUE(staff->Fuse(other.get()));
  EXPECT_EQ(recalculations_, 1) << "a fusion into a worn item";
}

TEST_F(ActorEquipTest, OrbsChangeMaxHpBarragesCostsAndArrival) {
  CActor player;
  player.baseMaxHp_ = 200;
  auto cord = amulet(charm_);
  cord->AppendOrb(OrbOf<RateValueOrb>(eOrbType::LifeBooster, 50, 7));
  cord->AppendOrb(OrbOf<ValueOrb>(eOrbType::ShootgaugeBooster, 12));
  cord->AppendOrb(OrbOf<RateOrb>(eOrbType::FullCare, 10));
  wear(player, *cord);
  EXPECT_EQ(player.maxHp_, 307) << "(50 + 100) x 200 / 100 + 7";
  // 30 without orbs, plus 12 from the ShootgaugeBooster. The same 30 is the limit for a bare
  // player in the barrage stock test.
  EXPECT_EQ(player.GetMaxBarrage(), 42);

  // Arrival: the same floor again changes nothing; another floor heals 10 %.
  player.hp_ = 100;
  player.facing_ = 2;
  player.room_ = 5;
  player.stateFlags_ = ActorState::Darkened;
  // Facing, room and state flags are reset even when both floors are the same; only the healing
  // depends on the floor having changed.
  player.OnFloorChange(4, 4, 0);
  EXPECT_EQ(player.hp_, 100);
  EXPECT_EQ(player.facing_, 4);
  EXPECT_EQ(player.room_, -1);
  EXPECT_EQ(player.stateFlags_, 0);
  player.OnFloorChange(4, 5, 0);
  // 10 % of 307 is 30.7, cut to 30, so HP goes from 100 to 130.
  EXPECT_EQ(player.hp_, 130);

  // Excess and economy are percentages and fractions round up: 3 with 50 excess is 4.5 and costs
  // 5. Economy above 100 stops at zero, which matters because the values are unsigned and would
  // wrap below it.
  struct Cost {
    uint32_t cost, excess, economy, result;
  } costs[] = {{3, 0, 0, 3}, {3, 50, 0, 5}, {3, 0, 100, 0}, {3, 0, 150, 0}, {4, 0, 50, 2}, {3, 50, 50, 3}};
  for (const Cost& c : costs) EXPECT_EQ(ScaleBarrageCost(c.cost, c.excess, c.economy), c.result) << c.cost;
  auto lid = shield(lid_);
  lid->AppendOrb(OrbOf<RateOrb>(eOrbType::Economy, 100));
  wear(player, *lid);
  EXPECT_EQ(player.ApplyBarrageCostOrbs(9), 0u);
}

TEST_F(ActorEquipTest, AnEnemysAttackByTheLandformUnderIt) {
  // With a base attack of 100 and nothing worn, the expected attack reads as a percentage.
  // Landform 14 lowers type 12 to 85 and raises types 31 and 74 to 120, while type 8 is
  // unaffected. Players and friends keep 100 even with a type that changes for an enemy.
  struct Case {
    C category;
    uint16_t type;
    int landform;
    int attack;
  } cases[] = {
      // Every kind from 2 up is on the hostile side: bosses and the neutral kind too.
      {C::Enemy, 12, 14, 85}, {C::Boss, 12, 14, 85}, {C::NonPlayer, 12, 14, 85}, {C::Boss, 31, 14, 120},
      {C::Friend, 12, 14, 100}, {C::Enemy, 31, 14, 120}, {C::Enemy, 74, 14, 120},
      {C::Enemy, 8, 14, 100}, {C::Enemy, 12, 16, 100}, {C::Enemy, 31, 16, 120}, {C::Player, 31, 14, 100},
      {C::Enemy, 12, -1, 100},
  };
  for (const Case& c : cases) {
    CActor actor;
    actor.category_ = c.category;
    actor.actorType_ = c.type;
    actor.baseAttack_ = 100;
    // Has to be set before RecalcStatus, which reads it through the hook.
    landform_ = c.landform;
    actor.RecalcStatus();
    EXPECT_EQ(actor.attack_, c.attack) << static_cast<int>(c.category) << " " << c.type << " " << c.landform;
  }
  CActor weak;
  weak.baseAttack_ = -5;
  weak.baseDefense_ = -5;
  weak.baseAddAttack_ = -1;
  weak.RecalcStatus();
  // Negative base values are held to a floor, and the floor differs: attack never drops below 1
  // here, while defense and the added attack may reach 0.
  EXPECT_EQ(weak.attack_, 1);
  EXPECT_EQ(weak.defense_, 0);
  EXPECT_EQ(weak.addAttack_, 0);
}

TEST_F(ActorEquipTest, SatietyPowerAndTheirLimits) {
  CActor player;
  player.satiety_ = 2;
  player.SetHungerWarning(1, 3);
  player.SetSatiety(5);
  EXPECT_EQ(player.GetHungerWarning(), (std::pair<uint16_t, uint16_t>{0, 2})) << "rising satiety resets the warning";
  player.SetHungerWarning(1, 2);
  player.SetSatiety(4);
  EXPECT_EQ(player.GetHungerWarning(), (std::pair<uint16_t, uint16_t>{1, 2})) << "falling satiety does not";
  const struct {
    int value;
    uint8_t satiety;
    uint16_t level;
  } levels[] = {{-3, 0, 2}, {0, 0, 3}, {11, 11, 1}, {21, 21, 0}, {500, 100, 0}};
  for (const auto& c : levels) {
    player.SetHungerWarning(1, 2);
    // Written directly to skip the setter's checks. Starting from 0, a value of 0 or more is not a
    // fall, so the warning is worked out anew: for 0 the second number goes from the preset 2 to
    // 3. For -3 only the clamp to 0 is checked.
    player.satiety_ = 0;
    player.SetSatiety(c.value);
    EXPECT_EQ(player.satiety_, c.satiety) << c.value;
    if (c.value >= 0) {
      EXPECT_EQ(player.GetHungerWarning().second, c.level) << c.value;
    }
  }
  player.satiety_ = 150;
  const struct {
    int value;
    uint8_t max;
  } satiety[] = {{0, 1}, {-4, 1}, {120, 120}, {300, 200}};
  // The maximum is held to 1 to 200, and current satiety is pulled down with it: after a maximum
  // of 0, the 150 set above may be at most 1.
  for (const auto& c : satiety) {
    player.SetMaxSatiety(c.value);
    EXPECT_EQ(player.maxSatiety_, c.max);
    EXPECT_LE(player.satiety_, player.maxSatiety_);
  }
  const struct {
    int value;
    uint8_t max;
  } powers[] = {{0, 1}, {-1, 1}, {16, 15}, {9, 9}};
  for (const auto& c : powers) {
    // Set again for each row, since a low maximum cuts the current power: a maximum of 9 turns 12
    // into 9, while 16 is held to 15 and leaves 12 alone.
    player.power_ = 12;
    player.SetMaxPower(c.value);
    EXPECT_EQ(player.maxPower_, c.max);
    EXPECT_EQ(player.power_, std::min<uint8_t>(12, c.max));
  }
  // Relies on the maximum of 9 left by the last row above, so reordering those rows changes this
  // result. Power is held between 1 and that maximum.
  player.SetPower(70);
  EXPECT_EQ(player.power_, 9);
  player.SetPower(0);
  EXPECT_EQ(player.power_, 1);
  player.SetPower(4);
  EXPECT_EQ(player.power_, 4);

  // Max HP held to its range; HP follows.
  CActor huge;
  huge.baseMaxHp_ = 2000000000;
  huge.hp_ = 2000000000;
  huge.RecalcStatus();
  EXPECT_EQ(huge.maxHp_, 999999999);
  EXPECT_EQ(huge.hp_, 999999999);
}

TEST_F(ActorEquipTest, TheBarrageStockIsHeldToThePlayersMaximumInsideADungeon) {
  PlayRecord play;
  GameData game(play, [] { return 1u; });
  // With no source for the maximum, SetPower returns 0 and the stock is limited only by the 16-bit
  // ceiling of 65535.
  EXPECT_EQ(game.SetPower(70000), 0u) << "outside a dungeon";
  EXPECT_EQ(game.BarrageStock(), 65535);
  CActor player;
  // The source asks the player at each call, so a later change of equipment counts without
  // installing it again. SetPower returns this maximum, not the new stock: setting 12 still
  // returns 30.
  game.SetMaxBarrageSource([&]() -> std::optional<uint32_t> { return player.GetMaxBarrage(); });
  EXPECT_EQ(game.SetPower(70000), 30u);
  EXPECT_EQ(game.BarrageStock(), 30);
  EXPECT_EQ(game.SetPower(12), 30u);
  EXPECT_EQ(game.BarrageStock(), 12);

  // Taking off what raised the maximum lowers the stock with it.
  ActorServices::getInstance().gameData = &game;
  auto cord = amulet(charm_);
  cord->AppendOrb(OrbOf<ValueOrb>(eOrbType::ShootgaugeBooster, 10));
  wear(player, *cord);
  // 40 is exactly the raised maximum, 30 plus the orb's 10. Unequip then brings the stock to 30
  // without another SetPower from the test.
  game.SetPower(40);
  EXPECT_EQ(game.BarrageStock(), 40);
  cord->Unequip();
  EXPECT_EQ(game.BarrageStock(), 30);
}

TEST_F(ActorEquipTest, AGrowthRecordOnAnActor) {
  // The second and third rows go past the limits on both sides: level is held to 0 to 99999999,
  // max HP to 1 to 999999999, max satiety to 1 to 200 and power to 1 to 15.
  const struct {
    GrowthRecord record;
    C category;
    int32_t level, maxHp;
    uint8_t maxSatiety, power;
  } cases[] = {
      {{12, 5000, 300, 150, 9, 45}, C::Player, 12, 300, 150, 9},
      {{120000000, -5, 0, 0, 0, 46}, C::Friend, 99999999, 1, 1, 1},
      {{-3, 0, 2000000000, 250, 40, 46}, C::Friend, 0, 999999999, 200, 15},
  };
  for (const auto& c : cases) {
    CActor actor;
    actor.category_ = c.category;
    actor.satiety_ = 3;
    c.record.Apply(actor);
    EXPECT_EQ(actor.level_, c.level);
    EXPECT_EQ(actor.maxHp_, c.maxHp);
    EXPECT_EQ(actor.hp_, c.maxHp) << "full HP";
    EXPECT_EQ(actor.maxSatiety_, c.maxSatiety);
    EXPECT_EQ(actor.power_, c.power);
    EXPECT_EQ(actor.maxPower_, c.power);
    // A player starts with full satiety; a partner keeps its 3 unless the new maximum is lower, as
    // in the second row, where it becomes 1.
    EXPECT_EQ(actor.satiety_, c.category == C::Player ? c.maxSatiety : std::min<uint8_t>(3, c.maxSatiety));
  }
}

TEST_F(ActorEquipTest, ObtainedItemsAreTheOnesThatBecomeThePlayers) {
  PlayRecord play;
  RouteDesc route;
  bool withRoute = false;
  ItemServices::getInstance().currentRoute = [&]() -> const RouteDesc* { return withRoute ? &route : nullptr; };
  struct Case {
    const char* what;
    C owner;
    bool forbidden;
    bool obtained;
  } cases[] = {
      {"the player's bag", C::Player, false, true},
      {"a partner's bag", C::Friend, false, false},
      {"an enemy's bag", C::Enemy, false, false},
      {"a dungeon without obtaining", C::Player, true, false},
  };
  for (const Case& c : cases) {
    // A new GameData for each case keeps an item obtained in one case from counting in the next.
    GameData game(play, [] { return 1u; });
    ItemServices::getInstance().gameData = &game;
    withRoute = c.forbidden;
    route.invalidItemObtaining = c.forbidden;
    CActor owner;
    owner.category_ = c.owner;
    auto staff = weapon(staff_);
    // Levels are added before the item enters the bag, so the best level recorded on obtaining it
    // can be told apart from the 0 of an item that was not obtained.
    staff->AddLevel(4);
    ASSERT_EQ(owner.inventory_->Append(staff.get()), staff.get());
    EXPECT_EQ(game.TestItemFlag(0, staff_), c.obtained) << c.what;
    const EquipmentProgress* record = game.GetItemRecord(0, staff_);
    // The record exists even for an item never obtained; its best level is then 0.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBestLevel(staff->rank_), c.obtained ? static_cast<uint32_t>(staff->level_) : 0u) << c.what;
    // The staff belongs to the test and is destroyed before its owner, so the bag must let go of
    // it first.
    owner.inventory_->ReleaseAll();
  }
  // Storage counts whoever put it there.
  GameData game(play, [] { return 1u; });
  ItemServices::getInstance().gameData = &game;
  withRoute = false;
  auto stored = shield(lid_);
  stored->SetHolder(eItemLocation::Storage, nullptr);
  stored->RegisterInDictionary();
  EXPECT_TRUE(game.TestItemFlag(1, lid_));
  // The game is a local object, so the shared pointer to it is cleared before it goes out of
  // scope.
  ItemServices::getInstance().gameData = nullptr;
}

}  // namespace
