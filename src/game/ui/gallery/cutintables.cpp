#include "game/ui/gallery/cutintables.h"

#include <string>

#include "game/files/textkeyhash.h"

namespace Orrin::UI::cutins {

namespace {

std::array<uint32_t, kCutInIdCount> CutInNameHashes() {
  std::array<uint32_t, kCutInIdCount> hashes{};
  for (int32_t id = 0; id < kCutInIdCount; ++id) {
    const std::string key = "CutInTypes_kCutInName_" + std::to_string(id);
    hashes[static_cast<size_t>(id)] = HashFnv1(key.data(), key.size());
  }
  return hashes;
}

}  // namespace

uint32_t NameKeyHash(int32_t id) {
  static const std::array<uint32_t, kCutInIdCount> kHashes = CutInNameHashes();
  if (id < 0 || id >= kCutInIdCount) return 0;
  return kHashes[static_cast<size_t>(id)];
}

uint32_t UnknownNameKeyHash() { return HashFnv1String("CutInTypes_kUnknownCutInName_0"); }

}  // namespace Orrin::UI::cutins
