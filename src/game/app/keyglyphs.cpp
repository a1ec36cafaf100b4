/*
 * Turns key bindings into a table of icon glyphs and puts such tables into the fonts.
 * BuildKeyGlyphs only computes, picking a sprite for each action, and RegisterExtendedCharacters
 * then cuts those sprites from the sheet. The game manager runs them in that order on an icon
 * refresh.
 */
#include "game/app/keyglyphs.h"

#include <string>

#include "engine/input/keynames.h"
#include "game/app/commonicons.h"
#include "game/files/textkeyhash.h"
#include "game/resource/bmpfont.h"
#include "game/save/keyconfig.h"

std::vector<CGameManager::ExtendedCharacter> BuildKeyGlyphs(const GameKeyConfigSetting& keys, bool showPad,
                                                            const PadIconLookup& padIcon) {
  std::vector<CGameManager::ExtendedCharacter> table;
  table.reserve(GameKey::Count);
  for (int32_t action = 0; action < GameKey::Count; ++action) {
    const auto code = static_cast<uint32_t>(GameKeyConfigSetting::GetGameKeyGlyph(action));
    // The unknown-key sprite stands unless a lookup below succeeds, so every action has an entry
    // and a stale icon is replaced even when its new key has no picture.
    CGameManager::ExtendedCharacter glyph{code, kAllFontsMask, CommonIconUnknownKey};
    if (showPad) {
      // Only the first code of a binding is pictured; a second one does not show.
      const int16_t button = keys.GetBinding(GameKeyConfigSetting::GamePad, action)[0];
      const vx::WStringView name = Orrin::InputSystem::getPadButtonName(button);
      // An empty std::function throws when called, hence the test of padIcon.
      if (button != GameKeyConfigSetting::kNoCode && !name.empty() && padIcon) {
        const std::string bytes(name.begin(), name.end());  // the names are ASCII
        const int32_t sprite = padIcon(HashFnv1(bytes.data(), bytes.size()));
        if (sprite >= 0) glyph.sprite = sprite;
      }
    } else {
      const int16_t key = keys.GetBinding(GameKeyConfigSetting::Keyboard, action)[0];
      if (key != GameKeyConfigSetting::kNoCode) {
        glyph.sprite = CommonIconKeySprite(Orrin::InputSystem::lookupKeyCode(key));
      }
    }
    table.push_back(glyph);
  }
  return table;
}

void RegisterExtendedCharacters(const std::vector<CGameManager::ExtendedCharacter>& table, vx::Texture* sheet,
                                std::span<Orrin::FontLib::CBmpFont> fonts) {
  for (const CGameManager::ExtendedCharacter& glyph : table) {
    // The sprite indexes CommonIconRects, so one outside the table is skipped and adds no glyph.
    if (glyph.sprite < 0 || glyph.sprite >= CommonIconCount) continue;
    const Orrin::UI::UvRect& rect = CommonIconRects[static_cast<size_t>(glyph.sprite)];
    const float source[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (size_t font = 0; font < fonts.size(); ++font) {
      // Bit n stands for font n: a mask of 5 reaches fonts 0 and 2.
      if ((glyph.fontMask & (1u << font)) != 0) fonts[font].addGlyph(glyph.code, sheet, source, 0, 0.0f, 0);
    }
  }
}
