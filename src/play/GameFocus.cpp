// Focus and navigation on the puzzle screen: the active cell, the step buttons, focus restore,
// the related-cell highlight and the clue list's scrolling.
#include <fmt/format.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "play/CrosticGameManager.h"
#include "progression/LevelSelectManager.h"
#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

Cell* CellOf(TextField* field) {
    return field != nullptr ? field->Object().GetComponent<Cell>() : nullptr;
}

void SetOverlay(TextField* field, Ref<ScreenObject> Cell::*overlay, bool shown) {
    if (Cell* view = CellOf(field)) {
        if (ScreenObject* o = (view->*overlay).Get()) {
            o->SetActive(shown);
        }
    }
}

}  // namespace

void CrosticGameManager::ActivateCell(TextField* cell, int group, int index) {
    activeField = cell;
    activeIndex = index;
    activeGroup = group;
    StartRoutine(ForceFocus(Ref<TextField>(cell)));
    const std::string where =
        group == QuoteGroup() ? std::string("mainWordInputFields") : fmt::format("clueRowInputs[{0}]", group);
    Log::Info("MoveToNextInput: Activated {0} in {1} at index {2}", cell->Object().Name(), where, index);
}

void CrosticGameManager::MoveToNextInput(int group, int index) {
    const int quote = QuoteGroup();
    auto groupCells = [this, quote](int g) -> std::vector<TextField*> {
        std::vector<TextField*> cells;
        if (g == quote) {
            return {mainWordInputFields.begin(), mainWordInputFields.end()};
        }
        for (const CellData& data : ClueCells(g)) {
            cells.push_back(data.inputField);
        }
        return cells;
    };
    auto tryGroupFrom = [&](int g, int from) {
        const std::vector<TextField*> cells = groupCells(g);
        for (int i = std::max(0, from); i < static_cast<int>(cells.size()); ++i) {
            if (IsTypeable(cells[static_cast<size_t>(i)])) {
                ActivateCell(cells[static_cast<size_t>(i)], g, i);
                return true;
            }
        }
        return false;
    };
    if (tryGroupFrom(group, index)) {
        return;
    }
    std::vector<int> following;
    if (group == quote) {
        for (int g = 0; g < quote; ++g) {
            following.push_back(g);
        }
        following.push_back(quote);
    } else {
        for (int g = group + 1; g < quote; ++g) {
            following.push_back(g);
        }
        following.push_back(quote);
    }
    for (int g : following) {
        if (tryGroupFrom(g, 0)) {
            return;
        }
    }
    if (tryGroupFrom(quote, 0)) {
        return;
    }
    for (int g = 0; g < quote; ++g) {
        if (tryGroupFrom(g, 0)) {
            return;
        }
    }
    activeField = nullptr;
}

Routine CrosticGameManager::MoveToNextInputDelayed(int group, int index) {
    const int board = boardGeneration_;
    co_await NextFrame();
    if (board != boardGeneration_) {
        co_return;
    }
    MoveToNextInput(group, index);
}

void CrosticGameManager::MoveToPreviousInput(int group, int index) {
    if (index < 0) {
        return;
    }
    std::vector<TextField*> cells;
    if (group == QuoteGroup()) {
        cells.assign(mainWordInputFields.begin(), mainWordInputFields.end());
    } else {
        for (const CellData& data : ClueCells(group)) {
            cells.push_back(data.inputField);
        }
    }
    if (cells.empty()) {
        return;
    }
    int i = std::min(index, static_cast<int>(cells.size()) - 1);
    for (; i >= 0; --i) {
        activeField = cells[static_cast<size_t>(i)];
        if (IsTypeable(activeField) || i == 0) {
            break;
        }
    }
    activeIndex = std::max(0, i);
    activeGroup = group;
    ClearHighlights();
    StartRoutine(ForceFocus(Ref<TextField>(activeField)));
    Log::Info("Moved to previous input: group={0}, index={1}, text='{2}', name={3}", activeGroup, activeIndex,
              ToUtf8(activeField->Text()), activeField->Object().Name());
}

void CrosticGameManager::OnRightButtonPressed() {
    ResetHintButtons();
    if (!isInitialized) {
        return;
    }
    const int quote = QuoteGroup();
    if (activeField == nullptr || !IsTypeable(activeField)) {
        if (!interactableMainWordIndices.empty()) {
            activeGroup = quote;
            activeIndex = interactableMainWordIndices.front();
            MoveToNextInput(quote, activeIndex);
        } else {
            for (int g = 0; g < quote; ++g) {
                auto it = interactableClueIndices.find(g);
                if (it != interactableClueIndices.end() && !it->second.empty()) {
                    activeGroup = g;
                    activeIndex = it->second.front();
                    MoveToNextInput(g, activeIndex);
                    break;
                }
            }
        }
        if (activeField == nullptr || !IsTypeable(activeField)) {
            return;
        }
    }
    const std::vector<int>& list =
        activeGroup == quote ? interactableMainWordIndices : interactableClueIndices[activeGroup];
    if (list.empty()) {
        return;
    }
    const auto it = std::find(list.begin(), list.end(), activeIndex);
    const int p = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    const int size = static_cast<int>(list.size());
    activeIndex = list[static_cast<size_t>((p + 1) % size)];
    MoveToNextInput(activeGroup, activeIndex);
    if (LevelSelectManager::GlobalVibrate) {
        VibrateByType("correct");
    }
    PlaySound("toggle");
}

void CrosticGameManager::OnLeftButtonPressed() {
    ResetHintButtons();
    if (!isInitialized || activeField == nullptr || !IsTypeable(activeField)) {
        return;
    }
    const std::vector<int>& list =
        activeGroup == QuoteGroup() ? interactableMainWordIndices : interactableClueIndices[activeGroup];
    if (list.empty()) {
        return;
    }
    const auto it = std::find(list.begin(), list.end(), activeIndex);
    const int p = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    const int size = static_cast<int>(list.size());
    activeIndex = list[static_cast<size_t>(((p + size - 1) % size + size) % size)];
    MoveToPreviousInput(activeGroup, activeIndex);
    if (LevelSelectManager::GlobalVibrate) {
        VibrateByType("correct");
    }
    PlaySound("toggle");
}

void CrosticGameManager::OnFieldStateChanged() {
    CacheClueCells();
}

bool CrosticGameManager::ScreenHasSelection() {
    const ScreenObject* selected = Runtime::Instance().Events().Selected();
    return selected != nullptr && selected->ActiveInHierarchy();
}

Routine CrosticGameManager::ForceFocus(Ref<TextField> field) {
    OnFieldStateChanged();
    ResetHintButtons();
    const int board = boardGeneration_;
    co_await NextFrame();
    TextField* cell = field.Get();
    if (cell == nullptr || board != boardGeneration_) {
        co_return;
    }
    EventSystem& events = Runtime::Instance().Events();
    auto focus = [&](TextField* target) {
        if (events.Selected() != &target->Object()) {
            isSelectingField = true;
            events.SetSelected(&target->Object());
            target->Activate();
            target->caretVisible = false;
            if (ScreenObject* caret = target->caret.Get()) {
                caret->SetActive(false);
            }
            Log::Write(LogLevel::Info, "ForceFocus: Hid caret for " + target->Object().Name());
            isSelectingField = false;
        }
    };
    if (IsTypeable(cell)) {
        const bool wasSelected = events.Selected() == &cell->Object();
        focus(cell);
        if (!wasSelected) {
            Log::Info("ForceFocus: Set focus to {0}, interactable={1}, selected={2}, caretActive={3}",
                      cell->Object().Name(), cell->Interactable(), events.Selected() == &cell->Object(),
                      false);
        }
        co_return;
    }
    Log::Write(LogLevel::Warning, "ForceFocus: Field " + cell->Object().Name() +
                                      " is not interactable, attempting fallback to first main word cell");
    const int first = FirstInteractableMainWordIndex();
    if (first < 0) {
        Log::Warning("ForceFocus: No interactable main word fields found");
        co_return;
    }
    activeField = mainWordInputFields[static_cast<size_t>(first)];
    activeIndex = first;
    activeGroup = QuoteGroup();
    focus(activeField);
    Log::Info("ForceFocus: Fallback to first interactable main word field {0} at index={1}, caretActive={2}",
              activeField->Object().Name(), first, false);
}

Routine CrosticGameManager::RestoreFocusWithDelay() {
    const int board = boardGeneration_;
    co_await WaitSeconds(focusRestoreDelay);
    if (board != boardGeneration_ || isSelectingField || ScreenHasSelection() || activeField == nullptr) {
        co_return;
    }
    if (IsTypeable(activeField)) {
        StartRoutine(ForceFocus(Ref<TextField>(activeField)));
        co_return;
    }
    const int first = FirstInteractableMainWordIndex();
    if (first >= 0) {
        Log::Info("RestoreFocusWithDelay: Fallback to first interactable main word field {0} at index={1}",
                  mainWordInputFields[static_cast<size_t>(first)]->Object().Name(), first);
        ActivateCell(mainWordInputFields[static_cast<size_t>(first)], QuoteGroup(), first);
        co_return;
    }
    for (int g = 0; g < QuoteGroup(); ++g) {
        const std::vector<CellData> cells = ClueCells(g);
        for (size_t i = 0; i < cells.size(); ++i) {
            if (IsTypeable(cells[i].inputField)) {
                Log::Info(
                    "RestoreFocusWithDelay: Fallback to first interactable clue field {0} in group={1}, "
                    "index={2}",
                    cells[i].inputField->Object().Name(), g, i);
                ActivateCell(cells[i].inputField, g, static_cast<int>(i));
                co_return;
            }
        }
    }
    Log::Warning("RestoreFocusWithDelay: No interactable field found in any group");
    activeField = nullptr;
}

void CrosticGameManager::HighlightRelatedFields(TextField* selectedField) {
    if (!isInitialized || selectedField == nullptr) {
        return;
    }
    const int number = NumberOf(selectedField);
    if (number == 0) {
        return;
    }
    for (TextField* cell : CellsOfNumber(number)) {
        if (cell != selectedField && IsTypeable(cell) && cell->Text().empty() &&
            cell->Object().ActiveInHierarchy()) {
            SetOverlay(cell, &Cell::highlitedSprite, true);
        }
    }
}

void CrosticGameManager::ShakeLetter(TextField* cell) {
    Cell* view = CellOf(cell);
    TextLabel* letter = view != nullptr ? view->text.Get() : nullptr;
    if (letter != nullptr) {
        Runtime::Instance().Tweens().ShakeRotation(letter->Object(), 0.5f, 90.0f, 90, 20.0f, true);
    }
}

void CrosticGameManager::ClearHighlights() {
    for (TextField* cell : AllCells()) {
        if (cell == activeField || !cell->Object().ActiveInHierarchy()) {
            continue;
        }
        if (cell->Text().empty()) {
            SetOverlay(cell, &Cell::wrongSprite, false);
            SetOverlay(cell, &Cell::highlitedSprite, false);
        } else if (LetterRules::NormalizePersianChar(cell->Text()[0]) !=
                   LetterRules::NormalizePersianChar(LetterOf(cell))) {
            SetOverlay(cell, &Cell::wrongSprite, true);
            ShakeLetter(cell);
        }
    }
}

Routine CrosticGameManager::ScrollToNextClueAfterDelay(int solvedClueIndex) {
    co_await WaitSeconds(0.4);
    ScreenObject* list = inputParent.Get();
    ScreenObject* holder = list != nullptr && list->Parent() != nullptr ? list->Parent()->Parent() : nullptr;
    ScrollView* scroll = holder != nullptr ? holder->GetComponentInParent<ScrollView>() : nullptr;
    if (scroll == nullptr) {
        Log::Warning("ScrollToNextClueAfterDelay: no scroll view found for the clue list");
        co_return;
    }
    const int next = solvedClueIndex + 1;
    const int rows = static_cast<int>(clueRows.size());
    if (next < rows && rows > 1) {
        const float target =
            std::clamp(1.0f - static_cast<float>(next) / static_cast<float>(rows - 1), 0.0f, 1.0f);
        Ref<ScrollView> ref(scroll);
        Runtime::Instance()
            .Tweens()
            .Float(
                scroll->VerticalNormalizedPosition(), target, 0.5f,
                [ref](float v) {
                    if (ScrollView* s = ref.Get()) {
                        s->SetVerticalNormalizedPosition(v);
                    }
                },
                scroll)
            .SetEase(Ease::OutCubic);
    } else {
        scroll->SetVerticalNormalizedPosition(0.0f);
    }
    Log::Info("ScrollToNextClueAfterDelay: next clue {0}", next);
}

}  // namespace crostic
