// The normal attack: swings and targets, the animated sequence (rush, voice,
// misses, messages, hit times), the unseen form, ThreeStepKiller's strike on
// every hostile neighbour, the reach orbs (BroadRange, Lengthen,
// PenetrationActor, RemoteAttack), landforms struck or lunged at, and the
// after-hit orbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/action/attackaction.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/actor/damagepopup.h"
#include "game/attack/generalattack.h"
#include "game/battle/battlerandom.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/dictionaries/itemenums.h"
#include "game/item/orbdata.h"
#include "game/item/trapimpl.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "support/broken_walls.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"
#include "support/general_attack_floor.h"
#include "support/weapon_floor.h"

namespace orrin::test {
namespace {

// An attack into the empty air is still a full action: it plays, with one swing, its sound and the
// attack voice, but it has no target, no rush and no log line.
TEST_F(GeneralAttackTest, NothingInFrontIsOneSwingWithoutRush) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  ASSERT_EQ(method.GetSwings().size(), 1u);
  EXPECT_EQ(method.GetSwings()[0].hits, 1);
  EXPECT_EQ(method.GetSwings()[0].swingSe, CGeneralAttack::kSwingSe);
  EXPECT_TRUE(method.GetTargets().empty());
  EXPECT_EQ(CountSteps(eCommandType::MotionMove), 0u) << "no rush";
  // The voice for a miss is kept for targets that were missed; with nobody in front the ordinary
  // attack voice is heard.
  EXPECT_EQ(VoiceGroupsOf(player), std::vector<int>{static_cast<int>(eVoiceGroup::Attack)});
  ASSERT_TRUE(RunActions());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(GeneralAttackTest, AHitAndAMiss) {
  struct Case {
    const char* name;
    uint32_t raw;
    bool hurt;
    int attackerVoice;
  };
  const Case cases[] = {
      {"hit", 0, true, static_cast<int>(eVoiceGroup::Attack)},
      {"miss", 99, false, static_cast<int>(eVoiceGroup::Miss)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // The one value answers all battle draws of the row: 0 passes the hit roll and 99 fails it.
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_EQ(method.GetTargets().size(), 1u);
    // The enemy is a target even when the blow misses, because targets are found by position and
    // the hit roll does not remove them.
    EXPECT_EQ(method.GetTargets()[0].object, &enemy);
    EXPECT_EQ(CountSteps(eCommandType::MotionMove), 1u) << "a rush toward the target";
    EXPECT_EQ(VoiceGroupsOf(player), std::vector<int>{c.attackerVoice});
    // Attack has worked out the result by now, but the HP changes while the sequence runs. Code
    // that reads hp_ right after a seen attack gets the old value.
    EXPECT_EQ(enemy.hp_, 100) << "the damage lands with the presentation";
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(enemy.hp_ < 100, c.hurt);
    // A miss writes no line and is told by its sound alone.
    EXPECT_EQ(LogLines().size(), c.hurt ? 1u : 0u);
    EXPECT_EQ(Played(CSoundManager::SoundEffect, CGeneralAttack::kMissSe), !c.hurt);
    // Facing 6 is west, toward the player at (2,2); the enemy turns after a miss as well as after
    // a hit.
    EXPECT_EQ(enemy.facing_, 6) << "the struck neighbour turns to the attacker";
  }
}

// The partner stands in the very cell that is struck, yet the attack plays as one into the air.
TEST_F(GeneralAttackTest, AFriendInFrontIsNoTargetOfThePlayer) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  Place(eActorCategory::Friend, 3, 2);
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  EXPECT_TRUE(method.GetTargets().empty());
}

TEST_F(GeneralAttackTest, AnUnseenAttackLandsAtOnce) {
  // The player is put far off so that the fight at x 8 and 9 happens out of his sight, which
  // selects the form without a sequence.
  Place(eActorCategory::Player, 0, 0);
  CActor& enemy = Place(eActorCategory::Enemy, 9, 2);
  enemy.facing_ = 6;
  CActor& partner = Place(eActorCategory::Friend, 8, 2);
  CGeneralAttack method;
  EXPECT_FALSE(Attack(enemy, method)) << "nothing to play";
  // No RunActions comes before this: without a sequence the damage has landed by the time Attack
  // returns. The log line is written even though nobody saw the blow.
  EXPECT_LT(partner.hp_, 100);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(GeneralAttackTest, ThreeStepKillerStrikesEveryHostileAroundCritically) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  // Facing north, toward neither enemy, so both can become targets through the condition alone.
  // The partner at (1,1) is a neighbour too and shows that just the hostile ones are struck.
  player.facing_ = 0;
  CActor& east = Place(eActorCategory::Enemy, 3, 2);
  CActor& south = Place(eActorCategory::Enemy, 2, 3);
  CActor& partner = Place(eActorCategory::Friend, 1, 1);
  player.conditions_.Add(static_cast<int>(eConditionType::ThreeStepKiller), 10, false);
  // Adding the condition does not count steps, so the counter is set by hand; at 3 the strike is
  // ready.
  player.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter = 3;
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  // The condition is gone before anything has played, so it cannot serve a second attack started
  // while this one still runs.
  EXPECT_FALSE(player.HasCondition(eConditionType::ThreeStepKiller)) << "used up when the targets are found";
  EXPECT_EQ(method.criticalRate_, 100);
  ASSERT_EQ(method.GetTargets().size(), 2u);
  ASSERT_TRUE(RunActions());
  EXPECT_LT(east.hp_, 100);
  EXPECT_LT(south.hp_, 100);
  EXPECT_EQ(partner.hp_, 100);
  EXPECT_TRUE(Played(CSoundManager::SoundEffect, CGeneralAttack::kCriticalSe));
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  // The summary closes the log, so the last line is the one to look at, whatever lines the two
  // hits wrote before it.
  EXPECT_NE(lines.back().find("on average"), std::string::npos) << "two targets damaged: one average line";

  // Below three steps it is a plain attack.
  ASSERT_NO_FATAL_FAILURE(StartFreshCase());
  CActor& walker = Place(eActorCategory::Player, 2, 2);
  walker.facing_ = 0;
  Place(eActorCategory::Enemy, 3, 2);
  walker.conditions_.Add(static_cast<int>(eConditionType::ThreeStepKiller), 10, false);
  // One step short of the three, so the condition stays for later and the enemy to the east is not
  // reached by a blow to the north.
  walker.conditions_.GetSlot(static_cast<int>(eConditionType::ThreeStepKiller))->counter = 2;
  CGeneralAttack plain;
  ASSERT_TRUE(Attack(walker, plain));
  EXPECT_TRUE(walker.HasCondition(eConditionType::ThreeStepKiller));
  EXPECT_TRUE(plain.GetTargets().empty()) << "nothing north of it";
}

TEST_F(GeneralAttackTest, ADualWielderSwingsTwice) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
  Wear(player, eEquipSlot::Weapon);
  Wear(player, eEquipSlot::Shield, true);
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  ASSERT_EQ(method.GetSwings().size(), 2u);
  // Slot 1 marks the swing of the second weapon, the one worn in the shield slot.
  EXPECT_EQ(method.GetSwings()[1].slot, 1);
  // Both swings reach the same enemy, which is kept as one target with two swing entries and not
  // as two targets.
  ASSERT_EQ(method.GetTargets().size(), 1u);
  EXPECT_EQ(method.GetTargets()[0].swings.size(), 2u);
  ASSERT_TRUE(RunActions());
  const std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("in all"), std::string::npos) << "the total of both swings";
  EXPECT_LT(enemy.hp_, 100);
}

TEST_F(GeneralAttackTest, MultipleAttackHitsFollowEachOtherAndTheSecondSwingStartsLater) {
  draws_.raw = 99;  // every hit misses: a miss sound marks each hit's time
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
  // The orb's value counts extra hits: 1 + 2 makes the 3 hits expected of the first swing. The
  // second weapon has no orb and hits once.
  PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::MultipleAttack, 2);
  Wear(player, eEquipSlot::Shield, true);
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  ASSERT_EQ(method.GetSwings().size(), 2u);
  EXPECT_EQ(method.GetSwings()[0].hits, 3);
  EXPECT_EQ(method.GetSwings()[1].hits, 1);
  const std::vector<float> misses = SoundDelays(CGeneralAttack::kMissSe);
  ASSERT_EQ(misses.size(), 4u);
  // The first hit comes 0.16 s into a swing and further hits follow 0.05 s apart: 0.16, 0.21,
  // 0.26. The second swing starts at 0.1, so its hit falls at 0.1 + 0.16 = 0.26, together with the
  // first swing's last one.
  EXPECT_FLOAT_EQ(misses[0], 0.16f);
  EXPECT_FLOAT_EQ(misses[1], 0.21f);
  EXPECT_FLOAT_EQ(misses[2], 0.26f);
  EXPECT_FLOAT_EQ(misses[3], 0.26f) << "the second swing's hit";
  std::vector<float> swings = SoundDelays(CGeneralAttack::kSwingSe);
  // Sorted by time, since the order in which the sequence holds the two swing sounds does not
  // matter here.
  std::sort(swings.begin(), swings.end());
  ASSERT_EQ(swings.size(), 2u);
  EXPECT_FLOAT_EQ(swings[0], 0.0f);
  EXPECT_FLOAT_EQ(swings[1], 0.1f) << "the second swing";
  // Four missed hits in two swings still give a single voice, chosen once for the whole attack.
  EXPECT_EQ(VoiceGroupsOf(player), std::vector<int>{static_cast<int>(eVoiceGroup::Miss)}) << "all missed";
  ASSERT_TRUE(RunActions());
  EXPECT_TRUE(LogLines().empty()) << "no line for misses";
  EXPECT_EQ(enemy.hp_, 100);
}

TEST_F(GeneralAttackTest, BroadRangeAddsTheNeighboursByItsBits) {
  // Facing east from (2,2): front, then D-1 and D+1, D-2 and D+2, D-3 and D+3, behind.
  const int kAround[8][2] = {{3, 2}, {3, 1}, {3, 3}, {2, 1}, {2, 3}, {1, 1}, {1, 3}, {1, 2}};
  struct Case {
    uint32_t bits;
    std::vector<int> expected;  // indices into kAround, in target order
  };
  // Bit 1 adds the pair at one eighth to either side, bit 2 the pair at a quarter turn and bit 8
  // the cell behind; 15 takes the whole ring. A value of 0 leaves just the front.
  const Case cases[] = {
      {0, {0}}, {1, {0, 1, 2}}, {2, {0, 3, 4}}, {8, {0, 7}}, {15, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    std::vector<const IGameObj*> enemies;
    // Enemies stand on all eight cells in each row, so a target too many shows up as well as one
    // too few.
    for (const auto& cell : kAround) enemies.push_back(&Place(eActorCategory::Enemy, cell[0], cell[1]));
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::BroadRange, c.bits);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    std::vector<const IGameObj*> expected;
    for (const int i : c.expected) expected.push_back(enemies[static_cast<size_t>(i)]);
    // The order is compared too: the front comes first and the cell behind last, as in kAround.
    EXPECT_EQ(TargetsOf(method), expected);
  }
}

TEST_F(GeneralAttackTest, LengthenStopsAtTheFirstActorUnlessItPierces) {
  struct Case {
    const char* name;
    uint32_t lengthen;
    bool penetration;  // a PenetrationActor orb
    bool flagPierce;   // the method's pierce flag
    size_t expected;   // targets: the near enemy, then the far one
  };
  // Lengthen n reaches n + 1 cells ahead. From x 0, a 2 reaches both enemies at x 2 and 3, a 1
  // just the near one, and a 0 stops at the empty cell x 1, where piercing does not help.
  const Case cases[] = {
      {"lengthen 2", 2, false, false, 1},     {"with PenetrationActor", 2, true, false, 2},
      {"with the pierce flag", 2, false, true, 2}, {"lengthen 1 reaches the near one", 1, true, false, 1},
      {"no lengthen", 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 0, 2);
    player.facing_ = 2;
    CActor& near = Place(eActorCategory::Enemy, 2, 2);
    CActor& far = Place(eActorCategory::Enemy, 3, 2);
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    PutWeaponOrb(weapon, eOrbType::Lengthen, c.lengthen);
    if (c.penetration) PutWeaponOrb(weapon, eOrbType::PenetrationActor, 1);
    CGeneralAttack method;
    // The flag on the method has the same effect as the PenetrationActor orb, without the weapon
    // carrying one.
    if (c.flagPierce) method.flags_ |= MethodFlags::PierceActors;
    ASSERT_TRUE(Attack(player, method));
    const std::vector<const IGameObj*> both = {&near, &far};
    // Takes the first expected entries of the pair, so the near enemy has to come before the far
    // one, and 0 stands for no target at all.
    EXPECT_EQ(TargetsOf(method), std::vector<const IGameObj*>(both.begin(), both.begin() + static_cast<long>(c.expected)));
  }
}

TEST_F(GeneralAttackTest, RemoteAttackIsTheLastResort) {
  struct Case {
    const char* name;
    uint32_t remote;
    bool enemyInFront;
    int farX, farY;
    bool farIsTarget;
  };
  // The player stands at (2,2) facing east. A reach of 2 takes in (4,2) and also (4,3), one off
  // the line; a reach of 1 ends before them. An enemy at (3,2) is struck in the ordinary way and
  // keeps the remote search from adding another.
  const Case cases[] = {
      {"two ahead", 2, false, 4, 2, true},
      {"two ahead, one aside", 2, false, 4, 3, true},
      {"beyond its reach", 1, false, 4, 2, false},
      {"something in front", 2, true, 4, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    CActor& far = Place(eActorCategory::Enemy, c.farX, c.farY);
    CActor* front = c.enemyInFront ? &Place(eActorCategory::Enemy, 3, 2) : nullptr;
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::RemoteAttack, c.remote);
    CGeneralAttack method;
    // Attack is true in all rows, as a seen swing plays even when nothing is found.
    ASSERT_TRUE(Attack(player, method));
    std::vector<const IGameObj*> expected;
    if (front != nullptr) expected.push_back(front);
    if (c.farIsTarget) expected.push_back(&far);
    EXPECT_EQ(TargetsOf(method), expected);
  }
}

TEST_F(GeneralAttackTest, FatalRegistersAnOrbKill) {
  for (const bool guarded : {false, true}) {
    SCOPED_TRACE(guarded ? "InvalidDeath" : "plain");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    if (guarded) enemy.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
    // At 100 the orb's roll succeeds, so whether the target dies rests on the InvalidDeath bit
    // alone.
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::Fatal, 100);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_TRUE(RunActions());
    const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
    const std::vector<std::string> lines = LogLines();
    const bool fatalLine = std::any_of(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.find("at a stroke") != std::string::npos; });
    EXPECT_EQ(fatalLine, !guarded);
    if (guarded) {
      EXPECT_TRUE(deaths.empty());
      EXPECT_TRUE(enemy.IsAlive());
      // A guarded target has no death record, so the checks of its fields below do not apply.
      continue;
    }
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].victim, &enemy);
    EXPECT_EQ(deaths[0].killer, &player);
    // The death is booked on the orb and not on the attack: the type is EquipOrb, and skillId
    // holds the orb type's number.
    EXPECT_EQ(deaths[0].attackType, static_cast<int>(eAttackType::EquipOrb));
    EXPECT_EQ(deaths[0].skillId, static_cast<int>(eOrbType::Fatal));
    EXPECT_EQ(deaths[0].visible, 1);
    EXPECT_EQ(deaths[0].awardsExperience, 1);
    EXPECT_FALSE(enemy.IsAlive());
  }
}

TEST_F(GeneralAttackTest, SweetsAndMochiMakeTheFoodTheDrawsName) {
  // Every draw answers `raw`: the hit, the orb's roll and the pick alike.
  struct Case {
    const char* name;
    eOrbType orb;
    const char* target;  // actor type name; null for the plain crawler
    uint32_t raw;
    const char* food;
  };
  // The pick traced for Mochi: 0 is below 5 and gives MoonCake, 10 lies in 5 to 24 and gives
  // EarthCake, 30 gives EarthDumpling. The same 30 on a Calvesse gives DeathFood, so the target's
  // type overrides the draw there.
  const Case cases[] = {
      {"Sweets, draw 0", eOrbType::Sweets, nullptr, 0, "Eclair"},
      {"Sweets, draw 10", eOrbType::Sweets, nullptr, 10, "Quornelle"},
      {"Mochi, below 5", eOrbType::Mochi, nullptr, 0, "MoonCake"},
      {"Mochi, below 5 on a Festrel", eOrbType::Mochi, "Festrel", 0, "FestrelMochi"},
      {"Mochi, 5 to 24", eOrbType::Mochi, nullptr, 10, "EarthCake"},
      {"Mochi, 25 and above", eOrbType::Mochi, nullptr, 30, "EarthDumpling"},
      {"Mochi on a Calvesse", eOrbType::Mochi, "Calvesse", 30, "DeathFood"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    const int type = c.target != nullptr ? ActorTypeNamed(c.target) : 1;
    // A name that is not found gives a negative type; stopping here keeps it from being used to
    // build an actor.
    ASSERT_GE(type, 0);
    Place(eActorCategory::Enemy, 3, 2, type);
    PutWeaponOrb(Wear(player, eEquipSlot::Amulet), c.orb, 100);
    std::vector<std::pair<int32_t, int32_t>> asked;
    // Records what is asked for and returns null, so the choice is tested without building an
    // item. The stub refers to the local asked and is taken out before the checks.
    ItemServices::getInstance().createItem = [&asked](int32_t category, int32_t itemType) -> IItemImpl* {
      asked.emplace_back(category, itemType);
      return nullptr;
    };
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_TRUE(RunActions());
    ItemServices::getInstance().createItem = nullptr;
    // One hit asks for one food; the assertion also guards the reads of asked[0].
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, static_cast<int32_t>(eItemCategory::Food));
    EXPECT_STREQ(ItemTypeName(asked[0].first, asked[0].second), c.food);
  }
}

TEST_F(GeneralAttackTest, BarrageRecoveryRaisesThePlayersStock) {
  struct Case {
    const char* name;
    eActorCategory attacker;
    bool irreversible;
    int popupValue;  // -1: no popup
    uint32_t stock;
  };
  // The player's stock goes from 1 to 2 with a popup of 1. PIrreversible blocks the gain but still
  // shows a popup, with 0. A partner's orb changes nothing and shows nothing.
  const Case cases[] = {
      {"the player", eActorCategory::Player, false, 1, 2},
      {"the player with PIrreversible", eActorCategory::Player, true, 0, 1},
      {"a partner", eActorCategory::Friend, false, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    ActorServices::getInstance().gameData = &game;
    // The starting stock of 1 is restored in each row, because game is shared by all of them.
    game.SetPower(1);
    // The floor needs its player even when a partner strikes; he stands apart, and the stock
    // checked is his.
    if (c.attacker != eActorCategory::Player) Place(eActorCategory::Player, 0, 0);
    CActor& attacker = Place(c.attacker, 2, 2);
    attacker.facing_ = 2;
    Place(eActorCategory::Enemy, 3, 2);
    Wear(attacker, eEquipSlot::Weapon);
    PutWeaponOrb(Wear(attacker, eEquipSlot::Amulet), eOrbType::BarrageRecovery, 100);
    if (c.irreversible) attacker.conditions_.Add(static_cast<int>(eConditionType::PIrreversible), 10, false);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(attacker, method));
    ASSERT_TRUE(RunActions());
    ActorServices::getInstance().gameData = nullptr;
    EXPECT_EQ(game.BarrageStock(), c.stock);
    const auto& shown = attacker.popups_.GetEntries();
    // Other popups may be listed beside this one, so it is looked up by its kind and not by its
    // position.
    const auto power = std::find_if(shown.begin(), shown.end(),
                                    [](const CDamagePopup::Entry& e) { return e.kind == CDamagePopup::Power; });
    if (c.popupValue < 0) {
      EXPECT_EQ(power, shown.end());
    } else {
      ASSERT_NE(power, shown.end());
      EXPECT_EQ(power->value, c.popupValue);
    }
  }
}

TEST_F(GeneralAttackTest, FlameAbsorptionTakesAJarvessasPowerToHeal) {
  const int jarvessa = ActorTypeNamed("Jarvessa");
  ASSERT_GE(jarvessa, 0);
  struct Case {
    const char* name;
    int targetType;
    bool guarded;  // the target has InvalidPowerDown
    int power;     // the target's power afterwards
    int heal;      // the attacker's heal
  };
  // The heal does not depend on the power being lost: the guarded Jarvessa stays at 8 and the
  // player still goes from 50 to 55. Another type gives neither.
  const Case cases[] = {
      {"a Jarvessa", jarvessa, false, 7, 5},
      {"a Jarvessa that keeps its power", jarvessa, true, 8, 5},
      {"anyone else", 1, false, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    player.hp_ = 50;
    CActor& target = Place(eActorCategory::Enemy, 3, 2, c.targetType);
    target.power_ = target.maxPower_ = 8;
    if (c.guarded) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidPowerDown);
    Wear(player, eEquipSlot::Weapon);
    PutWeaponOrb(Wear(player, eEquipSlot::Amulet), eOrbType::FlameAbsorption, 1);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(target.power_, c.power);
    EXPECT_EQ(player.hp_, 50 + c.heal);
    const std::vector<std::string> lines = LogLines();
    const bool dropLine = std::any_of(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.find("lost 1 power") != std::string::npos; });
    // The line is tied to the power really going from 8 to 7, so the guarded target brings the
    // heal without the message.
    EXPECT_EQ(dropLine, c.power == 7);
  }
}

TEST_F(GeneralAttackTest, FlameAbsorptionTakesTheFiresAroundTheAttacker) {
  UseFloorPopulation();
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  player.maxHp_ = 100;
  player.hp_ = 50;
  CActor& target = Place(eActorCategory::Enemy, 3, 2);
  // The target must survive, since a kill would end the after-hit rules before the amulet's orb
  // gets its turn.
  target.hp_ = target.maxHp_ = 1000;
  Wear(player, eEquipSlot::Weapon);
  PutWeaponOrb(Wear(player, eEquipSlot::Amulet), eOrbType::FlameAbsorption, 1);
  // One fire beside the attacker, one on his own cell and one two cells off. The first two are
  // taken, at 5 HP each of a maximum of 100: 50 + 10 = 60.
  CLandform* beside = PutLandform(eLandformType::Fire, {1, 2});
  CLandform* own = PutLandform(eLandformType::Fire, {2, 2});
  CLandform* far = PutLandform(eLandformType::Fire, {4, 4});
  map.GetCell(2, 2)->terrainFlags_ |= TerrainBesideFire;
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(player.hp_, 60) << "two flames, 5 % of the maximum HP each";
  EXPECT_TRUE(beside->IsReleased());
  EXPECT_TRUE(own->IsReleased());
  EXPECT_FALSE(far->IsReleased()) << "not a neighbour";
}

TEST_F(GeneralAttackTest, DiggingBreaksAWallFacedStraightOn) {
  struct Case {
    const char* name;
    bool orb;
    bool handDigging;
    int facing;
    bool broken;
  };
  // Digging needs one of the two permits, the orb or the dungeon's own rule, and a straight
  // facing: with the orb worn, south-east still leaves the wall standing.
  const Case cases[] = {
      {"a Digging orb, facing east", true, false, 2, true},
      {"a dungeon dug by hand", false, true, 4, true},
      {"neither", false, false, 2, false},
      {"a Digging orb, facing south-east", true, false, 3, false},
  };
  // The floor and its parts outlive the fresh fixtures of the cases.
  std::vector<Orrin::Primitive::QzPoint> redrawn;
  int rebuilds = 0;
  FitWallBreakParts(map, &redrawn, &rebuilds);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // The counter belongs to the floor parts, which stay in place between the rows, so it is
    // cleared by hand.
    rebuilds = 0;
    route.handDigging = c.handDigging;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = c.facing;
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    if (c.orb) PutWeaponOrb(weapon, eOrbType::Digging, 1);
    // The wall is put where the row's facing points, so that the diagonal row also strikes a wall
    // and not an empty cell.
    CCell* front = map.GetCell(2, 2)->GetNeighbour(c.facing);
    front->SetCellType(eCellType::Wall);
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(front->GetCellType() != eCellType::Wall, c.broken);
    EXPECT_EQ(Played(CSoundManager::SoundEffect, 28), c.broken);
    // A broken wall rebuilds the floor once, and a wall that holds does not touch it.
    EXPECT_EQ(rebuilds, c.broken ? 1 : 0);
  }
}

TEST_F(GeneralAttackTest, DiggingAShopWallWarnsAndAHardWallStays) {
  ASSERT_NO_FATAL_FAILURE(attackTexts_.set({{"const_g_pszShopMessage_Warning", "Hands off my walls"}}));
  std::vector<Orrin::Primitive::QzPoint> redrawn;
  int rebuilds = 0;
  FitWallBreakParts(map, &redrawn, &rebuilds);
  map.GetRoom(0).kind = eRoomType::Shop;
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 0;
  // Digging by hand is allowed on this route, so no orb is needed and the wall's own type decides.
  route.handDigging = true;
  // The hard wall is tried first, because the log is not cleared between the two attacks: the
  // single warning expected at the end shows that this one wrote nothing.
  map.GetCell(2, 1)->SetCellType(eCellType::HardWall);
  CGeneralAttack hard;
  ASSERT_TRUE(Attack(player, hard));
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(map.GetCell(2, 1)->GetCellType(), eCellType::HardWall);
  EXPECT_TRUE(LogLines().empty());
  map.GetCell(2, 1)->SetCellType(eCellType::Wall);
  CGeneralAttack dig;
  ASSERT_TRUE(Attack(player, dig));
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(map.GetCell(2, 1)->GetCellType(), eCellType::Floor) << "inside the shop room";
  // The warning does not prevent the digging: the wall is gone and the line is written as well.
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Hands off my walls"});
}

TEST_F(GeneralAttackTest, TheSwingingSlotsOrbsWorkOnTheFrontCell) {
  enum class Orb { None, Destruction, Digging };
  struct Case {
    const char* name;
    Orb orb;
    uint32_t raw;  // the battle draws: Destruction's 10 % and the dig's 5 %
    bool wall;
    eItemCategory category;  // what lies in front (Weapon: a loose item)
    // A type of -1 stands for nothing lying there; the category beside it is then unused.
    int type;
    bool landform;
    bool wallBroken, itemGone, landformGone, orbLeft;
  };
  // Destruction rolls for a wall alone: 9 is under ten and breaks it, 10 is not. Items and
  // landforms go even on a draw of 99. Digging with a draw of 0 takes the trap and wears off, but
  // at the Warp trap it does nothing and so does not wear.
  const Case cases[] = {
      {"Destruction breaks a wall on a draw under ten", Orb::Destruction, 9, true, eItemCategory::Weapon, -1, false,
       true, false, false, true},
      {"Destruction keeps it on a draw of ten", Orb::Destruction, 10, true, eItemCategory::Weapon, -1, false, false,
       false, false, true},
      {"Destruction clears a loose item and a landform", Orb::Destruction, 99, false, eItemCategory::Weapon, 1, true,
       false, true, true, true},
      {"stairs stay", Orb::Destruction, 99, false, eItemCategory::Stair, 0, false, false, false, false, true},
      {"a trap stays", Orb::Destruction, 99, false, eItemCategory::Trap, 1, false, false, false, false, true},
      {"Digging takes a trap and may wear off", Orb::Digging, 0, false, eItemCategory::Trap, 1, false, false, true,
       false, false},
      {"Digging leaves a Warp trap", Orb::Digging, 0, false, eItemCategory::Trap, TrapTypeWarp, false, false, false,
       false, true},
      {"a landform stays without an orb", Orb::None, 0, false, eItemCategory::Weapon, -1, true, false, false, false,
       true},
  };
  std::vector<Orrin::Primitive::QzPoint> redrawn;
  int rebuilds = 0;
  FitWallBreakParts(map, &redrawn, &rebuilds);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    UseFloorPopulation();
    ASSERT_NO_FATAL_FAILURE(attackTexts_.set({{"const_g_pszItemBreakMessage_1", "The {0} orb wore off"}}));
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 2, 2);
    player.facing_ = 2;
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    if (c.orb != Orb::None) {
      PutWeaponOrb(weapon, c.orb == Orb::Destruction ? eOrbType::Destruction : eOrbType::Digging, 1);
    }
    if (c.wall) map.GetCell(3, 2)->SetCellType(eCellType::Wall);
    CItem* item = c.type >= 0 ? PutItem(c.category, c.type, {3, 2}) : nullptr;
    CLandform* landform = c.landform ? PutLandform(eLandformType::PoisonFog, {3, 2}) : nullptr;
    CGeneralAttack method;
    ASSERT_TRUE(Attack(player, method));
    ASSERT_TRUE(RunActions());
    if (c.wall) {
      EXPECT_EQ(map.GetCell(3, 2)->GetCellType() != eCellType::Wall, c.wallBroken);
    }
    if (item != nullptr) {
      EXPECT_EQ(item->IsReleased(), c.itemGone);
    }
    if (landform != nullptr) {
      EXPECT_EQ(landform->IsReleased(), c.landformGone);
    }
    // The breaking sound is expected exactly when one of the three things in front gave way.
    EXPECT_EQ(Played(CSoundManager::SoundEffect, 28), c.wallBroken || c.itemGone || c.landformGone);
    const bool hasOrb = weapon.FindOrb(static_cast<int>(eOrbType::Digging)) != nullptr ||
                        weapon.FindOrb(static_cast<int>(eOrbType::Destruction)) != nullptr;
    // The row without an orb has orbLeft set just so that no wear line is expected; the second
    // condition keeps it from demanding an orb that was not there.
    EXPECT_EQ(hasOrb, c.orbLeft && c.orb != Orb::None);
    EXPECT_EQ(LogLines().size(), c.orbLeft ? 0u : 1u) << "the worn orb's line";
  }
}

TEST_F(GeneralAttackTest, OnlyThePlayersBlowShowsAHiddenTrapInFront) {
  for (const eActorCategory attacker : {eActorCategory::Player, eActorCategory::Friend}) {
    SCOPED_TRACE(attacker == eActorCategory::Player ? "the player" : "a partner");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    UseFloorPopulation();
    // The partner's row still needs a player on the floor; he stands in view, so the partner's
    // attack is played as well.
    if (attacker != eActorCategory::Player) Place(eActorCategory::Player, 0, 0);
    CActor& striker = Place(attacker, 2, 2);
    striker.facing_ = 2;
    CItem* item = PutItem(eItemCategory::Trap, 1, {3, 2});
    ASSERT_NE(item, nullptr);
    const CTrapImpl* trap = AsTrap(item->GetImpl());
    ASSERT_NE(trap, nullptr);
    // The trap has to start hidden, or the check after the attack would pass without the blow
    // having shown it.
    ASSERT_FALSE(trap->IsDetected());
    CGeneralAttack method;
    ASSERT_TRUE(Attack(striker, method));
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(trap->IsDetected(), attacker == eActorCategory::Player);
  }
}

}  // namespace
}  // namespace orrin::test

namespace orrin::test {
namespace {

TEST_F(GeneralAttackTest, ALandformInFrontIsStruckOrLungedAt) {
  struct Case {
    const char* name;
    bool breakable;
    bool attackable;   // it takes an attack from the front
    bool destruction;  // a Destruction orb on the weapon
    bool target;
    bool rush;
    int brokenByPlayer;  // attacks from the front that reach it from the player
  };
  // Taking attacks from the front wins over being breakable: the second row is lunged at and not
  // struck as a target. With the Destruction orb a breakable landform is neither target nor reason
  // for a rush.
  const Case cases[] = {
      {"a breakable one is struck", true, false, false, true, true, 0},
      {"a breakable one taking attacks from the front is lunged at", true, true, false, false, true, 1},
      {"one only taking attacks from the front", false, true, false, false, true, 1},
      {"Destruction leaves a breakable one out", true, false, true, false, false, 0},
      {"one that neither breaks nor takes attacks", false, false, false, false, false, 0},
  };
  for (const Case& c : cases) {
    for (const bool seen : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (seen ? ", seen" : ", unseen"));
      ASSERT_NO_FATAL_FAILURE(StartFreshCase());
      // Seen: the player in his room; unseen: an enemy out of his sight.
      if (!seen) Place(eActorCategory::Player, 0, 0);
      CActor& attacker = seen ? Place(eActorCategory::Player, 2, 2) : Place(eActorCategory::Enemy, 9, 2);
      attacker.facing_ = seen ? 2 : 6;
      const int frontX = seen ? 3 : 8;
      StruckProbeLandform& probe = PutProbe(frontX, 2);
      // The probe's answers are set before the attack, since the search for targets reads them.
      probe.breakable = c.breakable;
      probe.attackable = c.attackable;
      if (c.destruction) PutWeaponOrb(Wear(attacker, eEquipSlot::Weapon), eOrbType::Destruction, 1);
      CGeneralAttack method;
      EXPECT_EQ(Attack(attacker, method), seen) << "only a seen attack plays";
      EXPECT_EQ(TargetsOf(method).size(), c.target ? 1u : 0u);
      // Checked before RunActions: unlike an actor's damage, the blow on a landform does not wait
      // for the sequence.
      EXPECT_EQ(probe.struck, c.target ? 1 : 0) << "a struck landform takes the blow at once";
      if (seen) {
        EXPECT_EQ(CountSteps(eCommandType::MotionMove), c.rush ? 1u : 0u) << "the rush";
        EXPECT_EQ(VoiceGroupsOf(attacker), std::vector<int>{static_cast<int>(eVoiceGroup::Attack)});
        const std::vector<float> hits = SoundDelays(CGeneralAttack::kHitSe);
        // The size is asserted first because the time is read from hits[0]; a lunge makes no hit
        // sound, so its list is empty.
        ASSERT_EQ(hits.size(), c.target ? 1u : 0u) << "the hit effect's sound";
        if (c.target) {
          EXPECT_FLOAT_EQ(hits[0], 0.16f);
        }
        ASSERT_TRUE(RunActions());
      }
      // The unseen attacker is an enemy, so the rows that expect 1 from the player expect 0 from
      // it.
      EXPECT_EQ(probe.broken, seen ? c.brokenByPlayer : 0) << "only the player's attack from the front breaks it";
      EXPECT_TRUE(LogLines().empty());
    }
  }
}

TEST_F(GeneralAttackTest, BothSwingsOfADualWielderShowOnAStruckLandform) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  StruckProbeLandform& probe = PutProbe(3, 2);
  Wear(player, eEquipSlot::Weapon);
  // With a second weapon there are two swings, though the landform remains a single target.
  Wear(player, eEquipSlot::Shield, true);
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  ASSERT_EQ(method.GetTargets().size(), 1u);
  EXPECT_EQ(method.GetTargets()[0].swings.size(), 2u);
  EXPECT_EQ(probe.struck, 1) << "one blow for the target, however many swings reach it";
  const std::vector<float> hits = SoundDelays(CGeneralAttack::kHitSe);
  ASSERT_EQ(hits.size(), 2u);
  // The second swing starts 0.1 s after the first, so its effect comes at 0.16 + 0.1 = 0.26.
  EXPECT_FLOAT_EQ(hits[0], 0.16f);
  EXPECT_FLOAT_EQ(hits[1], 0.26f) << "the second swing's effect";
  EXPECT_EQ(CountSteps(eCommandType::PlayOneShotEffect), 2u);
  ASSERT_TRUE(RunActions());
}

TEST_F(GeneralAttackTest, OneNormalAttackBreaksAnIcicleInFront) {
  UseFloorPopulation();
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = 2;
  CLandform* icicle = PutLandform(eLandformType::Icicle, {3, 2});
  ASSERT_NE(icicle, nullptr);
  CGeneralAttack method;
  ASSERT_TRUE(Attack(player, method));
  // The icicle is a target like an actor would be, so it goes the way of the struck landforms and
  // not of those that are lunged at.
  EXPECT_EQ(TargetsOf(method), std::vector<const IGameObj*>{icicle});
  ASSERT_TRUE(RunActions());
  // The cell is asked, not the pointer, because the icicle may be released once it has broken.
  EXPECT_EQ(map.GetCell(3, 2)->GetObj(eGameObjType::Landform), nullptr);
}

TEST_F(GeneralAttackTest, ReachOrbsFindLandformsAndAWallOfOneEndsLengthen) {
  struct Case {
    const char* name;
    eOrbType reach;
    uint32_t value;
    bool liberation;  // the swing passes walls
    bool passable;    // the landform two cells ahead
    bool shotPassable;
    bool enemyReached;  // the enemy three cells ahead
  };
  // The rows differ in which answer of the landform counts: an ordinary swing goes on if it is
  // passable, a swing that passes walls goes on if shots pass it. The fourth row is not passable
  // and still lets the swing through.
  const Case cases[] = {
      {"BroadRange finds the landforms either side", eOrbType::BroadRange, 1, false, true, true, false},
      {"Lengthen passes a passable landform", eOrbType::Lengthen, 2, false, true, true, true},
      {"Lengthen stops at one that bars the way", eOrbType::Lengthen, 2, false, false, true, false},
      {"passing walls, on through one shots pass", eOrbType::Lengthen, 2, true, false, true, true},
      {"passing walls, stopped by one shots do not pass", eOrbType::Lengthen, 2, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 0, 2);
    player.facing_ = 2;
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    PutWeaponOrb(weapon, c.reach, c.value);
    if (c.liberation) PutWeaponOrb(weapon, eOrbType::Liberation, 1);
    CGeneralAttack method;
    // BroadRange looks to the sides, so its row has a setup of its own: landforms at (1,1) and
    // (1,3), diagonally in front of (0,2), and nothing on the line ahead.
    if (c.reach == eOrbType::BroadRange) {
      PutProbe(1, 1);
      PutProbe(1, 3);
      ASSERT_TRUE(Attack(player, method));
      EXPECT_EQ(TargetsOf(method), (std::vector<const IGameObj*>{LandformAt(1, 1), LandformAt(1, 3)}));
      continue;
    }
    StruckProbeLandform& ahead = PutProbe(2, 2);
    ahead.passable = c.passable;
    ahead.shotPassable = c.shotPassable;
    // The enemy stands at the end of the reach, three cells ahead for a Lengthen of 2, so nothing
    // but the landform before it can keep the swing off.
    CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
    ASSERT_TRUE(Attack(player, method));
    // The landform is struck in each Lengthen row, whether it lets the swing on or not, and it
    // comes before the enemy in target order.
    std::vector<const IGameObj*> expected{LandformAt(2, 2)};
    if (c.enemyReached) expected.push_back(&enemy);
    EXPECT_EQ(TargetsOf(method), expected);
    EXPECT_EQ(ahead.struck, 1);
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(enemy.hp_ < 100, c.enemyReached);
  }
}

}  // namespace
}  // namespace orrin::test
