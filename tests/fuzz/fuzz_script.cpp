// An automation script of any text, run against the real game (its scenes on the small fixture)
// for a bounded number of frames.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScriptHooks.h"
#include "platform/ScriptRunner.h"
#include "platform/TextResources.h"
#include "scenes/SceneCatalog.h"

using namespace crostic;

namespace {

constexpr int MAX_FRAMES = 240;

class NoScreen : public ScriptHooks {
  public:
    bool Shot(const std::string&, std::string& error) override {
        error = "no screen while fuzzing";
        return false;
    }
};

struct Install {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("crostic-fuzz-script-" + std::to_string(getpid()));
    std::unique_ptr<PreferenceStore> preferences;
    TextResources resources{std::filesystem::path(CROSTIC_SOURCE_DIR) / "tests/fixtures/small"};
    BuildSettings settings =
        BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / BuildSettings::DEFAULT_FILE);
    PlatformServices services;

    Install() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        preferences = std::make_unique<PreferenceStore>(root / "preferences.db");
        services.preferences = preferences.get();
        services.resources = &resources;
        services.settings = &settings;
        services.dataDirectory = root;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsole(false);
    static Install install;
    NoScreen screen;
    std::ostringstream out;
    std::ostringstream err;
    Runtime runtime(install.services);
    RegisterScenes(runtime);
    // A script's kill ends the process as the system would; the fuzzer has to outlive its inputs.
    ScriptRunner::RegisterGameCommand("kill", [](const std::string&, std::string& error) {
        error = "no kill while fuzzing";
        return false;
    });
    runtime.LoadSceneNow(FirstSceneName());
    {
        ScriptRunner script(runtime, screen, out, err);
        script.LoadText(std::string(reinterpret_cast<const char*>(data), size));
        for (int frame = 0; frame < MAX_FRAMES && !script.Finished() && !runtime.QuitRequested(); ++frame) {
            script.Step();
            runtime.Frame(1.0 / 60.0);
        }
    }
    return 0;
}
