// Letter entry of the tutorial: key presses, the cell handlers, judging a letter, the showing of
// what the board's model decides (its spread, the words and clues it completes, the win), the
// focus moves and the win display.
#include <fmt/format.h>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "progression/AudioManager.h"
#include "progression/GameStatsManager.h"
#include "progression/LevelSelectManager.h"
#include "tutorial/CrosticTutorialManager.h"
#include "tutorial/TutorialLetterRules.h"

namespace crostic {

namespace {

// How long a wrong letter's cell flashes red and shakes.
constexpr float WRONG_FLASH_SECONDS = 0.4f;

using Rules = TutorialLetterRules;

std::string Utf8(char16_t c) {
    return ToUtf8(std::u16string(1, c));
}

void Place(ScreenObject& object, Vec2 position, Vec2 size) {
    RectTransform& t = object.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.0f, 0.0f};
    t.anchoredPosition = position;
    t.sizeDelta = size;
}

}  // namespace

int CrosticTutorialManager::EntryCount() const {
    return puzzleData != nullptr ? static_cast<int>(puzzleData->entries.size()) : 0;
}

std::vector<CrosticTutorialManager::CellData> CrosticTutorialManager::ClueCells(int clueIndex) const {
    return ClueCell::OfRow(cellDataList, clueIndex);
}

void CrosticTutorialManager::PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound(name);
    }
}

void CrosticTutorialManager::Locate(TextField* cell, int& group, int& index) const {
    const int id = ModelCellOf(cell);
    group = id >= 0 ? model.Cells()[static_cast<size_t>(id)].group : 0;
    index = id >= 0 ? model.Cells()[static_cast<size_t>(id)].index : 0;
}

void CrosticTutorialManager::Activate(TextField* cell) {
    activeField = cell;
    Locate(cell, activeGroup, activeIndex);
    StartRoutine(ForceFocus(Ref<TextField>(cell)));
}

bool CrosticTutorialManager::FocusOnKeyLetter(char16_t key) {
    const char16_t folded = Rules::NormalizePersianChar(key);
    auto wanted = [this, folded](TextField* cell) {
        const char16_t original = LetterOf(cell);
        return IsTypeable(cell) && cell->Text().empty() && original != 0 &&
               Rules::NormalizePersianChar(original) == folded;
    };
    for (TextField* cell : mainWordInputFields) {
        if (wanted(cell)) {
            Activate(cell);
            return true;
        }
    }
    for (const CellData& data : cellDataList) {
        if (wanted(data.inputField)) {
            Activate(data.inputField);
            return true;
        }
    }
    return false;
}

void CrosticTutorialManager::FlashWrong(TextField* cell) {
    Cell* view = cell != nullptr ? cell->Object().GetComponent<Cell>() : nullptr;
    ScreenObject* mark = view != nullptr ? view->wrongSprite.Get() : nullptr;
    if (mark == nullptr) {
        return;
    }
    TweenManager& tweens = Runtime::Instance().Tweens();
    tweens.Kill(mark);
    mark->SetActive(true);
    tweens.ShakeRotation(cell->Object(), WRONG_FLASH_SECONDS, 12.0f, 20, 20.0f, true);
    Ref<ScreenObject> markRef(mark);
    tweens.DelayedCall(
        WRONG_FLASH_SECONDS,
        [markRef] {
            if (ScreenObject* m = markRef.Get()) {
                m->SetActive(false);
            }
        },
        mark);
}

TextField* CrosticTutorialManager::FirstOpenQuoteCell() const {
    for (TextField* cell : mainWordInputFields) {
        if (IsTypeable(cell) && cell->Text().empty()) {
            return cell;
        }
    }
    return nullptr;
}

TextField* CrosticTutorialManager::FirstOpenClueCell() const {
    for (const CellData& data : cellDataList) {
        if (IsTypeable(data.inputField) && data.inputField->Text().empty()) {
            return data.inputField;
        }
    }
    return nullptr;
}

void CrosticTutorialManager::SetupInputFieldHandlers(TextField* cell) {
    if (cell == nullptr) {
        return;
    }
    cellHandlers_.Install(
        *cell,
        [this, cell] {
            activeField = cell;
            Locate(cell, activeGroup, activeIndex);
            cell->caretVisible = false;
            HighlightRelatedFields(cell);
            StartRoutine(ForceFocus(Ref<TextField>(cell)));
        },
        [this, cell] {
            cell->caretVisible = true;
            ClearHighlights();
        },
        [this, cell](const std::u16string& value) {
            if (!isInitialized || value.empty()) {
                return;
            }
            const char16_t c = value[0];
            if (!Rules::IsPersianChar(c)) {
                cell->SetTextWithoutNotify(u"");
                if (Cell* view = cell->Object().GetComponent<Cell>()) {
                    if (Image* tile = view->img.Get()) {
                        tile->color = defaultColor;
                    }
                }
                return;
            }
            cell->SetTextWithoutNotify(std::u16string(1, c));
            HandleInputValidation(cell, c);
        });
    // Letters come in only through the on-screen keyboard.
    cell->inputFilter = [](const std::u16string&, int, char16_t) -> char16_t { return 0; };
}

void CrosticTutorialManager::PressedButtonFromKeyboard(const std::string& letter) {
    if (!isInitialized || letter.empty()) {
        return;
    }
    const std::u16string text = ToUtf16(letter);
    if (text.empty() || !Rules::IsPersianChar(text[0])) {
        return;
    }
    const char16_t c = text[0];
    if (activeField == nullptr || !IsTypeable(activeField)) {
        TextField* chosen = FirstOpenQuoteCell();
        if (chosen == nullptr) {
            chosen = FirstOpenClueCell();
        }
        if (chosen == nullptr) {
            return;
        }
        Activate(chosen);
    }
    TextField* cell = activeField;
    cell->SetTextWithoutNotify(std::u16string(1, c));
    HandleInputValidation(cell, c);
}

void CrosticTutorialManager::HandleInputValidation(TextField* cell, char16_t typed) {
    const int modelCell = ModelCellOf(cell);
    if (!isInitialized || cell == nullptr || modelCell < 0) {
        Log::Write(LogLevel::Error, "HandleInputValidation: Invalid state for " +
                                        (cell != nullptr ? cell->Object().Name() : "null"));
        return;
    }
    const char16_t original = LetterOf(cell);
    const char16_t folded = Rules::NormalizePersianChar(typed);
    // The tutorial's own rule: a wrong letter is only cleared; it costs nothing and the model
    // never hears of it.
    if (folded != Rules::NormalizePersianChar(original)) {
        cell->SetTextWithoutNotify(u"");
        // Open for typing again: the key press took the selection.
        StartRoutine(ForceFocus(Ref<TextField>(cell)));
        FlashWrong(cell);
        Log::Info("HandleInputValidation: Ignored incorrect input '{0}' for {1}, expected '{2}'", Utf8(typed),
                  cell->Object().Name(), Utf8(original));
        return;
    }
    cell->SetTextWithoutNotify(std::u16string(1, typed));
    cell->SetInteractable(false);
    cell->Deactivate();

    // The model solves the letter and says which other cells it fills.
    const PuzzleModel::Move move = model.Judge(modelCell, original);
    for (int filled : move.filled) {
        TextField* other = FieldOfModelCell(filled);
        if (other == nullptr || !other->Interactable()) {
            continue;
        }
        other->SetTextWithoutNotify(std::u16string(1, LetterOf(other)));
        other->SetInteractable(false);
        other->Deactivate();
        if (const CellData* data = FindClueCell(other)) {
            CheckClueAnswer(data->clueIndex);
        }
    }
    GreyKey(folded, 0.5f, 1.0f);

    if (IsQuoteCell(cell)) {
        const auto at = std::find(mainWordInputFields.begin(), mainWordInputFields.end(), cell);
        const int position = mainWordLetterPositions[static_cast<size_t>(at - mainWordInputFields.begin())];
        for (size_t w = 0; w < mainWordParentLetterIndices.size(); ++w) {
            const std::vector<int>& positions = mainWordParentLetterIndices[w];
            if (std::find(positions.begin(), positions.end(), position) == positions.end()) {
                continue;
            }
            std::vector<Ref<TextField>> wordCells = WordCells(static_cast<int>(w));
            if (!model.IsWordComplete(static_cast<int>(w)) || hasInstantiatedMainWordGroup[w]) {
                break;
            }
            hasInstantiatedMainWordGroup[w] = true;
            ScreenObject* parent = mainWordParent.Get();
            for (size_t r = 0; r < mainWordRowLetterIndices.size(); ++r) {
                const std::vector<int>& row = mainWordRowLetterIndices[r];
                if (std::find(row.begin(), row.end(), position) == row.end()) {
                    continue;
                }
                ScreenObject* rowObject = parent != nullptr && static_cast<int>(r) < parent->ChildCount()
                                              ? parent->Child(static_cast<int>(r))
                                              : nullptr;
                ScreenObject* wordObject =
                    rowObject != nullptr ? rowObject->FindChild(fmt::format("Word[{0}]", w)) : nullptr;
                if (wordObject != nullptr) {
                    StartRoutine(
                        AnimateAndHideCells(wordCells, static_cast<int>(w), Ref<ScreenObject>(wordObject)));
                    TryCompleteAllRemainingWordGroups();
                    if (TextLabel* feedback = feedbackText.Get()) {
                        StartRoutine(DeactiveStatusBGEnum());
                        if (statusGO.size() > 1 && statusGO[1]) {
                            statusGO[1]->SetActive(false);
                        }
                        if (!statusGO.empty() && statusGO[0]) {
                            statusGO[0]->SetActive(true);
                        }
                        feedback->SetText(u"عالی بود");
                        ScreenObject& label = feedback->Object();
                        Runtime::Instance()
                            .Tweens()
                            .Scale(label, 1.0f, 0.3f)
                            .SetEase(Ease::OutBack)
                            .OnComplete([ref = Ref<ScreenObject>(&label)] {
                                if (ScreenObject* o = ref.Get()) {
                                    Runtime::Instance().Tweens().Scale(*o, 0.0f, 0.3f).SetDelay(1.5f);
                                }
                            });
                    }
                }
                break;
            }
            break;
        }
    } else if (const CellData* data = FindClueCell(cell)) {
        CheckClueAnswer(data->clueIndex);
    }
    StartRoutine(MoveToNextInputDelayed(activeGroup, activeIndex));
    CheckForWin();
}

void CrosticTutorialManager::CheckClueAnswer(int clueIndex) {
    if (clueIndex < 0 || !isInitialized || clueIndex >= EntryCount() ||
        std::find(lockedClueIndexes.begin(), lockedClueIndexes.end(), clueIndex) != lockedClueIndexes.end()) {
        return;
    }
    const std::vector<CellData> cells = ClueCells(clueIndex);
    if (cells.empty()) {
        return;
    }
    if (!model.IsClueLocked(clueIndex)) {
        CheckForWin();
        TryCompleteAllRemainingWordGroups();
        return;
    }
    lockedClueIndexes.push_back(clueIndex);
    const std::u16string& answer = puzzleData->entries[static_cast<size_t>(clueIndex)].clue;
    ScreenObject* row = static_cast<size_t>(clueIndex) < clueRows.size()
                            ? clueRows[static_cast<size_t>(clueIndex)].Get()
                            : nullptr;
    ScreenObject* container = row != nullptr ? row->FindChild("cellsParent") : nullptr;
    if (container != nullptr && completionTextPrefab) {
        ScreenObject& label = Runtime::Instance().Instantiate(*completionTextPrefab, *container);
        completionLabels.push_back(Ref<ScreenObject>(&label));
        const int n = static_cast<int>(answer.size());
        const float width =
            cellSizeX * static_cast<float>(n) + (n < 2 ? 0.0f : cellSpacing * static_cast<float>(n - 1));
        label.Transform().sizeDelta = {width, cellSizeY};
        label.Transform().anchoredPosition = {0.0f, 0.0f};
        if (TextLabel* text = label.GetComponentInChildren<TextLabel>(true)) {
            text->SetText(answer);
        }
        for (const CellData& data : cells) {
            data.inputField->SetInteractable(false);
            data.inputField->Object().SetActive(false);
        }
        label.Transform().localScale = {0.0f, 0.0f};
        Runtime::Instance().Tweens().Scale(label, 1.0f, 0.3f).SetEase(Ease::OutBack);
        PlaySound("compWord");
        Log::Info("تریویا {0} کامل شد → completion text نمایش داده شد: '{1}'", clueIndex, ToUtf8(answer));
        if (isTutorial) {
            StartRoutine(FocusOnNextClueFirstEmptyCellAfterDelay(clueIndex));
        }
    }
    CheckForWin();
    TryCompleteAllRemainingWordGroups();
}

std::vector<Ref<TextField>> CrosticTutorialManager::WordCells(int word) const {
    std::vector<Ref<TextField>> cells;
    if (word < 0 || static_cast<size_t>(word) >= mainWordParentLetterIndices.size()) {
        return cells;
    }
    for (int p : mainWordParentLetterIndices[static_cast<size_t>(word)]) {
        const auto found = std::find(mainWordLetterPositions.begin(), mainWordLetterPositions.end(), p);
        const size_t index = static_cast<size_t>(found - mainWordLetterPositions.begin());
        if (found != mainWordLetterPositions.end() && index < mainWordInputFields.size()) {
            cells.push_back(Ref<TextField>(mainWordInputFields[index].Get()));
        }
    }
    return cells;
}

void CrosticTutorialManager::TryCompleteAllRemainingWordGroups() {
    ScreenObject* parent = mainWordParent.Get();
    for (size_t w = 0; w < mainWordParentLetterIndices.size(); ++w) {
        if (hasInstantiatedMainWordGroup[w]) {
            continue;
        }
        if (!model.IsWordComplete(static_cast<int>(w))) {
            continue;
        }
        std::vector<Ref<TextField>> cells = WordCells(static_cast<int>(w));
        hasInstantiatedMainWordGroup[w] = true;
        const int first =
            mainWordParentLetterIndices[w].empty() ? -1 : mainWordParentLetterIndices[w].front();
        int rowIndex = -1;
        for (size_t r = 0; r < mainWordRowLetterIndices.size() && rowIndex < 0; ++r) {
            const std::vector<int>& row = mainWordRowLetterIndices[r];
            if (std::find(row.begin(), row.end(), first) != row.end()) {
                rowIndex = static_cast<int>(r);
            }
        }
        if (rowIndex < 0 || parent == nullptr || rowIndex >= parent->ChildCount()) {
            continue;
        }
        ScreenObject* wordObject = parent->Child(rowIndex)->FindChild(fmt::format("Word[{0}]", w));
        if (wordObject == nullptr) {
            continue;
        }
        StartRoutine(AnimateAndHideCells(cells, static_cast<int>(w), Ref<ScreenObject>(wordObject)));
        if (GameStatsManager* stats = GameStatsManager::Instance.Get()) {
            stats->AddWordCompleted();
        }
        PlaySound("compWord");
    }
}

Routine CrosticTutorialManager::AnimateAndHideCells(std::vector<Ref<TextField>> cells, int wordIndex,
                                                    Ref<ScreenObject> wordObject) {
    std::u16string word;
    for (const Ref<TextField>& cell : cells) {
        if (TextField* field = cell.Get()) {
            word += field->Text();
            Runtime::Instance().Tweens().Scale(field->Object(), 0.0f, 0.2f).SetEase(Ease::OutBack);
        }
    }
    co_await WaitSeconds(0.2);
    for (const Ref<TextField>& cell : cells) {
        if (TextField* field = cell.Get()) {
            field->Object().SetActive(false);
        }
    }
    ScreenObject* holder = wordObject.Get();
    if (holder == nullptr || !completionTextPrefab) {
        co_return;
    }
    const float width = static_cast<size_t>(wordIndex) < mainWordParentWidths.size()
                            ? mainWordParentWidths[static_cast<size_t>(wordIndex)]
                            : holder->Size().x;
    // The label lies exactly over the word's cells.
    ScreenObject* full = holder->FindChild("AnswerFullText");
    if (full == nullptr) {
        full = &holder->CreateChild("AnswerFullText");
        Place(*full, {0.0f, 0.0f}, {width, cellSizeY});
    }
    ScreenObject& label = Runtime::Instance().Instantiate(*completionTextPrefab, *full);
    completionLabels.push_back(Ref<ScreenObject>(&label));
    Place(label, {0.0f, 0.0f}, {width, cellSizeY});
    label.Transform().localScale = {0.0f, 0.0f};
    Runtime::Instance().Tweens().Scale(label, 1.0f, 0.4f).SetEase(Ease::OutBack);
    if (TextLabel* text = label.GetComponentInChildren<TextLabel>(true)) {
        text->SetText(word);
    }
}

Routine CrosticTutorialManager::DeactiveStatusBGEnum() {
    ScreenObject* banner = feedBackBG.Get();
    if (banner == nullptr) {
        co_return;
    }
    banner->SetActive(true);
    co_await WaitSeconds(2.5);
    if (ScreenObject* still = feedBackBG.Get()) {
        still->SetActive(false);
    }
}

Routine CrosticTutorialManager::MoveToNextInputDelayed(int group, int index) {
    co_await WaitSeconds(0.1);
    if (!isInitialized) {
        co_return;
    }
    if (group == EntryCount()) {
        for (size_t i = static_cast<size_t>(std::max(index + 1, 0)); i < mainWordInputFields.size(); ++i) {
            TextField* cell = mainWordInputFields[i];
            if (IsTypeable(cell) && cell->Text().empty()) {
                activeField = cell;
                activeGroup = group;
                activeIndex = static_cast<int>(i);
                StartRoutine(ForceFocus(Ref<TextField>(cell)));
                co_return;
            }
        }
    } else {
        const std::vector<CellData> cells = ClueCells(group);
        for (size_t i = static_cast<size_t>(std::max(index + 1, 0)); i < cells.size(); ++i) {
            TextField* cell = cells[i].inputField;
            if (IsTypeable(cell) && cell->Text().empty()) {
                activeField = cell;
                activeGroup = group;
                activeIndex = static_cast<int>(i);
                StartRoutine(ForceFocus(Ref<TextField>(cell)));
                co_return;
            }
        }
    }
    TextField* next = FirstOpenQuoteCell();
    if (next == nullptr) {
        next = FirstOpenClueCell();
    }
    if (next == nullptr) {
        activeField = nullptr;
        co_return;
    }
    Activate(next);
    TryCompleteAllRemainingWordGroups();
}

Routine CrosticTutorialManager::FocusOnNextClueFirstEmptyCellAfterDelay(int completedClueIndex) {
    co_await WaitSeconds(0.5);
    for (int i = completedClueIndex + 1; i < EntryCount(); ++i) {
        for (const CellData& data : ClueCells(i)) {
            if (IsTypeable(data.inputField) && data.inputField->Text().empty()) {
                activeField = data.inputField;
                activeGroup = i;
                activeIndex = data.letterIndex;
                StartRoutine(ForceFocus(Ref<TextField>(data.inputField)));
                Log::Info("تریویا {0} کامل شد → فوکوس رفت روی اولین خانه خالی تریویای {1} (حرف '{2}')",
                          completedClueIndex, i, Utf8(data.correctLetter));
                co_return;
            }
        }
    }
    Log::Info("همه تریویاها کامل شدن → فوکوس خودکار غیرفعال");
}

Routine CrosticTutorialManager::ForceFocus(Ref<TextField> cell) {
    co_await NextFrame();
    TextField* field = cell.Get();
    EventSystem& events = Runtime::Instance().Events();
    if (field == nullptr || !field->Interactable() || events.Selected() == &field->Object()) {
        co_return;
    }
    events.SetSelected(&field->Object());
    field->Activate();
    field->caretVisible = false;
}

void CrosticTutorialManager::SetHighlight(TextField* cell, bool shown) {
    Cell* view = cell != nullptr ? cell->Object().GetComponent<Cell>() : nullptr;
    if (ScreenObject* mark = view != nullptr ? view->highlitedSprite.Get() : nullptr) {
        mark->SetActive(shown);
    }
}

void CrosticTutorialManager::Pulse(TextField* cell, float scale, float duration, bool outQuad) {
    TweenHandle pulse =
        Runtime::Instance().Tweens().Scale(cell->Object(), scale, duration).SetLoops(2, LoopType::Yoyo);
    if (outQuad) {
        pulse.SetEase(Ease::OutQuad);
    }
}

void CrosticTutorialManager::HighlightRelatedFields(TextField* cell) {
    if (!isInitialized || cell == nullptr) {
        return;
    }
    const int number = NumberOf(cell);
    if (number == 0) {
        return;
    }
    for (TextField* other : CellsOfNumber(number)) {
        if (IsTypeable(other) && other->Text().empty() && other->Object().ActiveInHierarchy()) {
            SetHighlight(other, true);
            Pulse(other, 1.12f, 0.15f, true);
        }
    }
}

void CrosticTutorialManager::ClearHighlights() {
    for (TextField* cell : AllCells()) {
        SetHighlight(cell, false);
    }
}

void CrosticTutorialManager::CheckForWin() {
    if (!isInitialized || mainWordInputFields.empty() || !model.IsWon()) {
        return;
    }
    if (ScreenObject* panel = winPanel.Get()) {
        panel->SetActive(true);
    }
    PlaySound("win");
    if (LevelSelectManager* levels =
            Runtime::Instance().SceneRoot().GetComponentInChildren<LevelSelectManager>(true)) {
        levels->Object().SetActive(true);
        levels->ResetStarsActiveStatus();
        levels->StartRoutine(levels->StarsSetEnum(3));
    }
    TweenManager& tweens = Runtime::Instance().Tweens();
    // The verse shows one line of it per line.
    std::u16string verse = puzzleData->mainWord;
    std::replace(verse.begin(), verse.end(), u'/', u'\n');
    const std::pair<TextLabel*, const std::u16string*> labels[] = {
        {fullSentenceText.Get(), &verse},
        {poetOrSourceText.Get(), &puzzleData->poetOrSource},
        {poemMeaningText.Get(), &puzzleData->poemMeaning},
    };
    for (const auto& [label, text] : labels) {
        if (label == nullptr) {
            continue;
        }
        if (ScreenObject* parent = label->Object().Parent()) {
            tweens.Scale(*parent, 1.0f, 0.3f).SetEase(Ease::OutBack);
        }
        label->SetText(*text);
    }
    if (TextLabel* feedback = feedbackText.Get()) {
        feedback->SetText(u"عالی بودی،\nبزن بریم");
        tweens.Scale(feedback->Object(), 1.0f, 0.3f)
            .SetEase(Ease::OutBack)
            .OnComplete([ref = Ref<ScreenObject>(&feedback->Object())] {
                if (ScreenObject* o = ref.Get()) {
                    Runtime::Instance().Tweens().Scale(*o, 0.0f, 0.3f).SetDelay(3.0f);
                }
            });
    }
}

}  // namespace crostic
