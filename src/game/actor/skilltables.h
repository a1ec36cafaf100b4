#pragma once
// Constant tables read by character skills: the cells around a facing
// direction, and the comment tables of one character's eating skill. All are
// compile-time constants, complete before any code runs; any thread may read.
#include <array>
#include <cstdint>
#include <vector>

#include "game/files/textkeytables.h"

namespace Orrin::Tables {

struct CellOffset {
  int8_t dx, dy;  // y grows southwards
};

// Row by direction (North, NorthEast, East, ..., NorthWest): the facing cell,
// its two neighbouring directions, then two unused (0, 0) offsets.
inline constexpr CellOffset g_directionFan[8][5] = {
    {{0, -1}, {-1, -1}, {1, -1}, {0, 0}, {0, 0}},  // North
    {{1, -1}, {0, -1}, {1, 0}, {0, 0}, {0, 0}},    // NorthEast
    {{1, 0}, {1, -1}, {1, 1}, {0, 0}, {0, 0}},     // East
    {{1, 1}, {1, 0}, {0, 1}, {0, 0}, {0, 0}},      // SouthEast
    {{0, 1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}},     // South
    {{-1, 1}, {-1, 0}, {0, 1}, {0, 0}, {0, 0}},    // SouthWest
    {{-1, 0}, {-1, -1}, {-1, 1}, {0, 0}, {0, 0}},  // West
    {{-1, -1}, {0, -1}, {-1, 0}, {0, 0}, {0, 0}},  // NorthWest
};

// A comment of the eating skill that fits the listed eaten actor types.
struct VoracityComment {
  uint32_t key;
  uint8_t count;  // 1..7 types used; the rest are 0
  uint8_t actorTypes[7];
};

namespace detail {
struct VoracityRun {
  uint8_t firstKey, lastKey;  // keys "quillamor_<firstKey..lastKey>"
  uint8_t count;
  uint8_t actorTypes[7];
};
inline constexpr VoracityRun kVoracityRuns[] = {
    {104, 104, 1, {51}},        {105, 105, 2, {34, 62}}, {106, 106, 1, {34}},     {107, 109, 1, {74}},
    {110, 110, 1, {34}},        {111, 111, 1, {62}},     {112, 112, 1, {45}},     {113, 113, 3, {5, 40, 45}},
    {114, 114, 1, {5}},         {115, 116, 2, {4, 47}},  {117, 117, 1, {80}},     {118, 119, 1, {44}},
    {120, 120, 2, {67, 70}},    {121, 121, 1, {40}},     {122, 122, 2, {51, 40}}, {123, 123, 1, {18}},
    {124, 124, 2, {18, 66}},    {125, 125, 1, {66}},     {126, 126, 1, {16}},     {127, 127, 1, {68}},
    {128, 128, 1, {42}},        {129, 129, 1, {39}},     {130, 130, 1, {21}},     {131, 131, 1, {69}},
    {132, 132, 5, {3, 80, 77, 18, 8}}, {133, 133, 1, {24}}, {134, 135, 1, {75}},  {136, 136, 1, {85}},
    {137, 147, 1, {73}},        {148, 159, 1, {32}},
};

constexpr std::array<VoracityComment, 56> VoracityComments() {
  std::array<VoracityComment, 56> records{};
  size_t k = 0;
  for (const VoracityRun& run : kVoracityRuns) {
    for (uint32_t key = run.firstKey; key <= run.lastKey; ++key, ++k) {
      records[k].key = NumberedKey("quillamor_", key);
      records[k].count = run.count;
      for (int i = 0; i < 7; ++i) records[k].actorTypes[i] = run.actorTypes[i];
    }
  }
  return records;
}
}  // namespace detail

// Record k holds key "quillamor_" + (104 + k); readers walk it first to last.
inline constexpr auto quillamor_kVoracityComment = detail::VoracityComments();
static_assert(quillamor_kVoracityComment.back().key == NumberedKey("quillamor_", 159),
              "the comment runs cover keys 104..159 in order");

// Keys of the records that list actorType, in table order; empty when none
// does (the skill then falls back to a common comment).
inline std::vector<uint32_t> VoracityCommentsFor(uint8_t actorType) {
  std::vector<uint32_t> keys;
  for (const VoracityComment& record : quillamor_kVoracityComment)
    for (int i = 0; i < record.count; ++i)
      if (record.actorTypes[i] == actorType) {
        keys.push_back(record.key);
        break;
      }
  return keys;
}

}  // namespace Orrin::Tables
