/*
 * The window follows its band each frame: it copies the band's opening progress to the alpha and
 * sets closed_ when the band is no longer active.
 */
#include "game/title/bandwindow.h"

#include "game/title/barlabel.h"
#include "game/ui/uiservices.h"

namespace TitleUIObject {

BandWindow::BandWindow(int32_t classId, int32_t result, OnOpen onOpen)
    : UIObject(classId, true), result_(result), initialResult_(result), onOpen_(onOpen) {}

void BandWindow::Update(float /*frameTime*/) {
  const float open = band_->GetOpenProgress();
  if (faded_.empty()) {
    SetAlpha(open);
  } else {
    for (Orrin::UI::UIObject *part : faded_) part->SetAlpha(open);
  }
  if (!band_->IsActive()) closed_ = true;
}

void BandWindow::OpenBand() {
  closed_ = false;
  // With KeepResult the last answer stays readable while the window is open again.
  if (onOpen_ == OnOpen::ResetResult) result_ = initialResult_;
  band_->Show();
}

void BandWindow::Answer(int32_t result, int32_t sound) {
  Orrin::UI::UIServices::getInstance().PlaySe(sound);
  result_ = result;
  band_->Close();
}

}  // namespace TitleUIObject
