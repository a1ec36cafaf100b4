#pragma once
// CItemNameInput: the name entry bound to one item of an actor, as the
// inventory's rename runs it. It draws the item above the entry, offers the
// display names of the item's category whose readings begin with the text
// (the item database's completions, in their sorted order), and on commit
// renames the item: an empty text takes an identified item's name away and
// leaves an unidentified one as it is. The item and the actor are not owned.
// Main thread only.
#include "game/menu/nameinput.h"

class CActor;
class IItemImpl;

class CItemNameInput : public CNameInput {
 public:
  // Binds the entry to the item and sets it up; the host calls Begin next.
  void Start(CActor* actor, IItemImpl* item, float alpha);
  IItemImpl* GetItem() const { return item_; }
  CActor* GetActor() const { return actor_; }

 protected:
  void FillCandidates() override;
  void Commit() override;
  void DrawHeader() override;

 private:
  CActor* actor_ = nullptr;
  IItemImpl* item_ = nullptr;
};
