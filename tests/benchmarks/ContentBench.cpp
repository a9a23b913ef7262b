// The puzzle cache: the first-launch build of 150 level files, and one level load (decrypt, parse,
// choose four clues from a pool of 1,000 rows).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

#include "../platform/TempDir.h"
#include "content/PuzzleLoader.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextResources.h"
#include "puzzle/ContentLimits.h"

using namespace crostic;

namespace {

constexpr int LEVELS = 150;
constexpr int TRIVIA_ROWS = 1000;

// A game install with content of the real size, its runtime and the loader's scene.
class Install {
  public:
    Install() {
        Log::SetConsole(false);
        const std::filesystem::path content = dir.Path() / "content";
        const std::filesystem::path data = dir.Path() / "data";
        std::filesystem::create_directories(content);
        std::filesystem::create_directories(data);
        nlohmann::json main = nlohmann::json::array();
        for (int level = 1; level <= LEVELS; ++level) {
            main.push_back({{PuzzleRow::PHRASE_KEY,
                             "الا یا ایها الساقی ادر کاسا و ناولها / که عشق آسان نمود "
                             "اول ولی افتاد مشکل\u200Cها " +
                                 std::to_string(level)},
                            {PuzzleRow::AUTHOR_KEY, "حافظ"},
                            {PuzzleRow::TOPIC_KEY, "عشق"},
                            {PuzzleRow::WORD_TYPE_KEY, "شعر"}});
        }
        nlohmann::json trivia = nlohmann::json::array();
        for (int i = 0; i < TRIVIA_ROWS; ++i) {
            trivia.push_back(
                {{TriviaRow::QUESTION_KEY, "سراینده دیوانی که با این بیت آغاز می\u200Cشود کیست؟"},
                 {TriviaRow::ANSWER_KEY, "حافظ"},
                 {TriviaRow::CATEGORY_KEY, "ادبیات"},
                 {TriviaRow::DIFFICULTY_KEY, 1 + i % 3},
                 {TriviaRow::LEVEL_KEY, 1 + i % LEVELS}});
        }
        std::ofstream(content / "Main.json", std::ios::binary) << main.dump(2);
        std::ofstream(content / "Trivia.json", std::ios::binary) << trivia.dump(2);
        settings =
            BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / BuildSettings::DEFAULT_FILE);
        preferences = std::make_unique<PreferenceStore>(data / "preferences.db");
        resources = std::make_unique<TextResources>(content);
        services.preferences = preferences.get();
        services.resources = resources.get();
        services.settings = &settings;
        services.dataDirectory = data;
        runtime = std::make_unique<Runtime>(services);
        runtime->RegisterScene("Game", [this](ScreenObject& root) {
            loader = &root.CreateChild("PuzzleLoader").AddComponent<PuzzleLoader>();
            loader->rowLimits = &ContentLimits::ForLoader();
        });
        runtime->LoadSceneNow("Game");
        // The first launch builds the cache and loads level 1 (no game screen to hand it to).
        Frame();
        Frame();
    }
    ~Install() { Log::SetConsole(true); }

    void Frame() { runtime->Frame(1.0 / 60.0); }

    TempDir dir;
    BuildSettings settings;
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<TextResources> resources;
    PlatformServices services;
    std::unique_ptr<Runtime> runtime;
    PuzzleLoader* loader = nullptr;
};

void BM_FirstLaunchCacheBuild(benchmark::State& state) {
    Install install;
    for (auto _ : state) {
        // The rebuild writes every file within the frame it starts in.
        install.loader->StartRoutine(install.loader->ReadDatabaseAndSaveAsJson());
        state.PauseTiming();
        install.Frame();
        state.ResumeTiming();
    }
    state.counters["levels"] = install.loader->GetMaxPuzzleCount();
}
BENCHMARK(BM_FirstLaunchCacheBuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_LevelLoad(benchmark::State& state) {
    Install install;
    int level = 0;
    for (auto _ : state) {
        level = level % LEVELS + 1;
        benchmark::DoNotOptimize(install.loader->LoadPuzzleFromJson(level));
    }
    state.counters["pool"] =
        static_cast<double>(PuzzleLoader::AllTrivia ? PuzzleLoader::AllTrivia->size() : 0);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
