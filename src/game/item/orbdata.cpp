// OrbData's operations over the kinds' field lists, and the orb factories.
// The kinds' lists, texts and learned races are in orbkinds.cpp.
#include "game/item/orbdata.h"

#include <algorithm>

#include <lua.hpp>

#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/script/luahelpers.h"
#include "game/files/binaryio.h"

namespace {

using Field = OrbData::Field;
using Width = Field::Width;
using Role = Field::Role;

constexpr int32_t kOrbCategory = static_cast<int32_t>(eItemCategory::Orb);

// Wraps like the field itself instead of clamping: 300 becomes 44 in a U8 field, and 40000 becomes
// -25536 in an I16 field.
int64_t fit(Width width, int64_t v) {
  switch (width) {
    case Width::U8: return static_cast<uint8_t>(v);
    case Width::U16: return static_cast<uint16_t>(v);
    case Width::I16: return static_cast<int16_t>(v);
    case Width::U32: return static_cast<uint32_t>(v);
  }
  return 0;
}

// A Lua number cut to the field: truncated toward zero to 32 bits (an
// unsigned 32-bit field from 64 bits, so -1 reads as 4294967295), then to the
// field's width, as every description field is read.
int64_t fromLua(const Field& f, double n) {
  return fit(f.width, f.width == Width::U32 ? static_cast<int64_t>(LuaTruncToUInt32(n)) : LuaTruncToInt32(n));
}

// t[key] of the table at the top (raw read); nullopt when it is no number.
std::optional<double> luaNumber(lua_State* L, const char* key) {
  // Learned fields have a null key, and a raw read needs a real table, so both are refused before
  // the stack is touched.
  if (L == nullptr || key == nullptr || !lua_istable(L, -1)) return std::nullopt;
  lua_pushstring(L, key);
  lua_rawget(L, -2);
  std::optional<double> out;
  // Lua also counts a string that converts to a number as one, so "12" reads as 12. The raw read
  // replaced the pushed key with its value, so a single pop leaves the table on top again.
  if (lua_isnumber(L, -1)) out = lua_tonumber(L, -1);
  lua_pop(L, 1);
  return out;
}

void writeField(BinaryWriter& w, Width width, int64_t v) {
  switch (width) {
    case Width::U8: w.WriteU8(static_cast<uint8_t>(v)); break;
    case Width::U16: w.WriteU16(static_cast<uint16_t>(v)); break;
    case Width::I16: w.WriteI16(static_cast<int16_t>(v)); break;
    case Width::U32: w.WriteU32(static_cast<uint32_t>(v)); break;
  }
}

// Must use the same widths as writeField. I16 widens with its sign, so a stored -1 comes back as
// -1 and not 65535.
int64_t readField(BinaryReader& r, Width width) {
  switch (width) {
    case Width::U8: return r.ReadU8();
    case Width::U16: return r.ReadU16();
    case Width::I16: return r.ReadI16();
    case Width::U32: return r.ReadU32();
  }
  return 0;
}

// The stronger of two values of a field; BroadRange's direction bits join.
int64_t stronger(const Field& f, int16_t type, int64_t a, int64_t b) {
  // The type is tested as well as the flag because other orb types share the same kind, and their
  // value is a plain number. Bits 1 and 4 join to 5, where the larger value would keep only 4.
  if (f.directionBits && type == static_cast<int16_t>(eOrbType::BroadRange)) return a | b;
  return f.lowIsStrong ? std::min(a, b) : std::max(a, b);
}

// The kinds whose clones start afresh: their text shows what was learned.
bool learnsInPlay(eOrbKind kind) { return kind == eOrbKind::Count || kind == eOrbKind::AntiDrain; }

}  // namespace

const OrbDesc* OrbData::GetDesc() const { return GetOrbDesc(type_); }

bool OrbData::IsTargeted() const {
  for (const Field& f : Fields()) {
    if (f.role == Role::Target) return true;
  }
  return false;
}

bool OrbData::CopyFrom(const OrbData* other) {
  if (other == nullptr || other->type_ != type_ || !SameClass(*other)) return false;
  flags_ = other->flags_;
  text_ = other->text_;
  // Learned fields are set to 0 instead of being skipped, so a used destination loses its old
  // count too.
  for (const Field& f : Fields()) f.set(*this, f.role == Role::Learned ? 0 : f.get(*other));
  ClearLearned();
  // The text copied above may still show what the source had learned, so these kinds format it
  // again from the cleared state.
  if (learnsInPlay(GetKind())) RebuildText();
  return true;
}

void OrbData::ReadParams(lua_State* L, bool descriptionMode) {
  const FieldList fields = Fields();
  // Without fields there is nothing to read, and the text stays as it was.
  if (fields.empty()) return;
  if (descriptionMode) {
    for (const Field& f : fields) {
      if (f.role == Role::Learned) {
        f.set(*this, 0);
        continue;
      }
      const std::optional<double> n = luaNumber(L, f.key);
      if (f.role == Role::Target) {
        if (n) f.set(*this, fromLua(f, *n));  // a target that is no number stays
      } else {
        f.set(*this, n ? fromLua(f, *n) : f.nonNumber);
      }
    }
  } else {
    // Targets are read before anything else because ReferenceParams picks the per-target entry by
    // the current target. Read later, the defaults of the wrong target would be used. A missing
    // target becomes 0 here.
    for (const Field& f : fields) {
      if (f.role != Role::Target) continue;
      const std::optional<double> n = luaNumber(L, f.key);
      f.set(*this, n ? fromLua(f, *n) : 0);
    }
    const OrbData* ref = ReferenceParams();
    // Reference values go in before the table is read, so a parameter with no number in the table
    // keeps its default.
    for (const Field& f : fields) {
      if (f.role == Role::Learned) f.set(*this, 0);
      if (f.role == Role::Param && ref != nullptr) f.set(*this, f.get(*ref));
    }
    for (const Field& f : fields) {
      if (f.role != Role::Param) continue;
      const std::optional<double> n = luaNumber(L, f.key);
      if (!n) continue;
      const int64_t v = fromLua(f, *n);
      // Compared after the cut to the field's width, against the reference just copied in. With a
      // reference rate of 10, a table rate of 10 sets no flag and 15 sets kChanged. Without a
      // reference the comparison is with the orb's earlier value.
      if (v != f.get(*this)) flags_ |= kChanged;
      f.set(*this, v);
    }
  }
  ClearLearned();
  RebuildText();
}

// A matching per-target entry wins over the general defaults. The result stays owned by the
// description, so callers only read from it.
const OrbData* OrbData::ReferenceParams() const {
  const OrbDesc* desc = GetDesc();
  if (desc == nullptr) return nullptr;
  const OrbData* ref = nullptr;
  if (IsTargeted()) {
    for (const OrbTargetDesc& entry : desc->exceptions) {
      if (entry.data && entry.data->type_ == type_ && entry.data->GetTarget() == GetTarget()) {
        ref = entry.data.get();
        break;
      }
    }
  }
  if (ref == nullptr) ref = desc->data.get();
  // The field accessors are used on both orbs, so they must share one field list. A chosen entry
  // of another class gives null, with no second try at the general defaults.
  return ref != nullptr && SameClass(*ref) ? ref : nullptr;
}

void OrbData::ResetToDesc() {
  const FieldList fields = Fields();
  if (fields.empty()) return;
  const OrbData* ref = ReferenceParams();
  // The target and the flags stay as they are. Without a reference the parameters also keep their
  // values, and only what was learned is cleared.
  for (const Field& f : fields) {
    if (f.role == Role::Learned) f.set(*this, 0);
    if (f.role == Role::Param && ref != nullptr) f.set(*this, f.get(*ref));
  }
  ClearLearned();
  RebuildText();
}

void OrbData::ApplyImportLimit() {
  const FieldList fields = Fields();
  if (fields.empty()) return;
  const OrbDesc* desc = GetDesc();
  // The general limit is required even for targeted kinds: without it the per-target limits are
  // not looked at.
  if (desc == nullptr || !desc->import_limit) return;
  const OrbData* limit = nullptr;
  if (IsTargeted()) {
    for (const OrbTargetDesc& entry : desc->exceptions) {
      if (entry.import_limit && entry.import_limit->type_ == type_ &&
          entry.import_limit->GetTarget() == GetTarget()) {
        limit = entry.import_limit.get();
        break;
      }
    }
  }
  if (limit == nullptr) limit = desc->import_limit.get();
  if (!SameClass(*limit)) return;
  for (const Field& f : fields) {
    if (f.role == Role::Target) continue;
    const int64_t v = f.get(*this);
    const int64_t l = f.get(*limit);
    // Pulls a value back only when it is stronger than the limit. With a limit of 50, a rate of 80
    // drops to 50 and 30 stays; where low is strong, 30 rises to 50 and 80 stays.
    f.set(*this, f.lowIsStrong ? std::max(v, l) : std::min(v, l));
  }
  ClearLearned();
  RebuildText();
}

// The record has no keys or lengths for the fields, so their order and widths are the format. Load
// has to read the same sequence, with the extra bytes last.
void OrbData::Save(BinaryWriter& writer) const {
  writer.WriteI16(type_);
  writer.WriteU16(flags_);
  for (const Field& f : Fields()) writeField(writer, f.width, f.get(*this));
  SaveExtra(writer);
}

void OrbData::Load(BinaryReader& reader) {
  const int16_t type = reader.ReadI16();
  // The type may change only within the same kind, because this object's class, and so its field
  // list, is already fixed. The fields below are read with that list in either case.
  if (GetOrbKind(type) == GetOrbKind(type_)) type_ = type;
  flags_ = reader.ReadU16();
  const FieldList fields = Fields();
  for (const Field& f : fields) f.set(*this, readField(reader, f.width));
  LoadExtra(reader);
  if (!fields.empty()) RebuildText();
}

// Parameters are not compared, so two orbs of different strength are the same type and can merge.
bool OrbData::IsSameType(const OrbData& other) const {
  if (type_ != other.type_ || !SameClass(other)) return false;
  for (const Field& f : Fields()) {
    if (f.role == Role::Target && f.get(*this) != f.get(other)) return false;
  }
  return true;
}

bool OrbData::Equals(const OrbData& other) const { return flags_ == other.flags_ && EqualsIgnoringFlags(other); }

bool OrbData::EqualsIgnoringFlags(const OrbData& other) const {
  if (type_ != other.type_ || !SameClass(other)) return false;
  // Learned fields in the list are compared too, while what SaveExtra writes beyond the list is
  // not.
  for (const Field& f : Fields()) {
    if (f.get(*this) != f.get(other)) return false;
  }
  return true;
}

bool OrbData::CanMerge(const OrbData& other) const { return IsSameType(other); }

bool OrbData::MergeFrom(const OrbData& other) {
  if (!CanMerge(other)) return false;
  // This is the one flag taken from the other orb; the rest of this orb's flags stay.
  if ((other.flags_ & kMergedMark) != 0) flags_ |= kMergedMark;
  const FieldList fields = Fields();
  for (const Field& f : fields) {
    // Merging picks a value and does not add: rates of 10 and 15 give 15, or 10 where low is
    // strong. The targets are already equal, as CanMerge requires by default.
    if (f.role != Role::Target) f.set(*this, stronger(f, type_, f.get(*this), f.get(other)));
  }
  if (!fields.empty()) RebuildText();
  return true;
}

namespace {

// The per-target entry of a targeted orb: same type and target.
const OrbTargetDesc* targetEntry(const OrbDesc& desc, const OrbData& orb) {
  // An untargeted orb gets null here, which sends the price methods to the general price.
  if (!orb.IsTargeted()) return nullptr;
  for (const OrbTargetDesc& entry : desc.exceptions) {
    if (entry.data && entry.data->GetType() == orb.GetType() && entry.data->GetTarget() == orb.GetTarget()) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

uint32_t OrbData::GetBuyPrice() const {
  const OrbDesc* desc = GetDesc();
  if (desc == nullptr) return 0;
  const OrbTargetDesc* entry = targetEntry(*desc, *this);
  // A matching entry decides even when its price is 0; the general price is used only when there
  // is no entry.
  return entry != nullptr ? entry->buy : desc->buy;
}

uint32_t OrbData::GetSellPrice() const {
  const OrbDesc* desc = GetDesc();
  if (desc == nullptr) return 0;
  const OrbTargetDesc* entry = targetEntry(*desc, *this);
  return entry != nullptr ? entry->sell : desc->sell;
}

const char* OrbData::GetNameText() const {
  const bool targeted = IsTargeted();
  const ItemTextRecord* record = GetItemText(kOrbCategory, type_, targeted ? GetTarget() : 0);
  // A target without a text of its own falls back to variant 0, the general name of the type.
  if (record == nullptr && targeted) record = GetItemText(kOrbCategory, type_, 0);
  return record != nullptr ? record->name.c_str() : "";
}

std::optional<std::string> OrbData::GetYomi() const {
  const bool targeted = IsTargeted();
  // Unlike the name, this does not fall back to variant 0. With no record, a targeted orb answers
  // nullopt and an untargeted one an empty string, so callers can tell the two apart.
  if (const ItemTextRecord* record = GetItemText(kOrbCategory, type_, targeted ? GetTarget() : 0)) {
    return record->yomi;
  }
  return targeted ? std::nullopt : std::optional<std::string>(std::string());
}

// Follows the same rule as GetYomi for a missing record.
std::optional<std::string> OrbData::GetCaption() const {
  const bool targeted = IsTargeted();
  if (const ItemTextRecord* record = GetItemText(kOrbCategory, type_, targeted ? GetTarget() : 0)) {
    return record->caption;
  }
  return targeted ? std::nullopt : std::optional<std::string>(std::string());
}

std::optional<std::string> OrbData::GetAbbreviation() const {
  const OrbDesc* desc = GetDesc();
  if (desc == nullptr) return std::nullopt;
  // Turned unsigned so that one comparison covers both ends: a target of -1 becomes 4294967295 and
  // fails the size check.
  const auto index = static_cast<uint32_t>(IsTargeted() ? GetTarget() : 0);
  if (index >= desc->abbr.size()) return std::nullopt;
  return desc->abbr[index];
}

void OrbData::SetTarget(int32_t value) {
  bool targeted = false;
  for (const Field& f : Fields()) {
    if (f.role != Role::Target) continue;
    // Only the target changes. The parameters are not reloaded from the new target's entry;
    // ResetToDesc does that.
    f.set(*this, fit(f.width, value));
    targeted = true;
  }
  if (targeted) RebuildText();
}

bool OrbData::FormatText(char* buffer, const char* /*format*/) const {
  // Ends the buffer at once, so a caller that ignores the false result still reads an empty
  // string.
  if (buffer != nullptr) buffer[0] = '\0';
  return false;
}

std::unique_ptr<OrbData> OrbData::Clone() const { return CloneOrbData(this); }

void OrbData::RebuildText() {
  // Cleared before the checks, so a missing description, an empty format or a refused one leaves
  // no outdated text behind.
  text_.clear();
  const OrbDesc* desc = GetDesc();
  if (desc == nullptr || desc->format.empty()) return;
  char buffer[kTextBufferSize];
  if (FormatText(buffer, desc->format.c_str())) text_ = buffer;
}

namespace {

template <class Kind>
std::unique_ptr<OrbData> Make(int16_t type) {
  return std::make_unique<Kind>(type);
}

}  // namespace

std::unique_ptr<OrbData> CreateOrbData(int32_t type) {
  // A number that does not fit in 16 unsigned bits is passed on as -1, which has no kind. For
  // example, 65541 cuts to 5, differs from itself and is refused instead of becoming type 5.
  const std::optional<eOrbKind> kind = GetOrbKind(static_cast<uint16_t>(type) == type ? type : -1);
  if (!kind) return nullptr;
  const auto t = static_cast<int16_t>(type);
  // The class made here must be the one whose field list belongs to the kind, since copying and
  // loading depend on it. A kind without a case ends in the null below.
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
  // A copy that fails is dropped whole, so callers get a complete orb or null.
  if (!copy || !copy->CopyFrom(orb)) return nullptr;
  return copy;
}

std::unique_ptr<OrbData> ReadOrbData(BinaryReader& reader) {
  // The peek below indexes two bytes directly, so both must be there.
  if (reader.Remaining() < 2) return nullptr;
  // Peek the type: an invalid one leaves the cursor where it was.
  const std::vector<uint8_t>& data = reader.Data();
  const uint32_t at = reader.Position();
  // Low byte first: the bytes 18 and 0 give type 18. The cursor has not moved, so Load reads the
  // type again as part of the record, and its kind matches the orb just made.
  const auto type = static_cast<int16_t>(data[at] | (data[at + 1] << 8));
  auto orb = CreateOrbData(type);
  if (!orb) return nullptr;
  orb->Load(reader);
  return orb;
}

std::unique_ptr<OrbData> CreateOrbDataForTarget(int32_t type, int32_t target) {
  const OrbDesc* desc = GetOrbDesc(type);
  if (desc == nullptr) return nullptr;
  for (const OrbTargetDesc& entry : desc->exceptions) {
    // A per-target entry already carries its target and its own parameters, so a clone of it is
    // complete.
    if (entry.data && entry.data->GetTarget() == target) return CloneOrbData(entry.data.get());
  }
  std::unique_ptr<OrbData> orb = CloneOrbData(desc->data.get());
  // The general defaults may be absent, in which case the clone is null and null is returned.
  // SetTarget also rebuilds the text for the new target.
  if (orb) orb->SetTarget(target);
  return orb;
}
