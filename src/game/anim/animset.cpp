/*
 * Runs a list of animated images against a clock, opening and closing play windows for their
 * track, cell and shader components and firing timed sound cues. A table of member pointers lets
 * the same helpers and loops serve the three components. Images, windows and cues are defined
 * first; FinishDefinition then sorts the images, so indexes taken earlier may no longer fit. Start
 * opens the windows due at time 0, and Update opens and closes the later ones and clears Playing
 * once no image is active. Started and ended bits on each image carry that progress between
 * frames.
 */
#include "game/anim/animset.h"

#include <algorithm>

namespace {

// The three components of an image, in the order a set handles them.
struct Component {
  uint32_t scheduled, repeat, started, ended;
  // Pointers to members, so image.*c.start reads the window of whichever component the entry
  // describes.
  float CAnimSetImage::*start;
  float CAnimSetImage::*end;
  void (CAnimImage::*begin)(bool loop);
  void (CAnimImage::*seek)(float seconds);
  void (*stop)(CAnimSetImage& image);
};

void stopTracks(CAnimSetImage& image) { image.StopAnim(); }
void stopCells(CAnimSetImage& image) { image.StopCellAnim(); }
void stopShaders(CAnimSetImage& image) { image.StopShaderAnim(); }

// The entries are positional: the four masks share one type, as do the two window fields, so
// swapping two of them would still compile.
constexpr Component kTrack{CAnimSetImage::AnimScheduled, CAnimSetImage::AnimRepeat,  CAnimSetImage::AnimStarted,
                           CAnimSetImage::AnimEnded,     &CAnimSetImage::animStart,  &CAnimSetImage::animEnd,
                           &CAnimImage::StartAnim,       &CAnimImage::SeekAnim,      &stopTracks};
constexpr Component kCell{CAnimSetImage::CellScheduled, CAnimSetImage::CellRepeat,   CAnimSetImage::CellStarted,
                          CAnimSetImage::CellEnded,     &CAnimSetImage::cellStart,   &CAnimSetImage::cellEnd,
                          &CAnimImage::StartCellAnim,   &CAnimImage::SeekCellAnim,   &stopCells};
constexpr Component kShader{CAnimSetImage::ShaderScheduled, CAnimSetImage::ShaderRepeat,  CAnimSetImage::ShaderStarted,
                            CAnimSetImage::ShaderEnded,     &CAnimSetImage::shaderStart,  &CAnimSetImage::shaderEnd,
                            &CAnimImage::StartShaderAnim,   &CAnimImage::SeekShaderAnim,  &stopShaders};
constexpr const Component* kComponents[] = {&kTrack, &kCell, &kShader};

// The advance makes up for opening late: a window at 0.5 s first seen at 0.52 s is sought 0.02 s
// in. Only the started bit is set; Start clears the ended bit itself.
void begin(CAnimSetImage& image, const Component& c, float advance) {
  (image.*c.begin)(image.Has(c.repeat));
  if (advance > 0.0f) (image.*c.seek)(advance);
  image.Mark(c.started, true);
}

void schedule(CAnimSetImage& image, const Component& c, float start, bool repeat, float end) {
  image.*c.start = start;
  image.*c.end = end;
  image.Mark(c.scheduled, true);
  image.Mark(c.repeat, repeat);
}

}  // namespace

// The set owns the image; the pointer survives later additions and the sort, until ClearImages.
CAnimSetImage* CAnimSet::AddImage() { return images_.emplace_back(std::make_unique<CAnimSetImage>(container_)).get(); }

void CAnimSet::AddSoundCue(uint8_t kind, uint16_t id, float time) {
  AnimSoundCue cue;
  cue.kind = kind;
  cue.id = id;
  cue.time = time;
  cues_.push_back(cue);
}

void CAnimSet::ScheduleAnim(size_t index, float start, bool repeat, float end) {
  CAnimSetImage* image = GetImage(index);
  // A trackless image may still have a window, which keeps it busy for a fixed time: 0 to 2 is
  // accepted, 0 to 0 is not.
  if (!image || (image->GetTracks().IsEmpty() && start >= end)) return;
  schedule(*image, kTrack, start, repeat, end);
}

void CAnimSet::ScheduleCellAnim(size_t index, float start, bool repeat, float end) {
  CAnimSetImage* image = GetImage(index);
  if (!image || image->GetCells().IsEmpty()) return;
  schedule(*image, kCell, start, repeat, end);
}

void CAnimSet::ScheduleShaderAnim(size_t index, float start, bool repeat, float end) {
  CAnimSetImage* image = GetImage(index);
  if (!image || image->GetShaderAnimCount() == 0) return;
  schedule(*image, kShader, start, repeat, end);
}

void CAnimSet::FinishDefinition() {
  images_.shrink_to_fit();
  std::stable_sort(images_.begin(), images_.end(),
                   [](const std::unique_ptr<CAnimSetImage>& a, const std::unique_ptr<CAnimSetImage>& b) {
                     return a->GetPriority() > b->GetPriority();
                   });
  cues_.shrink_to_fit();
}

void CAnimSet::ClearImages() {
  images_.clear();
  cues_.clear();
  cueTime_ = 0.0f;
  elapsed_ = 0.0f;
  priority_ = DefaultPriority;
  state_ = 0;
}

void CAnimSet::RewindCues() {
  cueTime_ = 0.0f;
  // Clock and bits go back together: with the bits left set, the cues would stay silent in the
  // next run.
  for (AnimSoundCue& cue : cues_) cue.flags = static_cast<uint8_t>(cue.flags & ~AnimSoundCue::Played);
}

void CAnimSet::Start() {
  state_ = static_cast<uint16_t>((state_ & ~(Hidden | Paused)) | Playing);
  elapsed_ = 0.0f;
  for (const std::unique_ptr<CAnimSetImage>& owned : images_) {
    CAnimSetImage& image = *owned;
    for (const Component* c : kComponents) {
      if (!image.Has(c->scheduled)) continue;
      const float start = image.*c->start;
      if (start <= 0.0f) {
        begin(image, *c, -start);
        image.Mark(c->ended, false);
      } else {
        c->stop(image);
        // A cell window in the future hides its image until it opens.
        if (c == &kCell) image.SetVisible(false);
        image.Mark(c->started | c->ended, false);
      }
    }
    // Comes after the loop because stopping the last component releases an on-demand image's
    // texture.
    image.LoadTexture();
  }
  RewindCues();
}

void CAnimSet::Stop() {
  state_ = static_cast<uint16_t>(state_ & ~(Playing | Paused));
  elapsed_ = 0.0f;
  for (const std::unique_ptr<CAnimSetImage>& image : images_) {
    image->StopAnim();
    image->StopCellAnim();
    image->StopShaderAnim();
    // The scheduled and repeat bits and the window times stay, so Start can run the same
    // definition again.
    image->Mark(CAnimSetImage::StartedAndEnded, false);
  }
  RewindCues();
}

void CAnimSet::Update(float dt, const SoundPlayer& playSound) {
  // Only the paused bit is tested here, not Playing.
  if (IsPaused()) return;
  elapsed_ += dt;
  bool active = false;
  for (const std::unique_ptr<CAnimSetImage>& owned : images_) {
    CAnimSetImage& image = *owned;
    // Runs before any window opens, so a component begun below advances by its overshoot alone and
    // not by dt as well.
    image.Update(dt);
    bool busy = false;
    // Track and cell windows keep the image busy while they are open.
    for (const Component* c : {&kTrack, &kCell}) {
      if (!image.Has(c->scheduled)) continue;
      const float start = image.*c->start;
      const float end = image.*c->end;
      if (!image.Has(c->started)) {
        if (elapsed_ >= start) begin(image, *c, elapsed_ - start);
        // Busy even if the end has passed too: with a window of 0.1 to 0.2 and a first dt of 0.5,
        // it opens now and closes on the next update.
        busy = true;
      } else if (!image.Has(c->ended) && end > 0.0f) {
        if (elapsed_ < end) {
          busy = true;
        } else {
          c->stop(image);
          image.Mark(c->ended, true);
        }
      }
    }
    // An open or pending shader window keeps the set active by itself.
    if (image.Has(kShader.scheduled)) {
      if (!image.Has(kShader.started)) {
        if (elapsed_ >= image.shaderStart) begin(image, kShader, elapsed_ - image.shaderStart);
        active = true;
        // Skips the idle check below, which would stop all three components while the shader
        // window is pending or open.
        continue;
      }
      if (!image.Has(kShader.ended) && image.shaderEnd > 0.0f) {
        if (elapsed_ < image.shaderEnd) {
          active = true;
          continue;
        }
        image.StopShaderAnim();
        image.Mark(kShader.ended, true);
      }
    }
    if (busy || image.IsPlaying()) {
      active = true;
    } else if (!image.Has(CAnimSetImage::AllEnded)) {
      image.StopAnim();
      image.StopCellAnim();
      image.StopShaderAnim();
      image.Mark(CAnimSetImage::AllEnded, true);
    }
  }
  if (!active) SetState(Playing, false);

  cueTime_ += dt;
  for (AnimSoundCue& cue : cues_) {
    // A cue due exactly now plays. After a long frame, all overdue cues play in the order they
    // were added, not by time.
    if ((cue.flags & AnimSoundCue::Played) != 0 || cue.time > cueTime_) continue;
    if (playSound) playSound(cue.kind, cue.id);
    // Marked even without a player, so the cue is used up for this run.
    cue.flags = static_cast<uint8_t>(cue.flags | AnimSoundCue::Played);
  }
}

void CAnimSet::Draw(Orrin::Graphics::IOrrinSpriteDraw* draw) {
  if (!IsVisible()) return;
  const ImageOrigin origin{x_, y_};
  for (const std::unique_ptr<CAnimSetImage>& image : images_) image->Draw(draw, &origin);
}

float CAnimSet::GetDuration() const {
  float duration = 0.0f;
  for (const std::unique_ptr<CAnimSetImage>& owned : images_) {
    const CAnimSetImage& image = *owned;
    for (const Component* c : kComponents) {
      if (!image.Has(c->scheduled)) continue;
      const float end = image.*c->end;
      float length = 0.0f;
      if (end > 0.0f) {
        // The end already counts from the set's start, so the window's start is not added. It is
        // tested before repeat: a looping window ending at 3 counts as 3.
        length = end;
      } else if (image.Has(c->repeat)) {
        return EndlessTime;
      } else {
        float own = 0.0f;
        if (c == &kTrack) own = image.GetTracks().GetLength();
        if (c == &kCell) own = image.GetCells().GetLength();
        if (c == &kShader) own = image.GetShaderAnimLength();
        if (own >= EndlessTime) return EndlessTime;
        // Start 0.5 with a length of 1.5 gives 2; a start of -0.5 gives 1, as that part is
        // skipped.
        length = image.*c->start + own;
      }
      duration = std::max(duration, length);
    }
  }
  return duration;
}
