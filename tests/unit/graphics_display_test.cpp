/*
 * Follows display data from a described desktop and its listed modes to a filtered, sorted mode
 * list, then to adapters with outputs, the mode chosen for a requested size, and a null device's
 * swap chain created from such a request. List order matters throughout, because the choice takes
 * the last entry that fits. The displays are made up by small helpers, so no real screen is
 * involved; the headless test also sets an environment variable and clears it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/displayadapter.h"
#include "vx/graphics/swapchain.h"

namespace {

using vx::DisplayInfo;
using vx::DisplayModeDesc;

DisplayModeDesc mode(uint32_t w, uint32_t h, uint32_t hz = 60) {
  DisplayModeDesc m;
  m.width = w;
  m.height = h;
  m.refreshRate = {hz, 1};
  return m;
}

// With no modes given, the display reports only its desktop, and the resulting list is made of
// what the builder adds by itself.
DisplayInfo display(uint32_t w, uint32_t h, std::vector<DisplayModeDesc> modes = {}, uint32_t hz = 60) {
  DisplayInfo info;
  info.name = "test";
  info.desktop = mode(w, h, hz);
  info.modes = std::move(modes);
  return info;
}

// Keeps order and duplicates but drops rate and format, so a comparison shows sorting and merging
// errors in the sizes alone.
std::vector<std::pair<uint32_t, uint32_t>> sizes(const std::vector<DisplayModeDesc>& modes) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (const DisplayModeDesc& m : modes) out.emplace_back(m.width, m.height);
  return out;
}

TEST(DisplayModes, StandardSizesUpToTheDesktopInAscendingOrder) {
  // The system lists modes largest first, with a small and a duplicate one.
  const auto modes = vx::buildDisplayModeList(display(1920, 1200, {mode(1920, 1200), mode(1680, 1050), mode(1024, 768),
                                                                   mode(1280, 720), mode(1280, 719), mode(1279, 800)}));
  // 1024x768, 1279x800 and 1280x719 each fall short of 1280x720 in at least one dimension and are
  // dropped. 1280x720 is both listed and a standard size, yet appears once; 1680x1050 is there
  // only because the system lists it.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {1280, 720}, {1366, 768}, {1600, 900}, {1680, 1050}, {1920, 1080}, {1920, 1200}};
  EXPECT_EQ(sizes(modes), expected);
  for (const DisplayModeDesc& m : modes) {
    EXPECT_EQ(m.format, vx::DXGIFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(m.refreshHz(), 60.0);
  }
}

TEST(DisplayModes, RefreshRatesSortWithinASize) {
  const auto modes = vx::buildDisplayModeList(display(1280, 720, {mode(1280, 720, 144), mode(1280, 720, 50)}, 60));
  // The system lists only 144 and 50, so the 60 Hz entry is added by the builder. Modes of equal
  // size merge only if their rates match too.
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[0].refreshRate.numerator, 50u);
  EXPECT_EQ(modes[1].refreshRate.numerator, 60u);
  EXPECT_EQ(modes[2].refreshRate.numerator, 144u);
}

TEST(DisplayModes, SmallDesktopsKeepNoMode) {
  EXPECT_TRUE(vx::buildDisplayModeList(display(1024, 768, {mode(1024, 768)})).empty());
  vx::DisplayOutput output("small");
  EXPECT_FALSE(output.enumerateDisplayModes(display(1024, 768)));
  // The adapter stays, without outputs, and no swap chain mode exists.
  const vx::DisplayAdapterList adapters = vx::enumerateAdapters("gpu", {display(1024, 768)});
  ASSERT_EQ(adapters.size(), 1u);
  EXPECT_TRUE(adapters[0]->getOutputs().empty());
  EXPECT_EQ(vx::getPrimaryModes(adapters), nullptr);
  EXPECT_FALSE(vx::chooseSwapChainMode(adapters, 1920, 1080));
}

TEST(DisplayModes, HeadlessDisplaysStandForAVirtualOne) {
  // A value inherited from the caller's environment would replace the 1920x1080 default expected
  // below.
  unsetenv("VX_VIRTUAL_DISPLAY");
  DisplayInfo headless = display(0, 0);
  headless.desktop.refreshRate = {0, 0};
  auto modes = vx::buildDisplayModeList(headless);
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.back().width, 1920u);
  EXPECT_EQ(modes.back().height, 1080u);
  EXPECT_EQ(modes.back().refreshHz(), 60.0);

  // The variable is read again on each build, so changing it between calls takes effect; text that
  // is not a size falls back to 1920x1080.
  setenv("VX_VIRTUAL_DISPLAY", "2560x1440", 1);
  modes = vx::buildDisplayModeList(headless);
  EXPECT_EQ(modes.back().width, 2560u);
  setenv("VX_VIRTUAL_DISPLAY", "wide", 1);
  modes = vx::buildDisplayModeList(headless);
  EXPECT_EQ(modes.back().width, 1920u);
  unsetenv("VX_VIRTUAL_DISPLAY");
}

TEST(SwapChainMode, LastModeThatFitsTheRequest) {
  struct Case {
    std::vector<DisplayInfo> displays;
    uint32_t width, height;
    bool found;
    uint32_t modeWidth, modeHeight;
  };
  // A mode fits if neither its width nor its height exceeds the request. For 1300x2000, 1366x768
  // is too wide, which leaves 1280x720 despite the spare height. For 1280x900 the desktop's own
  // 1280x1024 is too tall, so the added 1280x720 is taken. An 800x600 display yields no modes and
  // so no output, which makes the 3840x2160 one behind it the first.
  const Case cases[] = {
      // A 1920x1080 desktop: 1280x720, 1366x768, 1600x900, 1920x1080.
      {{display(1920, 1080)}, 1600, 900, true, 1600, 900},
      {{display(1920, 1080)}, 1920, 1200, true, 1920, 1080},
      {{display(1920, 1080)}, 1024, 768, false, 0, 0},
      {{display(1920, 1080)}, 1280, 720, true, 1280, 720},
      {{display(1920, 1080)}, 1300, 2000, true, 1280, 720},
      // A desktop listing only its own mode, the case of compositors.
      {{display(1280, 720, {mode(1280, 720)})}, 1600, 900, true, 1280, 720},
      {{display(1280, 1024, {mode(1280, 1024)})}, 1280, 900, true, 1280, 720},
      // Only the first display's modes count.
      {{display(1366, 768), display(3840, 2160)}, 3840, 2160, true, 1366, 768},
      {{display(800, 600), display(3840, 2160)}, 3840, 2160, true, 3840, 2160},
  };
  for (const Case& c : cases) {
    const vx::DisplayAdapterList adapters = vx::enumerateAdapters("gpu", c.displays);
    const auto chosen = vx::chooseSwapChainMode(adapters, c.width, c.height);
    // Stops the test on a mismatch, so the chosen mode is not read when there is none.
    ASSERT_EQ(chosen.has_value(), c.found) << c.width << "x" << c.height;
    if (!chosen) continue;
    EXPECT_EQ(chosen->width, c.modeWidth) << c.width << "x" << c.height;
    EXPECT_EQ(chosen->height, c.modeHeight) << c.width << "x" << c.height;
    const auto description = vx::findSwapChainDescription(adapters, c.width, c.height);
    ASSERT_TRUE(description);
    EXPECT_EQ(description->bufferCount, 2);
    EXPECT_EQ(description->mode, *chosen);
  }
}

TEST(SwapChainMode, TheLastOfEqualSizesIsChosen) {
  // Two refresh rates of 1920x1080: the later (higher) one wins.
  const vx::DisplayAdapterList adapters =
      vx::enumerateAdapters("gpu", {display(1920, 1080, {mode(1920, 1080, 144)}, 60)});
  const auto chosen = vx::chooseSwapChainMode(adapters, 1920, 1200);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->refreshRate.numerator, 144u);
}

TEST(NullSwapChain, BackBufferHasTheModeSizeAndResizeRefusesWhileHeld) {
  vx::null::NullGraphicsDevice device;
  device.setDisplays({display(1920, 1080)});
  ASSERT_TRUE(device.initialize());
  // The size goes through the same mode choice: nothing on this display fits into 1024x768, so no
  // swap chain is made.
  EXPECT_FALSE(device.createSwapChain(nullptr, 1024, 768, 2));
  auto swapChain = device.createSwapChain(nullptr, 1600, 900, 2);
  ASSERT_TRUE(swapChain);
  EXPECT_EQ(swapChain->getId(), 0);
  auto backBuffer = swapChain->getBackBuffer();
  ASSERT_TRUE(backBuffer);
  // The second handle is a temporary that is gone after this statement, leaving backBuffer as the
  // one reference the test holds.
  EXPECT_EQ(backBuffer, swapChain->getBackBuffer());
  EXPECT_EQ(backBuffer->getId(), vx::backBufferId());
  EXPECT_EQ(backBuffer->getTexture()->getWidth(), 1600);
  EXPECT_EQ(backBuffer->getTexture()->getHeight(), 900);

  // The reference still held makes resize fail, and the failed call leaves the chain without a
  // back buffer. Releasing the reference and resizing again brings one back.
  EXPECT_FALSE(swapChain->resize(800, 600));
  EXPECT_FALSE(swapChain->getBackBuffer());
  backBuffer.reset();
  // 800x600 is in no mode list, so unlike creation, resize takes the size as given.
  EXPECT_TRUE(swapChain->resize(800, 600));
  ASSERT_TRUE(swapChain->getBackBuffer());
  EXPECT_EQ(swapChain->getBackBuffer()->getTexture()->getWidth(), 800);
  swapChain->present(1);
  const auto log = device.getCallLog();
  EXPECT_EQ(log.back(), "present 1");
}

}  // namespace
