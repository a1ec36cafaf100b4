/*
 * Carries the behaviour that all floor features share and passes whatever differs between kinds to
 * the owned ILandformImpl. The type must be set before Setup, because it selects both the
 * implementation and the table row that supplies texture and animations. From then on Update
 * advances the layer clocks, and Draw and DrawSprite turn those clocks into a frame of the sprite
 * sheet. Events from actors, attacks and the turn cycle go through QueueHook, which wraps a member
 * function of the implementation in an action. Thrown items and deaths are instead handed to the
 * implementation directly.
 */
#include "game/dungeon/landform.h"

#include <cmath>
#include <random>

#include "engine/graphics/ispritedraw.h"
#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/turnmanager.h"
#include "game/files/textkeytables.h"
#include "game/resource/texturecontainer.h"
#include "game/state/consttext.h"
#include "game/state/gamerandom.h"
#include "vx/system/logging.h"

namespace {

using LandformHookAction = CCmdAction<ILandformImpl, IGameObj>;

// The turn manager's answer wins whenever one exists; the floor flag is consulted only in its
// absence.
bool LandformTimeStopped() {
  if (const TurnManager* turns = TurnManager::FindInstance()) return turns->IsTimeStopped();
  return (GetFloorFlags() & FloorFlagTimeStopped) != 0;
}

// A uniform draw in [0, 1) from the game generator, under its lock.
float CanonicalDraw() {
  return GameRandom::Instance().withEngine(
      [](std::mt19937& engine) { return std::generate_canonical<float, 24>(engine); });
}

}  // namespace

// The type check comes before the table lookup, so a kind without an owner, which counts as type
// -1, never indexes the name table.
std::string ILandformImpl::GetName() const {
  const int32_t type = owner_ ? owner_->GetLandformType() : -1;
  if (!IsLandformType(type)) return {};
  return GetConstText(Orrin::Tables::g_pszLandformName[static_cast<size_t>(type)]);
}

CLandform::CLandform(std::unique_ptr<ILandformImpl> impl) : impl_(std::move(impl)) {
  if (impl_) impl_->owner_ = this;
}

CLandform::~CLandform() = default;

std::string CLandform::GetName() const { return impl_ ? impl_->GetName() : std::string(); }

// Const callers get here too, which is why the flag is mutable. It limits the log to one line per
// landform, even if a bad index is asked for on each frame.
bool CLandform::IsLayerIndex(int index) const {
  if (index == 0 || index == 1) return true;
  if (!layerRefusalLogged_) {
    layerRefusalLogged_ = true;
    VX_LOG_ERROR << "Landform " << landformType_ << ": layer " << index << " asked for; a landform has layers 0 and 1";
  }
  return false;
}

// A refused index still yields a writable layer. It is blanked on each refusal, so values written
// by one caller do not reach the next, and a reference kept from an earlier refusal sees its
// values reset.
LandformLayer& CLandform::GetLayer(int index) {
  if (IsLayerIndex(index)) return layers_[index];
  spareLayer_ = {};
  return spareLayer_;
}

const LandformLayer& CLandform::GetLayer(int index) const {
  static const LandformLayer kBlankLayer{};
  return IsLayerIndex(index) ? layers_[index] : kBlankLayer;
}

std::unique_ptr<ILandformImpl> CLandform::CreateImpl() { return MakeLandformImpl(*this, landformType_); }

// The implementation's Setup has to stay last: kinds change layer sizes and offsets there, and the
// defaults written in the loop would otherwise overwrite them.
void CLandform::Setup(CDungeonMap* map) {
  map_ = map;
  impl_ = CreateImpl();
  for (LandformLayer& layer : layers_) {
    // These defaults make a layer cover one 100 pixel square from the object's position: the left
    // edge is x - 100 * 0.5 + 50 = x and the right edge is x + 100.
    layer.pivotX = 0.5f;
    layer.pivotY = 0.5f;
    layer.width = 100;
    layer.height = 100;
    layer.offsetX = 50;
    layer.offsetY = 50;
  }
  InitLayers();
  if (const LandformTypeInfo* row = FindLandformTypeInfo(landformType_)) SetTexture(row->textureId);
  if (impl_) impl_->Setup();
}

void CLandform::OnPlaced() {
  if (impl_) impl_->OnPlaced();
}

void CLandform::InitLayers() {
  const LandformTypeInfo* row = FindLandformTypeInfo(landformType_);
  for (int i = 0; i < 2; ++i) {
    LandformLayer& layer = layers_[i];
    const LandformFrameAnim* anim = row ? row->layers[i] : nullptr;
    // A layer without an animation, or with a rate of zero, is switched off here, which also keeps
    // zero out of the divisions below.
    if (!anim || anim->fps == 0) {
      layer.active = 0;
      layer.time = 0.0f;
      layer.period = 0.0f;
      continue;
    }
    const int span = std::abs(static_cast<int>(anim->lastFrame) - static_cast<int>(anim->firstFrame));
    const float fps = static_cast<float>(anim->fps);
    float period = static_cast<float>(span + 1) / fps;
    // The way back shows only the frames between the two ends, so neither end is held twice.
    // Frames 0 to 3 at 10 fps take 0.4 s forward plus 0.2 s back, 0.6 s in all. With a span of 1
    // there is nothing in between and nothing is added.
    if ((anim->flags & LandformAnimPingPong) && span > 1) period = static_cast<float>(span - 1) / fps + period;
    layer.active = 1;
    layer.period = period;
    // A random starting point keeps landforms of one type from moving in step. The draw comes from
    // the shared game generator, so adding or dropping one shifts the results of later draws.
    layer.time = CanonicalDraw() * period;
  }
}

// The "no texture" value returns early and leaves the held picture alone. A missing container or a
// failed load does reach the final move, so the earlier picture is then replaced by an empty
// handle.
void CLandform::SetTexture(uint16_t textureId) {
  if (textureId >= LandformNoTexture) return;
  // The floor objects' container; without one the landform keeps no picture.
  CTextureContainer* container = ActorServices::getInstance().textures;
  TextureEntry* entry =
      container ? container->getTexture(LandformTextureGroup, textureId, LandformTextureLoadFlags) : nullptr;
  TextureHandlePtr held(container);
  held.Assign(entry);
  if (entry) container->releaseTexture(entry);  // the handle holds the one reference
  texture_ = std::move(held);
}

// The offset counts from the type's own texture id, not from the picture now held, so repeated
// calls do not add up: with a base of 40, offset 2 gives 42 each time.
void CLandform::SetFrameOffset(int offset) {
  const LandformTypeInfo* row = FindLandformTypeInfo(landformType_);
  if (!row || row->textureId >= LandformNoTexture) return;
  // The sum is kept as an int so that a negative or too large id is caught before it is narrowed
  // to 16 bits.
  const int id = row->textureId + offset;
  if (id < 0 || id >= LandformNoTexture) {
    VX_LOG_ERROR << "Landform " << landformType_ << ": picture offset " << offset << " is out of range";
    return;
  }
  SetTexture(static_cast<uint16_t>(id));
}

// While time is stopped the layers hold their frame, but the implementation is still called, with
// a step of 0.
void CLandform::Update(float frameTime) {
  const float dt = LandformTimeStopped() ? 0.0f : frameTime;
  for (LandformLayer& layer : layers_) {
    if (!layer.active) continue;
    layer.time += dt;
    // Subtracting whole periods keeps the remainder, so a long frame does not restart the cycle:
    // at 0.5 s with a 0.6 s period, a step of 0.9 s gives 1.4 and ends at 0.2. Without the test
    // for a positive period the loop would not end for a period of 0.
    if (layer.period > 0.0f) {
      while (layer.time >= layer.period) layer.time -= layer.period;
    }
  }
  if (impl_) impl_->UpdateFrame(dt);
}

// The implementation is asked first and can replace layer 0 altogether. DrawSprite does not ask
// it, so the ground layer is drawn either way.
void CLandform::Draw(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  if (impl_ && impl_->DrawCustom(drawer, camera)) return;
  const LandformTypeInfo* row = FindLandformTypeInfo(landformType_);
  if (row && layers_[0].active && row->layers[0]) DrawAnimLayer(*row, *row->layers[0], layers_[0], drawer, camera);
}

void CLandform::DrawSprite(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  const LandformTypeInfo* row = FindLandformTypeInfo(landformType_);
  if (row && layers_[1].active && row->layers[1]) DrawAnimLayer(*row, *row->layers[1], layers_[1], drawer, camera);
}

CLandform* LiveLandformOn(const CCell* cell) {
  auto* landform = cell != nullptr ? static_cast<CLandform*>(cell->GetObj(eGameObjType::Landform)) : nullptr;
  return landform != nullptr && !landform->IsReleased() && landform->GetImpl() != nullptr ? landform : nullptr;
}

int LandformAnimFrame(const LandformFrameAnim& anim, float time) {
  const int n = static_cast<int>(static_cast<float>(anim.fps) * time);
  const int first = anim.firstFrame;
  const int last = anim.lastFrame;
  const bool pingPong = (anim.flags & LandformAnimPingPong) != 0;
  if (first < last) {
    // Past the last frame a ping-pong animation is mirrored at its end. For frames 0 to 3 at 10
    // fps, 0.45 s gives n = 4, so the frame is 2 * 3 - 4 = 2. Without ping-pong the last frame is
    // held.
    const int frame = first + n;
    if (frame <= last) return frame;
    return pingPong ? std::max(2 * last - frame, first) : last;
  }
  int frame = last - n;
  if (frame < first) frame = pingPong ? 2 * first - frame : first;
  return frame;
}

void CLandform::DrawAnimLayer(const LandformTypeInfo& row, const LandformFrameAnim& anim, const LandformLayer& layer,
                              Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) {
  // The frame size test also protects the divisions by width and height further down.
  if (!drawer || !texture_ || anim.frameWidth <= 0 || anim.frameHeight <= 0) return;
  vx::Texture* texture = texture_.resolve();
  if (!texture) return;
  const int columns = std::max(1, row.textureWidth / anim.frameWidth);
  // The sheet is read as a grid, row by row, and originX moves the start by whole columns. On a
  // 512 pixel wide sheet with 128 pixel frames there are 4 columns, so frame 5 lies in column 1 of
  // row 1.
  const int frame = LandformAnimFrame(anim, layer.time) + anim.originX / anim.frameWidth;
  const float left = static_cast<float>(anim.frameWidth * (frame % columns));
  const float top = static_cast<float>((frame / columns) * anim.frameHeight + anim.originY);
  const float w = anim.frameWidth;
  const float h = anim.frameHeight;
  // The pivot is given in pixels of the source frame, while the layer's width and height are the
  // size on screen, hence the scale factors: a 128 pixel frame drawn 100 wide is scaled by
  // 0.78125.
  drawer->drawSprite(texture, pixelPos_.x - camera.x + layer.offsetX, pixelPos_.y - camera.y + layer.offsetY, left, top,
                     left + w, top + h, w * layer.pivotX, h * layer.pivotY, layer.width / w * scaling_.x,
                     layer.height / h * scaling_.y, rotation_);
}

// Without custom bounds the active layer with the largest area decides. On equal areas layer 0
// stays chosen, because a later layer must be strictly larger.
void CLandform::GetBounds(BoundsRect& out, const FloatPoint& position) const {
  if (impl_ && impl_->GetCustomBounds(out, position)) return;
  const LandformLayer* chosen = nullptr;
  int area = 0;
  for (const LandformLayer& layer : layers_) {
    const int a = layer.width * layer.height;
    if (layer.active && a > 0 && (!chosen || a > area)) {
      chosen = &layer;
      area = a;
    }
  }
  if (!chosen) {
    // No drawn layer: the landform's own cell.
    out = {position.x, position.y, position.x + CellPixels, position.y + CellPixels};
    return;
  }
  out.x0 = position.x - chosen->width * chosen->pivotX + chosen->offsetX;
  out.y0 = position.y - chosen->height * chosen->pivotY + chosen->offsetY;
  out.x1 = out.x0 + chosen->width;
  out.y1 = out.y0 + chosen->height;
}

// The action gets a plain pointer to the implementation and the landform keeps ownership. Setup
// replaces that object, so it must not be run while an action still refers to the old one.
bool CLandform::QueueHook(Hook hook, IGameObj* subject) {
  if (!impl_) return false;
  return CActionManager::GetInstance()->AddAction(std::make_unique<LandformHookAction>(subject, impl_.get(), hook));
}

bool CLandform::OnLandformHookA(IGameObj* player) { return QueueHook(&ILandformImpl::OnActionKey, player); }

bool CLandform::AffectObject(IGameObj* object) { return QueueHook(&ILandformImpl::AffectObject, object); }

bool CLandform::OnObjectLeave(IGameObj* object) { return QueueHook(&ILandformImpl::OnObjectLeave, object); }

bool CLandform::TakeHit(IGameObj* attacker) { return QueueHook(&ILandformImpl::OnAttacked, attacker); }

// Here true means the landform took the strike, whatever the queued OnBroken answers; the other
// wrappers return the result of queuing. The object type is checked before the cast to CActor.
bool CLandform::TakePlayerStrike(IGameObj* attacker) {
  if (!impl_ || !attacker || !impl_->CanBeAttacked(attacker)) return false;
  if (attacker->GetGameObjType() != eGameObjType::Actor) return false;
  if (static_cast<const CActor*>(attacker)->category_ != eActorCategory::Player) return false;
  QueueHook(&ILandformImpl::OnBroken, attacker);
  return true;
}

// A turn has no acting object, so the landform passes itself as the subject.
bool CLandform::QueueTurnUpdate() { return QueueHook(&ILandformImpl::UpdateTurn, this); }

// This runs at once on the caller's command controller instead of queuing an action, so the kind's
// steps join the throw that is already playing.
bool CLandform::CatchThrownItem(CCommandController& commands, CItem* item, CActor* thrower, int range, float delay) {
  if (!impl_ || !impl_->CatchesThrownItems()) return false;
  return impl_->OnThrownItemLands(commands, item, thrower, range, delay);
}

void CLandform::CallImplSlot6(const std::vector<DeadInfo>& deaths) {
  if (impl_) impl_->OnActorsDied(deaths);
}
