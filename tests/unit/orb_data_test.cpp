// Orb data: the kind of every orb type, each kind's record, copies and
// clones, comparison and merging, Lua parameters in both modes, reference
// parameters and import limits from the descriptions, prices, names and the
// display text.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <map>
#include <typeinfo>
#include <memory>
#include <string>
#include <vector>

#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/files/binaryio.h"
#include "support/item_database_chunks.h"
#include "support/item_fixture.h"
#include "support/log_capture.h"

namespace {

using OrbT = eOrbType;
constexpr int32_t kKeepReadings = 0;  // the language whose item readings are read

// Builds an orb through the production factory and hands it back as the class the test expects.
// The check is EXPECT rather than ASSERT because ASSERT can only be used in functions that return
// void. After a mismatch the caller gets null, so a test that dereferences the result without
// looking will crash right after the logged failure.
template <class Kind>
std::unique_ptr<Kind> make(eOrbType type) {
  std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(type));
  auto* kind = dynamic_cast<Kind*>(orb.get());
  EXPECT_NE(kind, nullptr) << "orb type " << static_cast<int>(type);
  if (kind == nullptr) return nullptr;
  // Ownership moves only once the cast has succeeded. Until here `orb` still owns the object, so
  // the early return above frees it. Without the release, two unique_ptrs would delete the same
  // orb.
  orb.release();
  return std::unique_ptr<Kind>(kind);
}

// Gives the exact bytes Save produces, so tests can compare a whole record or feed it back through
// a BinaryReader.
std::vector<uint8_t> record(const OrbData& orb) {
  BinaryWriter writer;
  orb.Save(writer);
  return writer.Take();
}

// ---------------------------------------------------------------- kinds

TEST(OrbKindTable, EveryTypeHasItsKindAndTheFactoryMakesItsClass) {
  // The expected partition of type numbers into kinds, written out by hand so that it does not
  // depend on the table under test. A new type has to be added to exactly one list here, or the
  // count at the end of the test fails.
  const std::map<eOrbKind, std::vector<int>> typesOf = {
      {eOrbKind::Base, {21, 22, 24, 48, 74, 75, 76, 81, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 96, 97, 98, 99,
                        100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 113, 115, 116, 117, 118, 119, 124,
                        125, 126, 128, 130, 131, 136}},
      {eOrbKind::Rate, {12, 13, 14, 15, 16, 17, 34, 36, 37, 38, 39, 43, 45, 46, 49, 50, 51, 53, 54, 55, 56, 57,
                        58, 59, 60, 63, 65, 66, 68, 70, 71, 73, 77, 78, 79, 82, 83, 94, 95, 114, 120, 121, 127,
                        129, 132, 134}},
      {eOrbKind::Value, {23, 26, 27, 28, 31, 32, 33, 40, 42, 44, 69, 135}},
      {eOrbKind::RateValue, {18, 19, 20, 25, 29, 30, 35, 41, 47, 52, 61, 62, 72, 123, 133}},
      {eOrbKind::TargetRate, {10}},
      {eOrbKind::MinRate, {11, 67}},
      {eOrbKind::Anti, {0, 1, 2, 3, 6, 7}},
      {eOrbKind::Condition, {4, 5, 64, 80}},
      {eOrbKind::AntiDrain, {8, 9}},
      {eOrbKind::Count, {111, 112}},
      {eOrbKind::Splash, {122}},
  };
  // One counter per type number. The numbers in the lists index it directly, so each must lie from
  // 0 to kOrbTypeCount - 1.
  std::vector<int> seen(kOrbTypeCount, 0);
  for (const auto& [kind, types] : typesOf) {
    for (const int type : types) {
      SCOPED_TRACE(type);
      ++seen[static_cast<size_t>(type)];
      EXPECT_EQ(GetOrbKind(type), kind);
      EXPECT_TRUE(IsOrbKind(type, kind));
      const std::unique_ptr<OrbData> orb = CreateOrbData(type);
      ASSERT_NE(orb, nullptr);
      EXPECT_EQ(orb->GetType(), type);
      EXPECT_EQ(orb->GetKind(), kind);
      // Three kinds carry a target that selects a per-target entry. The anti-drain kind is not
      // among them, although its types 8 and 9 sit next to the anti and condition types in the
      // numbering.
      const bool targeted = kind == eOrbKind::TargetRate || kind == eOrbKind::Anti || kind == eOrbKind::Condition;
      EXPECT_EQ(orb->IsTargeted(), targeted);
      // typeid compares the exact dynamic class, whereas a dynamic_cast would also accept a
      // subclass. That matters most for the base kind: any orb casts to OrbData, but only a plain
      // one has its typeid.
      const bool classMatches = [&, kind = kind] {  // clang 14 cannot capture a structured binding
        switch (kind) {
          case eOrbKind::Base: return typeid(*orb) == typeid(OrbData);
          case eOrbKind::Rate: return typeid(*orb) == typeid(RateOrb);
          case eOrbKind::Value: return typeid(*orb) == typeid(ValueOrb);
          case eOrbKind::RateValue: return typeid(*orb) == typeid(RateValueOrb);
          case eOrbKind::TargetRate: return typeid(*orb) == typeid(TargetRateOrb);
          case eOrbKind::MinRate: return typeid(*orb) == typeid(MinRateOrb);
          case eOrbKind::Anti: return typeid(*orb) == typeid(AntiOrb);
          case eOrbKind::Condition: return typeid(*orb) == typeid(ConditionOrb);
          case eOrbKind::AntiDrain: return typeid(*orb) == typeid(AntiDrainOrb);
          case eOrbKind::Count: return typeid(*orb) == typeid(CountOrb);
          case eOrbKind::Splash: return typeid(*orb) == typeid(SplashOrb);
        }
        // Reached when the kind matches no case, so a kind added to the lists without a class
        // check fails here and does not pass unnoticed.
        return false;
      }();
      EXPECT_TRUE(classMatches);
    }
  }
  // A count of 0 means a type is missing from the lists above and 2 means it is listed twice.
  // Exactly 1 throughout proves that the lists cover the whole range without overlap.
  for (int type = 0; type < kOrbTypeCount; ++type) EXPECT_EQ(seen[static_cast<size_t>(type)], 1) << type;
}

TEST(OrbKindTable, TypesOutsideTheTableMakeNoOrb) {
  // The large values guard against narrowing before the range check. Cut to 16 bits, 65536 + 12
  // would become 12, a valid rate type, and 1 << 30 would become 0, a valid anti type. 137 is the
  // first number past the table.
  for (const int32_t type : {137, -1, 65535, 65536 + 12, 1 << 30}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(GetOrbKind(type), std::nullopt);
    EXPECT_EQ(CreateOrbData(type), nullptr);
    EXPECT_EQ(CreateOrbDataForTarget(type, 0), nullptr);
  }
}

TEST(OrbKindTable, ANewOrbStartsAtZeroButAConditionOrbHasNoTurnCount) {
  // Turn is the one field that does not start at zero: -1 means that no number of turns is set,
  // while 0 would be a real count.
  const auto condition = make<ConditionOrb>(OrbT::CondGuard);
  EXPECT_EQ(condition->turn, -1);
  EXPECT_EQ(condition->rate, 0);
  EXPECT_EQ(condition->GetFlags(), 0);
  EXPECT_TRUE(condition->GetText().empty());
  EXPECT_EQ(make<SplashOrb>(OrbT::Splash)->range, 0u);
}

// ---------------------------------------------------------------- records

struct RecordCase {
  const char* name;
  // A plain function pointer, so the lambdas stored here cannot capture anything. Each call makes
  // a fresh orb, which lets several tests share the cases without sharing state.
  std::unique_ptr<OrbData> (*build)();
  // The complete expected record: two bytes of type, two of flags, then the kind's parameters, all
  // little-endian.
  std::vector<uint8_t> bytes;
};

std::vector<RecordCase> recordCases() {
  std::vector<RecordCase> cases;
  // A base orb has no parameters, so its record ends after the flags. 136 is 0x88, the highest
  // type number.
  cases.push_back({"base", [] { return CreateOrbData(136); }, {0x88, 0x00, 0x00, 0x00}});
  cases.push_back({"rate",
                   [] {
                     // The rate fills 32 bits. Its four different bytes expose a wrong byte order
                     // or width: 0x01020304 must appear as 04 03 02 01.
                     auto o = make<RateOrb>(OrbT::Health);
                     o->rate = 0x01020304;
                     o->SetFlags(0x0005);
                     // Naming the base pointer type fixes the lambda's return type. Returning `o`
                     // itself would deduce unique_ptr<RateOrb>, and such a lambda does not convert
                     // to the `build` function pointer.
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x0C, 0x00, 0x05, 0x00, 0x04, 0x03, 0x02, 0x01}});
  cases.push_back({"value",
                   [] {
                     auto o = make<ValueOrb>(OrbT::LimitBooster);
                     o->value = 7;
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x1F, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}});
  cases.push_back({"rate and value",
                   [] {
                     // Here both parameters are 16 bits wide and the rate comes first, so the
                     // record is as long as that of a single 32-bit rate. Swapped fields would
                     // show as 0B 0A ahead of 02 01.
                     auto o = make<RateValueOrb>(OrbT::BroadRange);
                     o->rate = 0x0102;
                     o->value = 0x0A0B;
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x12, 0x00, 0x00, 0x00, 0x02, 0x01, 0x0B, 0x0A}});
  cases.push_back({"target and rate",
                   [] {
                     // The target takes two bytes and the rate is a signed 16-bit number, so -2 is
                     // written as FE FF.
                     auto o = make<TargetRateOrb>(OrbT::WeaknessRace);
                     o->target = 3;
                     o->rate = -2;
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x0A, 0x00, 0x00, 0x00, 0x03, 0x00, 0xFE, 0xFF}});
  cases.push_back({"minimum rate",
                   [] {
                     auto o = make<MinRateOrb>(OrbT::SmallEater);
                     o->rate = 75;
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x43, 0x00, 0x00, 0x00, 0x4B, 0x00, 0x00, 0x00}});
  cases.push_back({"anti",
                   [] {
                     // The target takes four bytes here, unlike the two of a target rate orb, and
                     // mul and add are signed 16-bit values: -3 becomes FD FF. The flags word 04
                     // 00 also pins the stored value of kFixed.
                     auto o = make<AntiOrb>(OrbT::Resist);
                     o->target = 0x01000002;
                     o->mul = -3;
                     o->add = 0x0102;
                     o->SetFlags(OrbData::kFixed);
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x01, 0x00, 0x04, 0x00, 0x02, 0x00, 0x00, 0x01, 0xFD, 0xFF, 0x02, 0x01}});
  cases.push_back({"condition",
                   [] {
                     // Target and rate are single bytes, so 200 is stored as C8. The turn is left
                     // untouched on purpose: its starting value of -1 must reach the record as FF
                     // FF.
                     auto o = make<ConditionOrb>(OrbT::CondAdd);
                     o->target = 9;
                     o->rate = 200;
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x05, 0x00, 0x00, 0x00, 0x09, 0xC8, 0xFF, 0xFF}});
  cases.push_back({"anti-drain",
                   [] {
                     // The only record of variable length: a four-byte slot, two-byte mul and add,
                     // a four-byte number of races, then one byte for each race. With two races
                     // that makes 18 bytes.
                     auto o = make<AntiDrainOrb>(OrbT::Weather);
                     o->slot = 2;
                     o->mul = 80;
                     o->add = -1;
                     o->races = {3, 7};
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x08, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x50, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x00,
                    0x00, 0x03, 0x07}});
  cases.push_back({"count",
                   [] {
                     auto o = make<CountOrb>(OrbT::Adjudgment);
                     o->count = 7;
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x70, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00}});
  cases.push_back({"splash",
                   [] {
                     // Two 16-bit rates are followed by a 32-bit range. The range has a bit set in
                     // its upper half, so a field written with only 16 bits would lose the 01 in
                     // the third byte.
                     auto o = make<SplashOrb>(OrbT::Splash);
                     o->rate = 30;
                     o->damage_rate = 50;
                     o->range = 0x00010002;
                     return std::unique_ptr<OrbData>(o.release());
                   },
                   {0x7A, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x32, 0x00, 0x02, 0x00, 0x01, 0x00}});
  return cases;
}

TEST(OrbRecord, EachKindWritesItsFieldsAndReadsThemBack) {
  for (const RecordCase& c : recordCases()) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<OrbData> orb = c.build();
    ASSERT_NE(orb, nullptr);
    // Comparing with fixed bytes pins the stored format itself. A round trip alone would still
    // pass if Save and Load changed in the same way, and records already stored would then no
    // longer load.
    EXPECT_EQ(record(*orb), c.bytes);
    BinaryReader reader(c.bytes, 0);
    const std::unique_ptr<OrbData> back = ReadOrbData(reader);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Equals(*orb));
    // Nothing may be left over, or the next record in a stream would start at the wrong place. For
    // the anti-drain case this is also what shows that the race bytes are consumed, since Equals
    // does not look at them.
    EXPECT_TRUE(reader.Exhausted());
  }
}

TEST(OrbRecord, ARecordCutShortReadsZerosForWhatIsMissing) {
  for (const RecordCase& c : recordCases()) {
    SCOPED_TRACE(c.name);
    // Cut after the flags: every parameter 0 (a condition orb's turn too).
    std::vector<uint8_t> head(c.bytes.begin(), c.bytes.begin() + 4);
    BinaryReader reader(head, 0);
    const std::unique_ptr<OrbData> orb = ReadOrbData(reader);
    ASSERT_NE(orb, nullptr);
    const std::unique_ptr<OrbData> zero = CreateOrbData(orb->GetType());
    // A new condition orb holds -1 in its turn, but a turn missing from the record reads as 0. The
    // expected orb must be adjusted, or the comparison would fail for this kind alone.
    if (auto* condition = dynamic_cast<ConditionOrb*>(zero.get())) condition->turn = 0;
    // The flags lie in front of the cut and survive it, for example 5 in the rate case and 4 in
    // the anti case, so the expected orb takes them over before the full comparison.
    zero->SetFlags(orb->GetFlags());
    EXPECT_TRUE(orb->Equals(*zero));
    // Writing the orb again restores its full length with zeros in place of the lost fields. The
    // anti-drain record comes out two bytes shorter, 16 instead of 18, because its race count
    // reads 0 and no race bytes follow.
    EXPECT_EQ(record(*orb).size(), c.bytes.size() - (c.name == std::string("anti-drain") ? 2 : 0));
  }
  // Cut inside a field: that field and the ones after it read 0.
  BinaryReader reader({0x0C, 0x00, 0x01, 0x00, 0x04, 0x03}, 0);
  const auto rate = ReadOrbData(reader);
  ASSERT_NE(rate, nullptr);
  // Two of the four rate bytes are present, yet the result is 0 and not 0x0304. A half-read number
  // would look plausible and be wrong.
  EXPECT_EQ(static_cast<const RateOrb&>(*rate).rate, 0u);
  EXPECT_EQ(rate->GetFlags(), 1);
  // The two bytes that were too few for the rate are used up as well, so no later read can pick
  // them up as a smaller field.
  EXPECT_TRUE(reader.Exhausted());
}

TEST(OrbRecord, ALearnedRaceCountBeyondTheRecordKeepsTheBytesThere) {
  // n = 1000 with two bytes after it.
  BinaryReader reader({0x09, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0xE8, 0x03, 0x00,
                       0x00, 0x04, 0x05},
                      0);
  const auto orb = ReadOrbData(reader);
  ASSERT_NE(orb, nullptr);
  // The record's type 9 belongs to the anti-drain kind, which is what makes this unchecked cast
  // valid.
  const auto& drain = static_cast<const AntiDrainOrb&>(*orb);
  EXPECT_EQ(drain.slot, 1u);
  EXPECT_EQ(drain.mul, 2);
  EXPECT_EQ(drain.add, 3);
  // The stored number of races is a claim, and the bytes that are really there limit it. E8 03 00
  // 00 says 1000, two bytes remain, and the list ends up with those two.
  EXPECT_EQ(drain.races, (std::vector<uint8_t>{4, 5}));
  EXPECT_TRUE(reader.Exhausted());
}

TEST(OrbRecord, ReadOrbDataLeavesTheCursorWhenItMakesNoOrb) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"one byte", {0x0C}},
      {"type 137", {0x89, 0x00, 0x00, 0x00}},
      {"type -1", {0xFF, 0xFF, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One byte of something else first: the cursor stands after it.
    std::vector<uint8_t> bytes{0xAA};
    // The leading byte tells apart a cursor put back to where ReadOrbData began from one put back
    // to the start of the data: position 1 is right, 0 would be wrong, and 3 would mean the type
    // had been consumed.
    bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
    BinaryReader reader(bytes, 0);
    EXPECT_EQ(reader.ReadU8(), 0xAA);
    EXPECT_EQ(ReadOrbData(reader), nullptr);
    EXPECT_EQ(reader.Position(), 1u);
  }
}

TEST(OrbRecord, LoadingARecordOfAnotherKindKeepsTheOrbsType) {
  // A rate orb's class cannot carry an anti orb: its type stays Health.
  auto orb = make<RateOrb>(OrbT::Health);
  BinaryReader reader({0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00}, 0);
  // The parameters are read in the layout of the orb's own class, whatever type the record names.
  // The four bytes after the flags, 05 00 00 00, therefore become a 32-bit rate of 5.
  orb->Load(reader);
  EXPECT_EQ(orb->GetType(), static_cast<int16_t>(OrbT::Health));
  EXPECT_EQ(orb->rate, 5u);
  // Another type of the same kind is taken.
  BinaryReader same({0x22, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00}, 0);
  orb->Load(same);
  // 0x22 is 34, another rate type, so the class still fits and the type number may change from 12
  // to 34.
  EXPECT_EQ(orb->GetType(), static_cast<int16_t>(OrbT::Hit));
}

// ---------------------------------------------------------------- copies

TEST(OrbCopy, ClonesCopyParametersButCountsAndLearnedRacesStartAfresh) {
  auto anti = make<AntiOrb>(OrbT::Killer);
  anti->target = 3;
  anti->mul = 150;
  anti->add = -4;
  // Flags are set as well because Equals compares them: the check below passes only if the clone
  // carries both marks along with the target, mul and add.
  anti->SetFlags(OrbData::kChanged | OrbData::kMergedMark);
  const auto antiClone = CloneOrbData(anti.get());
  ASSERT_NE(antiClone, nullptr);
  EXPECT_TRUE(antiClone->Equals(*anti));

  auto count = make<CountOrb>(OrbT::Bliss);
  count->count = 7;
  const auto countClone = CloneOrbData(count.get());
  ASSERT_NE(countClone, nullptr);
  // The count is something an orb gathers, not part of its definition, so a clone begins at 0.
  // Saving is different: the record must bring back the same orb, count included.
  EXPECT_EQ(static_cast<const CountOrb&>(*countClone).count, 0u);
  // Saved and loaded, the count stays.
  BinaryReader countReader(record(*count), 0);
  // The orb returned by ReadOrbData is a temporary that dies at the end of this statement, so its
  // field has to be read inside it. Keeping the reference for later would leave it dangling.
  EXPECT_EQ(static_cast<const CountOrb&>(*ReadOrbData(countReader)).count, 7u);

  auto drain = make<AntiDrainOrb>(OrbT::GetTolerance);
  drain->slot = 2;
  drain->races = {1, 4};
  const auto drainClone = CloneOrbData(drain.get());
  ASSERT_NE(drainClone, nullptr);
  EXPECT_EQ(static_cast<const AntiDrainOrb&>(*drainClone).slot, 2u);
  // The slot is a parameter and is copied, while the learned races are gathered state and are
  // dropped, just like the count above.
  EXPECT_TRUE(static_cast<const AntiDrainOrb&>(*drainClone).races.empty());
  BinaryReader drainReader(record(*drain), 0);
  EXPECT_EQ(static_cast<const AntiDrainOrb&>(*ReadOrbData(drainReader)).races, drain->races);
}

TEST(OrbCopy, CopyFromRefusesNoneAndAnotherType) {
  auto health = make<RateOrb>(OrbT::Health);
  health->rate = 9;
  auto hit = make<RateOrb>(OrbT::Hit);
  hit->rate = 4;
  EXPECT_FALSE(health->CopyFrom(nullptr));
  // Both orbs are rate orbs with the same fields, so only the type number separates them. The rate
  // of 9 checked next shows that a refused copy leaves the destination as it was.
  EXPECT_FALSE(health->CopyFrom(hit.get()));
  EXPECT_EQ(health->rate, 9u);
  EXPECT_EQ(CloneOrbData(nullptr), nullptr);
  // A subclass of another kind with the same type number never copies.
  RateOrb impostor(static_cast<int16_t>(OrbT::SmallEater));
  auto small = make<MinRateOrb>(OrbT::SmallEater);
  // Comparing type numbers alone would let this through, and the fields would then be read through
  // the wrong class. The class has to be compared as well.
  EXPECT_FALSE(small->CopyFrom(&impostor));
  EXPECT_FALSE(small->Equals(impostor));
}

// ---------------------------------------------------------------- compare and merge

TEST(OrbCompare, EqualityTypeAndMergeabilityFollowTypeTargetFlagsAndParameters) {
  auto base = make<AntiOrb>(OrbT::Killer);
  base->target = 3;
  base->mul = 150;
  struct Case {
    const char* name;
    // Makes one change to an exact copy of the base orb, so that any difference in the three
    // answers comes from that change alone.
    void (*change)(AntiOrb&);
    // The answers go from strict to loose. Flags break only full equality, a parameter breaks both
    // equalities, and a target also makes it another type of orb.
    bool equals, equalsIgnoringFlags, sameType;
  };
  const Case cases[] = {
      {"identical", [](AntiOrb&) {}, true, true, true},
      {"flags", [](AntiOrb& o) { o.SetFlags(OrbData::kDisabled); }, false, true, true},
      {"parameter", [](AntiOrb& o) { o.add = 1; }, false, false, true},
      {"target", [](AntiOrb& o) { o.target = 4; }, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = make<AntiOrb>(OrbT::Killer);
    ASSERT_TRUE(other->CopyFrom(base.get()));
    c.change(*other);
    EXPECT_EQ(base->Equals(*other), c.equals);
    EXPECT_EQ(base->EqualsIgnoringFlags(*other), c.equalsIgnoringFlags);
    EXPECT_EQ(base->IsSameType(*other), c.sameType);
    // Mergeability is expected to follow the type and target alone. Orbs with different flags or
    // parameters can still be merged, which is the point of merging.
    EXPECT_EQ(base->CanMerge(*other), c.sameType);
  }
  auto resist = make<AntiOrb>(OrbT::Resist);
  resist->target = 3;
  resist->mul = 150;
  // Target and mul are equal to those of the base orb, so the type number alone, 1 against 0, must
  // keep the two apart.
  EXPECT_FALSE(base->IsSameType(*resist));
  EXPECT_FALSE(base->Equals(*resist));
  // Learned races are not compared; counts are.
  auto a = make<AntiDrainOrb>(OrbT::Weather);
  auto b = make<AntiDrainOrb>(OrbT::Weather);
  b->races = {2};
  EXPECT_TRUE(a->Equals(*b));
  auto c1 = make<CountOrb>(OrbT::Bliss);
  auto c2 = make<CountOrb>(OrbT::Bliss);
  c2->count = 1;
  EXPECT_FALSE(c1->Equals(*c2));
  // Two counts may differ and still merge. If the count decided mergeability, count orbs could
  // never combine into the larger one.
  EXPECT_TRUE(c1->CanMerge(*c2));
}

// Two orbs of one type set up by `set`, merged; `check` reads the result.
struct MergeCase {
  const char* name;
  eOrbType type;
  // Prepares both orbs before the merge: `into` receives the result and `from` is only read by it.
  void (*set)(OrbData& into, OrbData& from);
  void (*check)(const OrbData& merged);
};

// Shorthand for an unchecked cast. The caller must name the class that belongs to the orb's type,
// since a wrong one is undefined behaviour and is not reported.
template <class K>
K& as(OrbData& o) {
  return static_cast<K&>(o);
}
// The const overload, needed because the merge checks and the description data hand out const
// orbs.
template <class K>
const K& as(const OrbData& o) {
  return static_cast<const K&>(o);
}

TEST(OrbMerge, EachKindKeepsItsStrongerParameters) {
  // The setters join assignments with the comma operator, which binds more loosely than
  // assignment, so each part is a full assignment of its own. In the first case 0x80000000 would
  // be negative if compared as signed and would lose to 5, so rates must compare unsigned.
  const MergeCase cases[] = {
      {"rate: larger", OrbT::Health, [](OrbData& a, OrbData& b) { as<RateOrb>(a).rate = 5, as<RateOrb>(b).rate = 0x80000000u; },
       [](const OrbData& m) { EXPECT_EQ(as<RateOrb>(m).rate, 0x80000000u); }},
      {"value: larger", OrbT::Heal, [](OrbData& a, OrbData& b) { as<ValueOrb>(a).value = 9, as<ValueOrb>(b).value = 3; },
       [](const OrbData& m) { EXPECT_EQ(as<ValueOrb>(m).value, 9u); }},
      {"count: larger", OrbT::Bliss, [](OrbData& a, OrbData& b) { as<CountOrb>(a).count = 2, as<CountOrb>(b).count = 6; },
       [](const OrbData& m) { EXPECT_EQ(as<CountOrb>(m).count, 6u); }},
      {"minimum rate: smaller", OrbT::Convert,
       [](OrbData& a, OrbData& b) { as<MinRateOrb>(a).rate = 30, as<MinRateOrb>(b).rate = 20; },
       [](const OrbData& m) { EXPECT_EQ(as<MinRateOrb>(m).rate, 20u); }},
      {"broad range: bits joined", OrbT::BroadRange,
       [](OrbData& a, OrbData& b) {
         // The value of a broad range orb is a set of direction bits, so merging joins them: 1 | 4
         // is 5, where taking the larger would give 4. The rate beside it still follows the larger
         // value, 60.
         as<RateValueOrb>(a).value = 1, as<RateValueOrb>(b).value = 4;
         as<RateValueOrb>(a).rate = 10, as<RateValueOrb>(b).rate = 60;
       },
       [](const OrbData& m) {
         EXPECT_EQ(as<RateValueOrb>(m).value, 5);
         EXPECT_EQ(as<RateValueOrb>(m).rate, 60);
       }},
      {"rate and value: larger", OrbT::Lengthen,
       [](OrbData& a, OrbData& b) {
         // Each orb is stronger in one field, and the result takes 4 from one and 70 from the
         // other. Fields are decided one by one, so a merged orb can be better than both of its
         // sources.
         as<RateValueOrb>(a).value = 1, as<RateValueOrb>(b).value = 4;
         as<RateValueOrb>(a).rate = 70, as<RateValueOrb>(b).rate = 60;
       },
       [](const OrbData& m) {
         EXPECT_EQ(as<RateValueOrb>(m).value, 4);
         EXPECT_EQ(as<RateValueOrb>(m).rate, 70);
       }},
      {"target rate: larger signed", OrbT::WeaknessRace,
       [](OrbData& a, OrbData& b) { as<TargetRateOrb>(a).rate = -20, as<TargetRateOrb>(b).rate = -5; },
       [](const OrbData& m) { EXPECT_EQ(as<TargetRateOrb>(m).rate, -5); }},
      {"anti: larger signed mul and add", OrbT::Killer,
       [](OrbData& a, OrbData& b) {
         // The negative numbers catch an unsigned comparison. As 16-bit unsigned values -1 would
         // be 65535 and beat 120, and -7 would be 65529 and beat 3.
         as<AntiOrb>(a).mul = -1, as<AntiOrb>(b).mul = 120;
         as<AntiOrb>(a).add = 3, as<AntiOrb>(b).add = -7;
       },
       [](const OrbData& m) {
         EXPECT_EQ(as<AntiOrb>(m).mul, 120);
         EXPECT_EQ(as<AntiOrb>(m).add, 3);
       }},
      {"condition: turns beat no count", OrbT::CondAdd,
       [](OrbData& a, OrbData& b) {
         as<ConditionOrb>(a).rate = 200, as<ConditionOrb>(b).rate = 10;
         // With -1 for no turn count, the plain larger value gives 3. An orb without a count thus
         // takes over the count of the other one, while the rate of 200 is kept.
         as<ConditionOrb>(a).turn = -1, as<ConditionOrb>(b).turn = 3;
       },
       [](const OrbData& m) {
         EXPECT_EQ(as<ConditionOrb>(m).rate, 200);
         EXPECT_EQ(as<ConditionOrb>(m).turn, 3);
       }},
      {"anti-drain: larger, races untouched", OrbT::Weather,
       [](OrbData& a, OrbData& b) {
         as<AntiDrainOrb>(a).slot = 1, as<AntiDrainOrb>(b).slot = 3;
         // Read as unsigned, -80 would be 65456 and would win over 80. The races are set on both
         // sides to show that the two lists are neither joined nor replaced.
         as<AntiDrainOrb>(a).mul = 80, as<AntiDrainOrb>(b).mul = -80;
         as<AntiDrainOrb>(a).races = {2}, as<AntiDrainOrb>(b).races = {5, 6};
       },
       [](const OrbData& m) {
         EXPECT_EQ(as<AntiDrainOrb>(m).slot, 3u);
         EXPECT_EQ(as<AntiDrainOrb>(m).mul, 80);
         EXPECT_EQ(as<AntiDrainOrb>(m).races, std::vector<uint8_t>{2});
       }},
      {"splash: larger", OrbT::Splash,
       [](OrbData& a, OrbData& b) {
         as<SplashOrb>(a).rate = 30, as<SplashOrb>(b).rate = 10;
         as<SplashOrb>(a).damage_rate = 5, as<SplashOrb>(b).damage_rate = 50;
         as<SplashOrb>(a).range = 1, as<SplashOrb>(b).range = 2;
       },
       [](const OrbData& m) {
         EXPECT_EQ(as<SplashOrb>(m).rate, 30);
         EXPECT_EQ(as<SplashOrb>(m).damage_rate, 50);
         EXPECT_EQ(as<SplashOrb>(m).range, 2u);
       }},
      {"base: only flags", OrbT::TrapSearch, [](OrbData&, OrbData&) {}, [](const OrbData&) {}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto into = CreateOrbData(static_cast<int32_t>(c.type));
    auto from = CreateOrbData(static_cast<int32_t>(c.type));
    c.set(*into, *from);
    // The source carries two flags and the target orb none. The later comparison is with the whole
    // flags word, so it would notice if the disabled flag came over too.
    from->SetFlags(OrbData::kMergedMark | OrbData::kDisabled);
    ASSERT_TRUE(into->MergeFrom(*from));
    c.check(*into);
    // Only the carried mark comes over.
    EXPECT_EQ(into->GetFlags(), OrbData::kMergedMark);
  }
}

TEST(OrbMerge, AnotherTargetOrTypeIsRefusedAndChangesNothing) {
  auto killer3 = make<AntiOrb>(OrbT::Killer);
  killer3->target = 3;
  killer3->mul = 100;
  auto killer4 = make<AntiOrb>(OrbT::Killer);
  killer4->target = 4;
  killer4->mul = 200;
  killer4->SetFlags(OrbData::kMergedMark);
  // Equal type numbers are not enough when the targets differ. The source is stronger and carries
  // the merged mark, so a merge that wrote anything before refusing would show in the mul or the
  // flags checked below.
  EXPECT_FALSE(killer3->MergeFrom(*killer4));
  EXPECT_EQ(killer3->mul, 100);
  EXPECT_EQ(killer3->GetFlags(), 0);
  auto health = make<RateOrb>(OrbT::Health);
  auto hit = make<RateOrb>(OrbT::Hit);
  hit->rate = 5;
  EXPECT_FALSE(health->MergeFrom(*hit));
  EXPECT_EQ(health->rate, 0u);
}

// ---------------------------------------------------------------- descriptions

// Orb descriptions (entry 8; Desc[type + 1]) the tests below read.
const char* const kOrbDescs = R"(
Desc[1] = { buy = 800, sell = 400, format = "x{0}+{1}", data = { mul = 150, add = 5 },
  import_limit = { mul = 300, add = 50 }, abbr = { "Bst", "Spr" },
  exceptions = { { target = 1, mul = 200, buy = 900, sell = 450 },
                 { target = 2, mul = 120, sell = 10, import_limit = { mul = 130, add = 6 } } } }
Desc[5] = { format = "{0}% {1}", data = { target = 'poison', rate = 300, turn = 'long' } }
Desc[6] = { format = "{0}%/{1}", data = { target = 7, rate = 10, turn = 5 }, import_limit = { rate = 30, turn = 2 } }
Desc[9] = { format = "{0}/{1}/{2}: {3}", data = { slot = 2, mul = 80, add = 1 },
  import_limit = { slot = 4, mul = 50, add = 20 } }
Desc[11] = { buy = 70, sell = 35, format = "{0}", data = { target = 3, rate = -20 },
  exceptions = { { target = 1, rate = -40, buy = 77 } } }
Desc[12] = { format = "{0}%", data = { rate = 30 }, import_limit = { rate = 25 } }
Desc[13] = { buy = 500, sell = 250, format = "Regain {0}%", data = { rate = 20 }, import_limit = { rate = 50 },
  abbr = "Hlt" }
Desc[19] = { format = "{0}|{1}", data = { rate = 100, value = 1 } }
Desc[20] = { format = "{0},{1}", data = { rate = 70000, value = -1 } }
Desc[32] = { format = "+{0}", data = { value = 3.9 }, import_limit = { value = 10 } }
Desc[46] = { format = "{2}", data = { rate = 1 } }
Desc[90] = { format = "Traps", abbr = "Trp", data = {} }
Desc[112] = { format = "Joy {0}", import_limit = {} }
Desc[123] = { format = "{0}/{1}/{2}", data = { rate = 30, damage_rate = 50, range = 1 },
  import_limit = { rate = 60, damage_rate = 80, range = 2 } }
)";

// Orb names (entry 12; CaptionDesc[9] is the orb category).
const char* const kOrbTexts = R"(
CaptionDesc[9][1] = { { name = 'Killer', yomi = 'k0', caption = 'c0' }, { name = 'Spirit killer', yomi = 'k1', caption = 'c1' } }
CaptionDesc[9][13] = { name = 'Health', yomi = 'h', caption = 'hc' }
CaptionDesc[9][137] = nil
)";

// Gives description tests a small item database built from the Lua chunks above plus fixed display
// texts. The expected prices, defaults and limits in the tests are literals from those chunks, so
// changing a chunk means changing the tests that quote it.
class OrbDescTest : public orrin::test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    // The descriptions are appended, which keeps whatever the empty chunk already holds. The index
    // is the entry number: 8 for the orb descriptions and 12 for the names.
    chunks[8] += kOrbDescs;
    chunks[12] += kOrbTexts;
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a database
    // that did not load.
    ASSERT_TRUE(db_.load(chunks, kKeepReadings));
    // Only the races 1 and 9 receive a name. The formatting test relies on race 12 having none.
    useTexts({{"orb_data_str_turn_0", "lasting"},
              {"orb_data_kDirFlagName_0", "front"},
              {"orb_data_kDirFlagName_1", "back"},
              {"orb_data_kDirFlagName_2", "left"},
              {"orb_data_kDirFlagName_3", "right"},
              {"orb_data_kDirFlagName_4", "all around"},
              {"ActorTypes_s_pszActorRaceName_1", "Beast"},
              {"ActorTypes_s_pszActorRaceName_9", "Deity"}});
  }
  lua_State* L() { return db_.scripts().GetState(); }

 public:
  // Reads `lua` (a table expression) into the orb in the mode given.
  void read(OrbData& orb, const std::string& lua, bool descriptionMode) {
    // The added "return" turns the table expression into a chunk that leaves its table on top of
    // the Lua stack for ReadParams. If the Lua text is faulty, the ASSERT leaves only this helper,
    // and the calling test continues with the orb unread.
    ASSERT_EQ(luaL_dostring(L(), ("return " + lua).c_str()), 0);
    orb.ReadParams(L(), descriptionMode);
    // Removes the table that the chunk left, so that repeated reads in one test do not pile up
    // values on the stack.
    lua_pop(L(), 1);
  }

 protected:
  orrin::test::LoadedItemDatabase db_;
};

TEST_F(OrbDescTest, DescriptionsReadTheirParametersCutToWidthWithTheirDefaults) {
  const OrbDesc* killer = GetOrbDesc(0);
  ASSERT_NE(killer, nullptr);
  ASSERT_NE(killer->data, nullptr);
  EXPECT_EQ(as<AntiOrb>(*killer->data).mul, 150);
  EXPECT_EQ(as<AntiOrb>(*killer->data).add, 5);
  // The general defaults are the reference themselves, so reading them leaves the changed flag
  // clear.
  EXPECT_EQ(killer->data->GetFlags(), 0);
  // A per-target entry is read over the general defaults: what it leaves out
  // comes from them, and what differs marks it changed.
  ASSERT_EQ(killer->exceptions.size(), 2u);
  const auto& spirit = as<AntiOrb>(*killer->exceptions[0].data);
  EXPECT_EQ(spirit.target, 1u);
  EXPECT_EQ(spirit.mul, 200);
  EXPECT_EQ(spirit.add, 5);
  EXPECT_EQ(spirit.GetFlags(), OrbData::kChanged);
  // Its import limit starts from the entry: the target carries over.
  ASSERT_NE(killer->exceptions[1].import_limit, nullptr);
  EXPECT_EQ(killer->exceptions[1].import_limit->GetTarget(), 2);
  EXPECT_EQ(as<AntiOrb>(*killer->exceptions[1].import_limit).mul, 130);

  // A target that is no number stays, a turn that is no number is none, and
  // a rate cut to its byte.
  const auto& guard = as<ConditionOrb>(*GetOrbDesc(4)->data);
  EXPECT_EQ(guard.target, 0);
  // The condition rate is one byte wide, so 300 keeps its low eight bits, which is 44. It is
  // neither capped at 255 nor refused.
  EXPECT_EQ(guard.rate, 300 % 256);
  EXPECT_EQ(guard.turn, -1);
  const auto& add = as<ConditionOrb>(*GetOrbDesc(5)->data);
  EXPECT_EQ(add.target, 7);
  EXPECT_EQ(add.turn, 5);
  const auto& lengthen = as<RateValueOrb>(*GetOrbDesc(19)->data);
  // The 16-bit rate keeps the low half of 70000, which is 4464. In the same way a value of -1
  // becomes 65535, because this field is unsigned.
  EXPECT_EQ(lengthen.rate, 70000 % 65536);
  EXPECT_EQ(lengthen.value, 65535);
  // 3.9 loses its fraction and is not rounded up to 4.
  EXPECT_EQ(as<ValueOrb>(*GetOrbDesc(31)->data).value, 3u);
  // A missing key reads 0 in description mode.
  auto health = make<RateOrb>(OrbT::Health);
  // A rate other than 0 is set first, so the 0 below proves that the missing key was written as 0
  // and that the old value was not just left in place.
  health->rate = 9;
  read(*health, "{}", true);
  EXPECT_EQ(health->rate, 0u);
  // The description's orbs carry their text.
  EXPECT_EQ(killer->data->GetText(), "x150+5");
}

TEST_F(OrbDescTest, APerItemTableMarksOnlyRealDifferencesFromItsReference) {
  struct Case {
    // The reference rate is 20. A fraction is cut before the comparison, so 20.7 counts as 20 and
    // is no change, while a text or a missing key takes the reference value.
    const char* table;
    uint32_t rate;
    bool changed;
  };
  const Case cases[] = {
      {"{ rate = 20 }", 20, false},
      {"{ rate = 25 }", 25, true},
      {"{ rate = 20.7 }", 20, false},
      {"{ rate = 'many' }", 20, false},
      {"{}", 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    auto health = make<RateOrb>(OrbT::Health);
    // A value found neither in the tables nor in the description. A result of 20 can then only
    // come from the reference, not from what the orb held before.
    health->rate = 99;
    read(*health, c.table, false);
    EXPECT_EQ(health->rate, c.rate);
    EXPECT_EQ((health->GetFlags() & OrbData::kChanged) != 0, c.changed);
    EXPECT_EQ(health->GetText(), "Regain " + std::to_string(c.rate) + "%");
  }
}

TEST_F(OrbDescTest, APerItemTableOfATargetedKindStartsFromItsTargetsEntry) {
  auto killer = make<AntiOrb>(OrbT::Killer);
  // The given add of 5 equals what the entry of target 1 inherits from the general defaults, and
  // mul is left out. Nothing differs from the reference, so no changed flag is expected.
  read(*killer, "{ target = 1, add = 5 }", false);
  EXPECT_EQ(killer->target, 1u);
  EXPECT_EQ(killer->mul, 200);  // the entry of target 1
  EXPECT_EQ(killer->add, 5);
  EXPECT_EQ(killer->GetFlags(), 0);
  // Without an entry for the target: the general defaults; no target is 0.
  read(*killer, "{ target = 3 }", false);
  EXPECT_EQ(killer->mul, 150);
  // The same orb is read a third time. Its earlier target of 3 must not linger: without the key it
  // goes back to 0, and mul 1 against the general 150 sets the changed flag.
  read(*killer, "{ mul = 1 }", false);
  EXPECT_EQ(killer->target, 0u);
  EXPECT_EQ(killer->GetFlags(), OrbData::kChanged);
  // A condition orb's turn in a per-item table is a plain parameter.
  auto cond = make<ConditionOrb>(OrbT::CondAdd);
  read(*cond, "{ target = 2, turn = 'x' }", false);
  EXPECT_EQ(cond->target, 2);
  // In this mode a turn that is no number falls back to the reference, 5, as any other parameter
  // does. In description mode the same input gives -1.
  EXPECT_EQ(cond->turn, 5);
  EXPECT_EQ(cond->rate, 10);
}

TEST_F(OrbDescTest, ReadingResettingAndLimitingForgetCountsAndLearnedRaces) {
  struct Step {
    const char* name;
    // Takes the fixture as an argument because a function pointer cannot capture `this`. The
    // fixture's `read` is public so that these lambdas can call it through the reference.
    void (*run)(OrbDescTest&, OrbData&);
  };
  const Step steps[] = {
      {"read as a description", [](OrbDescTest& t, OrbData& o) { t.read(o, "{ slot = 1 }", true); }},
      {"read per item", [](OrbDescTest& t, OrbData& o) { t.read(o, "{ slot = 1 }", false); }},
      {"reset", [](OrbDescTest&, OrbData& o) { o.ResetToDesc(); }},
      {"limit", [](OrbDescTest&, OrbData& o) { o.ApplyImportLimit(); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    auto drain = make<AntiDrainOrb>(OrbT::Weather);
    drain->races = {1};
    s.run(*this, *drain);
    EXPECT_TRUE(drain->races.empty());
    auto bliss = make<CountOrb>(OrbT::Bliss);
    bliss->count = 7;
    // The same step now runs on a count orb, whose description has no data table and an empty
    // import limit. The count must be cleared even though there are no parameters to take over.
    s.run(*this, *bliss);
    EXPECT_EQ(bliss->count, 0u);
  }
}

TEST_F(OrbDescTest, ResetTakesTheReferenceParametersAndKeepsTheTarget) {
  auto killer = make<AntiOrb>(OrbT::Killer);
  // Target 2 has its own entry with mul 120 and no add, so the reset must give 120 from the entry
  // and 5 from the general defaults. The target itself is the key for that lookup and has to
  // survive it.
  killer->target = 2;
  killer->mul = 1;
  killer->add = 1;
  killer->ResetToDesc();
  EXPECT_EQ(killer->target, 2u);
  EXPECT_EQ(killer->mul, 120);
  EXPECT_EQ(killer->add, 5);
  EXPECT_EQ(killer->GetText(), "x120+5");
  // A ConditionOrb without a turn in its description: none.
  auto guard = make<ConditionOrb>(OrbT::CondGuard);
  // A real turn count is set first, so the -1 below shows that the reset wrote the turn and did
  // not skip it.
  guard->turn = 4;
  guard->ResetToDesc();
  EXPECT_EQ(guard->turn, -1);
  // No description data: the parameters stay.
  auto hit = make<RateOrb>(OrbT::Hit);
  hit->rate = 4;
  hit->ResetToDesc();
  EXPECT_EQ(hit->rate, 4u);
}

TEST_F(OrbDescTest, ImportLimitsCapParametersAndAMinimumRateIsAFloor) {
  auto merged = make<MinRateOrb>(OrbT::Convert);
  merged->rate = 30;
  auto other = make<MinRateOrb>(OrbT::Convert);
  other->rate = 20;
  // For this kind the smaller rate is the stronger one, so the merge goes down to 20. The import
  // limit of 25 then works as a floor and raises it again, where a cap would have left 20 alone.
  ASSERT_TRUE(merged->MergeFrom(*other));
  EXPECT_EQ(merged->rate, 20u);
  merged->ApplyImportLimit();
  EXPECT_EQ(merged->rate, 25u);
  EXPECT_EQ(merged->GetText(), "25%");

  // General limit, then a target's own limit; signed fields compare signed.
  auto killer = make<AntiOrb>(OrbT::Killer);
  killer->mul = 500;
  // A negative add is below the limit of 50 and stays. Compared as unsigned it would be 65533 and
  // be cut to 50.
  killer->add = -3;
  killer->ApplyImportLimit();
  EXPECT_EQ(killer->mul, 300);
  EXPECT_EQ(killer->add, -3);
  killer->target = 2;
  // The same start value of 500 now ends at 130 and not at 300, because the limit of target 2
  // replaces the general one. The add of 100 likewise drops to 6.
  killer->mul = 500;
  killer->add = 100;
  killer->ApplyImportLimit();
  EXPECT_EQ(killer->mul, 130);
  EXPECT_EQ(killer->add, 6);
  EXPECT_EQ(killer->target, 2u);

  auto drain = make<AntiDrainOrb>(OrbT::Weather);
  // All three fields start above their limits of 4, 50 and 20, so each one must be capped
  // separately.
  drain->slot = 9;
  drain->mul = 80;
  drain->add = 30;
  drain->ApplyImportLimit();
  EXPECT_EQ(drain->slot, 4u);
  EXPECT_EQ(drain->mul, 50);
  EXPECT_EQ(drain->add, 20);

  // Without an import limit nothing changes.
  auto splashless = make<RateValueOrb>(OrbT::BroadRange);
  splashless->rate = 900;
  splashless->ApplyImportLimit();
  EXPECT_EQ(splashless->rate, 900);
}

TEST_F(OrbDescTest, PricesComeFromATargetsEntryOrTheDescription) {
  struct Case {
    eOrbType type;
    int32_t target;
    // Each price falls back on its own: what the target's entry leaves out comes from the
    // description. The entry of target 1 for the type WeaknessRace gives only buy, so 77 is paired
    // with the general sell price of 35.
    uint32_t buy, sell;
  };
  const Case cases[] = {
      {OrbT::Killer, 1, 900, 450},   // its own prices
      {OrbT::Killer, 2, 800, 10},    // the entry's sell, the general buy
      {OrbT::Killer, 3, 800, 400},   // no entry
      {OrbT::WeaknessRace, 1, 77, 35},
      {OrbT::Health, 0, 500, 250},
  };
  for (const Case& c : cases) {
    // Packs type and target into one number for the failure message: type 10 with target 1 shows
    // as 1001.
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.target);
    auto orb = CreateOrbData(static_cast<int32_t>(c.type));
    orb->SetTarget(c.target);
    EXPECT_EQ(orb->GetBuyPrice(), c.buy);
    EXPECT_EQ(orb->GetSellPrice(), c.sell);
  }
  // Has to come after the loop, whose cases need the descriptions. With the database gone, a price
  // is 0.
  FreeItemDatabase();
  EXPECT_EQ(make<RateOrb>(OrbT::Health)->GetBuyPrice(), 0u);
}

TEST_F(OrbDescTest, NamesFallBackByKind) {
  struct Case {
    const char* name;
    eOrbType type;
    int32_t target;
    std::string orbName;
    // An empty string and no value are different answers. An untargeted orb without a name record
    // gives "", while a target without a variant gives nullopt. Abbreviations use the target as a
    // zero-based index, so with two of them target 2 is already past the end.
    std::optional<std::string> yomi, caption, abbreviation;
  };
  const Case cases[] = {
      {"target's variant", OrbT::Killer, 1, "Spirit killer", "k1", "c1", "Spr"},
      {"variant 0 for the name only", OrbT::Killer, 5, "Killer", std::nullopt, std::nullopt, std::nullopt},
      {"abbreviation index = number of abbreviations", OrbT::Killer, 2, "Killer", std::nullopt, std::nullopt,
       std::nullopt},
      {"untargeted", OrbT::Health, 0, "Health", "h", "hc", "Hlt"},
      {"untargeted without a record", OrbT::NormalizePenetration, 0, "", "", "", std::nullopt},
      {"base kind", OrbT::TrapSearch, 0, "", "", "", "Trp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto orb = CreateOrbData(static_cast<int32_t>(c.type));
    // The target picks the variant: 1 selects the second name record, and 5 has none, so the name
    // comes from variant 0 while the reading and the caption stay without a value.
    orb->SetTarget(c.target);
    EXPECT_EQ(orb->GetName(), c.orbName);
    EXPECT_EQ(orb->GetYomi(), c.yomi);
    EXPECT_EQ(orb->GetCaption(), c.caption);
    EXPECT_EQ(orb->GetAbbreviation(), c.abbreviation);
  }
}

TEST_F(OrbDescTest, EachKindFormatsItsArguments) {
  struct Case {
    const char* name;
    std::unique_ptr<OrbData> (*build)();
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {"rate", [] { auto o = make<RateOrb>(OrbT::Health); o->rate = 12; return std::unique_ptr<OrbData>(o.release()); },
       "{0}%", "12%"},
      {"minimum rate", [] { auto o = make<MinRateOrb>(OrbT::Convert); o->rate = 3; return std::unique_ptr<OrbData>(o.release()); },
       "{0}", "3"},
      {"value", [] { auto o = make<ValueOrb>(OrbT::Heal); o->value = 4000000000u; return std::unique_ptr<OrbData>(o.release()); },
       "+{0}", "+4000000000"},
      {"count", [] { auto o = make<CountOrb>(OrbT::Bliss); o->count = 2; return std::unique_ptr<OrbData>(o.release()); },
       "Joy {0}", "Joy 2"},
      {"rate and value", [] {
         // The value is argument 0 and the rate is argument 1, the reverse of their order in the
         // record, so this orb reads "50/10".
         auto o = make<RateValueOrb>(OrbT::Counter); o->rate = 10; o->value = 50;
         return std::unique_ptr<OrbData>(o.release()); },
       "{0}/{1}", "50/10"},
      {"broad range, some directions", [] {
         // Bits 1 and 3 stand for back and right. Each name is followed by a space, the last one
         // too, which explains the blank before the bracket.
         auto o = make<RateValueOrb>(OrbT::BroadRange); o->rate = 100; o->value = 0b1010;
         return std::unique_ptr<OrbData>(o.release()); },
       "[{0}] {1}", "[back right ] 100"},
      {"broad range, every direction", [] {
         // 31 sets all five direction bits. The list then shrinks to the single text for all
         // around, with no trailing space.
         auto o = make<RateValueOrb>(OrbT::BroadRange); o->value = 31;
         return std::unique_ptr<OrbData>(o.release()); },
       "[{0}]", "[all around]"},
      {"target rate", [] { auto o = make<TargetRateOrb>(OrbT::WeaknessRace); o->rate = -20; return std::unique_ptr<OrbData>(o.release()); },
       "{0}%", "-20%"},
      {"anti", [] { auto o = make<AntiOrb>(OrbT::Killer); o->mul = 150; o->add = -2; return std::unique_ptr<OrbData>(o.release()); },
       "{0}% {1}", "150% -2"},
      {"condition, turns", [] {
         // A turn count appears as a number. The next case leaves the turn at -1 and gets the text
         // "lasting" instead.
         auto o = make<ConditionOrb>(OrbT::CondAdd); o->rate = 200; o->turn = 3;
         return std::unique_ptr<OrbData>(o.release()); },
       "{0}% for {1}", "200% for 3"},
      {"condition, no turn count", [] { auto o = make<ConditionOrb>(OrbT::CondAdd); o->rate = 5; return std::unique_ptr<OrbData>(o.release()); },
       "{0}% {1}", "5% lasting"},
      {"anti-drain", [] {
         // Race 12 has no name in the fixture's texts and is left out of the list, while 1 and 9
         // keep their order. The slot comes third among the arguments, after mul and add, though
         // it is first in the record.
         auto o = make<AntiDrainOrb>(OrbT::Weather); o->mul = 80; o->add = 1; o->slot = 2; o->races = {1, 12, 9};
         return std::unique_ptr<OrbData>(o.release()); },
       "{0}/{1}/{2}: {3}|", "80/1/2: Beast Deity |"},
      {"splash", [] {
         auto o = make<SplashOrb>(OrbT::Splash); o->rate = 30; o->damage_rate = 50; o->range = 1;
         return std::unique_ptr<OrbData>(o.release()); },
       "{1}% {2} wide, {0}%", "50% 1 wide, 30%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<OrbData> orb = c.build();
    char buffer[OrbData::kTextBufferSize];
    ASSERT_TRUE(orb->FormatText(buffer, c.format));
    EXPECT_STREQ(buffer, c.text);
  }
  // Filled beforehand to show that a failing FormatText clears the buffer. The base kind has no
  // arguments and returns false even for a format without placeholders.
  char buffer[OrbData::kTextBufferSize] = "stale";
  EXPECT_FALSE(make<OrbData>(OrbT::TrapSearch)->FormatText(buffer, "Traps"));
  EXPECT_STREQ(buffer, "");
}

TEST_F(OrbDescTest, ARefusedFormatLeavesTheTextEmptyWithOneLogLine) {
  // Must exist before RebuildText runs, since it counts the lines logged while it is in place.
  orrin::test::LogCapture log;
  auto fatal = make<RateOrb>(OrbT::Fatal);  // its format asks for a third argument
  fatal->rate = 3;
  // A rate orb supplies one argument, so the description's "{2}" cannot be filled. The outcome is
  // an empty text and a single log line, with no exception reaching the caller.
  fatal->RebuildText();
  EXPECT_TRUE(fatal->GetText().empty());
  EXPECT_EQ(log.count("is refused"), 1);
  char buffer[OrbData::kTextBufferSize] = "stale";
  // A different kind of refusal: the argument exists, but "q" is no valid presentation for an
  // integer. The old buffer content must be gone here too.
  EXPECT_FALSE(fatal->FormatText(buffer, "{0:q}"));
  EXPECT_STREQ(buffer, "");
}

TEST_F(OrbDescTest, ALongTextIsCutAtACharacterBoundary) {
  auto orb = make<RateOrb>(OrbT::Health);
  orb->rate = 7;
  char buffer[OrbData::kTextBufferSize];
  // 253 bytes, the argument, then a two-byte character across byte 255.
  const std::string format = std::string(253, 'a') + "{0}\xC3\xA9tail";
  ASSERT_TRUE(orb->FormatText(buffer, format.c_str()));
  // The 253 letters and the "7" make 254 bytes. Only one of the character's two bytes would still
  // fit within 255, and half a character is broken UTF-8, so the cut falls before it.
  EXPECT_EQ(std::string(buffer), std::string(253, 'a') + "7");
  // Exactly 255 bytes stay whole; a huge width writes no more than that.
  const std::string fits = std::string(252, 'b') + "{0}\xC3\xA9";
  ASSERT_TRUE(orb->FormatText(buffer, fits.c_str()));
  EXPECT_EQ(std::string(buffer), std::string(252, 'b') + "7\xC3\xA9");
  ASSERT_TRUE(orb->FormatText(buffer, "{0:>100000}"));
  // The number is aligned to the right of a field 100000 wide, so the part that is kept consists
  // of padding and the 7 itself is cut off.
  EXPECT_EQ(std::string(buffer), std::string(255, ' '));
}

TEST_F(OrbDescTest, TheTextFollowsEveryChange) {
  auto killer = make<AntiOrb>(OrbT::Killer);
  EXPECT_EQ(killer->GetText(), "");  // a new orb has none until something changes
  killer->ResetToDesc();
  EXPECT_EQ(killer->GetText(), "x150+5");
  killer->SetTarget(1);
  killer->ResetToDesc();
  EXPECT_EQ(killer->GetText(), "x200+5");
  auto stronger = make<AntiOrb>(OrbT::Killer);
  stronger->target = 1;
  // Only the add is raised and mul stays 0. The merged text "x200+9" therefore proves that it was
  // rebuilt from the combined fields and not copied from either orb.
  stronger->add = 9;
  ASSERT_TRUE(killer->MergeFrom(*stronger));
  EXPECT_EQ(killer->GetText(), "x200+9");
  BinaryReader reader(record(*killer), 0);
  // The text is not part of the record, so it has to be built again on loading. As above, the
  // returned orb lives only to the end of this statement.
  EXPECT_EQ(ReadOrbData(reader)->GetText(), "x200+9");
  // A clone of a count orb shows its fresh count.
  auto bliss = make<CountOrb>(OrbT::Bliss);
  bliss->count = 4;
  // Writing a field directly does not touch the text, so it is rebuilt by hand before the check.
  bliss->RebuildText();
  EXPECT_EQ(bliss->GetText(), "Joy 4");
  EXPECT_EQ(CloneOrbData(bliss.get())->GetText(), "Joy 0");
}

TEST_F(OrbDescTest, OrbsForATargetCloneItsEntryOrTheDefaultsWithTheTarget) {
  const auto entry = CreateOrbDataForTarget(static_cast<int32_t>(OrbT::Killer), 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(as<AntiOrb>(*entry).mul, 200);
  // The clone keeps the changed flag of the entry, which got it because its mul of 200 differs
  // from the general 150.
  EXPECT_EQ(entry->GetFlags(), OrbData::kChanged);
  const auto general = CreateOrbDataForTarget(static_cast<int32_t>(OrbT::Killer), 3);
  ASSERT_NE(general, nullptr);
  // Target 3 has no entry. The general defaults are cloned and the requested target is put into
  // the copy, since the defaults themselves hold 0.
  EXPECT_EQ(general->GetTarget(), 3);
  EXPECT_EQ(as<AntiOrb>(*general).mul, 150);
  const auto untargeted = CreateOrbDataForTarget(static_cast<int32_t>(OrbT::Health), 3);
  ASSERT_NE(untargeted, nullptr);
  // A target asked for with an untargeted type is ignored and not refused: the orb is made with
  // its usual rate of 20.
  EXPECT_EQ(untargeted->GetTarget(), 0);
  EXPECT_EQ(as<RateOrb>(*untargeted).rate, 20u);
  // No default parameters: none.
  EXPECT_EQ(CreateOrbDataForTarget(static_cast<int32_t>(OrbT::Hit), 0), nullptr);
  FreeItemDatabase();
  // The same request succeeded at the top of this test. Without the loaded descriptions there is
  // nothing to clone, so the answer is null and not an orb full of zeros.
  EXPECT_EQ(CreateOrbDataForTarget(static_cast<int32_t>(OrbT::Killer), 1), nullptr);
}

}  // namespace
