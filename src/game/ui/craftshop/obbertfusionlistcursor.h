#pragma once
// The cursor of a crafting-shop list that shows eight rows at a time: the
// shared list cursor (wrapping at both ends, paged by eight rows), told the
// entry count whenever a tab's entries are replaced. The tabs draw their
// scroll bars themselves: a short list's thumb is eight rows over the count,
// longer than the track, where ListBox's figures would stop at the track.
#include <cstdint>

#include "game/ui/listbox.h"

namespace Orrin::UI {

class ObbertFusionListCursor final : public ListBox<ObbertFusionListCursor> {
 public:
  static constexpr int32_t kVisibleRows = 8;

  ObbertFusionListCursor() : ListBox(kVisibleRows) {}
};

}  // namespace Orrin::UI
