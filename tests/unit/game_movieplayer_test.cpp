// The game's movie player over a scripted framework player: the subtitle
// tags that place and colour a line, the player's states and what each asks
// of the framework player, the lines following the playback position (the
// sample subtitle files of movies 1 and 5, read through the game's
// archives), and what a frame queues on the engine renderer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/movie/movieplayer.h"
#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "game/sound/soundmanager.h"
#include "support/engine_renderer.h"
#include "support/log_capture.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"
#include "support/scripted_av_player.h"
#include "support/services_record.h"
#include "support/ui_font.h"
#include "vx/system/logging.h"

namespace {

using orrin::test::ScriptedAvPlayer;
using orrin::test::UITestFont;
using Strings = std::vector<std::string>;

// The test font: capitals and digits advance 10, small letters 8, others
// (drawn as "@") 10; the width counts one spacing per character.
constexpr int32_t kHelloWidth = 10 + 4 * 8 + 5;  // 47

// Parses from a heap copy of exactly the text's bytes, so that a read past
// its end is an AddressSanitizer error.
SubtitleLine parse(std::string_view text, const Orrin::FontLib::CBmpFont& font) {
  std::unique_ptr<char[]> copy(new char[text.size() == 0 ? 1 : text.size()]);
  if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
  SubtitleLine line;
  CMoviePlayer::parseSubtitleLine(line, std::string_view(copy.get(), text.size()), font);
  return line;
}

// The run folder's game files (the sample subtitles among them), mounted as
// the game mounts them while the object lives.
class SampleGameFiles {
 public:
  SampleGameFiles() : files_(std::make_unique<orrin::test::MountedGameFiles>()) {}

 private:
  orrin::test::InRunFolder runFolder_;  // made first, left last
  std::unique_ptr<orrin::test::MountedGameFiles> files_;
};

class SubtitleTags : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(font_.load()); }
  UITestFont font_;
};

TEST_F(SubtitleTags, TagsPlaceAndColourTheLine) {
  struct Case {
    const char* name;
    std::string line;
    std::string text;
    float x, y;  // the place before centring
    float r, g, b;
  };
  const float d = SubtitleLine::DefaultX;
  const float e = SubtitleLine::DefaultY;
  const Case cases[] = {
      {"red Hello at (320, 100)", "[pos x = 320, y = 100][color r = 255 g = 0 b = 0]Hello", "Hello", 320, 100, 1, 0, 0},
      {"no tags", "Hello", "Hello", d, e, 1, 1, 1},
      {"an item without a space after its key reads 0", "[pos x=320]Hello", "Hello", 0, e, 1, 1, 1},
      {"only y", "[pos y = 40]Hello", "Hello", d, 40, 1, 1, 1},
      {"keys other than x and y", "[pos z = 5, x = 7]Hello", "Hello", 7, e, 1, 1, 1},
      {"a channel not given stays 1", "[color g = 51]Hello", "Hello", d, e, 1, 0.2f, 1},
      {"commas between colour items", "[color r = 0, g = 0, b = 255]Hello", "Hello", d, e, 0, 0, 1},
      {"an item without a number reads 0", "[pos x = , y = 9]Hello", "Hello", 0, 9, 1, 1, 1},
      {"an unknown tag is skipped with its value", "[position x = 10, y = 20]Hello", "Hello", d, e, 1, 1, 1},
      {"an unknown tag ends at a closing bracket", "[size 12][pos x = 1]Hello", "Hello", 1, e, 1, 1, 1},
      {"[] keeps its closing bracket", "[]Hello", "]Hello", d, e, 1, 1, 1},
      {"a lone [ is empty", "[", "", d, e, 1, 1, 1},
      {"a [ after the tags ends them", "[pos x = 5][", "", 5, e, 1, 1, 1},
      {"[ then a space is text", "[ Hello", " Hello", d, e, 1, 1, 1},
      {"a tag without its closing bracket takes the line", "[pos x = 100, y = 200 Hello", "", 100, 200, 1, 1, 1},
      {"an opening bracket ends a value and is dropped", "[pos x = 3[color r = 0]Hello", "color r = 0]Hello", 3, e,
       1, 1, 1},
      {"a tag after the text is text", "Hello[pos x = 1]", "Hello[pos x = 1]", d, e, 1, 1, 1},
      {"a name of multi-byte characters is no tag", "[\xE3\x81\x82]Hello", "\xE3\x81\x82]Hello", d, e, 1, 1, 1},
      {"an item keyed by a multi-byte character is skipped",
       "[pos x = 8, \xE3\x81\x82 = 1, y = 9]Hello", "Hello", 8, 9, 1, 1, 1},
      {"a closing bracket's byte inside a character does not end a value",
       "[pos y = 9 \xE3]\x82]Hello", "Hello", d, 9, 1, 1, 1},
      {"a number past 32 bits saturates", "[pos y = 99999999999]", "", d, 4294967295.0f, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SubtitleLine line = parse(c.line, font_.font);
    EXPECT_EQ(line.text, c.text);
    const int32_t width = font_.font.getTextWidth(std::string_view(c.text), 1);
    EXPECT_FLOAT_EQ(line.x, c.x - static_cast<float>(width / 2));
    EXPECT_FLOAT_EQ(line.y, c.y);
    EXPECT_FLOAT_EQ(line.color[0], c.r);
    EXPECT_FLOAT_EQ(line.color[1], c.g);
    EXPECT_FLOAT_EQ(line.color[2], c.b);
    EXPECT_EQ(line.color[3], 1.0f);
  }
  // The red Hello's centre is x 320 (within the halving's rounding).
  const SubtitleLine hello = parse(cases[0].line, font_.font);
  EXPECT_EQ(font_.font.getTextWidth("Hello", 1), kHelloWidth);
  EXPECT_FLOAT_EQ(hello.x, 320.0f - kHelloWidth / 2);
}

TEST_F(SubtitleTags, EveryCutOfAMalformedLineIsReadWithinItsBytes) {
  // Each prefix ends in another place of a tag: in a name, in a value, in
  // an item, inside a multi-byte character.
  const std::string lines[] = {
      "[pos x = 320, y = 100][color r = 255 g = 0 b = 0]Hello",
      "[color r = 1\xE3\x81\x82\xF0\x9F\x8C\x80]\xE3\x81\x82",
      "[pos x=1,y=2,,, ==  ]]][[[",
      std::string("[pos x = 1\0, y = 2]\0Hi", 22),
  };
  for (const std::string& full : lines) {
    for (size_t cut = 0; cut <= full.size(); ++cut) {
      SCOPED_TRACE(::testing::Message() << "first " << cut << " bytes of " << ::testing::PrintToString(full));
      const SubtitleLine line = parse(std::string_view(full).substr(0, cut), font_.font);
      EXPECT_LE(line.text.size(), cut);
    }
  }
  // A value cut inside a multi-byte character ends at the line's end.
  const SubtitleLine cut = parse("[pos y = 7 \xE3\x81", font_.font);
  EXPECT_EQ(cut.text, "");
  EXPECT_EQ(cut.y, 7.0f);
}

// The player with the sample subtitle files (movies 1 and 5) reachable as the
// game reaches them, and the scripted framework player it makes.
class MoviePlayerStates : public ::testing::Test {
 protected:
  void SetUp() override {
    files_ = std::make_unique<SampleGameFiles>();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    movie_.setFont(&font_.font);
    movie_.setPlayerFactory([this] {
      ++made_;
      fake_ = std::make_shared<ScriptedAvPlayer>();
      return fake_;
    });
    vx::Logging::setThreshold(vx::LogError);
  }
  void TearDown() override {
    vx::Logging::setThreshold(vx::LogInfo);
    movie_.release();
    files_.reset();
  }

  // Lines after an update at `ms` milliseconds of playback.
  const std::vector<SubtitleLine>& linesAt(int64_t ms) {
    fake_->time = ms * 1000;
    movie_.update(1.0f / 60.0f);
    return movie_.getLines();
  }
  static Strings texts(const std::vector<SubtitleLine>& lines) {
    Strings out;
    for (const SubtitleLine& l : lines) out.push_back(l.text);
    return out;
  }

  std::unique_ptr<SampleGameFiles> files_;
  UITestFont font_;
  CMoviePlayer movie_;
  std::shared_ptr<ScriptedAvPlayer> fake_;
  int made_ = 0;
};

TEST_F(MoviePlayerStates, NothingHappensBeforeInitializeOrAfterRelease) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "before initialize" : "after release");
    EXPECT_FALSE(movie_.isReady());
    EXPECT_FALSE(movie_.open(1, false, 0.0));
    EXPECT_FALSE(movie_.play(1.0f));
    EXPECT_FALSE(movie_.isPlaying());
    movie_.update(0.1f);
    movie_.pause();
    movie_.close();
    movie_.draw();
    movie_.release();
    EXPECT_FALSE(movie_.isRunning());
    if (round == 0) {
      EXPECT_EQ(made_, 0);
      ASSERT_TRUE(movie_.initialize(nullptr));
      EXPECT_EQ(made_, 1);
      movie_.release();
      EXPECT_EQ(movie_.getPlayer(), nullptr);
      fake_->calls.clear();
    }
  }
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(fake_->calls, Strings{}) << "the released player is asked nothing";
}

TEST_F(MoviePlayerStates, EachOperationAsksThePlayerInItsOrder) {
  ASSERT_TRUE(movie_.initialize(nullptr));
  ASSERT_TRUE(movie_.isReady());
  ScriptedAvPlayer& p = *fake_;

  ASSERT_TRUE(movie_.open(1, true, 4.8));
  EXPECT_EQ(p.calls, (Strings{"close", "open"}));
  EXPECT_EQ(p.openedPath, makeArchiveFileName(FileGroup::Movies, 1, -1));
  EXPECT_TRUE(p.openedLoop);
  EXPECT_EQ(p.openedLoopStart, 4.8);
  EXPECT_FALSE(movie_.isRunning());

  struct Step {
    const char* name;
    float volume;
    Strings calls;
    float kept;
  };
  // The first play starts; a second one stops and starts again. The player
  // gets the volume as given, the record keeps it within 0..1.
  const Step plays[] = {{"play 1.5", 1.5f, {"play", "setVolume"}, 1.0f},
                        {"play again at 0.25", 0.25f, {"stop", "play", "setVolume"}, 0.25f},
                        {"play at -1", -1.0f, {"stop", "play", "setVolume"}, 0.0f}};
  for (const Step& s : plays) {
    SCOPED_TRACE(s.name);
    p.calls.clear();
    p.volumes.clear();
    ASSERT_TRUE(movie_.play(s.volume));
    EXPECT_EQ(p.calls, s.calls);
    EXPECT_EQ(p.volumes, std::vector<float>{s.volume});
    EXPECT_EQ(movie_.getVolume(), s.kept);
    EXPECT_TRUE(movie_.isRunning());
    EXPECT_TRUE(movie_.isPlaying());
  }

  // Paused: stopped, still open, no longer updated.
  p.calls.clear();
  movie_.pause();
  EXPECT_EQ(p.calls, Strings{"stop"});
  EXPECT_FALSE(movie_.isRunning());
  movie_.pause();
  EXPECT_EQ(p.calls, Strings{"stop"}) << "a second pause asks nothing";
  p.picture = true;
  EXPECT_TRUE(linesAt(1000).empty());
  EXPECT_FALSE(movie_.hasFrame());

  // Playing again picks the lines and the picture up.
  ASSERT_TRUE(movie_.play(0.5f));
  EXPECT_EQ(linesAt(1000).size(), 1u);
  EXPECT_TRUE(movie_.hasFrame());

  // Close stops, closes and forgets the frame, the lines and the volume.
  p.calls.clear();
  movie_.close();
  EXPECT_EQ(p.calls, (Strings{"stop", "close"}));
  EXPECT_FALSE(movie_.isRunning());
  EXPECT_FALSE(movie_.hasFrame());
  EXPECT_TRUE(movie_.getLines().empty());
  EXPECT_EQ(movie_.getVolume(), 1.0f);

  // A second initialize makes a new player.
  ASSERT_TRUE(movie_.initialize(nullptr));
  EXPECT_EQ(made_, 2);
  EXPECT_NE(fake_.get(), &p);
}

TEST_F(MoviePlayerStates, AMovieThatCannotBeOpenedLoadsNoSubtitles) {
  ASSERT_TRUE(movie_.initialize(nullptr));
  ASSERT_TRUE(movie_.open(5, false, 0.0));
  fake_->opens = false;
  EXPECT_FALSE(movie_.open(1, false, 0.0));
  ASSERT_TRUE(movie_.play(1.0f));
  for (int64_t ms : {1000, 1600, 4000}) EXPECT_TRUE(linesAt(ms).empty()) << ms;
}

TEST_F(MoviePlayerStates, AMovieWithoutSubtitlesShowsNoneOfTheLastMovies) {
  ASSERT_TRUE(movie_.initialize(nullptr));
  ASSERT_TRUE(movie_.open(5, false, 0.0));
  ASSERT_TRUE(movie_.play(1.0f));
  ASSERT_EQ(linesAt(1000).size(), 1u);
  ASSERT_TRUE(movie_.open(3, false, 0.0)) << "the scripted player opens any movie";
  ASSERT_TRUE(movie_.play(1.0f));
  EXPECT_TRUE(linesAt(1000).empty());
}

TEST_F(MoviePlayerStates, LinesFollowTheActiveEntries) {
  ASSERT_TRUE(movie_.initialize(nullptr));
  ASSERT_TRUE(movie_.open(5, true, 0.0));
  ASSERT_TRUE(movie_.play(1.0f));
  // Movie 5: "Movie test..." from 0.2 s to 2 s, a red line from 1.5 s to 3.8 s.
  const std::string first = "Movie test: a white square crosses the screen.";
  const std::string second = "A red ball falls.";
  struct Case {
    int64_t ms;
    Strings texts;
  };
  const Case cases[] = {{0, {}},
                        {199, {}},
                        {200, {first}},
                        {1500, {first, second}},
                        {1999, {first, second}},
                        {2001, {second}},
                        {3800, {}},
                        {500, {first}}};  // a loop back shows the first line again
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    const std::vector<SubtitleLine>& lines = linesAt(c.ms);
    EXPECT_EQ(texts(lines), c.texts);
    for (const SubtitleLine& l : lines) {
      const bool red = l.text == second;
      EXPECT_EQ(l.x, SubtitleLine::DefaultX - static_cast<float>(font_.font.getTextWidth(l.text.c_str(), 1) / 2));
      EXPECT_EQ(l.y, SubtitleLine::DefaultY);
      EXPECT_FLOAT_EQ(l.color[1], red ? 80.0f / 255.0f : 1.0f);
    }
  }
  // A negative time (before the clock starts) shows the lines of 0.
  EXPECT_TRUE(linesAt(-5).empty());
}

TEST_F(MoviePlayerStates, TheSameEntriesKeepTheirLines) {
  ASSERT_TRUE(movie_.initialize(nullptr));
  ASSERT_TRUE(movie_.open(5, false, 0.0));
  ASSERT_TRUE(movie_.play(1.0f));
  ASSERT_EQ(linesAt(1000).size(), 1u);
  const float x = movie_.getLines()[0].x;

  // Another font measures every character wider: only a rebuild moves the line.
  UITestFont wide;
  ASSERT_NO_FATAL_FAILURE(wide.load());
  wide.font.setScale(2.0f);
  movie_.setFont(&wide.font);
  ASSERT_EQ(linesAt(1400).size(), 1u);
  EXPECT_EQ(movie_.getLines()[0].x, x) << "the same entry: not rebuilt";
  ASSERT_EQ(linesAt(1600).size(), 2u);
  EXPECT_LT(movie_.getLines()[0].x, x) << "a new entry: every line rebuilt";
}

TEST(MovieVolume, IsTheMovieLevelTimesTheMusicOption) {
  {
    orrin::test::ServicesRecord services;
    for (int32_t percent : {100, 40, 0}) {
      services.setting.musicVolume = percent;
      EXPECT_FLOAT_EQ(CMoviePlayer::getMovieVolume(), 0.75f * static_cast<float>(percent) / 100.0f) << percent;
    }
  }
  EXPECT_EQ(CSoundManager::getBaseLevel(CSoundManager::Movie), 0.75f);
  // Without the player's options: the default music volume, full.
  ASSERT_EQ(GameServices::getInstance().setting, nullptr);
  EXPECT_FLOAT_EQ(CMoviePlayer::getMovieVolume(), 0.75f);
}

// What a frame queues on the engine renderer (null device).
class MoviePlayerDraw : public orrin::test::EngineRendererTest {
 protected:
  void SetUp() override {
    EngineRendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(font_.load());
    movie_.setFont(&font_.font);
    movie_.setPlayerFactory([this] {
      fake_ = std::make_shared<ScriptedAvPlayer>();
      return fake_;
    });
    ASSERT_TRUE(movie_.initialize(renderer_));
    ASSERT_TRUE(fake_->makePicture(device(), &context(), 16, 8, 128, 128, 128));
    ASSERT_TRUE(movie_.open(5, false, 0.0));
  }
  void TearDown() override {
    movie_.release();
    EngineRendererTest::TearDown();
  }

  SampleGameFiles files_;

  static int draws(const std::vector<orrin::test::QueuedCommand>& commands) {
    int n = 0;
    for (const auto& c : commands) n += c.isDraw();
    return n;
  }

  UITestFont font_;
  CMoviePlayer movie_;
  std::shared_ptr<ScriptedAvPlayer> fake_;
};

TEST_F(MoviePlayerDraw, WithoutAPictureTheBackdropCoversTheCanvasAndNoLineIsDrawn) {
  // Movie 5's first line is active, but no picture has come yet.
  fake_->time = 1000000;
  ASSERT_TRUE(movie_.play(1.0f));
  movie_.update(0.0f);
  ASSERT_FALSE(movie_.hasFrame());
  beginFrame();
  movie_.draw();
  EXPECT_EQ(draws(queued()), 1) << "one fill";
  EXPECT_TRUE(font_.drawer.drawn.empty());
  const vx::Color& backdrop = movie_.getBackdropColor();
  EXPECT_EQ((std::vector<float>{backdrop.r, backdrop.g, backdrop.b, backdrop.a}), (std::vector<float>{0, 0, 0, 1}));
}

TEST_F(MoviePlayerDraw, APictureGoesToAViewOfItsOwnBelowItsLines) {
  // Both lines of movie 5: white, then red. The null device has no movie
  // programs, so the picture itself cannot be drawn (the GL tests draw it):
  // that is said once, and the lines are written all the same.
  fake_->picture = true;
  fake_->time = 1600000;
  ASSERT_TRUE(movie_.play(1.0f));
  movie_.update(0.0f);
  ASSERT_TRUE(movie_.hasFrame());
  const std::vector<SubtitleLine>& lines = movie_.getLines();
  ASSERT_EQ(lines.size(), 2u);
  orrin::test::LogCapture log;
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    font_.drawer = {};
    beginFrame();
    const uint8_t view = renderer_->getViewIndex();
    movie_.draw();
    EXPECT_EQ(renderer_->getViewIndex(), view + 2) << "the picture's view, then the lines' above it";
    EXPECT_EQ(draws(queued()), 0) << "no backdrop under a picture";
    // Each line written once, in order, from its place, the last in red.
    EXPECT_EQ(font_.drawer.begun, 2);
    ASSERT_FALSE(font_.drawer.drawn.empty());
    EXPECT_EQ(font_.drawer.drawn.front().destination.x, lines[0].x);
    EXPECT_EQ(font_.drawer.drawn.front().destination.y, lines[0].y);
    EXPECT_EQ((std::vector<float>(font_.drawer.color, font_.drawer.color + 4)),
              (std::vector<float>{1.0f, 80.0f / 255.0f, 80.0f / 255.0f, 1.0f}));
    framework_.getQueue().reset();
  }
  EXPECT_EQ(log.count("The movie picture cannot be drawn"), 1);
}

}  // namespace
