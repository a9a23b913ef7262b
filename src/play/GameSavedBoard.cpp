// The level in progress: the board of an unfinished level is kept in the preference store and
// a level opened again resumes with the same numbers, letters, hearts, hints and time.
#include <algorithm>

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/CrosticGameManager.h"
#include "progression/HealthManager.h"
#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

}  // namespace

int CrosticGameManager::BoardLevel() const {
    return puzzleData != nullptr && puzzleData->level > 0 ? puzzleData->level : currentPuzzleIndex;
}

void CrosticGameManager::SaveBoard(bool flushNow) {
    const ScreenObject* board = mainWordParent.Get();
    if (!isInitialized || puzzleWon || resumePending_ || puzzleData == nullptr || !model.HasProgress() ||
        board == nullptr || !board->ActiveInHierarchy()) {
        return;
    }
    if (model.Hearts() <= 0) {
        return;
    }
    savedBoard.Save(Prefs(), model.State(std::max(0.0, Now() - startTime)));
    if (flushNow) {
        Prefs().Flush();
    }
}

void CrosticGameManager::ClearSavedBoard() {
    savedBoard.Clear(Prefs(), BoardLevel());
    Prefs().Flush();
}

void CrosticGameManager::OnApplicationPause(bool paused) {
    if (paused && Instance.Get() == this) {
        SaveBoard();
    }
}

void CrosticGameManager::OnApplicationQuit() {
    if (Instance.Get() == this) {
        SaveBoard();
    }
}

void CrosticGameManager::ResumeSavedBoard() {
    resumedElapsed_ = 0.0;
    resumePending_ = false;
    const int level = BoardLevel();
    const std::optional<BoardState> saved = savedBoard.Load(Prefs(), level);
    if (!saved) {
        return;
    }
    std::vector<std::u16string> clues;
    for (const CrosticEntry& entry : Entries()) {
        clues.push_back(entry.clue);
    }
    std::string why;
    std::optional<PuzzleModel> resumed = PuzzleModel::FromState(*saved, puzzleData->mainWord, clues, why);
    if (!resumed) {
        Log::Warning(
            "ResumeSavedBoard: the board kept for level {0} is dropped ({1}); the level starts fresh", level,
            why);
        ClearSavedBoard();
        return;
    }
    model = std::move(*resumed);
    letterToNumber.clear();
    for (char16_t letter : model.Numbering()) {
        letterToNumber[letter] = model.NumberOf(letter);
    }
    displayedClueIndices = model.DisplayedClues();
    usedTriviaIndices = model.UsedTrivia();
    triviaActivationsUsed = model.TriviaActivations();
    errorCount = model.Errors();
    if (HealthManager* health = healthManager.Get()) {
        health->RestoreHealth(saved->hearts);
    }
    resumedElapsed_ = saved->elapsedSeconds;
    startTime = Now() - resumedElapsed_;
    resumePending_ = true;
    Log::Info(
        "ResumeSavedBoard: level {0} resumes with {1} of {2} numbers solved, {3} errors, {4:.1f} s played",
        level, model.SolvedNumbers().size(), model.Numbering().size(), model.Errors(), resumedElapsed_);
}

void CrosticGameManager::ShowResumedBoard() {
    if (!resumePending_) {
        return;
    }
    resumePending_ = false;
    showingResumedBoard_ = true;
    // The board set these up for a fresh start.
    triviaActivationsUsed = model.TriviaActivations();
    usedTriviaIndices = model.UsedTrivia();
    for (size_t i = 0; i < model.Cells().size(); ++i) {
        const int cell = static_cast<int>(i);
        TextField* field = FieldOfModelCell(cell);
        if (field == nullptr || model.Cells()[i].prefilled || !model.IsSolved(cell) || !model.IsShown(cell)) {
            continue;
        }
        field->SetTextWithoutNotify(std::u16string(1, model.Cells()[i].letter));
        field->SetInteractable(false);
    }
    for (Ref<Button>& key : keyboardButtons) {
        Button* button = key.Get();
        const std::u16string name = button != nullptr ? ToUtf16(button->Object().Name()) : u"";
        if (name.size() != 1 || !model.IsNumberSolved(model.NumberOf(name[0]))) {
            continue;
        }
        button->SetInteractable(false);
        if (TextLabel* label = button->Object().GetComponentInChildren<TextLabel>(true)) {
            label->color = keyRetiredLetterColor;
        }
    }
    std::vector<int> completeWords;
    for (int w = 0; w < static_cast<int>(model.Words().size()); ++w) {
        if (model.IsWordComplete(w)) {
            completeWords.push_back(w);
        }
    }
    ShowCompletedWords(completeWords);
    ShowCompletedClues(model.LockedClues());
    showingResumedBoard_ = false;
    CacheClueCells();
    if (activeField == nullptr || !IsTypeable(activeField)) {
        MoveToNextInput(QuoteGroup(), 0);
    }
    SetHintButtonsUsable();
}

}  // namespace crostic
