#pragma once
// The display languages. The application object chooses one at start-up;
// the text archives, the item names, the rich text's brackets and its word
// wrap follow it.
#include <cstdint>

struct GameLanguage {
  enum Value : int32_t { Japanese = 0, English = 1, TraditionalChinese = 2, SimplifiedChinese = 3 };
  static constexpr int32_t Default = English;
};
