// Moves between levels: Continue to the map, Next straight into the following level, Restart of
// the current one, the per-puzzle records and the category icon of the win panel.
#include <algorithm>

#include <fmt/format.h>

#include "content/PuzzleLoader.h"
#include "content/TextKind.h"
#include "content/Trim.h"
#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/DeviceInfo.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"
#include "progression/HealthManager.h"
#include "progression/LevelSelectManager.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

const std::string& PlatformName() {
    static const std::string name = DeviceInfo::Query().platformName;
    return name;
}

std::string JoinIndices(const std::vector<int>& indices) {
    std::string joined;
    for (size_t i = 0; i < indices.size(); ++i) {
        joined += (i > 0 ? "," : "") + std::to_string(indices[i]);
    }
    return joined;
}

constexpr int PUZZLE_COUNT_WITHOUT_LOADER = 100;

}  // namespace

int CrosticGameManager::PuzzleCount() {
    PuzzleLoader* loader = puzzleLoader.Get();
    return loader != nullptr ? loader->GetMaxPuzzleCount() : PUZZLE_COUNT_WITHOUT_LOADER;
}

void CrosticGameManager::SavePuzzleRecord() {
    const int n = currentPuzzleIndex;
    Prefs().SetInt(fmt::format("Completed_Puzzle_{0}", n), 1);
    Prefs().SetString(fmt::format("DisplayedClues_Puzzle_{0}", n), JoinIndices(displayedClueIndices));
    Prefs().SetInt(fmt::format("TriviaActivationsUsed_Puzzle_{0}", n), triviaActivationsUsed);
    Prefs().SetString(fmt::format("LockedClueIndexes_Puzzle_{0}", n), JoinIndices(lockedClueIndexes));
    Prefs().Flush();
}

void CrosticGameManager::HideWinVisuals() {
    Runtime::Instance().Tweens().Kill(winPanel.Get());
    if (ScreenObject* panel = winPanel.Get()) {
        panel->SetActive(false);
    }
    if (ScreenObject* back = fullSentenceBG.Get()) {
        back->SetActive(false);
    }
    if (Image* icon = categoryIconImage.Get()) {
        icon->Object().SetActive(false);
    }
}

void CrosticGameManager::CloseOverlays() {
    // Leaving the board: it is kept as it is now.
    SaveBoard();
    HideWinVisuals();
    CloseDialogs();
}

void CrosticGameManager::CloseDialogs() {
    for (Ref<ScreenObject>& alert : hintAlerts) {
        if (ScreenObject* a = alert.Get()) {
            a->SetActive(false);
        }
    }
    ScreenObject* settings = nullptr;
    if (LevelSelectManager* levels = levelSelectManager.Get()) {
        settings = levels->settingsPanel.Get();
    }
    ScreenObject* over = nullptr;
    if (HealthManager* health = healthManager.Get()) {
        over = health->gameOverPanel.Get();
    }
    TweenManager& tweens = Runtime::Instance().Tweens();
    for (ScreenObject* dialog : {hintPanel.Get(), noCoinsPanel.Get(), settings, over}) {
        if (dialog != nullptr) {
            tweens.Kill(dialog);
            dialog->SetActive(false);
        }
    }
}

void CrosticGameManager::OnContinueButtonPressed() {
    CloseDialogs();
    const int n = currentPuzzleIndex;
    LevelSelectManager* levels = levelSelectManager.Get();
    if (dailyMode) {
        // The verse of the day keeps no puzzle record; it goes back to the menu it came from.
        if (levels != nullptr) {
            levels->BackToMainMenu();
        }
        return;
    }
    if (levels != nullptr) {
        levels->currentLevel = n;
    }
    SavePuzzleRecord();
    if (levels == nullptr) {
        return;
    }
    if (PuzzleCount() >= n + 1) {
        levels->UnlockNextLevel(n);
        StartRoutine(LoadNextPuzzle());
    } else {
        // The last level: back to the map, with nothing further to prepare.
        levels->ShowLevelSelectPanel();
    }
    Log::Info("OnContinueButtonPressed: level {0} recorded on {1}", n, PlatformName());
}

Routine CrosticGameManager::LoadNextPuzzle() {
    co_await WaitSeconds(0.3);
    LevelSelectManager* levels = levelSelectManager.Get();
    if (levels == nullptr) {
        co_return;
    }
    levels->ShowLevelSelectPanel();
    PuzzleLoader* loader = puzzleLoader.Get();
    if (loader == nullptr) {
        co_return;
    }
    co_await loader->LoadPuzzleFromExcel(levels->HighestPlayableLevel());
    loader = puzzleLoader.Get();
    levels = levelSelectManager.Get();
    if (loader != nullptr && loader->IsPuzzleLoaded() && loader->PuzzleData() != nullptr) {
        Log::Info(
            "LoadNextPuzzle: Successfully loaded puzzle {0}. Updating puzzle data. MainWord: '{1}' on {2}",
            currentPuzzleIndex, ToUtf8(loader->PuzzleData()->mainWord), PlatformName());
        UpdatePuzzleData(loader->PuzzleData());
        Log::Info("LoadNextPuzzle: puzzle data handed over on {0}", PlatformName());
    } else {
        Log::Error(
            "LoadNextPuzzle: Failed to load puzzle data for index {0}. PuzzleLoader.IsPuzzleLoaded={1}, "
            "PuzzleLoader.PuzzleData={2} on {3}",
            currentPuzzleIndex, loader != nullptr && loader->IsPuzzleLoaded(),
            loader != nullptr && loader->PuzzleData() != nullptr ? "not null" : "null", PlatformName());
        if (levels != nullptr) {
            levels->ShowLevelSelectPanel();
        }
    }
    co_await WaitSeconds(1.0);
    ResetKeyboardButtons();
    ResetHintButtons();
}

void CrosticGameManager::OfferNextLevel() {
    Button* next = nextLevelButton.Get();
    Button* resume = continueButton.Get();
    if (next == nullptr || resume == nullptr) {
        return;
    }
    ScreenObject& resumeObject = resume->Object();
    const ScreenObject* card = resumeObject.Parent();
    if (!continueHome_) {
        continueHome_ = resumeObject.Transform().anchoredPosition;
    }
    const bool hasNext = !dailyMode && currentPuzzleIndex < PuzzleCount();
    next->Object().SetActive(hasNext);
    Vec2 at = *continueHome_;
    if (!hasNext && card != nullptr) {
        // The same row, centred across the card (the button hangs from the card's left edge by
        // its middle).
        at.x = card->Size().x * 0.5f;
    }
    resumeObject.Transform().anchoredPosition = at;
}

void CrosticGameManager::GoToNextPuzzleDirect() {
    CloseDialogs();
    SavePuzzleRecord();
    if (LevelSelectManager* levels = levelSelectManager.Get()) {
        levels->UnlockNextLevel(currentPuzzleIndex);
    }
    StartRoutine(LoadNextPuzzleDirect());
}

Routine CrosticGameManager::LoadNextPuzzleDirect() {
    const int next = currentPuzzleIndex + 1;
    TweenManager& tweens = Runtime::Instance().Tweens();
    if (PuzzleCount() < next) {
        HideWinVisuals();
        if (LevelSelectManager* levels = levelSelectManager.Get()) {
            levels->ShowLevelSelectPanel();
        }
        co_return;
    }
    if (ScreenObject* panel = winPanel.Get()) {
        Ref<CrosticGameManager> self(this);
        auto hide = [self] {
            if (CrosticGameManager* game = self.Get()) {
                game->HideWinVisuals();
            }
        };
        if (AlphaGroup* group = panel->GetComponent<AlphaGroup>()) {
            tweens.Fade(*group, 0.0f, 0.3f).OnComplete(hide);
        } else if (Image* image = panel->GetComponent<Image>()) {
            tweens.Fade(*image, 0.0f, 0.3f).OnComplete(hide);
        } else {
            hide();
        }
    }
    co_await WaitSeconds(0.3);
    LevelSelectManager* levels = levelSelectManager.Get();
    if (levels != nullptr) {
        if (ScreenObject* cover = levels->TriviaBG.Get()) {
            if (Image* image = cover->GetComponent<Image>()) {
                tweens.Fade(*image, 0.0f, 0.5f).SetDelay(1.0f);
            }
        }
    }
    PuzzleLoader* loader = puzzleLoader.Get();
    if (loader == nullptr) {
        co_return;
    }
    co_await loader->LoadPuzzleFromExcel(next);
    loader = puzzleLoader.Get();
    if (loader != nullptr && loader->IsPuzzleLoaded() && loader->PuzzleData() != nullptr) {
        currentPuzzleIndex = next;
        UpdatePuzzleData(loader->PuzzleData());
        StartPuzzleClock();
        ResetKeyboardButtons();
        ResetHintButtons();
        Log::Info("Loaded puzzle {0}", next);
    } else {
        Log::Error("Failed to load puzzle {0}", next);
        if (LevelSelectManager* map = levelSelectManager.Get()) {
            map->ShowLevelSelectPanel();
        }
    }
}

void CrosticGameManager::ResetCurrentLevel() {
    if (puzzleData == nullptr) {
        return;
    }
    // A win whose panel is still due keeps its record and reward; the board then starts over.
    RunWinPanelStep(false);
    CloseDialogs();
    StopAllRoutines();
    if (initCoroutine.IsSet()) {
        StopRoutine(initCoroutine);
    }
    Runtime::Instance().Tweens().KillAll();
    ClearPuzzleState();
    // The same numbering and clock, nothing solved, and no kept board.
    model.Restart();
    resumePending_ = false;
    ClearSavedBoard();
    lockedClueIndexes.clear();
    displayedClueIndices.clear();
    for (int i = 0; i < std::min(4, ClueCount()); ++i) {
        displayedClueIndices.push_back(i);
    }
    puzzleWon = false;
    HideWinVisuals();
    initCoroutine = StartRoutine(InitializeGame());
    if (HealthManager* health = healthManager.Get()) {
        health->ResetHealth();
    }
    errorCount = 0;
    if (LevelSelectManager* levels = levelSelectManager.Get()) {
        levels->CloseSettingsPanel();
    }
}

std::string CrosticGameManager::GetCategoryIconFromMeaning(const std::u16string& meaning) const {
    if (Trim(meaning).empty()) {
        return iconDefault;
    }
    switch (KindOfMeaning(meaning)) {
        case TextKind::Song:
            return iconSong;
        case TextKind::Proverb:
            return iconProverb;
        case TextKind::Prose:
            return iconProse;
        case TextKind::Poetry:
            return iconPoetry;
        case TextKind::Default:
            break;
    }
    return iconDefault;
}

}  // namespace crostic
