// libFuzzer target: orb records read with ReadOrbData from arbitrary bytes.
// Input: one length byte n, n bytes of a display format, then orb records
// one after another. Every orb read is written again and must read back
// equal; it is cloned, copied into the clone, merged with the clone and with
// the orb before it, and formatted with the input's format and a fixed one.
// Formats with a run of four or more digits are not used: a huge width is
// only slow (fmt writes no more than the buffer holds), not a fault.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/item/orbdata.h"
#include "game/files/binaryio.h"
#include "vx/system/logging.h"

namespace {

bool hasLongNumber(const std::string& text) {
  int run = 0;
  for (const char c : text) {
    run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
    if (run >= 4) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::Logging::setOutputMode(0);  // every refused format is logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t formatSize = std::min<size_t>(data[0], size - 1);
  std::string format(reinterpret_cast<const char*>(data + 1), formatSize);
  if (hasLongNumber(format)) format.clear();
  BinaryReader reader(std::vector<uint8_t>(data + 1 + formatSize, data + size), 0);
  std::unique_ptr<OrbData> previous;
  while (!reader.Exhausted()) {
    const uint32_t before = reader.Position();
    std::unique_ptr<OrbData> orb = ReadOrbData(reader);
    if (!orb) {
      if (reader.Position() != before) __builtin_trap();
      break;
    }
    BinaryWriter writer;
    orb->Save(writer);
    BinaryReader back(writer.Data(), 0);
    const std::unique_ptr<OrbData> again = ReadOrbData(back);
    if (!again || !again->Equals(*orb) || !back.Exhausted()) __builtin_trap();

    std::unique_ptr<OrbData> clone = CloneOrbData(orb.get());
    // A copy equals its source, but a count orb's count starts afresh.
    if (!clone || !clone->CopyFrom(orb.get())) __builtin_trap();
    if (orb->GetKind() != eOrbKind::Count && !clone->EqualsIgnoringFlags(*orb)) __builtin_trap();
    if (!clone->MergeFrom(*orb)) __builtin_trap();
    if (previous) {
      if (clone->MergeFrom(*previous) != clone->CanMerge(*previous)) __builtin_trap();
    }
    char buffer[OrbData::kTextBufferSize];
    for (const char* f : {format.c_str(), "{0} {1} {2} {3}"}) {
      if (orb->FormatText(buffer, f) && std::string(buffer).size() >= OrbData::kTextBufferSize) __builtin_trap();
    }
    previous = std::move(orb);
  }
  return 0;
}
