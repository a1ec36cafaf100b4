#pragma once
// The program's application object until the game's own takes its place: it
// mounts the sample data and shows the debug UI with the frame time and
// buttons that play a sample sound and take a screenshot, so a run shows that
// the window, drawing, input, sound and screenshots work.
#include "vx/system/framework.h"

class StartupApplication : public vx::Framework {
 public:
  StartupApplication() : Framework(-1) {}
  bool initialize() override;
  void update() override;
};
