// The game manager's start-up of the scripted animations: the AnimSys state
// over the library files, the enumerations the scripts name things by, then
// the effect sets and scripts of "animation.spk".
#include "game/anim/animcontainer.h"
#include "game/app/animscriptenums.h"
#include "game/app/gamemanager.h"
#include "game/app/mainapp.h"
#include "game/files/filesystem.h"
#include "game/script/scriptmanager.h"

bool CGameManager::createAnimationScripts() {
  const int group = static_cast<int>(FileGroup::Animation);
  ScriptManager* scripts = CAnimContainer::getInstance().createScriptManager(group, CAnimContainer::kLibrarySubgroup);
  if (scripts == nullptr) {
    CMainApp::reportError("createScriptManager failed : %d, %d", group, CAnimContainer::kLibrarySubgroup);
    return false;
  }
  lua_State* L = scripts->GetState();
  PublishAnimScriptEnums(L);
  return true;
}

bool CGameManager::loadAnimationSets() {
  const int group = static_cast<int>(FileGroup::Animation);
  CAnimContainer& anims = CAnimContainer::getInstance();
  if (!anims.Load(group, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup)) {
    CMainApp::reportError("AnimContainer load failed : %d, %d, %d", group, CAnimContainer::kSetSubgroup,
                          CAnimContainer::kScriptSubgroup);
    return false;
  }
  // The loading gauge shows while this effect plays, over the first frames
  // while the resident textures load in the background.
  anims.Play(static_cast<unsigned>(eAnim::WakeUpNowLoading), 0.0f, 0.0f);
  return true;
}
