/*
 * Passes a slot query and its file kind straight to CSaveManager.
 */
#include "game/title/titleservices.h"

#include "game/save/savemanager.h"

namespace TitleUIObject {

bool SaveManagerSlotStatus::IsFilePresent(int32_t kind) const { return manager_.IsFilePresent(kind); }

}  // namespace TitleUIObject
