#include "game/menu/menuhelpbar.h"

#include "game/files/textkeyhash.h"
#include "game/menu/menudraw.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"

namespace {
const char* KeyText(const char* textKey) { return textKey != nullptr ? GetConstText(HashFnv1String(textKey)) : ""; }
}  // namespace

void MenuHelpBar::Draw(const char* textKey, float shift) {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = sprites_ != nullptr ? sprites_ : GameServices::Get().sprites;
  DrawMenuHelpText(sprites, KeyText(textKey), static_cast<int>(shift));
}

float MenuHelpBar::GetWidth(const char* textKey) { return static_cast<float>(GetHelpBarWidth(KeyText(textKey))); }
