// Character pictures: the table from character to face sheet and portrait,
// the face frames, and the expression an actor's face shows.
#include <gtest/gtest.h>

#include "game/actor/actor.h"
#include "game/condition/condition.h"
#include "game/art/characterportraits.h"
#include "game/ui/faceexpression.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "support/services_record.h"

namespace {

// Compares floats exactly, which works because the edges are whole numbers. The text in what tells
// apart the many calls made from one test.
void ExpectPortraitRect(const Orrin::UI::UvRect& r, float l, float t, float rr, float b, const char* what) {
  EXPECT_EQ(r.left, l) << what;
  EXPECT_EQ(r.top, t) << what;
  EXPECT_EQ(r.right, rr) << what;
  EXPECT_EQ(r.bottom, b) << what;
}

TEST(CharacterPictures, TheTableFindsFacesAndPortraits) {
  struct Case {
    int32_t character, variant, face, portrait;
    float right, bottom;
  };
  // A character outside the table gets the unknown face and no portrait, but still a usable
  // rectangle, with the same numbers as character 45 in variant 0. A negative id takes the same
  // way out. Left and top are not listed because they are 1 in every case.
  const Case cases[] = {
      {45, 0, 76, 54, 641, 726},  // the main character, no stored costume
      {45, 1, 78, 56, 609, 702},  {45, 3, 79, 57, 641, 726},
      {45, 9, 77, 55, 561, 712},  // an unlisted costume takes variant 2's pictures
      {5, 0, 68, 46, 538, 751},   {162, 0, 68, 46, 538, 751},  // one character, two ids
      {72, 0, 86, 63, 777, 722},  {68, 0, 88, 65, 601, 666},
      {46, 0, kUnknownFaceTexture, kNoPortrait, 641, 726},  // not in the table
      {-3, 0, kUnknownFaceTexture, kNoPortrait, 641, 726},
  };
  for (const Case& c : cases) {
    const CharacterPictures p = FindCharacterPictures(c.character, c.variant);
    EXPECT_EQ(p.faceTexture, c.face) << c.character << "/" << c.variant;
    EXPECT_EQ(p.portraitTexture, c.portrait) << c.character << "/" << c.variant;
    ExpectPortraitRect(p.portraitRect, 1, 1, c.right, c.bottom, "portrait");
  }
  // Only the alternative sheet is checked here, since the cases above compare just the main face
  // texture.
  EXPECT_EQ(FindCharacterPictures(72, 0).altFaceTexture, 87) << "72's alternative sheet";
}

TEST(CharacterPictures, FaceFramesFollowTheSheetAndItsAlternative) {
  // A frame is 151 wide and high, and places start at 1, 154 and 307 in both directions. The
  // numbers do not simply run along the rows or columns: frame 4 is at the top of the third
  // column, and frame 6 at the bottom of the second.
  ExpectPortraitRect(GetCharacterFaceFrame(45, 0, 0), 1, 1, 152, 152, "frame 0");
  ExpectPortraitRect(GetCharacterFaceFrame(45, 2, 0), 1, 307, 152, 458, "frame 2");
  ExpectPortraitRect(GetCharacterFaceFrame(45, 4, 0), 307, 1, 458, 152, "frame 4");
  ExpectPortraitRect(GetCharacterFaceFrame(45, 6, 0), 154, 307, 305, 458, "frame 6");
  ExpectPortraitRect(GetCharacterFaceFrame(45, 6, 1), 154, 307, 305, 458, "only 72 has an alternative");
  ExpectPortraitRect(GetCharacterFaceFrame(72, 6, 1), 1, 1, 152, 152, "72's alternative: frame 6 at the first place");
  ExpectPortraitRect(GetCharacterFaceFrame(72, 5, 1), 1, 154, 152, 305, "72's alternative: frame 5 below it");
  // Both an unknown character and a frame number past the end fall back to the first frame, so a
  // caller gets a valid rectangle either way.
  ExpectPortraitRect(GetCharacterFaceFrame(46, 4, 0), 1, 1, 152, 152, "an unknown character: the first frame");
  ExpectPortraitRect(GetCharacterFaceFrame(45, 7, 0), 1, 1, 152, 152, "a frame past the sheet");
}

TEST(CharacterPictures, TheStoredCostumeChoosesTheMainCharactersPortrait) {
  orrin::test::ServicesRecord services;
  // Must come before gameData is set below: it covers the case where there is no game to ask for a
  // costume.
  ExpectPortraitRect(GetCharacterIconFrame(45), 1, 1, 641, 726, "no game: variant 0");
  PlayRecord record;
  GameData game{record, [] { return 7u; }};
  GameServices::getInstance().gameData = &game;
  game.SetCharacterVariant(GameData::kMainCharacter, 1);
  // The rectangle is the one the table test expects for character 45 in variant 1, so the stored
  // variant has reached the lookup.
  ExpectPortraitRect(GetCharacterIconFrame(45), 1, 1, 609, 702, "variant 1");
  EXPECT_EQ(GetCharacterIconTexture(46, 1), nullptr) << "no portrait, no texture";
}

TEST(CharacterPictures, TheFaceFollowsHealthConditionsAndHunger) {
  struct Case {
    const char* what;
    eActorCategory category;
    int32_t hp, maxHp;
    uint8_t satiety;
    bool berserk, confused;
    eFaceExpression face;
  };
  // Several rows meet two conditions at once and so fix which wins. Low health beats berserk at 30
  // of 100 but not at 31, hunger beats confusion, and confusion beats being hurt at 50 of 100.
  // Hunger counts for the player only: the partner with satiety 0 still looks healthy.
  const Case cases[] = {
      {"exactly 30 %, berserk", eActorCategory::Player, 30, 100, 100, true, false, eFaceExpression::LowHealth},
      {"31 %, berserk", eActorCategory::Player, 31, 100, 100, true, false, eFaceExpression::Berserk},
      {"hungry player", eActorCategory::Player, 100, 100, 0, false, true, eFaceExpression::Hungry},
      {"partner at satiety 0", eActorCategory::Friend, 100, 100, 0, false, false, eFaceExpression::Healthy},
      {"confused", eActorCategory::Friend, 50, 100, 0, false, true, eFaceExpression::BadCondition},
      {"hurt", eActorCategory::Player, 50, 100, 100, false, false, eFaceExpression::Hurt},
      {"healthy", eActorCategory::Player, 100, 100, 100, false, false, eFaceExpression::Healthy},
  };
  for (const Case& c : cases) {
    // A new actor for each case, so conditions added for one row cannot carry over to the next.
    CActor actor;
    actor.category_ = c.category;
    actor.maxHp_ = c.maxHp;
    actor.hp_ = c.hp;
    actor.satiety_ = c.satiety;
    if (c.berserk) actor.conditions_.Add(static_cast<int>(eConditionType::Berserk), 5, false);
    if (c.confused) actor.conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, false);
    EXPECT_EQ(GetActorFaceExpression(actor), c.face) << c.what;
  }
}

}  // namespace
