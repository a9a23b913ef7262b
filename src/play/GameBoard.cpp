// Board construction of the puzzle screen: letter numbering, the quote and clue builders,
// the navigation caches and the cell pools.
#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "analytics/CrosticGameAnalytics.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LinearLayout.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "play/CellPool.h"
#include "play/CrosticGameManager.h"
#include "puzzle/LetterRules.h"
#include "puzzle/QuoteRowPacker.h"
#include "puzzle/QuoteWords.h"

namespace crostic {

namespace {

constexpr const char* NO_QUESTION = "No Question Available";

Cell* CellOf(TextField* field) {
    return field != nullptr ? field->Object().GetComponent<Cell>() : nullptr;
}

void ShowNumber(TextField* field, bool shown, int number) {
    Cell* cell = CellOf(field);
    if (cell == nullptr) {
        return;
    }
    if (ScreenObject* holder = cell->IndexParent.Get()) {
        holder->SetActive(shown);
    }
    if (TextLabel* label = cell->InputIndexNumber.Get()) {
        label->SetText(shown && number > 0 ? std::to_string(number) : std::string());
    }
}

void PlaceAt(ScreenObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& t = object.Transform();
    t.anchorMin = anchor;
    t.anchorMax = anchor;
    t.pivot = pivot;
    t.anchoredPosition = position;
    t.sizeDelta = size;
}

}  // namespace

void CrosticGameManager::AddWordBackdrop(ScreenObject& word) {
    if (wordBackdropColor.a <= 0.0f) {
        return;
    }
    ScreenObject& back = word.CreateChild("Backdrop");
    RectTransform& t = back.Transform();
    t.Stretch();
    t.sizeDelta = {2.0f * WORD_BACKDROP_MARGIN, 2.0f * WORD_BACKDROP_MARGIN};
    Image& image = back.AddComponent<Image>();
    image.color = wordBackdropColor;
    image.shape = ImageShape::RoundedRectangle;
    image.cornerRadius = WORD_BACKDROP_RADIUS;
    image.raycastTarget = false;
}

void CrosticGameManager::AddHemistichDivider(ScreenObject& row, bool startsRow, float right, float rowWidth) {
    if (hemistichDividerColor.a <= 0.0f) {
        return;
    }
    ScreenObject& divider = row.CreateChild("HemistichDivider");
    if (startsRow) {
        // The second hemistich opens a row: a short rule in the gap above it.
        PlaceAt(divider, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, cellSizeY * 0.5f + 10.0f},
                {std::min(rowWidth, HEMISTICH_RULE_LENGTH), HEMISTICH_DIVIDER_THICKNESS});
    } else {
        // Beside the first hemistich's last word: an upright bar in the gap between the words.
        PlaceAt(divider, {0.5f, 0.5f}, {0.5f, 0.5f}, {right + wordOffsetX * 0.5f, 0.0f},
                {HEMISTICH_DIVIDER_THICKNESS, cellSizeY * 0.8f});
    }
    Image& image = divider.AddComponent<Image>();
    image.color = hemistichDividerColor;
    image.shape = ImageShape::RoundedRectangle;
    image.cornerRadius = HEMISTICH_DIVIDER_THICKNESS * 0.5f;
    image.raycastTarget = false;
}

namespace {

void SetQuestion(ScreenObject* row, const std::u16string& question, int rowNumber) {
    ScreenObject* clueText = row != nullptr ? row->FindChild("ClueText") : nullptr;
    TextLabel* label = clueText != nullptr ? clueText->GetComponent<TextLabel>() : nullptr;
    if (label == nullptr) {
        Log::Error("InitializeGame: ClueText is missing or not a text label on clue row {0}", rowNumber);
        return;
    }
    label->SetText(question);
}

}  // namespace

void CrosticGameManager::CollectUniqueLetters() {
    if (puzzleData == nullptr) {
        Log::Error("CollectUniqueLetters: puzzleData is null. Cannot collect unique letters.");
        letterToNumber.clear();
        return;
    }
    std::vector<std::u16string> clues;
    for (const CrosticEntry& entry : Entries()) {
        clues.push_back(entry.clue);
    }
    const std::u16string unique = PuzzleModel::BoardLetters(puzzleData->mainWord, clues);
    std::vector<char16_t> letters(unique.begin(), unique.end());
    Shuffle(letters);
    letterToNumber.clear();
    std::u16string joined;
    for (size_t i = 0; i < letters.size(); ++i) {
        letterToNumber[letters[i]] = static_cast<int>(i) + 1;
        if (i > 0) {
            joined += u',';
        }
        joined += letters[i];
    }
    model = PuzzleModel(BoardLevel(), puzzleData->mainWord, std::move(clues),
                        std::u16string(letters.begin(), letters.end()), std::min(4, ClueCount()));
    Log::Info("CollectUniqueLetters: Collected {0} unique letters: [{1}]", letters.size(), ToUtf8(joined));
}

ScreenObject* CrosticGameManager::GetPooledObject(std::deque<Ref<ScreenObject>>& pool, ScreenObject* prefab,
                                                  ScreenObject* parent) {
    Runtime& runtime = Runtime::Instance();
    ScreenObject* object = nullptr;
    while (!pool.empty() && object == nullptr) {
        object = pool.front().Get();
        pool.pop_front();
    }
    if (object != nullptr && prefab == CellPrefab.Get() && object->GetComponent<Cell>() == nullptr) {
        Log::Write(LogLevel::Warning,
                   "GetPooledObject: Pooled object " + object->Name() +
                       " missing Cell component. Destroying and instantiating new object.");
        runtime.Destroy(object);
        object = nullptr;
    } else if (object != nullptr) {
        if (parent != nullptr) {
            object->SetParent(parent);
        }
        object->SetActive(true);
    }
    if (object == nullptr) {
        if (prefab == nullptr) {
            Log::Error("GetPooledObject: the template is missing");
            return nullptr;
        }
        object = &runtime.Instantiate(*prefab, parent != nullptr ? *parent : Object());
        object->SetActive(true);
        if (prefab == CellPrefab.Get() && object->GetComponent<Cell>() == nullptr) {
            Log::Write(LogLevel::Error, "GetPooledObject: Instantiated CellPrefab " + object->Name() +
                                            " missing Cell component.");
        }
    }
    if (TextField* field = object->GetComponent<TextField>()) {
        const int cell = ModelCellOf(field);
        lastProcessedChar.erase(cell);
        if (auto it = incorrectInputCoroutines.find(cell); it != incorrectInputCoroutines.end()) {
            StopRoutine(it->second);
            incorrectInputCoroutines.erase(it);
        }
        SetWrongSprite(field, false);
    }
    CellPool::Reset(*object);
    return object;
}

void CrosticGameManager::ReturnToPool(ScreenObject* object, std::deque<Ref<ScreenObject>>& pool) {
    if (object == nullptr) {
        return;
    }
    object->SetActive(false);
    object->SetParent(&Object());
    pool.push_back(Ref<ScreenObject>(object));
}

Routine CrosticGameManager::InitializeGame() {
    if (puzzleData == nullptr) {
        Log::Error("InitializeGame: puzzleData is null. Cannot initialize game.");
        co_return;
    }
    StartRoutine(ResetScrollAfterInit());
    Runtime::Instance().Events().SetSelected(nullptr);
    co_await NextFrame();

    std::vector<TextField*> fields;
    Runtime::Instance().SceneRoot().GetComponentsInChildren<TextField>(fields, false);
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i]->SetInteractable(true);
        Log::Info("InitializeGame: Configured input {0}: interactable={1}", i, fields[i]->Interactable());
    }
    co_await GenerateMainWordCellsEnum();
    co_await GenerateInputsEnum();

    isInitialized = true;
    const std::vector<CrosticEntry>& entries = Entries();
    while (clueRows.size() < 4) {
        ScreenObject* row = GetPooledObject(clueRowPool, clue_Inputs.Get(), inputParent.Get());
        if (row == nullptr) {
            break;
        }
        clueRows.push_back(row);
        SetQuestion(row, ToUtf16(NO_QUESTION), static_cast<int>(clueRows.size()) - 1);
    }
    for (int r = 0; r < 4 && r < static_cast<int>(clueRows.size()); ++r) {
        const std::u16string question = r < static_cast<int>(entries.size())
                                            ? entries[static_cast<size_t>(r)].question
                                            : ToUtf16(NO_QUESTION);
        SetQuestion(clueRows[static_cast<size_t>(r)].Get(), question, r);
        clueRows[static_cast<size_t>(r)]->SetActive(true);
    }
    triviaActivationsUsed = 0;

    for (TextField* cell : mainWordInputFields) {
        if (cell == nullptr) {
            continue;
        }
        SetupInputFieldHandlers(cell);
        const char16_t letter = LetterOf(cell);
        if (letter == 0 || !LetterRules::IsPrefilledChar(letter)) {
            cell->SetInteractable(true);
        }
    }
    for (const CellData& data : cellDataList) {
        SetupInputFieldHandlers(data.inputField);
        if (!LetterRules::IsPrefilledChar(data.correctLetter)) {
            const bool usable = std::find(displayedClueIndices.begin(), displayedClueIndices.end(),
                                          data.clueIndex) != displayedClueIndices.end();
            data.inputField->SetInteractable(usable);
            data.inputField->Object().SetActive(usable);
        }
    }

    if (!mainWordInputFields.empty()) {
        activeGroup = QuoteGroup();
        activeIndex = 0;
        const int first = FirstInteractableMainWordIndex();
        if (first >= 0) {
            activeIndex = first;
            activeField = mainWordInputFields[static_cast<size_t>(first)];
            StartRoutine(ForceFocus(Ref<TextField>(activeField)));
        } else {
            activeGroup = 0;
            activeIndex = 0;
            for (const CellData& data : cellDataList) {
                if (data.clueIndex == 0 && IsTypeable(data.inputField)) {
                    activeField = data.inputField;
                    StartRoutine(ForceFocus(Ref<TextField>(activeField)));
                    break;
                }
            }
        }
    }

    SetHintButtonsUsable();
    if (ScreenObject* keyboard = keyboardBG.Get()) {
        Runtime::Instance().Tweens().MoveLocalY(*keyboard, -50.0f, 0.3f).SetEase(Ease::OutBack);
    }
    if (CrosticGameAnalytics* analytics = CrosticGameAnalytics::Instance.Get()) {
        analytics->TrackPuzzleStart(currentPuzzleIndex);
    }
    ResetHintButtons();
    ResetKeyboardButtons();
    if (ScreenObject* list = inputParent.Get()) {
        if (auto* layout = list->GetComponent<VerticalLayout>()) {
            layout->enabled = false;
            layout->enabled = true;
            layout->LayoutNow();
        }
    }
    ShowResumedBoard();
}

Routine CrosticGameManager::GenerateMainWordCellsEnum() {
    if (puzzleData == nullptr || puzzleData->mainWord.empty()) {
        Log::Error("GenerateMainWordCellsEnum: puzzleData or mainWord is null/empty for level {0}.",
                   currentPuzzleIndex);
        co_return;
    }
    ScreenObject* area = mainWordParent.Get();
    Runtime& runtime = Runtime::Instance();
    if (area != nullptr) {
        for (int i = 0; i < area->ChildCount(); ++i) {
            runtime.Destroy(area->Child(i));
        }
    }
    ForgetQuoteCells();

    const std::u16string mainWord = puzzleData->mainWord;
    const std::vector<WordGroup> groups = QuoteWords::Split(mainWord);
    if (groups.empty()) {
        Log::Error("No typed letters in mainWord for level {0}", currentPuzzleIndex);
        co_return;
    }
    hasInstantiatedMainWordGroup.assign(groups.size(), false);
    const float available = area != nullptr && area->Size().x > 0.0f ? area->Size().x : 0.9f * 1080.0f;
    // The coroutine keeps its own rows: the board's may be replaced while it waits a frame.
    const std::vector<QuoteRow> rows =
        QuoteRowPacker{available, cellSizeX, cellSpacing, wordOffsetX}.Pack(groups, mainWord);
    quoteRows = rows;
    float y = 0.0f;
    for (size_t r = 0; r < rows.size() && area != nullptr; ++r) {
        const float rowWidth = rows[r].width;
        mainWordRowWidths.push_back(rowWidth);
        Ref<ScreenObject> row(&area->CreateChild(fmt::format("Row_{0}", r)));
        PlaceAt(*row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {rowWidth, cellSizeY});
        std::vector<int> rowLetters;
        float right = rowWidth * 0.5f;
        for (const QuotePiece& piece : rows[r].pieces) {
            const int g = piece.group;
            const WordGroup& group = groups[static_cast<size_t>(g)];
            const float w = QuoteWords::CellRunWidth(piece.letterCount, cellSizeX, cellSpacing);
            if (!row) {
                co_return;
            }
            if (group.startsHemistich && !piece.Continued()) {
                AddHemistichDivider(*row, &piece == &rows[r].pieces.front(), right, rowWidth);
            }
            Ref<ScreenObject> word(&row->CreateChild(fmt::format("Word_{0}", g)));
            PlaceAt(*word, {0.5f, 0.5f}, {0.0f, 0.5f}, {right - w, 0.0f}, {w, cellSizeY});
            AddWordBackdrop(*word);
            AddWordJoins(*word, piece);
            if (!piece.Continued()) {
                mainWordParentWidths.push_back(
                    QuoteWords::CellRunWidth(group.LetterCount(), cellSizeX, cellSpacing));
                std::vector<int> wordLetters;
                for (int k = 0; k < group.LetterCount(); ++k) {
                    wordLetters.push_back(group.firstLetterIndex + k);
                }
                mainWordParentLetterIndices.push_back(wordLetters);
            }
            for (int k = 0; k < piece.letterCount; ++k) {
                if (!word) {
                    co_return;
                }
                const char16_t c = group.letters[static_cast<size_t>(piece.firstLetter + k)];
                const char16_t d = LetterRules::NormalizePersianChar(c);
                const int i = group.firstLetterIndex + piece.firstLetter + k;
                ScreenObject* cellObject = GetPooledObject(mainCellPool, CellPrefab.Get(), word.Get());
                TextField* field = cellObject != nullptr ? cellObject->GetComponent<TextField>() : nullptr;
                if (field == nullptr) {
                    continue;
                }
                cellObject->SetName(fmt::format("Cell_{0}", i));
                cellObject->SetActive(true);
                PlaceAt(*cellObject, {0.0f, 0.5f}, {0.5f, 0.5f},
                        {w - cellSizeX * 0.5f - static_cast<float>(k) * (cellSizeX + cellSpacing), 0.0f},
                        {cellSizeX, cellSizeY});
                cellObject->Transform().localScale = {1.0f, 1.0f};
                field->characterLimit = 1;
                field->hideDeviceKeyboard = true;
                const auto number = letterToNumber.find(d);
                const int n = number != letterToNumber.end() ? number->second : 0;
                if (LetterRules::IsPrefilledChar(c)) {
                    field->SetTextWithoutNotify(std::u16string(1, c));
                    field->SetInteractable(false);
                    SetCellBackground(field, correctColor);
                    ShowNumber(field, false, 0);
                } else {
                    field->SetTextWithoutNotify(u"");
                    field->SetInteractable(true);
                    ShowNumber(field, true, n);
                }
                AddQuoteCell(*field, i, i);
                rowLetters.push_back(i);
                co_await NextFrame();
            }
            right -= w + wordOffsetX;
        }
        mainWordRowLetterIndices.push_back(rowLetters);
        y -= cellSizeY + 20.0f;
    }
    Log::Write(LogLevel::Info,
               fmt::format("GenerateMainWordCellsEnum: DONE \u2013 {0} cells (right to left), {1} rows.",
                           mainWordInputFields.size(), rows.size()));
}

void CrosticGameManager::RelayQuoteRows() {
    ScreenObject* area = mainWordParent.Get();
    if (!isInitialized || puzzleData == nullptr || area == nullptr || area->Size().x <= 0.0f) {
        return;
    }
    const std::vector<WordGroup> groups = QuoteWords::Split(puzzleData->mainWord);
    std::vector<ScreenObject*> oldRows;
    // Each word's piece objects in reading order, and each letter's cell.
    std::vector<std::vector<ScreenObject*>> pieces(groups.size());
    std::map<int, ScreenObject*> cells;
    for (int i = 0; i < area->ChildCount(); ++i) {
        ScreenObject* row = area->Child(i);
        if (row->IsDestroyPending() || row->Name().rfind("Row_", 0) != 0) {
            continue;
        }
        oldRows.push_back(row);
        for (size_t g = 0; g < groups.size(); ++g) {
            if (ScreenObject* word = row->FindChild(fmt::format("Word_{0}", g))) {
                pieces[g].push_back(word);
            }
        }
    }
    for (size_t p = 0; p < mainWordInputFields.size() && p < mainWordLetterPositions.size(); ++p) {
        cells[mainWordLetterPositions[p]] = &mainWordInputFields[p]->Object();
    }
    // Only a board this builder laid out (every word in a row, every letter a cell) is laid out again.
    const int letters = groups.empty() ? 0 : groups.back().firstLetterIndex + groups.back().LetterCount();
    if (std::any_of(pieces.begin(), pieces.end(), [](const auto& p) { return p.empty(); }) ||
        static_cast<int>(cells.size()) != letters) {
        return;
    }
    const std::vector<QuoteRow> packed =
        QuoteRowPacker{area->Size().x, cellSizeX, cellSpacing, wordOffsetX}.Pack(groups,
                                                                                 puzzleData->mainWord);
    if (packed == quoteRows && packed.size() == oldRows.size()) {
        return;
    }
    Runtime& runtime = Runtime::Instance();
    std::vector<size_t> used(groups.size(), 0);
    std::vector<std::vector<int>> rowLetters;
    float y = 0.0f;
    for (size_t r = 0; r < packed.size(); ++r) {
        const float rowWidth = packed[r].width;
        ScreenObject& row = r < oldRows.size() ? *oldRows[r] : area->CreateChild(fmt::format("Row_{0}", r));
        for (int i = 0; i < row.ChildCount(); ++i) {
            if (row.Child(i)->Name() == "HemistichDivider") {
                runtime.Destroy(row.Child(i));
            }
        }
        PlaceAt(row, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {rowWidth, cellSizeY});
        std::vector<int>& onRow = rowLetters.emplace_back();
        float right = rowWidth * 0.5f;
        for (const QuotePiece& piece : packed[r].pieces) {
            const size_t g = static_cast<size_t>(piece.group);
            const WordGroup& group = groups[g];
            const float w = QuoteWords::CellRunWidth(piece.letterCount, cellSizeX, cellSpacing);
            if (group.startsHemistich && !piece.Continued()) {
                AddHemistichDivider(row, &piece == &packed[r].pieces.front(), right, rowWidth);
            }
            ScreenObject* word = used[g] < pieces[g].size() ? pieces[g][used[g]] : nullptr;
            if (word == nullptr) {
                word = &row.CreateChild(fmt::format("Word_{0}", g));
                AddWordBackdrop(*word);
            }
            ++used[g];
            word->SetParent(&row);
            PlaceAt(*word, {0.5f, 0.5f}, {0.0f, 0.5f}, {right - w, 0.0f}, {w, cellSizeY});
            for (int i = 0; i < word->ChildCount(); ++i) {
                if (word->Child(i)->Name() == "WordJoin") {
                    runtime.Destroy(word->Child(i));
                }
            }
            AddWordJoins(*word, piece);
            for (int k = 0; k < piece.letterCount; ++k) {
                const int letter = group.firstLetterIndex + piece.firstLetter + k;
                ScreenObject* cell = cells[letter];
                cell->SetParent(word);
                PlaceAt(*cell, {0.0f, 0.5f}, {0.5f, 0.5f},
                        {w - cellSizeX * 0.5f - static_cast<float>(k) * (cellSizeX + cellSpacing), 0.0f},
                        {cellSizeX, cellSizeY});
                onRow.push_back(letter);
            }
            right -= w + wordOffsetX;
        }
        y -= cellSizeY + 20.0f;
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t j = used[g]; j < pieces[g].size(); ++j) {
            // Renamed so that no search for the word's pieces finds it while it is being destroyed.
            pieces[g][j]->SetName("RemovedPiece");
            runtime.Destroy(pieces[g][j]);
        }
    }
    for (size_t r = packed.size(); r < oldRows.size(); ++r) {
        runtime.Destroy(oldRows[r]);
    }
    auto piecesOf = [](const std::vector<QuoteRow>& rows, int g) {
        std::vector<QuotePiece> found;
        for (const QuoteRow& row : rows) {
            std::copy_if(row.pieces.begin(), row.pieces.end(), std::back_inserter(found),
                         [g](const QuotePiece& p) { return p.group == g; });
        }
        return found;
    };
    const std::vector<QuoteRow> before = std::exchange(quoteRows, packed);
    for (size_t g = 0; g < groups.size() && g < hasInstantiatedMainWordGroup.size(); ++g) {
        const int group = static_cast<int>(g);
        if (hasInstantiatedMainWordGroup[g] && piecesOf(before, group) != piecesOf(packed, group)) {
            ShowWordLabels(group);
        }
    }
    mainWordRowWidths.clear();
    for (const QuoteRow& row : packed) {
        mainWordRowWidths.push_back(row.width);
    }
    mainWordRowLetterIndices = std::move(rowLetters);
    Log::Info("RelayQuoteRows: the quote of level {0} is laid out again in {1} rows", BoardLevel(),
              packed.size());
}

void CrosticGameManager::AddWordJoins(ScreenObject& piece, const QuotePiece& where) {
    if (hemistichDividerColor.a <= 0.0f) {
        return;
    }
    // A stroke at the cells' foot running into the gap: off the left end of a piece its word
    // goes on from, and in at the right end of the piece that goes on with it.
    const Vec2 size{wordOffsetX, WORD_JOIN_THICKNESS};
    const float foot = -cellSizeY * 0.5f + WORD_JOIN_THICKNESS;
    auto add = [&](float anchorX, float x) {
        ScreenObject& join = piece.CreateChild("WordJoin");
        PlaceAt(join, {anchorX, 0.5f}, {0.5f, 0.5f}, {x, foot}, size);
        Image& image = join.AddComponent<Image>();
        image.color = hemistichDividerColor;
        image.shape = ImageShape::RoundedRectangle;
        image.cornerRadius = WORD_JOIN_THICKNESS * 0.5f;
        image.raycastTarget = false;
    };
    if (where.continues) {
        add(0.0f, -wordOffsetX * 0.5f);
    }
    if (where.Continued()) {
        add(1.0f, wordOffsetX * 0.5f);
    }
}

void CrosticGameManager::ShowWordLabels(int group) {
    ScreenObject* area = mainWordParent.Get();
    if (area == nullptr || !mainWordCompletionPrefab) {
        return;
    }
    Runtime& runtime = Runtime::Instance();
    const std::u16string written = GetFullWordForGroup(group);
    for (size_t r = 0; r < quoteRows.size(); ++r) {
        for (const QuotePiece& piece : quoteRows[r].pieces) {
            ScreenObject* row = piece.group == group ? area->FindChild(fmt::format("Row_{0}", r)) : nullptr;
            ScreenObject* word = row != nullptr ? row->FindChild(fmt::format("Word_{0}", group)) : nullptr;
            if (word == nullptr) {
                continue;
            }
            for (int i = 0; i < word->ChildCount(); ++i) {
                if (word->Child(i)->Name().find("Completion") != std::string::npos) {
                    runtime.Destroy(word->Child(i));
                }
            }
            ScreenObject& label = runtime.Instantiate(*mainWordCompletionPrefab, *word);
            label.SetActive(true);
            if (TextLabel* text = label.GetComponentInChildren<TextLabel>(true)) {
                const bool broken = piece.continues || piece.Continued();
                text->SetText(broken ? QuoteRowPacker::PieceText(written, piece) : written);
            }
            // The label covers exactly the piece's cells: the piece is as wide as they are (a ZWNJ
            // or a letter without a cell adds no width).
            RectTransform& t = label.Transform();
            t.anchorMin = t.anchorMax = {0.0f, 0.5f};
            t.pivot = {0.0f, 0.5f};
            t.anchoredPosition = {0.0f, 0.0f};
            t.sizeDelta = {word->Size().x, cellSizeY};
        }
    }
}

Routine CrosticGameManager::GenerateInputsEnum() {
    if (puzzleData == nullptr) {
        Log::Error("GenerateInputsEnum: puzzleData is null.");
        co_return;
    }
    const std::vector<CrosticEntry> entries = Entries();
    int longest = 0;
    for (size_t a = 0; a < entries.size() && a < 4; ++a) {
        longest =
            std::max(longest, static_cast<int>(std::count_if(entries[a].clue.begin(), entries[a].clue.end(),
                                                             LetterRules::IsTypedChar)));
    }
    const float areaWidth = QuoteWords::CellRunWidth(longest, cellSizeX, cellSpacing);
    for (int a = 0; a < 4; ++a) {
        const std::u16string answer =
            a < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(a)].clue : u"";
        const std::u16string question = a < static_cast<int>(entries.size())
                                            ? entries[static_cast<size_t>(a)].question
                                            : ToUtf16(NO_QUESTION);
        if (!clue_Inputs) {
            Log::Error("GenerateInputsEnum: the clue row template is missing");
            co_return;
        }
        ScreenObject* row = GetPooledObject(clueRowPool, clue_Inputs.Get(), inputParent.Get());
        if (row == nullptr) {
            Log::Error("Failed to get pooled row for clue {0}", a);
            continue;
        }
        clueRows.push_back(row);
        row->SetName(fmt::format("Clue_{0}", a));
        row->SetActive(true);
        if (ScreenObject* clueText = row->FindChild("ClueText")) {
            if (TextLabel* label = clueText->GetComponent<TextLabel>()) {
                label->SetText(question);
            }
        }
        Ref<ScreenObject> cellsParent(row->FindChild("cellsParent"));
        if (!cellsParent) {
            Log::Error("cellsParent missing for clue {0}", a);
            continue;
        }
        while (cellsParent->ChildCount() > 0) {
            ReturnToPool(cellsParent->Child(0), clueCellPool);
        }
        cellsParent->SetSize({areaWidth, cellsParent->Size().y});
        // The answer's cells are centred in the cell area: a shorter answer starts (W − w) ÷ 2 in
        // from the right edge. They are placed there at once, so no cell jumps once all are in.
        const int answerCells =
            static_cast<int>(std::count_if(answer.begin(), answer.end(), LetterRules::IsTypedChar));
        const float answerWidth = QuoteWords::CellRunWidth(answerCells, cellSizeX, cellSpacing);
        float x = areaWidth * 0.5f - cellSizeX * 0.5f - (areaWidth - answerWidth) * 0.5f;
        int typed = 0;
        for (char16_t ch : answer) {
            if (!LetterRules::IsTypedChar(ch)) {
                continue;
            }
            if (!CellPrefab) {
                Log::Error("GenerateInputsEnum: CellPrefab is null!");
                co_return;
            }
            if (!cellsParent) {
                co_return;
            }
            ScreenObject* cellObject = GetPooledObject(clueCellPool, CellPrefab.Get(), cellsParent.Get());
            if (cellObject == nullptr) {
                Log::Error("Failed to get pooled cell for clue {0}, char '{1}'", a,
                           ToUtf8(std::u16string(1, ch)));
                continue;
            }
            cellObject->SetActive(true);
            cellObject->SetName(fmt::format("Cell_{0}", typed));
            TextField* field = cellObject->GetComponent<TextField>();
            if (field == nullptr || cellObject->GetComponent<Cell>() == nullptr) {
                Log::Error("GenerateInputsEnum: the cell for clue {0} has no Cell view or entry field", a);
                ReturnToPool(cellObject, clueCellPool);
                continue;
            }
            const bool fixed = LetterRules::IsPrefilledChar(ch);
            const bool displayed = std::find(displayedClueIndices.begin(), displayedClueIndices.end(), a) !=
                                   displayedClueIndices.end();
            const auto number = letterToNumber.find(LetterRules::NormalizePersianChar(ch));
            const int n = number != letterToNumber.end() ? number->second : 0;
            if (fixed) {
                field->SetTextWithoutNotify(std::u16string(1, ch));
                field->SetInteractable(false);
                ShowNumber(field, false, 0);
            } else {
                field->SetTextWithoutNotify(u"");
                field->SetInteractable(displayed);
                cellObject->SetActive(displayed);
                ShowNumber(field, true, n);
            }
            field->characterLimit = 1;
            field->hideDeviceKeyboard = true;
            PlaceAt(*cellObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {cellSizeX, cellSizeY});
            cellObject->Transform().localScale = {1.0f, 1.0f};
            AddClueCell(*field, a, typed, ch);
            co_await NextFrame();
            ++typed;
            x -= cellSizeX + cellSpacing;
        }
    }
    Log::Info("GenerateInputsEnum: Completed for level {0}. Generated {1} clue cells.", currentPuzzleIndex,
              cellDataList.size());
}

void CrosticGameManager::CacheClueCells() {
    cachedClueCells.clear();
    interactableClueIndices.clear();
    interactableMainWordIndices.clear();
    for (int g = 0; g < ClueCount(); ++g) {
        std::vector<CellData> cells = ClueCells(g);
        std::vector<int> typeable;
        for (size_t p = 0; p < cells.size(); ++p) {
            if (IsTypeable(cells[p].inputField)) {
                typeable.push_back(static_cast<int>(p));
            }
        }
        cachedClueCells[g] = std::move(cells);
        interactableClueIndices[g] = std::move(typeable);
    }
    for (size_t p = 0; p < mainWordInputFields.size(); ++p) {
        if (IsTypeable(mainWordInputFields[p])) {
            interactableMainWordIndices.push_back(static_cast<int>(p));
        }
    }
}

std::vector<CrosticGameManager::CellData> CrosticGameManager::ClueCells(int clueIndex) const {
    return IsRowShown(clueIndex) ? ClueCell::OfRow(cellDataList, clueIndex) : std::vector<CellData>();
}

bool CrosticGameManager::IsRowShown(int clueIndex) const {
    const ScreenObject* row = clueIndex >= 0 && clueIndex < static_cast<int>(clueRows.size())
                                  ? clueRows[static_cast<size_t>(clueIndex)].Get()
                                  : nullptr;
    return row != nullptr && row->ActiveInHierarchy();
}

std::u16string CrosticGameManager::GetFullWordForGroup(int wordGroupIndex) const {
    if (puzzleData == nullptr) {
        return u"";
    }
    return QuoteWords::FullWordForGroup(puzzleData->mainWord, QuoteWords::Split(puzzleData->mainWord),
                                        wordGroupIndex);
}

int CrosticGameManager::FirstInteractableMainWordIndex() const {
    for (size_t i = 0; i < mainWordInputFields.size(); ++i) {
        if (IsTypeable(mainWordInputFields[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CrosticGameManager::SetCellBackground(TextField* cell, const Color& color) {
    if (Cell* view = CellOf(cell)) {
        if (Image* image = view->img.Get()) {
            image->color = color;
        }
    }
}

}  // namespace crostic
