#pragma once
// A title window that opens and closes with its band: it counts as closed
// once the band has played its closing back, and what it shows fades in and
// out with the band's opening. The caller polls IsClosed and reads GetResult.
#include <cstdint>
#include <vector>

#include "game/ui/uiobject.h"

namespace TitleUIObject {

class BarLabel;

class BandWindow : public Orrin::UI::UIObject {
 public:
  void Update(float frameTime) override;

  bool IsClosed() const { return closed_; }
  int32_t GetResult() const { return result_; }
  BarLabel *GetBand() const { return band_; }

 protected:
  // What opening the band does to the result.
  enum class OnOpen { ResetResult, KeepResult };

  // `result` is the result before any answer, and again on each opening
  // unless `onOpen` keeps the last one.
  BandWindow(int32_t classId, int32_t result, OnOpen onOpen = OnOpen::ResetResult);

  // Not closed, the band shown, the result reset (or kept, as constructed).
  void OpenBand();
  // Plays the sound, keeps the answer and closes the band; a second answer
  // while the band closes reopens it, as the band does.
  void Answer(int32_t result, int32_t sound);
  // The parts that fade with the band; without any the whole window fades.
  void FadeWithBand(std::vector<Orrin::UI::UIObject *> parts) { faded_ = std::move(parts); }

  BarLabel *band_ = nullptr;
  bool closed_ = false;
  int32_t result_;

 private:
  std::vector<Orrin::UI::UIObject *> faded_;
  int32_t initialResult_;
  OnOpen onOpen_;
};

}  // namespace TitleUIObject
