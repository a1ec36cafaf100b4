// The screen sets of the spell cards over the game's animation container
// with a small "animation.spk": a set's play time times the card, a set
// that repeats is timed as 0, logged once and stopped when the card ends,
// and a set the archive lacks is timed as 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command/commandcontroller.h"
#include "game/anim/animcontainer.h"
#include "game/attack/beamcards.h"
#include "game/attack/roomstrikecards.h"
#include "game/attack/spellcardsteps.h"
#include "game/script/drawenums.h"
#include "support/anim_files.h"
#include "support/log_capture.h"

namespace {

using orrin::test::LogCapture;

// The growl's northward set; no other test plays it, so its one log line is
// this test's (a set is reported once per process).
constexpr unsigned kGrowlNorth = static_cast<unsigned>(eAnim::DragonsGrowl_1);
constexpr unsigned kForbidden = static_cast<unsigned>(eAnim::ForbiddenGames);

// Sets 0 to 320: the forbidden games' lasts 1.5 s, the growl's northward set
// repeats, every other is empty.
class CardSetsTest : public orrin::test::AnimFilesTest {
 protected:
  void SetUp() override {
    AnimFilesTest::SetUp();
    std::vector<std::string> effects(kForbidden + 1, "setup_effect = nil");
    effects[kForbidden] = R"(function setup_effect()
        local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0)
        AnimSys.image_anim(img, 0, 1, 10, 0, 1.5)
        AnimSys.image_animplay(img, 0, false, 0)
      end)";
    effects[kGrowlNorth] = R"(function setup_effect()
        local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0)
        AnimSys.image_animloop(img, 1, 1, 5, 0, 0.5)
        AnimSys.image_animplay(img, 0, true, 0)
      end)";
    writeAnimation({"local none = 0"}, {}, effects);
    ASSERT_TRUE(game_.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup));
    ASSERT_TRUE(game_.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
  }
  void TearDown() override {
    game_.Finalize();
    AnimFilesTest::TearDown();
  }
  // Queues the card shown, without a user, from 0.5 s on.
  static void queue(CAttackSpellMethod& card, CCommandController& sequence) {
    card.Prepare(nullptr, nullptr, &sequence);
    card.CanExecute();
    card.shown_ = true;
    card.ExecuteFrom(0.5f);
  }

  CAnimContainer& game_ = CAnimContainer::getInstance();
};

TEST_F(CardSetsTest, ASetTimesItsCard) {
  EXPECT_NEAR(spellcard::SetPlayTime(static_cast<int>(kForbidden)), 1.5f, 1e-4f);
  CForbiddenGamesMethod card;
  CCommandController sequence;
  card.Prepare(nullptr, nullptr, &sequence);
  EXPECT_NEAR(card.PushCardPresentation(sequence, 0.5f), 2.0f, 1e-4f);
}

TEST_F(CardSetsTest, ARepeatingSetIsTimedZeroLoggedOnceAndStoppedAtTheCardsEnd) {
  LogCapture log;
  EXPECT_TRUE(spellcard::SetRepeats(static_cast<int>(kGrowlNorth)));
  CDragonsGrowlMethod card;  // no user: it faces north
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    CCommandController sequence;
    queue(card, sequence);
    sequence.Start();
    bool played = false;
    for (int frame = 0; frame < 100 && !sequence.IsFinished(); ++frame) {
      sequence.Update(0.05f);
      played = played || game_.IsPlaying(kGrowlNorth);
    }
    EXPECT_TRUE(played);
    ASSERT_TRUE(sequence.IsFinished()) << "the card does not wait for the set";
    EXPECT_FALSE(game_.IsPlaying(kGrowlNorth)) << "stopped at the card's end";
  }
  EXPECT_EQ(log.count("screen set 118"), 1);
}

TEST_F(CardSetsTest, ASetTheArchiveLacksIsTimedZero) {
  const int absent = static_cast<int>(eAnim::All_weather_fairy);
  ASSERT_GE(static_cast<size_t>(absent), game_.GetSetCount());
  EXPECT_EQ(spellcard::SetPlayTime(absent), 0.0f);
  EXPECT_FALSE(spellcard::SetRepeats(absent));
  CAllWeatherFairyMethod card;
  CCommandController sequence;
  card.Prepare(nullptr, nullptr, &sequence);
  EXPECT_NEAR(card.PushCardPresentation(sequence, 0.5f), 0.5f + 2.0333333f, 1e-4f) << "its shortest time";
}

}  // namespace
