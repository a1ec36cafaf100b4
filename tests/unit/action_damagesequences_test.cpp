// The standard damage and condition sequences: the steps each queued form
// pushes (application, messages, presentation, death check), what the
// at-once forms do, and the death check itself, with the draws taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/attack/attackmethod.h"
#include "support/damage_fixture.h"

namespace orrin::test {
namespace {

using Log = std::vector<std::string>;
using C = eActorCategory;
using T = eConditionType;
// The log entry expected for the one float draw of a method hit between two enemies. Draws are
// compared as text and in order, so an added, dropped or reordered draw fails the tests.
const std::string kMonsterBase = "float 0.105469 0.146484";

// The pushed steps by kind; log lines with their text.
Log Steps(const CCommandController& sequence) {
  Log out;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    const ICommand* step = sequence.GetStep(i);
    // The text of a log step is read through a static cast, so only CCmdLogMessage may report the
    // LogMessage type. A kind with no name here becomes "other", so an unexpected step still fails
    // the comparison instead of vanishing from it.
    switch (step->GetType()) {
      case eCommandType::CallFunction: out.push_back("call"); break;
      case eCommandType::LogMessage: out.push_back("log " + static_cast<const CCmdLogMessage*>(step)->GetText()); break;
      case eCommandType::DamageAnim: out.push_back("hurt"); break;
      case eCommandType::IdleAnim: out.push_back("stand"); break;
      case eCommandType::SystemVoice: out.push_back("voice"); break;
      case eCommandType::PlaySound: out.push_back("sound"); break;
      case eCommandType::PlayEffect: out.push_back("effect"); break;
      default: out.push_back("other"); break;
    }
  }
  return out;
}

class DamageSequenceTest : public DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    player_ = &viewer();
    method_.map_ = &map_;
    method_.damageFormula_ = static_cast<int8_t>(eDamageFormula::Normal);
  }
  // Plays the sequence to its end.
  void play() {
    // Start is accepted only from the finished state, so a test must play one sequence out before
    // it plays another. The loop stops after 1000 steps of 0.1 s, which makes a sequence that
    // never ends a failed check and not a hang.
    sequence_.Start();
    for (int frame = 0; frame < 1000 && !sequence_.IsFinished(); ++frame) sequence_.Update(0.1f);
    EXPECT_TRUE(sequence_.IsFinished());
  }
  std::string hitLine(CActor& attacker, CActor& target, int damage) {
    return "hit " + attacker.GetLogName() + " " + target.GetLogName() + " " + std::to_string(damage);
  }

  CActor* player_ = nullptr;
  PlainTestMethod method_{77};
  CCommandController sequence_;
};

TEST_F(DamageSequenceTest, AMethodHitRollsThenCalculatesAndAMissIsStillApplied) {
  CActor& attacker = placed(C::Enemy, 2, 1);
  CActor& target = placed(C::Enemy, 3, 1);

  // 99 misses the 95 % of one enemy against another.
  draws_.answers = {99, 0.15, 0};
  // A miss returns -1 instead of an amount. It takes the same three draws that open a hit, and its
  // one step only applies the result: a Miss popup, with no log line and no death check.
  EXPECT_EQ(sequence_.PushMethodDamage(&attacker, &target, &method_, 0.3f, false, true), -1);
  EXPECT_EQ(draws_.log, (Log{"raw", kMonsterBase, "raw"}));
  EXPECT_EQ(Steps(sequence_), (Log{"call"}));
  play();
  EXPECT_EQ(target.hp_, 100);
  ASSERT_EQ(target.popups_.GetEntries().size(), 1u);
  EXPECT_EQ(target.popups_.GetEntries()[0].kind, CDamagePopup::Miss);
  EXPECT_TRUE(logLines().empty());
  EXPECT_TRUE(deaths().empty());

  // A hit: its damage, then the target's counter and endowment rolls.
  sequence_.Clear();
  draws_ = {};
  draws_.answers = {0, 0.15, 0};
  // The damage is worked out and returned when the steps are pushed, but the target loses it only
  // when the first step plays: 100 - 12 = 88. The three steps are the application, the log line
  // and the death check, which comes last because it looks at the HP left after the hit.
  EXPECT_EQ(sequence_.PushMethodDamage(&attacker, &target, &method_, 0.3f, true, true), 12);
  EXPECT_EQ(draws_.log, (Log{"raw", kMonsterBase, "raw", "raw", "raw"}));
  EXPECT_EQ(Steps(sequence_), (Log{"call", "log " + hitLine(attacker, target, 12), "call"}));
  EXPECT_EQ(target.hp_, 100) << "nothing changes before the step plays";
  play();
  EXPECT_EQ(target.hp_, 88);
  EXPECT_TRUE(MessageLog::getInstance().GetLines().back().backlogOnly);
  EXPECT_TRUE(deaths().empty()) << "a live victim registers no death";

  // A fixed method hits without a roll.
  sequence_.Clear();
  draws_ = {};
  method_.damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
  method_.fixedDamage_ = 200;
  method_.counter_ = true;
  // The return value is the full 200 although the target has only 88 left, and hp_ stops at 0
  // instead of going negative. With the Fixed formula and counter_ set, no draw is taken at all,
  // so neither the hit roll nor the counter rolls may be moved ahead of those two tests.
  EXPECT_EQ(sequence_.PushMethodDamage(&attacker, &target, &method_, 0.0f, false, true), 200);
  EXPECT_TRUE(draws_.log.empty()) << "a counter strike rolls no counters either";
  play();
  EXPECT_EQ(target.hp_, 0);
  ASSERT_EQ(deaths().size(), 1u);
  EXPECT_EQ(deaths()[0].victim, &target);
  EXPECT_EQ(deaths()[0].killer, &attacker);
  EXPECT_EQ(deaths()[0].skillId, 77);
  EXPECT_EQ(deaths()[0].visible, 1);
  EXPECT_EQ(deaths()[0].awardsExperience, 1);
  EXPECT_EQ(deaths()[0].noRevival, 0);
}

TEST_F(DamageSequenceTest, TheAtOnceMethodFormAppliesLogsAndChecksTheDeath) {
  CActor& attacker = placed(C::Enemy, 2, 1);
  // Cell (9, 2) is out of the viewer's sight, unlike (3, 1) in the test before; the death record
  // below therefore has visible 0.
  CActor& target = placed(C::Enemy, 9, 2);
  draws_.answers = {99};
  EXPECT_EQ(ApplyMethodDamageNow(&attacker, &target, &method_, false, true), -1);
  EXPECT_TRUE(logLines().empty());
  method_.damageFormula_ = static_cast<int8_t>(eDamageFormula::Fixed);
  method_.fixedDamage_ = 150;
  EXPECT_EQ(ApplyMethodDamageNow(&attacker, &target, &method_, false, true), 150);
  EXPECT_EQ(target.hp_, 0);
  EXPECT_EQ(logLines(), (Log{hitLine(attacker, target, 150)}));
  ASSERT_EQ(deaths().size(), 1u);
  EXPECT_EQ(deaths()[0].visible, 0);
  // One death record per victim.
  EXPECT_EQ(ApplyMethodDamageNow(&attacker, &target, &method_, false, true), 150);
  EXPECT_EQ(deaths().size(), 1u);
}

TEST_F(DamageSequenceTest, ComputedDamageIsPresentedOnlyOnASeenCell) {
  CActor& attacker = placed(C::Enemy, 2, 1);
  struct Case {
    const char* name;
    int x;
    float base;
    Log steps;
  };
  // Seen or unseen depends on the column: x 3 is in view and x 9 is not. With 30 damage against
  // 100 HP the victim is hurt and then stands again; with 300 it dies, so the step that returns it
  // to standing is left out. Out of sight, just the application, the log line and the death check
  // remain. The "log ?" entries are filled in later, since the line needs the names of actors not
  // placed yet.
  const Case cases[] = {
      {"seen", 3, 30.0f, {"call", "log ?", "hurt", "voice", "sound", "stand", "call"}},
      {"seen and lethal", 3, 300.0f, {"call", "log ?", "hurt", "voice", "sound", "call"}},
      {"unseen", 9, 30.0f, {"call", "log ?", "call"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sequence_.Clear();
    CActor& target = placed(C::Enemy, c.x, 2);
    int32_t damage = -1;
    EXPECT_TRUE(sequence_.PushComputedDamage(&attacker, &target, eAttackType::Skill, 12, c.base, 0.5f, false, &damage));
    EXPECT_EQ(damage, static_cast<int32_t>(c.base));
    Log expected = c.steps;
    expected[1] = "log " + hitLine(attacker, target, damage);
    EXPECT_EQ(Steps(sequence_), expected);
  }
  // A cleared hit: only the application (the miss), out damage 0.
  sequence_.Clear();
  CActor& ghost = placed(C::Enemy, 3, 3);
  stable(ghost, eStableState::Ghost);
  int32_t damage = -1;
  EXPECT_FALSE(sequence_.PushComputedDamage(&attacker, &ghost, eAttackType::Skill, 12, 30.0f, 0.5f, false, &damage));
  EXPECT_EQ(damage, 0);
  EXPECT_EQ(Steps(sequence_), (Log{"call"}));
  EXPECT_FALSE(ApplyComputedDamageNow(&attacker, &ghost, eAttackType::Skill, 12, 30.0f, false, &damage));
  EXPECT_TRUE(ApplyComputedDamageNow(&attacker, player_, eAttackType::Skill, 12, 30.0f, false, nullptr));
  EXPECT_EQ(player_->hp_, 70);
}

TEST_F(DamageSequenceTest, FixedHealsWriteTheirLineAsTheyLandAndNoDeathCheck) {
  CActor& target = placed(C::Friend, 2, 2);
  target.hp_ = 50;
  // True does not mean that steps were pushed; a caller that needs to know must look at the step
  // count.
  EXPECT_TRUE(sequence_.PushFixedHeal(player_, &target, eAttackType::EquipOrb, 0, 0, 0.0f, false));
  EXPECT_EQ(sequence_.GetStepCount(), 0u) << "a heal of 0 pushes nothing";
  // The line is written by the healing step itself, not pushed as a step of its own, because the
  // amount restored is known only when the heal lands.
  EXPECT_TRUE(sequence_.PushFixedHeal(player_, &target, eAttackType::EquipOrb, 0, 20, 0.0f, false));
  // One step heals and writes the line as it lands.
  EXPECT_EQ(Steps(sequence_), (Log{"call"}));
  EXPECT_TRUE(logLines().empty());
  play();
  EXPECT_EQ(target.hp_, 70);
  EXPECT_EQ(logLines(), (Log{"heal " + target.GetLogName() + " 20"}));

  // A heal that lands as nothing writes no line.
  sequence_.Clear();
  MessageLog::getInstance().Clear();
  CActor& ghost = placed(C::Enemy, 3, 3);
  stable(ghost, eStableState::Ghost);
  // The push still returns true, since the ghost's refusal comes to light only when the step
  // plays.
  EXPECT_TRUE(sequence_.PushFixedHeal(player_, &ghost, eAttackType::EquipOrb, 0, 20, 0.0f, false));
  EXPECT_EQ(Steps(sequence_), (Log{"call"}));
  play();
  EXPECT_TRUE(logLines().empty());

  EXPECT_TRUE(ApplyFixedHealNow(player_, &target, eAttackType::EquipOrb, 0, 5, true));
  EXPECT_EQ(target.hp_, 75);
  EXPECT_EQ(logLines(), (Log{"heal " + target.GetLogName() + " 5"}));
  EXPECT_TRUE(MessageLog::getInstance().GetLines().back().backlogOnly);
}

TEST_F(DamageSequenceTest, AHealNamesAndPopsUpOnlyTheHpItRestores) {
  CActor& target = placed(C::Friend, 2, 2);
  const int32_t full = target.maxHp_;
  // The third case leaves the target at 1 HP and offers 20, so the maximum must be above 20 for
  // the whole heal to fit.
  ASSERT_GT(full, 20);
  struct Case {
    const char* name;
    int32_t missing;
    bool queued;  // pushed onto the sequence, else applied at once
    int32_t restored;
  };
  // 20 is offered each time. With 12 missing, 12 are restored and the target is full; with 3
  // missing, 3; from 1 HP all 20 land and it ends at 21. The log line and the popup must both show
  // the restored amount, which is below the offer in the first two cases.
  const Case cases[] = {
      {"queued, more offered than missing", 12, true, 12},
      {"at once, more offered than missing", 3, false, 3},
      {"queued, less offered than missing", full - 1, true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sequence_.Clear();
    MessageLog::getInstance().Clear();
    target.popups_.Clear();
    target.hp_ = full - c.missing;
    if (c.queued) {
      EXPECT_TRUE(sequence_.PushFixedHeal(player_, &target, eAttackType::Item, 0, 20, 0.0f, false));
      play();
    } else {
      EXPECT_TRUE(ApplyFixedHealNow(player_, &target, eAttackType::Item, 0, 20, false));
    }
    EXPECT_EQ(target.hp_, full - c.missing + c.restored);
    EXPECT_EQ(logLines(), (Log{"heal " + target.GetLogName() + " " + std::to_string(c.restored)}));
    const auto& popups = target.popups_.GetEntries();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].kind, CDamagePopup::Heal);
    EXPECT_EQ(popups[0].value, c.restored);
  }
}

TEST_F(DamageSequenceTest, AConditionThatMissesPushesNothing) {
  CActor& target = placed(C::Enemy, 3, 3);
  ConditionOrb& guard = orb<ConditionOrb>(wear(target, eEquipSlot::Shield), eOrbType::CondGuard);
  guard.target = static_cast<uint8_t>(T::Slow);
  // A guard rate of 100 is sure to stop the Slow, yet one raw draw is still taken; a shortcut that
  // skipped it would shift the draws that follow.
  guard.rate = 100;
  EXPECT_FALSE(sequence_.PushApplyCondition(player_, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), 4,
                                            0.0f, false, false, false, false));
  EXPECT_EQ(sequence_.GetStepCount(), 0u);
  EXPECT_EQ(draws_.log, (Log{"raw"}));
  EXPECT_FALSE(ApplyConditionNow(player_, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), 4, false, false,
                                 false, false));
  EXPECT_FALSE(target.HasCondition(T::Slow));
}

TEST_F(DamageSequenceTest, ANewSlowRestartsTheGaugeAndACurseRemembersItsSource) {
  CActor& target = placed(C::Enemy, 3, 3);
  target.AddActionPoints(250);
  const std::string name = target.GetLogName();
  EXPECT_TRUE(sequence_.PushApplyCondition(player_, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), 4,
                                           0.0f, false, false, false, false));
  EXPECT_EQ(Steps(sequence_), (Log{"call", "hurt", "stand", "call", "log slow " + name}));
  play();
  EXPECT_TRUE(target.HasCondition(T::Slow));
  EXPECT_EQ(target.GetActionGauge(), target.GetSpeed());

  sequence_.Clear();
  EXPECT_TRUE(sequence_.PushApplyCondition(player_, &target, eAttackType::Skill, 3, static_cast<int>(T::Curse), 4,
                                           0.0f, false, false, false, false));
  EXPECT_EQ(Steps(sequence_), (Log{"call", "hurt", "stand", "call", "log curse " + name}));
}

TEST_F(DamageSequenceTest, RemovalsAreLoggedOnlyByTheAtOnceForm) {
  CActor& target = placed(C::Enemy, 3, 3);
  condition(target, T::Slow);
  // The third flag asks for removal, with -1 where the other calls pass 4. The steps hold no log
  // line, and also lack the second call that follows the animations when a condition is gained.
  EXPECT_TRUE(sequence_.PushApplyCondition(player_, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), -1,
                                           0.0f, false, false, true, false));
  EXPECT_EQ(Steps(sequence_), (Log{"call", "hurt", "stand"}));
  play();
  EXPECT_FALSE(target.HasCondition(T::Slow));

  condition(target, T::Slow);
  EXPECT_TRUE(ApplyConditionNow(player_, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), -1, false, false,
                                true, false));
  EXPECT_FALSE(target.HasCondition(T::Slow));
  // The log has not been emptied since the start of the test, so a single line also proves that
  // the queued removal wrote nothing.
  EXPECT_EQ(logLines(), (Log{"slow " + target.GetLogName()}));
  // Removing what is not there misses.
  EXPECT_FALSE(ApplyConditionNow(player_, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), -1, false,
                                 false, true, false));
}

TEST_F(DamageSequenceTest, ADivertedConditionSaysSoAndLandsOnTheHolder) {
  CActor& holder = placed(C::Enemy, 4, 4);
  CActor& attacker = placed(C::Enemy, 2, 1);
  // With a holder supplied, the condition aimed at the player lands on the holder: the line about
  // the diversion directly follows the application, and the last line names the holder, not the
  // player.
  DamageServices::getInstance().counterCurseHolder = [&] { return &holder; };
  EXPECT_TRUE(sequence_.PushApplyCondition(&attacker, player_, eAttackType::Skill, 3, static_cast<int>(T::Slow), 4,
                                           0.0f, false, false, false, false));
  EXPECT_EQ(Steps(sequence_),
            (Log{"call", "log curse turned", "hurt", "stand", "call", "log slow " + holder.GetLogName()}));
  play();
  EXPECT_TRUE(holder.HasCondition(T::Slow));
  EXPECT_FALSE(player_->HasCondition(T::Slow));
}

TEST_F(DamageSequenceTest, AConvertedConditionOnAnUnseenCellLogsAndChecksTheDeathUnpresented) {
  CActor& attacker = placed(C::Enemy, 2, 1);
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen);
    sequence_.Clear();
    MessageLog::getInstance().Clear();
    CActor& target = placed(C::Enemy, seen ? 4 : 9, 2);
    target.hp_ = 10;
    // At rate 100 the orb turns the Slow into damage, here 10 against 10 HP, so the target dies.
    // That is why the seen form has no step back to standing and why a death check ends both
    // forms.
    orb<MinRateOrb>(wear(target, eEquipSlot::Amulet), eOrbType::Convert).rate = 100;
    EXPECT_TRUE(sequence_.PushApplyCondition(&attacker, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), 4,
                                             0.0f, false, false, false, false));
    const std::string line = "log " + hitLine(attacker, target, 10);
    // Without an object manager no effect is made; the rest of the seen presentation stays.
    const Log expected = seen ? Log{"call", "hurt", "voice", "sound", line, "call"} : Log{"call", line, "call"};
    EXPECT_EQ(Steps(sequence_), expected);
    play();
    EXPECT_EQ(target.hp_, 0);
    // Records pile up over the passes, so the newest one is checked; after the at-once form there
    // are 3, one for each target.
    EXPECT_EQ(deaths().back().victim, &target);
    EXPECT_EQ(deaths().back().visible, seen ? 1 : 0);
  }
  // At once: logged and registered.
  CActor& target = placed(C::Enemy, 9, 2);
  target.hp_ = 10;
  orb<MinRateOrb>(wear(target, eEquipSlot::Amulet), eOrbType::Convert).rate = 100;
  MessageLog::getInstance().Clear();
  EXPECT_TRUE(ApplyConditionNow(&attacker, &target, eAttackType::Skill, 3, static_cast<int>(T::Slow), 4, false, false,
                                false, false));
  EXPECT_EQ(logLines(), (Log{hitLine(attacker, target, 10)}));
  EXPECT_EQ(deaths().back().victim, &target);
  EXPECT_EQ(deaths().size(), 3u);
}

TEST_F(DamageSequenceTest, TheDeathCheckLeavesTheLivingAloneAndKeepsOneRecordPerVictim) {
  CActor& victim = placed(C::Enemy, 3, 3);
  victim.hp_ = 1;
  const int16_t anim = victim.curAnim_;
  EXPECT_FALSE(CheckDeathAfterDamage(&victim, player_, 0, 5));
  EXPECT_TRUE(deaths().empty());
  EXPECT_EQ(victim.curAnim_, anim);
  EXPECT_EQ(victim.hp_, 1);

  victim.hp_ = 0;
  EXPECT_TRUE(CheckDeathAfterDamage(&victim, player_, static_cast<int>(eAttackType::Throw), -3));
  // The second call finds the victim already recorded: it still returns true, since the victim is
  // dead, but the first killer, attack type and skill id stay. A null killer is accepted.
  EXPECT_TRUE(CheckDeathAfterDamage(&victim, nullptr, 0, 9));
  ASSERT_EQ(deaths().size(), 1u);
  EXPECT_EQ(deaths()[0].killer, player_);
  EXPECT_EQ(deaths()[0].attackType, static_cast<int>(eAttackType::Throw));
  EXPECT_EQ(deaths()[0].skillId, -3);
  EXPECT_FALSE(CheckDeathAfterDamage(nullptr, player_, 0, 0));
}

TEST_F(DamageSequenceTest, DamageTakesPrecedenceOverHealInTheMessage) {
  CActor& target = placed(C::Enemy, 3, 3);
  DamageResult result;
  result.attacker = player_;
  result.target = &target;
  // Both amounts are set, so the text shows the order of choice: damage if it is not 0, else the
  // heal, else an empty string. The "hit" form needs an attacker other than the target; hurting
  // oneself, or having no attacker, gives "hurt" with the target's name alone.
  result.damage = 4;
  result.heal = 9;
  EXPECT_EQ(DamageMessageText(result), hitLine(*player_, target, 4));
  result.attacker = &target;
  EXPECT_EQ(DamageMessageText(result), "hurt " + target.GetLogName() + " 4");
  result.attacker = nullptr;
  EXPECT_EQ(DamageMessageText(result), "hurt " + target.GetLogName() + " 4");
  result.damage = 0;
  EXPECT_EQ(DamageMessageText(result), "heal " + target.GetLogName() + " 9");
  result.heal = 0;
  EXPECT_EQ(DamageMessageText(result), "");
}

TEST_F(DamageSequenceTest, TheAppearBurstIsQueuedWhereTheViewerLooksOrWhenForced) {
  CActor& seen = placed(C::Enemy, 3, 3);
  CActor& unseen = placed(C::Enemy, 9, 2);
  // Nothing is pushed for an actor on an unseen cell unless the last argument forces it, and a
  // null actor pushes nothing even when forced.
  sequence_.PushAppearEffect(&unseen, 0.2f, false);
  sequence_.PushAppearEffect(nullptr, 0.2f, true);
  EXPECT_EQ(sequence_.GetStepCount(), 0u);
  // Without an object manager there is no effect to show: the sound alone.
  sequence_.PushAppearEffect(&seen, 0.2f, false);
  sequence_.PushAppearEffect(&unseen, 0.2f, true);
  EXPECT_EQ(Steps(sequence_), (Log{"sound", "sound"}));
}

}  // namespace
}  // namespace orrin::test
