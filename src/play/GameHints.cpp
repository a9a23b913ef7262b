// Hints on the puzzle screen: the random letter (confirmed in the hint panel) and the trivia
// clue (confirmed by a second press), both paid in coins.
#include <algorithm>

#include <fmt/format.h>

#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "play/CrosticGameManager.h"
#include "progression/CoinManager.h"
#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

PreferenceStore& Prefs() {
    return *Runtime::Instance().Services().preferences;
}

int Balance() {
    const CoinManager* wallet = CoinManager::instance.Get();
    return wallet != nullptr ? wallet->CoinAmount : 0;
}

void Spend(int amount) {
    if (CoinManager* wallet = CoinManager::instance.Get()) {
        wallet->ReduceCoins(amount);
    }
}

std::string JoinIndices(const std::vector<int>& indices) {
    std::string joined;
    for (size_t i = 0; i < indices.size(); ++i) {
        joined += (i > 0 ? "," : "") + std::to_string(indices[i]);
    }
    return joined;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool CrosticGameManager::AnyTypeableCell() const {
    return std::any_of(mainWordInputFields.begin(), mainWordInputFields.end(), IsTypeable) ||
           std::any_of(cellDataList.begin(), cellDataList.end(),
                       [](const CellData& d) { return IsTypeable(d.inputField); });
}

void CrosticGameManager::SetHintButtonsUsable() {
    if (Button* trivia = triviaHintButton.Get()) {
        trivia->SetInteractable(triviaActivationsUsed < 2 &&
                                static_cast<int>(clueRows.size()) -
                                        static_cast<int>(displayedClueIndices.size()) -
                                        static_cast<int>(usedTriviaIndices.size()) >
                                    1);
    }
    if (Button* random = randomHintButton.Get()) {
        random->SetInteractable(AnyTypeableCell());
    }
}

void CrosticGameManager::ResetHintButtons() {
    triviaButtonPressed = 0;
    for (Ref<ScreenObject>& alert : hintAlerts) {
        if (ScreenObject* a = alert.Get()) {
            a->SetActive(false);
        }
    }
    if (triviaActivationsUsed == 0) {
        if (TextLabel* price = triviaHintCoinText.Get()) {
            price->SetText(u"20");
        }
    }
}

void CrosticGameManager::ActiveHintAlerts(const std::string& hintName) {
    ResetHintButtons();
    const size_t which = hintName == "RandomHint" ? 0 : 1;
    if (which < hintAlerts.size()) {
        if (ScreenObject* alert = hintAlerts[which].Get()) {
            alert->SetActive(true);
        }
    }
}

void CrosticGameManager::OpenHintPanel() {
    ScreenObject* panel = hintPanel.Get();
    if (panel == nullptr) {
        return;
    }
    Runtime::Instance().Tweens().Kill(panel);
    panel->SetActive(true);
    Runtime::Instance().Tweens().Scale(*panel, 1.0f, 0.5f).SetEase(Ease::OutBack);
}

void CrosticGameManager::CloseHintPanel() {
    ScreenObject* panel = hintPanel.Get();
    if (panel == nullptr || !panel->ActiveSelf()) {
        return;
    }
    Ref<ScreenObject> ref(panel);
    Runtime::Instance().Tweens().Kill(panel);
    Runtime::Instance().Tweens().Scale(*panel, 0.0f, 0.3f).SetEase(Ease::InBack).OnComplete([ref] {
        if (ScreenObject* p = ref.Get()) {
            p->SetActive(false);
        }
    });
}

std::vector<TextField*> CrosticGameManager::RandomHintCandidates() const {
    // The model's candidates, less a cell still showing a wrong letter.
    std::vector<TextField*> candidates;
    for (int cell : model.RandomHintCandidates()) {
        TextField* field = FieldOfModelCell(cell);
        if (IsTypeable(field) && field->Text().empty()) {
            candidates.push_back(field);
        }
    }
    return candidates;
}

void CrosticGameManager::ShowNoCoinsPanel() {
    ScreenObject* panel = noCoinsPanel.Get();
    if (panel == nullptr) {
        return;
    }
    TweenManager& tweens = Runtime::Instance().Tweens();
    tweens.Kill(panel);
    panel->Transform().localScale = {0.0f, 0.0f};
    panel->SetActive(true);
    tweens.Scale(*panel, 1.0f, 0.4f).SetEase(Ease::OutBack);
}

void CrosticGameManager::RetireHints() {
    ResetHintButtons();
    for (Ref<Button>* hint : {&randomHintButton, &triviaHintButton}) {
        if (Button* button = hint->Get()) {
            button->SetInteractable(false);
        }
    }
    if (ScreenObject* panel = hintPanel.Get()) {
        Runtime::Instance().Tweens().Kill(panel);
        panel->SetActive(false);
    }
}

void CrosticGameManager::OnRandomHintPressed() {
    ResetHintButtons();
    Button* button = randomHintButton.Get();
    if (!isInitialized || puzzleWon || button == nullptr || !button->Interactable()) {
        Log::Warning("OnRandomHintPressed: Ignored due to uninitialized game or button not interactable");
        return;
    }
    if (Balance() < RANDOM_HINT_PRICE) {
        Log::Info("سکه کافی نیست برای Random Hint");
        ShowNoCoinsPanel();
        return;
    }
    if (!RandomHintCandidates().empty()) {
        OpenHintPanel();
    } else {
        Log::Warning("No available fields for random hint");
        button->SetInteractable(false);
    }
}

void CrosticGameManager::RetireKeyIfSolved(char16_t letter, bool byObjectName) {
    const char16_t wanted = LetterRules::NormalizePersianChar(letter);
    if (!model.IsNumberSolved(model.NumberOf(wanted))) {
        return;
    }
    for (Ref<Button>& key : keyboardButtons) {
        Button* button = key.Get();
        if (button == nullptr || button->Object().Name().empty()) {
            continue;
        }
        TextLabel* label = button->Object().GetComponentInChildren<TextLabel>(true);
        const std::u16string shown =
            byObjectName ? ToUtf16(button->Object().Name()) : (label != nullptr ? label->Text() : u"");
        if (shown.empty() || LetterRules::NormalizePersianChar(shown[0]) != wanted) {
            continue;
        }
        button->SetInteractable(false);
        if (label != nullptr) {
            Runtime::Instance().Tweens().ColorTo(*label, keyRetiredLetterColor, 1.0f);
        }
        return;
    }
}

void CrosticGameManager::ConfirmRandomHint() {
    CloseHintPanel();
    if (!isInitialized || puzzleWon || Balance() < RANDOM_HINT_PRICE) {
        return;
    }
    const std::vector<TextField*> candidates = RandomHintCandidates();
    if (candidates.empty()) {
        if (Button* button = randomHintButton.Get()) {
            button->SetInteractable(false);
        }
        return;
    }
    TextField* hinted =
        candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    const int hintedCell = ModelCellOf(hinted);
    if (hintedCell < 0) {
        return;
    }
    const char16_t letter = model.Cells()[static_cast<size_t>(hintedCell)].letter;
    const PuzzleModel::Move move = model.Reveal(hintedCell);
    Ref<TextField> hintedRef(hinted);
    // The letter goes into its cell as if typed: its judging shows what the hint did.
    revealCell_ = hintedCell;
    revealMove_ = move;
    hinted->SetText(std::u16string(1, letter));
    revealCell_ = -1;
    if (hintedRef.Get() == nullptr) {
        return;
    }
    hinted->SetInteractable(false);
    VibrateByType("hint");
    if (CrosticGameAnalytics* analytics = CrosticGameAnalytics::Instance.Get()) {
        analytics->TrackHintUsed("RandomHint", RANDOM_HINT_PRICE, -1);
    }
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
        analytics->CoinsSpent(RANDOM_HINT_PRICE, "Hint", "RandomLetter", Balance() - RANDOM_HINT_PRICE);
    }
    Log::Info("ConfirmRandomHint: Revealed '{0}' in {1}", ToUtf8(std::u16string(1, letter)),
              hinted->Object().Name());

    ShowFilledCells(move.filled, [this](TextField& other) {
        SetCellBackground(&other, correctColor);
        other.SetInteractable(false);
    });
    ShowCompletedClues(move.completedClues);
    RetireKeyIfSolved(letter, false);
    ShowCompletedWords(move.completedWords);
    Spend(RANDOM_HINT_PRICE);
    CheckForWin();
    if (Button* button = randomHintButton.Get()) {
        button->SetInteractable(AnyTypeableCell());
    }
    SaveBoard(false);
}

void CrosticGameManager::OnTriviaHintPressed() {
    if (puzzleWon) {
        Log::Warning("OnTriviaHintPressed: Ignored, the puzzle is solved");
        return;
    }
    if (triviaButtonPressed == 0) {
        ActiveHintAlerts("TriviaHint");
    }
    triviaButtonPressed += 1;
    if (triviaButtonPressed != 2) {
        return;
    }
    ResetHintButtons();
    Button* button = triviaHintButton.Get();
    if (!isInitialized || button == nullptr || !button->Interactable()) {
        Log::Warning("OnTriviaHintPressed: Ignored due to uninitialized game or button state");
        return;
    }
    const int price = triviaActivationsUsed == 0 ? 20 : 25;
    if (TextLabel* label = triviaHintCoinText.Get()) {
        label->SetText(u"25");
    }
    if (Balance() < price) {
        Log::Warning("OnTriviaHintPressed: Not enough coins (Required: {0})", price);
        ShowNoCoinsPanel();
        return;
    }
    // Only clues the puzzle has can be opened: a puzzle with fewer than four clues has no row to
    // fill for the missing ones.
    std::vector<int> candidates;
    for (int k : {3, 4}) {
        if (k < ClueCount() && k < static_cast<int>(clueRows.size()) && !Contains(displayedClueIndices, k) &&
            !Contains(usedTriviaIndices, k)) {
            candidates.push_back(k);
        }
    }
    if (candidates.empty()) {
        button->SetInteractable(false);
        return;
    }
    PlaySound("hint");
    VibrateByType("hint");
    const int k = candidates.front();
    if (CrosticEventAnalytics* analytics = CrosticEventAnalytics::Instance.Get()) {
        analytics->CoinsSpent(price, "Hint", "TriviaReveal", Balance() - price);
        analytics->TriviaAttempted(k, static_cast<float>(Now() - puzzleStartTime), currentPuzzleIndex);
    }
    model.ShowClue(k);
    displayedClueIndices.push_back(k);
    usedTriviaIndices.push_back(k);

    for (const CellData& data : ClueCells(k)) {
        TextField* cell = data.inputField;
        if (cell == nullptr || LetterRules::IsPrefilledChar(data.correctLetter)) {
            continue;
        }
        cell->Object().SetActive(true);
        cell->SetInteractable(true);
        SetWrongSprite(cell, false);
        cell->SetTextWithoutNotify(u"");
        if (Cell* view = cell->Object().GetComponentInParent<Cell>()) {
            view->Object().SetActive(true);
            view->SetEnabled(true);
            if (ScreenObject* badge = view->IndexParent.Get()) {
                badge->SetActive(true);
            }
        }
        // A letter already solved elsewhere shows in the new row at once.
        if (!model.IsSolved(ModelCellOf(cell))) {
            continue;
        }
        Ref<TextField> ref(cell);
        cell->SetText(std::u16string(1, data.correctLetter));
        if (ref.Get() == nullptr) {
            continue;
        }
        SetWrongSprite(cell, false);
        cell->SetInteractable(false);
        cell->Deactivate();
        RetireKeyIfSolved(data.correctLetter, true);
    }
    if (k < static_cast<int>(clueRows.size())) {
        ScreenObject* row = clueRows[static_cast<size_t>(k)].Get();
        if (ScreenObject* clueText = row != nullptr ? row->FindChild("ClueText") : nullptr) {
            if (TextLabel* label = clueText->GetComponent<TextLabel>()) {
                label->SetText(Entries()[static_cast<size_t>(k)].question);
            }
        }
    }
    Spend(price);
    triviaActivationsUsed += 1;
    Prefs().SetString(fmt::format("DisplayedClues_Puzzle_{0}", currentPuzzleIndex),
                      JoinIndices(displayedClueIndices));
    Prefs().SetInt(fmt::format("TriviaActivationsUsed_Puzzle_{0}", currentPuzzleIndex),
                   triviaActivationsUsed);
    Prefs().Flush();
    button->SetInteractable(triviaActivationsUsed < 2);
    if (Button* random = randomHintButton.Get()) {
        random->SetInteractable(AnyTypeableCell());
    }
    CheckClueAnswer(k);
    SaveBoard(false);
}

}  // namespace crostic
