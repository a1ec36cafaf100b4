/*
 * Keeps the windows in creation order and answers look-ups by id, title or handle with a linear
 * scan. The window procedure reaches the same list through the WindowHost overrides, which mostly
 * forward to the list's own methods. One global pointer holds the process-wide list, and it is
 * null before createWindowList and after destroyWindowList.
 */
#include "vx/platform/windowlist.h"

#include <algorithm>
#include <new>

#include "vx/platform/window.h"
#include "vx/system/applicationsettings.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

std::unique_ptr<WindowList> gWindowList;

}  // namespace

WindowList::WindowList(WindowFactory factory) : factory_(std::move(factory)) {}

WindowList::~WindowList() = default;

std::shared_ptr<Window> WindowList::createWindow(const ApplicationSettings& settings, int32_t width, int32_t height) {
  // An empty list gives id 1, which makes the first window the main one.
  const int32_t id = static_cast<int32_t>(windows_.size()) + 1;
  std::shared_ptr<Window> window = factory_ ? factory_(settings.title, id) : std::make_shared<Window>(settings.title, id);
  if (!window) return nullptr;
  // A window whose native window or graphics resources failed stays in the
  // list: start-up goes on with it.
  window->create(width, height, Window::ListBufferCount, Window::ListDepthFormat);
  // Added only after create has returned, so a look-up made during create does not find this
  // window.
  windows_.push_back(window);
  return window;
}

std::weak_ptr<Window> WindowList::getMainWindow() const {
  for (const auto& window : windows_) {
    if (window->getId() == 1) return window;
  }
  return {};
}

std::weak_ptr<Window> WindowList::findWindow(WStringView title) const {
  const uint32_t id = makeStringId(title);
  for (const auto& window : windows_) {
    if (makeStringId(window->getTitle()) == id) return window;
  }
  return {};
}

std::weak_ptr<Window> WindowList::findWindowByHandle(NativeWindowHandle handle) const {
  // Window::destroy sets the handle to null but leaves the window listed; without this test a null
  // handle would match such a window.
  if (handle == nullptr) return {};
  for (const auto& window : windows_) {
    if (window->getNativeHandle() == handle) return window;
  }
  return {};
}

void WindowList::removeWindow(WStringView title) {
  const uint32_t id = makeStringId(title);
  std::erase_if(windows_, [id](const std::shared_ptr<Window>& w) { return makeStringId(w->getTitle()) == id; });
}

void WindowList::removeWindowByHandle(NativeWindowHandle handle) {
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [handle](const std::shared_ptr<Window>& w) { return w->getNativeHandle() == handle; });
  if (it != windows_.end()) windows_.erase(it);
}

void WindowList::clear() {
  // Windows may look at the list while they go; empty it first.
  std::vector<std::shared_ptr<Window>> windows = std::move(windows_);
  // Makes the member certainly empty, whatever the move left in it.
  windows_.clear();
  windows.clear();
}

// The locked pointer keeps the window alive for the caller even if the list is cleared meanwhile.
std::shared_ptr<Window> WindowList::findWindow(NativeWindowHandle handle) { return findWindowByHandle(handle).lock(); }

void WindowList::clearWindows() { clear(); }

void WindowList::destroyWindow(NativeWindowHandle, const std::shared_ptr<Window>& window) {
  // Ends the window's resources but leaves its list entry; clearWindows is what drops entries.
  if (window) window->destroy();
}

void WindowList::postQuit(int exitCode) {
  // Nothing in this class resets the flag, and a second call replaces the exit code.
  quitPosted_ = true;
  quitCode_ = exitCode;
}

bool createWindowList(WindowFactory factory) {
  // When a list already exists, it stays and the new factory is ignored.
  if (!gWindowList) gWindowList.reset(new (std::nothrow) WindowList(std::move(factory)));
  return gWindowList != nullptr;
}

WindowList* getWindowList() { return gWindowList.get(); }

void destroyWindowList() {
  // The global is emptied first, so a window that asks for the list while being released gets
  // null.
  std::unique_ptr<WindowList> list = std::move(gWindowList);
  if (list) list->clear();
}

std::shared_ptr<Window> getMainWindow() {
  WindowList* list = getWindowList();
  return list ? list->getMainWindow().lock() : nullptr;
}

}  // namespace vx
