#pragma once
// What the crafting shop's appraisal and dismantling screens show, one line
// for the visit's transcript (empty while neither screen is open):
//   "appraisal: tab <t>, <n> items, cursor <c> <name>, price <p>, dwimble <d>"
//   "dismantling: <party|storage>, tab <t>, <n> entries, cursor <c> <name>,
//    marked <m>, yield <y|?>, dwimble <d>"
// with ", confirming" (and for dismantling " total <t|?>"), ", warning",
// ", too few points" or ", result <type> x<count> ..." while a box is up,
// so that a visit's appraisals and dismantlings can be followed without a
// picture.
#include <string>

namespace Orrin::UI {
class ObbertFusionRoot;
}

namespace play_craft {

std::string CraftServiceLine(const Orrin::UI::ObbertFusionRoot& root);

}  // namespace play_craft
