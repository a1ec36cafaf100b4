-- Characters the bitmap fonts draw from sprites of the common icon sheet.
-- `tagText` names the symbol: the pad's button names (the key guide finds the
-- picture of a bound button by its name) and a few keyboard keys;
-- `character` is the character a text carries to show the symbol (private-use
-- code points, written as UTF-8 escapes); `sprite_id` the sheet's picture;
-- `target_font` the mask of the fonts that get it (1, 2, 4; -1, the default,
-- all three).
ExtendFontCharacterDesc = {
  -- The pad's buttons: U+E000 + n, the sheet's pad pictures 182 + n.
  { tagText = "UP", character = "\238\128\128", sprite_id = 182 },
  { tagText = "DOWN", character = "\238\128\129", sprite_id = 183 },
  { tagText = "RIGHT", character = "\238\128\130", sprite_id = 184 },
  { tagText = "LEFT", character = "\238\128\131", sprite_id = 185 },
  { tagText = "CIRCLE", character = "\238\128\132", sprite_id = 186 },
  { tagText = "CROSS", character = "\238\128\133", sprite_id = 187 },
  { tagText = "TRIANGLE", character = "\238\128\134", sprite_id = 188 },
  { tagText = "SQUARE", character = "\238\128\135", sprite_id = 189 },
  { tagText = "START", character = "\238\128\136", sprite_id = 190 },
  { tagText = "SELECT", character = "\238\128\137", sprite_id = 191 },
  { tagText = "R1", character = "\238\128\138", sprite_id = 192 },
  { tagText = "L1", character = "\238\128\139", sprite_id = 193 },
  { tagText = "R2", character = "\238\128\140", sprite_id = 194 },
  { tagText = "L2", character = "\238\128\141", sprite_id = 195 },
  { tagText = "R3", character = "\238\128\142", sprite_id = 196 },
  { tagText = "L3", character = "\238\128\143", sprite_id = 197 },
  { tagText = "LSTICK_UP", character = "\238\128\144", sprite_id = 198 },
  { tagText = "LSTICK_DOWN", character = "\238\128\145", sprite_id = 199 },
  { tagText = "LSTICK_RIGHT", character = "\238\128\146", sprite_id = 200 },
  { tagText = "LSTICK_LEFT", character = "\238\128\147", sprite_id = 201 },
  { tagText = "RSTICK_UP", character = "\238\128\148", sprite_id = 202 },
  { tagText = "RSTICK_DOWN", character = "\238\128\149", sprite_id = 203 },
  { tagText = "RSTICK_RIGHT", character = "\238\128\150", sprite_id = 204 },
  { tagText = "RSTICK_LEFT", character = "\238\128\151", sprite_id = 205 },
  { tagText = "LEFT_X", character = "\238\128\152", sprite_id = 206 },
  { tagText = "LEFT_Y", character = "\238\128\153", sprite_id = 207 },
  { tagText = "RIGHT_X", character = "\238\128\154", sprite_id = 208 },
  { tagText = "RIGHT_Y", character = "\238\128\155", sprite_id = 209 },
  -- Keyboard keys a text may name: Up and Z in every font, Escape in the
  -- second (the key-help line's) font only; Z gives its picture the other way.
  { tagText = "KEY_UP", character = "\238\132\128", sprite_id = 176 },
  { tagText = "KEY_ESCAPE", character = "\238\132\129", sprite_id = 105, target_font = 2 },
  { tagText = "KEY_Z", character = "\238\132\130", sprite_id = -1, sprite_id_xbox = 181 },
  -- The key configuration's button glyphs (a pad binding's text), drawn with
  -- the same pictures: U+21D0..U+21E9, U+24B6..U+24CE and U+3220..U+3282.
  { tagText = "GLYPH_UP", character = "\226\135\167", sprite_id = 182 },
  { tagText = "GLYPH_DOWN", character = "\226\135\169", sprite_id = 183 },
  { tagText = "GLYPH_RIGHT", character = "\226\135\168", sprite_id = 184 },
  { tagText = "GLYPH_LEFT", character = "\226\135\166", sprite_id = 185 },
  { tagText = "GLYPH_CIRCLE", character = "\226\146\182", sprite_id = 186 },
  { tagText = "GLYPH_CROSS", character = "\226\146\183", sprite_id = 187 },
  { tagText = "GLYPH_TRIANGLE", character = "\226\147\141", sprite_id = 188 },
  { tagText = "GLYPH_SQUARE", character = "\226\147\142", sprite_id = 189 },
  { tagText = "GLYPH_START", character = "\226\147\137", sprite_id = 190 },
  { tagText = "GLYPH_SELECT", character = "\226\146\186", sprite_id = 191 },
  { tagText = "GLYPH_R1", character = "\227\138\128", sprite_id = 192 },
  { tagText = "GLYPH_L1", character = "\227\136\160", sprite_id = 193 },
  { tagText = "GLYPH_R2", character = "\227\138\129", sprite_id = 194 },
  { tagText = "GLYPH_L2", character = "\227\136\161", sprite_id = 195 },
  { tagText = "GLYPH_R3", character = "\227\138\130", sprite_id = 196 },
  { tagText = "GLYPH_L3", character = "\227\136\162", sprite_id = 197 },
  { tagText = "GLYPH_RSTICK_UP", character = "\226\135\145", sprite_id = 202 },
  { tagText = "GLYPH_RSTICK_DOWN", character = "\226\135\147", sprite_id = 203 },
  { tagText = "GLYPH_RSTICK_RIGHT", character = "\226\135\146", sprite_id = 204 },
  { tagText = "GLYPH_RSTICK_LEFT", character = "\226\135\144", sprite_id = 205 },
}
