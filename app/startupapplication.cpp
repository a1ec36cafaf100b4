/*
 * Mounts the data folder at start, then builds a small debug window each frame, whose buttons act
 * in the frame they are clicked.
 */
#include "startupapplication.h"

#include <imgui.h>

#include "vx/archive/archivesystem.h"
#include "vx/audio/audiomanager.h"
#include "vx/gui/imguihandler.h"
#include "vx/system/frametimer.h"
#include "vx/text/encoding.h"

bool StartupApplication::initialize() {
  // The sample content lies in the run folder's data/ as plain files.
  if (vx::ArchiveSystem* archives = vx::ArchiveSystem::get()) archives->mount(u"", u"data", u"FileSystem");
  return true;
}

void StartupApplication::update() {
  // The ImGui calls below need a live context, so without the handler the frame ends here.
  if (vx::ImGuiHandler::getInstance() == nullptr) return;
  const vx::FrameTimer* timer = vx::FrameTimer::get();
  ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
  ImGui::Begin("Orrin", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  // Scaled from seconds to milliseconds: a delta of 0.016 shows as 16.00.
  if (timer) ImGui::Text("frame %.2f ms", timer->getDelta() * 1000.0);
  if (ImGui::Button("Play sound")) {
    if (vx::AudioManager* audio = vx::AudioManager::getInstance()) audio->playSe(vx::makeStringId(u"sounds/chime"), 0);
  }
  if (ImGui::Button("Screenshot")) requestScreenshot();
  if (ImGui::Button("Quit")) requestClose();
  ImGui::End();
}
