#pragma once
// Shared by fuzz_actor_status and its seed writer: an input whose first byte
// is below 32 is the raw text of one type's chunk. A first byte below 31
// picks the type at that place of this list; 31 and a second byte pick the
// type at 31 + that byte, so the list may grow past 31 types. The place is
// taken modulo the list's length, so every lead picks some type.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace orrin::fuzz {

// The crawler's type first, then the characters': Mornstel, ArubinoNamako,
// Tambrolle, the three alien bits, Talvo, Pelk, Dremola and her doll, Pobrel, Frelka, Morlevan,
// Dravosk, Brisvane and Nalvetra's types, BossFrelka, BossDravosk, Sorvelle, Nevelisk, BossNevelisk
// and the rabbit (new types go last, so that the kept inputs keep their types).
inline constexpr int kActorStatusRawTypes[] = {12, 0, 55, 101, 134, 135, 136, 45, 2, 1, 6, 4, 5, 132, 131, 50, 46, 112, 87, 146, 3, 124, 125, 122, 81, 90, 91, 92, 126, 89, 119, 120, 66, 115, 118, 160, 128, 159, 104, 7, 8, 130, 147, 148, 9, 145, 17, 14, 13, 24, 114, 15, 16, 22, 23, 18, 137, 138, 139, 149, 150, 151, 152, 56, 58, 71, 158, 143, 144, 25, 26, 27, 161, 163, 36, 32, 162, 30, 113};

inline constexpr uint8_t kRawChunkLimit = 32;  // a first byte below it leads a raw chunk
inline constexpr uint8_t kRawExtend = 31;      // the first byte that takes a second

// The raw chunk's type and where its text starts; none for a structured input.
struct RawChunkLead {
  int type;
  std::size_t textStart;
};
inline std::optional<RawChunkLead> ReadRawChunkLead(const uint8_t* data, std::size_t size) {
  if (size < 1 || data[0] >= kRawChunkLimit) return std::nullopt;
  const bool extended = data[0] == kRawExtend;
  if (extended && size < 2) return std::nullopt;
  const std::size_t place = extended ? std::size_t{kRawExtend} + data[1] : data[0];
  return RawChunkLead{kActorStatusRawTypes[place % std::size(kActorStatusRawTypes)], extended ? 2u : 1u};
}

// The lead bytes that make an input the raw chunk of the type; empty for a
// type the list lacks.
inline std::vector<uint8_t> ActorStatusRawLead(int type) {
  for (std::size_t i = 0; i < std::size(kActorStatusRawTypes); ++i) {
    if (kActorStatusRawTypes[i] != type) continue;
    if (i < kRawExtend) return {static_cast<uint8_t>(i)};
    return {kRawExtend, static_cast<uint8_t>(i - kRawExtend)};
  }
  return {};
}

}  // namespace orrin::fuzz
