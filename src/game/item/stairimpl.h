#pragma once
// CStairImpl: the stairs (category Stair). They are items only so the floor
// places and draws them like other items; the kind has no state of its own
// and no behaviour beyond the base.
#include "game/item/item.h"

class CStairImpl : public IItemImpl {};
