#include "play/CrosticGameManager.h"

#include <fmt/format.h>

#include "analytics/CrosticEventAnalytics.h"
#include "content/PuzzleLoader.h"
#include "monetization/TapsellManager.h"
#include "platform/Button.h"
#include "platform/DeviceInfo.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/CellPool.h"
#include "progression/AudioManager.h"
#include "progression/HapticPulses.h"
#include "progression/HealthManager.h"
#include "progression/LevelSelectManager.h"
#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

}  // namespace

double CrosticGameManager::Now() const {
    return Runtime::Instance().GetClock().time;
}

void CrosticGameManager::PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound(name);
    }
}

void CrosticGameManager::VibrateByType(const std::string& kind) {
    HapticPulses::VibrateByType(kind);
}

const std::vector<CrosticEntry>& CrosticGameManager::Entries() const {
    static const std::vector<CrosticEntry> NONE;
    return puzzleData != nullptr && puzzleData->entries ? *puzzleData->entries : NONE;
}

int CrosticGameManager::ClueCount() const {
    return static_cast<int>(Entries().size());
}

void CrosticGameManager::Awake() {
    if (CrosticGameManager* live = Instance.Get(); live != nullptr && live != this) {
        SetEnabled(false);
        return;
    }
    Instance = Ref<CrosticGameManager>(this);
    errorCount = 0;
    ValidateKeyboardButtons();
    LevelSelectManager::GlobalVibrate = LevelSelectManager::ReadVibrateSetting();
}

void CrosticGameManager::ValidateKeyboardButtons() {
    for (const Ref<Button>& key : keyboardButtons) {
        const Button* button = key.Get();
        if (button == nullptr) {
            Log::Error("ValidateKeyboardButtons: Found null button in keyboardButtons list.");
            continue;
        }
        const std::u16string name = ToUtf16(button->Object().Name());
        if (name.size() != 1) {
            Log::Write(LogLevel::Error,
                       "ValidateKeyboardButtons: Button " + button->Object().Name() + " has invalid name.");
        } else if (!LetterRules::IsPersianChar(name[0])) {
            Log::Error("ValidateKeyboardButtons: Button {0} has non-Persian character '{1}'.",
                       button->Object().Name(), button->Object().Name());
        }
    }
}

bool CrosticGameManager::IsSetupValid() {
    const std::pair<bool, const char*> checks[] = {
        {static_cast<bool>(CellPrefab), "CellPrefab is not assigned"},
        {static_cast<bool>(mainWordParent), "mainWordParent is not assigned"},
        {static_cast<bool>(inputParent), "inputParent is not assigned"},
        {static_cast<bool>(clue_Inputs), "answerInputPrefab is not assigned"},
        {static_cast<bool>(cellLetters), "cellLetters is not assigned"},
        {static_cast<bool>(triviaCompletionPrefab), "completionTextPrefab is not assigned"},
        {static_cast<bool>(winPanel), "winPanel is not assigned"},
        {static_cast<bool>(fullSentenceText), "fullSentenceText is not assigned"},
        {static_cast<bool>(poetOrSourceText), "poetOrSourceText is not assigned"},
        {static_cast<bool>(poemMeaningText), "poemMeaningText is not assigned"},
        {static_cast<bool>(fullSentenceBG), "fullSentenceBG is not assigned"},
        {static_cast<bool>(randomHintButton), "randomHintButton is not assigned"},
        {static_cast<bool>(triviaHintButton), "triviaHintButton is not assigned"},
        {static_cast<bool>(levelSelectManager), "levelSelectManager is not assigned"},
    };
    for (const auto& [present, message] : checks) {
        if (!present) {
            Log::Write(LogLevel::Error, message);
            return false;
        }
    }
    return true;
}

void CrosticGameManager::Start() {
    if (Instance.Get() != this || !IsSetupValid()) {
        return;
    }
    if (!puzzleLoader) {
        Log::Error("Start: puzzleLoader is not assigned");
        return;
    }
    if (!healthManager) {
        Log::Error("Start: healthManager is not assigned");
        return;
    }
    currentPuzzleIndex = Prefs().GetInt("SelectedPuzzleIndex", 1);
    if (isLevelSelected) {
        StartRoutine(LoadAndInitializePuzzle());
    }
    if (Button* trivia = triviaHintButton.Get()) {
        trivia->SetInteractable(
            triviaActivationsUsed < 2 &&
            static_cast<int>(clueRows.size()) - static_cast<int>(displayedClueIndices.size()) > 1);
    }
    if (TapsellManager* ads = tapsellManager.Get()) {
        ads->ShowHideStandardBanner(true);
    }
}

Routine CrosticGameManager::LoadAndInitializePuzzle() {
    puzzleLoadStartTime = Runtime::Instance().GetClock().realTime;
    PuzzleLoader* loader = puzzleLoader.Get();
    if (loader == nullptr) {
        co_return;
    }
    co_await loader->LoadAfterFirstLaunch(currentPuzzleIndex);
    if (loader->IsPuzzleLoaded() && loader->PuzzleData() != nullptr) {
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            const double loadSeconds = Runtime::Instance().GetClock().realTime - puzzleLoadStartTime;
            const double megabytes = static_cast<double>(DeviceInfo::Query().memoryInUseBytes) / 1048576.0;
            analytics->TrackPerformance(static_cast<float>(loadSeconds), static_cast<float>(megabytes));
        }
        UpdatePuzzleData(loader->PuzzleData());
    } else {
        Log::Error("LoadAndInitializePuzzle: Failed to load puzzle data for index {0}.", currentPuzzleIndex);
    }
    StartPuzzleClock();
}

void CrosticGameManager::StartPuzzleClock() {
    // A resumed board's clock goes on from where it stopped.
    startTime = Now() - resumedElapsed_;
    puzzleStartTime = Now();
    lastInputTime = Now();
    // Time spent before the puzzle was on screen (behind the map) is no idle spell of the player's.
    isIdle = false;
    firstInputRecorded = false;
    triviaSolvedCount = 0;
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get(); analytics && puzzleData) {
        analytics->PuzzleStarted(currentPuzzleIndex, ToUtf8(puzzleData->category));
    }
}

double CrosticGameManager::PuzzleSeconds() const {
    return Now() - startTime;
}

void CrosticGameManager::HoldPuzzleClock(double seconds) {
    startTime += seconds;
    puzzleStartTime += seconds;
    lastInputTime += seconds;
}

void CrosticGameManager::UpdatePuzzleData(std::shared_ptr<const CrosticData> newPuzzleData) {
    if (newPuzzleData == nullptr) {
        Log::Error("UpdatePuzzleData: Received null puzzle data.");
        return;
    }
    // A won board whose panel is still due keeps its record; no finished puzzle's panel covers
    // the next one.
    RunWinPanelStep(false);
    // The board it replaces was kept when the player left it, not now: it may have waited
    // behind the map.
    HideWinVisuals();
    CloseDialogs();
    if (initCoroutine.IsSet()) {
        StopRoutine(initCoroutine);
    }
    puzzleData = std::move(newPuzzleData);
    ResetGameState();
    displayedClueIndices.clear();
    for (int i = 0; i < std::min(4, ClueCount()); ++i) {
        displayedClueIndices.push_back(i);
    }
    isInitialized = false;
    puzzleWon = false;
    CollectUniqueLetters();
    ResumeSavedBoard();
    std::string joined;
    for (size_t i = 0; i < displayedClueIndices.size(); ++i) {
        joined += (i > 0 ? "," : "") + std::to_string(displayedClueIndices[i]);
    }
    Prefs().SetString(fmt::format("DisplayedClues_Puzzle_{0}", currentPuzzleIndex), joined);
    Prefs().Flush();
    initCoroutine = StartRoutine(InitializeGame());
}

void CrosticGameManager::ResetGameState() {
    ClearPuzzleState();
    disabledButtonLetters.clear();
    UpdateKeyboardButtonStates();
    instantiatedCompletionPrefabs.clear();
    incorrectInputCoroutines.clear();
    quoteRows.clear();
    displayedClueIndices.clear();
    lockedClueIndexes.clear();
    usedTriviaIndices.clear();
    triviaActivationsUsed = 0;
    processedInputIds.clear();
    lastInputId = 0;
    startTime = Now();
    puzzleWon = false;
    errorCount = 0;
    if (HealthManager* health = healthManager.Get()) {
        health->ResetHealth();
    }
}

void CrosticGameManager::ClearPuzzleState() {
    ++boardGeneration_;
    for (auto& [cell, handle] : incorrectInputCoroutines) {
        StopRoutine(handle);
    }
    ForgetCells();
    quoteRows.clear();
    displayedClueIndices.clear();
    incorrectInputCoroutines.clear();
    lastProcessedTime.clear();
    lastProcessedChar.clear();
    cellHandlers_.Clear();
    Runtime& runtime = Runtime::Instance();
    for (auto* pool : {&clueCellPool, &clueRowPool, &mainCellPool}) {
        CellPool::DestroyAll(*pool);
    }
    for (ScreenObject* container : {inputParent.Get(), mainWordParent.Get()}) {
        if (container == nullptr) {
            continue;
        }
        for (int i = 0; i < container->ChildCount(); ++i) {
            runtime.Destroy(container->Child(i));
        }
    }
    errorCount = 0;
    isProcessingIncorrectInput = false;
    isProcessingInputValidation = false;
    Log::Info(
        "ClearPuzzleState: Cleared all puzzle data and UI for level {0}. hasInstantiatedMainWordGroup "
        "cleared, count={1}",
        currentPuzzleIndex, hasInstantiatedMainWordGroup.size());
}

void CrosticGameManager::UpdateKeyboardButtonStates() {
    for (Ref<Button>& key : keyboardButtons) {
        Button* button = key.Get();
        if (button == nullptr || button->Object().Name().empty()) {
            continue;
        }
        const std::u16string name = ToUtf16(button->Object().Name());
        const char16_t letter = LetterRules::NormalizePersianChar(name[0]);
        if (disabledButtonLetters.count(letter) > 0) {
            button->SetInteractable(false);
            Log::Info("UpdateKeyboardButtonStates: Kept button {0} disabled for letter '{1}'",
                      button->Object().Name(), ToUtf8(std::u16string(1, letter)));
        }
    }
}

void CrosticGameManager::ResetKeyboardButtons() {
    for (Ref<Button>& key : keyboardButtons) {
        Button* button = key.Get();
        if (button == nullptr) {
            continue;
        }
        button->SetInteractable(true);
        ScreenObject& keyObject = button->Object();
        Runtime::Instance().Tweens().Kill(&keyObject);
        if (Image* background = keyObject.GetComponent<Image>()) {
            background->color = keyRestColor;
        }
        if (TextLabel* label = keyObject.GetComponentInChildren<TextLabel>(true)) {
            Runtime::Instance().Tweens().Kill(label);
            label->color = keyLetterColor;
        }
    }
    if (ScreenObject* keyboard = keyboardBG.Get()) {
        keyboard->SetActive(true);
    }
}

Routine CrosticGameManager::ResetScrollAfterInit() {
    co_await WaitSeconds(0.1);
    ScreenObject* list = inputParent.Get();
    ScrollView* scroll = list != nullptr ? list->GetComponentInParent<ScrollView>() : nullptr;
    if (scroll != nullptr) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void CrosticGameManager::Update() {
    if (Instance.Get() != this) {
        return;
    }
    if (!isSelectingField && !ScreenHasSelection() && activeField != nullptr) {
        StartRoutine(RestoreFocusWithDelay());
    }
    if (Button* right = rightButton.Get()) {
        const int first = FirstInteractableMainWordIndex();
        const bool onFirstClueCell = activeGroup == 0 && activeIndex == 0;
        const bool onFirstQuoteCell = activeGroup == QuoteGroup() && activeIndex == first;
        right->SetInteractable(!(onFirstClueCell || onFirstQuoteCell));
    }
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get();
        analytics && puzzleData && ClueCount() > 0 && isInitialized && !puzzleWon) {
        const double idle = Now() - lastInputTime;
        if (idle > IDLE_THRESHOLD && !isIdle) {
            isIdle = true;
        } else if (idle <= IDLE_THRESHOLD && isIdle) {
            analytics->FocusModeDetected(static_cast<float>(idle), currentPuzzleIndex);
            isIdle = false;
        }
    }
}

void CrosticGameManager::OnDestroy() {
    for (auto& [cell, handle] : incorrectInputCoroutines) {
        StopRoutine(handle);
    }
    incorrectInputCoroutines.clear();
    Runtime::Instance().Tweens().KillAll();
    if (Instance.Get() == this) {
        Instance = Ref<CrosticGameManager>();
    }
}

std::string CrosticGameManager::LogHierarchy(const ScreenObject* parent) const {
    if (parent == nullptr) {
        return "";
    }
    std::string out = parent->Name();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const ScreenObject* child = parent->Child(i);
        out += "\n  " + child->Name();
        for (int j = 0; j < child->ChildCount(); ++j) {
            out += "\n    " + child->Child(j)->Name();
        }
    }
    return out;
}

}  // namespace crostic
