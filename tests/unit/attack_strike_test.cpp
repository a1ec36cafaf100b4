// The weapon strike: the blow timeline, the reach orbs (Lengthen, BroadRange,
// Liberation), Sealed enemies, the log lines, Fatal and InvalidDeath, one
// death record per victim, healing from damage, one item lost per target,
// knock-back, the swing at the
// air, the front cell (Destruction, digging, the flames FlameAbsorption
// takes), the icicle a player's strike breaks, and the seen and the unseen
// strike ending alike for a seeded source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/blowoutaction.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/attack/strikeattack.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/itemfactory.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/actor/actorenums.h"
#include "game/dungeon/cell.h"
#include "game/item/item.h"
#include "game/sound/soundmanager.h"
#include "support/broken_walls.h"
#include "support/weapon_floor.h"

namespace orrin::test {
namespace {

using StrikeCell = Orrin::Primitive::QzPoint;
// Facings run clockwise from north as 0, with y growing southward: from (2, 2), 2 looks at (3, 2),
// 3 at the diagonal (3, 3) and 4 at (2, 3).
constexpr int kFaceEast = 2;

// Adds the strike's own helpers to the weapon floor. Tests either run a whole strike through
// Strike, or call Prepare alone and read the target and swing records, which are complete before
// anything is executed.
class StrikeAttackTest : public WeaponFloorTest {
 protected:
  // With no target given, the method finds its own targets from the user's cell, facing and orbs.
  bool Strike(CStrikeAttack& method, CActor& user, bool shown, IGameObj* target = nullptr) {
    return UseMethod(method, user, shown, target);
  }
  // The player at (2, 2) facing the direction, the cell in front a Wall when asked.
  CActor& Striker(int facing = kFaceEast, bool wallInFront = false) {
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = facing;
    // The facing has to be set before this line, since Front reads it to find the cell that
    // becomes the wall.
    if (wallInFront) Front(player)->SetCellType(eCellType::Wall);
    return player;
  }
  // The mask keeps the direction within 0 to 7. The actor must already stand on the map, because
  // its cell is used without a null check.
  CCell* Front(const CActor& player) const {
    return map.GetCellAt(player.GetPoints())->GetNeighbour(player.facing_ & 7);
  }
  // One flag per log line in written order, so comparing the whole vector checks the number of
  // lines, their order and where each one shows.
  std::vector<bool> LineFlags() const {
    std::vector<bool> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.backlogOnly);
    return out;
  }
  // Collects the delays of the queued sound steps with this id, in queue order. Steps of other
  // kinds fail the cast and are skipped; an empty result means the sound was never queued.
  std::vector<float> SoundDelays(int id) const {
    std::vector<float> delays;
    for (size_t i = 0; i < sequence_.GetStepCount(); ++i) {
      const auto* sound = dynamic_cast<const CCmdPlaySE*>(sequence_.GetStep(i));
      if (sound != nullptr && sound->GetId() == id) delays.push_back(sound->GetDelay());
    }
    return delays;
  }

};

// Times are in seconds. A swing that hits lands at 0.16 and ends 0.05 later, at 0.21; a second
// blow adds another 0.05, giving 0.26. A miss adds nothing and ends at 0.16. The second swing
// starts 0.06 plus the hit effect's length after the first and then takes its own 0.21.
TEST_F(StrikeAttackTest, TheBlowTimeline) {
  // Read from the effect itself, so the expected times follow when the effect's length changes.
  const float longest = CEffect::GetDuration(CStrikeAttack::kNormalHit.look.effectId);
  struct Case {
    const char* name;
    uint32_t raw;
    uint32_t multiple;  // MultipleAttack on the weapon
    int swings;
    // -1 stands for a target that no blow hit.
    float firstHit;
    std::vector<float> starts;
    std::vector<float> ends;
  };
  const Case cases[] = {
      {"one blow that hits", 0, 0, 1, 0.16f, {0.0f}, {0.21f}},
      {"one blow that misses: no offset", 99, 0, 1, -1.0f, {0.0f}, {0.16f}},
      {"two blows that hit", 0, 2, 1, 0.16f, {0.0f}, {0.26f}},
      {"two swings", 0, 0, 2, 0.16f, {0.0f, 0.06f + longest}, {0.21f, 0.06f + longest + 0.21f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    CActor& player = Striker();
    Place(eActorCategory::Enemy, 3, 2);
    // Without a multiple the player strikes with bare hands, which gives a single blow.
    if (c.multiple > 0) PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::MultipleAttack, c.multiple);
    CStrikeAttack method;
    // Must be set before Prepare, which lays out one swing record per swing.
    method.swingCount_ = c.swings;
    method.Prepare(&player, nullptr, &sequence_);
    ASSERT_TRUE(method.CanExecute());
    // The size is asserted, not merely expected, because the next line indexes the first record. A
    // miss still leaves a record for its target.
    ASSERT_EQ(method.GetTargetRecords().size(), 1u);
    EXPECT_FLOAT_EQ(method.GetTargetRecords()[0].firstHitTime, c.firstHit);
    ASSERT_EQ(method.GetSwingRecords().size(), c.starts.size());
    for (size_t s = 0; s < c.starts.size(); ++s) {
      // Compared with a tolerance, since the times are sums of floats and may differ in the last
      // digits.
      EXPECT_NEAR(method.GetSwingRecords()[s].startTime, c.starts[s], 1e-5f) << "swing " << s;
      EXPECT_NEAR(method.GetSwingRecords()[s].endTime, c.ends[s], 1e-5f) << "swing " << s;
    }
  }
}

// Counts recorded targets, not hits. In the diagonal cases the player at (2, 2) faces (3, 3) and
// the wall at (3, 2) touches the corner between them: an ordinary weapon gets no target,
// Liberation gets one.
TEST_F(StrikeAttackTest, ReachOrbsChooseTheTargets) {
  struct Case {
    const char* name;
    eOrbType orb;  // Heal: none that widens
    std::vector<StrikeCell> enemies;
    std::vector<StrikeCell> walls;
    int facing;
    size_t targets;
  };
  const Case cases[] = {
      {"the cell in front only", eOrbType::Heal, {{3, 2}, {4, 2}}, {}, kFaceEast, 1},
      {"Lengthen reaches one further through the first", eOrbType::Lengthen, {{3, 2}, {4, 2}}, {}, kFaceEast, 2},
      {"BroadRange takes both sides", eOrbType::BroadRange, {{3, 1}, {3, 2}, {3, 3}}, {}, kFaceEast, 3},
      {"a wall corner stops a diagonal", eOrbType::Heal, {{3, 3}}, {{3, 2}}, 3, 0},
      {"Liberation strikes past it", eOrbType::Liberation, {{3, 3}}, {{3, 2}}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Striker(c.facing);
    for (const StrikeCell& at : c.enemies) Place(eActorCategory::Enemy, at.x, at.y);
    for (const StrikeCell& at : c.walls) map.SetCellTypeAt(at.x, at.y, eCellType::Wall);
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), c.orb, 1);
    CStrikeAttack method;
    method.Prepare(&player, nullptr, &sequence_);
    // Holds even for the case with no targets: a blocked strike can still be carried out.
    ASSERT_TRUE(method.CanExecute());
    EXPECT_EQ(method.GetTargetRecords().size(), c.targets);
  }
}

// Here the enemy is the striker and the player its target. MultipleAttack 3 gives three blows in
// one swing, and the Sealed condition cuts them to one though the orb is still on the weapon.
TEST_F(StrikeAttackTest, ASealedEnemyStrikesOncePerSwing) {
  for (const bool sealed : {false, true}) {
    SCOPED_TRACE(sealed ? "sealed" : "free");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
    enemy.facing_ = kFaceEast;
    Place(eActorCategory::Player, 3, 2);
    PutWeaponOrb(Wear(enemy, eEquipSlot::Weapon), eOrbType::MultipleAttack, 3);
    if (sealed) enemy.conditions_.Add(static_cast<int>(eConditionType::Sealed), -1, true);
    CStrikeAttack method;
    method.Prepare(&enemy, nullptr, &sequence_);
    ASSERT_TRUE(method.CanExecute());
    // The results hold one entry per blow, whether it hit or missed, so their number is the number
    // of blows.
    EXPECT_EQ(method.GetTargetRecords()[0].results.size(), sealed ? 1u : 3u);
  }
}

// A lone hit goes straight to the screen. As soon as there are several hits, each one is kept for
// the backlog and one closing line sums them up: the total for a single target, the average for
// several. Two blows on one enemy therefore give two backlog lines and one shown line.
TEST_F(StrikeAttackTest, LogLinesByTheNumberOfHits) {
  struct Case {
    const char* name;
    std::vector<StrikeCell> enemies;
    eOrbType orb;
    uint32_t number;
    std::vector<bool> backlogOnly;  // per line, in order
    std::string last;               // what the last line holds
  };
  const Case cases[] = {
      {"one hit: one line on screen", {{3, 2}}, eOrbType::Heal, 0, {false}, " hits "},
      {"two blows on one: blows to the backlog, the total on screen", {{3, 2}}, eOrbType::MultipleAttack, 2,
       {true, true, false}, " in all"},
      {"two targets: the average line", {{3, 1}, {3, 2}}, eOrbType::BroadRange, 1, {true, true, false}, " each on average"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Striker();
    for (const StrikeCell& at : c.enemies) Place(eActorCategory::Enemy, at.x, at.y);
    // A number of 0 means no weapon at all, and the case's orb is then ignored.
    if (c.number > 0) PutWeaponOrb(Wear(player, eEquipSlot::Weapon), c.orb, c.number);
    CStrikeAttack method;
    ASSERT_TRUE(Strike(method, player, true));
    EXPECT_EQ(LineFlags(), c.backlogOnly);
    const std::vector<std::string> lines = LogLines();
    // Stops the case here when the log is empty, as back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(c.last), std::string::npos) << lines.back();
  }
}

// Several causes of death can meet in one strike: two blows and a certain Fatal. The victim must
// still be recorded once. With 1 HP the blows alone are enough to kill, and Fatal must not add a
// second record; with InvalidDeath there must be no record.
TEST_F(StrikeAttackTest, FatalDefeatsOnceAndNeverPastInvalidDeath) {
  struct Case {
    const char* name;
    bool invalidDeath;
    int hp;
    size_t deaths;
  };
  const Case cases[] = {
      {"Fatal strikes down", false, 100, 1},
      {"InvalidDeath holds", true, 100, 0},
      {"killed by the blows: one record", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Striker();
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    enemy.hp_ = c.hp;
    // Stable states are bits numbered by their enum value, so the value is shifted into place
    // before it is set.
    if (c.invalidDeath) enemy.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    PutWeaponOrb(weapon, eOrbType::Fatal, 100);
    // The second blow gives the strike another chance to report the same death twice.
    PutWeaponOrb(weapon, eOrbType::MultipleAttack, 2);
    CStrikeAttack method;
    ASSERT_TRUE(Strike(method, player, true));
    const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
    // Asserted before the loop's last block reads the first record.
    ASSERT_EQ(deaths.size(), c.deaths);
    if (c.deaths == 1) {
      EXPECT_EQ(deaths[0].victim, &enemy);
      EXPECT_EQ(deaths[0].killer, &player);
    }
  }
}

// The expected HP is 50 plus the fixed amount plus the share of the damage. Heal 7 gives 57
// whatever the blow did; Healing 100 after a blow of, say, 8 damage gives 50 + 100 * 8 / 100 = 58.
TEST_F(StrikeAttackTest, HealingOrbsHealTheAttackerAfterAHit) {
  struct Case {
    const char* name;
    eOrbType orb;
    uint32_t number;
    uint32_t raw;         // 0 hits, 99 misses
    int fixed;            // HP a hit heals whatever its damage
    int percentOfDamage;  // and the share of its damage
  };
  const Case cases[] = {
      {"Heal: a fixed amount", eOrbType::Heal, 7, 0, 7, 0},
      {"Healing: the damage dealt", eOrbType::Healing, 100, 0, 0, 100},
      {"a miss heals nothing", eOrbType::Heal, 7, 99, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    CActor& player = Striker();
    // Starts well below the expected result, so that what is healed shows in full.
    player.hp_ = 50;
    Place(eActorCategory::Enemy, 3, 2);
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), c.orb, c.number);
    CStrikeAttack method;
    ASSERT_TRUE(Strike(method, player, true));
    ASSERT_EQ(method.GetTargetRecords().size(), 1u);
    // Taken from the strike's own record, so the test does not depend on the damage formula.
    const int damage = method.GetTargetRecords()[0].results[0].damage;
    EXPECT_EQ(player.hp_, 50 + c.fixed + c.percentOfDamage * damage / 100);
    // Without this check a blow of zero damage would satisfy the Healing case with nothing healed.
    if (c.percentOfDamage > 0) {
      EXPECT_GT(damage, 0);
    }
  }
}

// The two orbs work in opposite directions: the weapon's passes its condition on to the target,
// while the amulet on the target sends its own back to the striker. The last case wears both and
// misses, which shows that each of them needs a hit.
TEST_F(StrikeAttackTest, ConditionOrbsAfterAHit) {
  struct Case {
    const char* name;
    bool weaponOrb;       // CondAdd on the striker's weapon
    bool retribution;     // Retribution on the target's amulet
    uint32_t raw;         // 0 hits, 99 misses
    bool targetAfflicted;
    bool strikerAfflicted;
  };
  const Case cases[] = {
      {"the weapon's orb afflicts the target", true, false, 0, true, false},
      {"the target's Retribution turns on the striker", false, true, 0, false, true},
      {"a miss passes nothing", true, true, 99, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    CActor& player = Striker();
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    // A failed assertion inside this lambda leaves only the lambda, and the case goes on without
    // the orb.
    auto putCondition = [](IItemImpl& item, eOrbType type) {
      std::unique_ptr<OrbData> made = CreateOrbData(static_cast<int32_t>(type));
      auto* orb = dynamic_cast<ConditionOrb*>(made.get());
      ASSERT_NE(orb, nullptr);
      orb->target = static_cast<uint8_t>(eConditionType::Confusion);
      // A full rate leaves the hit or the miss to decide the outcome.
      orb->rate = 100;
      orb->turn = 5;
      // The fields are filled in first, because this line hands ownership of the orb to the item.
      item.AppendOrb(std::move(made));
    };
    if (c.weaponOrb) putCondition(Wear(player, eEquipSlot::Weapon), eOrbType::CondAdd);
    if (c.retribution) putCondition(Wear(enemy, eEquipSlot::Amulet), eOrbType::Retribution);
    CStrikeAttack method;
    ASSERT_TRUE(Strike(method, player, true));
    EXPECT_EQ(enemy.HasCondition(eConditionType::Confusion), c.targetAfflicted);
    EXPECT_EQ(player.HasCondition(eConditionType::Confusion), c.strikerAfflicted);
  }
}

// Creation of dropped items is replaced by a counter, so the test sees how often the strike asks
// for one. Each target gives up one item at most, however many blows land on it, and none if it is
// already marked as having dropped.
TEST_F(StrikeAttackTest, TheLostOrbTakesOneItemPerTarget) {
  struct Case {
    const char* name;
    uint32_t raw;  // 0 hits, 99 misses
    std::vector<StrikeCell> enemies;
    bool droppedBefore;
    int made;  // items made to drop
  };
  const Case cases[] = {
      {"two blows on one target: one item", 0, {{3, 2}}, false, 1},
      {"a target that dropped before: none", 0, {{3, 2}}, true, 0},
      {"two targets: one each", 0, {{3, 1}, {3, 2}}, false, 2},
      {"a miss: none", 99, {{3, 2}}, false, 0},
  };
  // Static, so that the captureless lambda below can return its address and the entry outlives
  // each case.
  static ItemTableEntry loaf;
  // A full copy of the shared services, put back after each strike so that the replacements do not
  // leak into other tests.
  const ActorServices saved = ActorServices::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    CActor& player = Striker();
    for (const StrikeCell& at : c.enemies) {
      CActor& enemy = Place(eActorCategory::Enemy, at.x, at.y);
      if (c.droppedBefore) enemy.stateFlags_ |= ActorState::DroppedItem;
    }
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    PutWeaponOrb(weapon, eOrbType::MultipleAttack, 2);
    PutWeaponOrb(weapon, eOrbType::BroadRange, 1);
    // At 100 the orb works on a hit, so the limit per target is what holds the count down.
    PutWeaponOrb(Wear(player, eEquipSlot::Amulet), eOrbType::Lost, 100);
    int made = 0;
    ActorServices::getInstance().floorDrops = [] {
      return std::optional<FloorDropRules>(FloorDropRules{0, 0, 0, [](int) { return &loaf; }});
    };
    ActorServices::getInstance().createFromItemDesc = [&made](const ItemTableEntry&) -> IItemImpl* {
      // Counts the request and returns null, so no item comes into being or lands on the floor.
      ++made;
      return nullptr;
    };
    CStrikeAttack method;
    const bool struck = Strike(method, player, true);
    // Restored before any assertion that could leave the test: the replacement refers to the local
    // counter, which would be gone by then.
    ActorServices::getInstance() = saved;
    ASSERT_TRUE(struck);
    ASSERT_EQ(method.GetTargetRecords().size(), c.enemies.size());
    // Shows that both blows were struck, so a count of one comes from the limit and not from a
    // missing second blow.
    EXPECT_EQ(method.GetTargetRecords()[0].results.size(), 2u) << "two blows";
    EXPECT_EQ(made, c.made);
  }
}

// Knock-back comes from the BlowOut orb or from the target's Pygmy condition, and InvalidBlow
// holds the target in place even at a BlowOut of 100.
TEST_F(StrikeAttackTest, KnockBackByOrbOrAPygmysEvenChance) {
  // A Pygmy's chance is the generator's: two raw draws as a fraction of 2^64
  // below one half. A wall at (4,2) stops the knocked enemy at (3,2).
  struct Case {
    const char* name;
    // Both draws return this same value. 0x7FFFFFFF twice makes 0x7FFFFFFF7FFFFFFF, just below
    // 2^63 and so under one half; 0x80000000 twice makes 0x8000000080000000, just above it.
    uint32_t raw;
    uint32_t blow;
    bool pygmy;
    bool invalidBlow;
    bool moved;
  };
  const Case cases[] = {
      {"BlowOut", 0, 100, false, false, true},
      {"no orb", 0, 0, false, false, false},
      {"a Pygmy, the draws just under one half", 0x7FFFFFFFu, 0, true, false, true},
      {"a Pygmy, the draws at one half", 0x80000000u, 0, true, false, false},
      {"InvalidBlow", 0, 100, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    // Placed one cell further west than Striker does, which leaves the enemy at (2, 2) exactly one
    // free cell before the wall.
    CActor& player = Place(eActorCategory::Player, 1, 2);
    player.facing_ = kFaceEast;
    CActor& enemy = Place(eActorCategory::Enemy, 2, 2);
    map.GetCell(4, 2)->SetCellType(eCellType::Wall);
    if (c.blow > 0) PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::BlowOut, c.blow);
    if (c.pygmy) enemy.conditions_.Add(static_cast<int>(eConditionType::Pygmy), -1, true);
    if (c.invalidBlow) enemy.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidBlow);
    CStrikeAttack method;
    ASSERT_TRUE(Strike(method, player, true));
    EXPECT_EQ(enemy.GetPoints().x, c.moved ? 3 : 2);
    const std::vector<std::string> lines = LogLines();
    // The word appears in the log only when the enemy was driven against the wall, so it must go
    // together with the move.
    const bool slammed = std::any_of(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.find("knocked") != std::string::npos; });
    EXPECT_EQ(slammed, c.moved) << "the knock-back hurts against the wall";
  }
}

// A swing with no target still plays its sound, and it still uses up the ThreeStepKiller charge.
// The test prepares, executes and advances the sequence by hand instead of using Strike, because
// it has to look at the condition while the sequence is under way.
TEST_F(StrikeAttackTest, AStrikeAtTheAirStillSwingsAndSpendsTheCharge) {
  CActor& player = Striker();
  player.conditions_.Add(static_cast<int>(eConditionType::ThreeStepKiller), -1, true);
  // A count of 3 is a full charge, which the check after Prepare sees as a critical rate of 100.
  player.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter = 3;
  CStrikeAttack method;
  sequence_.Clear();
  method.Prepare(&player, nullptr, &sequence_);
  EXPECT_EQ(method.criticalRate_, 100);
  ASSERT_TRUE(method.CanExecute());
  EXPECT_TRUE(method.GetTargetRecords().empty());
  // Set directly, since Strike, which takes it as an argument, is bypassed here.
  method.shown_ = true;
  method.Execute();
  // One swing, one sound, with no delay; more entries would mean a swing was heard twice.
  EXPECT_EQ(SoundDelays(CStrikeAttack::kSwingSe), std::vector<float>{0.0f});
  sequence_.Start();
  // These few frames stay short of the 0.16 s at which a blow lands, so the charge must still be
  // there.
  for (int frame = 0; frame < 5 && !sequence_.IsFinished(); ++frame) sequence_.Update(kFrame);
  EXPECT_TRUE(player.HasCondition(eConditionType::ThreeStepKiller)) << "not before 0.16 s";
  // The limit keeps a sequence that never finishes from hanging the test.
  for (int frame = 0; frame < 5000 && !sequence_.IsFinished(); ++frame) sequence_.Update(kFrame);
  EXPECT_FALSE(player.HasCondition(eConditionType::ThreeStepKiller)) << "the front-cell step spent it";
}

// A strike's target may be a landform as well as an actor: the icicle is the one recorded target,
// and it breaks in the same way whether the strike is seen or not.
TEST_F(StrikeAttackTest, ThePlayersStrikeBreaksAnIcicleInFront) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "seen" : "unseen");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    FloorPopulation population;
    population.objects = objects;
    // The map creates landforms through this function, so the population must be set before
    // CreateLandform is called below.
    population.makeLandform = [this](int32_t type) { return objects->CreateLandform(type); };
    map.SetPopulation(population);
    CActor& player = Striker();
    const StrikeCell front{3, 2};
    CLandform* icicle = map.CreateLandform(static_cast<int>(eLandformType::Icicle), front, PlaceExact);
    ASSERT_NE(icicle, nullptr);
    CStrikeAttack method;
    ASSERT_TRUE(Strike(method, player, shown));
    ASSERT_EQ(method.GetTargetRecords().size(), 1u);
    EXPECT_EQ(method.GetTargetRecords()[0].target, icicle);
    // Two separate effects are checked: the object is released, and the cell no longer lists it.
    EXPECT_TRUE(icicle->IsReleased());
    EXPECT_EQ(map.GetCellAt(front)->GetObj(eGameObjType::Landform), nullptr);
  }
}

// Runs the same strike twice from one seed, first seen and then unseen, and compares everything
// that counts for play. Equal HP alone would not be enough: an additional or missing draw would
// shift the generator and change later turns, so the number of draws is compared too.
TEST_F(StrikeAttackTest, SeenAndUnseenStrikesEndAlike) {
  struct Outcome {
    std::vector<int> hp;
    std::vector<StrikeCell> cells;
    std::vector<std::string> lines;
    size_t deaths = 0;
    int draws = 0;
  };
  std::vector<Outcome> outcomes;
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "seen" : "unseen");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // Seeded draws vary from call to call, unlike the fixed raw value of the other tests, so a
    // change in the order of draws can show up in the results.
    draws_.Seed(1234);
    CActor& player = Striker();
    player.hp_ = 40;
    std::vector<CActor*> enemies = {&Place(eActorCategory::Enemy, 3, 1), &Place(eActorCategory::Enemy, 3, 2),
                                    &Place(eActorCategory::Enemy, 3, 3)};
    // Weak enough that this enemy may fall during the strike, which brings deaths into the
    // comparison.
    enemies[1]->hp_ = 12;
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    PutWeaponOrb(weapon, eOrbType::BroadRange, 1);
    PutWeaponOrb(weapon, eOrbType::MultipleAttack, 2);
    PutWeaponOrb(weapon, eOrbType::Heal, 3);
    // Partial chances for Fatal and BlowOut make the outcome hang on the draws instead of being
    // certain either way.
    PutWeaponOrb(weapon, eOrbType::Fatal, 20);
    PutWeaponOrb(weapon, eOrbType::BlowOut, 40);
    CStrikeAttack method;
    method.swingCount_ = 2;
    ASSERT_TRUE(Strike(method, player, shown));
    Outcome out;
    out.hp.push_back(player.hp_);
    for (const CActor* enemy : enemies) {
      out.hp.push_back(enemy->hp_);
      out.cells.push_back(enemy->GetPoints());
    }
    out.lines = LogLines();
    // Sorted because only the content of the lines has to match; the order in which the two modes
    // write them is left open.
    std::sort(out.lines.begin(), out.lines.end());
    out.deaths = turns->GetRunner().GetDeaths().size();
    out.draws = draws_.count;
    outcomes.push_back(out);
  }
  EXPECT_EQ(outcomes[0].hp, outcomes[1].hp);
  EXPECT_EQ(outcomes[0].cells, outcomes[1].cells);
  EXPECT_EQ(outcomes[0].lines, outcomes[1].lines);
  EXPECT_EQ(outcomes[0].deaths, outcomes[1].deaths);
  EXPECT_EQ(outcomes[0].draws, outcomes[1].draws);
  // Guards against a run that draws nothing, for which equal counts would prove nothing.
  EXPECT_GT(outcomes[0].draws, 0);
}

// ---- the front cell ----

class StrikeFrontCellTest : public StrikeAttackTest {
 protected:
  // The base fixture comes first, since the population is laid on the floor that it sets up.
  void SetUp() override {
    StrikeAttackTest::SetUp();
    UseFloorPopulation();
  }
  // A fresh case on the same floor parts (the layer and minimap set once).
  void FreshFrontCase() {
    // The population is applied again after each fresh start, as SetUp does for the first one.
    StartFreshCase();
    UseFloorPopulation();
  }
  static bool HasOrb(const IItemImpl& item, eOrbType type) { return item.FindOrb(static_cast<int>(type)) != nullptr; }
  // This overload hides the base one of the same name, hence the qualified call. It strikes unseen
  // with a new method each time, so nothing carries over from an earlier strike.
  bool Strike(CActor& player) {
    CStrikeAttack method;
    return StrikeAttackTest::Strike(method, player, false);
  }

  // Handed by pointer to FitWallBreakParts; as members of the fixture they last through every case
  // of a test.
  std::vector<StrikeCell> redrawn_;
  int rebuilds_ = 0;
};

// The chance is a draw below ten: 9 breaks the wall and 10 does not. A diagonal wall stays even on
// a draw of 0. The shop case breaks its wall too, and the warning is the only line logged.
TEST_F(StrikeFrontCellTest, DestructionBreaksAWallFacedStraightOnByChance) {
  FitWallBreakParts(map, &redrawn_, &rebuilds_);
  struct Case {
    const char* name;
    uint32_t raw;
    int facing;
    bool shop;
    bool broken;
  };
  const Case cases[] = {
      {"a draw under ten, facing east", 9, kFaceEast, false, true},
      {"a draw of ten", 10, kFaceEast, false, false},
      {"facing north-east", 0, 1, false, false},
      {"in a shop: the keeper warns", 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshFrontCase());
    ASSERT_NO_FATAL_FAILURE(attackTexts_.set({{"const_g_pszShopMessage_Warning", "Hands off my walls"}}));
    if (c.shop) map.GetRoom(0).kind = eRoomType::Shop;
    draws_.raw = c.raw;
    CActor& player = Striker(c.facing, true);
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::Destruction, 1);
    ASSERT_TRUE(Strike(player));
    EXPECT_EQ(Front(player)->GetCellType() != eCellType::Wall, c.broken);
    // Sound effect 28 must be played exactly when something breaks, and be absent otherwise.
    EXPECT_EQ(Played(CSoundManager::SoundEffect, 28), c.broken);
    EXPECT_EQ(LogLines(), c.shop ? std::vector<std::string>{"Hands off my walls"} : std::vector<std::string>{});
  }
}

// The draw of 99 would be too high to break a wall, yet the item and the landform still go, so
// clearing the cell depends neither on that chance nor on a hit. Traps and stairs stay while the
// landform on the same cell is removed.
TEST_F(StrikeFrontCellTest, DestructionClearsTheFrontCellButTraps) {
  struct Case {
    const char* name;
    bool orb;
    eItemCategory category;
    int type;
    bool itemGone;
    bool landformGone;
  };
  const Case cases[] = {
      {"a loose item and a landform go", true, eItemCategory::Weapon, 1, true, true},
      {"a trap stays", true, eItemCategory::Trap, 1, false, true},
      {"stairs stay", true, eItemCategory::Stair, 0, false, true},
      {"without the orb nothing goes", false, eItemCategory::Weapon, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshFrontCase());
    draws_.raw = 99;  // the strike misses
    CActor& player = Striker();
    if (c.orb) PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::Destruction, 1);
    // Both are put on the struck cell, so each case shows which of the two the orb takes.
    CItem* item = PutItem(c.category, c.type, {3, 2});
    CLandform* fog = PutLandform(eLandformType::PoisonFog, {3, 2});
    ASSERT_TRUE(item != nullptr && fog != nullptr);
    ASSERT_TRUE(Strike(player));
    EXPECT_EQ(item->IsReleased(), c.itemGone);
    EXPECT_EQ(map.GetCell(3, 2)->GetObj(eGameObjType::Item) == nullptr, c.itemGone);
    EXPECT_EQ(map.GetCell(3, 2)->GetObj(eGameObjType::Landform) == nullptr, c.landformGone);
    EXPECT_EQ(Played(CSoundManager::SoundEffect, 28), c.itemGone || c.landformGone) << "every break is heard";
  }
}

// A missed blow is enough to reveal the trap; what matters is who strikes.
TEST_F(StrikeFrontCellTest, OnlyThePlayersStrikeRevealsAHiddenTrapInFront) {
  struct Case {
    const char* name;
    eActorCategory striker;
    bool revealed;
  };
  const Case cases[] = {
      {"the player's blow", eActorCategory::Player, true},
      {"an enemy's blow", eActorCategory::Enemy, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshFrontCase());
    draws_.raw = 99;  // the strike misses
    CActor& striker = c.striker == eActorCategory::Player ? Striker() : Place(c.striker, 2, 2);
    // Striker has already turned the player east; an enemy from Place has not been turned, so the
    // facing is set for both.
    striker.facing_ = kFaceEast;
    CItem* item = PutItem(eItemCategory::Trap, 3, {3, 2});
    ASSERT_NE(item, nullptr);
    CTrapImpl* trap = AsTrap(item->GetImpl());
    ASSERT_NE(trap, nullptr);
    // The trap has to start hidden, or the player's case would pass without a reveal.
    ASSERT_FALSE(trap->IsDetected());
    ASSERT_TRUE(Strike(striker));
    // The reveal plays beside the action queue.
    CActionManager* actions = CActionManager::GetInstance();
    // Runs the actions until Update reports them done, with a limit against an endless loop. The
    // trap is checked only afterwards, because the strike itself may return before the reveal has
    // played.
    for (int frame = 0; frame < 1000 && !actions->Update(kFrame); ++frame) {
    }
    EXPECT_EQ(trap->IsDetected(), c.revealed);
  }
}

// Digging may come from the weapon, the shield or bare hands. One orb at most wears off after a
// break: the weapon's if it has one, otherwise the shield's. Hands break walls but leave traps,
// and where nothing breaks nothing wears, even on a draw of 0.
TEST_F(StrikeFrontCellTest, DiggingBreaksWallsAndTrapsAndMayWearItsOrbOff) {
  FitWallBreakParts(map, &redrawn_, &rebuilds_);
  struct Case {
    const char* name;
    bool weaponOrb, shieldOrb, byHand;
    int facing;
    bool wall, trap;
    uint32_t raw;  // 0: the orb wears off after a break; 99: it stays
    bool broken, trapGone, weaponOrbLeft, shieldOrbLeft;
  };
  const Case cases[] = {
      {"the weapon's orb breaks the wall and wears off", true, true, false, kFaceEast, true, false, 0,
       true, false, false, true},
      {"the orb stays on a draw of five or more", true, false, false, kFaceEast, true, false, 99,
       true, false, true, false},
      {"the shield's orb wears off when the weapon has none", false, true, false, kFaceEast, true, false, 0,
       true, false, false, false},
      {"by hand, facing south", false, false, true, 4, true, false, 0, true, false, false, false},
      {"neither orb nor hand digging", false, false, false, kFaceEast, true, false, 0,
       false, false, false, false},
      {"a diagonal wall stays and nothing wears", true, false, false, 3, true, false, 0,
       false, false, true, false},
      {"the orb takes a trap in front", true, false, false, kFaceEast, false, true, 99,
       false, true, true, false},
      {"a trap taken wears the orb too", true, false, false, kFaceEast, false, true, 0,
       false, true, false, false},
      {"by hand a trap stays", false, false, true, kFaceEast, false, true, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshFrontCase());
    ASSERT_NO_FATAL_FAILURE(attackTexts_.set({{"const_g_pszItemBreakMessage_1", "The {0} orb wore off"}}));
    draws_.raw = c.raw;
    route.handDigging = c.byHand;
    CActor& player = Striker(c.facing, c.wall);
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    IItemImpl& shield = Wear(player, eEquipSlot::Shield);
    if (c.weaponOrb) PutWeaponOrb(weapon, eOrbType::Digging, 1);
    if (c.shieldOrb) PutWeaponOrb(shield, eOrbType::Digging, 1);
    // Null in the cases without a trap, which the check further down relies on.
    CItem* trap = c.trap ? PutItem(eItemCategory::Trap, 1, Front(player)->GetPoint()) : nullptr;
    ASSERT_TRUE(Strike(player));
    // Skipped in the trap cases: their front cell is open from the start and would wrongly count
    // as a broken wall.
    if (c.wall) {
      EXPECT_EQ(Front(player)->GetCellType() != eCellType::Wall, c.broken);
    }
    if (trap != nullptr) {
      EXPECT_EQ(trap->IsReleased(), c.trapGone);
    }
    EXPECT_EQ(Played(CSoundManager::SoundEffect, 28), c.broken || c.trapGone);
    EXPECT_EQ(HasOrb(weapon, eOrbType::Digging), c.weaponOrbLeft);
    EXPECT_EQ(HasOrb(shield, eOrbType::Digging), c.shieldOrbLeft);
    // In the first case both items carry the orb but only the weapon's goes, so this is true and
    // exactly one line is expected. In the diagonal case the orb remains and the log must stay
    // empty.
    const bool worn = (c.weaponOrb && !c.weaponOrbLeft) || (c.shieldOrb && !c.shieldOrbLeft);
    EXPECT_EQ(LogLines().size(), worn ? 1u : 0u);
    // The count above is only expected, not asserted, so the log may still be empty here and has
    // to be checked before it is indexed.
    if (worn && !LogLines().empty()) {
      EXPECT_NE(LogLines()[0].find("orb wore off"), std::string::npos);
    }
  }
}

// Each flame taken heals 5 percent of the maximum HP. The first case counts the two neighbours and
// the striker's own fire, 3 * 5 = 15; the third has no fire of its own, but the struck Jarvessa
// makes up the third flame. Without the mark on the striker's cell the neighbours are left burning
// and only its own fire counts, for 5.
TEST_F(StrikeFrontCellTest, FlameAbsorptionTakesTheFiresAroundTheStriker) {
  const int jarvessa = ActorTypeNamed("Jarvessa");
  // A negative number means the name was not found, and the cases below would then place an actor
  // of no valid type.
  ASSERT_GE(jarvessa, 0);
  struct Case {
    const char* name;
    bool besideFire;  // the striker's cell carries the mark of a fire beside it
    bool ownFire;
    int targetType;
    int heal;           // 5 per flame of a maximum HP of 100
    bool neighboursGone;
  };
  const Case cases[] = {
      {"beside a fire: the neighbours' fires and its own", true, true, 1, 15, true},
      {"not beside a fire: its own cell only", false, true, 1, 5, false},
      {"a struck Jarvessa counts too", true, false, jarvessa, 15, true},
      {"no fire, no Jarvessa", false, false, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(FreshFrontCase());
    CActor& player = Striker();
    player.maxHp_ = 100;
    player.hp_ = 50;
    CActor& target = Place(eActorCategory::Enemy, 3, 2, c.targetType);
    // Enough HP to outlast the blow, so the target's death does not disturb the result.
    target.hp_ = target.maxHp_ = 1000;
    PutWeaponOrb(Wear(player, eEquipSlot::Amulet), eOrbType::FlameAbsorption, 1);
    // One fire lies diagonally and one straight beside the striker, so both kinds of neighbour are
    // covered.
    std::vector<CLandform*> around = {PutLandform(eLandformType::Fire, {1, 1}),
                                      PutLandform(eLandformType::Fire, {2, 3})};
    CLandform* own = c.ownFire ? PutLandform(eLandformType::Fire, {2, 2}) : nullptr;
    CCell* cell = map.GetCell(2, 2);
    // Set or cleared explicitly once the fires are placed, so the mark is what the case asks for
    // whatever the cell held before. The casts are needed because bit operations on small integers
    // yield int.
    cell->terrainFlags_ = c.besideFire ? static_cast<uint8_t>(cell->terrainFlags_ | TerrainBesideFire)
                                       : static_cast<uint8_t>(cell->terrainFlags_ & ~TerrainBesideFire);
    ASSERT_TRUE(Strike(player));
    EXPECT_EQ(player.hp_, 50 + c.heal);
    for (CLandform* fire : around) EXPECT_EQ(fire->IsReleased(), c.neighboursGone);
    if (own != nullptr) {
      EXPECT_TRUE(own->IsReleased());
    }
  }
}

// Weapon type 1 names its hit and its swing; type 2's hit names a sound
// only (Lua lists types from 1).
class StrikeRecordTest : public StrikeAttackTest {
 protected:
  // Adds to the first chunk the entries for two more weapons. Desc[2] is type 1 and Desc[3] is
  // type 2; the empty swing table of type 2 leaves the standard swing sound in place.
  void AddItemLua(std::vector<std::string>& chunks) override {
    chunks[0] +=
        "Desc[2] = { { hit = { effect = 62, se = 17, color = { 1.0, 0.0, 0.0, 1.0 } }, swing = { se = 9 } } }\n"
        "Desc[3] = { { hit = { se = 17 }, swing = {} } }\n";
  }
  // Equips a weapon of the given type. The wearer gets a plain pointer while items_ keeps
  // ownership; moving the unique_ptr does not move the item, so the pointer in the equipment slot
  // stays valid.
  IItemImpl& WearWeaponType(CActor& wearer, int type) {
    std::unique_ptr<IItemImpl> made = CreateItemImpl(static_cast<int>(eItemCategory::Weapon), type);
    EXPECT_TRUE(made && made->Init(static_cast<int>(eItemCategory::Weapon), type));
    wearer.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = made.get();
    wearers_.push_back(&wearer);
    items_.push_back(std::move(made));
    return *items_.back();
  }
};

// Each field falls back on its own: type 2 names a hit sound but no effect, so it gets sound 17
// with the standard effect, no colour and the standard swing sound.
TEST_F(StrikeRecordTest, TheWeaponsRecordsChooseTheHitAndTheSwing) {
  struct Case {
    const char* name;
    int weaponType;  // 0: bare hands
    int32_t effect;
    int32_t se;
    // -1 means no colour of its own. Red { 1.0, 0.0, 0.0, 1.0 } becomes 0x0000FF, with red in the
    // lowest byte and the alpha left out.
    int32_t colour;
    int32_t swingSe;
  };
  const Case cases[] = {
      {"bare hands", 0, CStrikeAttack::kNormalHit.look.effectId, CStrikeAttack::kNormalHit.seId, -1, CStrikeAttack::kSwingSe},
      {"both records", 1, 62, 17, 0x0000FF, 9},
      {"a hit without an effect keeps the standard one", 2, CStrikeAttack::kNormalHit.look.effectId, 17, -1,
       CStrikeAttack::kSwingSe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    if (c.weaponType > 0) WearWeaponType(player, c.weaponType);
    CStrikeAttack method;
    // Prepare alone settles the looks and sounds, so no target is needed and nothing is executed.
    method.Prepare(&player, nullptr, &sequence_);
    EXPECT_EQ(method.hitEffects_[0].look.effectId, c.effect);
    EXPECT_EQ(method.hitEffects_[0].seId, c.se);
    EXPECT_EQ(method.hitEffects_[0].look.colour, c.colour);
    EXPECT_EQ(method.swingSe_, c.swingSe);
    // The first entry is the normal hit and the second the critical one, which the weapon's
    // records leave untouched.
    EXPECT_EQ(method.hitEffects_[1].look.effectId, CStrikeAttack::kCriticalHit.look.effectId) << "the critical look stays";
  }
}

}  // namespace
}  // namespace orrin::test
