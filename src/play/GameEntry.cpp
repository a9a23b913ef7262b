// Letter entry of the puzzle screen: key presses, the cell handlers and the judging of a letter.
#include <fmt/format.h>

#include "analytics/CrosticEventAnalytics.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "play/CrosticGameManager.h"
#include "progression/HealthManager.h"
#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

Cell* CellOf(TextField* field) {
    return field != nullptr ? field->Object().GetComponent<Cell>() : nullptr;
}

std::string Utf8(char16_t c) {
    return ToUtf8(std::u16string(1, c));
}

}  // namespace

void CrosticGameManager::SetWrongSprite(TextField* cell, bool shown) {
    if (Cell* view = CellOf(cell)) {
        if (ScreenObject* overlay = view->wrongSprite.Get()) {
            overlay->SetActive(shown);
        }
    }
}

void CrosticGameManager::SetSelectedSprite(TextField* cell, bool shown) {
    if (Cell* view = CellOf(cell)) {
        if (ScreenObject* overlay = view->selectedSprite.Get()) {
            overlay->SetActive(shown);
        }
    }
}

void CrosticGameManager::LocateCell(TextField* cell, int& group, int& index) const {
    const int id = ModelCellOf(cell);
    if (id >= 0) {
        group = model.Cells()[static_cast<size_t>(id)].group;
        index = model.Cells()[static_cast<size_t>(id)].index;
    }
}

void CrosticGameManager::PressedButtonFromKeyboard(const std::string& letter) {
    if (!isInitialized || utilityProcessingInput || letter.empty()) {
        Log::Warning(
            "PressedButtonFromKeyboard: Ignored due to uninitialized game, processing input, or empty "
            "letter: "
            "letter='{0}', utilityProcessingInput={1}",
            letter, utilityProcessingInput);
        return;
    }
    utilityProcessingInput = true;
    const std::u16string text = ToUtf16(letter);
    const char16_t c = text[0];
    if (!LetterRules::IsValidPersianChar(c)) {
        Log::Warning("PressedButtonFromKeyboard: Invalid char '{0}'", Utf8(c));
        utilityProcessingInput = false;
        return;
    }
    std::string keyName = "unknown";
    for (const Ref<Button>& key : keyboardButtons) {
        if (const Button* button = key.Get()) {
            const TextLabel* label = button->Object().GetComponentInChildren<TextLabel>(true);
            if (label != nullptr && label->Text() == text) {
                keyName = button->Object().Name();
                break;
            }
        }
    }
    Log::Info("PressedButtonFromKeyboard: Pressed button {0}, letter='{1}', normalized='{2}'", keyName,
              Utf8(c), Utf8(LetterRules::NormalizePersianChar(c)));

    if (activeField == nullptr || !IsTypeable(activeField)) {
        TextField* chosen = nullptr;
        for (TextField* cell : mainWordInputFields) {
            if (IsTypeable(cell) && cell->Text().empty()) {
                chosen = cell;
                break;
            }
        }
        if (chosen == nullptr) {
            for (const CellData& data : cellDataList) {
                if (IsTypeable(data.inputField) && data.inputField->Text().empty() &&
                    IsRowShown(data.clueIndex)) {
                    chosen = data.inputField;
                    break;
                }
            }
        }
        if (chosen == nullptr) {
            Log::Warning("PressedButtonFromKeyboard: No interactable empty fields available.");
            utilityProcessingInput = false;
            return;
        }
        activeField = chosen;
        LocateCell(chosen, activeGroup, activeIndex);
        Log::Info(
            "PressedButtonFromKeyboard: Selected new field: text='{0}', group={1}, index={2}, name={3}, "
            "color={4}",
            ToUtf8(chosen->Text()), activeGroup, activeIndex, chosen->Object().Name(), "default");
        StartRoutine(ForceFocus(Ref<TextField>(chosen)));
    }
    if (IsQuoteCell(activeField) || FindClueCell(activeField) != nullptr) {
        TextField* cell = activeField;
        const std::u16string shownBefore = cell->Text();
        const int judgedBefore = judgedLetters_;
        Ref<TextField> cellRef(cell);
        cell->SetText(std::u16string(1, c));
        HandleInputValidation(cell, c);
        // A letter a guard dropped was never judged: the cell shows again what it showed.
        if (judgedLetters_ == judgedBefore && cellRef.Get() != nullptr && cell->Text() != shownBefore) {
            cell->SetTextWithoutNotify(shownBefore);
        }
    } else {
        Log::Error(
            "PressedButtonFromKeyboard: activeField {0} is not in mainWordInputFields or cellDataList. "
            "mainWordInputFields.Count={1}, cellDataList.Count={2}",
            activeField->Object().Name(), mainWordInputFields.size(), cellDataList.size());
    }
    utilityProcessingInput = false;
}

bool CrosticGameManager::PressKeyForCharacter(char16_t c) {
    const char16_t wanted = LetterRules::NormalizePersianChar(c);
    for (const Ref<Button>& key : keyboardButtons) {
        Button* button = key.Get();
        if (button == nullptr) {
            continue;
        }
        const std::u16string name = ToUtf16(button->Object().Name());
        if (name.size() != 1 || LetterRules::NormalizePersianChar(name[0]) != wanted) {
            continue;
        }
        // Only what a tap could do: the key must be shown, pressable and not under a panel.
        ScreenObject& keyObject = button->Object();
        if (!keyObject.ActiveInHierarchy() || !button->Interactable()) {
            return false;
        }
        Runtime& runtime = Runtime::Instance();
        ScreenObject* hit = runtime.Events().HitTest(keyObject.WorldRect().Center(),
                                                     {&runtime.SceneRoot(), &runtime.PersistentRoot()});
        if (hit == nullptr || (hit != &keyObject && !hit->IsDescendantOf(&keyObject))) {
            return false;
        }
        button->Click();
        return true;
    }
    return false;
}

void CrosticGameManager::SetupInputFieldHandlers(TextField* cell) {
    if (cell == nullptr) {
        return;
    }
    cellHandlers_.Install(
        *cell, [this, cell] { OnCellSelected(cell); }, [this, cell] { OnCellDeselected(cell); },
        [this, cell](const std::u16string& t) { OnCellTextChanged(cell, t); });
    const std::string name = cell->Object().Name();
    cell->inputFilter = [name](const std::u16string&, int, char16_t added) -> char16_t {
        Log::Info("Blocked native keyboard input for {0}: attempted char={1}", name, Utf8(added));
        return 0;
    };
}

void CrosticGameManager::OnCellSelected(TextField* cell) {
    // A cell of a cleared board may still be selected before the end of the frame removes it.
    if (!IsQuoteCell(cell) && FindClueCell(cell) == nullptr) {
        return;
    }
    isSelectingField = true;
    activeField = cell;
    LocateCell(cell, activeGroup, activeIndex);
    if (Cell* view = CellOf(cell)) {
        if (TextLabel* letter = view->text.Get()) {
            letter->wrap = false;
        }
    }
    cell->caretVisible = false;
    if (ScreenObject* caret = cell->caret.Get()) {
        caret->SetActive(false);
    }
    HighlightRelatedFields(cell);
    StartRoutine(ForceFocus(Ref<TextField>(cell)));
    isSelectingField = false;
}

void CrosticGameManager::OnCellDeselected(TextField* cell) {
    const char16_t letter = LetterOf(cell);
    if (cell->Text().empty()) {
        SetWrongSprite(cell, false);
    } else if (letter != 0 && LetterRules::NormalizePersianChar(cell->Text()[0]) !=
                                  LetterRules::NormalizePersianChar(letter)) {
        SetWrongSprite(cell, true);
        ShakeLetter(cell);
    } else {
        Cell* view = CellOf(cell);
        const Image* background = view != nullptr ? view->img.Get() : nullptr;
        if (background == nullptr || !(background->color == correctColor)) {
            SetWrongSprite(cell, false);
        }
    }
    cell->caretVisible = true;
    ClearHighlights();
}

void CrosticGameManager::OnCellTextChanged(TextField* cell, const std::u16string& text) {
    if (!isInitialized || suppressTextChangeFor_ == cell) {
        return;
    }
    if (text.empty()) {
        SetCellBackground(cell, defaultColor);
        SetWrongSprite(cell, false);
        return;
    }
    const char16_t c = text[0];
    if (LetterRules::IsPersianChar(c)) {
        cell->SetTextWithoutNotify(std::u16string(1, c));
        HandleInputValidation(cell, c);
    } else {
        cell->SetTextWithoutNotify(u"");
        SetCellBackground(cell, defaultColor);
        SetWrongSprite(cell, false);
    }
}

void CrosticGameManager::HandleInputValidation(TextField* cell, char16_t inputChar) {
    if (!isInitialized || isProcessingInputValidation || cell == nullptr) {
        return;
    }
    const int modelCell = ModelCellOf(cell);
    if (modelCell < 0) {
        return;
    }
    const double now = Now();
    if (auto t = lastProcessedTime.find(modelCell);
        t != lastProcessedTime.end() && now - t->second < debounceTime) {
        return;
    }
    if (auto last = lastProcessedChar.find(modelCell);
        last != lastProcessedChar.end() && last->second == inputChar) {
        return;
    }
    isProcessingInputValidation = true;
    ++judgedLetters_;
    lastInputTime = now;
    const int n = model.Cells()[static_cast<size_t>(modelCell)].number;
    const char16_t letter = model.Cells()[static_cast<size_t>(modelCell)].letter;
    // The model judges the letter. A cell whose letter the model already has (the random-letter
    // hint's) shows the hint's move; any other it cannot take a letter in falls back on the
    // letter rule alone and fills nothing else.
    const bool judgedByModel = model.IsTypeable(modelCell);
    const PuzzleModel::Move move = modelCell == revealCell_ ? revealMove_ : model.Judge(modelCell, inputChar);
    const bool correct = judgedByModel ? move.correct
                                       : LetterRules::NormalizePersianChar(inputChar) ==
                                             LetterRules::NormalizePersianChar(letter);
    if (!firstInputRecorded) {
        firstInputRecorded = true;
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            analytics->FirstLetterPlaced(static_cast<float>(now - puzzleStartTime), correct);
        }
    }
    cell->SetTextWithoutNotify(std::u16string(1, inputChar));

    if (correct) {
        RunCorrectLetterSequence(cell, inputChar, move);
    } else {
        if (isProcessingIncorrectInput) {
            isProcessingInputValidation = false;
            return;
        }
        isProcessingIncorrectInput = true;
        SetWrongSprite(cell, true);
        SetSelectedSprite(cell, false);
        cell->Deactivate();
        if (auto running = incorrectInputCoroutines.find(modelCell);
            running != incorrectInputCoroutines.end()) {
            StopRoutine(running->second);
        }
        incorrectInputCoroutines[modelCell] = StartRoutine(ShowWrongAndSelectedSprite(Ref<TextField>(cell)));
        if (HealthManager* health = healthManager.Get()) {
            health->LoseHealth();
            PlaySound("lose");
            VibrateByType(health->CurrentHealth() > 0 ? "incorrect" : "lose");
        }
        errorCount += 1;
        if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
            analytics->PlayerError(inputChar, letter, n, currentPuzzleIndex);
        }
        lastProcessedTime[modelCell] = now;
        isProcessingIncorrectInput = false;
    }
    lastProcessedChar[modelCell] = inputChar;
    StartRoutine(MoveToNextInputDelayed(activeGroup, activeIndex));
    isProcessingInputValidation = false;
    // A won board is cleared with the rest of the win; a lost one at once.
    if (const HealthManager* health = healthManager.Get();
        health != nullptr && health->CurrentHealth() <= 0) {
        ClearSavedBoard();
    } else {
        SaveBoard(false);
    }
}

Routine CrosticGameManager::ShowWrongAndSelectedSprite(Ref<TextField> cell) {
    SetWrongSprite(cell.Get(), true);
    SetSelectedSprite(cell.Get(), false);
    co_await WaitSeconds(1.5);
    TextField* field = cell.Get();
    if (field == nullptr) {
        co_return;
    }
    SetWrongSprite(field, false);
    SetSelectedSprite(field, true);
    const char16_t letter = LetterOf(field);
    if (!field->Text().empty() && letter != 0 &&
        LetterRules::NormalizePersianChar(field->Text()[0]) != LetterRules::NormalizePersianChar(letter)) {
        const std::u16string wrong = field->Text();
        suppressTextChangeFor_ = field;
        field->SetText(u"");
        suppressTextChangeFor_ = nullptr;
        field->SetInteractable(true);
        field->Activate();
        SetSelectedSprite(field, true);
        Log::Write(LogLevel::Info, "ShowWrongAndSelectedSprite: Cleared wrong input '" + ToUtf8(wrong) +
                                       "' for " + field->Object().Name() +
                                       " and kept selectedSprite active.");
    }
    incorrectInputCoroutines.erase(ModelCellOf(field));
}

}  // namespace crostic
