// The sample movies and subtitles the build packs into the run folder, read
// as the game reads them: the game file system's archives mounted in the
// framework's archive system, each file opened by the name of its numbers.
// The title's background movie (movie 1) plays and loops from 4.8 s; both
// sample movies have their subtitle lines.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "platform/null/nullgraphicsdevice.h"
#include "support/movie_media.h"
#include "support/run_folder.h"
#include "vx/archive/archivesystem.h"
#include "vx/audio/softmixer.h"
#include "vx/movie/subtitle.h"
#include "vx/movie/webmavplayer.h"
#include "vx/system/logging.h"

namespace {

class MovieSampleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.emplace();
    addStandardMounts(FileSystem::Instance(), 0, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
    ASSERT_TRUE(vx::ArchiveSystem::create());
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<ZEPHFileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"dummy", u"ZEPHFileSystem");
    ASSERT_TRUE(device_.initialize());
    vx::Logging::setThreshold(vx::LogWarning);
  }
  void TearDown() override {
    vx::Logging::setThreshold(vx::LogInfo);
    vx::ArchiveSystem::destroy();
    FileSystem::Instance().finalize();
    runFolder_.reset();
  }
  static vx::WString movie(int32_t number) { return makeArchiveFileName(FileGroup::Movies, number, -1); }
  static vx::WString subtitle(int32_t number) { return makeArchiveFileName(FileGroup::Subtitle, number, -1); }

  std::optional<orrin::test::InRunFolder> runFolder_;
  vx::null::NullGraphicsDevice device_;
};

TEST_F(MovieSampleContentTest, TheTitleMovieLoopsFromItsLoopStart) {
  orrin::test::FastClock clock(20);
  vx::AvPlayerServices services;
  services.clock = &clock;
  services.device = &device_;
  services.mixer = vx::SoftMixer::create();
  vx::WebmAvPlayer player(services);
  ASSERT_TRUE(player.open(movie(1), true, 4.8));
  const vx::WebmDemuxer& d = player.getDemuxer();
  EXPECT_EQ(d.getVideoCodec(), vx::VideoCodec::VP8);
  EXPECT_EQ(d.getWidth(), 640u);
  EXPECT_EQ(d.getHeight(), 360u);
  EXPECT_NEAR(d.getDuration(), 6.0, 0.01);
  EXPECT_EQ(player.getLoopStart(), 4.8);
  player.play();
  // One pass is 150 pictures; the next starts after 4.8 s.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (player.getPicturesShown() < 160 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(player.isPlaying());
  EXPECT_GE(player.getTime(), 4800000);
  player.close();

  ASSERT_TRUE(player.open(movie(5), false, 0.0));
  EXPECT_NE(player.getSoundBuffer(), nullptr) << "the movie test has sound";
  EXPECT_TRUE(player.open(movie(0), false, 0.0)) << "the title's opening movie";
}

TEST_F(MovieSampleContentTest, BothMoviesHaveSubtitleLines) {
  struct Case {
    int32_t movie;
    uint32_t time;
    const char16_t* startsWith;
  };
  const Case cases[] = {{1, 1000, u"[color r = 255 g = 220 b = 120]"},
                        {1, 4000, u"[pos x = 320, y = 300]"},
                        {5, 1000, u"Movie test"}};
  for (const Case& c : cases) {
    vx::Subtitle s;
    ASSERT_TRUE(s.load(subtitle(c.movie)));
    const auto texts = s.getTexts(c.time);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->rfind(c.startsWith, 0), 0u);
  }
}

}  // namespace
