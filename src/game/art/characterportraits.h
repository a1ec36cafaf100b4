#pragma once
// The playable characters' pictures in the menu texture group: a face sheet
// per character (seven 151 x 151 expressions) and a standing portrait, found
// by character id (actor type), and the face expressions a sheet holds
// (ui/faceexpression.h picks the one an actor shows). Menus, the HUD and the
// status screens draw with these; the build draws the sample characters'
// sheets from the same tables (tools/menuartbuild.cpp). Main thread only.
//
// The caller owns a texture handle it gets here and releases it
// (CTextureContainer::releaseTexture).
#include <array>
#include <cstdint>

#include "game/art/spriteframe.h"

struct TextureEntry;

// Face expressions: frame indices of a face sheet.
enum class eFaceExpression : int32_t {
  BadCondition = 0,
  Berserk = 1,
  LowHealth = 2,
  Healthy = 3,
  Hurt = 4,
  Spare = 5,  // on the sheet, never chosen by the rule
  Hungry = 6,
};
inline constexpr int32_t kFaceFrameCount = 7;
inline constexpr int32_t kFaceSheetSize = 459;  // logical texels; frames end at 458
inline constexpr int32_t kNoPortrait = -1;
// The character whose face sheet has an alternative, chosen by the caller.
inline constexpr int32_t kAltFaceCharacter = 72;
// The main character, whose pictures follow the stored costume variant.
inline constexpr int32_t kVariantCharacter = 45;
// The face texture of a character without a table row.
inline constexpr int32_t kUnknownFaceTexture = 1;
// The partner grid's place for going alone (character -1): a face-sized
// picture that says so.
inline constexpr int32_t kNobodyFaceTexture = 20;
// Low health: HP / max HP at or below this shows the low-health face.
inline constexpr float kLowHealthRatio = 0.3f;

struct CharacterPictures {
  int32_t faceTexture = kUnknownFaceTexture;  // entry of the menu texture group
  int32_t altFaceTexture = kUnknownFaceTexture;
  int32_t portraitTexture = kNoPortrait;
  Orrin::UI::UvRect portraitRect{1, 1, 641, 726};
  bool known = false;
};

// The row for the character; variant is the stored costume of character 45
// (0 when none) and is ignored for the others.
CharacterPictures FindCharacterPictures(int32_t character, int32_t variant);
// The stored costume of the character from the game data, 0 without a game.
int32_t StoredCharacterVariant(int32_t character);

// The source rectangle of face frame 0..6 on the character's sheet; alt
// (1 = the alternative sheet) matters only for character 72.
Orrin::UI::UvRect GetCharacterFaceFrame(int32_t character, int32_t frame, int32_t alt);
// The face sheet's entry of the menu texture group for the character in the
// costume; alt (1 = the alternative sheet) matters only for character 72.
int32_t GetCharacterFaceSheet(int32_t character, int32_t variant, int32_t alt);
// The face sheet (in the stored costume) from the menu texture group with the load mode.
TextureEntry* GetCharacterFaceTexture(int32_t character, uint8_t loadMode, int32_t alt);
// The portrait's source rectangle.
Orrin::UI::UvRect GetCharacterIconFrame(int32_t character);
// The portrait from the menu texture group, or null for a character without one.
TextureEntry* GetCharacterIconTexture(int32_t character, uint8_t loadMode);
