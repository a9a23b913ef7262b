// What a correct letter sets off on the puzzle screen, as the board's model decides it: the cells
// of its number it fills, the keyboard key's retirement, and the clues and quote words it
// completes.
#include <fmt/format.h>

#include <algorithm>

#include "analytics/CrosticEventAnalytics.h"
#include "platform/Button.h"
#include "platform/LinearLayout.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "play/CrosticGameManager.h"
#include "progression/GameStatsManager.h"
#include "puzzle/LetterRules.h"
#include "puzzle/QuoteWords.h"

namespace crostic {

void CrosticGameManager::RunCorrectLetterSequence(TextField* cell, char16_t typed,
                                                  const PuzzleModel::Move& move) {
    if (auto running = incorrectInputCoroutines.find(ModelCellOf(cell));
        running != incorrectInputCoroutines.end()) {
        StopRoutine(running->second);
        incorrectInputCoroutines.erase(running);
    }
    SetWrongSprite(cell, false);
    cell->SetInteractable(false);
    cell->Deactivate();
    VibrateByType("correct");

    // The model says which other cells the letter fills; the board shows them solved.
    bool touchedClue = FindClueCell(cell) != nullptr;
    ShowFilledCells(move.filled, [this, &touchedClue](TextField& other) {
        SetWrongSprite(&other, false);
        other.SetInteractable(false);
        other.Deactivate();
        touchedClue = touchedClue || FindClueCell(&other) != nullptr;
    });
    ShowCompletedClues(move.completedClues);
    if (touchedClue) {
        ResetHintButtons();
    }

    const char16_t wanted = LetterRules::NormalizePersianChar(typed);
    for (Ref<Button>& key : keyboardButtons) {
        Button* button = key.Get();
        if (button == nullptr) {
            continue;
        }
        const std::u16string name = ToUtf16(button->Object().Name());
        if (name.empty() || name.size() > 1) {
            continue;
        }
        if (LetterRules::NormalizePersianChar(name[0]) == wanted) {
            button->SetInteractable(false);
            if (TextLabel* label = button->Object().GetComponentInChildren<TextLabel>(true)) {
                Runtime::Instance().Tweens().ColorTo(*label, keyRetiredLetterColor, 1.0f);
            }
            break;
        }
    }

    const int words = ShowCompletedWords(move.completedWords);
    if (words == 1) {
        PlaySound("singleWordComplete");
    } else if (words > 1) {
        PlaySound("multipleWordsComplete");
    }
    CheckForWin();
}

void CrosticGameManager::ShowFilledCells(const std::vector<int>& cells,
                                         const std::function<void(TextField&)>& lock) {
    for (int filled : cells) {
        TextField* field = FieldOfModelCell(filled);
        if (field == nullptr || !IsTypeable(field)) {
            continue;
        }
        Ref<TextField> ref(field);
        field->SetText(std::u16string(1, LetterOf(field)));
        // The letter's own judging may have cleared the board.
        if (ref.Get() != nullptr) {
            lock(*field);
        }
    }
}

void CrosticGameManager::ShowCompletedClues(const std::vector<int>& clues) {
    for (int clue : clues) {
        CheckClueAnswer(clue);
    }
}

void CrosticGameManager::CheckClueAnswer(int clueIndex) {
    if (!isInitialized || clueIndex < 0 || puzzleWon || clueIndex >= ClueCount() || !triviaCompletionPrefab) {
        return;
    }
    const std::u16string answer = Entries()[static_cast<size_t>(clueIndex)].clue;
    const std::vector<CellData> cells = ClueCell::OfRow(cellDataList, clueIndex);
    if (cells.empty()) {
        return;
    }
    // The model completes the clue; the board shows each completion once.
    const bool shown =
        std::find(lockedClueIndexes.begin(), lockedClueIndexes.end(), clueIndex) != lockedClueIndexes.end();
    if (model.IsClueLocked(clueIndex) && !shown) {
        // A resumed board shows its completed clues again without reporting them again.
        const bool report = !showingResumedBoard_;
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get();
            analytics && clueIndex >= 3 && report) {
            const bool withHint = std::find(usedTriviaIndices.begin(), usedTriviaIndices.end(), clueIndex) !=
                                  usedTriviaIndices.end();
            triviaSolvedCount += 1;
            analytics->TriviaAnswered(clueIndex, static_cast<float>(Now() - puzzleStartTime), withHint,
                                      errorCount, currentPuzzleIndex);
        }
        lockedClueIndexes.push_back(clueIndex);
        ScreenObject* row = clueIndex < static_cast<int>(clueRows.size())
                                ? clueRows[static_cast<size_t>(clueIndex)].Get()
                                : nullptr;
        ScreenObject* cellsParent = row != nullptr ? row->FindChild("cellsParent") : nullptr;
        if (cellsParent == nullptr) {
            return;
        }
        // The answer label covers exactly the answer's cells, which sit centred in the row.
        float left = 0.0f, right = 0.0f;
        for (size_t i = 0; i < cells.size(); ++i) {
            const float x = cells[i].inputField->Object().Transform().anchoredPosition.x;
            left = i == 0 ? x : std::min(left, x);
            right = i == 0 ? x : std::max(right, x);
        }
        for (const CellData& data : cells) {
            data.inputField->SetInteractable(false);
            data.inputField->Object().SetActive(false);
        }
        Runtime& runtime = Runtime::Instance();
        for (int i = 0; i < cellsParent->ChildCount(); ++i) {
            ScreenObject* child = cellsParent->Child(i);
            const TextLabel* label = child->GetComponent<TextLabel>();
            if (child->Name().find("Completion") != std::string::npos ||
                (label != nullptr && label->Text() == answer)) {
                runtime.Destroy(child);
            }
        }
        ScreenObject& done = runtime.Instantiate(*triviaCompletionPrefab, *cellsParent);
        done.SetActive(true);
        instantiatedCompletionPrefabs.push_back(Ref<ScreenObject>(&done));
        if (TextLabel* label = done.GetComponentInChildren<TextLabel>(true)) {
            label->SetText(answer);
        }
        RectTransform& t = done.Transform();
        t.anchorMin = t.anchorMax = {0.5f, 0.5f};
        t.pivot = {0.5f, 0.5f};
        t.anchoredPosition = {(left + right) * 0.5f, 0.0f};
        t.sizeDelta = {right - left + cellSizeX, cellSizeY};
        done.Transform().localScale = {0, 0};
        runtime.Tweens().Scale(done, 1.0f, 0.3f).SetEase(Ease::OutBack);
        if (!report) {
            return;
        }
        if (GameStatsManager* stats = GameStatsManager::Instance.Get()) {
            stats->AddWordCompleted();
        }
        PlaySound("compWord");
        VibrateByType("word_complete");
        Log::Info("TRIVIA COMPLETED: Clue {0} \u2192 '{1}'", clueIndex, ToUtf8(answer));
        StartRoutine(ScrollToNextClueAfterDelay(clueIndex));
    }
    CheckForWin();
    ResetHintButtons();
}

bool CrosticGameManager::CompleteGroupIfFull(int group, int letterIndexForRow) {
    if (group < 0 || group >= static_cast<int>(mainWordParentLetterIndices.size()) ||
        group >= static_cast<int>(hasInstantiatedMainWordGroup.size()) ||
        hasInstantiatedMainWordGroup[static_cast<size_t>(group)]) {
        return false;
    }
    if (!model.IsWordComplete(group)) {
        return false;
    }
    std::vector<Ref<TextField>> cells;
    for (int letterIndex : mainWordParentLetterIndices[static_cast<size_t>(group)]) {
        const auto it =
            std::find(mainWordLetterPositions.begin(), mainWordLetterPositions.end(), letterIndex);
        if (it == mainWordLetterPositions.end()) {
            return false;
        }
        const size_t position = static_cast<size_t>(it - mainWordLetterPositions.begin());
        if (position >= mainWordInputFields.size()) {
            return false;
        }
        cells.push_back(Ref<TextField>(mainWordInputFields[position].Get()));
    }
    hasInstantiatedMainWordGroup[static_cast<size_t>(group)] = true;
    int row = -1;
    for (size_t r = 0; r < mainWordRowLetterIndices.size(); ++r) {
        const auto& letters = mainWordRowLetterIndices[r];
        if (std::find(letters.begin(), letters.end(), letterIndexForRow) != letters.end()) {
            row = static_cast<int>(r);
            break;
        }
    }
    ScreenObject* area = mainWordParent.Get();
    if (row < 0 || area == nullptr || row >= area->ChildCount()) {
        return true;
    }
    ScreenObject* rowObject = area->FindChild(fmt::format("Row_{0}", row));
    ScreenObject* word =
        rowObject != nullptr ? rowObject->FindChild(fmt::format("Word_{0}", group)) : nullptr;
    if (word != nullptr) {
        StartRoutine(AnimateAndHideCells(cells, group, 0, Ref<ScreenObject>(word)));
        if (GameStatsManager* stats = GameStatsManager::Instance.Get();
            stats != nullptr && !showingResumedBoard_) {
            stats->AddWordCompleted();
        }
    }
    return true;
}

int CrosticGameManager::ShowCompletedWords(const std::vector<int>& words) {
    int shown = 0;
    for (int word : words) {
        const size_t w = static_cast<size_t>(word);
        if (word >= 0 && w < mainWordParentLetterIndices.size() && !mainWordParentLetterIndices[w].empty() &&
            CompleteGroupIfFull(word, mainWordParentLetterIndices[w].front())) {
            ++shown;
        }
    }
    return shown;
}

Routine CrosticGameManager::AnimateAndHideCells(std::vector<Ref<TextField>> cellsToAnimate, int wordIndex,
                                                int, Ref<ScreenObject> wordParent) {
    const bool report = !showingResumedBoard_;
    if (cellsToAnimate.empty() || !wordParent || !mainWordCompletionPrefab) {
        Log::Error("AnimateAndHideCells: Invalid input or mainWordCompletionPrefab missing");
        co_return;
    }
    Runtime& runtime = Runtime::Instance();
    for (Ref<TextField>& cell : cellsToAnimate) {
        if (TextField* field = cell.Get()) {
            Ref<ScreenObject> object(&field->Object());
            runtime.Tweens().Scale(*object, 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete([object] {
                if (ScreenObject* o = object.Get()) {
                    Runtime::Instance().Tweens().Scale(*o, 1.0f, 0.3f);
                }
            });
        }
    }
    co_await WaitSeconds(0.6);
    ScreenObject* word = wordParent.Get();
    if (word == nullptr || !mainWordCompletionPrefab) {
        co_return;
    }
    ShowWordLabels(wordIndex);
    for (Ref<TextField>& cell : cellsToAnimate) {
        if (TextField* field = cell.Get()) {
            field->Object().SetActive(false);
        }
    }
    if (report) {
        VibrateByType("word_complete");
    }
}

}  // namespace crostic
