#include "startupapplication.h"

#include <imgui.h>

#include "vx/gui/imguihandler.h"
#include "vx/system/frametimer.h"

void StartupApplication::update() {
  if (vx::ImGuiHandler::getInstance() == nullptr) return;
  const vx::FrameTimer* timer = vx::FrameTimer::get();
  ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
  ImGui::Begin("Orrin", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  if (timer) ImGui::Text("frame %.2f ms", timer->getDelta() * 1000.0);
  if (ImGui::Button("Screenshot")) requestScreenshot();
  if (ImGui::Button("Quit")) requestClose();
  ImGui::End();
}
