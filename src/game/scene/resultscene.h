#pragma once
// CResultScene (scene id 5): a scene that shows and does nothing. The factory
// can make it; no scene of the game changes to it. Main thread only.
#include "engine/scene/scenebase.h"

class CResultScene : public Orrin::SceneController::QzSceneBase {};
