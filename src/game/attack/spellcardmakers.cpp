// Which card class each entry of the spell-card table makes.
#include <array>
#include <memory>

#include "game/attack/afflictioncards.h"
#include "game/attack/beamcards.h"
#include "game/attack/conditioncards.h"
#include "game/attack/fixedafflictioncards.h"
#include "game/attack/godofgruel.h"
#include "game/attack/ownflowcards.h"
#include "game/attack/playercards.h"
#include "game/attack/roomdamagecards.h"
#include "game/attack/roomstrikecards.h"
#include "game/attack/scattercards.h"
#include "game/attack/shapedcards.h"
#include "game/attack/spellcardmethod.h"
#include "game/attack/strikesequencecards.h"

namespace {

// Maps a card id to a function that builds a new card of the matching class. One template supplies
// a maker per class, a constant table holds the makers by id, and FindSpellCardMaker is the
// bounds-checked way in. SpellCardTable calls the makers to fill its entries. The index used here
// has to agree with the row order of kSpellCardRows, since both are read with the same id.
template <typename Card>
std::unique_ptr<CAttackSpellMethod> MakeSpellCard() {
  // Each call makes a separate card and passes its ownership to the caller. The conversion to the
  // base pointer compiles only for a class derived from CAttackSpellMethod that can be built
  // without arguments.
  return std::make_unique<Card>();
}

// Entries whose card class is not built yet stay null.
const std::array<SpellCardMaker, kSpellCardCount> kMakers = [] {
  // The empty braces set every pointer to null first, so an index without an assignment below
  // reads as null and not as garbage.
  std::array<SpellCardMaker, kSpellCardCount> makers{};
  makers[0] = &MakeSpellCard<CFantasticSealingMethod>;
  makers[1] = &MakeSpellCard<CDragonKillerMethod>;
  makers[2] = &MakeSpellCard<CGuestStarOfMiddayMethod>;
  makers[3] = &MakeSpellCard<CSevereEarthQuakeMethod>;
  makers[4] = &MakeSpellCard<CGodOfGruelMethod>;
  makers[5] = &MakeSpellCard<CMeteoricOnbashiraMethod>;
  makers[6] = &MakeSpellCard<CMishaguchiMethod>;
  makers[7] = &MakeSpellCard<CGreatWaterfallMethod>;
  makers[8] = &MakeSpellCard<CTaiyiTrueFireMethod>;
  makers[9] = &MakeSpellCard<CInfernoReformationMethod>;
  makers[10] = &MakeSpellCard<CTensonKorinMethod>;
  makers[11] = &MakeSpellCard<CMacroBurstMethod>;
  makers[12] = &MakeSpellCard<CChewingSatisfactionMethod>;
  makers[13] = &MakeSpellCard<CExpelleesCanaanMethod>;
  makers[14] = &MakeSpellCard<CFafrotskiesMethod>;
  makers[15] = &MakeSpellCard<CDivineSpiritOrbsMethod>;
  makers[16] = &MakeSpellCard<CSatelliteIllusionMethod>;
  makers[17] = &MakeSpellCard<CDarkSparkMethod>;
  makers[18] = &MakeSpellCard<CForbiddenGamesMethod>;
  makers[19] = &MakeSpellCard<CLaevatainnMethod>;
  makers[20] = &MakeSpellCard<CSilverBoundMethod>;
  makers[21] = &MakeSpellCard<CSeoulSculptureMethod>;
  makers[22] = &MakeSpellCard<CDollsWarMethod>;
  makers[23] = &MakeSpellCard<CGoliathDollMethod>;
  makers[24] = &MakeSpellCard<CAbyssNovaMethod>;
  // Each assignment names its index, so the order of these lines has no effect; 27 may stand
  // before 25 and 26.
  makers[27] = &MakeSpellCard<CThunderOfPelsworthMethod>;
  makers[25] = &MakeSpellCard<CPetaFlareMethod>;
  makers[26] = &MakeSpellCard<CTwoBowsTwoClapsOneBowMethod>;
  makers[28] = &MakeSpellCard<CHelvarnCycloneMethod>;
  makers[29] = &MakeSpellCard<CMonkeysPawCrushMethod>;
  makers[30] = &MakeSpellCard<CDragonsGrowlMethod>;
  makers[31] = &MakeSpellCard<CLunalightCannonMethod>;
  makers[32] = &MakeSpellCard<CLunarabbitMarchMethod>;
  makers[33] = &MakeSpellCard<CCameraShyroseMethod>;
  makers[34] = &MakeSpellCard<CTerribleSouvenirMethod>;
  makers[35] = &MakeSpellCard<CMelancholyMaskMethod>;
  makers[36] = &MakeSpellCard<CFourHumorsPossessionMethod>;
  // A separate class from entry 3, with its own row: power 0.2 and weight 3 here, against 1.0 and
  // 10 there.
  makers[37] = &MakeSpellCard<CSevereEarthQuakePlayerMethod>;
  makers[38] = &MakeSpellCard<CEssentialStonesMethod>;
  makers[39] = &MakeSpellCard<CPerfectFreezeMethod>;
  makers[40] = &MakeSpellCard<CIceTornadoMethod>;
  makers[41] = &MakeSpellCard<CFourFairiesMethod>;
  makers[42] = &MakeSpellCard<CAllWeatherFairyMethod>;
  makers[43] = &MakeSpellCard<CDesignatedAllMethod>;
  return makers;
}();

}  // namespace

SpellCardMaker FindSpellCardMaker(int id) {
  // The check comes before the cast to size_t, which would turn -1 into a huge index.
  if (id < 0 || id >= kSpellCardCount) return nullptr;
  return kMakers[static_cast<size_t>(id)];
}
