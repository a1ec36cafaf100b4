#pragma once
// ExtendFontCharacterDesc: the characters the bitmap fonts draw from sprites
// of the common icon sheet instead of from the font pages, among them the
// pictures of the pad's buttons. Read at start-up from entry 0 of
// "extend_font_character.spk", the global list `ExtendFontCharacterDesc`:
// each element binds a tag text (`tagText`) to a character (the first UTF-8
// character of `character`), a sprite (`sprite_id`, or `sprite_id_xbox` when
// that is absent or -1) and the fonts that get it (`target_font`: bit 0 the
// first font, bit 1 the second, bit 2 the third; -1, the default, all three).
//
// Records are keyed by HashFnv1 of the tag text (an empty tag is key 0); a
// later element with the same tag overwrites the earlier record. The game
// manager gives the fonts a glyph per record once they are loaded, and finds
// the sprite of a pad button by the hash of the button's name when it builds
// the key-guide glyphs. One object for the run (Instance); main thread only.
// Loading fails only when the entry is missing or does not compile.
#include <cstdint>
#include <string>
#include <unordered_map>

class LuaDataReader;
class ScriptManager;
struct FileId;

class ExtendFontCharacterDesc {
 public:
  struct Record {
    int32_t targetFont = -1;  // font mask; -1 all three
    int32_t spriteId = -1;    // CommonIconRects index
    uint32_t character = 0;   // code point; 0 when absent or invalid
  };
  using Map = std::unordered_map<uint32_t, Record>;

  static ExtendFontCharacterDesc& getInstance();
  ExtendFontCharacterDesc();

  bool Load(FileId& fileId, ScriptManager& scripts);
  // The same over the entry's text (tests, fuzzing).
  bool LoadChunk(ScriptManager& scripts, const std::string& chunk);

  // The record of a tag's hash, null when none.
  const Record* Find(uint32_t tagHash) const;
  const Record* FindTag(const std::string& tagText) const;
  // The sprite of a tag's hash; -1 when there is no record.
  int32_t FindSprite(uint32_t tagHash) const;
  const Map& Records() const { return records_; }
  void Clear();

 private:
  void read(LuaDataReader& r);

  Map records_;
};
