// A level's cache file as found on the device (damaged, foreign, or ours): decrypted and read by
// the loader's direct load, which must either give a puzzle with four clues or nothing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/PuzzleLoader.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextResources.h"

using namespace crostic;

namespace {

// One game world for the whole run: its loader reads data_1.bin of a folder of its own.
struct World {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("crostic-fuzz-cache-" + std::to_string(getpid()));
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<TextResources> resources;
    BuildSettings settings;
    PlatformServices services;
    std::unique_ptr<Runtime> runtime;
    PuzzleLoader* loader = nullptr;

    World() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content");
        // No levels: a rebuild the loader starts for a bad file ends at once.
        std::ofstream(root / "content" / "Main.json") << "[]";
        std::ofstream(root / "content" / "Trivia.json") << "[]";
        preferences = std::make_unique<PreferenceStore>(root / "preferences.db");
        preferences->SetInt(PuzzleLoader::GAME_INITIALIZED_KEY, 1);
        resources = std::make_unique<TextResources>(root / "content");
        settings =
            BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / BuildSettings::DEFAULT_FILE);
        services.preferences = preferences.get();
        services.resources = resources.get();
        services.settings = &settings;
        services.dataDirectory = root / "data";
        runtime = std::make_unique<Runtime>(services);
        runtime->RegisterScene("Cache", [this](ScreenObject& scene) {
            loader = &scene.CreateChild("Loader").AddComponent<PuzzleLoader>();
        });
        runtime->LoadSceneNow("Cache");
        runtime->Frame(1.0 / 60.0);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsole(false);
    static World world;
    const std::filesystem::path file = world.loader->LevelFilePath(1);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const auto puzzle = world.loader->LoadPuzzleFromJson(1);
    if (puzzle != nullptr && (!puzzle->entries || puzzle->entries->size() != PuzzleLoader::CLUE_COUNT)) {
        std::abort();
    }
    // Let a rebuild it started run to its end.
    for (int i = 0; i < 3; ++i) {
        world.runtime->Frame(1.0 / 60.0);
    }
    return 0;
}
