#pragma once
// A window handle for code that only compares or passes windows around: it
// points at a placeholder int it keeps alive and must never be dereferenced.
#include <memory>

namespace vx {
class Window;
}

namespace orrin::test {

inline std::shared_ptr<vx::Window> placeholderWindow() {
  auto owner = std::make_shared<int>(0);
  return std::shared_ptr<vx::Window>(owner, reinterpret_cast<vx::Window*>(owner.get()));
}

}  // namespace orrin::test
