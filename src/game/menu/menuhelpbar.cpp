/*
 * Resolves text keys for the shared help-bar functions, cutting a fractional shift towards zero:
 * -3.7 becomes -3.
 */
#include "game/menu/menuhelpbar.h"

#include "game/menu/menudraw.h"
#include "game/state/consttext.h"

void MenuHelpBar::Draw(const char* textKey, float shift) {
  DrawMenuHelpText(sprites_, GetConstText(textKey), static_cast<int>(shift));
}

float MenuHelpBar::GetWidth(const char* textKey) { return static_cast<float>(GetHelpBarWidth(GetConstText(textKey))); }
