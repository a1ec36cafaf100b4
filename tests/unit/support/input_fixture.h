#pragma once
// Shared set-up for the input tests: a fresh event-handler list, a window to
// dispatch with and a fake input backend.
#include <gtest/gtest.h>

#include <memory>

#include "platform/null/fakeinputbackend.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"

namespace orrin::test {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { vx::EventHandlerManager::create(); }
  void TearDown() override { vx::EventHandlerManager::destroy(); }

  // Offers the event to every handler, as the window procedure does.
  void post(std::shared_ptr<vx::Event> event) {
    vx::EventHandlerManager::get()->dispatch(window_, std::move(event));
  }

  std::shared_ptr<vx::null::FakeInputBackend> backend_ = std::make_shared<vx::null::FakeInputBackend>();

 private:
  std::shared_ptr<int> windowOwner_ = std::make_shared<int>(0);
  std::shared_ptr<vx::Window> window_{windowOwner_, reinterpret_cast<vx::Window*>(windowOwner_.get())};
};

}  // namespace orrin::test
