#include "scenes/SceneCatalog.h"

#include "platform/Runtime.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptCommands.h"
#include "scenes/MenuScene.h"
#include "scenes/SaveWarning.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/TutorialScene.h"

namespace crostic {

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene("Menu", BuildMenuScene);
    runtime.RegisterScene("Game", BuildGameScene);
    runtime.RegisterScene("Tutorial", BuildTutorialScene);
    // A developer screen of the drawing layer's pieces; the automation tests use it.
    runtime.RegisterScene("Showcase", BuildShowcaseScene);
    SaveWarning::AddTo(runtime);
    GameScriptCommands::Register();
}

std::string FirstSceneName() {
    return "Menu";
}

}  // namespace crostic
