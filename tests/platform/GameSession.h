#pragma once

#include <functional>
#include <memory>
#include <string>

#include "TempDir.h"
#include "content/PuzzleRow.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextResources.h"
#include "platform/Utf.h"
#include "platform/sdl/SdlApp.h"
#include "play/CrosticGameManager.h"
#include "progression/LevelSelectManager.h"
#include "scenes/SceneCatalog.h"

namespace crostic {

// The real program headless (at 540 x 960 unless the config gives a size) on the shipped content
// (or another content folder), every level open, in a fresh data folder: what benchmarks and
// whole-session tests play.
class GameSession {
  public:
    explicit GameSession(const std::string& contentDir = std::string(CROSTIC_SOURCE_DIR) +
                                                         "/content/resources",
                         SdlApp::Config config = {})
        : preferences(dir.Path() / "preferences.db"),
          resources(contentDir),
          settings(BuildSettings::Load(std::string(CROSTIC_SOURCE_DIR) + "/config/settings.json")) {
        services.preferences = &preferences;
        services.resources = &resources;
        services.settings = &settings;
        services.dataDirectory = dir.Path();
        preferences.SetInt("HighestUnlockedLevel", 1000000);
        config.headless = true;
        if (config.width <= 0 || config.height <= 0) {
            config.width = 540;
            config.height = 960;
        }
        config.assetDirectory = std::string(CROSTIC_SOURCE_DIR) + "/assets";
        app = std::make_unique<SdlApp>(services, config);
        if (!app->Open()) {
            app.reset();
            return;
        }
        Log::SetConsole(false);
        runtime = std::make_unique<Runtime>(services);
        RegisterScenes(*runtime);
    }
    ~GameSession() {
        runtime.reset();
        app.reset();
    }
    bool Ready() const { return runtime != nullptr; }

    void Start(const std::string& scene) {
        runtime->LoadSceneNow(scene);
        app->Attach(*runtime);
    }
    // Runs frames, calling after() after each.
    void Frames(int count, const std::function<void()>& after = {}) {
        for (int i = 0; i < count; ++i) {
            app->Tick();
            if (after) {
                after();
            }
        }
    }

    // The shipped level with the longest quote.
    int LongestLevel() const {
        std::string error;
        const auto rows = PuzzleRow::ParseTable(resources.Load("Main").value_or("[]"), error);
        int best = 1;
        size_t longest = 0;
        for (size_t i = 0; rows && i < rows->size(); ++i) {
            const size_t length = (*rows)[i].phrase.value_or(u"").size();
            if (length > longest) {
                longest = length;
                best = static_cast<int>(i) + 1;
            }
        }
        return best;
    }

    // Opens the level from the map, as a player does, and waits until its board is up.
    void OpenLevel(int level, const std::function<void()>& after = {}) {
        if (CrosticGameManager* game = CrosticGameManager::Instance.Get()) {
            game->levelSelectManager->LoadLevel(level);
        }
        Frames(240, after);
    }

    // The right letter for the cell the next key press fills, as a player who knows the answer
    // types it; 0 when no cell is left to fill.
    static char16_t NextLetter(const CrosticGameManager& game) {
        auto letterOf = [&game](TextField* cell) -> char16_t {
            if (const char16_t letter = game.LetterOf(cell); letter != 0) {
                return letter;
            }
            for (const CrosticGameManager::CellData& data : game.cellDataList) {
                if (data.inputField == cell) {
                    return data.correctLetter;
                }
            }
            return 0;
        };
        if (CrosticGameManager::IsTypeable(game.activeField)) {
            return letterOf(game.activeField);
        }
        for (TextField* cell : game.mainWordInputFields) {
            if (CrosticGameManager::IsTypeable(cell) && cell->Text().empty()) {
                return letterOf(cell);
            }
        }
        for (const CrosticGameManager::CellData& data : game.cellDataList) {
            if (CrosticGameManager::IsTypeable(data.inputField) && data.inputField->Text().empty()) {
                return data.correctLetter;
            }
        }
        return 0;
    }

    // Types the next right letter; false when there was none to type.
    static bool TypeNextLetter() {
        CrosticGameManager* game = CrosticGameManager::Instance.Get();
        const char16_t letter = game != nullptr ? NextLetter(*game) : 0;
        if (letter == 0) {
            return false;
        }
        game->PressedButtonFromKeyboard(ToUtf8(std::u16string(1, letter)));
        return true;
    }

    TempDir dir;
    PreferenceStore preferences;
    TextResources resources;
    BuildSettings settings;
    PlatformServices services;
    std::unique_ptr<SdlApp> app;
    std::unique_ptr<Runtime> runtime;
};

}  // namespace crostic
