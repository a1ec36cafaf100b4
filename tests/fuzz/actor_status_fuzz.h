#pragma once
// Shared by fuzz_actor_status and its seed writer: an input whose first byte
// is below 32 is the raw text of one type's chunk, the byte (modulo the
// count) picking the type from this list.
#include <cstddef>
#include <iterator>

namespace orrin::fuzz {

// The crawler's type first, then the characters': Mornstel, ArubinoNamako,
// Tambrolle, the three alien bits and Pelk (last, so that the kept inputs
// keep their types).
inline constexpr int kActorStatusRawTypes[] = {12, 0, 55, 101, 134, 135, 136, 2};

// The first byte that makes an input the raw chunk of the type; -1 for a
// type the list lacks.
constexpr int ActorStatusRawByte(int type) {
  for (std::size_t i = 0; i < std::size(kActorStatusRawTypes); ++i) {
    if (kActorStatusRawTypes[i] == type) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace orrin::fuzz
