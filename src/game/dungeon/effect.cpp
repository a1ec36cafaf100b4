/*
 * Plays one table row as a timed run of frames. SetEffectType binds the row and its picture,
 * SetAnim then resets the clock and the loop count from that row, Update advances the clock and
 * decides what the end of a play means, and Draw turns the clock into a source rectangle through
 * GetAtlasFrame. SetAnim has to come after SetEffectType, since without a row it does nothing. A
 * curAnim_ of -1 stops both updating and drawing.
 */
#include "game/dungeon/effect.h"

#include <algorithm>

#include "engine/graphics/ispritedraw.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/script/luahelpers.h"

namespace {

// Half a texel off the frame's right and bottom edges, so a neighbouring
// frame never bleeds in.
constexpr float FrameEdgeInset = 0.5f;

}  // namespace

CEffect::CEffect(CTextureContainer* container) : container_(container), texture_(container) {}

void CEffect::SetEffectType(int type) {
  effectType_ = type;
  row_ = GetEffectTableRow(type);
  if (!row_) {
    texture_.Reset();
    return;
  }
  TextureEntry* entry = container_ ? container_->getTexture(TextureGroup, row_->texture, 0) : nullptr;
  texture_.Assign(entry);
  if (entry) container_->releaseTexture(entry);  // the handle holds the one reference
}

float CEffect::GetDuration(int type) {
  const EffectTableRow* row = GetEffectTableRow(type);
  // Both counts are cast first so that the fraction survives: 12 frames at 8 per second last 1.5
  // seconds, not 1.
  return row ? static_cast<float>(row->frameCount) / static_cast<float>(row->framesPerSecond) : 0.0f;
}

void CEffect::SetAnim(int animation) {
  if (!row_) return;
  prevAnim_ = curAnim_;
  nextAnim_ = -1;
  curAnim_ = static_cast<int16_t>(animation);
  loopCount_ = row_->loopCount;
  animTime_ = 0.0f;
  animPaused_ = 0;
  animLength_ = GetDuration(effectType_);
}

bool CEffect::IsStopAnim() const { return animTime_ >= animLength_ && loopCount_ <= 0; }

void CEffect::Update(float frameTime) {
  if (curAnim_ == -1 || animPaused_) return;
  animTime_ += frameTime * animSpeed_;
  if (animTime_ >= animLength_) {
    bool finished;
    // A count of 0 means the last play has already ended and is being held; a negative count never
    // finishes and is not counted down.
    if (loopCount_ <= 0) {
      finished = loopCount_ == 0;
    } else {
      finished = loopCount_ == 1;
      --loopCount_;
    }
    if (finished && playOnce_) {
      curAnim_ = -1;
      CGameObjManager::GetInstance()->Release(this);
    } else if (finished) {
      animTime_ = animLength_;
    } else if (animLength_ > 0.0f) {
      // A loop start at or past the last frame would never rewind below the
      // length: it counts as no loop start.
      const bool rewindToStart = row_ && loopStartFrame_ > 0 && loopStartFrame_ < row_->frameCount;
      const float start = rewindToStart ? static_cast<float>(loopStartFrame_) / row_->framesPerSecond : 0.0f;
      do {
        // The overshoot is kept so the rhythm does not drift. With 10 frames at 10 per second and
        // loop start 4, a time of 1.25 becomes 0.65, which is frame 6. A long frame time may need
        // several passes, yet it uses up one loop.
        animTime_ = animTime_ - animLength_ + start;
      } while (animTime_ >= animLength_);
    }
  }
  if (followed_) {
    // The followed object's own offset is taken out before this one's is added: 110 with an offset
    // of 10, and -4 here, gives 96.
    pixelPos_.x = followed_->pixelPos_.x - followed_->pixelOffset_.x + pixelOffset_.x;
    pixelPos_.y = followed_->pixelPos_.y - followed_->pixelOffset_.y + pixelOffset_.y;
  }
}

int CEffect::GetAtlasFrame() const {
  if (curAnim_ == -1 || !row_) return -1;
  // A held effect sits at its full length, where 10 frames at 10 per second compute frame 10; the
  // clamp brings that back to 9, which reversed play turns into 0.
  int frame = std::min(static_cast<int>(row_->framesPerSecond * animTime_), row_->frameCount - 1);
  frame = std::max(frame, 0);
  if (reversed_) frame = row_->frameCount - frame - 1;
  return row_->sequence[frame];
}

void CEffect::Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& cameraCorner) {
  const int atlasFrame = GetAtlasFrame();
  if (atlasFrame < 0 || !drawer) return;
  const float frameWidth = row_->frameWidth;
  const float frameHeight = row_->frameHeight;
  // Atlas frames run left to right, then down: frame 7 in 5 columns is column 2, row 1.
  const float sourceX = frameWidth * static_cast<float>(atlasFrame % row_->columns);
  const float sourceY = frameHeight * static_cast<float>(atlasFrame / row_->columns);
  const int previousBlend = drawer->getBlendKind();
  drawer->setBlendKind(blendMode_);
  // Handed over blue first, as the actors' drawing does.
  const uint32_t color = GetColor();
  drawer->setColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f, static_cast<float>((color >> 8) & 0xFF) / 255.0f,
                   static_cast<float>(color & 0xFF) / 255.0f, static_cast<float>(color >> 24) / 255.0f);
  if (vx::Texture* texture = texture_.resolve()) {
    drawer->drawSprite(texture, pixelPos_.x - cameraCorner.x, pixelPos_.y - cameraCorner.y, sourceX, sourceY,
                       sourceX + frameWidth - FrameEdgeInset, sourceY + frameHeight - FrameEdgeInset,
                       frameWidth * centre_.x, frameHeight * centre_.y, scaling_.x, scaling_.y, rotation_);
  }
  drawer->setBlendKind(previousBlend);
  drawer->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CEffect::GetBounds(BoundsRect& out, const FloatPoint& position) const {
  if (!row_) {
    out = {};
    return;
  }
  out.x0 = position.x - row_->frameWidth * centre_.x;
  out.y0 = position.y - row_->frameHeight * centre_.y;
  out.x1 = out.x0 + row_->frameWidth;
  out.y1 = out.y0 + row_->frameHeight;
}

void LuaExportEffectType(lua_State* L) {
  const std::span<const char* const> names = GetEffectTypeNames();
  LuaExportEnum(L, "eEffectType", "MaxEffect", static_cast<int>(names.size()), names.data());
}
