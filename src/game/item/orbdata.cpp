#include "game/item/orbdata.h"

#include "game/item/itemdatabase.h"
#include "game/state/binaryio.h"

namespace {

template <class Kind>
std::unique_ptr<OrbData> Make(int16_t type) {
  return std::make_unique<Kind>(type);
}

}  // namespace

const OrbDesc* OrbData::GetDesc() const { return GetOrbDesc(type_); }

bool OrbData::CopyFrom(const OrbData* other) {
  if (other == nullptr || other->type_ != type_) return false;
  flags_ = other->flags_;
  text_ = other->text_;
  return true;
}

void OrbData::ReadParams(lua_State* /*L*/, bool /*descriptionMode*/) {}
void OrbData::ResetToDesc() {}
void OrbData::ApplyImportLimit() {}

void OrbData::Save(BinaryWriter& writer) const {
  writer.WriteI16(type_);
  writer.WriteU16(flags_);
  SaveFields(writer);
}

void OrbData::Load(BinaryReader& reader) {
  type_ = reader.ReadI16();
  flags_ = reader.ReadU16();
  LoadFields(reader);
}

bool OrbData::IsSameType(const OrbData& other) const { return type_ == other.type_; }
bool OrbData::Equals(const OrbData& other) const { return type_ == other.type_ && flags_ == other.flags_; }
bool OrbData::EqualsIgnoringFlags(const OrbData& other) const { return type_ == other.type_; }
bool OrbData::CanMerge(const OrbData& other) const { return type_ == other.type_; }

bool OrbData::MergeFrom(const OrbData& other) {
  if (!CanMerge(other)) return false;
  if ((other.flags_ & kMergedMark) != 0) flags_ |= kMergedMark;
  return true;
}

uint32_t OrbData::GetBuyPrice() const {
  const OrbDesc* desc = GetDesc();
  return desc ? desc->buy : 0;
}

uint32_t OrbData::GetSellPrice() const {
  const OrbDesc* desc = GetDesc();
  return desc ? desc->sell : 0;
}

std::string OrbData::GetName() const { return {}; }
std::optional<std::string> OrbData::GetYomi() const { return std::string{}; }
std::optional<std::string> OrbData::GetCaption() const { return std::string{}; }
std::optional<std::string> OrbData::GetAbbreviation() const { return std::nullopt; }
bool OrbData::FormatText(char* /*buffer*/, const char* /*format*/) const { return false; }

std::unique_ptr<OrbData> OrbData::Clone() const { return CloneOrbData(this); }

void OrbData::RebuildText() { text_.clear(); }

bool AntiOrb::CopyFrom(const OrbData* other) {
  if (!OrbData::CopyFrom(other)) return false;
  const auto& o = static_cast<const AntiOrb&>(*other);
  target = o.target;
  mul = o.mul;
  add = o.add;
  return true;
}

bool AntiOrb::IsSameType(const OrbData& other) const {
  return OrbData::IsSameType(other) && static_cast<const AntiOrb&>(other).target == target;
}

bool AntiOrb::Equals(const OrbData& other) const {
  if (!OrbData::Equals(other)) return false;
  const auto& o = static_cast<const AntiOrb&>(other);
  return o.target == target && o.mul == mul && o.add == add;
}

void AntiOrb::SaveFields(BinaryWriter& writer) const {
  writer.WriteU32(target);
  writer.WriteI16(mul);
  writer.WriteI16(add);
}

void AntiOrb::LoadFields(BinaryReader& reader) {
  target = reader.ReadU32();
  mul = reader.ReadI16();
  add = reader.ReadI16();
}

std::unique_ptr<OrbData> CreateOrbData(int32_t type) {
  const std::optional<eOrbKind> kind = GetOrbKind(static_cast<uint16_t>(type) == type ? type : -1);
  if (!kind) return nullptr;
  const auto t = static_cast<int16_t>(type);
  switch (*kind) {
    case eOrbKind::Base: return Make<OrbData>(t);
    case eOrbKind::Rate: return Make<RateOrb>(t);
    case eOrbKind::Value: return Make<ValueOrb>(t);
    case eOrbKind::RateValue: return Make<RateValueOrb>(t);
    case eOrbKind::TargetRate: return Make<TargetRateOrb>(t);
    case eOrbKind::MinRate: return Make<MinRateOrb>(t);
    case eOrbKind::Anti: return Make<AntiOrb>(t);
    case eOrbKind::Condition: return Make<ConditionOrb>(t);
    case eOrbKind::AntiDrain: return Make<AntiDrainOrb>(t);
    case eOrbKind::Count: return Make<CountOrb>(t);
    case eOrbKind::Splash: return Make<SplashOrb>(t);
  }
  return nullptr;
}

std::unique_ptr<OrbData> CloneOrbData(const OrbData* orb) {
  if (orb == nullptr) return nullptr;
  auto copy = CreateOrbData(orb->GetType());
  if (!copy || !copy->CopyFrom(orb)) return nullptr;
  return copy;
}

std::unique_ptr<OrbData> ReadOrbData(BinaryReader& reader) {
  if (reader.Remaining() < 2) return nullptr;
  // Peek the type: an invalid one leaves the cursor where it was.
  const std::vector<uint8_t>& data = reader.Data();
  const uint32_t at = reader.Position();
  const auto type = static_cast<int16_t>(data[at] | (data[at + 1] << 8));
  auto orb = CreateOrbData(type);
  if (!orb) return nullptr;
  orb->Load(reader);
  return orb;
}

std::unique_ptr<OrbData> CreateOrbDataForTarget(int32_t /*type*/, int32_t /*target*/) { return nullptr; }
