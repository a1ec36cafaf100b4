#pragma once
// Float constants the math and physics tests share.
#include <numbers>

namespace orrin::test {

inline constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace orrin::test
