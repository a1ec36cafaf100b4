// The earlier title's save handed to the save manager: the take-over's
// acceptor, apart from the search so that the search builds without the game.
#include <string>

#include "game/save/savemanager.h"
#include "game/scene/inheritsearch.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace EarlierSave {

Outcome HandOver(CSaveManager& saves) {
  return TryTakeOver(false, [&saves](std::span<const uint8_t> bytes) {
    const std::string file = vx::wideToUtf8(GetPath());
    // A refused take-over leaves this slot current; the title's slot choice overrides it.
    saves.SetCurrentSlot(CSaveManager::Slot1);
    if (!saves.TakeOverEarlierSave(bytes, file)) return false;
    if (saves.SaveSlot()) return true;
    VX_LOG_ERROR << file << ": the earlier title's save was taken over, but slot 1 could not be saved.";
    return false;
  });
}

}  // namespace EarlierSave
