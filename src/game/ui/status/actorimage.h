#pragma once
// A character's large standing picture on the status screen. The picture is
// asked for by actor type and loaded on the next update (so stepping through
// the party loads one texture per shown member, not per key); -1 empties it
// at once. Deactivated, it lets its texture go and loads it again when next
// updated. The picture's bottom edge stands on the node's y + 720; its left
// edge stands on the node's x (the status screen puts the picture in the
// right half so), or, placed by its centre, its horizontal centre does (the
// character select stands pictures over their backdrops so). Pictures come from the menus' character picture
// table (characterportraits.h), asked of the UI's texture store. Main thread
// only.
#include <cstdint>

#include "game/ui/tweener.h"
#include "game/ui/uiobject.h"

namespace Orrin::UI {

class UISprite;

class ActorImage : public UIObject, public Tweener<ActorImage> {
 public:
  // The actor type that means "no picture".
  static constexpr int32_t kNoPicture = -1;

  // Which point of the picture's width stands on the node's x.
  enum class Placement { LeftEdge, Centre };

  // loadValue: the texture load mode the picture is asked for with.
  explicit ActorImage(int32_t loadValue, Placement placement = Placement::LeftEdge);
  ~ActorImage() override;

  void Build() override;
  // Steps the tweens and loads a pending picture.
  void Update(float frameTime) override;
  // Releases the picture; the next update loads it again.
  void OnDeactivate() override;

  // Asks for the actor type's picture (kNoPicture: none, at once).
  void SetImageIndex(int32_t actorType);

  int32_t GetRequested() const { return requested_; }
  bool IsPending() const { return pending_; }
  UISprite* GetSprite() const { return sprite_; }

 private:
  void LoadPicture(int32_t actorType);
  void ClearPicture();

  int32_t current_ = kNoPicture;
  UISprite* sprite_ = nullptr;
  int32_t requested_ = kNoPicture;
  int32_t loadValue_;
  bool pending_ = false;
  Placement placement_;
};

}  // namespace Orrin::UI
