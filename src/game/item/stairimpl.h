#pragma once
// CStairImpl: the stairs (category Stair). They are items only so the floor
// places and draws them like other items; the kind has no state of its own
// and no behaviour beyond the base. Their type is an eStairType.
#include <cstdint>

#include "game/item/item.h"

// The kinds of staircase (the script enumeration eStairType, "MaxStair" 6).
enum class eStairType : int32_t { MagicSquare = 0, Return = 1, Reverse = 2, Fake = 3, Invisible = 4, Pazzle = 5, MaxStair };

class CStairImpl : public IItemImpl {};
