#pragma once
// The key script's cast steps: an entry of the visit's spell-card table cast
// for the player through the card items' own cast (CCardImpl::CastSpellCard),
// past the rule of whose cards the player may cast, as one action on the
// running floor, queued by the item steps' menu stand-in (playitemmenu.h) so
// that it spends the player's turn. Its line in the transcript:
//
//   cast <entry>: played      (queued to be shown)
//   cast <entry>: unseen      (applied at once)
//   cast <entry>: refused     (the entry is missing or refused its cast)
//   cast <entry>: no floor
//
// Main thread only.
#include "play/keyscript.h"

namespace play_cast {

// Queues the cast and writes its line; true when the turn is spent (a
// refused cast or no floor spends none).
bool Cast(const KeyScriptStep& step);

}  // namespace play_cast
