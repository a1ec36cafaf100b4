#pragma once
// A lost X display (the server ended, the connection dropped) ends the
// program at once instead of through Xlib's default, which calls exit(): that
// runs the static destructors, and those join threads that wait for ever on
// the dead connection. Here one FATAL line names the display and the system's
// reason (the FATAL line writes the crash report), the last writes run
// (vx/system/processend.h) and the process ends with the crash status.
//
// Installed for SDL's X11 video by the SDL application; the handler is
// Xlib's one for the whole process.
namespace vx::sdl {

void installXDisplayLossHandler();
// Xlib's previous handler comes back.
void removeXDisplayLossHandler();

}  // namespace vx::sdl
