// Which card class each entry of the spell-card table makes.
#include <array>
#include <memory>

#include "game/attack/beamcards.h"
#include "game/attack/conditioncards.h"
#include "game/attack/godofgruel.h"
#include "game/attack/playercards.h"
#include "game/attack/roomstrikecards.h"
#include "game/attack/spellcardmethod.h"

namespace {

template <typename Card>
std::unique_ptr<CAttackSpellMethod> MakeSpellCard() {
  return std::make_unique<Card>();
}

// Entries whose card class is not built yet stay null.
const std::array<SpellCardMaker, kSpellCardCount> kMakers = [] {
  std::array<SpellCardMaker, kSpellCardCount> makers{};
  makers[0] = &MakeSpellCard<CFantasticSealingMethod>;
  makers[1] = &MakeSpellCard<CDragonKillerMethod>;
  makers[2] = &MakeSpellCard<CGuestStarOfMiddayMethod>;
  makers[4] = &MakeSpellCard<CGodOfGruelMethod>;
  makers[7] = &MakeSpellCard<CGreatWaterfallMethod>;
  makers[12] = &MakeSpellCard<CChewingSatisfactionMethod>;
  makers[13] = &MakeSpellCard<CExpelleesCanaanMethod>;
  makers[14] = &MakeSpellCard<CFafrotskiesMethod>;
  makers[17] = &MakeSpellCard<CDarkSparkMethod>;
  makers[18] = &MakeSpellCard<CForbiddenGamesMethod>;
  makers[22] = &MakeSpellCard<CDollsWarMethod>;
  makers[23] = &MakeSpellCard<CGoliathDollMethod>;
  makers[24] = &MakeSpellCard<CAbyssNovaMethod>;
  makers[28] = &MakeSpellCard<CHelvarnCycloneMethod>;
  makers[30] = &MakeSpellCard<CDragonsGrowlMethod>;
  makers[33] = &MakeSpellCard<CCameraShyroseMethod>;
  makers[36] = &MakeSpellCard<CFourHumorsPossessionMethod>;
  makers[38] = &MakeSpellCard<CEssentialStonesMethod>;
  makers[40] = &MakeSpellCard<CIceTornadoMethod>;
  makers[42] = &MakeSpellCard<CAllWeatherFairyMethod>;
  makers[43] = &MakeSpellCard<CDesignatedAllMethod>;
  return makers;
}();

}  // namespace

SpellCardMaker FindSpellCardMaker(int id) {
  if (id < 0 || id >= kSpellCardCount) return nullptr;
  return kMakers[static_cast<size_t>(id)];
}
