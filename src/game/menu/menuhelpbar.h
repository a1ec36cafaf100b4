#pragma once
// MenuHelpBar: the key-help bar of the menus behind the adventure's help-bar
// seam (IHelpBar): the text of a text key drawn with DrawMenuHelpText on the
// sprite drawer it is given. The adventure scene owns one and hands it to its
// message window and backlog. Main thread only; nothing allocated per frame.
#include "game/adventure/messagewindow.h"

class MenuHelpBar final : public IHelpBar {
 public:
  // A null drawer draws nothing.
  explicit MenuHelpBar(Orrin::Graphics::IOrrinSpriteDraw* sprites = nullptr) : sprites_(sprites) {}
  void SetSprites(Orrin::Graphics::IOrrinSpriteDraw* sprites) { sprites_ = sprites; }

  // The bar ends `shift` pixels right of the canvas's right edge.
  void Draw(const char* textKey, float shift) override;
  float GetWidth(const char* textKey) override;

 private:
  Orrin::Graphics::IOrrinSpriteDraw* sprites_;
};
