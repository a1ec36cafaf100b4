#pragma once
// Two standing pictures of which one, the incoming one, shows the current
// character. Switch slides the old character out to the right while it
// fades and the new one in from the left while it fades in (0.1 s each);
// switching quickly restarts both slides from their start. Activated, the
// switcher plays the current character's entrance again. Main thread only.
#include <cstdint>
#include <initializer_list>

#include "game/ui/uiobject.h"

namespace Orrin::UI {

class ActorImage;
class ITween;

// Starts the tweens together from their start, once, over `seconds` with the easing.
void PlayTogether(std::initializer_list<ITween*> tweens, float seconds, int32_t easing);
// The select screens' picture slide: along x in canvas space at y, the alpha
// between the two values, 0.1 s sine-out, restarted from its start.
void SlidePicture(ActorImage& picture, float fromX, float toX, float y, float fromAlpha, float toAlpha);

// (The class name is spelled so: it is the node's identity.)
class ActorImageSwicher : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ActorImageSwicher");
  // The home of both pictures, in canvas coordinates.
  static constexpr float kHomeX = 640.0f;
  static constexpr float kHomeY = 0.0f;
  // How far a picture slides in or out.
  static constexpr float kSlide = 30.0f;
  static constexpr float kSlideSeconds = 0.1f;

  ActorImageSwicher();
  ~ActorImageSwicher() override;

  void Build() override;
  // Replays the current character's entrance.
  void OnActivate() override;
  // Hides both pictures.
  void OnDeactivate() override;

  // Shows the actor type (-1: nobody), the previous one leaving.
  void Switch(int32_t actorType);
  // The entrance of the current character again, from a reset picture.
  void Replay();

  int32_t GetCurrent() const { return current_; }
  ActorImage* GetIncoming() const { return incoming_; }
  ActorImage* GetOutgoing() const { return outgoing_; }

 private:
  int32_t current_ = -1;
  ActorImage* incoming_ = nullptr;
  ActorImage* outgoing_ = nullptr;
};

}  // namespace Orrin::UI
