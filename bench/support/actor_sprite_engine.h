#pragma once
// A frame's worth of actor drawing on the null device: the run folder's
// archives mounted (the actors' frame lists), the game's texture container
// on null textures of 512 x 512 for the actor sheets and every picture of
// the effect registry, and the actors' services pointed at it. All of it is put back
// when the engine goes.
#include "game/actor/actorservices.h"
#include "game/resource/effecttextures.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "null_engine.h"
#include "null_textures.h"
#include "run_archives.h"

namespace orrin::bench {

struct ActorSpriteEngine : NullEngine {
  ActorSpriteEngine() : NullEngine(8 << 20) {
    ok = ready && archives.ok;
    if (!ok) return;
    CTextureContainer& container = CTextureContainer::getInstance();
    container.setSource(&source);
    container.setLowSpec(true);
    ok = container.initialize() && addTextureGroups(container);
    ActorServices::getInstance().textures = &container;
  }
  ~ActorSpriteEngine() {
    ActorServices::getInstance() = ActorServices{};
    CTextureContainer::getInstance().finalize();
    CTextureContainer::getInstance().setSource(nullptr);
  }

  RunArchives archives;
  NullTextures source{{{FileGroup::ActorTp, 512}, {FileGroup::Effects, kEffectTexCount}}, {{FileGroup::ActorTp, 2}, {FileGroup::Effects, 1}}, 512, 512};
  bool ok = false;
};

}  // namespace orrin::bench
