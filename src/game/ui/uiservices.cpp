#include "game/ui/uiservices.h"

namespace Orrin::UI {

UIServices& UIServices::get() {
  static UIServices services;
  return services;
}

}  // namespace Orrin::UI
