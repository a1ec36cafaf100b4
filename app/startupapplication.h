#pragma once
// The program's application object until the game's own takes its place: it
// shows the debug UI with the frame time and a screenshot button, so a run
// shows that the window, drawing, input and screenshots work.
#include "vx/system/framework.h"

class StartupApplication : public vx::Framework {
 public:
  StartupApplication() : Framework(-1) {}
  void update() override;
};
