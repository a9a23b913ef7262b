#include "scenes/SceneCatalog.h"

#include "platform/Runtime.h"
#include "scenes/AnalyticsReporters.h"
#include "scenes/GameScene.h"
#include "scenes/GameScriptCommands.h"
#include "scenes/MenuScene.h"
#include "scenes/SaveWarning.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/TutorialScene.h"

namespace crostic {

namespace {

// Every game scene carries the analytics reporters, so they live from the first one loaded.
SceneBuilder WithAnalytics(void (*build)(ScreenObject&)) {
    return [build](ScreenObject& root) {
        AddAnalyticsReporters(root);
        build(root);
    };
}

}  // namespace

void RegisterScenes(Runtime& runtime) {
    runtime.RegisterScene("Menu", WithAnalytics(BuildMenuScene));
    runtime.RegisterScene("Game", WithAnalytics(BuildGameScene));
    runtime.RegisterScene("Tutorial", WithAnalytics(BuildTutorialScene));
    // A developer screen of the drawing layer's pieces; the automation tests use it.
    runtime.RegisterScene("Showcase", BuildShowcaseScene);
    SaveWarning::AddTo(runtime);
    GameScriptCommands::Register();
}

std::string FirstSceneName() {
    return "Menu";
}

}  // namespace crostic
