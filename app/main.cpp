// The program's entry: starts the framework and exits.
#include "vx/system/logging.h"

int main(int /*argc*/, char** /*argv*/) {
  VX_LOG_INFO << "Orrin starting";
  VX_LOG_INFO << "Orrin exiting";
  return 0;
}
