/*
 * Checks how the SDL display list describes a machine without a real desktop, first with its
 * default size and then with one taken from VX_VIRTUAL_DISPLAY. Each test asks the list directly,
 * then installs it with setDisplays so that the framework's free functions answer from it. The
 * environment and the installed list are process-wide, so the fixture puts both back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdldisplays.h"
#include "vx/platform/sysinfo.h"

namespace {

using vx::DisplaySize;
using vx::MonitorRect;

// The offscreen driver: one display without a real desktop behind it.
class SdlDisplaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* virtualDisplay = std::getenv("VX_VIRTUAL_DISPLAY");
    // Copied into a string because the pointer from getenv may go stale once the variable is
    // changed.
    saved_ = virtualDisplay ? std::optional<std::string>(virtualDisplay) : std::nullopt;
    unsetenv("VX_VIRTUAL_DISPLAY");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    // The installed list is a fixture member, so the global pointer must be cleared before the
    // fixture dies.
    vx::setDisplays(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (saved_) setenv("VX_VIRTUAL_DISPLAY", saved_->c_str(), 1); else unsetenv("VX_VIRTUAL_DISPLAY");
  }

  std::optional<std::string> saved_;
  vx::sdl::SdlDisplays displays_;
};

TEST_F(SdlDisplaysTest, HeadlessDisplayIsAVirtualDesktopWithStandardSizes) {
  ASSERT_GE(displays_.getDisplayCount(), 1);
  MonitorRect rect;
  ASSERT_TRUE(displays_.getDisplayRect(0, rect));
  EXPECT_EQ(rect, (MonitorRect{0, 0, 1920, 1080}));
  // An index equal to the count is one past the last display: no rectangle, and an empty mode
  // list.
  EXPECT_FALSE(displays_.getDisplayRect(displays_.getDisplayCount(), rect));
  EXPECT_TRUE(displays_.getDisplayModes(displays_.getDisplayCount()).empty());

  vx::setDisplays(&displays_);
  EXPECT_EQ(vx::getDisplayModes(), (std::vector<DisplaySize>{{1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}}));
  EXPECT_EQ(vx::chooseDisplaySize(1280, 720), (DisplaySize{1280, 720}));
  EXPECT_EQ(vx::getScreenSize(), (DisplaySize{1920, 1080}));
  EXPECT_EQ(vx::getMonitorRect({100, 100, 1280, 720}, rect), 0);
}

TEST_F(SdlDisplaysTest, VirtualDesktopSizeComesFromTheEnvironment) {
  // Set after displays_ was built and video started, so the size has to be read when a query is
  // made.
  setenv("VX_VIRTUAL_DISPLAY", "1600x900", 1);
  MonitorRect rect;
  ASSERT_TRUE(displays_.getDisplayRect(0, rect));
  EXPECT_EQ(rect, (MonitorRect{0, 0, 1600, 900}));
  vx::setDisplays(&displays_);
  // 1920x1080 drops out because it exceeds the 1600x900 desktop.
  EXPECT_EQ(vx::getDisplayModes(), (std::vector<DisplaySize>{{1280, 720}, {1366, 768}, {1600, 900}}));
  EXPECT_EQ(vx::chooseDisplaySize(1920, 1080), (DisplaySize{1920, 1080}));  // nothing fits: the fallback
}

}  // namespace
