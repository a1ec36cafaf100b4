#pragma once
// What the crafting shop's service screens show, one line for the visit's
// transcript (empty while none is open):
//   "appraisal: tab <t>, <n> items, cursor <c> <name>, price <p>, dwimble <d>"
//   "dismantling: <party|storage>, tab <t>, <n> entries, cursor <c> <name>,
//    marked <m>, yield <y|?>, dwimble <d>"
//   "combining: <party|storage>, tab <t>, <n> entries, cursor <c> <name>,
//    base <name|->, price <p>, dwimble <d>"
//   "fusion: <party|storage>, tab <t>, <n> entries, cursor <c> <name>,
//    base <name|->[, lives <l>, orbs <o>], dwimble <d>" (the cursor's
//    equipment), or with the orb frame open "fusion orbs: list <l>, <n>
//    entries, cursor <c>, kept <k>, price <p>, dwimble <d>"
// with ", confirming" (and for dismantling " total <t|?>"), ", warning",
// ", too few points", ", message" or ", result <type> x<count> ..." while a
// box is up, so that a visit's crafting can be followed without a picture.
#include <string>

namespace Orrin::UI {
class ObbertFusionRoot;
}

namespace play_craft {

std::string CraftServiceLine(const Orrin::UI::ObbertFusionRoot& root);

}  // namespace play_craft
