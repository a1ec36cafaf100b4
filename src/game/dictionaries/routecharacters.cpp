// The characters a route offers to play and to take along: two fixed
// candidate lists walked in the character screens' order, each candidate
// behind the flag of the story that brings it in.
#include <algorithm>
#include <array>

#include "game/dictionaries/actortypes.h"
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

// The same -1 marks a missing flag in a route's own available_players pairs, where it is the
// default when the script gives none.
constexpr int32_t kNoRouteFlag = -1;
// Closes the partner list. It is no actor, so a reader of the list must stop at it.
constexpr int32_t kPartnerListEnd = -1;

constexpr int32_t RouteFlagIndex(eGF flag) { return static_cast<int32_t>(flag); }
constexpr int32_t RouteActor(eActorType type) { return ActorTypeOf(type); }

// Rows come out in this order. The array size must match the number of rows: a row too few would
// leave a zero-filled candidate, waiting on flag 0 because 0 is not the "none" value.
constexpr std::array<RouteCandidate, 19> kPlayerCandidates{{
    {RouteActor(eActorType::Talvo), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Kelvane), RouteFlagIndex(eGF::dlc01_route_07_clear), kNoRouteFlag},
    {RouteActor(eActorType::Pelk), RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {RouteActor(eActorType::Festrel), RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {RouteActor(eActorType::Bendrel), RouteFlagIndex(eGF::route_R06_clear), kNoRouteFlag},
    {RouteActor(eActorType::Lormi), RouteFlagIndex(eGF::route_R04_clear), kNoRouteFlag},
    {RouteActor(eActorType::Tirnessa), RouteFlagIndex(eGF::route_R06_clear), kNoRouteFlag},
    {RouteActor(eActorType::Dremola), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Bramvelle), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Brisvane), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Pellidor), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Wallestre), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Dolvane), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Faldune), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Dunvelle), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::PlayerNevelisk), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::PlayerFrelka), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::PlayerMorlevan), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Marvosse), kNoRouteFlag, kNoRouteFlag},
}};

// The defecting partner: never offered once it has left.
constexpr int32_t kDefectingPartner = RouteActor(eActorType::Nevelisk);

// The conditions differ from the player list for the same character: Kelvane waits for
// dlc01_route_07_clear as a player but for nothing here. The defecting partner is the one row with
// both flags, open once route_P12_clear is set and only while open_route_P12 is not.
constexpr std::array<RouteCandidate, 19> kPartnerCandidates{{
    {RouteActor(eActorType::Kelvane), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Dunvelle), kNoRouteFlag, kNoRouteFlag},
    {kDefectingPartner, RouteFlagIndex(eGF::route_P12_clear), RouteFlagIndex(eGF::open_route_P12)},
    {RouteActor(eActorType::Faldune), RouteFlagIndex(eGF::route_P12_clear), kNoRouteFlag},
    {RouteActor(eActorType::Dolvane), RouteFlagIndex(eGF::route_14_clear), kNoRouteFlag},
    {RouteActor(eActorType::Bramvelle), RouteFlagIndex(eGF::route_15_clear), kNoRouteFlag},
    {RouteActor(eActorType::Wallestre), RouteFlagIndex(eGF::dlc01_route_07_clear), kNoRouteFlag},
    {RouteActor(eActorType::Pelk), RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {RouteActor(eActorType::Festrel), RouteFlagIndex(eGF::dlc02_route_01_clear), kNoRouteFlag},
    {RouteActor(eActorType::Lormi), RouteFlagIndex(eGF::route_R04_clear), kNoRouteFlag},
    {RouteActor(eActorType::Pellidor), RouteFlagIndex(eGF::route_R04_clear), kNoRouteFlag},
    {RouteActor(eActorType::Bendrel), RouteFlagIndex(eGF::dlc03_main_b_08), kNoRouteFlag},
    {RouteActor(eActorType::Dremola), RouteFlagIndex(eGF::route_R06_clear), kNoRouteFlag},
    {RouteActor(eActorType::Tirnessa), RouteFlagIndex(eGF::route_R07_clear), kNoRouteFlag},
    {RouteActor(eActorType::Brisvane), RouteFlagIndex(eGF::route_R47_clear), kNoRouteFlag},
    {RouteActor(eActorType::Talvo), RouteFlagIndex(eGF::route_R47_clear), kNoRouteFlag},
    {RouteActor(eActorType::PlayerFrelka), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::PlayerMorlevan), kNoRouteFlag, kNoRouteFlag},
    {RouteActor(eActorType::Marvosse), kNoRouteFlag, kNoRouteFlag},
}};

// Both halves must hold, and a half without a flag passes. The comparison with -1 comes before
// GetFlag, so the marker is never looked up as a flag number.
bool RouteCandidateOpen(const RouteCandidate& c, const GameVarStore& flags) {
  if (c.needsSet != kNoRouteFlag && !flags.GetFlag(c.needsSet)) return false;
  return c.needsClear == kNoRouteFlag || !flags.GetFlag(c.needsClear);
}

}  // namespace

// Walks the fixed candidates and not the route's list, so the order is the same for each route,
// and an actor the route names that is no candidate adds nothing. The result may be empty and has
// no end marker.
void RouteDesc::GetSelectablePlayers(const GameVarStore& flags, std::vector<int32_t>& out) const {
  out.clear();
  for (const RouteCandidate& c : kPlayerCandidates) {
    bool storyApplies = true;
    // A route that names nobody sets no limit of its own; the story flags alone decide then.
    if (!availablePlayers.empty()) {
      // The first pair for an actor decides; a second one for the same actor is never looked at.
      const auto pair = std::find_if(availablePlayers.begin(), availablePlayers.end(),
                                     [&](const FlaggedActor& a) { return a.actorType == c.actorType; });
      if (pair == availablePlayers.end()) continue;
      if (pair->flag != kNoRouteFlag && !flags.GetFlag(pair->flag)) continue;
      // A route that names the character without a flag lets it in as it is.
      storyApplies = !(onlyAvailablePlayers && pair->flag == kNoRouteFlag);
    }
    // On a route with onlyAvailablePlayers set, Kelvane named without a flag gets in even before
    // dlc01_route_07_clear is set. Named with a flag, Kelvane needs that flag and the story flag
    // both.
    if (storyApplies && !RouteCandidateOpen(c, flags)) continue;
    out.push_back(c.actorType);
  }
}

// Appends to out without clearing it, unlike GetSelectablePlayers, so entries already there stay
// in front.
void RouteDesc::GetSelectablePartners(const GameVarStore& flags, PlayRecord& play, std::vector<int32_t>& out) const {
  // The partner filter is lifted when the route has no disabling flag (negative) or when that flag
  // is set.
  const bool open = partnerFilterDisableFlag < 0 || flags.GetFlag(partnerFilterDisableFlag);
  // While the filter holds, partnerFilterExcludeCheck decides whether story flags count as well.
  // With it false, a partner named in the filter is offered before its story flag is set; with the
  // filter lifted they always count.
  const bool check = open || partnerFilterExcludeCheck;
  for (const RouteCandidate& c : kPartnerCandidates) {
    // Stands apart from the story check below because that check can be switched off, and even a
    // filter that names this partner must not bring it back.
    if (c.actorType == kDefectingPartner && flags.GetFlag(eGF::nevelisk_defection)) continue;
    // A partner needs a record in the play data, so a candidate row without flags is still not
    // offered to everyone.
    if (play.FindCharacterRecord(c.actorType) == nullptr) continue;
    if (check && !RouteCandidateOpen(c, flags)) continue;
    if (open || std::find(partnerFilter.begin(), partnerFilter.end(), c.actorType) != partnerFilter.end()) {
      out.push_back(c.actorType);
    }
  }
  // Added even when no partner qualifies, so the list then holds the marker alone.
  out.push_back(kPartnerListEnd);
}
