/*
 * One scene number indexes three parallel arrays: the script names held here, the title hashes of
 * the text-key tables and the picture pieces computed at compile time in the header. The lookups
 * share no changing state and don't call one another, so they can be used in any order. A number
 * out of range gives a fixed fallback instead of an error, so a caller that must tell the two
 * apart has to check the number itself.
 */
#include "game/ui/gallery/scenetables.h"

#include "game/files/textkeyhash.h"
#include "game/ui/gallery/galleryart.h"

namespace Orrin::UI::scenes {

namespace {

// The position is the scene number, and it also picks the unlock flag, title and picture: entry 5,
// "Chapter_03", goes with flag 579 + 5 = 584. Inserting, removing or swapping a name therefore
// shifts every later pairing unless the other tables move too. A name too many fails to compile,
// but one too few compiles and leaves a null pointer at the end. The names must match the script
// functions exactly, as nothing here checks them.
constexpr std::array<const char*, kSceneCount> kSceneScripts = {
    "Chapter_00_B", "Chapter_00_C", "Chapter_01", "Chapter_02", "NPC_Mornstel_00", "Chapter_03",
    "NPC_Farvelle_00", "NPC_Farvelle_01", "Farvelle_talk_Nevelisk", "Farvelle_talk_Faldune",
    "Farvelle_talk_Dolvane", "Farvelle_talk_Bramvelle", "NPC_Corvelle_00", "NPC_Corvelle_01",
    "Drug_Shop_Nevelisk", "Drug_Shop_Faldune", "Drug_Shop_Dolvane", "Drug_Shop_Bramvelle",
    "NPC_Drolm_Sisters_00", "NPC_Drolm_Sisters_01", "Sweet_Shop_Nevelisk", "Sweet_Shop_Faldune",
    "Sweet_Shop_Dolvane", "Sweet_Shop_Bramvelle", "NPC_Mob_Kappa_00", "NPC_Mob_Kappa_01",
    "Kappa_Shop_Nevelisk", "Kappa_Shop_Faldune", "Kappa_Shop_Dolvane", "Kappa_Shop_Bramvelle", "NPC_Twelk_00",
    "NPC_Twelk_01", "Twelk_Shop_Nevelisk", "Twelk_Shop_Faldune", "Twelk_Shop_Dolvane", "Twelk_Shop_Bramvelle",
    "NPC_Sarveth_00", "NPC_Sarveth_01", "Sarveth_Shop_Nevelisk", "Sarveth_Shop_Faldune",
    "Sarveth_Shop_Dolvane", "Sarveth_Shop_Bramvelle", "NPC_Trubbleton_00", "NPC_Trubbleton_01",
    "General_Shop_Nevelisk", "General_Shop_Faldune", "General_Shop_Dolvane", "General_Shop_Bramvelle",
    "Chapter_04", "Chapter_05", "Chapter_06", "Chapter_07_A", "Chapter_07_B", "Chapter_07_D", "Chapter_08",
    "NPC_Mornstel_01", "NPC_Kelvane_00", "NPC_Pollvane_00", "NPC_Pollvane_01", "NPC_Pollvane_02", "Chapter_09",
    "Chapter_10", "Chapter_10_5", "Old_Capital_Kelvane", "Old_Capital_Nevelisk", "Old_Capital_Faldune",
    "Old_Capital_Dolvane", "Old_Capital_Bramvelle", "NPC_Sarveth_02", "NPC_Vossamer_00",
    "Vossamer_Shop_Kelvane", "Vossamer_Shop_Nevelisk", "Vossamer_Shop_Faldune", "Vossamer_Shop_Dolvane",
    "Vossamer_Shop_Bramvelle", "NPC_Wulfraine_00", "Material_Shop_Kelvane", "Material_Shop_Nevelisk",
    "Material_Shop_Faldune", "Material_Shop_Dolvane", "Material_Shop_Bramvelle", "NPC_Ogres_00",
    "Ogres_Shop_Kelvane", "Ogres_Shop_Nevelisk", "Ogres_Shop_Faldune", "Ogres_Shop_Dolvane",
    "Ogres_Shop_Bramvelle", "Chapter_11", "NPC_Yelm_00", "Chapter_12_A", "Chapter_12_B", "Plus_Main_00",
    "NPC_Dunvelle_00", "NPC_Dolvane_00", "Plus_Main_01", "Plus_Main_02", "Plus_Main_02_5", "Plus_Main_03",
    "Plus_Main_04", "Plus_Main_05", "Plus_Main_06", "Plus_Main_07", "Bramvelle_Adventure_00",
    "Bramvelle_Adventure_01", "Bramvelle_Adventure_02", "Dolvane_Defiance_00", "Dolvane_Defiance_01",
    "Dolvane_Defiance_02", "Dunvelle_Sleep_Event", "OBF_System", "Chapter_00_D", "Kelvane_Main_00",
    "Kelvane_Main_01", "Kelvane_Main_02", "Kelvane_Main_03", "Kelvane_Main_04", "Kelvane_Main_05",
    "Kelvane_Main_06", "Kelvane_Explain_00", "Kelvane_Explain_01", "Kelvane_Sub_00", "Kelvane_Sub_01",
    "Kelvane_Sub_02", "Kelvane_Main_07a", "Kelvane_Main_07b", "Kelvane_Main_08", "Plus_Sub_00",
    "Route_01_Boss", "Route_02_Boss", "Route_03_Boss", "Route_04_Boss", "Route_05_Boss", "Route_06_Boss",
    "DLC02_Main_00", "DLC02_Main_01", "DLC02_Main_02", "ADC01_Main_00", "ADC01_Main_01",
    "ADC01_NPC_Pistwelle_Shop_00", "ADC01_NPC_Tovaquin_00", "ADC01_NPC_Dolvathe_00", "ADC01_NPC_Brodwinne_00",
    "ADC01_Main_02", "ADC01_Main_03", "ADC01_Main_04", "ADC01_Main_05", "ADC01_Main_06", "ADC01_Main_07",
    "ADC01_Main_08", "ADC01_Main_09", "ADC01_Main_10", "ADC01_Main_11", "ADC01_NPC_Dremola_00",
    "ADC01_NPC_Dravosk_00", "ADC01_NPC_Pistwelle_Shop_01", "ADC01_Main_12", "ADC01_NPC_Tirnessa_00",
    "DLC03_Main_A_00", "DLC03_Main_A_01a", "DLC03_Main_A_01b", "DLC03_Main_A_02", "DLC03_Main_A_03",
    "DLC03_Main_A_04", "DLC03_Main_A_05", "DLC03_Main_A_06", "DLC03_Main_B_00", "DLC03_Main_B_01",
    "DLC03_Main_B_02", "DLC03_Main_B_03", "DLC03_Main_B_04", "DLC03_Main_B_05", "DLC03_Main_B_06",
    "DLC03_Main_B_07", "DLC03_Main_B_08", "DLC03_Main_B_09", "OBF_System_Final", "Equipment_Change_00",
    "Equipment_Change_01", "Equipment_Change_02", "ZEPH_CR_Main_00", "ZEPH_CR_Main_01", "ZEPH_CR_Main_02",
    "ZEPH_CR_Main_03", "ZEPH_CR_Main_04", "ZEPH_CR_Main_05", "ZEPH_CR_Main_06", "ZEPH_CR_Main_07",
    "ZEPH_CR_NPC_Brisvane"};

}  // namespace

const char* SceneScript(int32_t scene) {
  // The test comes before the cast because a negative number would turn into a huge index, and the
  // array's operator[] need not check it.
  if (scene < 0 || scene >= kSceneCount) return "";
  return kSceneScripts[static_cast<size_t>(scene)];
}

// The result is a hash and not the text, so the caller still has to look the title up.
uint32_t SceneTitleKeyHash(int32_t scene) {
  if (scene < 0 || scene >= kSceneCount) return 0;
  return Tables::SceneTypes_kSceneTitle[static_cast<size_t>(scene)];
}

// Hashed from the key's own text and not taken from the title table, so it needs no scene number
// and is the same for all locked scenes.
uint32_t UnknownSceneTitleKeyHash() { return HashFnv1String("SceneTypes_kUnknownTitle_0"); }

int32_t ScenePicturePiece(int32_t scene) {
  if (scene < 0 || scene >= kSceneCount) return galleryart::kLockedScenePicture;
  // The table already holds the picture number less one: scene 136 has picture 136 + 19 = 155 and
  // so piece 154, scene 157 has picture 157 - 20 = 137 and so piece 136.
  const int32_t piece = kScenePictures[static_cast<size_t>(scene)];
  // Pieces past the locked picture are not scene pictures, so such a scene shows the locked one
  // even when it is unlocked.
  return piece > galleryart::kLockedScenePicture ? galleryart::kLockedScenePicture : piece;
}

}  // namespace Orrin::UI::scenes
