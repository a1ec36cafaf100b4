#pragma once
// A test's own services record: a fresh GameServices holding only the
// options and key bindings the application object would own, at their
// defaults, for the helper's life (a game manager made meanwhile adds its
// services to it); the record as it was comes back at the end.
//
//   orrin::test::ServicesRecord services_;   // a fixture member
//   services_.setting.musicVolume = 40;      // the game reads it
#include "game/save/gamesetting.h"
#include "game/save/keyconfig.h"
#include "game/services/gameservices.h"

namespace orrin::test {

class ServicesRecord {
 public:
  ServicesRecord() : saved_(GameServices::getInstance()) {
    GameServices& record = GameServices::getInstance();
    record = GameServices{};
    record.setting = &setting;
    record.keyConfig = &keyConfig;
  }
  ~ServicesRecord() { GameServices::getInstance() = saved_; }
  ServicesRecord(const ServicesRecord&) = delete;
  ServicesRecord& operator=(const ServicesRecord&) = delete;

  GameSetting setting;
  GameKeyConfigSetting keyConfig;

 private:
  GameServices saved_;
};

}  // namespace orrin::test
