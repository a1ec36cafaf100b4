#pragma once
// The fonts' extended characters: glyphs cut from the common icon sheet
// (entry 8 of the common texture set), among them the key guide's glyph of
// each game key (GameKeyConfigSetting::GetGameKeyGlyph), which shows the key
// or pad button bound to it. The game manager builds and registers them at
// start-up and whenever the bindings change; a test program that draws key
// guides registers them the same way. Main thread only.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "game/app/gamemanager.h"

namespace vx {
class Texture;
}

inline constexpr uint8_t kAllFontsMask = 0x7;
// The icon sheet's entry in the common texture set (menu texture group 13).
inline constexpr int32_t kCommonIconSheetEntry = 8;

// The sprite of a pad button from the hash of its name; negative when unknown.
using PadIconLookup = std::function<int32_t(uint32_t)>;

// One glyph per game key, for every font: a pad's buttons when `showPad` (the
// sprite padIcon gives for the button's name), else the keyboard's keys;
// CommonIconUnknownKey where no picture is known or the key is unbound.
std::vector<CGameManager::ExtendedCharacter> BuildKeyGlyphs(const GameKeyConfigSetting& keys, bool showPad,
                                                            const PadIconLookup& padIcon);

// Gives each font its glyphs of the table, cut from `sheet` and replacing
// earlier ones of the same code; a sprite outside the sheet's pictures is
// skipped. A null sheet gives glyphs without a picture.
void RegisterExtendedCharacters(const std::vector<CGameManager::ExtendedCharacter>& table, vx::Texture* sheet,
                                std::span<Orrin::FontLib::CBmpFont> fonts);
