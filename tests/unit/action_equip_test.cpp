// Equipping, taking off and exchanging with the floor: the slot chosen, the
// item in the way and its curse, partners and the player's bag, frozen gear,
// the sealed actor, the EquipItem event after refusals too, and the exchange
// with its refusals (gravity, a cursed worn item, containers, a fixed trap),
// and the resonance's screen animation over the wearer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/action/equipaction.h"
#include "game/action/eventaction.h"
#include "game/actor/actor.h"
#include "game/anim/animcontainer.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/events.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/floorflags.h"
#include "game/files/filesystem.h"
#include "game/item/equipimpl.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/sound/soundmanager.h"
#include "support/anim_files.h"
#include "support/item_action_floor.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

// Runs equip and exchange actions through the inherited Play, then reads the outcome from the
// actor's slots, the message log and the recorded sounds. The using-declarations must stay in the
// public part: a lambda in a TEST_F body belongs to a subclass of this fixture, and C++ would not
// let it call a protected member through an EquipActionTest reference.
class EquipActionTest : public ItemActionFloorTest {
 public:
  // What the table cases' set-ups reach.
  using ItemActionFloorTest::Carry;
  using ItemActionFloorTest::CarryWorn;
  using ItemActionFloorTest::FillBag;
  using ItemActionFloorTest::Lay;
  using LifeActionTest::game;

 protected:
  // True does not mean that the gear changed. The tests expect true for cursed, frozen and sealed
  // refusals, which write a line, and false for requests that end without one, such as a drug or a
  // two-handed weapon for a partner. The same call also takes off an item that is already worn.
  bool Equip(CActor& actor, IItemImpl* item, int slot = -1) {
    return Play(std::make_unique<CEquipAction>(&actor, item, slot));
  }
  // The given item is the one the actor hands over, the taken one lies on the floor. As with
  // Equip, a refusal that writes its line still answers true.
  bool Exchange(CActor& actor, IItemImpl* given, IItemImpl* taken) {
    return Play(std::make_unique<CExchangeItemAction>(&actor, given, taken));
  }
  static std::string Worn(CActor& actor, IItemImpl* item) { return actor.GetLogName() + " wears " + item->GetLogName(); }
  // Expected for a sealed actor too, so it does not prove by itself that a curse was met.
  bool CurseJingle() const { return Played(CSoundManager::Jingle, 6); }
  bool GearSound() const { return Played(CSoundManager::SoundEffect, CEquipAction::kEquipSound); }
};

TEST_F(EquipActionTest, TheItemGoesIntoTheSlotItsCategoryAndTheHandsChoose) {
  struct Case {
    const char* name;
    eItemCategory category;
    int type;
    // -1 asks for no particular hand, 1 for the shield hand, and 2 is one past it.
    int askedSlot;
    bool secondWeaponWorn;  // a one-handed weapon is already in the weapon hand
    eEquipSlot expected;
  };
  // The last three rows share weapon type 1 and differ in the slot asked and the state of the
  // weapon hand. With that hand filled, asking for 1 or 2 gives the shield hand; with it empty,
  // asking for 1 still gives the weapon hand.
  const Case cases[] = {
      {"a weapon", eItemCategory::Weapon, 0, -1, false, eEquipSlot::Weapon},
      {"a shield", eItemCategory::Shield, 0, -1, false, eEquipSlot::Shield},
      {"an amulet", eItemCategory::Amulet, 0, -1, false, eEquipSlot::Amulet},
      {"a second weapon asked for the shield hand", eItemCategory::Weapon, 1, 1, true, eEquipSlot::Shield},
      {"a slot past the shield hand is held to it", eItemCategory::Weapon, 1, 2, true, eEquipSlot::Shield},
      {"the weapon hand when it is empty, whatever was asked", eItemCategory::Weapon, 1, 1, false, eEquipSlot::Weapon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs its own actor and an empty log, because the checks below compare the whole
    // log with one line. A fatal failure inside a helper returns only from the helper, so the
    // wrapper is what stops the test here.
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    // Worn before the new item is equipped, so the weapon hand is already filled when the action
    // picks a slot.
    if (c.secondWeaponWorn) CarryWorn(player, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
    IItemImpl* item = Carry(player, c.category, c.type);
    EXPECT_TRUE(Equip(player, item, c.askedSlot));
    EXPECT_EQ(player.GetEquipment(c.expected), item);
    EXPECT_TRUE(item->HasFlags(ItemStateFlags::Equipped));
    // Comparing the whole log also rules out a second line, such as one for taking off the weapon
    // in the other hand.
    EXPECT_EQ(LogLines(), std::vector<std::string>{Worn(player, item)});
    EXPECT_TRUE(GearSound());
  }
}

TEST_F(EquipActionTest, AWeaponOrShieldPutOnIsIdentified) {
  for (const eItemCategory category : {eItemCategory::Weapon, eItemCategory::Shield}) {
    SCOPED_TRACE(static_cast<int>(category));
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    IItemImpl* item = Carry(player, category, 0);
    item->MakeUnidentified();
    // Guards the check after the equip, which would prove nothing if the item had been identified
    // from the start.
    ASSERT_TRUE(item->IsUnidentified());
    EXPECT_TRUE(Equip(player, item));
    EXPECT_FALSE(item->IsUnidentified());
  }
}

// One actor goes through three steps that build on each other: a plain weapon comes off, a cursed
// amulet goes on, and the same amulet then refuses to come off. The log is cleared between the
// steps, the recorded sounds are not.
TEST_F(EquipActionTest, TakingOffAndTheCurseThatGoesOnButNotOff) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  IItemImpl* sword = CarryWorn(player, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
  EXPECT_TRUE(Equip(player, sword));
  EXPECT_EQ(player.GetEquipment(eEquipSlot::Weapon), nullptr) << "equipping the worn item takes it off";
  EXPECT_EQ(LogLines(), std::vector<std::string>{player.GetLogName() + " took off " + sword->GetLogName()});

  MessageLog::getInstance().Clear();
  IItemImpl* cursed = Carry(player, eItemCategory::Amulet, 0);
  // Or-ed in so that the item's other state bits stay as they were.
  cursed->flags_ |= ItemStateFlags::Cursed;
  EXPECT_TRUE(Equip(player, cursed));
  EXPECT_EQ(player.GetEquipment(eEquipSlot::Amulet), cursed);
  EXPECT_TRUE(CurseJingle());
  // The count runs over the whole test. The take-off above played the sound once, so a total of 1
  // means that the cursed amulet went on with the jingle alone.
  EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, CEquipAction::kEquipSound), 1) << "only the take-off's";
  EXPECT_EQ(LogLines(), std::vector<std::string>{player.GetLogName() + " is stuck with " + cursed->GetLogName()});

  MessageLog::getInstance().Clear();
  // The amulet is worn by now, so this call asks for its removal, unlike the identical call above.
  EXPECT_TRUE(Equip(player, cursed));
  EXPECT_EQ(player.GetEquipment(eEquipSlot::Amulet), cursed) << "a worn curse will not come off";
  EXPECT_EQ(LogLines(), std::vector<std::string>{cursed->GetLogName() + " is cursed"});
}

TEST_F(EquipActionTest, RefusalsNameTheItemInTheWayAndChangeNothing) {
  // The set-up runs inside the loop, after the fresh start, because it needs that row's player. It
  // hands the expected line back through the reference.
  struct Case {
    const char* name;
    // Sets the actor up; answers the item to equip and fills the line expected.
    std::function<IItemImpl*(EquipActionTest&, CActor&, std::string&)> setUp;
    bool jingle;
  };
  const Case cases[] = {
      {"a cursed two-handed weapon blocks a shield under its own name",
       [](EquipActionTest& t, CActor& player, std::string& line) {
         // The blocker sits in the weapon slot while the shield asks for another one: a two-handed
         // weapon holds both hands, so its curse counts against the shield as well. The next row
         // is the same rule the other way round.
         IItemImpl* weapon = t.CarryWorn(player, eItemCategory::Weapon, kTwoHandedWeapon, eEquipSlot::Weapon);
         weapon->flags_ |= ItemStateFlags::Cursed;
         // The line has to carry the name of the worn item, not of the shield being put on.
         line = weapon->GetLogName() + " is cursed";
         return t.Carry(player, eItemCategory::Shield, 0);
       },
       true},
      {"a cursed shield blocks a two-handed weapon",
       [](EquipActionTest& t, CActor& player, std::string& line) {
         IItemImpl* shield = t.CarryWorn(player, eItemCategory::Shield, 0, eEquipSlot::Shield);
         shield->flags_ |= ItemStateFlags::Cursed;
         line = shield->GetLogName() + " is cursed";
         return t.Carry(player, eItemCategory::Weapon, kTwoHandedWeapon);
       },
       true},
      {"a cursed amulet in the slot",
       [](EquipActionTest& t, CActor& player, std::string& line) {
         // Both amulets want the same slot. Type 0 is worn and type 1 is asked for, and the line
         // names the worn one.
         IItemImpl* amulet = t.CarryWorn(player, eItemCategory::Amulet, 0, eEquipSlot::Amulet);
         amulet->flags_ |= ItemStateFlags::Cursed;
         line = amulet->GetLogName() + " is cursed";
         return t.Carry(player, eItemCategory::Amulet, 1);
       },
       true},
      {"a frozen item names itself",
       [](EquipActionTest& t, CActor& player, std::string& line) {
         IItemImpl* shield = t.Carry(player, eItemCategory::Shield, 0);
         // Nothing is worn here: the state of the item itself stops the equip, and the jingle
         // stays silent.
         shield->flags_ |= ItemStateFlags::Frozen;
         line = shield->GetLogName() + " is frozen";
         return shield;
       },
       false},
      {"a sealed actor",
       [](EquipActionTest& t, CActor& player, std::string& line) {
         player.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, true);
         line = player.GetLogName() + " is sealed";
         return t.Carry(player, eItemCategory::Shield, 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    std::string line;
    IItemImpl* item = c.setUp(*this, player, line);
    // Taken after the set-up, since three of the rows already put something on the player.
    const auto before = player.equipment_;
    EXPECT_TRUE(Equip(player, item));
    EXPECT_EQ(player.equipment_, before);
    EXPECT_FALSE(item->HasFlags(ItemStateFlags::Equipped));
    EXPECT_EQ(LogLines(), std::vector<std::string>{line});
    EXPECT_EQ(CurseJingle(), c.jingle);
  }
}

TEST_F(EquipActionTest, ItemsInsideContainersAndNonGearAreNotEquipped) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  IItemImpl* bag = Carry(player, eItemCategory::Sukima, 1);
  IItemImpl* inside = Make(eItemCategory::Weapon, 0);
  // The weapon is linked to the container by hand and does not join the player's own bag.
  inside->SetContainerHolder(bag);
  EXPECT_FALSE(Equip(player, inside));
  // Undoes the link made by hand before the test ends. The exchange refusals below do the same for
  // their container items.
  inside->ClearHolder();
  EXPECT_FALSE(Equip(player, Carry(player, eItemCategory::Drug, 0)));
  // Covers both attempts: neither writes a line, unlike the refusals in the table above.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(EquipActionTest, PartnersTakeGearFromThePlayersBagAndGiveTheirOwnBack) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  CActor& partner = Place(eActorCategory::Friend, 3, 2);
  // The partner wears weapon 0 and is then given weapon 1 with no slot asked, so the new one
  // replaces the old in the weapon hand instead of going to the shield hand.
  IItemImpl* old = CarryWorn(partner, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
  IItemImpl* gift = Carry(player, eItemCategory::Weapon, 1);
  EXPECT_TRUE(Equip(partner, gift));
  EXPECT_EQ(partner.GetEquipment(eEquipSlot::Weapon), gift);
  EXPECT_EQ(gift->holder_, &partner);
  EXPECT_EQ(old->holder_, &player) << "the partner's old weapon goes to the player";
  EXPECT_FALSE(old->HasFlags(ItemStateFlags::Equipped));
  // The gift was the player's sole item, at index 0. It leaves and the old weapon comes in, so the
  // old weapon is found at index 0.
  EXPECT_EQ(player.inventory_->IndexOf(old), 0);

  MessageLog::getInstance().Clear();
  IItemImpl* amulet = Carry(player, eItemCategory::Amulet, 0);
  EXPECT_TRUE(Equip(partner, amulet));
  EXPECT_EQ(partner.GetEquipment(eEquipSlot::Amulet), amulet) << "an empty slot needs no room in the player's bag";
  EXPECT_EQ(amulet->holder_, &partner);
}

TEST_F(EquipActionTest, PartnersRefuseTwoHandedWeaponsAndKeepGearWhenThePlayersBagIsFull) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  CActor& partner = Place(eActorCategory::Friend, 3, 2);
  IItemImpl* twoHanded = Carry(player, eItemCategory::Weapon, kTwoHandedWeapon);
  EXPECT_FALSE(Equip(partner, twoHanded)) << "Start refuses";
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(twoHanded->holder_, &player);

  IItemImpl* worn = CarryWorn(partner, eItemCategory::Shield, 0, eEquipSlot::Shield);
  IItemImpl* lying = Lay(eItemCategory::Shield, 1, {3, 3});
  // Filled last, so that the bag has no room for the gear that either attempt below would send
  // back.
  FillBag(player);
  EXPECT_TRUE(Equip(partner, worn));
  EXPECT_EQ(partner.GetEquipment(eEquipSlot::Shield), worn) << "nowhere to put it: it stays on";
  EXPECT_TRUE(Equip(partner, lying));
  EXPECT_EQ(partner.GetEquipment(eEquipSlot::Shield), worn) << "nowhere to put the one it wears";
  // The log was still empty after the two-handed attempt, so these are one line for each try with
  // the full bag. The extra parentheses keep the macro from splitting the braced list at its
  // comma.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"bag full", "bag full"}));
}

// The actor's EquipItem event follows the change and a refusal alike, with
// the item's kind; a sealed actor, or a partner taking off gear the player
// has no room for, raises none.
TEST_F(EquipActionTest, TheEquipItemEventFollowsChangesAndRefusalsButNotTheEarlyStops) {
  struct Case {
    const char* name;
    eActorCategory who;
    std::function<IItemImpl*(EquipActionTest&, CActor& actor, CActor& player)> setUp;
    bool queued;
  };
  const Case cases[] = {
      {"equipped", eActorCategory::Player,
       [](EquipActionTest& t, CActor& actor, CActor&) { return t.Carry(actor, eItemCategory::Shield, 4); }, true},
      {"refused: frozen", eActorCategory::Player,
       [](EquipActionTest& t, CActor& actor, CActor&) {
         // The rows all use shield type 4, the number that a queued event must report at the end
         // of the loop.
         IItemImpl* shield = t.Carry(actor, eItemCategory::Shield, 4);
         shield->flags_ |= ItemStateFlags::Frozen;
         return shield;
       },
       true},
      {"sealed", eActorCategory::Player,
       [](EquipActionTest& t, CActor& actor, CActor&) {
         actor.conditions_.Add(static_cast<int>(eConditionType::Sealed), 5, false);
         return t.Carry(actor, eItemCategory::Shield, 4);
       },
       false},
      {"a partner's gear with the player's bag full", eActorCategory::Friend,
       [](EquipActionTest& t, CActor& actor, CActor& player) {
         IItemImpl* worn = t.CarryWorn(actor, eItemCategory::Shield, 4, eEquipSlot::Shield);
         t.FillBag(player);
         return worn;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    // In a partner row the player still has to be on the floor, because his bag is where the
    // partner's gear would go.
    CActor& actor = c.who == eActorCategory::Player ? player : Place(c.who, 3, 2);
    // Gives the actor an event to raise; without it an empty queue would say nothing about the
    // action. It is stored under the same EquipItem value that its mode carries.
    auto* event = new EventInfo();
    event->type = static_cast<int32_t>(eEventType::Cashbox);
    event->mode = static_cast<int32_t>(ObjectEventMode::EquipItem);
    actor.SetEvent(static_cast<int>(ObjectEventMode::EquipItem), event);
    IItemImpl* item = c.setUp(*this, actor, player);
    const CActionManager* actions = CActionManager::GetInstance();  // the floor's queue, as play has it
    // Built and started by hand instead of through Equip, so that the event action stays in the
    // queue to be looked at rather than being played to its end.
    CEquipAction action(&actor, item, -1);
    // Nothing else gives the map to an action started by hand, so this comes before Start.
    action.SetMap(&map);
    ASSERT_TRUE(action.Start());
    // Null unless the queue holds exactly one action and that one is an event action. Two queued
    // actions would count as no event, which is why the message below prints the size.
    const CEventAction* queued =
        actions->GetQueueSize() == 1 ? dynamic_cast<const CEventAction*>(actions->GetQueued(0)) : nullptr;
    ASSERT_EQ(queued != nullptr, c.queued) << actions->GetQueueSize() << " queued";
    // Rows that expect no event have passed by now and leave nothing to inspect.
    if (queued == nullptr) continue;
    EXPECT_EQ(queued->GetOther(), nullptr);
    // The set-up never filled in a category or a type, so the values found here come from the
    // shield.
    const EventInfo& info = queued->GetEvent()->GetInfo();
    EXPECT_EQ(info.itemCategory, static_cast<int32_t>(eItemCategory::Shield));
    EXPECT_EQ(info.itemType, 4);
  }
}

TEST_F(EquipActionTest, AnExchangeSwapsTheBagItemWithTheOneUnderfoot) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  // The given item lies between two drugs, at index 1, so a taken item that was merely appended
  // would show up at index 2.
  Carry(player, eItemCategory::Drug, 0);
  IItemImpl* given = CarryWorn(player, eItemCategory::Weapon, 0, eEquipSlot::Weapon);
  Carry(player, eItemCategory::Drug, 1);
  IItemImpl* taken = Lay(eItemCategory::Shield, 2, {2, 2});
  EXPECT_TRUE(Exchange(player, given, taken));
  EXPECT_EQ(player.inventory_->IndexOf(taken), 1) << "the taken item takes the given one's place in the bag";
  EXPECT_EQ(given->location_, eItemLocation::Floor);
  EXPECT_EQ(player.GetEquipment(eEquipSlot::Weapon), nullptr) << "the given item comes off first";
  EXPECT_FALSE(given->HasFlags(ItemStateFlags::Equipped));
  // Looks at the grid itself, since the item's own location says only that it lies on some floor
  // cell.
  const CCell* cell = map.GetCellAt(QzPoint{2, 2});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(static_cast<CItem*>(cell->GetObj(eGameObjType::Item))->GetImpl(), given);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"took " + taken->GetLogName() + " for " + given->GetLogName()});
  EXPECT_TRUE(Played(CSoundManager::SoundEffect, 17));
}

TEST_F(EquipActionTest, ExchangeRefusalsLeaveBothItemsWhereTheyWere) {
  struct Case {
    const char* name;
    // The taken item comes in as null; a row that leaves it so gets a plain shield on the player's
    // cell after its set-up.
    std::function<IItemImpl*(EquipActionTest&, CActor&, IItemImpl*& taken, std::string& line)> setUp;
  };
  const Case cases[] = {
      {"gravity",
       [](EquipActionTest& t, CActor& player, IItemImpl*&, std::string& line) {
         t.game.run.floorState.floorRuleFlags |= FloorFlagGravity;
         line = "gravity";
         return t.Carry(player, eItemCategory::Drug, 0);
       }},
      {"a cursed worn item",
       [](EquipActionTest& t, CActor& player, IItemImpl*&, std::string& line) {
         IItemImpl* worn = t.CarryWorn(player, eItemCategory::Amulet, 0, eEquipSlot::Amulet);
         worn->flags_ |= ItemStateFlags::Cursed;
         line = worn->GetLogName() + " is cursed";
         return worn;
       }},
      {"a container that gives nothing back",
       [](EquipActionTest& t, CActor& player, IItemImpl*&, std::string& line) {
         IItemImpl* bag = t.Carry(player, eItemCategory::Sukima, 0);
         IItemImpl* inside = Make(eItemCategory::Drug, 0);
         inside->SetContainerHolder(bag);
         line = bag->GetLogName() + " gives nothing back";
         return inside;
       }},
      {"a frozen container",
       [](EquipActionTest& t, CActor& player, IItemImpl*&, std::string& line) {
         IItemImpl* bag = t.Carry(player, eItemCategory::Sukima, 0);
         // The container is of type 0, the one that gives nothing back in the row above. Here the
         // frozen line is written instead, so that state comes first; in the next row the ban on a
         // bag in a bag also goes before it.
         bag->flags_ |= ItemStateFlags::Frozen;
         IItemImpl* inside = Make(eItemCategory::Drug, 0);
         inside->SetContainerHolder(bag);
         line = bag->GetLogName() + " is a frozen bag";
         return inside;
       }},
      {"a container for a container",
       [](EquipActionTest& t, CActor& player, IItemImpl*& taken, std::string& line) {
         IItemImpl* bag = t.Carry(player, eItemCategory::Sukima, 0);
         IItemImpl* inside = Make(eItemCategory::Drug, 0);
         inside->SetContainerHolder(bag);
         taken = t.Lay(eItemCategory::Sukima, 1, {2, 2});
         line = "no bag in a bag";
         return inside;
       }},
      {"a known trap underfoot",
       [](EquipActionTest& t, CActor& player, IItemImpl*& taken, std::string& line) {
         taken = t.Lay(eItemCategory::Trap, 0, {2, 2});
         // The trap refuses the exchange as a detected one; this row covers that state alone.
         AsTrap(taken)->SetDetected(true);
         line = taken->GetLogName() + " is fixed";
         return t.Carry(player, eItemCategory::Drug, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // Clears the gravity bit that the first row sets, so that the rows after it meet their own
    // refusal.
    game.run.floorState.floorRuleFlags = 0;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    IItemImpl* taken = nullptr;
    std::string line;
    IItemImpl* given = c.setUp(*this, player, taken, line);
    if (taken == nullptr) taken = Lay(eItemCategory::Shield, 0, {2, 2});
    // Differs from row to row, the player's bag in some and a container in others, so it is
    // remembered after the set-up rather than written into the table.
    const eItemLocation givenPlace = given->location_;
    EXPECT_TRUE(Exchange(player, given, taken));
    EXPECT_EQ(given->location_, givenPlace);
    EXPECT_EQ(taken->location_, eItemLocation::Floor);
    EXPECT_EQ(LogLines(), std::vector<std::string>{line});
    // Items from the container rows still carry the link that their set-up made by hand.
    if (given->location_ == eItemLocation::Container) given->ClearHolder();
  }
}

// The bag is built in the order drug 0, sword 1, amulet 2, shield 3. The sword is worn and cursed
// while the amulet is only carried and frozen, so worn and unworn items both have a state bit to
// keep.
TEST_F(EquipActionTest, ASuspendAfterEquippingContinuesWithTheSameSlotsAndBytes) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  Carry(player, eItemCategory::Drug, 0);
  IItemImpl* sword = Carry(player, eItemCategory::Weapon, 1);
  sword->flags_ |= ItemStateFlags::Cursed;
  IItemImpl* amulet = Carry(player, eItemCategory::Amulet, 2);
  amulet->flags_ |= ItemStateFlags::Frozen;
  EXPECT_TRUE(Equip(player, sword));
  EXPECT_TRUE(Equip(player, Carry(player, eItemCategory::Shield, 0)));
  // From here on the gear is looked up again through the player, by slot and by index, and not
  // through the pointers taken before the round trip.
  ExpectRoundTrip(player);
  ASSERT_EQ(player.inventory_->Size(), 4);
  const IItemImpl* worn = player.GetEquipment(eEquipSlot::Weapon);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(player.inventory_->IndexOf(worn), 1) << "the bag keeps its order";
  EXPECT_TRUE(worn->HasFlags(ItemStateFlags::Cursed | ItemStateFlags::Equipped));
  EXPECT_TRUE(player.inventory_->GetAt(2)->HasFlags(ItemStateFlags::Frozen));
  EXPECT_NE(player.GetEquipment(eEquipSlot::Shield), nullptr);
}

// Weapon 0 and shield 0 answer each other from level 1; weapon 1 and amulet
// 0 have no resonance. The game's animation container holds a half-second
// resonance set.
class EquipResonanceTest : public EquipActionTest {
 protected:
  // Also sizes the list in SetUp: kSet + 1 entries put this set at its own index.
  static constexpr unsigned kSet = CEquipAction::kResonanceAnimation;

  // The base class fills the chunks first; the entry is then appended to the first two, one for
  // weapon 0 and one for shield 0. Both name the orb type Stronger, which is what lets them answer
  // each other.
  void AddItemLua(std::vector<std::string>& chunks) override {
    EquipActionTest::AddItemLua(chunks);
    const std::string entry = ".resonance = { { " + std::to_string(static_cast<int>(eOrbType::Stronger)) + ", lv = 1 } }\n";
    chunks[0] += "Desc[1][1]" + entry;
    chunks[1] += "Desc[1][1]" + entry;
  }
  // The order matters: the archive is written before the mounts are listed, the list is made
  // before anything is loaded through it, and the script manager is created before the sets are
  // loaded.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EquipActionTest::SetUp());
    run_.enter(temp_.path());
    // The sets before kSet have nothing to set up, so kSet is the one with an animation to play.
    std::vector<std::string> sets(kSet + 1, "setup_effect = nil");
    sets[kSet] =
        "function setup_effect() local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0) "
        "AnimSys.image_anim(img, 0, 1, 10, 0, 0.5) AnimSys.image_animplay(img, 0, false, 0) end";
    writeTextMakingFolders(std::filesystem::path(temp_.path()) / "run/data/default/animation.spk",
                           AnimationArchive({"local none = 0"}, {"local none = 0"}, sets));
    addStandardMounts(FileSystem::Instance(), 0, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
    CAnimContainer& anims = CAnimContainer::getInstance();
    ASSERT_TRUE(anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup));
    ASSERT_TRUE(anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
  }
  // Goes through SetUp backwards: the animations, the file system they were loaded from, the run
  // folder, and then the floor.
  void TearDown() override {
    CAnimContainer::getInstance().Finalize();
    FileSystem::Instance().finalize();
    run_.restore();
    EquipActionTest::TearDown();
  }
  // Whether the resonance set started since the last look (it is stopped again).
  static bool Gleamed() {
    // Asking changes the state: a second call in a row would answer false, so each step asks
    // exactly once.
    CAnimContainer& anims = CAnimContainer::getInstance();
    const bool playing = anims.IsPlaying(kSet);
    anims.Stop(kSet);
    return playing;
  }

  // Declared before run_ and therefore destroyed after it, so the folder outlasts the object that
  // entered it.
  TempDir temp_;
  RunFolder run_;
};

TEST_F(EquipResonanceTest, TheSetPlaysOnlyWhenTheItemPutOnFindsItsResonance) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  IItemImpl* club = Carry(player, eItemCategory::Weapon, 1);
  IItemImpl* sword = Carry(player, eItemCategory::Weapon, 0);
  IItemImpl* shield = Carry(player, eItemCategory::Shield, 0);
  IItemImpl* amulet = Carry(player, eItemCategory::Amulet, 0);
  // Shows that the appended Lua entries were read; without them the steps that expect no animation
  // would pass for the wrong reason.
  ASSERT_EQ(AsEquipment(sword)->GetNumResonances(), 1);
  ASSERT_EQ(AsEquipment(shield)->GetNumResonances(), 1);
  ASSERT_FALSE(Gleamed());
  struct Step {
    const char* name;
    IItemImpl* item;
    bool gleam;
  };
  // The steps share one player and depend on their order. The sword replaces the club and finds no
  // answer, the shield answers it, the amulet adds nothing although the pair is in force, and the
  // shield then goes off and on again through the same call.
  const Step steps[] = {
      {"a plain weapon", club, false},
      {"a resonating weapon with nothing worn to answer it", sword, false},
      {"the shield that answers it", shield, true},
      {"an amulet beside a resonance already in force", amulet, false},
      {"taking the shield off", shield, false},
      {"putting it on again", shield, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_TRUE(Equip(player, step.item));
    EXPECT_EQ(Gleamed(), step.gleam);
  }
  EXPECT_EQ(player.GetEquipment(eEquipSlot::Shield), shield);
  // Asked of the sword, which was put on before its answer: the resonance holds for both items,
  // not just for the one equipped last.
  EXPECT_NE(AsEquipment(sword)->FindResonance(static_cast<int>(eOrbType::Stronger)), nullptr);
  EXPECT_EQ(CActionManager::GetInstance()->GetPendingConcurrentCount(), 0u) << "nothing waits for it";
}

}  // namespace
}  // namespace orrin::test
