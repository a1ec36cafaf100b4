#pragma once
// Movies for the movie tests: WebM made by our own muxer and recipe encoder
// (tools/movie) in memory, or by Debian's ffmpeg into a folder at test time
// (VP9 with Opus, two video tracks, odd sizes), and a clock that runs a
// given number of times faster than the system's, so that seconds of movie
// play in milliseconds.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "movie/moviegen.h"
#include "movie/webmwriter.h"
#include "vx/archive/datastream.h"
#include "vx/platform/clock.h"

namespace orrin::test {

inline std::shared_ptr<vx::DataStream> bytesStream(const std::vector<uint8_t>& bytes) {
  void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  return std::make_shared<vx::MemoryStream>(copy, bytes.size(), true);
}

// The tracks and blocks of the recipe (JSON text); empty when it does not build.
inline std::optional<orrin::movie::WebmMovie> recipeWebm(const std::string& json) {
  std::string error;
  auto recipe = orrin::movie::parseRecipe(json, error);
  if (!recipe) return std::nullopt;
  return orrin::movie::buildMovie(*recipe, error);
}

// A WebM of the recipe; empty when it does not build.
inline std::vector<uint8_t> recipeMovie(const std::string& json) {
  auto movie = recipeWebm(json);
  return movie ? orrin::movie::writeWebm(*movie) : std::vector<uint8_t>{};
}

// Runs ffmpeg quietly with `arguments` (its inputs and the output path); false
// when ffmpeg is missing or fails.
inline bool runFfmpeg(const std::string& arguments) {
  return std::system(("ffmpeg -nostdin -v error -y " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

class FastClock final : public vx::Clock {
 public:
  explicit FastClock(int64_t speed) : speed_(speed) {}
  int64_t nowNanoseconds() const override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - origin_).count() *
           speed_;
  }
  void sleepNanoseconds(int64_t nanoseconds) override {
    if (nanoseconds > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds / speed_));
  }

 private:
  int64_t speed_;
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace orrin::test
