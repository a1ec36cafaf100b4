// The sample content the build lays into the run folder reads back through
// the framework: the synthesised sounds are found by name in the data folder
// and decode as the clips they were written as.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "support/run_folder.h"
#include "vx/archive/archivesystem.h"
#include "vx/archive/filesystemarchive.h"
#include "vx/audio/audioclip.h"
#include "vx/text/encoding.h"

namespace {

class SampleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.emplace();
    ASSERT_TRUE(vx::ArchiveSystem::create());
    vx::ArchiveSystem::get()->registerFactory(std::make_unique<vx::FileSystemArchiveFactory>());
    vx::ArchiveSystem::get()->mount(u"", u"data", u"FileSystem");
  }
  void TearDown() override {
    vx::ArchiveSystem::destroy();
    runFolder_.reset();
  }
  std::optional<orrin::test::InRunFolder> runFolder_;
};

TEST_F(SampleContentTest, SoundsDecodeAsStereoClipsOfTheirLength) {
  struct Case {
    const char16_t* name;
    int frames;
  };
  for (const Case& c : {Case{u"sounds/chime", 57600}, Case{u"sounds/click", 3840}}) {
    SCOPED_TRACE(vx::wideToUtf8(c.name));
    std::unique_ptr<vx::AudioClip> clip = vx::createAudioClip(vx::makeStringId(c.name));
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->open());
    EXPECT_EQ(clip->getChannels(), 2);
    EXPECT_EQ(clip->getBytesPerSample(), 2);
    EXPECT_EQ(clip->getSampleRate(), 48000);
    EXPECT_EQ(clip->getFrames(), c.frames);
    // Not silence: the loudest sample of the first 0.1 s is well above zero.
    std::vector<int16_t> samples(9600);
    uint32_t got = 0;
    clip->read(samples.data(), uint32_t(samples.size() * 2), got);
    ASSERT_GT(got, 0u);
    int peak = 0;
    for (size_t i = 0; i < got / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(peak, 5000);
  }
}

}  // namespace
