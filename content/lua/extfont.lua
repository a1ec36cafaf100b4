-- Characters the bitmap fonts draw from sprites: none yet (key-guide icons
-- fall back to their not-found sprite until they are listed here).
ExtendFontCharacterDesc = {}
