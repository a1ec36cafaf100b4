// The characters a route offers to play and to take along: two fixed
// candidate lists walked in the character screens' order, each candidate
// behind the flag of the story that brings it in.
#include <algorithm>
#include <array>

#include "game/dictionaries/routedesc.h"
#include "game/state/gamevarstore.h"
#include "game/state/playrecord.h"

namespace {

// A candidate and the flags it waits for: set (and, for one, another clear).
struct RouteCandidate {
  int32_t actorType;
  int32_t needsSet;    // -1: none
  int32_t needsClear;  // -1: none
};

constexpr int32_t kNoRouteFlag = -1;
constexpr int32_t kPartnerListEnd = -1;

constexpr int32_t RouteFlagIndex(eGF flag) { return static_cast<int32_t>(flag); }

constexpr std::array<RouteCandidate, 19> kPlayerCandidates{{
    {45, kNoRouteFlag, kNoRouteFlag},
    {81, RouteFlagIndex(eGF::dlc01_route_07_clear), kNoRouteFlag},
    {2, RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {36, RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {30, RouteFlagIndex(eGF::route_R06_clear), kNoRouteFlag},
    {51, RouteFlagIndex(eGF::route_R04_clear), kNoRouteFlag},
    {9, RouteFlagIndex(eGF::route_R06_clear), kNoRouteFlag},
    {1, kNoRouteFlag, kNoRouteFlag},
    {72, kNoRouteFlag, kNoRouteFlag},
    {50, kNoRouteFlag, kNoRouteFlag},
    {66, kNoRouteFlag, kNoRouteFlag},
    {84, kNoRouteFlag, kNoRouteFlag},
    {89, kNoRouteFlag, kNoRouteFlag},
    {118, kNoRouteFlag, kNoRouteFlag},
    {52, kNoRouteFlag, kNoRouteFlag},
    {161, kNoRouteFlag, kNoRouteFlag},
    {162, kNoRouteFlag, kNoRouteFlag},
    {163, kNoRouteFlag, kNoRouteFlag},
    {68, kNoRouteFlag, kNoRouteFlag},
}};

// The defecting partner: never offered once it has left.
constexpr int32_t kDefectingPartner = 124;

constexpr std::array<RouteCandidate, 19> kPartnerCandidates{{
    {81, kNoRouteFlag, kNoRouteFlag},
    {52, kNoRouteFlag, kNoRouteFlag},
    {kDefectingPartner, RouteFlagIndex(eGF::route_P12_clear), RouteFlagIndex(eGF::open_route_P12)},
    {118, RouteFlagIndex(eGF::route_P12_clear), kNoRouteFlag},
    {89, RouteFlagIndex(eGF::route_14_clear), kNoRouteFlag},
    {72, RouteFlagIndex(eGF::route_15_clear), kNoRouteFlag},
    {84, RouteFlagIndex(eGF::dlc01_route_07_clear), kNoRouteFlag},
    {2, RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {36, RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {51, RouteFlagIndex(eGF::route_R04_clear), kNoRouteFlag},
    {66, RouteFlagIndex(eGF::route_R04_clear), kNoRouteFlag},
    {30, RouteFlagIndex(eGF::dlc03_main_b_08), kNoRouteFlag},
    {1, RouteFlagIndex(eGF::route_R06_clear), kNoRouteFlag},
    {9, RouteFlagIndex(eGF::route_R07_clear), kNoRouteFlag},
    {50, RouteFlagIndex(eGF::route_R47_clear), kNoRouteFlag},
    {45, RouteFlagIndex(eGF::route_R47_clear), kNoRouteFlag},
    {162, kNoRouteFlag, kNoRouteFlag},
    {163, kNoRouteFlag, kNoRouteFlag},
    {68, kNoRouteFlag, kNoRouteFlag},
}};

bool RouteCandidateOpen(const RouteCandidate& c, const GameVarStore& flags) {
  if (c.needsSet != kNoRouteFlag && !flags.GetFlag(c.needsSet)) return false;
  return c.needsClear == kNoRouteFlag || !flags.GetFlag(c.needsClear);
}

}  // namespace

void RouteDesc::GetSelectablePlayers(const GameVarStore& flags, std::vector<int32_t>& out) const {
  out.clear();
  for (const RouteCandidate& c : kPlayerCandidates) {
    bool storyApplies = true;
    if (!availablePlayers.empty()) {
      const auto pair = std::find_if(availablePlayers.begin(), availablePlayers.end(),
                                     [&](const FlaggedActor& a) { return a.actorType == c.actorType; });
      if (pair == availablePlayers.end()) continue;
      if (pair->flag != kNoRouteFlag && !flags.GetFlag(pair->flag)) continue;
      // A route that names the character without a flag lets it in as it is.
      storyApplies = !(onlyAvailablePlayers && pair->flag == kNoRouteFlag);
    }
    if (storyApplies && !RouteCandidateOpen(c, flags)) continue;
    out.push_back(c.actorType);
  }
}

void RouteDesc::GetSelectablePartners(const GameVarStore& flags, PlayRecord& play, std::vector<int32_t>& out) const {
  const bool open = partnerFilterDisableFlag < 0 || flags.GetFlag(partnerFilterDisableFlag);
  const bool check = open || partnerFilterExcludeCheck;
  for (const RouteCandidate& c : kPartnerCandidates) {
    if (c.actorType == kDefectingPartner && flags.GetFlag(eGF::nevelisk_defection)) continue;
    if (play.FindCharacterRecord(c.actorType) == nullptr) continue;
    if (check && !RouteCandidateOpen(c, flags)) continue;
    if (open || std::find(partnerFilter.begin(), partnerFilter.end(), c.actorType) != partnerFilter.end()) {
      out.push_back(c.actorType);
    }
  }
  out.push_back(kPartnerListEnd);
}
