#pragma once
// The old menus' services for a test: a fresh services record, scripted menu
// keys (ui_keys.h), a sprite drawer and a sound player that record what they
// are asked, and the menus' layout tables. install() puts them in place (in
// SetUp, after the base fixture's); remove() leaves no key, sprite or sound
// service behind (in TearDown, before the base fixture's), and the record
// brings the game's services back when the helper ends.
//
//   MenuTestServices menu_;                 // a fixture member
//   menu_.keys.frame({Orrin::UI::MenuOk});  // one update with OK held
#include "game/art/menuframes.h"
#include "game/services/gameservices.h"
#include "game/ui/uiservices.h"
#include "recording_sprite_draw.h"
#include "services_record.h"
#include "ui_fixture.h"
#include "ui_keys.h"

namespace orrin::test {

class MenuTestServices {
 public:
  void install() {
    keys.install();
    GameServices::getInstance().keys = &keys.keys();
    GameServices::getInstance().sprites = &sprites;
    Orrin::UI::UIServices::getInstance().sounds = &sounds;
    InitMenuLayoutTables();
  }
  void remove() {
    Orrin::UI::UIServices::getInstance().sounds = nullptr;
    Orrin::UI::UIServices::getInstance().keys = nullptr;
    GameServices::getInstance().keys = nullptr;
    GameServices::getInstance().sprites = nullptr;
  }

  ServicesRecord record;
  ScriptedMenuKeys keys;
  RecordingSoundPlayer sounds;
  RecordingSpriteDraw sprites;
};

}  // namespace orrin::test
