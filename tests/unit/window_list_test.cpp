// The window list, the plain window, the placement rules and the headless
// platform window, over the null graphics device and fake displays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/fakedisplays.h"
#include "platform/null/headlesswindow.h"
#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/swapchain.h"
#include "vx/platform/backends.h"
#include "vx/platform/displays.h"
#include "vx/platform/window.h"
#include "vx/platform/windowlist.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/event.h"
#include "vx/system/eventhandler.h"
#include "vx/system/eventhandlermanager.h"

namespace {

using vx::MonitorRect;
using vx::Window;
using vx::WindowSize;

constexpr int32_t NotSet = Window::PositionNotSet;

// The graphics system over a null device, as the run function sets it up.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backends are process-wide, so they are reset before the factory goes in; a hook set by
    // an earlier test would otherwise still be in place.
    vx::backends() = vx::Backends{};
    vx::backends().createGraphicsDevice = [this] {
      auto device = std::make_unique<vx::null::NullGraphicsDevice>();
      // The graphics system takes ownership of the device and the fixture keeps a bare pointer to
      // read its call log. That pointer must not be used once the graphics system has been
      // destroyed.
      device_ = device.get();
      return device;
    };
    ASSERT_TRUE(vx::GraphicsSystem::createInstance());
    vx::GraphicsSystem::getInstance()->initialize(u"Auto");
    // Only the factory sets device_, so a non-null value proves that starting the graphics system
    // really went through it.
    ASSERT_NE(device_, nullptr);
    settings_.title = u"Main";
  }
  void TearDown() override {
    // The order matters: the windows hold swap chains and depth buffers, so they go while the
    // graphics system still exists. The backends are reset last, which drops the factory and the
    // fixture pointer it captured.
    vx::destroyWindowList();
    vx::GraphicsSystem::destroyInstance();
    vx::setDisplays(nullptr);
    vx::backends() = vx::Backends{};
  }

  // Matches a whole log line, not a part of one. The log is kept in a local so that both iterators
  // come from the same vector.
  bool logged(const std::string& line) const {
    const std::vector<std::string> log = device_->getCallLog();
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  vx::ApplicationSettings settings_;
  vx::null::NullGraphicsDevice* device_ = nullptr;
};

TEST_F(WindowTest, WindowsAreNumberedInOrderAndTheFirstIsTheMainWindow) {
  vx::WindowList list;
  // An empty list answers with an expired weak pointer, so callers have to lock the result and
  // test it.
  EXPECT_TRUE(list.getMainWindow().expired());

  const std::shared_ptr<Window> first = list.createWindow(settings_, 1280, 720);
  const std::shared_ptr<Window> second = list.createWindow(settings_, 640, 480);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->getId(), 1);
  EXPECT_EQ(second->getId(), 2);
  EXPECT_EQ(first->getTitle(), u"Main");
  EXPECT_EQ(list.getMainWindow().lock(), first);

  // The plain window is its own handle and has only graphics resources.
  EXPECT_EQ(first->getNativeHandle(), first.get());
  EXPECT_EQ(first->getBufferCount(), 2);
  EXPECT_EQ(first->getDepthFormat(), vx::PixelFormat::D16_UNORM);
  EXPECT_EQ(first->getClientSize(), (WindowSize{1280, 720}));
  // The size given to createWindow sets the client size only. The windowed size stays 0x0 until
  // setClientSize is called on a window that is not full screen.
  EXPECT_EQ(first->getWindowedSize(), (WindowSize{0, 0}));
  EXPECT_NE(first->getSwapChain(), nullptr);
  ASSERT_NE(first->getDepthBuffer(), nullptr);
  EXPECT_EQ(first->getDepthBuffer()->getId(), vx::windowDepthBufferId());
  EXPECT_TRUE(logged("createSwapChain 1280x720 -> 1280x720 ok"));

  // Without window 1 there is no main window, whatever else is left.
  list.removeWindowByHandle(first->getNativeHandle());
  // The second window keeps id 2 and is not promoted. The local pointer still keeps the first
  // window alive, so the expired result comes from the list having dropped it and not from the
  // object's end.
  EXPECT_TRUE(list.getMainWindow().expired());
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(WindowTest, AWindowWhoseResourcesFailStaysInTheList) {
  // This comes before the list is made, so createWindow finds no graphics system. The device went
  // with it, so logged() must not be used in this test.
  vx::GraphicsSystem::destroyInstance();  // no graphics device at all
  vx::WindowList list;
  const std::shared_ptr<Window> window = list.createWindow(settings_, 1280, 720);
  ASSERT_NE(window, nullptr);
  // A caller that gets a window can't conclude that it has a swap chain or a depth buffer; both
  // have to be checked for null.
  EXPECT_EQ(window->getSwapChain(), nullptr);
  EXPECT_EQ(window->getDepthBuffer(), nullptr);
  EXPECT_EQ(list.getMainWindow().lock(), window);
}

TEST_F(WindowTest, TheFactoryMakesTheListsWindows) {
  std::vector<std::pair<vx::WString, int32_t>> made;
  // The list picks the id and the factory has to pass it on to the window, since the main window
  // is the one with id 1.
  vx::WindowList list([&](const vx::WString& title, int32_t id) {
    made.emplace_back(title, id);
    return std::make_shared<vx::null::HeadlessWindow>(title, id);
  });
  const std::shared_ptr<Window> window = list.createWindow(settings_, 800, 600);
  EXPECT_NE(dynamic_cast<vx::null::HeadlessWindow*>(window.get()), nullptr);
  // One entry means the factory ran exactly once for the one window, with the title from the
  // settings and the first id.
  EXPECT_EQ(made, (std::vector<std::pair<vx::WString, int32_t>>{{u"Main", 1}}));
}

TEST_F(WindowTest, LookUpsByTitleAndHandle) {
  vx::WindowList list;
  EXPECT_TRUE(list.findWindow(u"Main").expired());
  EXPECT_TRUE(list.findWindowByHandle(nullptr).expired());

  settings_.title = u"Main";
  const auto main = list.createWindow(settings_, 100, 100);
  settings_.title = u"Tool";
  const auto tool = list.createWindow(settings_, 100, 100);

  EXPECT_EQ(list.findWindow(u"Tool").lock(), tool);
  // Titles compare by their string id: a difference in case is a different title.
  EXPECT_TRUE(list.findWindow(u"tool").expired());
  EXPECT_EQ(list.findWindowByHandle(main->getNativeHandle()).lock(), main);
  // A null handle matches nothing even when the list has windows, just as it did above when the
  // list was empty.
  EXPECT_TRUE(list.findWindowByHandle(nullptr).expired());
  // The address of a local serves as a handle that belongs to no window in the list.
  int unknown = 0;
  EXPECT_TRUE(list.findWindowByHandle(&unknown).expired());
}

TEST_F(WindowTest, RemovingByTitleTakesEveryMatchAndKeepsTheOrder) {
  vx::WindowList list;
  std::vector<std::shared_ptr<Window>> windows;
  // The two matches are at indexes 0 and 2 with another window between them, so a removal that
  // stopped at the first match or reordered the rest would show. What stays is B from index 1 and
  // C from index 3.
  for (const char16_t* title : {u"A", u"B", u"A", u"C"}) {
    settings_.title = title;
    windows.push_back(list.createWindow(settings_, 10, 10));
  }
  std::weak_ptr<Window> goneA = windows[0];
  list.removeWindow(u"A");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.windows()[0], windows[1]);
  EXPECT_EQ(list.windows()[1], windows[3]);

  // The local vector holds strong references as well. Only after it is emptied does the weak
  // pointer show whether the list let go of the first A.
  windows.clear();
  EXPECT_TRUE(goneA.expired());
  list.clear();
  EXPECT_EQ(list.size(), 0u);
}

TEST_F(WindowTest, TheListIsTheWindowProceduresHost) {
  vx::WindowList list;
  const std::shared_ptr<Window> window = list.createWindow(settings_, 320, 200);
  // Going through the base reference selects the host's findWindow, which takes a handle and
  // returns a shared pointer. The list's own findWindow takes a title and returns a weak one.
  vx::WindowHost& host = list;

  EXPECT_EQ(host.findWindow(window->getNativeHandle()), window);
  EXPECT_EQ(host.findWindow(nullptr), nullptr);

  host.clearWindows();
  // The local pointer keeps the window alive after the list is emptied, so it can still be
  // destroyed through the host below even though the list no longer finds it.
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(host.findWindow(window->getNativeHandle()), nullptr);

  // Destroying lets go of the graphics resources and the handle.
  const vx::NativeWindowHandle handle = window->getNativeHandle();
  // The handle was copied first because destroyWindow clears the one stored in the window.
  host.destroyWindow(handle, window);
  EXPECT_EQ(window->getNativeHandle(), nullptr);
  EXPECT_EQ(window->getSwapChain(), nullptr);
  EXPECT_EQ(window->getDepthBuffer(), nullptr);
  host.destroyWindow(handle, nullptr);  // a window that already went

  EXPECT_FALSE(list.isQuitPosted());
  // Posting a quit only records the flag and the exit code, which whoever runs the message loop
  // can then read from the list.
  host.postQuit(3);
  EXPECT_TRUE(list.isQuitPosted());
  EXPECT_EQ(list.getQuitCode(), 3);
}

TEST_F(WindowTest, ProcessWideListAndItsMainWindow) {
  EXPECT_EQ(vx::getWindowList(), nullptr);
  EXPECT_EQ(vx::getMainWindow(), nullptr);
  ASSERT_TRUE(vx::createWindowList());
  vx::WindowList* list = vx::getWindowList();
  ASSERT_TRUE(vx::createWindowList());  // a second create keeps the list
  // The pointer is unchanged, so windows made before a repeated create are not lost.
  EXPECT_EQ(vx::getWindowList(), list);
  const std::shared_ptr<Window> window = list->createWindow(settings_, 10, 10);
  EXPECT_EQ(vx::getMainWindow(), window);
  // Code that reaches the main window through the backends gets the same object as code that asks
  // the list.
  EXPECT_EQ(vx::backends().mainWindow(), window);
  vx::destroyWindowList();
  EXPECT_EQ(vx::getWindowList(), nullptr);
  // The local pointer is the only owner left, so the list released its own reference when it was
  // destroyed.
  EXPECT_EQ(window.use_count(), 1);
}

TEST_F(WindowTest, ThePlainWindowKeepsSizesAndTheFlagOnly) {
  Window window(u"Main", 1);
  // This is the size of a window before anyone has set one.
  EXPECT_EQ(window.getClientSize(), (WindowSize{1280, 720}));
  window.setClientSize(800, 600);
  EXPECT_EQ(window.getClientSize(), (WindowSize{800, 600}));
  EXPECT_EQ(window.getWindowedSize(), (WindowSize{800, 600}));

  // The plain window takes only the flag from this call: the position 5, 6 and the size 1920x1080
  // are ignored, so the client size stays 800x600.
  window.setFullscreen(5, 6, 1920, 1080, true);
  EXPECT_TRUE(window.isFullscreen());
  EXPECT_EQ(window.getClientSize(), (WindowSize{800, 600}));
  // While full screen the windowed size stays.
  window.setClientSize(1920, 1080);
  EXPECT_EQ(window.getClientSize(), (WindowSize{1920, 1080}));
  EXPECT_EQ(window.getWindowedSize(), (WindowSize{800, 600}));

  window.setPosition(40, 50);
  // setPosition has no effect on a plain window, which has no place on a screen; a window with a
  // real or simulated place has to override it.
  EXPECT_EQ(window.getPosition(), (vx::WindowPoint{0, 0}));
}

// One row of the placement table: the request, the windowed size known before it, and the expected
// plan. The last field is compared for full screen rows only, so windowed rows leave it empty.
struct PlacementCase {
  const char* name;
  // False passes a null monitor to planPlacement, which then places at 0, 0 and does not clamp the
  // size.
  bool onMonitor;
  int32_t x, y, width, height;
  bool fullscreen;
  WindowSize windowed;
  MonitorRect client;
  bool coversMonitor;
  MonitorRect rememberedWindowed;
};

TEST(WindowPlacement, Rules) {
  // The monitor starts at x 1920, so a rule that forgot to add the monitor's origin would fail.
  const MonitorRect monitor{1920, 0, 1600, 900};
  // Centring adds half the free space to the origin: 800x600 gives 1920 + (1600 - 800) / 2 = 2320
  // and (900 - 600) / 2 = 150. Sizes are clamped before centring, so a remembered 2000x500 becomes
  // 1600x500 at 1920, 200. An explicit position is taken as it stands, without clamping or moving
  // it onto the monitor.
  const PlacementCase cases[] = {
      {"windowed at a position", true, 100, 50, 800, 600, false, {}, {100, 50, 800, 600}, false, {}},
      {"windowed larger than the monitor at a position", true, 10, 10, 4000, 3000, false, {}, {10, 10, 4000, 3000},
       false, {}},
      {"windowed centred", true, NotSet, NotSet, 800, 600, false, {}, {1920 + 400, 150, 800, 600}, false, {}},
      {"windowed centred with one coordinate set", true, 5, NotSet, 800, 600, false, {}, {1920 + 400, 150, 800, 600},
       false, {}},
      {"windowed centred and clamped", true, NotSet, NotSet, 2560, 1440, false, {}, {1920, 0, 1600, 900}, false, {}},
      {"full screen of the monitor's size", true, 100, 50, 1600, 900, true, {1280, 720}, {1920, 0, 1600, 900}, true,
       {100, 50, 1280, 720}},
      {"full screen larger than the monitor", true, 100, 50, 3840, 2160, true, {1280, 720}, {1920, 0, 1600, 900},
       true, {100, 50, 1280, 720}},
      {"full screen smaller than the monitor", true, 100, 50, 1280, 720, true, {1280, 720}, {1920 + 160, 90, 1280, 720},
       false, {100, 50, 1280, 720}},
      {"full screen remembering a centred window", true, NotSet, NotSet, 1600, 900, true, {2000, 500},
       {1920, 0, 1600, 900}, true, {1920, 200, 1600, 500}},
      {"windowed on no monitor", false, NotSet, NotSet, 800, 600, false, {}, {0, 0, 800, 600}, false, {}},
      {"full screen on no monitor", false, NotSet, NotSet, 800, 600, true, {640, 480}, {0, 0, 800, 600}, false,
       {0, 0, 640, 480}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const vx::WindowPlacement plan =
        vx::planPlacement(c.onMonitor ? &monitor : nullptr, c.x, c.y, c.width, c.height, c.fullscreen, c.windowed);
    EXPECT_EQ(plan.client, c.client);
    EXPECT_EQ(plan.coversMonitor, c.coversMonitor);
    if (c.fullscreen) {
      EXPECT_EQ(plan.windowed, c.rememberedWindowed);
    }
  }
}

// The headless window places itself by the rules on the monitor that shows
// most of it, and sends its move and size at once.
class HeadlessWindowTest : public WindowTest {
 protected:
  class Recorder : public vx::EventHandler {
   public:
    // No separate call registers the recorder; constructing the base class does it, so the handler
    // manager must exist first.
    Recorder() : EventHandler(1) {}
    bool onEvent(std::shared_ptr<Window>, std::shared_ptr<vx::Event> event) override {
      // The type tag has to be checked before the static_cast, which does no check of its own.
      if (event->type == vx::EventType::WindowResize) {
        const auto& resize = static_cast<const vx::WindowResize&>(*event);
        sizes.push_back({resize.width, resize.height});
      }
      if (event->type == vx::EventType::WindowMove) {
        const auto& move = static_cast<const vx::WindowMove&>(*event);
        moves.push_back({move.x, move.y});
      }
      // Returning false leaves the event unconsumed, so the recorder only watches.
      return false;
    }
    std::vector<WindowSize> sizes;
    std::vector<vx::WindowPoint> moves;
  };

  void SetUp() override {
    WindowTest::SetUp();
    // Two monitors side by side: the second begins at x 1920, where the first one ends.
    displays_.list() = {{{0, 0, 1920, 1080}, {}, true}, {{1920, 0, 1280, 1024}, {}, true}};
    // The display registry is given the address of a fixture member, so the base TearDown sets it
    // back to null before that member is destroyed.
    vx::setDisplays(&displays_);
    vx::EventHandlerManager::create();
    // The recorder is made after the manager it registers with and before the window, so it would
    // also catch events sent while the window is being created.
    recorder_ = std::make_unique<Recorder>();
    ASSERT_TRUE(vx::createWindowList(
        [](const vx::WString& title, int32_t id) { return std::make_shared<vx::null::HeadlessWindow>(title, id); }));
    window_ = std::static_pointer_cast<vx::null::HeadlessWindow>(vx::getWindowList()->createWindow(settings_, 1280, 720));
  }
  void TearDown() override {
    // The test's references go first, which leaves the list to release the window while the
    // graphics system still exists. The recorder must be gone before the manager it is registered
    // with.
    window_.reset();
    recorder_.reset();
    vx::EventHandlerManager::destroy();
    WindowTest::TearDown();
  }

  vx::null::FakeDisplays displays_;
  std::unique_ptr<Recorder> recorder_;
  std::shared_ptr<vx::null::HeadlessWindow> window_;
};

TEST_F(HeadlessWindowTest, PlacementsSendTheirMoveAndSizeAtOnce) {
  EXPECT_FALSE(window_->isShown());
  // Both coordinates are unset, so the window is centred on the first monitor: (1920 - 1000) / 2 =
  // 460 and (1080 - 600) / 2 = 240.
  window_->setFullscreen(NotSet, NotSet, 1000, 600, false);
  EXPECT_TRUE(window_->isShown());
  EXPECT_EQ(window_->getGeometry(), (MonitorRect{460, 240, 1000, 600}));
  EXPECT_EQ(window_->getPosition(), (vx::WindowPoint{460, 240}));
  // Exactly one move and one size are expected, so creating the window in SetUp must not send any.
  EXPECT_EQ(recorder_->moves, (std::vector<vx::WindowPoint>{{460, 240}}));
  EXPECT_EQ(recorder_->sizes, (std::vector<WindowSize>{{1000, 600}}));
}

TEST_F(HeadlessWindowTest, FullScreenCoversTheMonitorShowingMostOfTheWindow) {
  // Mostly on the second monitor.
  window_->userPlace(MonitorRect{1800, 100, 800, 600});
  // The window spans x 1800 to 2600, which puts 120 columns on the first monitor and 680 on the
  // second. The second is therefore covered, and the requested 4000x3000 is cut to its 1280x1024.
  window_->setFullscreen(1800, 100, 4000, 3000, true);
  EXPECT_TRUE(window_->isCoveringMonitor());
  EXPECT_EQ(window_->getGeometry(), (MonitorRect{1920, 0, 1280, 1024}));
  // The windowed corner is remembered for the way back.
  EXPECT_EQ(window_->getPosition(), (vx::WindowPoint{1800, 100}));
}

TEST_F(HeadlessWindowTest, ResizingClampsTheBuffersButStoresTheSize) {
  // Clearing the log drops the lines from creating the window, so the matches below come from this
  // test's own resizes.
  device_->clearCallLog();
  window_->setClientSize(0, 0);
  EXPECT_EQ(window_->getClientSize(), (WindowSize{0, 0}));
  EXPECT_EQ(window_->getWindowedSize(), (WindowSize{0, 0}));
  // The swap chain and the depth buffer are kept at one pixel or more per side, while the window
  // still reports the 0x0 it was given.
  EXPECT_TRUE(logged("resize 1x1 ok"));
  ASSERT_NE(window_->getDepthBuffer(), nullptr);
  ASSERT_NE(window_->getDepthBuffer()->getTexture(), nullptr);
  EXPECT_EQ(window_->getDepthBuffer()->getTexture()->getWidth(), 1);

  window_->setClientSize(1600, 900);
  EXPECT_TRUE(logged("resize 1600x900 ok"));
  EXPECT_EQ(window_->getDepthBuffer()->getTexture()->getWidth(), 1600);
}

TEST_F(HeadlessWindowTest, AHeldBackBufferMakesTheResizeFail) {
  // An outside reference to the back buffer is enough to make the swap chain refuse a resize, so
  // code that draws must let go of it first.
  std::shared_ptr<vx::RenderTarget> held = window_->getSwapChain()->getBackBuffer();
  window_->setClientSize(800, 600);
  EXPECT_TRUE(logged("resize 800x600 failed"));
  // After a failed resize there is no back buffer at all, not even the old one, so the result has
  // to be checked for null.
  EXPECT_EQ(window_->getSwapChain()->getBackBuffer(), nullptr);
  // The window stores the new size even though the buffers did not follow it.
  EXPECT_EQ(window_->getClientSize(), (WindowSize{800, 600}));
  held.reset();
  // The failure is not permanent: once the reference is gone, the next resize builds the buffers
  // again.
  window_->setClientSize(640, 480);
  EXPECT_NE(window_->getSwapChain()->getBackBuffer(), nullptr);
}

}  // namespace
