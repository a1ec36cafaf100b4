/*
 * Swaps the shown character by animating two pictures at once, the old one leaving while the new
 * one enters. current_ is the link between calls: Switch gives it to the outgoing picture, then
 * stores the new type in it. Before Build there are no pictures, so Switch only stores the type,
 * and the next OnActivate after Build shows it through Replay.
 */
#include "game/ui/select/actorimageswicher.h"

#include "game/ui/status/actorimage.h"
#include "game/ui/tweener.h"
#include "game/ui/uitextures.h"

namespace Orrin::UI {

void PlayTogether(std::initializer_list<ITween*> tweens, float seconds, int32_t easing) {
  for (ITween* tween : tweens) {
    tween->duration = seconds;
    tween->delay = 0.0f;
    tween->easing = easing;
    tween->loopMode = LoopOnce;
    tween->Play();
  }
}

void SlidePicture(ActorImage& picture, float fromX, float toX, float y, float fromAlpha, float toAlpha) {
  TweenPosition& position = picture.PositionTween();
  position.fromX = fromX;
  position.toX = toX;
  position.fromY = position.toY = y;
  position.local = false;
  TweenAlpha& alpha = picture.AlphaTween();
  alpha.from = fromAlpha;
  alpha.to = toAlpha;
  // The confirm menu slides its pictures through here too, so kSlideSeconds sets its speed as
  // well.
  PlayTogether({&position, &alpha}, ActorImageSwicher::kSlideSeconds, EaseSineOut);
}

ActorImageSwicher::ActorImageSwicher() : UIObject(kClassId, true) {}

ActorImageSwicher::~ActorImageSwicher() = default;

void ActorImageSwicher::Build() {
  for (ActorImage** picture : {&outgoing_, &incoming_}) {
    *picture = new ActorImage(kAtlasLoadFlags, ActorImage::Placement::Centre);
    AddChild(*picture);
    (*picture)->SetWorldPosition(kHomeX, kHomeY);
    (*picture)->Hide();
  }
}

void ActorImageSwicher::OnActivate() { Replay(); }

void ActorImageSwicher::OnDeactivate() {
  if (incoming_ == nullptr || outgoing_ == nullptr) return;
  incoming_->Hide();
  outgoing_->Hide();
}

void ActorImageSwicher::Switch(int32_t actorType) {
  if (incoming_ == nullptr) {
    current_ = actorType;
    return;
  }
  if (current_ == -1) {
    outgoing_->Hide();
  } else {
    // Leaves from 640 to 670 starting at full alpha, whatever point an unfinished entrance had
    // reached.
    SlidePicture(*outgoing_, kHomeX, kHomeX + kSlide, kHomeY, 1.0f, 0.0f);
    outgoing_->SetImageIndex(current_);
    outgoing_->Show();
  }
  if (actorType == -1) {
    incoming_->Hide();
  } else {
    SlidePicture(*incoming_, kHomeX - kSlide, kHomeX, kHomeY, 0.0f, 1.0f);
    incoming_->SetImageIndex(actorType);
    incoming_->Show();
  }
  current_ = actorType;
}

void ActorImageSwicher::Replay() {
  if (incoming_ == nullptr) return;
  incoming_->SetScale(1.0f, 1.0f);
  incoming_->SetWorldPosition(kHomeX, kHomeY);
  incoming_->SetAlpha(0.0f);
  const int32_t shown = current_;
  // With nobody current, Switch hides the outgoing picture and plays only the entrance.
  current_ = -1;
  Switch(shown);
}

}  // namespace Orrin::UI
