#include "game/item/orbdata.h"

#include "game/state/binaryio.h"

std::unique_ptr<OrbData> OrbData::Clone() const {
  auto copy = CreateOrbData(type_);
  if (copy) copy->flags_ = flags_;
  return copy;
}

bool OrbData::CopyFrom(const OrbData& other) {
  if (other.type_ != type_) return false;
  flags_ = other.flags_;
  return true;
}

void OrbData::Save(BinaryWriter& writer) const {
  writer.WriteI16(type_);
  writer.WriteU16(flags_);
}

std::unique_ptr<OrbData> CreateOrbData(int32_t type) {
  if (type < 0 || type >= kOrbTypeCount) return nullptr;
  return std::make_unique<OrbData>(static_cast<int16_t>(type));
}

std::unique_ptr<OrbData> CloneOrbData(const OrbData* orb) { return orb ? orb->Clone() : nullptr; }

std::unique_ptr<OrbData> ReadOrbData(BinaryReader& reader) {
  constexpr uint32_t kHeadSize = 4;
  if (reader.Remaining() < kHeadSize) return nullptr;
  const int16_t type = reader.ReadI16();
  const uint16_t flags = reader.ReadU16();
  auto orb = CreateOrbData(type);
  if (!orb) return nullptr;
  orb->SetFlags(flags);
  orb->LoadFields(reader);
  return orb;
}
