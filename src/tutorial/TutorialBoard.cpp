// The tutorial board: the fixed puzzle, its numbering, the quote and clue cells, the pools and
// the pre-reveal of letters.
#include <fmt/format.h>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TextField.h"
#include "platform/TextLabel.h"
#include "platform/Utf.h"
#include "play/Cell.h"
#include "play/CellPool.h"
#include "tutorial/CrosticTutorialManager.h"
#include "tutorial/TutorialLetterRules.h"
#include "tutorial/TutorialNumbering.h"
#include "tutorial/TutorialQuoteLayout.h"

namespace crostic {

namespace {

using Rules = TutorialLetterRules;

std::string Utf8(char16_t c) {
    return ToUtf8(std::u16string(1, c));
}

void Place(ScreenObject& object, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& t = object.Transform();
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = pivot;
    t.anchoredPosition = position;
    t.sizeDelta = size;
}

}  // namespace

const std::u16string CrosticTutorialManager::LETTERS_TO_PRE_REVEAL = u"\u0628\u0633\u0647\u0646\u067E";

CrosticTutorialManager::CrosticData CrosticTutorialManager::TutorialPuzzle() {
    CrosticData data;
    data.mainWord = u"در نومیدی بسی امید است/پایان شب سیه سپید است";
    data.entries = {
        Entry{u"میوه زرد و محبوب میمون؟", u"موز"},
        Entry{u"نام بلندترین شب سال؟", u"یلدا"},
    };
    // The verse is Nezami Ganjavi's, from «لیلی و مجنون».
    data.poetOrSource = u"نظامی";
    data.poemMeaning =
        u"حتی در تاریک\u200Cترین لحظات، امید وجود دارد و پس از هر شب سختی، صبحی روشن می\u200Cرسد.";
    return data;
}

void CrosticTutorialManager::InitializeStaticPuzzle() {
    const CrosticData record = TutorialPuzzle();
    puzzleData = std::make_shared<CrosticData>(record);
    lettersToPreReveal = LETTERS_TO_PRE_REVEAL;
    Log::Info("Tutorial Puzzle Loaded \u2013 {0}", "حروف راهنما: ب، س، ه");
    UpdatePuzzleData(record);
}

void CrosticTutorialManager::DestroyChildren(ScreenObject* parent) {
    if (parent == nullptr) {
        return;
    }
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Runtime::Instance().Destroy(parent->Child(i));
    }
}

void CrosticTutorialManager::UpdatePuzzleData(const CrosticData& record) {
    puzzleData = std::make_shared<CrosticData>(record);
    StopAllRoutines();
    for (std::deque<Ref<ScreenObject>>* pool : {&mainCellPool, &clueCellPool, &clueRowPool}) {
        CellPool::DestroyAll(*pool);
    }
    DestroyChildren(mainWordParent.Get());
    DestroyChildren(inputParent.Get());
    ForgetCells();
    lockedClueIndexes.clear();
    completionLabels.clear();
    cellHandlers_.Clear();
    displayedClueIndices = {0, 1};
    isInitialized = false;
    CollectUniqueLetters();
    StartRoutine(InitializeGame());
}

void CrosticTutorialManager::CollectUniqueLetters() {
    if (puzzleData == nullptr) {
        Log::Error("CollectUniqueLetters: puzzleData is null.");
        letterToNumber.clear();
        return;
    }
    std::vector<std::u16string> answers;
    for (const Entry& entry : puzzleData->entries) {
        answers.push_back(entry.clue);
    }
    letterToNumber = TutorialNumbering::Number(puzzleData->mainWord, answers);
    model = BoardModel(*puzzleData);
}

PuzzleModel CrosticTutorialManager::BoardModel(const CrosticData& record) {
    std::vector<std::u16string> answers;
    for (const Entry& entry : record.entries) {
        answers.push_back(entry.clue);
    }
    return PuzzleModel(0, record.mainWord, answers,
                       TutorialNumbering::UniqueLetters(record.mainWord, answers),
                       static_cast<int>(answers.size()));
}

Routine CrosticTutorialManager::InitializeGame() {
    if (puzzleData == nullptr) {
        Log::Error("InitializeGame: puzzleData is null.");
        co_return;
    }
    Runtime::Instance().Events().SetSelected(nullptr);
    co_await NextFrame();
    std::vector<TextField*> fields;
    Runtime::Instance().SceneRoot().GetComponentsInChildren<TextField>(fields, true);
    for (TextField* field : fields) {
        field->SetInteractable(true);
        field->hideDeviceKeyboard = false;
    }
    co_await GenerateMainWordCellsEnum();
    co_await GenerateInputsEnum();

    isInitialized = true;
    while (clueRows.size() < 2) {
        ScreenObject* row = GetPooledObject(clueRowPool, answerInputPrefab.Get(), inputParent.Get());
        if (row == nullptr) {
            break;
        }
        clueRows.push_back(row);
    }
    for (size_t i = 0; i < 2 && i < clueRows.size() && i < puzzleData->entries.size(); ++i) {
        ScreenObject* row = clueRows[i].Get();
        if (row == nullptr) {
            continue;
        }
        if (ScreenObject* clueText = row->FindChild("ClueText")) {
            clueText->SetActive(true);
            if (TextLabel* label = clueText->GetComponent<TextLabel>()) {
                label->SetText(puzzleData->entries[i].question);
            }
        }
        row->SetActive(true);
    }
    for (TextField* cell : mainWordInputFields) {
        if (cell == nullptr) {
            continue;
        }
        SetupInputFieldHandlers(cell);
        const char16_t letter = LetterOf(cell);
        if (letter == 0 || !Rules::IsFixedChar(letter)) {
            cell->SetInteractable(true);
        }
    }
    for (const CellData& data : cellDataList) {
        SetupInputFieldHandlers(data.inputField);
        if (!Rules::IsFixedChar(data.correctLetter)) {
            const bool shown = std::find(displayedClueIndices.begin(), displayedClueIndices.end(),
                                         data.clueIndex) != displayedClueIndices.end();
            data.inputField->SetInteractable(shown);
            data.inputField->Object().SetActive(shown);
        }
    }
    if (ScreenObject* keyboard = keyboardBG.Get()) {
        Runtime::Instance()
            .Tweens()
            .MoveWorldY(*keyboard, keyboardRestY, 0.3f)
            .SetEase(Ease::OutBack)
            .SetDelay(2.0f);
    }
    co_await WaitSeconds(0.6);

    if (!tutorialCompleted && !mainWordInputFields.empty()) {
        if (TextField* first = FirstOpenQuoteCell()) {
            StartRoutine(ForceFocus(Ref<TextField>(first)));
            co_return;
        }
        Log::Warning("هیچ خانه قابل تایپی در نقل قول اصلی پیدا نشد (احتمالاً همه پر شدند یا hint اشتباه است)");
    }
}

namespace {

// Shows a fresh cell's letter (fixed letters only) and number badge, as the board wants it.
void DressCell(TextField& field, char16_t letter, int number, const Color& correctColor) {
    Cell* view = field.Object().GetComponent<Cell>();
    field.characterLimit = 1;
    field.hideDeviceKeyboard = true;
    const bool fixed = TutorialLetterRules::IsFixedChar(letter);
    field.SetTextWithoutNotify(fixed ? std::u16string(1, letter) : std::u16string());
    field.SetInteractable(!fixed);
    if (view == nullptr) {
        return;
    }
    if (fixed) {
        if (Image* tile = view->img.Get()) {
            tile->color = correctColor;
        }
    }
    if (ScreenObject* badge = view->IndexParent.Get()) {
        badge->SetActive(!fixed);
    }
    if (TextLabel* label = view->InputIndexNumber.Get()) {
        label->SetText(!fixed && number > 0 ? std::to_string(number) : std::string());
    }
}

}  // namespace

Routine CrosticTutorialManager::GenerateMainWordCellsEnum() {
    if (puzzleData == nullptr || puzzleData->mainWord.empty()) {
        Log::Error("GenerateMainWordCellsEnum: mainWord is null/empty.");
        co_return;
    }
    ForgetQuoteCells();
    ScreenObject* container = mainWordParent.Get();
    if (container == nullptr) {
        co_return;
    }
    DestroyChildren(container);

    const std::vector<TutorialQuoteLayout::Word> words = TutorialQuoteLayout::Words(puzzleData->mainWord);
    float available = container->Transform().sizeDelta.x;
    if (!(available > 0.0f)) {
        available = 0.9f * 1080.0f;
    }
    const std::vector<TutorialQuoteLayout::Row> rows =
        TutorialQuoteLayout::Rows(words, available, cellSizeX, cellSpacing, wordOffsetX);
    for (const TutorialQuoteLayout::Row& row : rows) {
        mainWordRowWidths.push_back(row.width);
    }

    float y = 0.0f;
    for (size_t r = 0; r < rows.size(); ++r) {
        ScreenObject& rowObject = container->CreateChild(fmt::format("Row[{0}]", r));
        RectTransform& rt = rowObject.Transform();
        rt.anchorMin = {0.0f, 1.0f};
        rt.anchorMax = {1.0f, 1.0f};
        rt.pivot = {0.5f, 1.0f};
        rt.anchoredPosition = {0.0f, y};
        rowObject.SetSize({rows[r].width, cellSizeY});
        std::vector<int> rowLetters;
        float x = available * 0.5f - cellSizeX * 0.5f;
        for (int w : rows[r].words) {
            const TutorialQuoteLayout::Word& word = words[static_cast<size_t>(w)];
            const int n = static_cast<int>(word.letters.size());
            const float width = TutorialQuoteLayout::WordWidth(n, cellSizeX, cellSpacing);
            std::vector<int> positions;
            for (int i = 0; i < n; ++i) {
                positions.push_back(word.start + i);
            }
            mainWordParentLetterIndices.push_back(positions);
            mainWordParentWidths.push_back(width);
            hasInstantiatedMainWordGroup.push_back(false);
            // Words hang from their left edge and cells from theirs, so the gaps stay exact.
            ScreenObject& wordObject = rowObject.CreateChild(fmt::format("Word[{0}]", w));
            Place(wordObject, {0.5f, 0.5f}, {0.0f, 0.5f}, {x - width + cellSizeX, 0.0f}, {width, cellSizeY});
            float cx = width - cellSizeX;
            for (int i = 0; i < n; ++i) {
                const char16_t letter = word.letters[static_cast<size_t>(i)];
                ScreenObject* cellObject = GetPooledObject(mainCellPool, CellPrefab.Get(), &wordObject);
                TextField* field = cellObject != nullptr ? cellObject->GetComponent<TextField>() : nullptr;
                if (cellObject == nullptr || field == nullptr ||
                    cellObject->GetComponent<Cell>() == nullptr) {
                    Log::Error(
                        "GenerateMainWordCellsEnum: the cell template has no cell view or input field");
                    if (cellObject != nullptr) {
                        ReturnToPool(cellObject, mainCellPool);
                    }
                    continue;
                }
                cellObject->SetName(fmt::format("Cell[{0}]", i));
                const char16_t folded = Rules::NormalizePersianChar(letter);
                const auto number = letterToNumber.find(folded);
                const int num =
                    Rules::IsFixedChar(letter) || number == letterToNumber.end() ? 0 : number->second;
                DressCell(*field, letter, num, correctColor);
                Place(*cellObject, {0.0f, 0.5f}, {0.0f, 0.5f}, {cx, 0.0f}, {cellSizeX, cellSizeY});
                cellObject->Transform().localScale = {1.0f, 1.0f};
                cellObject->SetActive(true);
                AddQuoteCell(*field, static_cast<int>(mainWordInputFields.size()), word.start + i);
                rowLetters.push_back(word.start + i);
                cx -= cellSizeX + cellSpacing;
            }
            x -= width + wordOffsetX;
        }
        mainWordRowLetterIndices.push_back(rowLetters);
        y -= cellSizeY + rowSpacing;
    }
    co_await NextFrame();
}

Routine CrosticTutorialManager::GenerateInputsEnum() {
    if (puzzleData == nullptr) {
        Log::Error("GenerateInputsEnum: puzzleData is null.");
        co_return;
    }
    cellDataList.clear();
    clueRows.clear();
    for (Ref<ScreenObject>& pooled : clueCellPool) {
        Runtime::Instance().Destroy(pooled.Get());
    }
    clueCellPool.clear();

    size_t longest = 0;
    for (const Entry& entry : puzzleData->entries) {
        longest = std::max(longest, entry.clue.size());
    }
    const float area = cellSizeX * static_cast<float>(longest);
    for (int k = 0; k < 2; ++k) {
        // Held by handle: the cells below come in one a frame.
        Ref<ScreenObject> row(GetPooledObject(clueRowPool, answerInputPrefab.Get(), inputParent.Get()));
        if (!row) {
            continue;
        }
        row->SetName(fmt::format("Clue[{0}]", k));
        clueRows.push_back(row);
        Runtime::Instance().Tweens().Scale(*row, 0.9f, 0.8f).SetEase(Ease::OutBack).SetDelay(0.5f);
        row->SetActive(true);
        const bool hasEntry = k < static_cast<int>(puzzleData->entries.size());
        const std::u16string question = hasEntry ? puzzleData->entries[static_cast<size_t>(k)].question : u"";
        const std::u16string answer = hasEntry ? puzzleData->entries[static_cast<size_t>(k)].clue : u"";
        ScreenObject* clueText = row->FindChild("ClueText");
        TextLabel* label = clueText != nullptr ? clueText->GetComponent<TextLabel>() : nullptr;
        if (label != nullptr) {
            if (!clueText->ActiveSelf()) {
                clueText->SetActive(true);
                Log::Warning("GenerateInputsEnum: 'ClueText' was inactive for clueRows[{0}], activated it.",
                             k);
            }
            label->SetText(question);
            Log::Info("GenerateInputsEnum: Set ClueText for clueRows[{0}] to '{1}'", k, ToUtf8(question));
        } else {
            Log::Error("GenerateInputsEnum: ClueText label missing for clueRows[{0}] at {1}", k,
                       LogHierarchy(row.Get()));
        }
        Ref<ScreenObject> cells(row->FindChild("cellsParent"));
        if (!cells) {
            Log::Error("GenerateInputsEnum: cellsParent not found for clue[{0}]", k);
            ReturnToPool(row.Get(), clueRowPool);
            continue;
        }
        for (int i = cells->ChildCount() - 1; i >= 0; --i) {
            if (cells->Child(i)->Name() != "ClueText") {
                ReturnToPool(cells->Child(i), clueCellPool);
            }
        }
        cells->SetSize({area, cells->Size().y});
        const float total = cellSizeX * static_cast<float>(answer.size());
        const float startX = area * 0.5f - cellSizeX * 0.5f;
        float cx = startX;
        const bool shown = std::find(displayedClueIndices.begin(), displayedClueIndices.end(), k) !=
                           displayedClueIndices.end();
        std::vector<Ref<ScreenObject>> used;
        for (size_t j = 0; j < answer.size(); ++j) {
            const char16_t letter = answer[j];
            if (!cells) {
                co_return;
            }
            ScreenObject* cellObject = GetPooledObject(clueCellPool, cellLetters.Get(), cells.Get());
            if (cellObject == nullptr) {
                continue;
            }
            TextField* field = cellObject->GetComponent<TextField>();
            if (cellObject->GetComponent<Cell>() == nullptr) {
                Log::Error("GenerateInputsEnum: CellComponent not found on cellLetters for clue[{0}][{1}]", k,
                           j);
                ReturnToPool(cellObject, clueCellPool);
                continue;
            }
            if (field == nullptr) {
                Log::Error("GenerateInputsEnum: no input field on cellLetters for clue[{0}][{1}]", k, j);
                ReturnToPool(cellObject, clueCellPool);
                continue;
            }
            used.push_back(cellObject);
            cellObject->SetName(fmt::format("Cell[{0}]", j));
            const char16_t folded = Rules::NormalizePersianChar(letter);
            const auto number = letterToNumber.find(folded);
            const int num = Rules::IsFixedChar(letter) || number == letterToNumber.end() ? 0 : number->second;
            DressCell(*field, letter, num, correctColor);
            field->SetInteractable(!Rules::IsFixedChar(letter) && shown);
            cellObject->SetActive(shown);
            RectTransform& t = cellObject->Transform();
            t.anchoredPosition = {cx, 0.0f};
            t.localScale = {1.0f, 1.0f};
            cx -= cellSizeX;
            AddClueCell(*field, k, static_cast<int>(j), letter);
            co_await NextFrame();
        }
        if (ScreenObject* stillThere = row ? row->FindChild("cellsParent") : nullptr) {
            for (int i = stillThere->ChildCount() - 1; i >= 0; --i) {
                ScreenObject* child = stillThere->Child(i);
                const bool isUsed = std::any_of(used.begin(), used.end(),
                                                [child](const Ref<ScreenObject>& u) { return u == child; });
                if (!isUsed && child->Name() != "ClueText") {
                    ReturnToPool(child, clueCellPool);
                }
            }
        }
        const float shift = (area - total) * 0.5f - startX;
        for (const Ref<ScreenObject>& kept : used) {
            if (ScreenObject* cell = kept.Get()) {
                cell->Transform().anchoredPosition.x += shift;
            }
        }
    }
    co_await NextFrame();
}

void CrosticTutorialManager::ApplyTutorialHints() {
    if (lettersToPreReveal.empty()) {
        return;
    }
    std::u16string revealed;
    for (char16_t c : lettersToPreReveal) {
        if (Rules::IsBoardLetter(c)) {
            revealed.push_back(Rules::NormalizePersianChar(c));
        }
    }
    if (revealed.empty()) {
        return;
    }
    auto reveal = [this, &revealed](TextField* cell) {
        const char16_t o = LetterOf(cell);
        if (o == 0) {
            return;
        }
        if (revealed.find(Rules::NormalizePersianChar(o)) != std::u16string::npos && !Rules::IsFixedChar(o)) {
            RevealLetterEverywhere(Rules::NormalizePersianChar(o), o);
        }
    };
    if (preRevealInMainQuote) {
        for (TextField* cell :
             std::vector<TextField*>(mainWordInputFields.begin(), mainWordInputFields.end())) {
            reveal(cell);
        }
    }
    if (preRevealInClues) {
        for (const CellData& data : std::vector<CellData>(cellDataList)) {
            reveal(data.inputField);
        }
    }
    StartRoutine(FocusOnFirstEmptyInFirstTriviaAfterDelay());
}

void CrosticTutorialManager::RevealLetterEverywhere(char16_t folded, char16_t shown) {
    const auto number = letterToNumber.find(folded);
    if (number == letterToNumber.end()) {
        return;
    }
    bool told = false;
    for (TextField* cell : CellsOfNumber(number->second)) {
        if (!cell->Interactable()) {
            continue;
        }
        // The model learns the letter once; every cell of its number shows it.
        if (!told) {
            model.Reveal(ModelCellOf(cell));
            told = true;
        }
        cell->SetTextWithoutNotify(std::u16string(1, shown));
        cell->SetInteractable(false);
    }
    GreyKey(folded, 0.4f, 0.4f);
}

void CrosticTutorialManager::GreyKey(char16_t folded, float backgroundSeconds, float labelSeconds) {
    for (const Ref<Button>& key : keyboardButtons) {
        Button* button = key.Get();
        if (button == nullptr) {
            continue;
        }
        const std::u16string name = ToUtf16(button->Object().Name());
        if (name.empty() || Rules::NormalizePersianChar(name[0]) != folded) {
            continue;
        }
        button->SetInteractable(false);
        TweenManager& tweens = Runtime::Instance().Tweens();
        if (Image* face = button->Object().GetComponent<Image>()) {
            tweens.ColorTo(*face, keyGreyColor, backgroundSeconds);
        }
        if (TextLabel* label = button->Object().GetComponentInChildren<TextLabel>(true)) {
            tweens.ColorTo(*label, keyLabelGreyColor, labelSeconds);
        }
        return;
    }
}

Routine CrosticTutorialManager::FocusOnFirstEmptyInFirstTriviaAfterDelay() {
    co_await WaitSeconds(0.4);
    for (const CellData& data : ClueCells(0)) {
        if (IsTypeable(data.inputField) && data.inputField->Text().empty()) {
            activeField = data.inputField;
            activeGroup = 0;
            activeIndex = data.letterIndex;
            StartRoutine(ForceFocus(Ref<TextField>(data.inputField)));
            Log::Info("حروف راهنما آشکار شدن → فوکوس رفت روی اولین خانه خالی از تریویای اول (حرف '{0}')",
                      Utf8(data.correctLetter));
            co_return;
        }
    }
    for (size_t i = 0; i < mainWordInputFields.size(); ++i) {
        TextField* cell = mainWordInputFields[i];
        if (IsTypeable(cell) && cell->Text().empty()) {
            activeField = cell;
            activeGroup = EntryCount();
            activeIndex = static_cast<int>(i);
            StartRoutine(ForceFocus(Ref<TextField>(cell)));
            co_return;
        }
    }
}

ScreenObject* CrosticTutorialManager::GetPooledObject(std::deque<Ref<ScreenObject>>& pool,
                                                      ScreenObject* original, ScreenObject* parent) {
    ScreenObject* object = nullptr;
    if (!pool.empty()) {
        ScreenObject* pooled = pool.front().Get();
        pool.pop_front();
        const bool unusable =
            pooled == nullptr || (original == CellPrefab.Get() && pooled->GetComponent<Cell>() == nullptr);
        if (!unusable) {
            object = pooled;
            if (parent != nullptr) {
                object->SetParent(parent, false);
            }
            object->SetActive(true);
        }
    }
    if (object == nullptr) {
        if (original == nullptr) {
            Log::Error("GetPooledObject: no template for a pool of {0} objects", pool.size());
            return nullptr;
        }
        object = &Runtime::Instance().Instantiate(*original, parent != nullptr ? *parent : Object());
        object->SetActive(true);
    }
    CellPool::Reset(*object);
    return object;
}

void CrosticTutorialManager::ReturnToPool(ScreenObject* object, std::deque<Ref<ScreenObject>>& pool) {
    if (object == nullptr) {
        return;
    }
    object->SetActive(false);
    if (ScreenObject* holder = poolHolder_.Get()) {
        object->SetParent(holder, false);
    }
    pool.push_back(Ref<ScreenObject>(object));
}

std::string CrosticTutorialManager::LogHierarchy(const ScreenObject* object) const {
    if (object == nullptr) {
        return "null";
    }
    std::string path = object->Name();
    for (const ScreenObject* o = object->Parent(); o != nullptr; o = o->Parent()) {
        path = o->Name() + "/" + path;
    }
    return path;
}

}  // namespace crostic
