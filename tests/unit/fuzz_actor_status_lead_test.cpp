// The actor-status fuzz input's raw-chunk lead: every listed type has a lead
// that reads back as that type (past the 31 one-byte places too), a
// structured input has none, and a cut extended lead is not read.
#include <gtest/gtest.h>

#include <vector>

#include "fuzz/actor_status_fuzz.h"

namespace {

using orrin::fuzz::ActorStatusRawLead;
using orrin::fuzz::kActorStatusRawTypes;
using orrin::fuzz::ReadRawChunkLead;

TEST(ActorStatusFuzzLead, EveryListedTypeReadsBackFromItsLead) {
  for (int type : kActorStatusRawTypes) {
    std::vector<uint8_t> input = ActorStatusRawLead(type);
    ASSERT_FALSE(input.empty()) << type;
    const size_t lead = input.size();
    input.push_back('x');
    const auto read = ReadRawChunkLead(input.data(), input.size());
    ASSERT_TRUE(read.has_value()) << type;
    EXPECT_EQ(read->type, type);
    EXPECT_EQ(read->textStart, lead);
  }
  EXPECT_TRUE(ActorStatusRawLead(9999).empty());
}

TEST(ActorStatusFuzzLead, TheSecondByteReachesPastThirtyOnePlaces) {
  const uint8_t extended[] = {orrin::fuzz::kRawExtend, 3, 'x'};
  const auto read = ReadRawChunkLead(extended, sizeof extended);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->type, kActorStatusRawTypes[(31 + 3) % std::size(kActorStatusRawTypes)]);
  EXPECT_EQ(read->textStart, 2u);
  EXPECT_FALSE(ReadRawChunkLead(extended, 1).has_value()) << "the second byte cut off";
  const uint8_t structured[] = {orrin::fuzz::kRawChunkLimit, 'x'};
  EXPECT_FALSE(ReadRawChunkLead(structured, sizeof structured).has_value());
  EXPECT_FALSE(ReadRawChunkLead(structured, 0).has_value());
}

}  // namespace
