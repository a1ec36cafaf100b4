#include "game/ui/gallery/cutintables.h"

#include <array>

#include "game/files/textkeyhash.h"
#include "game/files/textkeytables.h"

namespace Orrin::UI::cutins {

namespace {

// "CutInTypes_kCutInName_<id>", hashed at compile time as the other text tables are.
constexpr std::array<uint32_t, kCutInIdCount> kCutInNameHashes =
    Tables::NumberedKeys<kCutInIdCount>("CutInTypes_kCutInName_");

}  // namespace

uint32_t NameKeyHash(int32_t id) {
  if (id < 0 || id >= kCutInIdCount) return 0;
  return kCutInNameHashes[static_cast<size_t>(id)];
}

uint32_t UnknownNameKeyHash() { return HashFnv1String("CutInTypes_kUnknownCutInName_0"); }

}  // namespace Orrin::UI::cutins
