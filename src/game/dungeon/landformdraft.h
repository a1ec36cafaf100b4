#pragma once
// The two drafts that hang over a cell. CColdDraftImpl: slows actors and
// freezes the player's items, strengthens a few cold-loving kinds, and blows
// away with an even chance each time it acts. CDangerDraftImpl: curses an
// item that lands in it or the player's items, weakens other actors, and is
// gone once it has acted. Both react to floating actors, catch thrown items
// and stop traced lines. Main thread only.
#include <cstdint>

#include "game/dungeon/landform.h"

class IItemImpl;

// What both drafts share: the armed flag (items are taken and affected) and
// the spent flag (the draft has decided to go).
class CDraftImpl : public ILandformImpl {
 public:
  using ILandformImpl::ILandformImpl;

  void Setup() override;
  void OnPlaced() override;
  bool AcceptsItem() const override { return armed_ != 0; }
  bool IsThrowPassable() const override { return false; }
  bool CatchesThrownItems() const override { return true; }
  bool TriggersAt(int, int) const override { return true; }

  bool IsArmed() const { return armed_ != 0; }
  bool IsSpent() const { return spent_ != 0; }

 protected:
  uint8_t armed_ = 1;
  uint8_t spent_ = 0;
};

class CColdDraftImpl : public CDraftImpl {
 public:
  static constexpr int16_t kSkillId = 677;
  static constexpr int16_t kQuickTurns = 4;
  static constexpr int16_t kStrongTurns = 11;

  using CDraftImpl::CDraftImpl;

  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay) override;

 private:
  // The conditions of a cold-loving kind or an actor that is not the player;
  // false when the actor is the player character.
  bool ChillActor(CCommandController& commands, CActor& actor, bool visible);
  void RollToBlowAway(CCommandController& commands, bool answer);
};

class CDangerDraftImpl : public CDraftImpl {
 public:
  static constexpr int16_t kSkillId = 651;

  using CDraftImpl::CDraftImpl;

  bool AffectObject(CCommandController& commands, IGameObj* object) override;
  bool UpdateTurn(CCommandController& commands, IGameObj* landform) override;
  bool OnThrownItemLands(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay) override;
};

// Whether the ill wind can curse the item: not cursed, curseable, below the
// Material category, and not equipment guarded by the resist-curse orb.
bool DraftCanCurse(const IItemImpl& item);
