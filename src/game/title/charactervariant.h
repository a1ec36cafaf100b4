#pragma once
// The offset a per-character picture table adds to a character's index so
// that one character in one state has pictures of its own: 72 in its second
// form (state 1) takes the entry three further on; everyone else none.
#include <cstdint>

inline constexpr int32_t kPictureVariantCharacter = 72;
inline constexpr int32_t kPictureVariantState = 1;
inline constexpr int32_t kPictureVariantOffset = 3;

constexpr int32_t GetCharacterVariantIndex(int32_t actorType, int32_t state) {
  return actorType == kPictureVariantCharacter && state == kPictureVariantState ? kPictureVariantOffset : 0;
}
