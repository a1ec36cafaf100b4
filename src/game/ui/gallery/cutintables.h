#pragma once
// The cut-in gallery's tables: the 93 cut-ins in the order the grid shows
// them (cut-ins 41 and 63 are not shown), the thumbnail piece of each cut-in
// on the second gallery atlas and the text key of its name. Compiled in;
// every lookup is bounded. Constant data; any thread.
#include <array>
#include <cstdint>

namespace Orrin::UI::cutins {

inline constexpr int32_t kCutInIdCount = 95;
inline constexpr int32_t kShownCutInCount = 93;
// Cut-ins from this id on show the second placeholder while locked.
inline constexpr int32_t kFirstLateCutIn = 88;

inline constexpr std::array<int32_t, kShownCutInCount> kDisplayOrder = {
    0,  49, 70, 89, 92, 50, 51, 52, 53, 93, 54, 55, 56, 67, 66, 87, 81, 82, 68, 69, 88, 90, 91, 1,
    2,  5,  6,  3,  4,  11, 8,  9,  7,  13, 15, 14, 28, 20, 19, 29, 16, 17, 18, 10, 12, 22, 21, 25,
    47, 24, 26, 27, 57, 58, 59, 60, 61, 35, 39, 33, 34, 64, 65, 43, 44, 45, 62, 71, 72, 73, 74, 75,
    76, 77, 36, 32, 31, 30, 37, 42, 38, 23, 46, 83, 84, 85, 86, 79, 78, 80, 40, 48, 94};

// The thumbnail piece of cut-in id (0..94), or -1 outside.
constexpr int32_t ThumbPiece(int32_t id) {
  if (id < 0 || id >= kCutInIdCount) return -1;
  if (id <= 22) return id + 191;
  if (id == 23) return 232;
  if (id <= 40) return id + 190;
  if (id == 41) return 230;
  if (id == 42) return 231;
  return id + 190;
}

// The text-key hash of cut-in id's name ("CutInTypes_kCutInName_<id>"),
// from a table made once; 0 outside 0..94.
uint32_t NameKeyHash(int32_t id);
// "CutInTypes_kUnknownCutInName_0".
uint32_t UnknownNameKeyHash();

}  // namespace Orrin::UI::cutins
