#pragma once
// The text-key hash: a 32-bit FNV-1 (multiply, then exclusive-or) over the
// key's bytes taken as signed values, so that bytes of 0x80 and above are
// sign-extended before the exclusive-or. Texts of the text pool, UI class ids
// and many table names are addressed by it. Both forms are constexpr, so a
// literal key may be hashed at compile time; any thread may call them.
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kFnv1OffsetBasis = 2166136261u;
inline constexpr uint32_t kFnv1Prime = 16777619u;

// One step: the state after one more byte.
constexpr uint32_t HashFnv1Step(uint32_t state, char byte) {
  return (state * kFnv1Prime) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(byte)));
}

// Over a zero-terminated key, continuing from state: hashing the rest of a key
// from the state after its prefix equals hashing the whole key. The empty key
// gives the starting state.
constexpr uint32_t HashFnv1String(const char* key, uint32_t state = kFnv1OffsetBasis) {
  for (; *key != '\0'; ++key) state = HashFnv1Step(state, *key);
  return state;
}

// Over exactly length bytes, zero bytes included. Zero bytes give 0, not the
// starting state: an empty key stored by count is never found by string.
constexpr uint32_t HashFnv1(const char* bytes, size_t length) {
  if (length == 0) return 0;
  uint32_t state = kFnv1OffsetBasis;
  for (size_t i = 0; i < length; ++i) state = HashFnv1Step(state, bytes[i]);
  return state;
}
inline uint32_t HashFnv1(const void* bytes, size_t length) {
  return HashFnv1(static_cast<const char*>(bytes), length);
}
