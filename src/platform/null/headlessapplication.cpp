/*
 * Runs start-up, the frame loop and exit on a few flags and counters. initialize() opens the
 * store, a pumpMessages() call that returns false stands for one frame and updates the store, and
 * finalize() closes it. The quit flag is never cleared, so once a pump returns true, later ones do
 * too.
 */
#include "platform/null/headlessapplication.h"

#include "vx/platform/os.h"
#include "vx/store/storeapi.h"
#include "vx/system/framework.h"
#include "vx/system/logging.h"

namespace vx::null {

HeadlessApplication::HeadlessApplication(int64_t frameLimit) : frameLimit_(frameLimit) {}

HeadlessApplication::~HeadlessApplication() = default;

bool HeadlessApplication::onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) {
  return behaviour_.onEvent(window, event);
}

bool HeadlessApplication::initialize() {
  Logging::enableLogFile();
  Framework* framework = getFramework();
  if (!createStoreApi(framework ? framework->getApplicationId() : -1)) return false;
  initialized_ = initializeResult_;
  return initializeResult_;
}

void HeadlessApplication::finalize() {
  finalized_ = true;
  destroyStoreApi();
  // The log of a run that ended normally is not kept.
  os::removeFile(os::toNativePath(Logging::getLogFileName()));
}

bool HeadlessApplication::pumpMessages() {
  if (quitPosted_) return true;
  // With a limit of 2, two pumps return false and the third returns true; a limit of 0 quits on
  // the first pump.
  if (frameLimit_ >= 0 && pumpCount_ >= frameLimit_) {
    quitPosted_ = true;
    return true;
  }
  ++pumpCount_;
  // The hook runs after the quit check, so a quit posted inside it takes effect at the next pump.
  if (onPump_) onPump_();
  if (StoreApi* store = getStoreApi()) store->update();
  return false;
}

void HeadlessApplication::requestClose() {
  ++closeRequestCount_;
  // The main window closes at once, which posts the quit message.
  quitPosted_ = true;
}

void HeadlessApplication::saveScreenshot(RenderTarget*) { ++screenshotCount_; }

}  // namespace vx::null
