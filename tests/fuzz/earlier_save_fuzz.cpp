// libFuzzer target: the earlier title's save as the take-over search finds it.
// Each input becomes the file {XDG_DATA_HOME}/My Games/ZEP PC/g00.sav of a
// folder of the run's own; the search must hand exactly those bytes to the
// acceptor, whatever their length or content (an empty file included).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/scene/inheritsearch.h"
#include "vx/system/logging.h"

namespace {

std::filesystem::path earlierSaveFuzzFile() {
  static const std::filesystem::path file = [] {
    vx::Logging::setThreshold(vx::LogFatal);
    std::string folder = (std::filesystem::temp_directory_path() / "orrin-fuzz-earlier-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) std::abort();
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const std::filesystem::path place = std::filesystem::path(folder) / "My Games" / "ZEP PC";
    std::filesystem::create_directories(place);
    return place / "g00.sav";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& file = earlierSaveFuzzFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  bool offered = false;
  const EarlierSave::Outcome outcome = EarlierSave::TryTakeOver(false, [&](std::span<const uint8_t> bytes) {
    offered = true;
    if (bytes.size() != size || (size != 0 && std::memcmp(bytes.data(), data, size) != 0)) __builtin_trap();
    return (size & 1) != 0;
  });
  if (!offered || outcome != ((size & 1) != 0 ? EarlierSave::Outcome::Accepted : EarlierSave::Outcome::Refused)) {
    __builtin_trap();
  }
  return 0;
}
