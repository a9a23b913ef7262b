#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analytics/OutboxEventService.h"
#include "app/Options.h"
#include "content/SecureFile.h"
#include "monetization/HouseAdNetwork.h"
#include "monetization/LocalStore.h"
#include "platform/BuildSettings.h"
#include "platform/DeviceInfo.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextResources.h"
#include "platform/sdl/SdlApp.h"
#include "scenes/SceneCatalog.h"

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#include "app/web/BrowserStorage.h"
#endif

using namespace crostic;

namespace {

constexpr int BROKEN_INSTALL = 3;

// A broken install stops before anything touches the player's data or the puzzle cache: the
// log, the terminal and, with a window, a message box say what is wrong.
int StopBrokenInstall(const std::string& problem, bool headless) {
    const std::string message = "The game cannot start: " + problem + ".";
    Log::Error("crostic: {0}", message);
    std::fprintf(stderr, "crostic: %s\n", message.c_str());
    if (!headless) {
        SdlApp::ShowStartProblem(message);
    }
    return BROKEN_INSTALL;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> parsed =
        Options::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "crostic: %s\n%s", error.c_str(), Options::Usage().c_str());
        return 2;
    }
    Options options = *parsed;
    if (options.help) {
        std::fputs(Options::Usage().c_str(), stdout);
        return 0;
    }
    const std::filesystem::path source(CROSTIC_SOURCE_DIR);
    if (options.dataDir.empty()) {
        options.dataDir = SdlApp::DefaultDataDirectory();
    }
    if (options.contentDir.empty()) {
        options.contentDir = source / "content" / "resources";
    }
    if (options.settingsFile.empty()) {
        options.settingsFile = source / BuildSettings::DEFAULT_FILE;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    Log::OpenFile(options.dataDir / "game.log");

    BuildSettings settings = BuildSettings::Load(options.settingsFile);
    if (const std::string problem = SecureFile::SettingsProblem(settings); !problem.empty()) {
        return StopBrokenInstall(problem, options.headless);
    }
    PreferenceStore preferences(options.dataDir / "preferences.db");
#ifdef __EMSCRIPTEN__
    preferences.OnFlushed(BrowserStorage::WriteBack);
#endif
    TextResources resources(options.contentDir);
    PlatformServices services;
    services.preferences = &preferences;
    services.resources = &resources;
    services.settings = &settings;
    services.dataDirectory = options.dataDir;
    const std::optional<AdAnswer> adAnswer =
        HouseAdNetwork::ParseAnswer(options.adAnswer.empty() ? "fill" : options.adAnswer);
    if (!adAnswer) {
        std::fprintf(stderr, "crostic: --ad-answer needs fill, no-fill, request-error or show-error\n");
        return 2;
    }
    const std::unique_ptr<HouseAdNetwork> ads =
        HouseAdNetwork::FromSettings(settings, source / "assets" / "ads", *adAnswer);
    services.ads = ads.get();
    OutboxEventService::Config analyticsConfig =
        OutboxEventService::ConfigFromSettings(settings, options.dataDir);
    analyticsConfig.appVersion = CROSTIC_VERSION;
    analyticsConfig.platform = DeviceInfo::Query().platformName;
    analyticsConfig.openOutboxAtPump = true;
    OutboxEventService analytics(services, analyticsConfig);
    services.events = &analytics;

    SdlApp::Config config;
    config.headless = options.headless;
    // A headless run is a test or an automation script: it makes sure no frame skipped work it needed.
    config.checkSkippedDraws = options.headless;
    config.width = options.width;
    config.height = options.height;
    config.assetDirectory = source / "assets";
    config.screenshotFile = options.screenshotFile;
    config.scriptFile = options.scriptFile;
    config.frames = options.frames;
    config.frameLogFile = options.frameLogFile;
    // Automation never fills the player's own pictures folder.
    config.picturesDirectory =
        options.picturesDir.empty() && options.headless ? options.dataDir / "pictures" : options.picturesDir;
    if (options.headless && options.frames < 0 && options.scriptFile.empty()) {
        // Nobody is watching and nothing drives it: ten seconds of the game, then stop.
        config.frames = 600;
    }
    SdlApp app(services, config);
    if (!app.Open()) {
        return 1;
    }
    int exitCode = 0;
    {
        // The stand-in store outlives the runtime, whose shops talk to it until they are destroyed.
        std::unique_ptr<LocalStore> store =
            LocalStore::FromSettings(settings, options.dataDir, source / LocalStore::SIGNING_KEY_FILE);
        services.billing = store.get();
        Runtime runtime(services);
        RegisterScenes(runtime);
        // A script sees the first scene being built (its logs, its sounds).
        app.Attach(runtime);
        // What the start sets (first-run keys, counters, the analytics' ids) reaches the file in
        // one commit, after the first frame where there is a loop of our own.
        auto startUp = std::make_unique<PreferenceStore::FlushGroup>(preferences);
        runtime.LoadSceneNow(options.scene.empty() ? FirstSceneName() : options.scene);
#ifdef __EMSCRIPTEN__
        startUp.reset();
        // The browser owns the loop and calls a frame at a time; main stays here for good.
        BrowserLoop::Run(
            [&app, &analytics] {
                analytics.Pump();
                return app.Tick();
            },
            [&app, &preferences] {
                const int code = app.Finish();
                preferences.Flush();
                return code;
            });
#else
        bool running = app.Tick();
        startUp.reset();
        while (running) {
            analytics.Pump();
            running = app.Tick();
        }
        exitCode = app.Finish();
#endif
    }
    preferences.FlushAtQuit();
    return exitCode;
}
