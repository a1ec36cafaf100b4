// The trap kinds on the bag, equipment, level and place: Blow, Rotten,
// Pitfall, SlipOn, Rust, Incineration and Forgetting, and the Hunger trap's
// satiety taken when its step comes. Each kind's cases as a table, with a
// seen and an unseen activation ending in the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/action/blowoutaction.h"
#include "game/actor/actorservices.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/floorstatus.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/state/dungeonrunrecord.h"
#include "support/trap_floor.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;
using TrapT = eTrapType;
using A = eActorCategory;

// Food types of the table: one that spoils (and bakes), one that only bakes.
constexpr int kSpoilingFood = 0;
// Rotten turns type 0 into type 4. A keeping food has no such form, so Rotten leaves type 6 as it
// is.
constexpr int kSpoiledFood = 4;
constexpr int kKeepingFood = 6;
// What Incineration is expected to make of an unblessed type 6 food.
constexpr int kBakedFood = 10;

// Extends the shared trap floor with an equipment database, the messages of these kinds and
// helpers that lay a trap, dress an actor and read the results back. Tests with several cases
// reuse one floor, so each loop resets whatever the case before it changed: log, bag, slots or
// actors.
class TrapItemKindsTest : public TrapFloorTest {
 protected:
  void SetUp() override {
    TrapFloorTest::SetUp();
    // Equipment with an augment to lose; every orb allowed.
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[0] += "Desc[1] = { { max_aug = 10 } }\n";
    chunks[1] += "Desc[1] = { { max_aug = 10 } }\n";
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    // A fatal failure here ends SetUp and the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(equipDatabase_.load(chunks));
    std::map<std::string, std::string> texts = trapTexts();
    // insert keeps an entry that is already there, so a key the base set also defines would keep
    // its base text.
    texts.insert({
        {"const_g_pszConditionMessages_14", "berserk {0}"},
        {"const_g_pszFoodMessage_2", "spoiled {0}"},
        {"const_g_pszFoodMessage_3", "baked {0}"},
        {"const_g_pszItemFlagMessage_5", "thawed"},
        {"const_g_pszSlipOnTrapMessage_0", "slipped"},
        {"const_g_pszItemCurseMessage_2", "unblessed {0}"},
        {"const_g_pszItemLevelDownMessage_0", "rusted weapon {0} {1}"},
        {"const_g_pszItemLevelDownMessage_1", "rusted shield {0} {1}"},
        {"const_g_pszForgettingTrapMessage_0", "forgot {0}"},
        {"const_g_pszForgettingTrapMessage_1", "kept {0}"},
    });
    // A fatal assertion inside set would return from set alone; the macro makes it end SetUp too.
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
    // The floor's action manager, as in play: drops go to it.
    CActionManager::GetInstance();
  }
  void TearDown() override {
    // The pitfall test makes the fixture's own dungeon_ current. The pointer is cleared before
    // that member is destroyed with the fixture.
    SetCurrentDungeon(nullptr);
    TrapFloorTest::TearDown();
  }

  // The trap on the actor's cell acts once; its steps are played.
  void spring(TrapT type, CActor& actor) {
    // The trap goes under the actor wherever it stands now, so a test that springs twice needs no
    // coordinates.
    CTrapImpl& trap = lay(type, actor.GetPoints().x, actor.GetPoints().y);
    trap.forced_ = 1;
    CCommandController steps;
    // Activate fills the controller, and what the steps hold takes effect in play. Effects sent to
    // the action manager instead, such as a knockback, a level loss or a drop, still wait for
    // runQueued after this helper returns.
    EXPECT_TRUE(trap.Activate(&steps, &actor, 0.0f));
    play(steps);
  }
  IItemImpl* carry(eItemCategory category, int type, uint16_t flags = 0) {
    IItemImpl* item = CDungeonItemManager::GetInstance()->CreateItem(static_cast<int>(category), type);
    EXPECT_NE(item, nullptr);
    // The flags are added to those the item was created with, not put in their place.
    item->flags_ |= flags;
    player_->inventory_->Append(item);
    return item;
  }
  // A real weapon or shield at the augment, worn by the actor.
  CEquipImpl& wearEquip(CActor& actor, eEquipSlot slot, int32_t aug) {
    // Any slot other than Weapon yields a shield, so this helper does not suit the amulet slot;
    // the tests use wear for that.
    const eItemCategory category = slot == eEquipSlot::Weapon ? eItemCategory::Weapon : eItemCategory::Shield;
    std::unique_ptr<IItemImpl> made = CreateInitializedItem(static_cast<int>(category), 0);
    auto* equip = dynamic_cast<CEquipImpl*>(made.get());
    EXPECT_NE(equip, nullptr);
    equip->aug_ = aug;
    // The slot is written directly, without going through the bag, so the piece never shows up in
    // bagTypes.
    actor.equipment_[static_cast<size_t>(slot)] = equip;
    // The slot holds a raw pointer, so kept_ takes ownership to keep the piece alive after this
    // call. Moving the unique_ptr does not move the item, and the returned reference stays valid.
    kept_.push_back(std::move(made));
    return *equip;
  }
  void emptyBag() {
    // The list is copied first, so the loop does not walk the bag's own list while its items are
    // being deleted.
    const std::vector<IItemImpl*> carried = player_->inventory_->Items();
    for (IItemImpl* item : carried) CDungeonItemManager::GetInstance()->DeleteItem(item, false);
  }
  // Types in bag order. Comparing the whole vector therefore also checks that a changed food keeps
  // its place.
  std::vector<int> bagTypes() const {
    std::vector<int> out;
    for (IItemImpl* item : player_->inventory_->Items()) out.push_back(item->type_);
    return out;
  }
  // Matches a whole line. Messages with filled-in names or numbers are compared by their beginning
  // in the tests instead.
  static bool logged(const std::string& line) {
    const std::vector<std::string> all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }
  // Frees the cell for the next case's actor. The slots are emptied before the release so that it
  // finds no worn pieces, since those from wearEquip belong to kept_.
  void removeActor(CActor& actor) {
    map_.GetCell(actor.GetPoints().x, actor.GetPoints().y)->SetObj(eGameObjType::Actor, nullptr);
    actor.equipment_ = {};
    objects_->Release(&actor);
  }

  LoadedItemDatabase equipDatabase_;
  CDungeon dungeon_;
};

// Needs no floor, only the factory. A null result fails as well, because dynamic_cast of null
// gives null.
TEST(TrapItemKindsFactory, EachTypeMakesItsClass) {
  struct Case {
    TrapT type;
    // The class to test for is part of the dynamic_cast and cannot be table data, so each row
    // brings its own check.
    std::function<bool(IItemImpl*)> is;
  };
  const Case cases[] = {
      {TrapT::Blow, [](IItemImpl* i) { return dynamic_cast<CBlowTrap*>(i) != nullptr; }},
      {TrapT::Rotten, [](IItemImpl* i) { return dynamic_cast<CRottenTrap*>(i) != nullptr; }},
      {TrapT::Pitfall, [](IItemImpl* i) { return dynamic_cast<CPitfallTrap*>(i) != nullptr; }},
      {TrapT::SlipOn, [](IItemImpl* i) { return dynamic_cast<CSlipOnTrap*>(i) != nullptr; }},
      {TrapT::Rust, [](IItemImpl* i) { return dynamic_cast<CRustTrap*>(i) != nullptr; }},
      {TrapT::Incineration, [](IItemImpl* i) { return dynamic_cast<CIncinerationTrap*>(i) != nullptr; }},
      {TrapT::Forgetting, [](IItemImpl* i) { return dynamic_cast<CForgettingTrap*>(i) != nullptr; }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<IItemImpl> made = CreateItemImpl(static_cast<int>(eItemCategory::Trap), static_cast<int>(c.type));
    EXPECT_TRUE(c.is(made.get())) << "type " << static_cast<int>(c.type);
  }
}

// ---- Blow ----

TEST_F(TrapItemKindsTest, BlowKnocksTheActorAwayFromItsFacing) {
  struct Case {
    int facing;
    int dx, dy;  // the sign of the move
  };
  // The expected move is the opposite of the facing. Facing 2 looks towards larger x, so the actor
  // goes to smaller x; facing 5 looks towards smaller x and larger y, so it goes to larger x and
  // smaller y.
  const Case cases[] = {{0, 0, 1}, {2, -1, 0}, {4, 0, -1}, {5, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    // The case before has blown the player away, so each one starts again from the cell the signs
    // are measured against.
    Move(map_, *player_, 4, 3);
    player_->facing_ = c.facing;
    CTrapImpl& trap = lay(TrapT::Blow, 4, 3);
    CCommandController steps;
    ASSERT_TRUE(trap.Activate(&steps, player_, 0.0f));
    // The knockback is queued by Activate itself, before any step is played. It is inspected here
    // because runQueued below carries it out.
    ASSERT_EQ(CActionManager::GetInstance()->GetQueueSize(), 1u);
    const auto* blow = dynamic_cast<const CBlowOutAction*>(CActionManager::GetInstance()->GetQueued(0));
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->attackKind_, 12);
    EXPECT_EQ(blow->skillId_, 635);
    EXPECT_TRUE(blow->wallDamage_);
    EXPECT_TRUE(blow->orbLoss_);
    play(steps);
    runQueued();
    const QzPoint at = player_->GetPoints();
    // The difference of the two comparisons is the sign of the move: x = 2 gives 0 - 1 = -1, x = 4
    // gives 0. How far the actor flies is left open.
    EXPECT_EQ((at.x > 4) - (at.x < 4), c.dx) << at.x << "," << at.y;
    EXPECT_EQ((at.y > 3) - (at.y < 3), c.dy) << at.x << "," << at.y;
  }
}

TEST_F(TrapItemKindsTest, AHeavyShieldHoldsTheActorSilentlyAndTheTrapStillMayBreak) {
  orb(wear(*player_, eEquipSlot::Shield), eOrbType::Heavy);
  CTrapImpl& trap = lay(TrapT::Blow, 2, 2);
  trap.forced_ = 1;
  CCommandController steps;
  EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
  // The local controller hides the fixture's method of the same name, hence this->. The step names
  // are read before play so that their order can be checked.
  const auto kinds = this->steps(steps);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "log nothing"), 0) << "no line for the shield";
  EXPECT_EQ(kinds.back(), "call") << "the break roll is still made";
  play(steps);
  EXPECT_EQ(player_->GetPoints(), (QzPoint{2, 2}));
  EXPECT_FALSE(lies(trap));
}

// ---- Rotten ----

TEST_F(TrapItemKindsTest, RottenSpoilsThePlayersUnblessedFood) {
  struct Food {
    int type;
    uint16_t flags;
  };
  struct Case {
    const char* name;
    std::vector<Food> bag;
    std::vector<int> after;
    long spoiledLines;
  };
  // In the first case only the unblessed type 0 changes, to 4. The blessed one is protected and
  // type 6 cannot spoil, so one line is logged. The other two cases change nothing and must say
  // so.
  const Case cases[] = {
      {"one of three spoils",
       {{kSpoilingFood, 0}, {kSpoilingFood, ItemStateFlags::Blessed}, {kKeepingFood, 0}},
       {kSpoiledFood, kSpoilingFood, kKeepingFood},
       1},
      {"blessed or without a spoiled form", {{kSpoilingFood, ItemStateFlags::Blessed}, {kKeepingFood, 0}},
       {kSpoilingFood, kKeepingFood}, 0},
      {"empty bag", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    emptyBag();
    for (const Food& food : c.bag) carry(eItemCategory::Food, food.type, food.flags);
    spring(TrapT::Rotten, *player_);
    EXPECT_EQ(bagTypes(), c.after);
    const std::vector<std::string> all = lines();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("spoiled", 0) == 0; }),
              c.spoiledLines);
    // The no-effect line and a spoiling line exclude each other: one spoiled food is enough to
    // suppress it.
    EXPECT_EQ(logged("nothing"), c.spoiledLines == 0);
  }
}

TEST_F(TrapItemKindsTest, ItemProtectionKeepsTheFoodAndMayBreak) {
  IItemImpl& amulet = wear(*player_, eEquipSlot::Amulet);
  orb(amulet, eOrbType::ItemProtection);
  carry(eItemCategory::Food, kSpoilingFood);
  int springs = 0;
  // Breaking is a matter of chance, so the trap is sprung until the orb is gone. The bound of 200
  // makes an orb that never breaks a failed check rather than an endless loop.
  for (int i = 0; i < 200 && amulet.FindOrb(static_cast<int>(eOrbType::ItemProtection)) != nullptr; ++i) {
    spring(TrapT::Rotten, *player_);
    ++springs;
  }
  // The food must have survived each spring, including the one on which the orb broke.
  EXPECT_EQ(bagTypes(), (std::vector<int>{kSpoilingFood}));
  EXPECT_EQ(amulet.FindOrb(static_cast<int>(eOrbType::ItemProtection)), nullptr) << "it breaks now and then";
  EXPECT_GT(springs, 1) << "not every time";
  EXPECT_FALSE(logged("nothing"));
}

TEST_F(TrapItemKindsTest, RottenTakesLevelsFromOthers) {
  struct Case {
    const char* name;
    A who;
    int32_t level;
    int rank;
    bool antiLeveldown;
    int low, high;  // the queued level step; 0, 0: none
    bool noEffectLine;
  };
  // Level 1 without a rank is the bottom: nothing is queued and the no-effect line appears. A rank
  // still leaves one step to lose at level 0, so exactly -1 is queued. A boss and AntiLeveldown
  // also queue nothing, but without that line.
  const Case cases[] = {
      {"enemy", A::Enemy, 5, 0, false, -5, -1, false},
      {"bystander", A::NonPlayer, 3, 0, false, -5, -1, false},
      {"enemy at level 1", A::Enemy, 1, 0, false, 0, 0, true},
      {"enemy at level 0 with a rank", A::Enemy, 0, 1, false, -1, -1, false},
      {"partner", A::Friend, 5, 0, false, -5, -1, false},
      {"partner at level 1", A::Friend, 1, 0, false, 0, 0, true},
      {"boss", A::Boss, 5, 0, false, 0, 0, false},
      {"AntiLeveldown", A::Enemy, 5, 0, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    CActor& actor = Put(c.who, 4, 2);
    actor.level_ = c.level;
    actor.rank_ = static_cast<uint8_t>(c.rank);
    if (c.antiLeveldown) orb(wear(actor, eEquipSlot::Amulet), eOrbType::AntiLeveldown);
    spring(TrapT::Rotten, actor);
    // The loss is read from the action queue and is not carried out, so the actor's level_ itself
    // is not checked.
    const std::vector<int> queued = queuedLevelSteps();
    if (c.low == 0) {
      EXPECT_TRUE(queued.empty());
    } else {
      ASSERT_EQ(queued.size(), 1u);
      EXPECT_GE(queued[0], c.low);
      EXPECT_LE(queued[0], c.high);
    }
    EXPECT_EQ(logged("nothing"), c.noEffectLine);
    // The queued step is dropped before its actor is released, so that no later run of the queue
    // meets a released actor.
    CActionManager::GetInstance()->Clear();
    removeActor(actor);
  }
}

// ---- Pitfall ----

TEST_F(TrapItemKindsTest, PitfallDropsThePlayerToTheNextFloorButNotFromABossFloor) {
  SetCurrentDungeon(&dungeon_);
  for (eFloorType floor : {eFloorType::Normal, eFloorType::Boss, eFloorType::Stronghold}) {
    SCOPED_TRACE(static_cast<int>(floor));
    // Clears every outcome bit, so a NextFloor left by the normal floor cannot pass for a fall on
    // the two floors after it.
    dungeon_.ClearOutcome(~0u);
    MessageLog::getInstance().Clear();
    map_.floorType_ = floor;
    CTrapImpl& trap = lay(TrapT::Pitfall, 2, 2);
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
    const auto kinds = this->steps(steps);
    // The sound belongs to the pit opening: it is expected on all three floors, even where the
    // player does not fall.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "sound 40"), kinds.end());
    play(steps);
    const bool falls = floor == eFloorType::Normal;
    EXPECT_EQ((dungeon_.GetOutcome() & eGameFlags::NextFloor) != 0, falls);
    EXPECT_EQ(logged("nothing"), !falls);
    EXPECT_FALSE(lies(trap)) << "a pit is always used up";
  }
}

TEST_F(TrapItemKindsTest, PitfallTakesAnEnemyOffTheFloorAndHalfAPartnersHp) {
  CActor& enemy = Put(A::Enemy, 4, 2);
  spring(TrapT::Pitfall, enemy);
  EXPECT_EQ(map_.GetCell(4, 2)->GetObj(eGameObjType::Actor), nullptr);
  // The pit releases the enemy itself, so removeActor is not called for it.
  EXPECT_TRUE(enemy.IsReleased());

  // An odd hp shows the rounding: 41 / 2 = 20 is taken and 21 remain.
  CActor& partner = Put(A::Friend, 5, 2, 41);
  spring(TrapT::Pitfall, partner);
  EXPECT_EQ(map_.GetCell(5, 2)->GetObj(eGameObjType::Actor), &partner) << "a partner stays";
  EXPECT_EQ(partner.hp_, 41 - 20) << "half of 41, rounded down";
  EXPECT_EQ(partner.visible_, 1) << "shown again after the fall";
}

// ---- SlipOn ----

TEST_F(TrapItemKindsTest, SlipOnTakesOffWhatThePlayerWears) {
  struct Case {
    const char* name;
    std::vector<eEquipSlot> worn;
    bool slips;
  };
  const Case cases[] = {
      {"only an amulet", {eEquipSlot::Amulet}, true},
      {"all three", {eEquipSlot::Weapon, eEquipSlot::Shield, eEquipSlot::Amulet}, true},
      {"nothing worn", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    // No reset is needed before dressing, because each case must end with all three slots empty.
    for (eEquipSlot slot : c.worn) wear(*player_, slot);
    spring(TrapT::SlipOn, *player_);
    for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield, eEquipSlot::Amulet}) {
      EXPECT_EQ(player_->GetEquipment(slot), nullptr) << static_cast<int>(slot);
    }
    EXPECT_EQ(logged("slipped"), c.slips);
    EXPECT_EQ(logged("nothing"), !c.slips);
  }
}

TEST_F(TrapItemKindsTest, SlipOnWeakensAPartnerAndShakesAnEnemysDropLooseOnce) {
  CActor& partner = Put(A::Friend, 4, 2);
  spring(TrapT::SlipOn, partner);
  // A partner gets both conditions from this trap, whereas Rust gives others just one of the two.
  EXPECT_TRUE(partner.HasCondition(eConditionType::Weaken));
  EXPECT_TRUE(partner.HasCondition(eConditionType::Soften));
  removeActor(partner);

  // The floor's drop table gives a food item.
  ActorServices& services = ActorServices::getInstance();
  // The services object is shared by the whole process, so both hooks are saved here and put back
  // at the end of the test.
  const auto savedDrops = services.floorDrops;
  const auto savedCreate = services.createFromItemDesc;
  // Static because the captureless lambda below hands out its address, which must stay valid for
  // as long as the hook is installed.
  static ItemTableEntry food;
  food.category = static_cast<uint8_t>(eItemCategory::Food);
  food.type = kKeepingFood;
  food.weight = 1;
  services.floorDrops = [] {
    return std::optional<FloorDropRules>(FloorDropRules{0, 0, 0, [](int) { return &food; }});
  };
  services.createFromItemDesc = [](const ItemTableEntry& entry) {
    return CDungeonItemManager::GetInstance()->CreateItem(entry.category, entry.type);
  };
  CActor& enemy = Put(A::Enemy, 4, 3);
  enemy.facing_ = static_cast<int>(eDirectionType::East);  // its back to the west
  std::vector<QzPoint> foodAt;
  // Starts over on each call, so the count after the second spring includes the first food still
  // lying there and must stay at 1.
  auto foodOnFloor = [this, &foodAt] {
    foodAt.clear();
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      const IItemImpl* item = static_cast<CItem*>(obj)->GetImpl();
      if (item != nullptr && item->IsCategory(eItemCategory::Food)) foodAt.push_back(obj->GetPoints());
    }
    return static_cast<int>(foodAt.size());
  };
  spring(TrapT::SlipOn, enemy);
  runQueued();
  // Fatal on purpose: the next lines read foodAt[0].
  ASSERT_EQ(foodOnFloor(), 1);
  EXPECT_EQ(foodAt[0].y, enemy.GetPoints().y);
  EXPECT_LT(foodAt[0].x, enemy.GetPoints().x) << "flung behind the enemy, to the west";
  // This state is what the second spring runs into: the enemy has already dropped its item, so the
  // trap reports no effect.
  EXPECT_TRUE(enemy.HasState(ActorState::DroppedItem));
  MessageLog::getInstance().Clear();
  spring(TrapT::SlipOn, enemy);
  runQueued();
  EXPECT_EQ(foodOnFloor(), 1) << "only once";
  EXPECT_TRUE(logged("nothing"));
  services.floorDrops = savedDrops;
  services.createFromItemDesc = savedCreate;
}

// ---- Rust ----

TEST_F(TrapItemKindsTest, RustTakesAnAugmentFromAWornWeaponOrShield) {
  struct Case {
    const char* name;
    bool weapon, shield;
    int32_t aug;
    bool antiDeterioration;
    const char* line;
    int32_t after;  // the weapon's (or else the shield's) augment afterwards
  };
  // An augment of 3 falls to 2. At -10 there is nothing left to take, and the trap logs the same
  // no-effect line as for bare hands or AntiDeterioration.
  const Case cases[] = {
      {"weapon", true, false, 3, false, "rusted weapon", 2},
      {"shield", false, true, 3, false, "rusted shield", 2},
      {"weapon at the lowest augment", true, false, -10, false, "nothing", -10},
      {"nothing worn", false, false, 0, false, "nothing", 0},
      {"AntiDeterioration", true, false, 3, true, "nothing", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    // Without this the weapon of the first case would still be worn in the shield case, and the
    // trap could pick either one.
    player_->equipment_ = {};
    CEquipImpl* worn = nullptr;
    if (c.weapon) worn = &wearEquip(*player_, eEquipSlot::Weapon, c.aug);
    if (c.shield) worn = &wearEquip(*player_, eEquipSlot::Shield, c.aug);
    if (c.antiDeterioration) orb(wear(*player_, eEquipSlot::Amulet), eOrbType::AntiDeterioration);
    spring(TrapT::Rust, *player_);
    if (worn != nullptr) {
      EXPECT_EQ(worn->aug_, c.after);
    }
    const std::vector<std::string> all = lines();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&c](const std::string& l) { return l.rfind(c.line, 0) == 0; }));
  }
}

TEST_F(TrapItemKindsTest, ABlessingShieldsFromRustAndIsLostOneTimeInTen) {
  struct Case {
    uint32_t roll;
    bool blessed;
    const char* line;
  };
  // The blessing is lost on a roll below 10: 9 removes it, 10 leaves it. The augment survives both
  // ways, so losing the blessing is the whole cost.
  for (const Case& c : {Case{10, true, "shrugged"}, Case{9, false, "unblessed"}}) {
    SCOPED_TRACE(c.roll);
    MessageLog::getInstance().Clear();
    CEquipImpl& weapon = wearEquip(*player_, eEquipSlot::Weapon, 3);
    weapon.flags_ |= ItemStateFlags::Blessed;
    // The pick among one candidate, then the blessing's roll.
    SeedGameDraws({[](uint32_t) { return true; }, PercentDraw(c.roll)});
    // The prepared draws are used up in order, so nothing that draws may come between seeding and
    // this call.
    spring(TrapT::Rust, *player_);
    EXPECT_EQ(weapon.HasFlags(ItemStateFlags::Blessed), c.blessed);
    EXPECT_EQ(weapon.aug_, 3) << "a blessed piece keeps its augment";
    const std::vector<std::string> all = lines();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&c](const std::string& l) { return l.rfind(c.line, 0) == 0; }));
  }
}

TEST_F(TrapItemKindsTest, RustWeakensOrSoftensOthers) {
  for (A who : {A::Enemy, A::NonPlayer, A::Boss}) {
    CActor& actor = Put(who, 4, 2);
    spring(TrapT::Rust, actor);
    // Comparing the two flags for inequality demands exactly one of them: neither and both fail
    // alike. Which one it is depends on chance.
    EXPECT_NE(actor.HasCondition(eConditionType::Weaken), actor.HasCondition(eConditionType::Soften))
        << static_cast<int>(who);
    removeActor(actor);
  }
}

// ---- Incineration ----

TEST_F(TrapItemKindsTest, IncinerationBurnsThePlayerAndBakesTheBag) {
  player_->hp_ = 100;
  carry(eItemCategory::Food, kKeepingFood);
  // Blessing and frost are tested on one item: the blessing stops the baking, yet the fire still
  // thaws it.
  IItemImpl* frozen = carry(eItemCategory::Food, kKeepingFood, ItemStateFlags::Blessed | ItemStateFlags::Frozen);
  spring(TrapT::Incineration, *player_);
  EXPECT_LT(player_->hp_, 100);
  // The burn costs between 1 and 10 hp, depending on the draw.
  EXPECT_GE(player_->hp_, 100 - 10);
  EXPECT_EQ(bagTypes(), (std::vector<int>{kBakedFood, kKeepingFood})) << "the blessed one stays";
  EXPECT_FALSE(frozen->HasFlags(ItemStateFlags::Frozen));
  EXPECT_TRUE(logged("thawed"));

  // Flame absorption keeps the bag.
  orb(wear(*player_, eEquipSlot::Amulet), eOrbType::FlameAbsorption);
  // Added unblessed, so only the orb can keep it from baking. The first food is already baked and
  // the second is blessed.
  carry(eItemCategory::Food, kKeepingFood);
  spring(TrapT::Incineration, *player_);
  EXPECT_EQ(bagTypes(), (std::vector<int>{kBakedFood, kKeepingFood, kKeepingFood}));
}

TEST_F(TrapItemKindsTest, IncinerationBurnsTheFireFearingTypeUpWithoutAHit) {
  CActor& enemy = Put(A::Enemy, 4, 2);
  enemy.actorType_ = CIncinerationTrap::kBurntUpActorType;
  CTrapImpl& trap = lay(TrapT::Incineration, 4, 2);
  CCommandController steps;
  ASSERT_TRUE(trap.Activate(&steps, &enemy, 0.0f));
  // The steps are never played here: the death must be on record as soon as Activate returns, with
  // no killer.
  const auto& deaths = turns_->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u) << "recorded at once";
  EXPECT_EQ(deaths[0].victim, &enemy);
  EXPECT_EQ(deaths[0].killer, nullptr);
  EXPECT_EQ(deaths[0].attackType, 12);
  EXPECT_EQ(deaths[0].skillId, 644);
  const auto kinds = this->steps(steps);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "stand"), 0) << "it does not stand again";
}

// ---- Forgetting ----

TEST_F(TrapItemKindsTest, ForgettingTakesThePlayersKnowledgeUnlessRecorded) {
  constexpr int kDrug = static_cast<int>(eItemCategory::Drug);
  // One drug type stands in for the player's knowledge; bit 0x80 of its flags is set once it has
  // been forgotten.
  auto forgotten = [] {
    return (CDungeonItemManager::GetInstance()->GetUnidentifiedInfo().GetItemFlags(kDrug, 1) & 0x80) != 0;
  };
  ASSERT_FALSE(forgotten());
  IItemImpl& amulet = wear(*player_, eEquipSlot::Amulet);
  orb(amulet, eOrbType::Recording);
  spring(TrapT::Forgetting, *player_);
  EXPECT_FALSE(forgotten());
  EXPECT_TRUE(logged("kept " + player_->GetLogName()));

  // Takes off the amulet with the Recording orb, so the same trap now gets through.
  player_->equipment_ = {};
  spring(TrapT::Forgetting, *player_);
  EXPECT_TRUE(forgotten());
  EXPECT_TRUE(logged("forgot " + player_->GetLogName()));

  CActor& partner = Put(A::Friend, 4, 2);
  spring(TrapT::Forgetting, partner);
  EXPECT_TRUE(partner.HasCondition(eConditionType::Berserk));
}

// ---- Hunger ----

TEST_F(TrapItemKindsTest, HungerTakesFromTheSatietyLeftWhenItsStepComes) {
  GetFloorStatus()->floor = 0;  // a loss of 10
  player_->satiety_ = 100;
  CTrapImpl& trap = lay(TrapT::Hunger, 2, 2);
  CCommandController steps;
  ASSERT_TRUE(trap.Activate(&steps, player_, 0.0f));
  // Something else feeds or starves the player before the step comes.
  player_->satiety_ = 50;
  play(steps);
  // The loss of 10 comes off the 50 present when the step is played. A result fixed at activation
  // would have been 100 - 10 = 90.
  EXPECT_EQ(player_->satiety_, 40);
}

// ---- seen and unseen ----

// The same seed, seen and unseen: the same bag, equipment and place.
TEST_F(TrapItemKindsTest, SeenAndUnseenEndAlike) {
  // Holds copies of values rather than item pointers, because the second run empties the bag the
  // first one used.
  struct State {
    std::vector<int> bag;
    std::vector<uint16_t> flags;
    std::vector<bool> worn;
    int32_t aug = 0;
    int32_t hp = 0;
    QzPoint at;
    bool trapLies = false;
  };
  auto run = [this](TrapT type, bool seen) {
    emptyBag();
    player_->equipment_ = {};
    player_->hp_ = 100;
    Move(map_, *player_, 3, 3);
    player_->facing_ = 2;
    // Without a viewer the activation counts as unseen.
    map_.SetViewer(seen ? player_ : nullptr);
    carry(eItemCategory::Food, kSpoilingFood);
    carry(eItemCategory::Food, kKeepingFood, ItemStateFlags::Frozen);
    CEquipImpl& weapon = wearEquip(*player_, eEquipSlot::Weapon, 3);
    wearEquip(*player_, eEquipSlot::Shield, 3);
    CTrapImpl& trap = lay(type, 3, 3);
    // Seeded after all the setup, so both runs meet the trap with the same draws. If one path drew
    // once more than the other, later results could differ and show up below.
    GameRandom::Instance().setSeed(777);
    // forced_ is left alone here, unlike in spring, so whether the trap remains is part of the
    // comparison.
    fire(trap, *player_);
    State state;
    state.bag = bagTypes();
    for (IItemImpl* item : player_->inventory_->Items()) state.flags.push_back(item->flags_);
    for (eEquipSlot slot : {eEquipSlot::Weapon, eEquipSlot::Shield, eEquipSlot::Amulet}) {
      state.worn.push_back(player_->GetEquipment(slot) != nullptr);
    }
    state.aug = weapon.aug_;
    state.hp = player_->hp_;
    state.at = player_->GetPoints();
    state.trapLies = lies(trap);
    return state;
  };
  for (TrapT type : {TrapT::Blow, TrapT::Rotten, TrapT::SlipOn, TrapT::Rust, TrapT::Incineration}) {
    SCOPED_TRACE(static_cast<int>(type));
    const State seen = run(type, true);
    const State unseen = run(type, false);
    EXPECT_EQ(seen.bag, unseen.bag);
    EXPECT_EQ(seen.flags, unseen.flags);
    EXPECT_EQ(seen.worn, unseen.worn);
    EXPECT_EQ(seen.aug, unseen.aug);
    EXPECT_EQ(seen.hp, unseen.hp);
    EXPECT_EQ(seen.at, unseen.at);
    EXPECT_EQ(seen.trapLies, unseen.trapLies);
  }
}

}  // namespace
}  // namespace orrin::test
