#pragma once
// The framework's language ids, shared by the system locale and the store services.
#include <cstdint>

namespace vx {

enum class Language : int32_t {
  Undetermined = 0,
  EnglishUS = 1,
  EnglishUK = 2,
  FrenchCanada = 3,
  ChineseSimplified = 4,
  ChineseTraditional = 5,
  Dutch = 6,
  French = 7,
  German = 8,
  Italian = 9,
  Japanese = 10,
  Korean = 11,
  SpanishLatinAmerica = 12,
  Portuguese = 13,
  Russian = 14,
  Spanish = 15,
};

}  // namespace vx
