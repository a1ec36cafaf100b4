/*
 * Both lifecycle calls do no work; start-up reports success unconditionally.
 */
#include "engine/system/orrinmanager.h"

namespace Orrin {

bool QzOrrinManager::initialize() { return true; }

void QzOrrinManager::finalize() {}

}  // namespace Orrin
