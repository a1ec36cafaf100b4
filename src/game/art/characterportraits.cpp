/*
 * Finds the menu textures and source rectangles for a character's face and portrait. The lookups
 * rest on FindCharacterPictures, which scans the fixed rows below and otherwise returns default
 * pictures with known unset. The texture getters and GetCharacterIconFrame look up the stored
 * costume themselves, while GetCharacterFaceSheet takes it from the caller. A texture and its
 * rectangle come from separate calls, so both need the same character and, for faces, the same alt
 * value.
 */
#include "game/art/characterportraits.h"

#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"

namespace {

using Orrin::UI::UvRect;

// The three numbers after the ids are entries of the menu texture group; rect belongs to the
// portrait. Face and altFace differ only for character 72 (86 and 87).
struct PortraitRow {
  int32_t characters[2];  // one or two ids that share the pictures; -1 for none
  int32_t face;
  int32_t altFace;
  int32_t portrait;
  UvRect rect;
};

// One row per character; character 45's four costume variants follow in
// kPortraitVariantRows.
// clang-format off
constexpr PortraitRow kPortraitRows[] = {
    {{1, -1},    66, 66, 44, {1, 1, 385, 613}},
    {{2, -1},    67, 67, 45, {1, 1, 537, 643}},
    {{5, 162},   68, 68, 46, {1, 1, 538, 751}},
    {{132, 163}, 69, 69, 47, {1, 1, 673, 751}},
    {{9, -1},    70, 70, 48, {1, 1, 809, 716}},
    {{81, -1},   71, 71, 49, {1, 1, 497, 728}},
    {{89, -1},   72, 72, 50, {1, 1, 385, 628}},
    {{124, 161}, 73, 73, 51, {1, 1, 649, 728}},
    {{30, -1},   74, 74, 52, {1, 1, 665, 728}},
    {{36, -1},   75, 75, 53, {1, 1, 489, 687}},
    {{118, -1},  80, 80, 58, {1, 1, 369, 598}},
    {{50, -1},   81, 81, 64, {1, 1, 375, 669}},
    {{51, -1},   82, 82, 59, {1, 1, 585, 687}},
    {{52, -1},   83, 83, 60, {1, 1, 473, 605}},
    {{66, -1},   84, 84, 61, {1, 1, 585, 719}},
    {{84, -1},   85, 85, 62, {1, 1, 553, 728}},
    {{72, -1},   86, 87, 63, {1, 1, 777, 722}},
    {{68, -1},   88, 88, 65, {1, 1, 601, 666}},
};
// Character 45 by variant 0..3; any other variant takes variant 2's row.
constexpr PortraitRow kPortraitVariantRows[] = {
    {{45, -1}, 76, 76, 54, {1, 1, 641, 726}},
    {{45, -1}, 78, 78, 56, {1, 1, 609, 702}},
    {{45, -1}, 77, 77, 55, {1, 1, 561, 712}},
    {{45, -1}, 79, 79, 57, {1, 1, 641, 726}},
};
// clang-format on
constexpr int32_t kPortraitFallbackVariant = 2;

// Face frames 0..6 on a sheet: the left column holds 0, 1 and 2 top to
// bottom, the top row 0, 3 and 4, the middle 5 and 6 below 3.
constexpr UvRect kFaceSheetFrames[kFaceFrameCount] = {
    {1, 1, 152, 152},     {1, 154, 152, 305},   {1, 307, 152, 458},   {154, 1, 305, 152},
    {307, 1, 458, 152},   {154, 154, 305, 305}, {154, 307, 305, 458},
};
constexpr UvRect kFaceSheetFirstFrame = kFaceSheetFrames[0];
constexpr UvRect kFaceSheetAltSpare = kFaceSheetFrames[1];  // the alternative sheet's frame 5

CharacterPictures PortraitPictures(const PortraitRow& row) {
  return CharacterPictures{row.face, row.altFace, row.portrait, row.rect, true};
}

// The costume the pictures follow: only the variant character's is looked up.
int32_t CostumeOf(int32_t character) {
  return character == kVariantCharacter ? StoredCharacterVariant(character) : 0;
}

// Null when the services record has no texture container, so callers of the texture getters must
// expect null.
TextureEntry* PortraitTexture(int32_t entry, uint8_t loadMode) {
  CTextureContainer* textures = GameServices::getInstance().textures;
  return textures ? textures->getTexture(TextureGroup::MenuDungeon, entry, loadMode) : nullptr;
}

}  // namespace

CharacterPictures FindCharacterPictures(int32_t character, int32_t variant) {
  if (character == kVariantCharacter) {
    // The lower bound matters as well: variant -1 or 4 takes row 2 (face 77, portrait 55), while 3
    // takes its own (79, 57).
    const bool listed = variant >= 0 && variant < static_cast<int32_t>(std::size(kPortraitVariantRows));
    return PortraitPictures(kPortraitVariantRows[listed ? variant : kPortraitFallbackVariant]);
  }
  for (const PortraitRow& row : kPortraitRows) {
    if (row.characters[0] == character || row.characters[1] == character) return PortraitPictures(row);
  }
  return CharacterPictures{};
}

int32_t StoredCharacterVariant(int32_t character) {
  const GameData* game = GameServices::getInstance().gameData;
  // The range is checked before the cast to 16 bits; without that, 65581 would wrap to 45 and read
  // the main character's costume. The 0 returned here selects variant row 0, not the fallback row
  // 2.
  if (game == nullptr || character < 0 || character > UINT16_MAX) return 0;
  return game->GetCharacterVariant(static_cast<uint16_t>(character));
}

UvRect GetCharacterFaceFrame(int32_t character, int32_t frame, int32_t alt) {
  // Variant 0 will do here, as only the known flag is read and no variant changes it. Unknown
  // characters and frames outside 0..6 get the top left frame.
  if (!FindCharacterPictures(character, 0).known || frame < 0 || frame >= kFaceFrameCount) return kFaceSheetFirstFrame;
  // The alternative sheet is read at two places only: for character 72, frame 5 gives {1, 154,
  // 152, 305} and the other frames give {1, 1, 152, 152}.
  if (character == kAltFaceCharacter && alt == 1) {
    return frame == static_cast<int32_t>(eFaceExpression::Spare) ? kFaceSheetAltSpare : kFaceSheetFirstFrame;
  }
  return kFaceSheetFrames[frame];
}

int32_t GetCharacterFaceSheet(int32_t character, int32_t variant, int32_t alt) {
  const CharacterPictures pictures = FindCharacterPictures(character, variant);
  const bool useAlt = character == kAltFaceCharacter && alt == 1;
  return useAlt ? pictures.altFaceTexture : pictures.faceTexture;
}

TextureEntry* GetCharacterFaceTexture(int32_t character, uint8_t loadMode, int32_t alt) {
  return PortraitTexture(GetCharacterFaceSheet(character, CostumeOf(character), alt), loadMode);
}

// Follows the stored costume, as the portrait texture does: variant 0 ends at (641, 726), variant
// 1 at (609, 702). A costume change between the two calls would leave them mismatched.
UvRect GetCharacterIconFrame(int32_t character) {
  return FindCharacterPictures(character, CostumeOf(character)).portraitRect;
}

TextureEntry* GetCharacterIconTexture(int32_t character, uint8_t loadMode) {
  const CharacterPictures pictures = FindCharacterPictures(character, CostumeOf(character));
  return pictures.portraitTexture == kNoPortrait ? nullptr : PortraitTexture(pictures.portraitTexture, loadMode);
}
